/*
 * Follows an invisible focus object by moving the scene the opposite way inside a container. The
 * scene and the container have to be set before start, which builds the tree of layer, container,
 * scene and focus. Each update then copies the focus's movement, scale and rotation to the view,
 * so other code steers the camera by changing the focus.
 */
#include "toolkit/QLCamera.h"

#include "2d/Director.h"
#include "base/RefPtr.h"
#include "toolkit/QLContainer.h"
#include "toolkit/QLObject.h"
#include "toolkit/QLScene.h"

QLCamera* QLCamera::getInstance()
{
    static QLCamera* s_camera = nullptr;
    if (!s_camera) {
        s_camera = create();
        // The extra reference outlives the autorelease pool, so the shared camera stays. After a
        // failed create the next call tries again.
        if (s_camera) s_camera->retain();
    }
    return s_camera;
}

QLCamera* QLCamera::create()
{
    auto* camera = new QLCamera();
    if (camera->init()) {
        camera->autorelease();
        return camera;
    }
    delete camera;
    return nullptr;
}

QLCamera::QLCamera()
    : _focusObject(nullptr), _scene(nullptr), _container(nullptr), _viewSize(0, 0), _viewScale(0), _winSize(0, 0)
{
}

QLCamera::~QLCamera() = default;

bool QLCamera::init()
{
    e2d::Director* director = e2d::Director::getInstance();
    _winSize = director->getWinSize();
    _centrePoint = e2d::Vec2(_winSize.width * 0.5f, _winSize.height * 0.5f);
    _nextPoint = _centrePoint;
    const float f = director->getContentScaleFactor();
    _viewSize = e2d::Size(1000 / f, 2000 / f);
    return true;
}

void QLCamera::setFocusObject(e2d::Node* node) { _focusObject = node; }

void QLCamera::setScene(QLScene* scene) { _scene = scene; }

void QLCamera::setContainer(QLContainer* container) { _container = container; }

void QLCamera::start(e2d::Node* layer, e2d::Sprite* sprite)
{
    e2d::Director* director = e2d::Director::getInstance();
    const e2d::Size win = director->getWinSize();
    const float f = director->getContentScaleFactor();
    QLScene* scene = _scene.get();
    QLContainer* container = _container.get();
    // Nothing is built when one of the three is absent.
    if (!layer || !scene || !container) return;

    // The focus object: drawn fully transparent at the window's centre.
    QLObject* focus = QLObject::create();
    if (focus) {
        focus->setPosition(e2d::Vec2(win.width * 0.5f, win.height * 0.5f));
        focus->setMapPosition(focus->getPosition());
        focus->setOpacity(0);
        scene->addChild(focus, 1000);
        scene->setFoucsSprite(focus);
    }
    if (sprite) {
        sprite->setPosition(e2d::Vec2(static_cast<float>(win.width * 0.398), static_cast<float>(win.height * 0.6)));
        scene->addChild(sprite, 0);
    }
    // update measures movement from this point, so it starts at the focus.
    if (focus) _centrePoint = focus->getMapPosition();

    // With this anchor and position the container's origin lies on the layer's origin, and
    // scaling or turning it pivots about the centre point.
    const e2d::Size frame(1000 / f, 2000 / f);
    container->setContentSize(frame);
    // For a centre of (480, 320) and a frame of 1000 by 2000 the anchor is (0.48, 0.16); placed at
    // the centre, the container's left edge is at 480 - 0.48 * 1000 = 0.
    container->setAnchorPoint(e2d::Vec2(_centrePoint.x / frame.width, _centrePoint.y / frame.height));
    container->setPosition(_centrePoint);
    container->addChild(scene);
    layer->addChild(container);
}

void QLCamera::update(float dt)
{
    (void)dt;
    if (!_scene || !_container) return;
    QLObject* focus = _scene->getFoucsSprite();
    if (!focus) return;
    const e2d::Vec2 p = focus->getPosition();
    const e2d::Vec2 d = p - _centrePoint;
    _centrePoint = p;
    // A focus going from x = 480 to 500 shifts the scene by -20, so the focus stays at the same
    // point of the container.
    _scene->setPosition(_scene->getPosition() - d);
    // Applied to the container rather than the scene, so the view zooms and turns about the anchor
    // chosen in start.
    _container->setScale(focus->getScale());
    _container->setRotation(focus->getRotation());
}
