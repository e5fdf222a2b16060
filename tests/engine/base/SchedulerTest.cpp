/*
 * Drives a Scheduler by hand with chosen time steps and compares what ran with a shared journal.
 * Within one tick, updates run first by priority, then timers, then functions queued from other
 * threads. A timer uses its first tick only to start counting, so tests tick once more than they
 * expect firings. Many cases change the schedule from inside a callback, where the scheduler is in
 * the middle of its own lists. Recorders are the targets; the fixture owns them, because the
 * scheduler's timers do not.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/Scheduler.h"

using namespace e2d;

namespace {

// Appends what ran, in order, to a shared journal.
class Recorder : public Ref {
public:
    // The journal is borrowed, so it must outlive the recorder.
    Recorder(std::vector<std::string>* into, std::string called)
        : journal(into)
        , name(std::move(called))
    {
    }

    void update(float dt)
    {
        journal->push_back(name);
        lastDelta = dt;
        // Runs after the entry is written, so a hook that unschedules its own recorder still
        // leaves a trace of this call.
        if (onUpdate) onUpdate();
    }
    void tickA(float dt)
    {
        journal->push_back(name + ".a");
        // Keeps the time the timer reports for each firing, which is the time it has gathered and
        // may be more than the last step.
        received.push_back(dt);
        if (onTickA) onTickA();
    }
    void tickB(float dt)
    {
        journal->push_back(name + ".b");
        received.push_back(dt);
    }

    std::vector<std::string>* journal;
    std::string name;
    float lastDelta = 0;
    std::vector<float> received;
    std::function<void()> onUpdate;
    std::function<void()> onTickA;
};

class SchedulerTest : public ::testing::Test {
protected:
    void SetUp() override { scheduler = new Scheduler(); }
    // Runs before the fixture's members are destroyed, so the scheduler lets go while its targets
    // are still alive.
    void TearDown() override { scheduler->release(); }

    // The returned pointer is borrowed: the fixture keeps the recorder's one reference until the
    // test ends.
    Recorder* make(const std::string& name)
    {
        owned.emplace_back(new Recorder(&journal, name));
        return owned.back().get();
    }

    Scheduler* scheduler = nullptr;
    std::vector<std::string> journal;

private:
    // Recorders are reference counted, so the smart pointer must release them rather than delete
    // them.
    struct Releaser {
        void operator()(Recorder* r) const { r->release(); }
    };
    std::vector<std::unique_ptr<Recorder, Releaser>> owned;
};

} // namespace

TEST_F(SchedulerTest, UpdatesRunByPriorityThenArrival)
{
    Recorder* p5 = make("p5");
    Recorder* n1 = make("n1");
    Recorder* z = make("z");
    Recorder* z2 = make("z2");
    Recorder* n1b = make("n1b");
    Recorder* sys = make("sys");
    scheduler->scheduleUpdate(p5, 5, false);
    scheduler->scheduleUpdate(n1, -1, false);
    scheduler->scheduleUpdate(z, 0, false);
    scheduler->scheduleUpdate(z2, 0, false);
    scheduler->scheduleUpdate(n1b, -1, false);
    scheduler->scheduleUpdate(sys, Scheduler::PRIORITY_SYSTEM, false);
    scheduler->update(0.1f);
    // Lower numbers run first, and equal ones in the order they were added: n1 before n1b, z
    // before z2, although p5 was scheduled first.
    EXPECT_EQ(journal, (std::vector<std::string>{"sys", "n1", "n1b", "z", "z2", "p5"}));
}

TEST_F(SchedulerTest, RescheduleUpdateWithOtherPriorityMovesIt)
{
    Recorder* a = make("a");
    Recorder* b = make("b");
    scheduler->scheduleUpdate(a, 0, false);
    scheduler->scheduleUpdate(b, 0, false);
    // A new priority moves the entry. The same priority, as for b on the next line, leaves it in
    // place and only takes over the paused flag.
    scheduler->scheduleUpdate(a, 3, false);
    scheduler->scheduleUpdate(b, 0, true);
    scheduler->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"a"})) << "b kept its place but is paused now";
}

TEST_F(SchedulerTest, UnscheduleUpdateFromAnotherUpdateStopsItThisTick)
{
    Recorder* first = make("first");
    Recorder* second = make("second");
    scheduler->scheduleUpdate(first, 0, false);
    scheduler->scheduleUpdate(second, 0, false);
    // The second update is still to come in the tick that removes it, and it must not run even
    // then.
    first->onUpdate = [&] { scheduler->unscheduleUpdate(second); };
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "first"}));

    // Unscheduled and scheduled again within one tick: the entry is revived.
    first->onUpdate = [&] {
        scheduler->unscheduleUpdate(first);
        scheduler->scheduleUpdate(first, 0, false);
    };
    journal.clear();
    // The entry is removed and restored during its own call, yet it runs only once in this tick
    // and once more in the next.
    scheduler->update(0.1f);
    first->onUpdate = nullptr;
    scheduler->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "first"}));
}

TEST_F(SchedulerTest, TimerStepRules)
{
    // One timer per row: the steps are fed in order, and the expected values are the times handed
    // to the callback, not the moments of firing.
    struct Case {
        const char* name;
        float interval;
        unsigned int repeat;
        float delay;
        std::vector<float> ticks;
        std::vector<float> expectedFirings;
    };
    // The first step starts the timer whatever its length. With interval 1 and steps of 0.5, the
    // second and third add up to 1.0 and fire. A delay hands its surplus on: 1.5 against a delay
    // of 1 fires with 1.5, keeps 0.5, and the next 0.5 completes the interval. Repeat counts the
    // firings after the first, so 0 means one firing and 2 means three.
    const Case cases[] = {
        {"first step never fires", 0.0f, kRepeatForever, 0.0f, {5.0f}, {}},
        {"interval 0 fires every later tick", 0.0f, kRepeatForever, 0.0f, {0.1f, 0.1f, 0.2f}, {0.1f, 0.2f}},
        {"fires on the third half-second tick", 1.0f, kRepeatForever, 0.0f, {0.5f, 0.5f, 0.5f}, {1.0f}},
        {"a long tick fires once and drops the excess", 1.0f, kRepeatForever, 0.0f, {0.5f, 3.0f, 0.5f, 0.5f},
            {3.0f, 1.0f}},
        {"repeat 2 fires three times", 0.0f, 2, 0.0f, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 0.1f}},
        {"delay then one firing", 5.0f, 0, 1.0f, {0.1f, 0.6f, 0.6f, 10.0f, 10.0f}, {1.2f}},
        {"delay keeps its excess", 1.0f, 1, 1.0f, {0.0f, 1.5f, 0.5f, 0.4f}, {1.5f, 1.0f}},
        // Ticks that add up to the delay, or to a counted timer's interval, exactly: it fires on
        // that tick, not one later (binary fractions, so the sums are exact).
        {"fires on the tick that reaches its delay", 5.0f, 0, 1.0f, {0.1f, 0.25f, 0.75f, 0.25f}, {1.0f}},
        {"after the delay the interval counts from nothing", 0.5f, 1, 1.0f, {0.0f, 0.5f, 0.5f, 0.25f, 0.25f},
            {1.0f, 0.5f}},
        {"a counted timer fires on the tick that reaches its interval", 1.0f, 1, 0.0f, {0.1f, 0.5f, 0.5f, 1.0f},
            {1.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        Recorder* r = make(c.name);
        scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r, c.interval, c.repeat, c.delay, false);
        for (float dt : c.ticks) scheduler->update(dt);
        // Must stop the test on a mismatch, because the loop below indexes both lists by the
        // expected length.
        ASSERT_EQ(r->received.size(), c.expectedFirings.size()) << c.name;
        for (size_t i = 0; i < c.expectedFirings.size(); ++i) {
            // Steps such as 0.6 + 0.6 are summed in floating point, so the comparison allows a
            // small error.
            EXPECT_NEAR(r->received[i], c.expectedFirings[i], 1e-5) << c.name << " firing " << i;
        }
        // Some rows repeat forever; without this their timers would go on running during the later
        // rows.
        scheduler->unscheduleAllForTarget(r);
    }
}

TEST_F(SchedulerTest, RepeatedTimerIsGoneAfterItsLastFiring)
{
    Recorder* r = make("r");
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r, 0.0f, 2, 0.0f, false);
    // Whoever schedules a timer must keep the target alive, or unschedule it before the target
    // goes.
    EXPECT_EQ(r->getReferenceCount(), 1u) << "timers do not retain their target";
    for (int i = 0; i < 10; ++i) scheduler->update(0.1f);
    // Of the ten ticks one starts the timer, three fire, and the other six find nothing left to
    // run.
    EXPECT_EQ(r->received.size(), 3u);
    // The target's element went away: scheduling again starts a fresh timer.
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r, 0.0f, 0, 0.0f, false);
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    // Again one tick to start and one to fire: a repeat of 0 adds a single firing to the earlier
    // three.
    EXPECT_EQ(r->received.size(), 4u);
}

TEST_F(SchedulerTest, ReschedulingChangesOnlyTheInterval)
{
    Recorder* r = make("r");
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r, 10.0f, false);
    scheduler->update(0.0f);
    scheduler->update(0.7f);
    // The timer exists already, so it keeps the 0.7 it has gathered. With the new interval of 1
    // the next 0.4 makes 1.1, which is enough to fire.
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r, 1.0f, false);
    scheduler->update(0.4f);
    ASSERT_EQ(r->received.size(), 1u) << "elapsed carried on from 0.7";
    EXPECT_NEAR(r->received[0], 1.1f, 1e-5);
}

TEST_F(SchedulerTest, SelfUnscheduleFinishesStepAndNextTimerStillRuns)
{
    Recorder* r = make("r");
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r, 0.0f, false);
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickB), r, 0.0f, false);
    // The timer removes itself while the scheduler is stepping through this target's timers.
    // Taking it out must not make the walk skip tickB, which still runs in the same tick.
    r->onTickA = [&] { scheduler->unschedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r); };
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.a", "r.b", "r.b"}));
}

TEST_F(SchedulerTest, UnscheduleAllForTargetDuringItsOwnTimer)
{
    Recorder* r = make("r");
    Recorder* other = make("other");
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r, 0.0f, false);
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickB), r, 0.0f, false);
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickB), other, 0.0f, false);
    scheduler->scheduleUpdate(r, 0, false);
    // Removes both timers and the update at once from inside the first timer. Tick one runs the
    // update and starts the timers; tick two runs the update and tickA, then drops tickB before
    // its turn; tick three belongs to the other target alone.
    r->onTickA = [&] { scheduler->unscheduleAllForTarget(r); };
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r", "r", "r.a", "other.b", "other.b"}));
}

TEST_F(SchedulerTest, PauseAndResumeTarget)
{
    Recorder* r = make("r");
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r, 0.0f, true);
    scheduler->scheduleUpdate(r, 0, true);
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(scheduler->isTargetPaused(r));
    scheduler->resumeTarget(r);
    scheduler->update(0.1f);
    scheduler->update(0.1f);
    // Paused ticks do not count as the timer's first step: after resuming, one tick starts it and
    // the next fires it, while the update runs in both.
    EXPECT_EQ(journal, (std::vector<std::string>{"r", "r", "r.a"}));
    scheduler->pauseTarget(r);
    scheduler->update(0.1f);
    EXPECT_EQ(journal.size(), 3u);
    scheduler->pauseTarget(make("nothing"));  // neither timers nor updates: not recorded
}

TEST_F(SchedulerTest, TimeScaleAppliesToUpdatesTimersAndNestedSchedulers)
{
    Recorder* r = make("r");
    Scheduler* inner = new Scheduler();
    Recorder* innerTarget = make("inner");
    scheduler->scheduleUpdate(r, 0, false);
    // A scheduler can itself be the target of another one's update, so its time is scaled twice:
    // 1.0 becomes 0.5 outside and 0.25 inside.
    scheduler->scheduleUpdate(inner, 1, false);
    inner->scheduleUpdate(innerTarget, 0, false);
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r, 0.0f, false);
    scheduler->setTimeScale(0.5f);
    inner->setTimeScale(0.5f);
    scheduler->update(1.0f);
    // The second tick is for the timer, whose first one only starts it.
    scheduler->update(1.0f);
    EXPECT_FLOAT_EQ(r->lastDelta, 0.5f);
    ASSERT_EQ(r->received.size(), 1u);
    EXPECT_FLOAT_EQ(r->received[0], 0.5f);
    EXPECT_FLOAT_EQ(innerTarget->lastDelta, 0.25f);
    // Take the inner scheduler off the outer one before giving up its reference, so the outer one
    // holds no entry for it when it is gone.
    scheduler->unscheduleUpdate(inner);
    inner->release();
}

TEST_F(SchedulerTest, UnscheduleAllWithMinPriorityKeepsLowerUpdates)
{
    Recorder* sys = make("sys");
    Recorder* neg = make("neg");
    Recorder* zero = make("zero");
    Recorder* pos = make("pos");
    scheduler->scheduleUpdate(sys, Scheduler::PRIORITY_SYSTEM, false);
    scheduler->scheduleUpdate(neg, -5, false);
    scheduler->scheduleUpdate(zero, 0, false);
    scheduler->scheduleUpdate(pos, 5, false);
    // Removes updates at or above the given priority. The system priority lies below it, so that
    // update alone goes on until unscheduleAll takes it too.
    scheduler->unscheduleAllWithMinPriority(Scheduler::PRIORITY_NON_SYSTEM_MIN);
    scheduler->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"sys"}));
    scheduler->unscheduleAll();
    scheduler->update(0.1f);
    EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SchedulerTest, NullTargetsAndSelectorsAreIgnored)
{
    Recorder* r = make("r");
    // Each of these calls must do nothing: a missing selector, a missing target, and last a valid
    // pair that was never scheduled.
    scheduler->unschedule(nullptr, r);
    scheduler->unschedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), nullptr);
    scheduler->unscheduleUpdate(nullptr);
    scheduler->unscheduleAllForTarget(nullptr);
    scheduler->unschedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r);
    scheduler->update(0.1f);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SchedulerTest, QueuedFunctionsRunAfterTimersAndOnTheMainThread)
{
    Recorder* r = make("r");
    scheduler->scheduleUpdate(r, 0, false);
    scheduler->schedule(E2D_SCHEDULE_SELECTOR(Recorder::tickA), r, 0.0f, false);
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> ranOn;

    r->onTickA = [&] {
        // Queued from a worker during the tick: still runs at the end of this tick.
        std::thread worker([&] {
            // Called from another thread while the main thread waits inside a timer. Queueing must
            // not need anything the running tick holds, or the join below would never return.
            scheduler->performFunctionInMainThread([&] {
                journal.push_back("queued");
                ranOn.push_back(std::this_thread::get_id());
                // Queued while the queue is being worked off, so it waits for the next tick;
                // running it at once would let a function that requeues itself hold up the tick
                // forever.
                scheduler->performFunctionInMainThread([&] { journal.push_back("requeued"); });
            });
        });
        worker.join();
        r->onTickA = nullptr;
    };
    scheduler->update(0.1f);  // timer's first step
    scheduler->update(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"r", "r", "r.a", "queued"}));
    scheduler->update(0.1f);
    // The requeued function comes after the next tick's update and timer, since queued work closes
    // a tick.
    EXPECT_EQ(journal, (std::vector<std::string>{"r", "r", "r.a", "queued", "r", "r.a", "requeued"}));
    ASSERT_EQ(ranOn.size(), 1u);
    EXPECT_EQ(ranOn[0], mainThread);
}

TEST_F(SchedulerTest, ManyThreadsQueueWithoutLoss)
{
    std::atomic<int> ran{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < 4; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < 250; ++i) scheduler->performFunctionInMainThread([&] { ran++; });
        });
    }
    int ticks = 0;
    // The limit on ticks ends the loop if a function gets lost; the count check below then fails
    // instead of the test hanging.
    while (ticks < 1000 && ran.load() < 1000) {
        scheduler->update(0.016f);
        ++ticks;
        // Joined only after the first tick, so that tick may empty the queue while the workers are
        // still adding to it.
        if (ticks == 1) {
            for (auto& w : workers) w.join();
        }
    }
    // One more tick after the count is reached: a function run twice would push it past 4 * 250 =
    // 1000.
    scheduler->update(0.016f);
    EXPECT_EQ(ran.load(), 1000);
}
