#pragma once
// The root of what the director runs: a node sized to the window, centred on its anchor
// point, whose origin sits at the window's origin.
#include "2d/Node.h"

namespace e2d {

class Scene : public Node {
public:
    static Scene* create();

    ~Scene() override;
    std::string getDescription() const override;
    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    Scene* getScene() const override;
    void update(float delta) override;
    bool init() override;

protected:
    Scene();
};

} // namespace e2d
