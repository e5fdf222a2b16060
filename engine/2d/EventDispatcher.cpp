/*
 * Delivers events to registered listeners in priority order: negative fixed priorities, then
 * listeners tied to scene nodes, topmost node first, then positive fixed priorities. Listeners are
 * grouped by an id string, with dirty flags per id, and a list is sorted again only when an
 * outermost dispatch of its id finds the flag set. The dispatch depth governs all changes: while
 * it is above zero, additions wait in a queue and removals merely unregister the listener, so that
 * a walk in progress never loses its place. The outermost dispatch then sweeps the lists and files
 * the queue. Each registration holds one reference to its listener, released on removal or by that
 * sweep.
 */
#include "2d/EventDispatcher.h"

#include <algorithm>
#include <cassert>

#include "2d/Director.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "base/EventCustom.h"
#include "base/EventListenerTouch.h"
#include "base/EventTouch.h"
#include "base/Log.h"
#include "base/Touch.h"

namespace e2d {

namespace {

// Keeps the dispatch depth right on every way out of a dispatch.
class DispatchGuard {
public:
    // The depth goes up before anything in the dispatch runs and comes down in the destructor, so
    // an early return or an exception thrown by a callback cannot leave the dispatcher believing
    // that it is still dispatching.
    explicit DispatchGuard(int& count) : _count(count) { ++_count; }
    ~DispatchGuard() { --_count; }

private:
    // A reference to the dispatcher's own counter, so nested dispatches add up: an event sent from
    // inside a callback sees a depth of 2.
    int& _count;
};

// Maps an event to the key its listeners are filed under. A custom event uses its own name as the
// key, so each event name has a separate listener list and separate dirty flags.
EventListener::ListenerID listenerIdOf(Event* event)
{
    switch (event->getType()) {
    case Event::Type::ACCELERATION:
        return "__e2d_acceleration";
    case Event::Type::CUSTOM:
        return static_cast<EventCustom*>(event)->getEventName();
    case Event::Type::KEYBOARD:
        return "__e2d_keyboard";
    case Event::Type::MOUSE:
        return kListenerIdMouse;
    case Event::Type::FOCUS:
        return kListenerIdFocus;
    case Event::Type::GAME_CONTROLLER:
        return kListenerIdController;
    case Event::Type::TOUCH:
        break;
    }
    // Touch events take their own path and never ask for a single id.
    return "";
}

// Takes out the first match and leaves the reference count alone, since the per-node lists it
// serves hold plain pointers without a reference. A null list or an absent listener gives false.
bool eraseListener(std::vector<EventListener*>* list, EventListener* listener)
{
    if (!list) return false;
    auto it = std::find(list->begin(), list->end(), listener);
    if (it == list->end()) return false;
    list->erase(it);
    return true;
}

// Ends a listener's claim on a touch once the touch has ended or been cancelled. A touch that is
// no longer in the list is ignored, so a callback may already have emptied it.
void eraseListenerTouch(EventListenerTouchOneByOne* listener, Touch* touch)
{
    auto& claimed = listener->_claimedTouches;
    auto it = std::find(claimed.begin(), claimed.end(), touch);
    if (it != claimed.end()) claimed.erase(it);
}

} // namespace

// ---- EventListenerVector ----

EventDispatcher::EventListenerVector::EventListenerVector()
    : _fixedListeners(nullptr), _sceneGraphListeners(nullptr), _gt0Index(0)
{
}

// Frees the two vectors but does not release the listeners in them. Whoever deletes this object
// must have released those references first.
EventDispatcher::EventListenerVector::~EventListenerVector()
{
    delete _sceneGraphListeners;
    delete _fixedListeners;
}

// Counts entries, including listeners that were unregistered during a dispatch and still await the
// sweep. getListenerCount is the one that leaves those out.
size_t EventDispatcher::EventListenerVector::size() const
{
    size_t count = 0;
    if (_sceneGraphListeners) count += _sceneGraphListeners->size();
    if (_fixedListeners) count += _fixedListeners->size();
    return count;
}

bool EventDispatcher::EventListenerVector::empty() const
{
    return (_sceneGraphListeners == nullptr || _sceneGraphListeners->empty()) &&
           (_fixedListeners == nullptr || _fixedListeners->empty());
}

// Priority 0 is the mark of a scene-graph listener, which is why addEventListenerWithFixedPriority
// refuses it. Each vector is created at its first listener, so a null pointer is a normal state
// that readers must check.
void EventDispatcher::EventListenerVector::push_back(EventListener* listener)
{
    if (listener->getFixedPriority() == 0) {
        if (!_sceneGraphListeners) {
            _sceneGraphListeners = new std::vector<EventListener*>();
            _sceneGraphListeners->reserve(100);
        }
        _sceneGraphListeners->push_back(listener);
    } else {
        if (!_fixedListeners) {
            _fixedListeners = new std::vector<EventListener*>();
            _fixedListeners->reserve(100);
        }
        _fixedListeners->push_back(listener);
    }
}

// Drops the vector without releasing its contents, so it must be empty or already released. The
// pointer goes back to null so that push_back can create a new one.
void EventDispatcher::EventListenerVector::clearSceneGraphListeners()
{
    delete _sceneGraphListeners;
    _sceneGraphListeners = nullptr;
}

void EventDispatcher::EventListenerVector::clearFixedListeners()
{
    delete _fixedListeners;
    _fixedListeners = nullptr;
}

void EventDispatcher::EventListenerVector::clear()
{
    clearSceneGraphListeners();
    clearFixedListeners();
}

// ---- EventDispatcher ----

EventDispatcher::EventDispatcher() : _inDispatch(0), _isEnabled(false), _nodePriorityIndex(0)
{
    _toAddedListeners.reserve(50);
    // Listeners under these three ids survive removeAllEventListeners, which skips any id found in
    // this set.
    _internalCustomListenerIDs.insert("event_come_to_foreground");
    _internalCustomListenerIDs.insert("event_come_to_background");
    _internalCustomListenerIDs.insert("event_renderer_recreated");
}

EventDispatcher::~EventDispatcher()
{
    // The protected ids stay registered through removeAllEventListeners: drop them too now.
    _internalCustomListenerIDs.clear();
    removeAllEventListeners();
    // These vectors own nothing but their own storage; the listeners they point to were referenced
    // through the listener lists alone.
    for (auto& entry : _nodeListenersMap) delete entry.second;
    _nodeListenersMap.clear();
}

// Walks the tree in drawing order and files the nodes that have listeners under their global
// z-order. Children with a negative local order come before their parent, the others after it. The
// first loop stops at the first child that is not negative, so it relies on the children being
// sorted by local order.
void EventDispatcher::visitTarget(Node* node, bool isRootNode)
{
    const auto& children = node->getChildren();
    const long childrenCount = static_cast<long>(children.size());

    if (childrenCount > 0) {
        long i = 0;
        for (; i < childrenCount; ++i) {
            Node* child = children.at(i);
            if (child && child->getLocalZOrder() < 0)
                visitTarget(child, false);
            else
                break;
        }
        // Only nodes with listeners are filed, as no other node's place is ever looked up. The
        // node comes after its negative children because it is drawn over them.
        if (_nodeListenersMap.find(node) != _nodeListenersMap.end())
            _globalZOrderNodeMap[node->getGlobalZOrder()].push_back(node);
        for (; i < childrenCount; ++i) {
            Node* child = children.at(i);
            if (child) visitTarget(child, false);
        }
    } else if (_nodeListenersMap.find(node) != _nodeListenersMap.end()) {
        _globalZOrderNodeMap[node->getGlobalZOrder()].push_back(node);
    }

    // Numbers can be given out only after the whole walk, because a global z-order overrides the
    // tree order across all branches.
    if (isRootNode) {
        // The map walks its global z-orders in ascending order.
        for (auto& entry : _globalZOrderNodeMap) {
            // Numbers start at 1 and grow towards the front. With equal global orders, a root with
            // one child at -1 and one at 1 gives 1 to the first child, 2 to the root and 3 to the
            // second child, whose listeners are then served first.
            for (Node* n : entry.second) _nodePriorityMap[n] = ++_nodePriorityIndex;
        }
        // Left filled, the map would number these same nodes again in the next walk, by which time
        // they may no longer exist.
        _globalZOrderNodeMap.clear();
    }
}

// Pausing keeps the listeners registered and in their place; dispatchEventToListeners just passes
// over them. The order does not change, so nothing is marked dirty.
void EventDispatcher::pauseEventListenersForTarget(Node* target, bool recursive)
{
    auto it = _nodeListenersMap.find(target);
    if (it != _nodeListenersMap.end()) {
        for (EventListener* l : *it->second) l->setPaused(true);
    }
    // Listeners added during a dispatch are not in the node's own list yet and have to be found in
    // the queue.
    for (EventListener* l : _toAddedListeners) {
        if (l->getAssociatedNode() == target) l->setPaused(true);
    }
    if (recursive) {
        for (Node* child : target->getChildren()) pauseEventListenersForTarget(child, true);
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* target, bool recursive)
{
    auto it = _nodeListenersMap.find(target);
    if (it != _nodeListenersMap.end()) {
        for (EventListener* l : *it->second) l->setPaused(false);
    }
    for (EventListener* l : _toAddedListeners) {
        if (l->getAssociatedNode() == target) l->setPaused(false);
    }
    // The node may have moved in the drawing order while it was paused, so its place is worked out
    // again. This call marks the whole subtree, whatever the value of recursive.
    setDirtyForNode(target);
    if (recursive) {
        for (Node* child : target->getChildren()) resumeEventListenersForTarget(child, true);
    }
}

// Cuts every tie between the dispatcher and a node. The maps hold plain node pointers, so this has
// to happen before the node is destroyed.
void EventDispatcher::removeEventListenersForTarget(Node* target, bool recursive)
{
    _nodePriorityMap.erase(target);
    _dirtyNodes.erase(target);

    auto it = _nodeListenersMap.find(target);
    if (it != _nodeListenersMap.end()) {
        // A copy: every removal changes the node's own list.
        std::vector<EventListener*> listenersCopy = *it->second;
        // Removing the last listener also deletes the node's list, so neither the iterator nor the
        // original vector may be used after this loop.
        for (EventListener* l : listenersCopy) removeEventListener(l);
    }

    for (auto iter = _toAddedListeners.begin(); iter != _toAddedListeners.end();) {
        EventListener* listener = *iter;
        if (listener->getAssociatedNode() == target) {
            // A queued listener is in no list yet, neither by id nor by node, so clearing its
            // state and releasing the reference taken by addEventListener is all that is needed.
            listener->setAssociatedNode(nullptr);
            listener->setRegistered(false);
            listener->release();
            iter = _toAddedListeners.erase(iter);
        } else {
            ++iter;
        }
    }

    if (recursive) {
        for (Node* child : target->getChildren()) removeEventListenersForTarget(child, true);
    }
}

// Files the listener under its node, creating the list for the first one. No reference is taken
// here; the registration's single reference covers this entry too.
void EventDispatcher::associateNodeAndEventListener(Node* node, EventListener* listener)
{
    std::vector<EventListener*>* listeners = nullptr;
    auto found = _nodeListenersMap.find(node);
    if (found != _nodeListenersMap.end()) {
        listeners = found->second;
    } else {
        listeners = new std::vector<EventListener*>();
        _nodeListenersMap.emplace(node, listeners);
    }
    listeners->push_back(listener);
}

void EventDispatcher::dissociateNodeAndEventListener(Node* node, EventListener* listener)
{
    auto found = _nodeListenersMap.find(node);
    if (found == _nodeListenersMap.end()) return;
    std::vector<EventListener*>* listeners = found->second;
    eraseListener(listeners, listener);
    // An empty list is deleted at once, so being a key in the map means having at least one
    // listener. visitTarget and setDirtyForNode test for the key alone and depend on this.
    if (listeners->empty()) {
        _nodeListenersMap.erase(found);
        delete listeners;
    }
}

// Outside a dispatch the listener is filed at once. During one it goes to the queue, since growing
// a vector that is being walked could invalidate the walk's iterators.
void EventDispatcher::addEventListener(EventListener* listener)
{
    if (_inDispatch == 0)
        forceAddEventListener(listener);
    else
        _toAddedListeners.push_back(listener);
    // One reference serves the whole registration, whether the listener was filed or queued.
    // forceAddEventListener takes none of its own, so a queued listener is not counted twice when
    // it is filed later.
    listener->retain();
}

// Files a listener in the lists without looking at the dispatch depth. It may run only when no
// walk is in progress: from addEventListener at depth 0, or at the end of the outermost dispatch.
void EventDispatcher::forceAddEventListener(EventListener* listener)
{
    const EventListener::ListenerID listenerID = listener->getListenerID();
    EventListenerVector* listeners = nullptr;
    auto itr = _listenerMap.find(listenerID);
    if (itr == _listenerMap.end()) {
        listeners = new EventListenerVector();
        _listenerMap.emplace(listenerID, listeners);
    } else {
        listeners = itr->second;
    }
    listeners->push_back(listener);

    if (listener->getFixedPriority() == 0) {
        setDirty(listenerID, DirtyFlag::SCENE_GRAPH_PRIORITY);
        // A priority of 0 implies a node that is not null, as
        // addEventListenerWithSceneGraphPriority checks it and the next lines use it without a
        // test.
        Node* node = listener->getAssociatedNode();
        associateNodeAndEventListener(node, listener);
        // On a running node the listener is to take part from the next dispatch on. The call
        // resumes all listeners of the node, and marks the node and its subtree for sorting.
        if (node->isRunning()) resumeEventListenersForTarget(node);
    } else {
        setDirty(listenerID, DirtyFlag::FIXED_PRIORITY);
    }
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node)
{
    if (!listener || !node) {
        log("EventDispatcher: a listener needs both a listener and a node; ignored");
        return;
    }
    if (listener->isRegistered()) {
        // Registering twice would file the listener in two places and release it twice.
        log("EventDispatcher: listener %p is already registered; ignored", static_cast<void*>(listener));
        // Stops a build with assertions enabled; where they are compiled out, the return below
        // still ignores the second registration.
        assert(false && "The listener has been registered, please don't register it again.");
        return;
    }
    // Asked before any state is changed, so a refused listener stays unregistered and can be
    // registered later.
    if (!listener->checkAvailable()) return;

    listener->setAssociatedNode(node);
    listener->setFixedPriority(0);
    listener->setRegistered(true);
    addEventListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority)
{
    if (!listener || fixedPriority == 0) {
        log("EventDispatcher: a fixed-priority listener needs a listener and a priority other than 0; ignored");
        return;
    }
    if (listener->isRegistered()) {
        log("EventDispatcher: listener %p is already registered; ignored", static_cast<void*>(listener));
        return;
    }
    if (!listener->checkAvailable())
        return;

    listener->setAssociatedNode(nullptr);
    listener->setFixedPriority(fixedPriority);
    listener->setRegistered(true);
    // A listener without a node has nobody to resume it, so it must start unpaused.
    listener->setPaused(false);
    addEventListener(listener);
}

// Searches the filed listeners first and the queue after that. Outside a dispatch the entry is
// erased at once. Inside one it is only unregistered, and cleanListenersOf erases and releases it
// later.
void EventDispatcher::removeEventListener(EventListener* listener)
{
    if (listener == nullptr) return;

    bool isFound = false;

    auto removeFromList = [&](std::vector<EventListener*>* listeners) {
        if (listeners == nullptr) return;
        for (auto iter = listeners->begin(); iter != listeners->end(); ++iter) {
            EventListener* l = *iter;
            if (l == listener) {
                // A temporary reference, given back at the end of the method. Without it the
                // release below could destroy the listener while its id is still needed for
                // setDirty.
                l->retain();
                l->setRegistered(false);
                if (l->getAssociatedNode() != nullptr) {
                    // The node's own list can be changed even during a dispatch, because the walks
                    // go over the lists by id and never over this one.
                    dissociateNodeAndEventListener(l->getAssociatedNode(), l);
                    l->setAssociatedNode(nullptr);
                }
                // From a count of 1 outside a dispatch: 2 after the retain, 1 after this release,
                // 0 at the end. During a dispatch the count goes to 2 and back to 1, and that last
                // reference keeps the listener alive until the sweep.
                if (_inDispatch == 0) {
                    listeners->erase(iter);
                    l->release();
                }
                isFound = true;
                break;
            }
        }
    };

    for (auto iter = _listenerMap.begin(); iter != _listenerMap.end();) {
        EventListenerVector* listeners = iter->second;
        auto* fixedPriorityListeners = listeners->getFixedPriorityListeners();
        auto* sceneGraphPriorityListeners = listeners->getSceneGraphPriorityListeners();

        removeFromList(sceneGraphPriorityListeners);
        if (isFound) {
            setDirty(listener->getListenerID(), DirtyFlag::SCENE_GRAPH_PRIORITY);
        } else {
            removeFromList(fixedPriorityListeners);
            // The count of negative priorities must be taken again. If -5 leaves the list -5, -1,
            // 3, the index has to drop from 2 to 1, and the sort is what recomputes it.
            if (isFound) setDirty(listener->getListenerID(), DirtyFlag::FIXED_PRIORITY);
        }

        // Comes after setDirty, so that a flag just set for a list that is now empty goes away
        // together with the list.
        if (iter->second->empty()) {
            _priorityDirtyFlagMap.erase(iter->first);
            auto list = iter->second;
            iter = _listenerMap.erase(iter);
            delete list;
        } else {
            ++iter;
        }

        // A listener is filed under one id only, so there is nothing left to look for. The search
        // needs this break, as isFound stays true.
        if (isFound) break;
    }

    if (isFound) {
        listener->release();
    } else {
        // Not filed yet, so it may be waiting in the queue. There is a single reference to release
        // here, since no temporary one was taken.
        for (auto iter = _toAddedListeners.begin(); iter != _toAddedListeners.end(); ++iter) {
            if (*iter == listener) {
                listener->setRegistered(false);
                listener->release();
                _toAddedListeners.erase(iter);
                break;
            }
        }
    }
}

// Walks one listener group in its three stages and stops as soon as onEvent returns true. The
// vectors must not change meanwhile; a callback may tidy them through updateListeners only if it
// then returns true, as the walk does not touch them afterwards.
void EventDispatcher::dispatchEventToListeners(EventListenerVector* listeners,
                                               const std::function<bool(EventListener*)>& onEvent)
{
    bool shouldStopPropagation = false;
    auto* fixedPriorityListeners = listeners->getFixedPriorityListeners();
    auto* sceneGraphPriorityListeners = listeners->getSceneGraphPriorityListeners();

    // Checked right before each call, not once for the list, so a listener that an earlier
    // callback removed, paused or disabled is skipped in the same walk.
    auto takesPart = [](EventListener* l) { return l->isEnabled() && !l->isPaused() && l->isRegistered(); };

    // Shared by both fixed-priority stages. With priorities -5, -1, 3 the index is 2: the first
    // loop serves 0 and 1, the scene graph follows, and the last loop goes on at 2.
    long i = 0;
    // Negative fixed priorities come before the scene graph.
    if (fixedPriorityListeners && !fixedPriorityListeners->empty()) {
        for (; i < listeners->getGt0Index(); ++i) {
            EventListener* l = fixedPriorityListeners->at(i);
            if (takesPart(l) && onEvent(l)) {
                shouldStopPropagation = true;
                break;
            }
        }
    }

    if (sceneGraphPriorityListeners && !shouldStopPropagation) {
        for (EventListener* l : *sceneGraphPriorityListeners) {
            if (takesPart(l) && onEvent(l)) {
                shouldStopPropagation = true;
                break;
            }
        }
    }

    if (fixedPriorityListeners && !shouldStopPropagation) {
        const long size = static_cast<long>(fixedPriorityListeners->size());
        for (; i < size; ++i) {
            EventListener* l = fixedPriorityListeners->at(i);
            if (takesPart(l) && onEvent(l)) break;
        }
    }
}

// Delivers the event before returning. While the dispatcher is disabled, which it is after
// construction, the event is dropped and not kept for later.
void EventDispatcher::dispatchEvent(Event* event)
{
    if (!_isEnabled) return;

    // Has to come before the sort, which looks at the flags by id and knows nothing of the marked
    // nodes.
    updateDirtyFlagForSceneGraph();

    // Covers updateListeners too, so the outermost dispatch works at depth 1, and the tests for a
    // nested one compare with 1 and not with 0.
    DispatchGuard guard(_inDispatch);

    if (event->getType() == Event::Type::TOUCH) {
        dispatchTouchEvent(static_cast<EventTouch*>(event));
        return;
    }

    const EventListener::ListenerID listenerID = listenerIdOf(event);
    sortEventListeners(listenerID);

    auto iter = _listenerMap.find(listenerID);
    if (iter != _listenerMap.end()) {
        auto onEvent = [&event](EventListener* listener) -> bool {
            // Set anew for each listener, and null for one with a fixed priority, as it has no
            // node.
            event->setCurrentTarget(listener->getAssociatedNode());
            listener->getOnEvent()(event);
            return event->isStopped();
        };
        dispatchEventToListeners(iter->second, onEvent);
    }

    updateListeners(event);
}

// The event lives on the stack and is gone when this returns, so a listener must not keep a
// pointer to it.
void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* optionalUserData)
{
    EventCustom ev(eventName);
    ev.setUserData(optionalUserData);
    dispatchEvent(&ev);
}

// Serves the one-by-one listeners touch by touch, then hands the touches nobody swallowed to the
// all-at-once listeners as one group.
void EventDispatcher::dispatchTouchEvent(EventTouch* event)
{
    sortEventListeners(EventListenerTouchOneByOne::LISTENER_ID);
    sortEventListeners(EventListenerTouchAllAtOnce::LISTENER_ID);

    auto oneByOneIter = _listenerMap.find(EventListenerTouchOneByOne::LISTENER_ID);
    auto allAtOnceIter = _listenerMap.find(EventListenerTouchAllAtOnce::LISTENER_ID);
    EventListenerVector* oneByOneListeners = oneByOneIter != _listenerMap.end() ? oneByOneIter->second : nullptr;
    EventListenerVector* allAtOnceListeners = allAtOnceIter != _listenerMap.end() ? allAtOnceIter->second : nullptr;

    if (nullptr == oneByOneListeners && nullptr == allAtOnceListeners) return;

    // A swallowed touch must be taken out of the copy only when there are listeners of both kinds.
    // With one-by-one listeners alone, nobody reads the copy.
    const bool isNeedsMutableSet = (oneByOneListeners && allAtOnceListeners);

    const std::vector<Touch*>& originalTouches = event->getTouches();
    std::vector<Touch*> mutableTouches(originalTouches.size());
    std::copy(originalTouches.begin(), originalTouches.end(), mutableTouches.begin());

    if (oneByOneListeners) {
        // Points at the copy's entry for the touch being handled. If the second of touches 1, 2, 3
        // is swallowed, erase returns the position of 3 and the iterator is not advanced, so the
        // all-at-once listeners get 1 and 3.
        auto mutableTouchesIter = mutableTouches.begin();
        for (Touch* touch : originalTouches) {
            bool isSwallowed = false;

            auto onTouchEvent = [&](EventListener* l) -> bool {
                auto* listener = static_cast<EventListenerTouchOneByOne*>(l);
                if (!listener->isRegistered()) return false;

                event->setCurrentTarget(listener->getAssociatedNode());

                bool isClaimed = false;
                const EventTouch::EventCode eventCode = event->getEventCode();

                if (eventCode == EventTouch::EventCode::BEGIN) {
                    if (listener->onTouchBegan) {
                        isClaimed = listener->onTouchBegan(touch, event);
                        // The callback may have removed its own listener, in which case no claim
                        // is recorded. Reading the listener is still valid, because a removal
                        // during a dispatch leaves the list's reference in place until the sweep.
                        if (isClaimed && listener->isRegistered()) listener->_claimedTouches.push_back(touch);
                    }
                } else if (std::find(listener->_claimedTouches.begin(), listener->_claimedTouches.end(),
                                     touch) != listener->_claimedTouches.end()) {
                    // Moves, ends and cancels reach only listeners that claimed the touch at its
                    // beginning. Counting them as claimed lets a swallowing listener keep these
                    // later phases from the others as well.
                    isClaimed = true;
                    switch (eventCode) {
                    case EventTouch::EventCode::MOVE:
                        if (listener->onTouchMoved) listener->onTouchMoved(touch, event);
                        break;
                    case EventTouch::EventCode::END:
                        if (listener->onTouchEnded) listener->onTouchEnded(touch, event);
                        // The claim ends after the callback, so the same touch pointer, if used
                        // for a new touch, is not taken for one already claimed.
                        if (listener->isRegistered()) eraseListenerTouch(listener, touch);
                        break;
                    case EventTouch::EventCode::CANCEL:
                        if (listener->onTouchCancelled) listener->onTouchCancelled(touch, event);
                        if (listener->isRegistered()) eraseListenerTouch(listener, touch);
                        break;
                    default:
                        break;
                    }
                }

                // A stopped event makes the whole method return early, past the updateListeners at
                // its end, so the tidying is done here.
                if (event->isStopped()) {
                    updateListeners(event);
                    return true;
                }

                // Swallowing ends the walk for this touch alone; the next touch starts again with
                // the first listener. As the walk stops, a touch is erased from the copy at most
                // once.
                if (isClaimed && listener->isRegistered() && listener->isSwallowTouches()) {
                    if (isNeedsMutableSet) {
                        mutableTouchesIter = mutableTouches.erase(mutableTouchesIter);
                        isSwallowed = true;
                    }
                    return true;
                }
                return false;
            };

            dispatchEventToListeners(oneByOneListeners, onTouchEvent);
            if (event->isStopped()) return;

            if (!isSwallowed) ++mutableTouchesIter;
        }
    }

    // If every touch was swallowed, these listeners are not called at all and never see an empty
    // list.
    if (allAtOnceListeners && !mutableTouches.empty()) {
        auto onTouchesEvent = [&](EventListener* l) -> bool {
            auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l);
            if (!listener->isRegistered()) return false;

            event->setCurrentTarget(listener->getAssociatedNode());

            switch (event->getEventCode()) {
            case EventTouch::EventCode::BEGIN:
                if (listener->onTouchesBegan) listener->onTouchesBegan(mutableTouches, event);
                break;
            case EventTouch::EventCode::MOVE:
                if (listener->onTouchesMoved) listener->onTouchesMoved(mutableTouches, event);
                break;
            case EventTouch::EventCode::END:
                if (listener->onTouchesEnded) listener->onTouchesEnded(mutableTouches, event);
                break;
            case EventTouch::EventCode::CANCEL:
                if (listener->onTouchesCancelled) listener->onTouchesCancelled(mutableTouches, event);
                break;
            }

            if (event->isStopped()) {
                updateListeners(event);
                return true;
            }
            return false;
        };

        dispatchEventToListeners(allAtOnceListeners, onTouchesEvent);
        if (event->isStopped()) return;
    }

    updateListeners(event);
}

// Takes the unregistered listeners of one id out of its lists and gives up the references their
// removal left behind. No walk may be in progress on these lists.
void EventDispatcher::cleanListenersOf(const EventListener::ListenerID& listenerID)
{
    auto listenersIter = _listenerMap.find(listenerID);
    if (listenersIter == _listenerMap.end()) return;

    EventListenerVector* listeners = listenersIter->second;
    auto sweep = [](std::vector<EventListener*>* list) {
        for (auto iter = list->begin(); iter != list->end();) {
            EventListener* l = *iter;
            if (!l->isRegistered()) {
                // Erased before the release, so the list never holds a pointer to a listener that
                // may just have been destroyed.
                iter = list->erase(iter);
                l->release();
            } else {
                ++iter;
            }
        }
    };

    auto* sceneGraphPriorityListeners = listeners->getSceneGraphPriorityListeners();
    if (sceneGraphPriorityListeners) {
        sweep(sceneGraphPriorityListeners);
        // Only the inner vector goes here; the map entry itself is removed by updateListeners.
        if (sceneGraphPriorityListeners->empty()) listeners->clearSceneGraphListeners();
    }
    auto* fixedPriorityListeners = listeners->getFixedPriorityListeners();
    if (fixedPriorityListeners) {
        sweep(fixedPriorityListeners);
        if (fixedPriorityListeners->empty()) listeners->clearFixedListeners();
    }
}

// Does the work put off during dispatches: sweeps the lists, drops empty ids and files the queued
// listeners. A nested dispatch only leaves its ids here for the outermost one.
void EventDispatcher::updateListeners(Event* event)
{
    // An inner dispatch may run while an outer walk is on the same list: only the outermost
    // dispatch takes removed listeners out of the lists.
    if (event->getType() == Event::Type::TOUCH) {
        _deferredCleanIds.insert(EventListenerTouchOneByOne::LISTENER_ID);
        _deferredCleanIds.insert(EventListenerTouchAllAtOnce::LISTENER_ID);
    } else {
        _deferredCleanIds.insert(listenerIdOf(event));
    }

    if (_inDispatch > 1) return;

    std::set<EventListener::ListenerID> ids;
    // Taken over as a whole, so the ids noted by nested dispatches are swept along with this one
    // and the set starts empty for the next dispatch.
    ids.swap(_deferredCleanIds);
    for (const auto& id : ids) cleanListenersOf(id);

    for (auto iter = _listenerMap.begin(); iter != _listenerMap.end();) {
        if (iter->second->empty()) {
            _priorityDirtyFlagMap.erase(iter->first);
            delete iter->second;
            iter = _listenerMap.erase(iter);
        } else {
            ++iter;
        }
    }

    // Filed only after the walk, so a listener added by a callback does not receive the event that
    // was being delivered.
    if (!_toAddedListeners.empty()) {
        std::vector<EventListener*> toAdd;
        // Swapped out because filing a listener can resume its node, and that reads the queue. The
        // swap also gives away the reserved storage, hence the new reserve after the loop.
        toAdd.swap(_toAddedListeners);
        for (EventListener* listener : toAdd) forceAddEventListener(listener);
        _toAddedListeners.reserve(50);
    }
}

// Turns the marked nodes into flags on the ids of their listeners. One node can have listeners of
// several ids, and each of those lists then needs sorting.
void EventDispatcher::updateDirtyFlagForSceneGraph()
{
    if (_dirtyNodes.empty()) return;
    for (Node* node : _dirtyNodes) {
        auto iter = _nodeListenersMap.find(node);
        if (iter != _nodeListenersMap.end()) {
            for (EventListener* l : *iter->second) setDirty(l->getListenerID(), DirtyFlag::SCENE_GRAPH_PRIORITY);
        }
    }
    _dirtyNodes.clear();
}

// Sorts only what the flags ask for, so a dispatch with no changes since the last one costs a
// lookup.
void EventDispatcher::sortEventListeners(const EventListener::ListenerID& listenerID)
{
    // A nested dispatch must not reorder a list that an outer dispatch is walking; the
    // flag stays set and the next outermost dispatch sorts.
    if (_inDispatch > 1) return;

    auto dirtyIter = _priorityDirtyFlagMap.find(listenerID);
    if (dirtyIter == _priorityDirtyFlagMap.end()) return;
    const int dirtyFlag = static_cast<int>(dirtyIter->second);
    if (dirtyFlag == static_cast<int>(DirtyFlag::NONE)) return;

    dirtyIter->second = DirtyFlag::NONE;

    // The flags are separate bits, so both sorts can run in one call when both kinds of listener
    // have changed.
    if (dirtyFlag & static_cast<int>(DirtyFlag::FIXED_PRIORITY)) sortEventListenersOfFixedPriority(listenerID);

    if (dirtyFlag & static_cast<int>(DirtyFlag::SCENE_GRAPH_PRIORITY)) {
        Node* rootNode = Director::getInstance()->getRunningScene();
        // Without a running scene there is no drawing order to go by. The scene-graph flag is set
        // again so that a later dispatch does the sort; the fixed priorities have been dealt with
        // by then.
        if (rootNode)
            sortEventListenersOfSceneGraphPriority(listenerID, rootNode);
        else
            _priorityDirtyFlagMap[listenerID] = DirtyFlag::SCENE_GRAPH_PRIORITY;
    }
}

void EventDispatcher::sortEventListenersOfSceneGraphPriority(const EventListener::ListenerID& listenerID,
                                                              Node* rootNode)
{
    auto iter = _listenerMap.find(listenerID);
    if (iter == _listenerMap.end()) return;
    auto* sceneGraphListeners = iter->second->getSceneGraphPriorityListeners();
    if (sceneGraphListeners == nullptr) return;

    // The numbers are rebuilt from nothing at each sort, so nodes that have left the scene do not
    // keep an old place.
    _nodePriorityIndex = 0;
    _nodePriorityMap.clear();
    visitTarget(rootNode, true);

    // Numbers start at 1, so 0 puts listeners whose node is not in the running scene behind all
    // the others.
    auto priorityOf = [this](EventListener* l) {
        auto found = _nodePriorityMap.find(l->getAssociatedNode());
        return found == _nodePriorityMap.end() ? 0 : found->second;
    };
    // Highest number first, so the node drawn last is asked first. The stable sort keeps listeners
    // of the same node in their existing order.
    std::stable_sort(sceneGraphListeners->begin(), sceneGraphListeners->end(),
                     [&](EventListener* l1, EventListener* l2) { return priorityOf(l1) > priorityOf(l2); });
}

void EventDispatcher::sortEventListenersOfFixedPriority(const EventListener::ListenerID& listenerID)
{
    auto iter = _listenerMap.find(listenerID);
    if (iter == _listenerMap.end()) return;
    auto* fixedListeners = iter->second->getFixedPriorityListeners();
    if (fixedListeners == nullptr) return;

    // Lower values are served first, and equal priorities keep their existing order.
    std::stable_sort(fixedListeners->begin(), fixedListeners->end(), [](EventListener* l1, EventListener* l2) {
        return l1->getFixedPriority() < l2->getFixedPriority();
    });

    // Counts the negative priorities at the front of the sorted list, which is where
    // dispatchEventToListeners breaks off for the scene graph. For -5, -1, 3 the result is 2; with
    // no negative ones it is 0.
    long index = 0;
    for (EventListener* l : *fixedListeners) {
        if (l->getFixedPriority() >= 0) break;
        ++index;
    }
    iter->second->setGt0Index(index);
}

// Removes all listeners of one id, filed or queued. During a dispatch the filed ones are only
// unregistered, as in removeEventListener.
void EventDispatcher::removeEventListenersForListenerID(const EventListener::ListenerID& listenerID)
{
    auto listenerItemIter = _listenerMap.find(listenerID);
    if (listenerItemIter != _listenerMap.end()) {
        EventListenerVector* listeners = listenerItemIter->second;
        auto removeAllListenersInVector = [&](std::vector<EventListener*>* listenerVector) {
            if (listenerVector == nullptr) return;
            for (auto iter = listenerVector->begin(); iter != listenerVector->end();) {
                EventListener* l = *iter;
                l->setRegistered(false);
                if (l->getAssociatedNode() != nullptr) {
                    dissociateNodeAndEventListener(l->getAssociatedNode(), l);
                    l->setAssociatedNode(nullptr);
                }
                if (_inDispatch == 0) {
                    iter = listenerVector->erase(iter);
                    l->release();
                } else {
                    ++iter;
                }
            }
        };

        removeAllListenersInVector(listeners->getSceneGraphPriorityListeners());
        removeAllListenersInVector(listeners->getFixedPriorityListeners());

        _priorityDirtyFlagMap.erase(listenerID);

        // During a dispatch an outer walk may still hold a pointer to this object, so both it and
        // its map entry stay until updateListeners finds them empty.
        if (!_inDispatch) {
            listeners->clear();
            delete listeners;
            _listenerMap.erase(listenerItemIter);
        }
    }

    // Runs even if the id has no list yet, since its first listeners may still be waiting in the
    // queue.
    for (auto iter = _toAddedListeners.begin(); iter != _toAddedListeners.end();) {
        if ((*iter)->getListenerID() == listenerID) {
            (*iter)->setRegistered(false);
            (*iter)->release();
            iter = _toAddedListeners.erase(iter);
        } else {
            ++iter;
        }
    }
}

void EventDispatcher::removeAllEventListeners()
{
    bool cleanMap = true;
    // The ids are copied first because each removal can erase an entry from the map, which would
    // invalidate an iterator over it.
    std::vector<EventListener::ListenerID> types;
    types.reserve(_listenerMap.size());

    for (const auto& e : _listenerMap) {
        if (_internalCustomListenerIDs.find(e.first) != _internalCustomListenerIDs.end())
            cleanMap = false;
        else
            types.push_back(e.first);
    }

    for (const auto& type : types) removeEventListenersForListenerID(type);

    // Outside a dispatch the removals above have already deleted the lists. With a protected id
    // present the map must stay, as clearing it would lose the pointer to a list still in use.
    if (!_inDispatch && cleanMap) _listenerMap.clear();
}

// Marks the node and everything below it, because a change to a node also moves its descendants in
// the drawing order. Only nodes with listeners are kept, and the set absorbs repeated marks.
void EventDispatcher::setDirtyForNode(Node* node)
{
    if (_nodeListenersMap.find(node) != _nodeListenersMap.end()) _dirtyNodes.insert(node);

    for (Node* child : node->getChildren()) setDirtyForNode(child);
}

void EventDispatcher::setDirty(const EventListener::ListenerID& listenerID, DirtyFlag flag)
{
    auto iter = _priorityDirtyFlagMap.find(listenerID);
    if (iter == _priorityDirtyFlagMap.end()) {
        _priorityDirtyFlagMap.emplace(listenerID, flag);
    } else {
        // Combined with the flag already there, so a pending fixed-priority sort is not lost when
        // a scene-graph change follows it.
        iter->second = static_cast<DirtyFlag>(static_cast<int>(flag) | static_cast<int>(iter->second));
    }
}

bool EventDispatcher::hasListenersForTarget(const Node* target) const
{
    // The map's keys are pointers to non-const nodes. The cast serves the lookup alone, and the
    // node is not changed.
    const auto found = _nodeListenersMap.find(const_cast<Node*>(target));
    if (found != _nodeListenersMap.end() && found->second && !found->second->empty())
        return true;
    // A listener added during a dispatch waits in the queue until the dispatch ends.
    for (const EventListener* listener : _toAddedListeners)
        if (listener->getAssociatedNode() == target)
            return true;
    return false;
}

// Counts the listeners registered at this moment: those still in a list after a removal during a
// dispatch are left out, and those waiting in the queue are included.
size_t EventDispatcher::getListenerCount(const EventListener::ListenerID& listenerID) const
{
    size_t count = 0;
    auto iter = _listenerMap.find(listenerID);
    if (iter != _listenerMap.end()) {
        auto countRegistered = [&count](std::vector<EventListener*>* list) {
            if (!list) return;
            for (EventListener* l : *list)
                if (l->isRegistered()) ++count;
        };
        countRegistered(iter->second->getSceneGraphPriorityListeners());
        countRegistered(iter->second->getFixedPriorityListeners());
    }
    for (EventListener* l : _toAddedListeners)
        if (l->getListenerID() == listenerID && l->isRegistered()) ++count;
    return count;
}

} // namespace e2d
