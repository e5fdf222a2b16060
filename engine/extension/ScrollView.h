#pragma once
// A clipped window (the view size) onto a larger container node that one finger drags, with a
// fling and a spring back, and two fingers pinch. Drawing is clipped with the scissor test,
// intersected with any scissor already in force, so scroll views nest.
#include <string>
#include <vector>

#include "2d/ActionTweenDelegate.h"
#include "2d/Layer.h"
#include "renderer/CustomCommand.h"

namespace e2d {
namespace extension {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() {}
    virtual void scrollViewDidScroll(ScrollView* view) { (void)view; }
    virtual void scrollViewDidZoom(ScrollView* view) { (void)view; }
};

class ScrollView : public Layer, public ActionTweenDelegate {
public:
    enum class Direction {
        HORIZONTAL = 0,
        VERTICAL = 1,
        BOTH = 2,
    };

    static ScrollView* create();

    ~ScrollView() override;

    bool init() override;
    // With no container a new empty layer anchored at (0, 0) becomes it.
    bool initWithViewSize(Size size, Node* container = nullptr);

    // Moves the container; without animation the delegate hears of it at once, and with
    // bouncing off each axis is clamped into the bounds first.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    void setContentOffsetInDuration(Vec2 offset, float duration);

    // The container's scale, limited to [minimum, maximum], about the view's middle or the pinch point.
    void setZoomScale(float s);
    float getZoomScale() const;
    void setMinScale(float minScale) { _minScale = minScale; }
    void setMaxScale(float maxScale) { _maxScale = maxScale; }

    // The smallest container offset; the largest is (0, 0).
    Vec2 minContainerOffset();

    // Touch handling on or off; the listener never swallows, so listeners behind still get touches.
    void setTouchEnabled(bool enabled);
    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }
    bool isBounceable() const { return _bounceable; }
    void setBounceable(bool bBounceable) { _bounceable = bBounceable; }

    Size getViewSize() const { return _viewSize; }
    // The visible window and the scroll view's own content size; the container is not touched.
    void setViewSize(Size size);

    Node* getContainer() { return _container; }
    // Replaces every child with the container; its position stays, the insets are not recomputed.
    void setContainer(Node* pContainer);

    Direction getDirection() const { return _direction; }
    virtual void setDirection(Direction eDirection) { _direction = eDirection; }

    ScrollViewDelegate* getDelegate() { return _delegate; }
    void setDelegate(ScrollViewDelegate* pDelegate) { _delegate = pDelegate; }

    // Recomputes the fling limits from the current sizes.
    void updateInset();

    bool isClippingToBounds() { return _clippingToBounds; }
    void setClippingToBounds(bool bClippingToBounds) { _clippingToBounds = bClippingToBounds; }

    // Brings the container back inside the bounds.
    void relocateContainer(bool animated);

    // The view rectangle in world coordinates (negative scales folded in).
    Rect getViewRect();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // The container's content size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

    using Node::addChild;
    // Everything but the container goes into the container.
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;

    void updateTweenAction(float value, const std::string& key) override;

    // The fling step, scheduled every frame while a fling runs.
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(Node* node);

    // The two clipping commands and what they run.
    void beforeDraw();
    void onBeforeDraw();
    void afterDraw();
    void onAfterDraw();

    // Number of touches the view holds now.
    size_t getTouchCount() const { return _touches.size(); }

protected:
    ScrollView();

    void forgetTouch(std::vector<Touch*>::iterator it);
    void beforeDraw(Renderer* renderer);
    void afterDraw(Renderer* renderer);

    // A distance in points as inches on the device's screen.
    static float convertDistanceFromPointToInch(float pointDis);

    ScrollViewDelegate* _delegate;
    Direction _direction;
    bool _dragging;
    Node* _container;
    bool _touchMoved;
    Vec2 _maxInset;
    Vec2 _minInset;
    bool _bounceable;
    bool _clippingToBounds;
    Vec2 _scrollDistance;
    Vec2 _touchPoint;
    float _touchLength;
    std::vector<Touch*> _touches;
    Size _viewSize;
    float _minScale;
    float _maxScale;
    Rect _parentScissorRect;
    bool _scissorRestored;
    CustomCommand _beforeDrawCommand;
    CustomCommand _afterDrawCommand;
};

} // namespace extension
} // namespace e2d
