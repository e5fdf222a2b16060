/*
 * Builds the scene's root node: create() returns an autoreleased scene, or null when init() fails,
 * and init() takes the size from the director's window.
 */
#include "2d/Scene.h"

#include "2d/NodeServices.h"

#include <cstdio>

namespace e2d {

Scene::Scene()
{
    // The anchor then serves as the centre for scaling and rotation without shifting the scene's
    // origin away from its position.
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene::~Scene() {}

Scene* Scene::create()
{
    Scene* ret = new Scene();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool Scene::init()
{
    setContentSize(nodeservices::directorWinSize());
    return true;
}

std::string Scene::getDescription() const
{
    char buf[48];
    snprintf(buf, sizeof(buf), "<Scene | tag = %d>", _tag);
    return buf;
}

void Scene::addChild(Node* child, int zOrder, int tag) { Node::addChild(child, zOrder, tag); }

void Scene::addChild(Node* child, int zOrder, const std::string& name) { Node::addChild(child, zOrder, name); }

Scene* Scene::getScene() const { return const_cast<Scene*>(this); }

void Scene::update(float delta) { Node::update(delta); }

} // namespace e2d
