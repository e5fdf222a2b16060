#pragma once
// Maps a scene file's class names to the loaders that create their nodes.
#include "base/Ref.h"

#include <map>
#include <string>

namespace scenebuilder {

class NodeLoader;

class NodeLoaderLibrary : public e2d::Ref {
public:
    NodeLoaderLibrary();
    ~NodeLoaderLibrary() override;

    // The built-in loaders, in their fixed order.
    void registerDefaultNodeLoaders();
    // The first registration of a name wins; a later loader for it is not kept.
    void registerNodeLoader(const char* className, NodeLoader* nodeLoader);
    // Exact, case-sensitive lookup; null for a name that is not mapped.
    NodeLoader* getNodeLoader(const char* className);
    // Empties the map, releasing each loader first when asked.
    void purge(bool releaseNodeLoaders);

    // The shared registry: made (with the built-in loaders) on first use, lives until exit.
    static NodeLoaderLibrary* getInstance();
    // A new empty registry, autoreleased.
    static NodeLoaderLibrary* library();
    // A new registry with the built-in loaders, autoreleased.
    static NodeLoaderLibrary* newDefaultNodeLoaderLibrary();

    size_t size() const { return _nodeLoaders.size(); }

private:
    std::map<std::string, NodeLoader*> _nodeLoaders;
};

// Registers the built-in loaders in their fixed order (defined with the built-in loaders).
void registerBuiltinNodeLoaders(NodeLoaderLibrary* library);

} // namespace scenebuilder
