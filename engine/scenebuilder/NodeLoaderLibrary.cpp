/*
 * Owns one reference to each loader in its name map: registering retains the loader, and the
 * destructor gives the references back through purge(true). The shared library is built on first
 * request, while the two factory methods return separate autoreleased ones.
 */
#include "scenebuilder/NodeLoaderLibrary.h"

#include "scenebuilder/NodeLoader.h"

namespace scenebuilder {

namespace {
NodeLoaderLibrary* sharedNodeLoaderLibrary = nullptr;
}

NodeLoaderLibrary::NodeLoaderLibrary() {}

NodeLoaderLibrary::~NodeLoaderLibrary() { purge(true); }

void NodeLoaderLibrary::registerDefaultNodeLoaders() { registerBuiltinNodeLoaders(this); }

void NodeLoaderLibrary::registerNodeLoader(const char* className, NodeLoader* nodeLoader)
{
    if (!className || !nodeLoader)
        return;
    if (_nodeLoaders.find(className) != _nodeLoaders.end())
        return;
    // Retained only after the duplicate check, so a refused loader's count is left unchanged.
    nodeLoader->retain();
    _nodeLoaders.emplace(className, nodeLoader);
}

NodeLoader* NodeLoaderLibrary::getNodeLoader(const char* className)
{
    if (!className)
        return nullptr;
    auto it = _nodeLoaders.find(className);
    return it == _nodeLoaders.end() ? nullptr : it->second;
}

void NodeLoaderLibrary::purge(bool releaseNodeLoaders)
{
    if (releaseNodeLoaders) {
        for (auto& entry : _nodeLoaders)
            entry.second->release();
    }
    _nodeLoaders.clear();
}

NodeLoaderLibrary* NodeLoaderLibrary::getInstance()
{
    if (!sharedNodeLoaderLibrary) {
        sharedNodeLoaderLibrary = new NodeLoaderLibrary();
        // The built-in loaders go in first, so a custom loader registered later under a built-in
        // name is ignored; start from library() to use a replacement.
        sharedNodeLoaderLibrary->registerDefaultNodeLoaders();
    }
    return sharedNodeLoaderLibrary;
}

NodeLoaderLibrary* NodeLoaderLibrary::library()
{
    NodeLoaderLibrary* ret = new NodeLoaderLibrary();
    ret->autorelease();
    return ret;
}

NodeLoaderLibrary* NodeLoaderLibrary::newDefaultNodeLoaderLibrary()
{
    NodeLoaderLibrary* ret = library();
    ret->registerDefaultNodeLoaders();
    return ret;
}

} // namespace scenebuilder
