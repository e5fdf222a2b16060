#pragma once
// Told once a node block and all its children have been read.
namespace e2d {
class Node;
}

namespace scenebuilder {

class NodeLoader;

class NodeLoaderListener {
public:
    virtual ~NodeLoaderListener() {}
    virtual void onNodeLoadFinished(e2d::Node* node, NodeLoader* nodeLoader) = 0;
};

} // namespace scenebuilder
