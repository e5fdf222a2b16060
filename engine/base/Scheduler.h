#pragma once
// Calls the per-frame updates (by priority), the timers and the functions queued for the
// main thread, once per tick. Everything except performFunctionInMainThread runs on the
// main thread.
#include <climits>
#include <functional>
#include <mutex>
#include <type_traits>
#include <vector>

#include "base/Ref.h"
#include "base/e2dArray.h"

namespace e2d {

class Scheduler;

// repeat value meaning "run until unscheduled".
constexpr unsigned int kRepeatForever = UINT_MAX - 1;
#define E2D_REPEAT_FOREVER (e2d::kRepeatForever)

typedef std::function<void(float)> SchedulerFunc;

class Timer : public Ref {
public:
    // One step of the tick: the first step after scheduling never fires, a step fires at
    // most once and drops the time beyond the interval; only a delay keeps its excess.
    void update(float dt);

    float getInterval() const { return _interval; }
    void setInterval(float interval) { _interval = interval; }

    virtual void trigger() = 0;
    virtual void cancel() = 0;

protected:
    Timer();
    void setupTimerWithInterval(float seconds, unsigned int repeat, float delay);

    Scheduler* _scheduler;  // not retained
    float _elapsed;         // -1: not started yet
    bool _runForever;
    bool _useDelay;
    unsigned int _timesExecuted;
    unsigned int _repeat;   // 0 runs once, n runs n + 1 times
    float _delay;
    float _interval;
};

class TimerTargetSelector : public Timer {
public:
    TimerTargetSelector();
    bool initWithSelector(Scheduler* scheduler, SEL_SCHEDULE selector, Ref* target,
                          float seconds, unsigned int repeat, float delay);

    SEL_SCHEDULE getSelector() const { return _selector; }
    Ref* getTarget() const { return _target; }

    // Calls the selector on the target with the elapsed time.
    void trigger() override;
    // Unschedules this selector of this target.
    void cancel() override;

protected:
    Ref* _target;  // not retained
    SEL_SCHEDULE _selector;
};

struct _listEntry;
struct _hashUpdateEntry;
struct _hashSelectorEntry;

class Scheduler : public Ref {
public:
    // The priority of the engine's own updates (the director's action manager).
    static const int PRIORITY_SYSTEM;
    static const int PRIORITY_NON_SYSTEM_MIN;

    Scheduler();
    virtual ~Scheduler();

    float getTimeScale() const { return _timeScale; }
    void setTimeScale(float timeScale) { _timeScale = timeScale; }

    // One tick: updates, timers, removal of deleted updates, then the queued functions.
    void update(float dt);

    // Calls target->update(dt) every tick.
    template <class T>
    void scheduleUpdate(T* target, int priority, bool paused)
    {
        Ref* asRef = nullptr;
        if constexpr (std::is_base_of_v<Ref, T>)
            asRef = target;
        schedulePerFrame([target](float dt) { target->update(dt); }, target, priority, paused, asRef);
    }
    // `asRef` is the target as a Ref when it is one: the time holder (base/TimeHolder.h) is
    // asked about it.
    void schedulePerFrame(const SchedulerFunc& callback, void* target, int priority, bool paused, Ref* asRef = nullptr);

    // A second schedule of the same selector for the target only changes its interval.
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, unsigned int repeat,
                  float delay, bool paused);
    void schedule(SEL_SCHEDULE selector, Ref* target, float interval, bool paused);

    void unschedule(SEL_SCHEDULE selector, Ref* target);
    void unscheduleUpdate(void* target);
    void unscheduleAllForTarget(void* target);
    void unscheduleAll();
    void unscheduleAllWithMinPriority(int minPriority);

    void pauseTarget(void* target);
    void resumeTarget(void* target);
    bool isTargetPaused(void* target);

    // Any thread: the function runs on the main thread at the end of a later tick.
    void performFunctionInMainThread(const std::function<void()>& function);
    // Drops the functions not run yet: what they hold (a node, which holds this scheduler)
    // would otherwise keep the scheduler alive past the director.
    void dropPendingFunctions();

private:
    void removeHashElement(_hashSelectorEntry* element);
    void removeUpdateFromHash(_listEntry* entry);
    void priorityIn(
        _listEntry** list, const SchedulerFunc& callback, void* target, int priority, bool paused, Ref* asRef);
    void appendIn(_listEntry** list, const SchedulerFunc& callback, void* target, bool paused, Ref* asRef);
    // A new list entry (not linked yet) and its update-table record.
    _listEntry* addUpdateEntry(
        _listEntry** list, const SchedulerFunc& callback, void* target, int priority, bool paused, Ref* asRef);
    void setTargetPaused(void* target, bool paused);

    float _timeScale;

    _listEntry* _updatesNegList;
    _listEntry* _updates0List;
    _listEntry* _updatesPosList;
    _hashUpdateEntry* _hashForUpdates;
    _hashSelectorEntry* _hashForTimers;

    _hashSelectorEntry* _currentTarget;
    bool _currentTargetSalvaged;
    bool _updateHashLocked;

    std::vector<std::function<void()>> _functionsToPerform;
    std::mutex _performMutex;
};

} // namespace e2d
