/*
 * Implements the scene tree's basic element: its transform values, children, lifecycle, timers,
 * actions, components, and cascading colour and opacity. Setters compare, store and mark the
 * transform, leaving matrices to be worked out later. Adding a child to a running node enters it
 * at once, and removal exits it before it loses its parent. Colour and opacity exist as a real
 * value and a displayed one, the latter computed down the tree from the parent. Rarely used data
 * sits in a separate block made on first write.
 */
#include "2d/Node.h"

#include "2d/ActionManager.h"
#include "2d/Component.h"
#include "2d/GeometryWatch.h"
#include "2d/NodeServices.h"
#include "base/Log.h"
#include "base/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>

namespace e2d {

// Source of the arrival numbers that order siblings of equal z. New nodes hold 0 until they are
// added or reordered.
int Node::s_globalOrderOfArrival = 1;
// Shared by all nodes, so a stamp taken from it differs from those handed out earlier.
std::uint64_t Node::s_transformClock = 0;

bool nodeComparisonLess(Node* n1, Node* n2)
{
    // Lower z first, then earlier arrival. The pairs (z 0, arrival 5), (0, 3), (-1, 9) sort to
    // (-1, 9), (0, 3), (0, 5).
    return n1->getLocalZOrder() < n2->getLocalZOrder() ||
           (n1->getLocalZOrder() == n2->getLocalZOrder() && n1->getOrderOfArrival() < n2->getOrderOfArrival());
}

Node::Node()
    : _rotationX(0)
    , _rotationY(0)
    , _rotationZ_X(0)
    , _rotationZ_Y(0)
    , _scaleX(1)
    , _scaleY(1)
    , _scaleZ(1)
    , _positionZ(0)
    , _skewX(0)
    , _skewY(0)
    , _modelViewTransform(Mat4::IDENTITY)
    , _transform(Mat4::IDENTITY)
    , _usingNormalizedPosition(false)
    , _contentSizeDirty(true)
    , _transformDirty(true)
    , _transformUpdated(true)
    , _transformStamp(++s_transformClock)
    , _transformCache(nullptr)
    , _localZOrder(0)
    , _globalZOrder(0)
    , _parent(nullptr)
    , _tag(INVALID_TAG)
    , _orderOfArrival(0)
    , _hashOfName(0)
    , _extras(nullptr)
    , _glProgramState(nullptr)
    , _scheduler(nodeservices::directorScheduler())
    , _actionManager(nodeservices::directorActionManager())
    , _eventDispatcher(nodeservices::directorEventDispatcher())
    , _running(false)
    , _visible(true)
    , _ignoreAnchorPointForPosition(false)
    , _reorderChildDirty(false)
    , _isTransitionFinished(false)
    , _displayedOpacity(255)
    , _realOpacity(255)
    , _displayedColor(Color3B::WHITE)
    , _realColor(Color3B::WHITE)
    , _cascadeColorEnabled(false)
    , _cascadeOpacityEnabled(false)
{
    // The dispatcher is held by reference count and released in the destructor. The scheduler and
    // action manager are plain pointers, which must outlive their use here.
    nodeservices::retain(_eventDispatcher);
}

Node::~Node()
{
    // The user object goes first, while the node is whole: its own teardown may still reach
    // the node's actions and schedules (a scene file's timeline manager stops them).
    if (_extras)
        _extras->userObject = nullptr;
    nodeservices::release(_glProgramState);
    _glProgramState = nullptr;
    // A child may live on if someone else holds it. It must not keep a pointer to this node, and
    // its place in the world has changed, hence the new stamp.
    for (auto& child : _children) {
        child->_parent = nullptr;
        child->stampTransform();
        geometrywatch::noteIfWatching(child);
    }
    geometrywatch::noteIfWatching(this);
    delete _transformCache;
    // The components go first, then their container, and the block that holds the container last
    // of all.
    removeAllComponents();
    if (_extras)
        E2D_SAFE_DELETE(_extras->components);
    _actionManager = nullptr;
    _scheduler = nullptr;
    // Listeners come off while the dispatcher is still held; releasing it first could leave
    // nothing to remove them from.
    nodeservices::removeEventListenersForTarget(_eventDispatcher, this);
    nodeservices::release(_eventDispatcher);
    delete _extras;
}

Node::Extras& Node::extras()
{
    // Writers call this to create the block. Readers test _extras instead and fall back to a
    // default, so that reading does not allocate.
    if (!_extras)
        _extras = new Extras();
    return *_extras;
}

const std::string& Node::nameRef() const
{
    // Static, so the reference returned for a nameless node stays valid after the call.
    static const std::string kNoName;
    return _extras ? _extras->name : kNoName;
}

Node* Node::create()
{
    Node* ret = new Node();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

bool Node::init() { return true; }

std::string Node::getDescription() const
{
    char buf[48];
    snprintf(buf, sizeof(buf), "<Node | Tag = %d", _tag);
    return buf;
}

// ---------------------------------------------------------------- z-order

void Node::setLocalZOrder(int z)
{
    if (_localZOrder == z)
        return;
    _localZOrder = z;
    // The parent marks its list for sorting and gives this node a new arrival number, so it lands
    // after siblings with the same z.
    if (_parent)
        _parent->reorderChild(this, z);
    nodeservices::setDirtyForNode(_eventDispatcher, this);
}

// Stores the value and nothing more, for the parent to use. Calling setLocalZOrder() from there
// would lead back into reorderChild().
void Node::_setLocalZOrder(int z) { _localZOrder = z; }

void Node::setGlobalZOrder(float globalZOrder)
{
    if (_globalZOrder == globalZOrder)
        return;
    _globalZOrder = globalZOrder;
    // Touch priority follows drawing order, so the dispatcher has to sort this node's listeners
    // again.
    nodeservices::setDirtyForNode(_eventDispatcher, this);
}

// ---------------------------------------------------------------- transform state

void Node::markTransformDirty() const
{
    // The setters below report changes here. It computes nothing, so several changes in a row cost
    // one later rebuild. Code that writes a transform field directly must call it too, or the
    // cached matrix stays old.
    _transformUpdated = _transformDirty = true;
    stampTransform();
    geometrywatch::noteIfWatching(this);
}

void Node::setScaleX(float scaleX)
{
    if (_scaleX == scaleX)
        return;
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    if (_scaleY == scaleY)
        return;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleZ(float scaleZ)
{
    if (_scaleZ == scaleZ)
        return;
    _scaleZ = scaleZ;
    markTransformDirty();
}

void Node::setScale(float scale)
{
    if (_scaleX == scale && _scaleY == scale && _scaleZ == scale)
        return;
    _scaleX = _scaleY = _scaleZ = scale;
    markTransformDirty();
}

void Node::setScale(float scaleX, float scaleY)
{
    if (_scaleX == scaleX && _scaleY == scaleY)
        return;
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setPosition(const Vec2& position)
{
    if (_position == position)
        return;
    _position = position;
    markTransformDirty();
    // An absolute position ends the use of a normalized one.
    _usingNormalizedPosition = false;
}

void Node::setPosition(float x, float y) { setPosition(Vec2(x, y)); }

void Node::getPosition(float* x, float* y) const
{
    *x = _position.x;
    *y = _position.y;
}

void Node::setPositionX(float x) { setPosition(Vec2(x, _position.y)); }

void Node::setPositionY(float y) { setPosition(Vec2(_position.x, y)); }

void Node::setPosition3D(const Vec3& position)
{
    // Depth is compared and marked on its own, because setPosition() looks at x and y only.
    if (_positionZ != position.z) {
        _positionZ = position.z;
        markTransformDirty();
    }
    setPosition(position.x, position.y);
}

Vec3 Node::getPosition3D() const { return Vec3(_position.x, _position.y, _positionZ); }

void Node::setPositionZ(float positionZ)
{
    markTransformDirty();
    _positionZ = positionZ;
    // Depth also becomes the global z-order here, which setPosition3D() does not do.
    setGlobalZOrder(positionZ);
}

void Node::setNormalizedPosition(const Vec2& position)
{
    if (getNormalizedPosition() == position)
        return;
    extras().normalizedPosition = position;
    _usingNormalizedPosition = true;
    markTransformDirty();
}

void Node::setSkewX(float skewX)
{
    if (_skewX == skewX)
        return;
    _skewX = skewX;
    markTransformDirty();
}

void Node::setSkewY(float skewY)
{
    if (_skewY == skewY)
        return;
    _skewY = skewY;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& point)
{
    if (point == _anchorPoint)
        return;
    _anchorPoint = point;
    // The anchor in the node's own units: size 200 x 100 with anchor (0.5,0.5) gives (100,50). It
    // depends on both values, so setContentSize() computes it as well.
    _anchorPointInPoints = Vec2(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    if (size == _contentSize)
        return;
    _contentSize = size;
    _anchorPointInPoints = Vec2(_contentSize.width * _anchorPoint.x, _contentSize.height * _anchorPoint.y);
    markTransformDirty();
    _contentSizeDirty = true;
}

void Node::setVisible(bool visible)
{
    if (visible == _visible)
        return;
    _visible = visible;
    // Hiding changes no geometry, so only showing the node marks the transform.
    if (_visible)
        markTransformDirty();
}

void Node::setRotation(float rotation)
{
    if (_rotationZ_X == rotation)
        return;
    // Equal X and Y parts make a plain rotation. The two skew setters change one part alone, which
    // slants the node.
    _rotationZ_X = _rotationZ_Y = rotation;
    markTransformDirty();
}

void Node::setRotation3D(const Vec3& rotation)
{
    if (_rotationX == rotation.x && _rotationY == rotation.y && _rotationZ_X == rotation.z)
        return;
    _rotationX = rotation.x;
    _rotationY = rotation.y;
    _rotationZ_X = _rotationZ_Y = rotation.z;
    markTransformDirty();
}

Vec3 Node::getRotation3D() const { return Vec3(_rotationX, _rotationY, _rotationZ_X); }

void Node::setRotationSkewX(float rotationX)
{
    if (_rotationZ_X == rotationX)
        return;
    _rotationZ_X = rotationX;
    markTransformDirty();
}

void Node::setRotationSkewY(float rotationY)
{
    if (_rotationZ_Y == rotationY)
        return;
    _rotationZ_Y = rotationY;
    markTransformDirty();
}

void Node::ignoreAnchorPointForPosition(bool ignore)
{
    if (ignore == _ignoreAnchorPointForPosition)
        return;
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

// ---------------------------------------------------------------- tree

void Node::setParent(Node* parent)
{
    _parent = parent;
    markTransformDirty();
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    // This form sets the tag and leaves the child's name alone; the form taking a name does the
    // reverse.
    addChildHelper(child, localZOrder, tag, std::string(), true);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    addChildHelper(child, localZOrder, INVALID_TAG, name, false);
}

void Node::addChild(Node* child, int localZOrder) { addChild(child, localZOrder, child->nameRef()); }

void Node::addChild(Node* child) { addChild(child, child->_localZOrder, child->nameRef()); }

void Node::addChildHelper(Node* child, int localZOrder, int tag, const std::string& name, bool setTag)
{
    E2D_ASSERT(child != nullptr, "addChild needs a child");
    // A node has at most one parent, so a child must be removed from its old one before it is
    // added here.
    E2D_ASSERT(child->_parent == nullptr, "the child already has a parent");
    if (_children.empty())
        _children.reserve(4);
    _transformUpdated = true;
    _reorderChildDirty = true;
    _children.pushBack(child);
    // The plain store is enough, as the list is already marked for sorting and the arrival number
    // follows below.
    child->_setLocalZOrder(localZOrder);
    if (setTag)
        child->setTag(tag);
    else
        child->setName(name);
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    // Comes last, so that the child's onEnter() finds its parent, z-order, and tag or name in
    // place.
    enterAndCascade(child);
}

void Node::enterAndCascade(Node* child)
{
    // Brings the child to the stage this node has reached. If the transition has already finished,
    // the child gets that call too, since it missed the one sent down the tree.
    if (_running) {
        child->onEnter();
        if (_isTransitionFinished)
            child->onEnterTransitionDidFinish();
    }
    // Recomputes from this node downwards, so the new child picks up the tint along with its
    // siblings.
    if (_cascadeColorEnabled)
        updateCascadeColor();
    if (_cascadeOpacityEnabled)
        updateCascadeOpacity();
}

void Node::exitAndOrphan(Node* child, bool doCleanup)
{
    // Mirrors enterAndCascade(). The parent link is cut at the end, so the exit calls can still
    // reach the parent. Taking the child out of _children is left to the caller.
    if (_running) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup, actions and timers are kept, paused by onExit() if the node was running,
    // and go on when it enters again.
    if (doCleanup)
        child->cleanup();
    child->setParent(nullptr);
}

Node* Node::getChildByTag(int tag) const
{
    for (const auto& child : _children) {
        if (child && child->_tag == tag)
            return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    size_t hash = std::hash<std::string>()(name);
    for (const auto& child : _children) {
        // The hash rejects most names cheaply; comparing the text settles two names that share a
        // hash.
        if (child->_hashOfName == hash && child->nameRef() == name)
            return child;
    }
    return nullptr;
}

void Node::setName(const std::string& name)
{
    // Every added child is named (most with an empty name): that alone makes no block.
    if (!name.empty() || _extras)
        extras().name = name;
    _hashOfName = std::hash<std::string>()(name);
}

void Node::setUserData(void* userData)
{
    // Clearing a value that was not set does not create the block.
    if (userData || _extras)
        extras().userData = userData;
}

void Node::setUserObject(Ref* userObject)
{
    if (userObject || _extras)
        extras().userObject = userObject;
}

void Node::enumerateChildren(const std::string& name, std::function<bool(Node*)> callback) const
{
    std::string searchName = name;
    size_t length = name.length();
    bool searchRecursively = false;
    // A leading "//" searches the whole subtree: "//hero/arm" becomes "hero/arm" with the
    // recursive flag on.
    if (length > 2 && name[0] == '/' && name[1] == '/') {
        searchRecursively = true;
        searchName = name.substr(2);
        length -= 2;
    }
    // A trailing "/.." is moved to the front as a pattern step. "hero/.." becomes
    // "[[:alnum:]]+/hero", which finds nodes named hero below children whose names are letters and
    // digits only.
    if (length > 3 && searchName.compare(length - 3, 3, "/..") == 0) {
        searchName = "[[:alnum:]]+/" + searchName.substr(0, length - 3);
    }
    if (searchRecursively)
        doEnumerateRecursive(this, searchName, callback);
    else
        doEnumerate(searchName, callback);
}

bool Node::doEnumerateRecursive(const Node* node, const std::string& name, std::function<bool(Node*)> callback) const
{
    // Tries the path from this node first, then from each descendant, depth first. A callback
    // returning true ends the whole search.
    if (node->doEnumerate(name, callback))
        return true;
    for (const auto& child : node->getChildren()) {
        if (doEnumerateRecursive(child, name, callback))
            return true;
    }
    return false;
}

bool Node::doEnumerate(std::string name, std::function<bool(Node*)> callback) const
{
    size_t pos = name.find('/');
    std::string head = name;
    bool needRecursive = false;
    if (pos != std::string::npos) {
        head = name.substr(0, pos);
        name.erase(0, pos + 1);
        needRecursive = true;
    }
    std::regex pattern;
    try {
        pattern = std::regex(head, std::regex::ECMAScript);
    } catch (const std::regex_error&) {
        // A malformed pattern matches nothing; nothing may throw out of the node.
        log("enumerateChildren: invalid pattern \"%s\"", head.c_str());
        return false;
    }
    for (const auto& child : getChildren()) {
        // The pattern must match the whole name: "arm" does not find "arm2", while "arm.*" does.
        if (std::regex_match(child->nameRef(), pattern)) {
            if (!needRecursive) {
                if (callback(child))
                    return true;
            } else if (child->doEnumerate(name, callback)) {
                return true;
            }
        }
    }
    return false;
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent != nullptr)
        _parent->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (_children.empty())
        return;
    ssize_t index = _children.getIndex(child);
    // A node that is not a child here gives -1 and is ignored.
    if (index != -1)
        detachChild(child, index, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    // Removes the first match only; other children with the same tag stay.
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name))
        removeChild(child, cleanup);
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // The children stay in the list until each has left the stage, and the list is then emptied in
    // one go.
    for (const auto& child : _children)
        exitAndOrphan(child, cleanup);
    _children.clear();
}

void Node::detachChild(Node* child, ssize_t index, bool doCleanup)
{
    exitAndOrphan(child, doCleanup);
    // Erased after the exit calls, so the child is still listed while they run.
    _children.erase(index);
}

void Node::reorderChild(Node* child, int zOrder)
{
    E2D_ASSERT(child != nullptr, "reorderChild needs a child");
    _reorderChildDirty = true;
    // The fresh number puts the child last among equals, even when its z-order has not changed.
    // Sorting itself waits for sortAllChildren().
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->_setLocalZOrder(zOrder);
}

void Node::sortAllChildren()
{
    if (!_reorderChildDirty)
        return;
    // std::sort does not keep equal elements in order; the arrival numbers in the comparison make
    // the result definite.
    std::sort(_children.begin(), _children.end(), nodeComparisonLess);
    _reorderChildDirty = false;
}

Scene* Node::getScene() const
{
    if (_parent == nullptr)
        return nullptr;
    // Passes the question up the parent chain.
    return _parent->getScene();
}

// ---------------------------------------------------------------- lifecycle

void Node::onEnter()
{
    _isTransitionFinished = false;
    for (const auto& child : _children)
        child->onEnter();
    // Children enter before this node's own timers, actions and listeners resume. _running is set
    // last, so work started before this point begins paused.
    resume();
    _running = true;
}

void Node::onEnterTransitionDidFinish()
{
    // Remembered so that a child added later can be told at once, in enterAndCascade().
    _isTransitionFinished = true;
    for (const auto& child : _children)
        child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart()
{
    for (const auto& child : _children)
        child->onExitTransitionDidStart();
}

void Node::onExit()
{
    // This node stops before its children do, the reverse of onEnter().
    pause();
    _running = false;
    for (const auto& child : _children)
        child->onExit();
}

void Node::cleanup()
{
    // Drops actions and timers for the whole subtree. Event listeners are not touched here.
    stopAllActions();
    if (_scheduler)
        _scheduler->unscheduleAllForTarget(this);
    for (const auto& child : _children)
        child->cleanup();
}

// ---------------------------------------------------------------- services

void Node::setEventDispatcher(EventDispatcher* dispatcher)
{
    if (dispatcher == _eventDispatcher)
        return;
    // Listeners are dropped rather than moved, so they must be registered again with the new
    // dispatcher.
    nodeservices::removeEventListenersForTarget(_eventDispatcher, this);
    nodeservices::retain(dispatcher);
    nodeservices::release(_eventDispatcher);
    _eventDispatcher = dispatcher;
}

void Node::setActionManager(ActionManager* actionManager)
{
    if (actionManager == _actionManager)
        return;
    // Running actions are not carried over to the new manager.
    if (_actionManager)
        _actionManager->removeAllActionsFromTarget(this);
    _actionManager = actionManager;
}

void Node::setScheduler(Scheduler* scheduler)
{
    if (scheduler == _scheduler)
        return;
    // As with the action manager, existing timers end here and do not follow the node to the new
    // scheduler.
    if (_scheduler)
        _scheduler->unscheduleAllForTarget(this);
    _scheduler = scheduler;
}

Action* Node::runAction(Action* action)
{
    E2D_ASSERT(action != nullptr, "runAction needs an action");
    // The last argument is the paused flag: an action given to a node off stage waits for resume()
    // in onEnter(). With no manager the action is returned without running.
    if (_actionManager)
        _actionManager->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions()
{
    if (_actionManager)
        _actionManager->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action)
{
    if (_actionManager)
        _actionManager->removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    if (_actionManager)
        _actionManager->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag)
{
    return _actionManager ? _actionManager->getActionByTag(tag, this) : nullptr;
}

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority)
{
    if (_scheduler)
        _scheduler->scheduleUpdate(this, priority, !_running);
}

void Node::unscheduleUpdate()
{
    if (_scheduler)
        _scheduler->unscheduleUpdate(this);
}

// An interval of 0 means a call on every frame.
void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval)
{
    // Repeats without end and without a first delay, and starts paused while the node is off
    // stage.
    if (_scheduler)
        _scheduler->schedule(selector, this, interval, REPEAT_FOREVER, 0.0f, !_running);
}

void Node::unschedule(SEL_SCHEDULE selector)
{
    if (selector == nullptr || _scheduler == nullptr)
        return;
    _scheduler->unschedule(selector, this);
}

void Node::pause()
{
    // Covers this node's timers, actions and listeners but not its children; onExit() reaches
    // those one by one.
    if (_scheduler)
        _scheduler->pauseTarget(this);
    if (_actionManager)
        _actionManager->pauseTarget(this);
    nodeservices::pauseEventListenersForTarget(_eventDispatcher, this);
}

void Node::resume()
{
    if (_scheduler)
        _scheduler->resumeTarget(this);
    if (_actionManager)
        _actionManager->resumeTarget(this);
    nodeservices::resumeEventListenersForTarget(_eventDispatcher, this);
}

void Node::update(float delta)
{
    // An override that does not call this one stops its components from being updated.
    if (_extras && _extras->components && !_extras->components->isEmpty())
        _extras->components->visit(delta);
}

// ---------------------------------------------------------------- program state

void Node::setGLProgramState(GLProgramState* glProgramState)
{
    // More than a shortcut: the old state is released before the new one is retained, so passing
    // the same one could destroy it in between.
    if (glProgramState == _glProgramState)
        return;
    nodeservices::release(_glProgramState);
    _glProgramState = glProgramState;
    nodeservices::retain(_glProgramState);
}

void Node::setGLProgram(GLProgram* glProgram)
{
    if (_glProgramState != nullptr && nodeservices::programOf(_glProgramState) == glProgram)
        return;
    nodeservices::release(_glProgramState);
    // Looks up a state for the program, then holds it the same way as one set directly.
    _glProgramState = nodeservices::programStateFor(glProgram);
    nodeservices::retain(_glProgramState);
}

GLProgram* Node::getGLProgram() const { return _glProgramState ? nodeservices::programOf(_glProgramState) : nullptr; }

// ---------------------------------------------------------------- components

bool Node::addComponent(Component* component)
{
    // Creates the block and the container on first use. The result is the container's answer.
    Extras& more = extras();
    if (more.components == nullptr)
        more.components = new ComponentContainer(this);
    return more.components->add(component);
}

Component* Node::getComponent(const std::string& name) const
{
    return _extras && _extras->components ? _extras->components->get(name) : nullptr;
}

bool Node::removeComponent(const std::string& name)
{
    if (!_extras || _extras->components == nullptr)
        return false;
    return _extras->components->remove(name);
}

void Node::removeAllComponents()
{
    // Empties the container but keeps it for later use.
    if (_extras && _extras->components)
        _extras->components->removeAll();
}

// ---------------------------------------------------------------- colour and opacity

void Node::setOpacity(unsigned char opacity)
{
    _displayedOpacity = _realOpacity = opacity;
    // Setting the displayed value above is provisional; this call scales it by the parent's if the
    // parent cascades.
    updateCascadeOpacity();
}

void Node::applyParentOpacity(unsigned char parentOpacity)
{
    // Works from the real value, so repeated updates do not build up. Real 200 under a parent at
    // 128 gives 100.39, cut to 100.
    _displayedOpacity = static_cast<unsigned char>(_realOpacity * parentOpacity / 255.0);
    // The hook through which subclasses such as LayerColor refresh their vertex colours.
    updateColor();
}

void Node::updateDisplayedOpacity(unsigned char parentOpacity)
{
    applyParentOpacity(parentOpacity);
    // Children get this node's displayed value, so factors multiply down the tree: 128 here and a
    // child at 128 shows 64.
    if (_cascadeOpacityEnabled) {
        for (const auto& child : _children)
            child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void Node::setCascadeOpacityEnabled(bool cascadeOpacityEnabled)
{
    if (_cascadeOpacityEnabled == cascadeOpacityEnabled)
        return;
    _cascadeOpacityEnabled = cascadeOpacityEnabled;
    if (cascadeOpacityEnabled)
        updateCascadeOpacity();
    else
        disableCascadeOpacity();
}

void Node::updateCascadeOpacity()
{
    // 255 is the neutral factor, used for a root or under a parent that does not cascade.
    unsigned char parentOpacity = 255;
    if (_parent != nullptr && _parent->isCascadeOpacityEnabled())
        parentOpacity = _parent->getDisplayedOpacity();
    updateDisplayedOpacity(parentOpacity);
}

void Node::disableCascadeOpacity()
{
    _displayedOpacity = _realOpacity;
    // Recomputing against 255 takes this node's share out of the children again.
    for (const auto& child : _children)
        child->updateDisplayedOpacity(255);
}

void Node::setColor(const Color3B& color)
{
    _displayedColor = _realColor = color;
    updateCascadeColor();
}

void Node::applyParentColor(const Color3B& parentColor)
{
    // Each channel is scaled separately: (255,128,0) under a parent of (128,255,255) gives
    // (128,128,0).
    _displayedColor.r = static_cast<uint8_t>(_realColor.r * parentColor.r / 255.0);
    _displayedColor.g = static_cast<uint8_t>(_realColor.g * parentColor.g / 255.0);
    _displayedColor.b = static_cast<uint8_t>(_realColor.b * parentColor.b / 255.0);
    updateColor();
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    applyParentColor(parentColor);
    if (_cascadeColorEnabled) {
        // Stops at a node that does not cascade, so its descendants keep their own colours.
        for (const auto& child : _children)
            child->updateDisplayedColor(_displayedColor);
    }
}

void Node::setCascadeColorEnabled(bool cascadeColorEnabled)
{
    if (_cascadeColorEnabled == cascadeColorEnabled)
        return;
    _cascadeColorEnabled = cascadeColorEnabled;
    if (_cascadeColorEnabled)
        updateCascadeColor();
    else
        disableCascadeColor();
}

void Node::updateCascadeColor()
{
    // White leaves the real colour unchanged, as 255 does for opacity.
    Color3B parentColor = Color3B::WHITE;
    if (_parent && _parent->isCascadeColorEnabled())
        parentColor = _parent->getDisplayedColor();
    updateDisplayedColor(parentColor);
}

void Node::disableCascadeColor()
{
    // Children go back to their real colours, and those that cascade pass the change on further
    // down.
    for (const auto& child : _children)
        child->updateDisplayedColor(Color3B::WHITE);
}

} // namespace e2d
