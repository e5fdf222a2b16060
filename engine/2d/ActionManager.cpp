/*
 * Steps the running actions of many nodes once per frame and removes those that are done. Each
 * node with actions has one element in a hash table keyed by the node's address; the element holds
 * a reference on the node and one on each listed action. Adding an action creates the element if
 * needed and starts the action, and losing the last action removes the element. Because a step may
 * add or remove actions, update() marks the element and action it is working on, and the removal
 * methods postpone freeing those two until update() has finished with them.
 */
#include "2d/ActionManager.h"

#include "2d/Action.h"
#include "2d/ActionPool.h"
#include "2d/Node.h"
#include "base/Macros.h"
#include "base/TimeHolder.h"

#include <uthash.h>

#include <cstdlib>
#include <new>
#include <vector>

namespace e2d {

// Lists of actions from the actions' pool, beside the actions themselves.
using ActionList = std::vector<Action*, actionpool::Allocator<Action*>>;

// The action list lives in the element itself: the frame's walk over the targets then meets
// one pointer less per target on its way to the actions.
struct _hashElement {
    ActionList actions;
    Node* target = nullptr;
    // Position of the running step in the list; removals shift it so that the walk neither skips
    // nor repeats an action.
    int actionIndex = 0;
    Action* currentAction = nullptr;
    // True once the current action was removed during its own step and holds one extra reference,
    // which update() drops.
    bool currentActionSalvaged = false;
    bool paused = false;
    UT_hash_handle hh{};

    // Beside the actions it steps.
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept
    {
        // Turns a failed allocation into null, which addAction() tests for.
        try {
            return actionpool::allocate(size);
        } catch (const std::bad_alloc&) {
            return nullptr;
        }
    }
    static void operator delete(void* pointer, std::size_t size) noexcept { actionpool::release(pointer, size); }
};

namespace {

// Gives -1 when the action is not in the list.
int indexOf(const ActionList& list, const Action* action)
{
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == action)
            return static_cast<int>(i);
    }
    return -1;
}

_hashElement* findElement(_hashElement* table, const Node* target)
{
    _hashElement* element = nullptr;
    HASH_FIND_PTR(table, &target, element);
    return element;
}

} // namespace

ActionManager::ActionManager()
    : _targets(nullptr)
    , _currentTarget(nullptr)
    , _currentTargetSalvaged(false)
{
}

ActionManager::~ActionManager()
{
    // The successor is read first because the removal frees the element.
    for (_hashElement* element = _targets; element != nullptr;) {
        _hashElement* next = static_cast<_hashElement*>(element->hh.next);
        removeAllActionsFromTarget(element->target);
        element = next;
    }
}

void ActionManager::deleteHashElement(_hashElement* element)
{
    for (auto it = element->actions.rbegin(); it != element->actions.rend(); ++it)
        (*it)->release();
    // Unlinked before the target is released, so a call coming back from the node's destructor
    // finds no element.
    HASH_DEL(_targets, element);
    Node* target = element->target;
    delete element;
    // Last: releasing the target may destroy it, and its destructor may come back here.
    target->release();
}

void ActionManager::actionAllocWithHashElement(_hashElement* element)
{
    // Room grows from 4 to 8 to 16 and so on, and only when the list is full.
    if (element->actions.capacity() == 0)
        element->actions.reserve(4);
    else if (element->actions.size() == element->actions.capacity())
        element->actions.reserve(element->actions.capacity() * 2);
}

void ActionManager::removeActionAtIndex(int index, _hashElement* element)
{
    Action* action = element->actions[index];
    // The extra reference keeps the action alive until its running step() returns. The flag
    // ensures it is taken only once.
    if (action == element->currentAction && !element->currentActionSalvaged) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
    element->actions.erase(element->actions.begin() + index);
    action->release();

    // Closes the gap for the walk in update(): with three actions and index 1 removed while
    // actionIndex is 1, it drops to 0, the loop raises it to 1, and the former third action is
    // stepped next.
    if (element->actionIndex >= index)
        element->actionIndex--;

    if (element->actions.empty()) {
        // update() still reads this element, so it is only marked here and freed there.
        if (_currentTarget == element)
            _currentTargetSalvaged = true;
        else
            deleteHashElement(element);
    }
}

void ActionManager::pauseTarget(Node* target)
{
    if (_hashElement* element = findElement(_targets, target))
        element->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    if (_hashElement* element = findElement(_targets, target))
        element->paused = false;
}

bool ActionManager::isTargetPaused(const Node* target) const
{
    const _hashElement* element = findElement(_targets, target);
    return element && element->paused;
}

bool ActionManager::hasActions(const Node* target) const
{
    const _hashElement* element = findElement(_targets, target);
    // An element can be empty for a while, when its actions were removed during its own steps.
    return element && !element->actions.empty();
}

void ActionManager::addAction(Action* action, Node* target, bool paused)
{
    E2D_ASSERT(action != nullptr, "addAction needs an action");
    E2D_ASSERT(target != nullptr, "addAction needs a target");
    if (action == nullptr || target == nullptr)
        return;

    _hashElement* element = findElement(_targets, target);
    if (element == nullptr) {
        element = new (std::nothrow) _hashElement();
        if (element == nullptr)
            exit(-1);
        // The paused argument counts only for a new element; a target already listed keeps its
        // current state.
        element->paused = paused;
        target->retain();
        // Must be set before the insertion, which reads the key from this field.
        element->target = target;
        HASH_ADD_PTR(_targets, target, element);
    }

    actionAllocWithHashElement(element);
    element->actions.push_back(action);
    action->retain();
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    if (target == nullptr)
        return;
    _hashElement* element = findElement(_targets, target);
    if (element == nullptr)
        return;

    if (indexOf(element->actions, element->currentAction) >= 0 && !element->currentActionSalvaged) {
        element->currentAction->retain();
        element->currentActionSalvaged = true;
    }
    // The list is emptied before the releases, so a destructor that calls back does not alter the
    // list being walked.
    ActionList released;
    released.swap(element->actions);
    for (auto it = released.rbegin(); it != released.rend(); ++it)
        (*it)->release();

    if (_currentTarget == element)
        _currentTargetSalvaged = true;
    else
        deleteHashElement(element);
}

void ActionManager::removeAction(Action* action)
{
    if (action == nullptr)
        return;
    // update() calls this after stop(), so the lookup relies on the original target still being
    // set then.
    _hashElement* element = findElement(_targets, action->getOriginalTarget());
    if (element == nullptr)
        return;
    int index = indexOf(element->actions, action);
    if (index >= 0)
        removeActionAtIndex(index, element);
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    _hashElement* element = findElement(_targets, target);
    if (element == nullptr)
        return;
    const ActionList& list = element->actions;
    for (size_t i = 0; i < list.size(); ++i) {
        Action* action = list[i];
        if (action->getTag() == tag && action->getOriginalTarget() == target) {
            removeActionAtIndex(static_cast<int>(i), element);
            // Only the first match is removed. The walk must end here, since the removal may have
            // freed the element and its list.
            break;
        }
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const
{
    _hashElement* element = findElement(_targets, target);
    if (element == nullptr)
        return nullptr;
    // Returns the earliest added match, without taking a reference for the caller.
    for (Action* action : element->actions) {
        if (action->getTag() == tag)
            return action;
    }
    return nullptr;
}

void ActionManager::update(float dt)
{
    const TimeHolder* holder = timeHolder();
    for (_hashElement* element = _targets; element != nullptr;) {
        _currentTarget = element;
        _currentTargetSalvaged = false;
        // The next target is most likely still the next one after these steps: its element is
        // on its way while they run (the link itself is read again after them).
        __builtin_prefetch(element->hh.next);

        // Tested once per target, so a pause made by one of its own steps takes effect at the next
        // update.
        if (!element->paused && !(holder && holder->holds(element->target))) {
            // The size is read again on each pass, so an action appended by a step is normally
            // stepped in the same frame.
            for (element->actionIndex = 0; element->actionIndex < static_cast<int>(element->actions.size());
                 element->actionIndex++) {
                element->currentAction = element->actions[element->actionIndex];
                if (element->currentAction == nullptr)
                    continue;

                element->currentActionSalvaged = false;
                element->currentAction->step(dt);

                if (element->currentActionSalvaged) {
                    // Removed during its own step: drop the reference taken at removal.
                    element->currentAction->release();
                } else if (element->currentAction->isDone()) {
                    element->currentAction->stop();
                    Action* action = element->currentAction;
                    // Cleared before the removal, or removeActionAtIndex() would take an extra
                    // reference that nobody drops.
                    element->currentAction = nullptr;
                    removeAction(action);
                }
                element->currentAction = nullptr;
            }
        }

        // Read only after the steps, because they may have removed the following target or added a
        // new one.
        _hashElement* next = static_cast<_hashElement*>(element->hh.next);
        // Both tests are needed: a step may remove the last action and then add another, and the
        // element must then stay.
        if (_currentTargetSalvaged && element->actions.empty())
            deleteHashElement(element);
        element = next;
    }
    _currentTarget = nullptr;
}

} // namespace e2d
