#pragma once
// Keeps every target's running actions and steps them once per frame.
#include "base/Ref.h"

namespace e2d {

class Action;
class Node;
struct _hashElement;

// Ownership: the element that holds a target's running actions holds one reference to the
// target, so a node with running actions is never destroyed, not even after it left the
// tree. Node::removeChild(child, false) therefore leaves the child alive with its actions
// paused; only removing them (Node::cleanup, stopAllActions, removeAllActionsFromTarget, or
// the last action finishing) releases the node.
//
// Iteration follows the order in which targets got their first action; each target's
// actions run in the order they were added. Removal releases an action without calling its
// stop(); only an action that finishes while being stepped is stopped. Actions may add and
// remove actions (their own included) while they are stepped.
class ActionManager : public Ref {
public:
    ActionManager();
    ~ActionManager() override;

    // Starts the action on the target. A target that has no actions yet gets an element
    // whose paused state is `paused`; an existing element keeps its own.
    void addAction(Action* action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    // Finds the action under its start target (not its current one).
    void removeAction(Action* action);
    // Removes the first action of the target with the tag whose start target is the target.
    void removeActionByTag(int tag, Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    // A target without running actions is not paused.
    bool isTargetPaused(const Node* target) const;
    // Whether an action of the target has yet to end (paused ones count).
    bool hasActions(const Node* target) const;

    void update(float dt);

protected:
    void removeActionAtIndex(int index, _hashElement* element);
    void deleteHashElement(_hashElement* element);
    void actionAllocWithHashElement(_hashElement* element);

    _hashElement* _targets;
    _hashElement* _currentTarget;
    bool _currentTargetSalvaged;
};

} // namespace e2d
