#pragma once
// The battle camera rig: keeps the focus object on the same screen point by moving the
// content node against the focus object's movement, and gives the frame node the focus
// object's scale and rotation. One rig for the process; each battle gives it a new content
// node and frame node and starts it.
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace e2d {
class Node;
class Sprite;
}
class QLContainer;
class QLScene;

class QLCamera : public e2d::Ref {
public:
    static QLCamera* getInstance();
    static QLCamera* create();
    QLCamera();
    ~QLCamera() override;
    virtual bool init();

    // Builds one battle's rig on the layer, with the sprite in the content node. The scene
    // and the container must have been set.
    void start(e2d::Node* layer, e2d::Sprite* sprite);
    // One step; the delta time is not used.
    void update(float dt);

    virtual e2d::Node* getFocusObject() { return _focusObject.get(); }
    virtual void setFocusObject(e2d::Node* node);
    virtual QLScene* getScene() { return _scene.get(); }
    virtual void setScene(QLScene* scene);
    virtual QLContainer* getContainer() { return _container.get(); }
    virtual void setContainer(QLContainer* container);
    virtual e2d::Size getViewSize() { return _viewSize; }
    virtual void setViewSize(e2d::Size size) { _viewSize = size; }
    virtual float getViewScale() { return _viewScale; }
    virtual void setViewScale(float scale) { _viewScale = scale; }
    virtual e2d::Size getWinSize() { return _winSize; }
    virtual e2d::Vec2 getCentrePoint() { return _centrePoint; }
    virtual void setCentrePoint(e2d::Vec2 point) { _centrePoint = point; }
    virtual e2d::Vec2 getCentreOffset() { return _centreOffset; }
    virtual void setCentreOffset(e2d::Vec2 offset) { _centreOffset = offset; }
    virtual e2d::Vec2 getOffset() { return _offset; }
    virtual void setOffset(e2d::Vec2 offset) { _offset = offset; }
    virtual e2d::Vec2 getNextPoint() { return _nextPoint; }
    virtual void setNextPoint(e2d::Vec2 point) { _nextPoint = point; }

private:
    e2d::RefPtr<e2d::Node> _focusObject;
    e2d::RefPtr<QLScene> _scene;
    e2d::RefPtr<QLContainer> _container;
    e2d::Size _viewSize;
    float _viewScale;
    e2d::Size _winSize;
    e2d::Vec2 _centrePoint;
    e2d::Vec2 _centreOffset;
    e2d::Vec2 _offset;
    e2d::Vec2 _nextPoint;
};
