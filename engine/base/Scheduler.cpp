/*
 * Runs the callbacks due in each tick and lets them add or remove others while they run. Per-frame
 * updates sit in three linked lists, for negative, zero and positive priority, with a hash table
 * to find a target's entry; timers sit in an array per target, in a second table.
 * Scheduler::update walks the lists, then the timers, frees the marked entries and last runs the
 * queued functions. Removal during a walk is deferred through _updateHashLocked, _currentTarget
 * and the salvaged flags. Targets are held as plain pointers, so they must be unscheduled before
 * they die.
 */
#include "base/Scheduler.h"

#include "base/TimeHolder.h"

#include <uthash.h>
#include <utlist.h>

namespace e2d {

// An entry of one of the three update lists.
struct _listEntry {
    _listEntry* prev;
    _listEntry* next;
    SchedulerFunc callback;
    void* target;
    Ref* asRef; // the target when it is a Ref, for the time holder
    int priority;
    bool paused;
    // Set instead of freeing the entry while a tick is walking the lists; a marked entry is no
    // longer called.
    bool markedForDeletion;
};

// The update table's record of a target.
struct _hashUpdateEntry {
    // Address of the head pointer of the list that holds the entry, because unlinking the first
    // entry has to change the head.
    _listEntry** list;
    _listEntry* entry;
    void* target;
    UT_hash_handle hh;
};

// The timers of a target.
struct _hashSelectorEntry {
    e2dArray* timers;
    void* target;
    // Signed, because it drops to -1 when the timer at index 0 is removed during its own step; the
    // loop's increment then brings it back to 0.
    int timerIndex;
    Timer* currentTimer;
    // True when update owes the running timer a release, for the reference taken as it was removed
    // from the array.
    bool currentTimerSalvaged;
    bool paused;
    UT_hash_handle hh;
};

// No int lies below INT_MIN, so no update can sort ahead of this priority.
const int Scheduler::PRIORITY_SYSTEM = INT_MIN;
const int Scheduler::PRIORITY_NON_SYSTEM_MIN = INT_MIN + 1;

// ---------------------------------------------------------------- Timer

Timer::Timer()
    : _scheduler(nullptr)
    , _elapsed(-1)
    , _runForever(false)
    , _useDelay(false)
    , _timesExecuted(0)
    , _repeat(0)
    , _delay(0.0f)
    , _interval(0.0f)
{
}

void Timer::setupTimerWithInterval(float seconds, unsigned int repeat, float delay)
{
    _elapsed = -1;
    _interval = seconds;
    _delay = delay;
    // A zero or negative delay counts as none, and the first run then waits for the interval.
    _useDelay = _delay > 0.0f;
    _repeat = repeat;
    _runForever = _repeat == kRepeatForever;
    _timesExecuted = 0;
}

void Timer::update(float dt)
{
    // The first step only starts the clock and its dt is dropped. With interval 1 and steps of
    // 0.4, elapsed goes 0, 0.4, 0.8, 1.2: the fourth step fires, passes 1.2 to the selector and
    // starts again from 0.
    if (_elapsed == -1) {
        _elapsed = 0;
        _timesExecuted = 0;
        return;
    }

    _elapsed += dt;
    if (_runForever && !_useDelay) {
        if (_elapsed >= _interval) {
            trigger();
            _elapsed = 0;
        }
        return;
    }

    if (_useDelay) {
        if (_elapsed >= _delay) {
            trigger();
            // With delay 0.5 and 0.6 elapsed, 0.1 is carried into the first interval. Clearing
            // _useDelay sends the later steps to the interval branches.
            _elapsed -= _delay;
            _timesExecuted += 1;
            _useDelay = false;
        }
    } else if (_elapsed >= _interval) {
        trigger();
        _elapsed = 0;
        _timesExecuted += 1;
    }

    // A repeat of 2 gives three runs: counts 1 and 2 pass, 3 cancels. cancel takes this timer out
    // of its array, and the reference that unschedule adds first keeps it alive until update has
    // returned.
    if (!_runForever && _timesExecuted > _repeat) {
        cancel();
    }
}

TimerTargetSelector::TimerTargetSelector()
    : _target(nullptr)
    , _selector(nullptr)
{
}

bool TimerTargetSelector::initWithSelector(Scheduler* scheduler, SEL_SCHEDULE selector, Ref* target,
                                           float seconds, unsigned int repeat, float delay)
{
    _scheduler = scheduler;
    _target = target;
    _selector = selector;
    setupTimerWithInterval(seconds, repeat, delay);
    return true;
}

void TimerTargetSelector::trigger()
{
    if (_target && _selector) {
        (_target->*_selector)(_elapsed);
    }
}

void TimerTargetSelector::cancel()
{
    _scheduler->unschedule(_selector, _target);
}

// ---------------------------------------------------------------- Scheduler

Scheduler::Scheduler()
    : _timeScale(1.0f)
    , _updatesNegList(nullptr)
    , _updates0List(nullptr)
    , _updatesPosList(nullptr)
    , _hashForUpdates(nullptr)
    , _hashForTimers(nullptr)
    , _currentTarget(nullptr)
    , _currentTargetSalvaged(false)
    , _updateHashLocked(false)
{
    _functionsToPerform.reserve(30);
}

Scheduler::~Scheduler()
{
    unscheduleAll();
}

// The caller must be done with the element. While update is inside it, unschedule and
// unscheduleAllForTarget set _currentTargetSalvaged instead of calling this.
void Scheduler::removeHashElement(_hashSelectorEntry* element)
{
    e2dArrayFree(element->timers);
    HASH_DEL(_hashForTimers, element);
    delete element;
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused)
{
    schedule(selector, target, interval, kRepeatForever, 0.0f, paused);
}

void Scheduler::schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                         float delay, bool paused)
{
    if (!selector || !target) return;

    void* key = target;
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(_hashForTimers, &key, element);
    if (!element) {
        element = new _hashSelectorEntry();
        element->timers = nullptr;
        element->target = key;
        element->timerIndex = 0;
        element->currentTimer = nullptr;
        element->currentTimerSalvaged = false;
        // The paused argument counts only for a new element; a target that already has one keeps
        // its state.
        element->paused = paused;
        // Here target names the field of the element and not the parameter, so element->target
        // must be set before this line.
        HASH_ADD_PTR(_hashForTimers, target, element);
    }

    if (element->timers == nullptr) {
        element->timers = e2dArrayNew(10);
    } else {
        for (ssize_t i = 0; i < element->timers->num; ++i) {
            TimerTargetSelector* timer = static_cast<TimerTargetSelector*>(element->timers->arr[i]);
            if (timer->getSelector() == selector) {
                // Elapsed time and run count carry on, so a shorter interval can fire at the very
                // next step. The new repeat and delay are ignored.
                timer->setInterval(interval);
                return;
            }
        }
        e2dArrayEnsureExtraCapacity(element->timers, 1);
    }

    TimerTargetSelector* timer = new TimerTargetSelector();
    timer->initWithSelector(this, selector, target, interval, repeat, delay);
    e2dArrayAppendObject(element->timers, timer);
    // Gives up the reference from construction, which leaves the array as the timer's owner.
    timer->release();
}

void Scheduler::unschedule(SEL_SCHEDULE selector, Ref* target)
{
    if (target == nullptr || selector == nullptr) return;

    void* key = target;
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(_hashForTimers, &key, element);
    if (!element) return;

    for (ssize_t i = 0; i < element->timers->num; ++i) {
        TimerTargetSelector* timer = static_cast<TimerTargetSelector*>(element->timers->arr[i]);
        if (timer->getSelector() != selector) continue;

        if (timer == element->currentTimer && !element->currentTimerSalvaged) {
            // Keep the running timer alive until its step ends.
            element->currentTimer->retain();
            element->currentTimerSalvaged = true;
        }
        e2dArrayRemoveObjectAtIndex(element->timers, i, true);
        // Keeps update's loop in step when a timer at or before the running one goes. With index 2
        // running, removing index 0 makes it 1, and the increment moves on to 2, where the old
        // index 3 now sits.
        if (element->timerIndex >= i) element->timerIndex--;

        if (element->timers->num == 0) {
            // update still reads the element it is working on, so it is only flagged here and
            // freed there after its last timer.
            if (_currentTarget == element) {
                _currentTargetSalvaged = true;
            } else {
                removeHashElement(element);
            }
        }
        return;
    }
}

// The table record remembers the list, so removal need not work it out from the priority. The
// caller must link the returned entry at once, because removeUpdateFromHash unlinks it without
// checking.
_listEntry* Scheduler::addUpdateEntry(
    _listEntry** list, const SchedulerFunc& callback, void* target, int priority, bool paused, Ref* asRef)
{
    _listEntry* listElement = new _listEntry();
    listElement->callback = callback;
    listElement->target = target;
    listElement->asRef = asRef;
    listElement->priority = priority;
    listElement->paused = paused;
    listElement->markedForDeletion = false;
    listElement->prev = nullptr;
    listElement->next = nullptr;

    _hashUpdateEntry* hashElement = new _hashUpdateEntry();
    hashElement->target = target;
    hashElement->list = list;
    hashElement->entry = listElement;
    HASH_ADD_PTR(_hashForUpdates, target, hashElement);
    return listElement;
}

void Scheduler::priorityIn(
    _listEntry** list, const SchedulerFunc& callback, void* target, int priority, bool paused, Ref* asRef)
{
    _listEntry* listElement = addUpdateEntry(list, callback, target, priority, paused, asRef);

    // Sorted ascending; equal priorities keep the order in which they were scheduled.
    _listEntry* before = nullptr;
    // The strict comparison places a newcomer after its equals: a new 3 in 1, 3, 3, 5 goes before
    // the 5. If no entry is greater, or the list is empty, it is appended.
    for (_listEntry* e = *list; e; e = e->next) {
        if (priority < e->priority) {
            before = e;
            break;
        }
    }
    if (before) {
        DL_PREPEND_ELEM(*list, before, listElement);
    } else {
        DL_APPEND(*list, listElement);
    }
}

void Scheduler::appendIn(_listEntry** list, const SchedulerFunc& callback, void* target, bool paused, Ref* asRef)
{
    _listEntry* listElement = addUpdateEntry(list, callback, target, 0, paused, asRef);
    DL_APPEND(*list, listElement);
}

void Scheduler::schedulePerFrame(const SchedulerFunc& callback, void* target, int priority, bool paused, Ref* asRef)
{
    _hashUpdateEntry* hashElement = nullptr;
    HASH_FIND_PTR(_hashForUpdates, &target, hashElement);
    if (hashElement) {
        // The entry is kept with its old callback. During a tick it keeps its old priority too,
        // since it cannot be freed or moved while the lists are walked. Clearing the mark revives
        // an entry that was unscheduled earlier in the same tick.
        if (hashElement->entry->priority == priority || _updateHashLocked) {
            hashElement->entry->markedForDeletion = false;
            hashElement->entry->paused = paused;
            return;
        }
        // The priority decides both the list and the place in it, so a change outside a tick means
        // removing the entry and building a new one.
        unscheduleUpdate(target);
    }

    if (priority == 0) {
        appendIn(&_updates0List, callback, target, paused, asRef);
    } else if (priority < 0) {
        priorityIn(&_updatesNegList, callback, target, priority, paused, asRef);
    } else {
        priorityIn(&_updatesPosList, callback, target, priority, paused, asRef);
    }
}

// Frees both the list entry and its table record, so the caller's entry pointer is dead
// afterwards. The entry is unlinked before it is deleted because DL_DELETE reads its neighbours
// from it.
void Scheduler::removeUpdateFromHash(_listEntry* entry)
{
    _hashUpdateEntry* element = nullptr;
    HASH_FIND_PTR(_hashForUpdates, &entry->target, element);
    if (!element) return;
    DL_DELETE(*element->list, element->entry);
    delete element->entry;
    HASH_DEL(_hashForUpdates, element);
    delete element;
}

void Scheduler::unscheduleUpdate(void* target)
{
    if (target == nullptr) return;
    _hashUpdateEntry* element = nullptr;
    HASH_FIND_PTR(_hashForUpdates, &target, element);
    if (!element) return;
    // The walk in update may be standing on this entry or remember it as the next one, so during a
    // tick it is only marked.
    if (_updateHashLocked) {
        element->entry->markedForDeletion = true;
    } else {
        removeUpdateFromHash(element->entry);
    }
}

void Scheduler::unscheduleAll()
{
    unscheduleAllWithMinPriority(PRIORITY_SYSTEM);
}

// Timers have no priority, so they go for all targets whatever the minimum is. That step uses
// unscheduleAllForTarget, so a target with timers loses its per-frame update as well. The lists
// then lose the entries at or above the minimum.
void Scheduler::unscheduleAllWithMinPriority(int minPriority)
{
    _hashSelectorEntry* element = nullptr;
    _hashSelectorEntry* nextElement = nullptr;
    for (element = _hashForTimers; element != nullptr;) {
        // The target's element may be freed by the call.
        nextElement = static_cast<_hashSelectorEntry*>(element->hh.next);
        unscheduleAllForTarget(element->target);
        element = nextElement;
    }

    _listEntry* entry = nullptr;
    _listEntry* tmp = nullptr;
    // A minimum of 0 or more cannot match the negative list, and one above 0 cannot match the zero
    // list, so those walks are skipped.
    if (minPriority < 0) {
        DL_FOREACH_SAFE(_updatesNegList, entry, tmp) {
            if (entry->priority >= minPriority) unscheduleUpdate(entry->target);
        }
    }
    if (minPriority <= 0) {
        DL_FOREACH_SAFE(_updates0List, entry, tmp) {
            unscheduleUpdate(entry->target);
        }
    }
    DL_FOREACH_SAFE(_updatesPosList, entry, tmp) {
        if (entry->priority >= minPriority) unscheduleUpdate(entry->target);
    }
}

void Scheduler::unscheduleAllForTarget(void* target)
{
    if (target == nullptr) return;

    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(_hashForTimers, &target, element);
    if (element) {
        // The running timer needs its extra reference before the array is emptied, or it would be
        // deleted in the middle of its own step.
        if (element->currentTimer && !element->currentTimerSalvaged &&
            e2dArrayContainsObject(element->timers, element->currentTimer)) {
            element->currentTimer->retain();
            element->currentTimerSalvaged = true;
        }
        e2dArrayRemoveAllObjects(element->timers);
        if (_currentTarget == element) {
            _currentTargetSalvaged = true;
        } else {
            removeHashElement(element);
        }
    }
    unscheduleUpdate(target);
}

// Sets the flag in both tables. A per-frame update paused during a tick is skipped if its turn has
// not come; a target paused by its own timer still runs its other timers in that tick.
void Scheduler::setTargetPaused(void* target, bool paused)
{
    if (!target) return;
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(_hashForTimers, &target, element);
    if (element) element->paused = paused;

    _hashUpdateEntry* update = nullptr;
    HASH_FIND_PTR(_hashForUpdates, &target, update);
    if (update) update->entry->paused = paused;
}

void Scheduler::pauseTarget(void* target)
{
    setTargetPaused(target, true);
}

void Scheduler::resumeTarget(void* target)
{
    setTargetPaused(target, false);
}

bool Scheduler::isTargetPaused(void* target)
{
    if (!target) return false;
    _hashSelectorEntry* element = nullptr;
    HASH_FIND_PTR(_hashForTimers, &target, element);
    // The timers' flag wins when the target is in both tables, and the two can differ because each
    // schedule call sets its own. An unknown target counts as not paused.
    if (element) return element->paused;

    _hashUpdateEntry* update = nullptr;
    HASH_FIND_PTR(_hashForUpdates, &target, update);
    if (update) return update->entry->paused;
    return false;
}

void Scheduler::performFunctionInMainThread(const std::function<void()>& function)
{
    std::lock_guard<std::mutex> lock(_performMutex);
    _functionsToPerform.push_back(function);
}

void Scheduler::dropPendingFunctions()
{
    // Declared outside the locked block so that its destructor runs after the unlock; std::mutex
    // must not be locked twice by one thread.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard<std::mutex> lock(_performMutex);
        dropped.swap(_functionsToPerform);
    }
    // Released outside the lock: a node let go here may queue or drop again.
}

void Scheduler::update(float dt)
{
    // From here until the sweep is over, unscheduleUpdate only marks entries.
    _updateHashLocked = true;

    if (_timeScale != 1.0f) dt *= _timeScale;

    // Per-frame updates: negative, zero, then positive priorities. Removal during the walk
    // only marks entries, so the remembered successor stays valid.
    // The remembered successor is fetched while the entry's callback runs.
    // Read once a tick: a hold that begins or ends during it counts from the next.
    const TimeHolder* holder = timeHolder();
    const auto runs = [holder](_listEntry* e) {
        return !e->paused && !e->markedForDeletion && !(holder && e->asRef && holder->holds(e->asRef));
    };
    _listEntry* entry = nullptr;
    _listEntry* tmp = nullptr;
    DL_FOREACH_SAFE(_updatesNegList, entry, tmp) {
        // At the end of the list tmp is null, which is allowed because a prefetch is a hint and
        // does not fault.
        __builtin_prefetch(tmp);
        if (runs(entry))
            entry->callback(dt);
    }
    DL_FOREACH_SAFE(_updates0List, entry, tmp) {
        __builtin_prefetch(tmp);
        if (runs(entry))
            entry->callback(dt);
    }
    DL_FOREACH_SAFE(_updatesPosList, entry, tmp) {
        __builtin_prefetch(tmp);
        if (runs(entry))
            entry->callback(dt);
    }

    // Timers, by target in insertion order.
    for (_hashSelectorEntry* elt = _hashForTimers; elt != nullptr;) {
        _currentTarget = elt;
        _currentTargetSalvaged = false;

        // The cast back from void* is valid because schedule stored the key from a Ref*. Pause and
        // hold are tested once per target, before its first timer.
        if (!_currentTarget->paused && !(holder && holder->holds(static_cast<Ref*>(_currentTarget->target)))) {
            // The count is read again each time: timers added during the walk run too.
            for (elt->timerIndex = 0; elt->timerIndex < elt->timers->num; ++(elt->timerIndex)) {
                elt->currentTimer = static_cast<Timer*>(elt->timers->arr[elt->timerIndex]);
                elt->currentTimerSalvaged = false;

                elt->currentTimer->update(dt);

                if (elt->currentTimerSalvaged) {
                    // Unscheduled during its own step: drop the reference taken then.
                    elt->currentTimer->release();
                }
                elt->currentTimer = nullptr;
            }
        }

        // Read after the timers have run, so that a target they added is reached, and before the
        // element may be freed.
        elt = static_cast<_hashSelectorEntry*>(elt->hh.next);
        // The target may have scheduled a new timer after losing its last one in this step; the
        // element is then in use again and must stay.
        if (_currentTargetSalvaged && _currentTarget->timers->num == 0) {
            removeHashElement(_currentTarget);
        }
    }

    // Frees the entries marked during the tick; an entry scheduled again since then has lost its
    // mark and stays.
    DL_FOREACH_SAFE(_updatesNegList, entry, tmp) {
        if (entry->markedForDeletion) removeUpdateFromHash(entry);
    }
    DL_FOREACH_SAFE(_updates0List, entry, tmp) {
        if (entry->markedForDeletion) removeUpdateFromHash(entry);
    }
    DL_FOREACH_SAFE(_updatesPosList, entry, tmp) {
        if (entry->markedForDeletion) removeUpdateFromHash(entry);
    }

    // Cleared before the queued functions run, so that what they unschedule is freed at once; no
    // walk is in progress by then.
    _updateHashLocked = false;
    _currentTarget = nullptr;

    // Functions queued for the main thread run without the lock, so they may queue more
    // (those run next tick).
    std::vector<std::function<void()>> temp;
    {
        std::lock_guard<std::mutex> lock(_performMutex);
        if (_functionsToPerform.empty()) return;
        // The swap leaves the queue with temp's empty storage, so the room for 30 functions is
        // reserved again.
        temp.swap(_functionsToPerform);
        _functionsToPerform.reserve(30);
    }
    for (const auto& function : temp) {
        function();
    }
}

} // namespace e2d
