#pragma once
// Routes events to the listeners registered for them. Scene-graph listeners are asked in
// drawing order, front-most first; touches add claiming and swallowing on top of that.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/EventListener.h"
#include "base/Ref.h"

namespace e2d {

class Event;
class EventTouch;
class Node;

class EventDispatcher : public Ref {
public:
    EventDispatcher();
    virtual ~EventDispatcher();

    // Registers the listener, ordered by the node's place in the scene graph. It stays
    // paused until the node is running.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);

    // Registers a listener that belongs to no node, asked by its priority (not 0): negative
    // ones before the scene graph's listeners, positive ones after them.
    void addEventListenerWithFixedPriority(EventListener* listener, int fixedPriority);

    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* target, bool recursive = false);
    // Every listener except those of the protected ids.
    void removeAllEventListeners();

    void pauseEventListenersForTarget(Node* target, bool recursive = false);
    void resumeEventListenersForTarget(Node* target, bool recursive = false);

    // The order of the node and its descendants may have changed.
    void setDirtyForNode(Node* node);

    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* optionalUserData = nullptr);

    void setEnabled(bool isEnabled) { _isEnabled = isEnabled; }
    bool isEnabled() const { return _isEnabled; }

    // Whether a listener of the scene graph belongs to the node (for tools and tests).
    bool hasListenersForTarget(const Node* target) const;

    // How many listeners are registered for the id, queued ones included (for tools and tests).
    size_t getListenerCount(const EventListener::ListenerID& listenerID) const;

protected:
    class EventListenerVector {
    public:
        EventListenerVector();
        ~EventListenerVector();
        size_t size() const;
        bool empty() const;
        void push_back(EventListener* item);
        void clearSceneGraphListeners();
        void clearFixedListeners();
        void clear();

        std::vector<EventListener*>* getFixedPriorityListeners() const { return _fixedListeners; }
        std::vector<EventListener*>* getSceneGraphPriorityListeners() const { return _sceneGraphListeners; }
        long getGt0Index() const { return _gt0Index; }
        void setGt0Index(long index) { _gt0Index = index; }

    private:
        std::vector<EventListener*>* _fixedListeners;
        std::vector<EventListener*>* _sceneGraphListeners;
        long _gt0Index;
    };

    enum class DirtyFlag {
        NONE = 0,
        FIXED_PRIORITY = 1 << 0,
        SCENE_GRAPH_PRIORITY = 1 << 1,
        ALL = FIXED_PRIORITY | SCENE_GRAPH_PRIORITY,
    };

    void addEventListener(EventListener* listener);
    void forceAddEventListener(EventListener* listener);
    void associateNodeAndEventListener(Node* node, EventListener* listener);
    void dissociateNodeAndEventListener(Node* node, EventListener* listener);
    void setDirty(const EventListener::ListenerID& listenerID, DirtyFlag flag);
    void updateDirtyFlagForSceneGraph();
    void sortEventListeners(const EventListener::ListenerID& listenerID);
    void sortEventListenersOfFixedPriority(const EventListener::ListenerID& listenerID);
    void sortEventListenersOfSceneGraphPriority(const EventListener::ListenerID& listenerID, Node* rootNode);
    void visitTarget(Node* node, bool isRootNode);
    void dispatchEventToListeners(EventListenerVector* listeners, const std::function<bool(EventListener*)>& onEvent);
    void dispatchTouchEvent(EventTouch* event);
    void updateListeners(Event* event);
    void cleanListenersOf(const EventListener::ListenerID& listenerID);
    void removeEventListenersForListenerID(const EventListener::ListenerID& listenerID);

    std::unordered_map<EventListener::ListenerID, EventListenerVector*> _listenerMap;
    std::unordered_map<EventListener::ListenerID, DirtyFlag> _priorityDirtyFlagMap;
    std::unordered_map<Node*, std::vector<EventListener*>*> _nodeListenersMap;
    std::unordered_map<Node*, int> _nodePriorityMap;
    std::map<float, std::vector<Node*>> _globalZOrderNodeMap;
    std::vector<EventListener*> _toAddedListeners;
    std::set<Node*> _dirtyNodes;
    // Ids whose removed listeners a nested dispatch left in place; cleaned by the outermost one.
    std::set<EventListener::ListenerID> _deferredCleanIds;
    int _inDispatch;
    bool _isEnabled;
    int _nodePriorityIndex;
    std::set<std::string> _internalCustomListenerIDs;
};

} // namespace e2d
