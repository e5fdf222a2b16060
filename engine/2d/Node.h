#pragma once
// The scene-graph node: a tree of reference-counted nodes with transforms, lifecycle,
// actions, schedules and a colour/opacity cascade.
#include "base/Macros.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Vector.h"
#include "math/AffineTransform.h"
#include "math/Color.h"
#include "math/Mat4.h"
#include "math/Rect.h"
#include "math/Size.h"
#include "math/Vec2.h"
#include "math/Vec3.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace e2d {

class Action;
class ActionManager;
class Component;
class ComponentContainer;
class EventDispatcher;
class GLProgram;
class GLProgramState;
class Renderer;
class Scene;
class Scheduler;
class Touch;

// Sorting rule of siblings: local z-order, then order of arrival.
bool nodeComparisonLess(Node* n1, Node* n2);

// A node holds one reference to each child and none to its parent. Children are drawn in
// local z-order (ties by order of arrival): negative z-orders behind the parent, the others
// in front. The transform comes from position, anchor point, content size, scale, rotation
// (degrees, clockwise), skew and the ignore-anchor flag.
//
// Actions, schedules and event listeners registered while the node is not running stay
// paused until it enters the running scene.
//
// Ownership with actions: the action manager holds a reference to a node for as long as
// it has actions there. removeChild(child, false) keeps the child's actions (paused), so a
// detached child with running actions stays alive until cleanup() or stopAllActions()
// removes them; removeChild(child, true) and removeFromParent() clean up and let it go.
class Node : public Ref {
public:
    enum { INVALID_TAG = -1 };
    enum { FLAGS_TRANSFORM_DIRTY = (1 << 0), FLAGS_CONTENT_SIZE_DIRTY = (1 << 1) };
    // The repeat count that schedules a selector forever.
    static const unsigned int REPEAT_FOREVER = 0xfffffffe;

    static Node* create();

    virtual ~Node();
    virtual std::string getDescription() const;

    virtual void setLocalZOrder(int localZOrder);
    virtual void setZOrder(int localZOrder) { setLocalZOrder(localZOrder); }
    // Stores the value only, without re-sorting.
    virtual void _setLocalZOrder(int z);
    virtual int getLocalZOrder() const { return _localZOrder; }
    virtual int getZOrder() const { return getLocalZOrder(); }
    virtual void setGlobalZOrder(float globalZOrder);
    virtual float getGlobalZOrder() const { return _globalZOrder; }

    virtual void setScaleX(float scaleX);
    virtual float getScaleX() const { return _scaleX; }
    virtual void setScaleY(float scaleY);
    virtual float getScaleY() const { return _scaleY; }
    virtual void setScaleZ(float scaleZ);
    virtual float getScaleZ() const { return _scaleZ; }
    virtual void setScale(float scale);
    virtual float getScale() const { return _scaleX; }
    virtual void setScale(float scaleX, float scaleY);

    virtual void setPosition(const Vec2& position);
    virtual void setNormalizedPosition(const Vec2& position);
    virtual const Vec2& getPosition() const { return _position; }
    virtual const Vec2& getNormalizedPosition() const { return _extras ? _extras->normalizedPosition : Vec2::ZERO; }
    virtual void setPosition(float x, float y);
    virtual void getPosition(float* x, float* y) const;
    virtual void setPositionX(float x);
    virtual float getPositionX() const { return _position.x; }
    virtual void setPositionY(float y);
    virtual float getPositionY() const { return _position.y; }
    virtual void setPosition3D(const Vec3& position);
    virtual Vec3 getPosition3D() const;
    virtual void setPositionZ(float positionZ);
    virtual void setVertexZ(float vertexZ) { setPositionZ(vertexZ); }
    virtual float getPositionZ() const { return _positionZ; }
    virtual float getVertexZ() const { return getPositionZ(); }

    virtual void setSkewX(float skewX);
    virtual float getSkewX() const { return _skewX; }
    virtual void setSkewY(float skewY);
    virtual float getSkewY() const { return _skewY; }

    virtual void setAnchorPoint(const Vec2& anchorPoint);
    virtual const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual const Vec2& getAnchorPointInPoints() const { return _anchorPointInPoints; }
    virtual void setContentSize(const Size& contentSize);
    virtual const Size& getContentSize() const { return _contentSize; }

    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }

    virtual void setRotation(float rotation);
    virtual float getRotation() const { return _rotationZ_X; }
    virtual void setRotation3D(const Vec3& rotation);
    virtual Vec3 getRotation3D() const;
    virtual void setRotationSkewX(float rotationX);
    virtual void setRotationX(float rotationX) { setRotationSkewX(rotationX); }
    virtual float getRotationSkewX() const { return _rotationZ_X; }
    virtual float getRotationX() const { return getRotationSkewX(); }
    virtual void setRotationSkewY(float rotationY);
    virtual void setRotationY(float rotationY) { setRotationSkewY(rotationY); }
    virtual float getRotationSkewY() const { return _rotationZ_Y; }
    virtual float getRotationY() const { return getRotationSkewY(); }

    virtual void ignoreAnchorPointForPosition(bool ignore);
    virtual bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    // Tree. The child must not be null and must have no parent.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual Node* getChildByTag(int tag) const;
    virtual Node* getChildByName(const std::string& name) const;
    // Pattern search: "//" in front searches every depth, "/.." at the end matches the
    // parents of what the rest matches; each path part is a whole-name regular expression.
    // The callback returns true to stop.
    virtual void enumerateChildren(const std::string& name, std::function<bool(Node* node)> callback) const;
    virtual Vector<Node*>& getChildren() { return _children; }
    virtual const Vector<Node*>& getChildren() const { return _children; }
    virtual ssize_t getChildrenCount() const { return _children.size(); }
    virtual void setParent(Node* parent);
    virtual Node* getParent() { return _parent; }
    virtual const Node* getParent() const { return _parent; }
    virtual void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    virtual void reorderChild(Node* child, int localZOrder);
    virtual void sortAllChildren();

    virtual int getTag() const { return _tag; }
    virtual void setTag(int tag) { _tag = tag; }
    virtual std::string getName() const { return nameRef(); }
    virtual void setName(const std::string& name);
    virtual void* getUserData() { return _extras ? _extras->userData : nullptr; }
    virtual const void* getUserData() const { return _extras ? _extras->userData : nullptr; }
    virtual void setUserData(void* userData);
    virtual Ref* getUserObject() { return _extras ? _extras->userObject.get() : nullptr; }
    virtual const Ref* getUserObject() const { return _extras ? _extras->userObject.get() : nullptr; }
    virtual void setUserObject(Ref* userObject);

    virtual bool isRunning() const { return _running; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    // Removes this node's actions and schedules, then cleans up the children.
    virtual void cleanup();

    virtual void draw(Renderer* renderer, const Mat4& transform, uint32_t flags);
    virtual void draw() final;
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);
    virtual void visit() final;
    // The node and every visible node under it, in the order a frame draws them: the lower
    // global z-orders first, and within one the order visit takes (children sorted as visit
    // sorts them, those of negative z-order before their parent): what a frame shows over what.
    // An invisible node adds nothing.
    void appendDrawOrder(std::vector<Node*>& out);

    virtual Scene* getScene() const;
    virtual Rect getBoundingBox() const;
    virtual Rect boundingBox() const { return getBoundingBox(); }

    virtual void setEventDispatcher(EventDispatcher* dispatcher);
    virtual EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    virtual void setActionManager(ActionManager* actionManager);
    virtual ActionManager* getActionManager() { return _actionManager.get(); }
    virtual const ActionManager* getActionManager() const { return _actionManager.get(); }
    virtual void setScheduler(Scheduler* scheduler);
    virtual Scheduler* getScheduler() { return _scheduler.get(); }
    virtual const Scheduler* getScheduler() const { return _scheduler.get(); }

    virtual void update(float delta);
    virtual void updateTransform();

    virtual const Mat4& getNodeToParentTransform() const;
    virtual AffineTransform getNodeToParentAffineTransform() const;
    virtual void setNodeToParentTransform(const Mat4& transform);
    virtual const Mat4& nodeToParentTransform() const { return getNodeToParentTransform(); }
    virtual const Mat4& getParentToNodeTransform() const;
    virtual AffineTransform getParentToNodeAffineTransform() const;
    virtual const Mat4& parentToNodeTransform() const { return getParentToNodeTransform(); }
    virtual Mat4 getNodeToWorldTransform() const;
    virtual AffineTransform getNodeToWorldAffineTransform() const;
    virtual Mat4 nodeToWorldTransform() const { return getNodeToWorldTransform(); }
    virtual Mat4 getWorldToNodeTransform() const;
    virtual AffineTransform getWorldToNodeAffineTransform() const;
    virtual Mat4 worldToNodeTransform() const { return getWorldToNodeTransform(); }

    virtual bool addComponent(Component* component);
    // The component of that name; null when the node has none.
    Component* getComponent(const std::string& name) const;
    virtual bool removeComponent(const std::string& name);
    virtual void removeAllComponents();

    // Colour and opacity: real (as set) and displayed (as drawn, after the cascade).
    virtual unsigned char getOpacity() const { return _realOpacity; }
    virtual unsigned char getDisplayedOpacity() const { return _displayedOpacity; }
    virtual void setOpacity(unsigned char opacity);
    virtual void updateDisplayedOpacity(unsigned char parentOpacity);
    virtual bool isCascadeOpacityEnabled() const { return _cascadeOpacityEnabled; }
    virtual void setCascadeOpacityEnabled(bool cascadeOpacityEnabled);
    virtual const Color3B& getColor() const { return _realColor; }
    virtual const Color3B& getDisplayedColor() const { return _displayedColor; }
    virtual void setColor(const Color3B& color);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual bool isCascadeColorEnabled() const { return _cascadeColorEnabled; }
    virtual void setCascadeColorEnabled(bool cascadeColorEnabled);
    virtual void setOpacityModifyRGB(bool) {}
    virtual bool isOpacityModifyRGB() const { return false; }

    virtual bool init();

    virtual void updateCascadeOpacity();
    virtual void disableCascadeOpacity();
    virtual void updateCascadeColor();
    virtual void disableCascadeColor();
    // Drawing subclasses turn the displayed colour and opacity into vertex colours here.
    virtual void updateColor() {}

    void setOrderOfArrival(int orderOfArrival) { _orderOfArrival = orderOfArrival; }
    int getOrderOfArrival() const { return _orderOfArrival; }

    GLProgramState* getGLProgramState() const { return _glProgramState; }
    void setGLProgramState(GLProgramState* glProgramState);
    void setGLProgram(GLProgram* glprogram);
    GLProgram* getGLProgram() const;

    // Pauses / resumes this node's schedules, actions and event listeners (not the children's).
    void pause();
    void resume();
    void pauseSchedulerAndActions() { pause(); }
    void resumeSchedulerAndActions() { resume(); }

    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void unschedule(SEL_SCHEDULE selector);

    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag);
    void stopAllActions();

    uint32_t processParentFlags(const Mat4& parentTransform, uint32_t parentFlags);
    Mat4 transform(const Mat4& parentTransform);

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(Touch* touch) const;

    const Mat4& getModelViewTransform() const { return _modelViewTransform; }

    // The clock of geometry changes. Each change of a node's transform, content size or parent
    // advances it and stamps the node; a value read from transformClock() stays true of a node's
    // place in the world for as long as movedSince(that value) is false.
    static std::uint64_t transformClock() { return s_transformClock; }
    // Whether this node or any node above it changed after the stamp.
    bool movedSince(std::uint64_t stamp) const;

protected:
    Node();

    // The adding steps shared by the tag and name forms of addChild.
    void addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag);
    void detachChild(Node* child, ssize_t index, bool doCleanup);
    // Shared with the protected list: a new child enters a running node and joins its cascade;
    // a leaving child exits, is cleaned up on request and forgets its parent.
    void enterAndCascade(Node* child);
    void exitAndOrphan(Node* child, bool doCleanup);
    // The displayed value from the parent's, then updateColor(); no cascade to the children.
    void applyParentOpacity(unsigned char parentOpacity);
    void applyParentColor(const Color3B& parentColor);
    // The node-to-parent matrix from position, anchor, scale, rotation and skew.
    Mat4 buildNodeToParentTransform() const;
    // Marks the cached transform, its inverse and the visit flag as stale and stamps the node.
    void markTransformDirty() const;
    void stampTransform() const { _transformStamp = ++s_transformClock; }
    struct TransformCache;
    TransformCache& transformCache() const;
    struct Extras;
    // Made at the first value that is not the default.
    Extras& extras();
    // Sorts the children as a frame draws them; the number drawn behind the node.
    ssize_t sortChildrenForDrawing();
    // appendDrawOrder within one global z-order: the order visit takes.
    void appendTreeOrder(std::vector<Node*>& out);
    const std::string& nameRef() const;
    bool doEnumerate(std::string name, std::function<bool(Node*)> callback) const;
    bool doEnumerateRecursive(const Node* node, const std::string& name, std::function<bool(Node*)> callback) const;

    // Hot fields first (read by every transform, visit and draw); flags and small values are
    // packed together so a node carries no padding.
    float _rotationX;
    float _rotationY;
    float _rotationZ_X;
    float _rotationZ_Y;
    float _scaleX;
    float _scaleY;
    float _scaleZ;
    Vec2 _position;
    float _positionZ;
    float _skewX;
    float _skewY;
    Vec2 _anchorPointInPoints;
    Vec2 _anchorPoint;
    Size _contentSize;
    Mat4 _modelViewTransform;
    mutable Mat4 _transform;
    bool _usingNormalizedPosition;
    bool _contentSizeDirty;
    mutable bool _transformDirty;
    mutable bool _transformUpdated;
    // The clock's value at this node's last change.
    mutable std::uint64_t _transformStamp;
    // The inverse and the world transform, each with the clock's value when it was taken: few
    // nodes are ever asked for them, so they live apart from the node, made at the first ask.
    struct TransformCache {
        Mat4 inverse;
        std::uint64_t inverseStamp = 0;
        Mat4 world;
        std::uint64_t worldStamp = 0;
    };
    mutable TransformCache* _transformCache;
    int _localZOrder;
    float _globalZOrder;
    Vector<Node*> _children;
    Node* _parent;
    int _tag;
    int _orderOfArrival;
    // Kept in the node: a search by name compares it before any text.
    size_t _hashOfName;
    // What most nodes never set (a name, user values, components, a normalized position)
    // lives apart, made at the first set, so a plain node does not carry it.
    struct Extras {
        std::string name;
        void* userData = nullptr;
        RefPtr<Ref> userObject;
        ComponentContainer* components = nullptr;
        Vec2 normalizedPosition;
    };
    Extras* _extras;
    GLProgramState* _glProgramState;
    RefPtr<Scheduler> _scheduler;
    RefPtr<ActionManager> _actionManager;
    EventDispatcher* _eventDispatcher;
    bool _running;
    bool _visible;
    bool _ignoreAnchorPointForPosition;
    bool _reorderChildDirty;
    bool _isTransitionFinished;
    unsigned char _displayedOpacity;
    unsigned char _realOpacity;
    Color3B _displayedColor;
    Color3B _realColor;
    bool _cascadeColorEnabled;
    bool _cascadeOpacityEnabled;

    // Handed to each added or reordered child, then incremented.
    static int s_globalOrderOfArrival;
    static std::uint64_t s_transformClock;

private:
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;
};

} // namespace e2d
