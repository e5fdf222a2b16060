/*
 * Shows a container node through a fixed window and turns touches into the container's position
 * and scale. The content offset is the container's position: 0 shows its left or bottom edge, and
 * minContainerOffset gives the other end. One finger drags and two pinch; letting go after a drag
 * schedules deaccelerateScrolling, which slows down and then has relocateContainer bring the
 * content back into range. Direct moves go through setContentOffset, which limits them when
 * bouncing is off and tells the delegate, while animated ones run as an action on the container.
 * When drawing, visit queues one command before and one after the children to set and undo the
 * scissor.
 */
#include "extension/ScrollView.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "2d/NodeServices.h"
#include "base/EventListenerTouch.h"
#include "base/Touch.h"
#include "platform/Device.h"
#include "platform/GLView.h"
#include "renderer/Renderer.h"

namespace e2d {
namespace extension {

namespace {

// A fling keeps this share of its speed on each tick and ends once both axes move at most
// kScrollDeaccelDist. A step of 10 shrinks to 9.5, then 9.025, and falls below 1 after 45 ticks.
const float kScrollDeaccelRate = 0.95f;
const float kScrollDeaccelDist = 1.0f;
const float kBounceDuration = 0.15f;
const float kInsetRatio = 0.2f;
// A finger must travel this far, 0.04375 inch, before a touch counts as a drag. That is 7 pixels
// on a 160 DPI screen and 14 on a 320 DPI one.
const float kMoveInch = 7.0f / 160.0f;
const float kBounceBackFactor = 0.35f;
const size_t kTouchRoom = 5;

// Null without a director or a GL view; callers then skip clipping or take a scale of 1.
GLView* directorView()
{
    Director* director = Director::getInstance();
    return director ? director->getOpenGLView() : nullptr;
}

bool inRange(float v, float lo, float hi) { return v >= lo && v <= hi; }

} // namespace

ScrollView::ScrollView()
    : _delegate(nullptr)
    , _direction(Direction::BOTH)
    , _dragging(false)
    , _container(nullptr)
    , _touchMoved(false)
    , _bounceable(false)
    , _clippingToBounds(false)
    , _touchLength(0.0f)
    , _minScale(0.0f)
    , _maxScale(0.0f)
    , _scissorRestored(false)
{
}

ScrollView::~ScrollView() {}

ScrollView* ScrollView::create()
{
    ScrollView* ret = new ScrollView();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool ScrollView::init() { return initWithViewSize(Size(200, 200), nullptr); }

// A null container is replaced by a new layer anchored at its lower left corner, so that its
// position can serve directly as the content offset.
bool ScrollView::initWithViewSize(Size size, Node* container)
{
    if (!Layer::init())
        return false;
    _container = container;
    if (_container == nullptr) {
        _container = Layer::create();
        _container->ignoreAnchorPointForPosition(false);
        _container->setAnchorPoint(Vec2(0.0f, 0.0f));
    }
    setViewSize(size);
    setTouchEnabled(true);
    _touches.reserve(kTouchRoom);
    _delegate = nullptr;
    _bounceable = true;
    _clippingToBounds = true;
    _direction = Direction::BOTH;
    _container->setPosition(Vec2(0.0f, 0.0f));
    _touchLength = 0.0f;
    // _container is already set at this point, and addChild recognises it and attaches it to the
    // view itself. Other children are passed on to the container.
    addChild(_container);
    // With both limits at 1, setZoomScale clamps every request to 1, so zooming has no effect
    // until the range is widened.
    _minScale = _maxScale = 1.0f;
    return true;
}

void ScrollView::setTouchEnabled(bool enabled)
{
    // The old listener goes first, so enabling twice does not leave two listeners handling the
    // same touch.
    if (_touchListener != nullptr && _eventDispatcher != nullptr)
        _eventDispatcher->removeEventListener(_touchListener);
    _touchListener = nullptr;
    _touchEnabled = enabled;
    if (enabled) {
        if (_eventDispatcher == nullptr)
            return;
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        // Touches taken here still reach other listeners, so controls inside the container can
        // respond to them too.
        listener->setSwallowTouches(false);
        listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
        listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
        listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
        listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
        _touchListener = listener;
        _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    } else {
        // No end or cancel call will follow once the listener is gone, so touches in progress are
        // forgotten here.
        _dragging = false;
        _touchMoved = false;
        _touches.clear();
    }
}

void ScrollView::setViewSize(Size size)
{
    _viewSize = size;
    // Calls the Node version on purpose: this class's own setContentSize resizes the container,
    // not the window.
    Node::setContentSize(size);
}

void ScrollView::setContainer(Node* pContainer)
{
    if (pContainer == nullptr)
        return;
    // The new container may be a child already: keep it alive across the clean-up.
    pContainer->retain();
    removeAllChildrenWithCleanup(true);
    // Must be set before addChild below, which would otherwise put the new container inside the
    // old one.
    _container = pContainer;
    _container->ignoreAnchorPointForPosition(false);
    _container->setAnchorPoint(Vec2(0.0f, 0.0f));
    addChild(_container);
    pContainer->release();
    setViewSize(_viewSize);
}

void ScrollView::setContentSize(const Size& size)
{
    if (_container == nullptr)
        return;
    _container->setContentSize(size);
    updateInset();
}

const Size& ScrollView::getContentSize() const
{
    return _container != nullptr ? _container->getContentSize() : Node::getContentSize();
}

Vec2 ScrollView::getContentOffset() const { return _container ? _container->getPosition() : Vec2::ZERO; }

float ScrollView::getZoomScale() const { return _container ? _container->getScale() : 1.0f; }

Vec2 ScrollView::minContainerOffset()
{
    if (_container == nullptr)
        return Vec2::ZERO;
    const Size& size = _container->getContentSize();
    // The most negative offset, where the content's right or top edge meets that of the window. A
    // window 200 wide over content 500 wide at scale 1 gives -300. Content smaller than the window
    // gives a positive value.
    return Vec2(_viewSize.width - size.width * _container->getScaleX(),
                _viewSize.height - size.height * _container->getScaleY());
}

void ScrollView::updateInset()
{
    if (_container == nullptr)
        return;
    // A fling may run past either end by a fifth of the window. With a window of 200 and content
    // of 500, the limits are 40 and -340. They are stored, and reflect the sizes and scale at the
    // time of this call.
    const Vec2 ratio(_viewSize.width * kInsetRatio, _viewSize.height * kInsetRatio);
    _maxInset = Vec2::ZERO + ratio;
    _minInset = minContainerOffset() - ratio;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    if (animated) {
        setContentOffsetInDuration(offset, kBounceDuration);
        return;
    }
    // Without bouncing, the offset is held between the minimum and 0. With a minimum of -300, an
    // offset of 50 becomes 0 and -400 becomes -300.
    if (!_bounceable) {
        const Vec2 minOffset = minContainerOffset();
        offset.x = std::max(minOffset.x, std::min(0.0f, offset.x));
        offset.y = std::max(minOffset.y, std::min(0.0f, offset.y));
    }
    _container->setPosition(offset);
    if (_delegate != nullptr)
        _delegate->scrollViewDidScroll(this);
}

// The action moves the container directly, so the limits in setContentOffset are not applied to
// the target. The scheduled method reports the movement to the delegate on each tick, and the
// callback at the end of the sequence stops it.
void ScrollView::setContentOffsetInDuration(Vec2 offset, float duration)
{
    FiniteTimeAction* scroll = MoveTo::create(duration, offset);
    FiniteTimeAction* expire = CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(ScrollView::stoppedAnimatedScroll));
    _container->runAction(Sequence::createWithTwoActions(scroll, expire));
    schedule(E2D_SCHEDULE_SELECTOR(ScrollView::performedAnimatedScroll));
}

void ScrollView::performedAnimatedScroll(float)
{
    // Once a finger has taken hold, the drag makes its own reports through setContentOffset.
    if (_dragging) {
        unschedule(E2D_SCHEDULE_SELECTOR(ScrollView::performedAnimatedScroll));
        return;
    }
    if (_delegate != nullptr)
        _delegate->scrollViewDidScroll(this);
}

void ScrollView::stoppedAnimatedScroll(Node*)
{
    unschedule(E2D_SCHEDULE_SELECTOR(ScrollView::performedAnimatedScroll));
    if (_delegate != nullptr)
        _delegate->scrollViewDidScroll(this);
}

// Brings an offset that is out of range back to the nearest end, on the axes that may scroll. The
// two axes clamp in opposite order, which matters for content smaller than the window. With a
// window of 200 and content of 100 the minimum is 100: x ends at 0, against the left edge, while y
// ends at 100, against the top.
void ScrollView::relocateContainer(bool animated)
{
    const Vec2 oldPoint = _container->getPosition();
    const Vec2 minOffset = minContainerOffset();
    float newX = oldPoint.x;
    float newY = oldPoint.y;
    if (_direction == Direction::BOTH || _direction == Direction::HORIZONTAL)
        newX = std::min(std::max(newX, minOffset.x), 0.0f);
    if (_direction == Direction::BOTH || _direction == Direction::VERTICAL)
        newY = std::max(std::min(newY, 0.0f), minOffset.y);
    if (newY != oldPoint.y || newX != oldPoint.x)
        setContentOffset(Vec2(newX, newY), animated);
}

void ScrollView::deaccelerateScrolling(float)
{
    // A new touch sets _dragging, and this is how a finger put down during a fling stops it.
    if (_dragging) {
        unschedule(E2D_SCHEDULE_SELECTOR(ScrollView::deaccelerateScrolling));
        return;
    }
    _container->setPosition(_container->getPosition() + _scrollDistance);

    Vec2 maxInset, minInset;
    if (_bounceable) {
        maxInset = _maxInset;
        minInset = _minInset;
    } else {
        maxInset = Vec2::ZERO;
        minInset = minContainerOffset();
    }
    const float newX = _container->getPositionX();
    const float newY = _container->getPositionY();
    _scrollDistance = _scrollDistance * kScrollDeaccelRate;
    // The container has already moved. Passing its own position through here applies the limits
    // when bouncing is off and notifies the delegate.
    setContentOffset(Vec2(newX, newY));

    // The fling ends when it has become slow on both axes or when either axis reaches its limit.
    // Any overshoot is then undone with an animation.
    if ((std::fabs(_scrollDistance.x) <= kScrollDeaccelDist && std::fabs(_scrollDistance.y) <= kScrollDeaccelDist) ||
        newY >= maxInset.y || newY <= minInset.y || newX >= maxInset.x || newX <= minInset.x) {
        unschedule(E2D_SCHEDULE_SELECTOR(ScrollView::deaccelerateScrolling));
        relocateContainer(true);
    }
}

void ScrollView::setZoomScale(float s)
{
    if (_container->getScale() == s)
        return;
    Vec2 center;
    // Outside a pinch, the middle of the window is the point that stays in place.
    if (_touchLength == 0.0f)
        center = convertToWorldSpace(Vec2(_viewSize.width * 0.5f, _viewSize.height * 0.5f));
    else
        center = _touchPoint;
    // Finds which content point lies under the centre, scales, and then shifts the container by
    // however far that point moved. With the window and container at x = 0, scaling from 1 to 2
    // around x = 100 sends the point to 200, so the container moves by -100.
    const Vec2 oldCenter = _container->convertToNodeSpace(center);
    _container->setScale(std::max(_minScale, std::min(_maxScale, s)));
    const Vec2 newCenter = _container->convertToWorldSpace(oldCenter);
    const Vec2 offset = center - newCenter;
    if (_delegate != nullptr)
        _delegate->scrollViewDidZoom(this);
    setContentOffset(_container->getPosition() + offset);
}

// Lets a tween action drive the zoom; the key is ignored.
void ScrollView::updateTweenAction(float value, const std::string&) { setZoomScale(value); }

// Gives the window's rectangle in world coordinates, used both for touch tests and for the
// scissor. It multiplies the scales of this node and all its ancestors, and does not take rotation
// into account.
Rect ScrollView::getViewRect()
{
    Vec2 screenPos = convertToWorldSpace(Vec2::ZERO);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (Node* p = _parent; p != nullptr; p = p->getParent()) {
        scaleX *= p->getScaleX();
        scaleY *= p->getScaleY();
    }
    // A mirrored axis puts the origin on the other side of the window.
    if (scaleX < 0.0f) {
        // The width is still negative here, so this moves the origin to the left edge. At scale -1
        // with a width of 200, an origin at 300 becomes 100.
        screenPos.x += _viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        screenPos.y += _viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return Rect(screenPos.x, screenPos.y, _viewSize.width * scaleX, _viewSize.height * scaleY);
}

float ScrollView::convertDistanceFromPointToInch(float pointDis)
{
    GLView* view = directorView();
    // Design points become pixels through the mean of the two view scales. At a scale of 2 and 160
    // DPI, 20 points are 40 pixels, or 0.25 inch.
    const float factor = view ? (view->getScaleX() + view->getScaleY()) / 2.0f : 1.0f;
    return pointDis * factor / static_cast<float>(Device::getDPI());
}

bool ScrollView::onTouchBegan(Touch* touch, Event*)
{
    if (!isVisible())
        return false;
    const Rect frame = getViewRect();
    // Once a drag has started moving, further fingers are refused, so a drag cannot turn into a
    // pinch halfway.
    if (_touches.size() > 2 || _touchMoved || !frame.containsPoint(touch->getLocation()))
        return false;

    if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end())
        _touches.push_back(touch);

    if (_touches.size() == 1) {
        _touchPoint = convertTouchToNodeSpace(touch);
        _touchMoved = false;
        _dragging = true;
        _scrollDistance = Vec2::ZERO;
        _touchLength = 0.0f;
    } else if (_touches.size() == 2) {
        _touchPoint = convertTouchToNodeSpace(_touches[0]).getMidpoint(convertTouchToNodeSpace(_touches[1]));
        // Measured in the container's own space, which the pinch code in onTouchMoved depends on.
        _touchLength = _container->convertTouchToNodeSpace(_touches[0])
                           .distance(_container->convertTouchToNodeSpace(_touches[1]));
        // Turns off dragging, so that the moves which follow reach the pinch branch.
        _dragging = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (!isVisible())
        return;
    if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end())
        return;

    if (_touches.size() == 1 && _dragging) {
        const Vec2 newPoint = convertTouchToNodeSpace(_touches[0]);
        Vec2 moveDistance = newPoint - _touchPoint;
        const Vec2 minOffset = minContainerOffset();
        float dis = 0.0f;
        if (_direction == Direction::VERTICAL) {
            // Taken before the damping below, so the drag threshold is compared with the finger's
            // real travel.
            dis = moveDistance.y;
            // Beyond either end, the content follows the finger at 35 percent: a move of 20
            // becomes 7. The test looks at where the container is before this move.
            if (!inRange(_container->getPositionY(), minOffset.y, 0.0f))
                moveDistance.y *= kBounceBackFactor;
        } else if (_direction == Direction::HORIZONTAL) {
            dis = moveDistance.x;
            if (!inRange(_container->getPositionX(), minOffset.x, 0.0f))
                moveDistance.x *= kBounceBackFactor;
        } else {
            dis = std::sqrt(moveDistance.x * moveDistance.x + moveDistance.y * moveDistance.y);
            if (!inRange(_container->getPositionY(), minOffset.y, 0.0f))
                moveDistance.y *= kBounceBackFactor;
            if (!inRange(_container->getPositionX(), minOffset.x, 0.0f))
                moveDistance.x *= kBounceBackFactor;
        }

        // _touchPoint is left unchanged on this return, so small moves add up from the starting
        // point until they pass the threshold.
        if (!_touchMoved && std::fabs(convertDistanceFromPointToInch(dis)) < kMoveInch)
            return;
        // The first step past the threshold only arms the drag.
        if (!_touchMoved)
            moveDistance = Vec2::ZERO;

        _touchPoint = newPoint;
        _touchMoved = true;

        if (_direction == Direction::VERTICAL)
            moveDistance = Vec2(0.0f, moveDistance.y);
        else if (_direction == Direction::HORIZONTAL)
            moveDistance = Vec2(moveDistance.x, 0.0f);

        const float newX = _container->getPositionX() + moveDistance.x;
        const float newY = _container->getPositionY() + moveDistance.y;
        // The last step of the drag becomes the starting speed of the fling.
        _scrollDistance = moveDistance;
        setContentOffset(Vec2(newX, newY));
    } else if (_touches.size() == 2 && !_dragging) {
        // The container's space grows with its scale, so the ratio corrects itself. If the fingers
        // go from 100 to 120 apart at scale 1, the ratio is 1.2. Once the scale is 1.2 the same
        // spread measures 100 again, and the ratio is back to 1.
        const float len = _container->convertTouchToNodeSpace(_touches[0])
                              .distance(_container->convertTouchToNodeSpace(_touches[1]));
        setZoomScale(getZoomScale() * len / _touchLength);
    }
}

void ScrollView::onTouchEnded(Touch* touch, Event*)
{
    auto it = std::find(_touches.begin(), _touches.end(), touch);
    if (it == _touches.end())
        return;
    // Hidden, the view starts no fling, but still lets the touch go: the dispatcher frees
    // ended touches, and a pointer kept here would be read by the next drag or pinch.
    if (isVisible() && _touches.size() == 1 && _touchMoved)
        schedule(E2D_SCHEDULE_SELECTOR(ScrollView::deaccelerateScrolling));
    // Removing the last touch also clears _dragging. Otherwise the fling scheduled above would
    // cancel itself on its first tick.
    forgetTouch(it);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*)
{
    auto it = std::find(_touches.begin(), _touches.end(), touch);
    if (it == _touches.end())
        return;
    forgetTouch(it);
}

void ScrollView::forgetTouch(std::vector<Touch*>::iterator it)
{
    _touches.erase(it);
    // The flags last until the final finger is lifted, because the touches that remain still
    // belong to the same gesture.
    if (_touches.empty()) {
        _dragging = false;
        _touchMoved = false;
    }
}

void ScrollView::addChild(Node* child, int zOrder, int tag)
{
    if (_container != nullptr && _container != child)
        _container->addChild(child, zOrder, tag);
    else
        Layer::addChild(child, zOrder, tag);
}

void ScrollView::addChild(Node* child, int zOrder, const std::string& name)
{
    if (_container != nullptr && _container != child)
        _container->addChild(child, zOrder, name);
    else
        Layer::addChild(child, zOrder, name);
}

void ScrollView::beforeDraw() { beforeDraw(nodeservices::directorRenderer()); }

void ScrollView::beforeDraw(Renderer* renderer)
{
    _beforeDrawCommand.init(_globalZOrder);
    // The scissor has to change when the renderer reaches this command, between the drawing queued
    // before and after it, and not while the tree is being visited.
    _beforeDrawCommand.func = [this]() { onBeforeDraw(); };
    if (renderer != nullptr)
        renderer->addCommand(&_beforeDrawCommand);
}

void ScrollView::onBeforeDraw()
{
    if (!_clippingToBounds)
        return;
    GLView* view = directorView();
    if (view == nullptr)
        return;
    _scissorRestored = false;
    const Rect frame = getViewRect();
    if (view->isScissorEnabled()) {
        // Records that a clip was already active, for example that of an enclosing scroll view, so
        // onAfterDraw puts it back instead of switching clipping off.
        _scissorRestored = true;
        _parentScissorRect = view->getScissorRect();
        if (frame.intersectsRect(_parentScissorRect)) {
            // The overlap keeps the content inside both windows. A parent clip from 0 to 100 and a
            // frame from 50 to 200 leave x = 50 with a width of 50.
            const float x = std::max(frame.getMinX(), _parentScissorRect.getMinX());
            const float y = std::max(frame.getMinY(), _parentScissorRect.getMinY());
            const float xx = std::min(frame.getMaxX(), _parentScissorRect.getMaxX());
            const float yy = std::min(frame.getMaxY(), _parentScissorRect.getMaxY());
            view->setScissorInPoints(x, y, xx - x, yy - y);
        }
    } else {
        glEnable(GL_SCISSOR_TEST);
        view->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
    }
}

void ScrollView::afterDraw() { afterDraw(nodeservices::directorRenderer()); }

void ScrollView::afterDraw(Renderer* renderer)
{
    _afterDrawCommand.init(_globalZOrder);
    _afterDrawCommand.func = [this]() { onAfterDraw(); };
    if (renderer != nullptr)
        renderer->addCommand(&_afterDrawCommand);
}

void ScrollView::onAfterDraw()
{
    if (!_clippingToBounds)
        return;
    GLView* view = directorView();
    if (view == nullptr)
        return;
    if (_scissorRestored)
        view->setScissorInPoints(_parentScissorRect.origin.x, _parentScissorRect.origin.y,
                                 _parentScissorRect.size.width, _parentScissorRect.size.height);
    else
        glDisable(GL_SCISSOR_TEST);
}

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // Returns before the matrix is pushed, so the push and pop below stay paired.
    if (!isVisible())
        return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    nodeservices::pushModelView(_modelViewTransform);

    beforeDraw(renderer);
    if (!_children.empty()) {
        ssize_t i = 0;
        // Children with a negative z order are drawn behind this node's own drawing and the rest
        // in front. Stopping at the first child that is not negative counts on _children being in
        // z order.
        for (; i < _children.size(); i++) {
            Node* child = _children.at(i);
            if (child->getLocalZOrder() < 0)
                child->visit(renderer, _modelViewTransform, flags);
            else
                break;
        }
        draw(renderer, _modelViewTransform, flags);
        for (; i < _children.size(); i++)
            _children.at(i)->visit(renderer, _modelViewTransform, flags);
    } else {
        draw(renderer, _modelViewTransform, flags);
    }
    // Must be queued after the last child, or the clip would be undone while content is still to
    // be drawn.
    afterDraw(renderer);

    nodeservices::popModelView();
}

} // namespace extension
} // namespace e2d
