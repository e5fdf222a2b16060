#pragma once
// The placeholder node where a document embeds another document, and its loader.
#include "2d/Node.h"
#include "base/RefPtr.h"
#include "scenebuilder/NodeLoader.h"

#include <typeinfo>

namespace scenebuilder {

class SBFile final : public e2d::Node {
public:
    static SBFile* create();
    // The node as a placeholder, or null. The reader asks this of every node it reads: a type
    // comparison, where a dynamic_cast that fails searches all the bases of the node's class.
    static SBFile* fromNode(e2d::Node* node)
    {
        return node && typeid(*node) == typeid(SBFile) ? static_cast<SBFile*>(node) : nullptr;
    }

    SBFile();
    ~SBFile() override;

    e2d::Node* getSBFileNode() const { return _SBFileNode.get(); }
    // Holds the embedded root (null clears it).
    void setSBFileNode(e2d::Node* node);

private:
    e2d::RefPtr<e2d::Node> _SBFileNode;
};

class SBFileLoader : public NodeLoader {
public:
    static SBFileLoader* loader();

    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypeSBFile(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Node* fileNode,
                                SBReader* reader) override;
};

} // namespace scenebuilder
