// Track playback: replace and queue rules, the order and timing of every report, events per pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "SkelFixtures.h"
#include "skel/Animation.h"
#include "skel/AnimationState.h"
#include "skel/Skeleton.h"

using namespace skel;
using Log = std::vector<std::string>;

namespace {

// Records reports the way the game's listeners read them: the name comes from the track's
// current entry at the moment of the report.
class Recorder {
public:
    // The listeners capture this object's address, so it must stay in place for as long as the
    // state can report. A test that sets a listener of its own replaces the one installed here.
    explicit Recorder(AnimationState& state) : _state(state) {
        state.setStartListener([this](int track) { log.push_back("start " + current(track)); });
        state.setEndListener([this](int track) { log.push_back("end " + current(track)); });
        state.setCompleteListener(
            [this](int track, int loops) { log.push_back("complete " + current(track) + " " + std::to_string(loops)); });
        state.setEventListener([this](int track, Event* e) {
            // The int value is added only when it is not 0: "event fireMonster 7 in walk", but
            // "event stop in walk".
            log.push_back("event " + e->data->name + (e->intValue ? " " + std::to_string(e->intValue) : "") + " in " +
                          current(track));
        });
    }
    // Looked up while the report is being made, so "end dead" in the log also proves that "dead"
    // was still the track's current entry when its end was reported. A track with no entry reads
    // "-".
    std::string current(int track) const {
        const TrackEntry* entry = getCurrent(&_state, track);
        return entry && entry->animation ? entry->animation->name : "-";
    }
    // Empties the log as it hands it over, so each expectation covers just the reports since the
    // last call.
    Log take() {
        Log out;
        out.swap(log);
        return out;
    }
    Log log;

private:
    AnimationState& _state;
};

class AnimationStateTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(data); }
    // The order of these members matters: the state is built from the data and the recorder from
    // the state, and they are destroyed in reverse. All three exist before SetUp runs, where a
    // failed check keeps the test body from starting.
    std::unique_ptr<SkeletonData> data = skeltest::readRig();
    AnimationState state{data.get()};
    Recorder recorder{state};
};

}  // namespace

TEST_F(AnimationStateTest, SetAnimationReportsEndWhileCurrentThenStartBeforeReturning) {
    ASSERT_TRUE(state.setAnimation(0, "walk", true));
    EXPECT_EQ(recorder.take(), (Log{"start walk"}));
    // No update runs between this call and the check, so both reports must come from inside
    // setAnimation: the end while "walk" is still current, the start once "Attack" has taken its
    // place.
    TrackEntry* attack = state.setAnimation(0, "Attack", false);
    ASSERT_TRUE(attack);
    EXPECT_EQ(recorder.take(), (Log{"end walk", "start Attack"}));
    EXPECT_EQ(getCurrent(&state, 0), attack);
    // Unknown names and tracks change nothing and report nothing.
    EXPECT_EQ(state.setAnimation(0, "attack", false), nullptr);
    EXPECT_EQ(state.setAnimation(-1, "walk", false), nullptr);
    // Valid tracks run from 0 to kMaxTracks - 1, so this is the first index past the range. The
    // names around it differ from real ones only in case, which is enough to miss.
    EXPECT_EQ(state.setAnimation(AnimationState::kMaxTracks, "walk", false), nullptr);
    EXPECT_EQ(state.addAnimation(0, "Walk", false, 0), nullptr);
    EXPECT_TRUE(recorder.take().empty());
    EXPECT_EQ(getCurrent(&state, 0), attack);
    EXPECT_EQ(getCurrent(&state, 5), nullptr);
    EXPECT_EQ(getCurrent(nullptr, 0), nullptr);
}

TEST_F(AnimationStateTest, OnceThroughWithNothingQueuedCompletesEndsAndClears) {
    state.setAnimation(0, "dead", false);
    recorder.take();
    state.update(0.3f);
    EXPECT_TRUE(recorder.take().empty());
    // "dead" lasts 0.5 s. The first 0.3 s stays inside it and this one reaches 0.6 s, so
    // completion and end come from the same update.
    state.update(0.3f);
    EXPECT_EQ(recorder.take(), (Log{"complete dead 1", "end dead"}));
    EXPECT_EQ(getCurrent(&state, 0), nullptr);
    state.update(1.0f);
    EXPECT_TRUE(recorder.take().empty());
}

TEST_F(AnimationStateTest, QueuedAnimationTakesOverWithTheSamePair) {
    state.setAnimation(0, "dead", false);
    // A delay of 0 makes "walk" wait for the end of "dead". The entry returned here is the very
    // one that becomes current later, so a caller may hold on to it while it waits.
    TrackEntry* queued = state.addAnimation(0, "walk", true, 0);
    ASSERT_TRUE(queued);
    EXPECT_EQ(recorder.take(), (Log{"start dead"}));
    state.update(0.49f);
    EXPECT_EQ(recorder.take(), (Log{}));
    state.update(0.02f);
    // The 0.01 s carried into "walk" passes its event at 0.
    EXPECT_EQ(recorder.take(), (Log{"complete dead 1", "end dead", "start walk", "event stop in walk"}));
    EXPECT_EQ(getCurrent(&state, 0), queued);
    // 0.49 + 0.02 is 0.51 s, and "dead" uses 0.5 s of it. The rest must reach the next entry, or
    // chained animations would lose a little time at every change.
    EXPECT_NEAR(queued->time, 0.01f, 1e-5);
}

TEST_F(AnimationStateTest, QueueOnAnEmptyTrackStartsAtOnceAndSetDropsTheQueue) {
    state.addAnimation(0, "dead", false, 0);
    EXPECT_EQ(recorder.take(), (Log{"start dead"}));
    state.addAnimation(0, "Dead", false, 0);
    state.setAnimation(0, "walk", false);  // replaces "dead" and forgets "Dead"
    EXPECT_EQ(recorder.take(), (Log{"end dead", "start walk"}));
    // One step covers the whole pass, so its events must come out in time order and ahead of the
    // completion. "Dead" must not start afterwards, as the queue went with the replaced entry.
    state.update(1.0f);
    EXPECT_EQ(recorder.take(),
              (Log{"event stop in walk", "event run in walk", "event fireMonster 7 in walk", "complete walk 1", "end walk"}));
    EXPECT_EQ(getCurrent(&state, 0), nullptr);
}

TEST_F(AnimationStateTest, QueueDelaysCountFromThePredecessor) {
    struct Case {
        float delay;
        float dueAfter;  // seconds of "walk" (looping, 1 s) before "dead" takes over
    } cases[] = {{0.0f, 1.0f}, {0.4f, 0.4f}, {-0.25f, 0.75f}, {2.5f, 2.5f}};
    for (const Case& c : cases) {
        AnimationState s(data.get());
        std::vector<std::string> starts;
        s.setStartListener([&](int track) { starts.push_back(getCurrent(&s, track)->animation->name); });
        s.setAnimation(0, "walk", true);
        s.addAnimation(0, "dead", false, c.delay);
        // The two updates stop 0.01 s before and 0.01 s after the due time, which pins the change
        // down without depending on exact float sums.
        s.update(c.dueAfter - 0.01f);
        EXPECT_EQ(getCurrent(&s, 0)->animation->name, "walk") << c.delay;
        s.update(0.02f);
        EXPECT_EQ(getCurrent(&s, 0)->animation->name, "dead") << c.delay;
        EXPECT_EQ(starts, (std::vector<std::string>{"walk", "dead"})) << c.delay;
    }
}

TEST_F(AnimationStateTest, LoopingCompletesEveryPassAndNeverEnds) {
    state.setAnimation(0, "walk", true);
    recorder.take();
    state.update(0.6f);
    EXPECT_EQ(recorder.take(), (Log{"event stop in walk", "event run in walk"}));
    state.update(0.6f);  // to 1.2: the end of pass 1, then pass 2 from its start
    // The event at 0 belongs to the pass that is starting, so it follows the completion of the
    // pass before it.
    EXPECT_EQ(recorder.take(), (Log{"event fireMonster 7 in walk", "complete walk 1", "event stop in walk"}));
    state.update(2.0f);  // to 3.2: two whole passes in one step, each event once per pass
    // The number after "complete walk" counts passes since the entry began, not within this
    // update: the step from 1.2 to 3.2 reports 2 and then 3.
    EXPECT_EQ(recorder.take(), (Log{"event run in walk", "event fireMonster 7 in walk", "complete walk 2",
                                    "event stop in walk", "event run in walk", "event fireMonster 7 in walk",
                                    "complete walk 3", "event stop in walk"}));
    ASSERT_TRUE(getCurrent(&state, 0));
    EXPECT_EQ(getCurrent(&state, 0)->animation->name, "walk");
}

TEST_F(AnimationStateTest, EventsFireOnceWhateverTheStepSize) {
    // 0.25 and 0.5 land exactly on the pass ends and the event at 0.5, where an event could be
    // lost or sent twice; the others step across them at uneven places.
    const float steps[] = {0.001f, 0.013f, 0.1f, 0.25f, 0.5f, 0.7f};
    for (float step : steps) {
        AnimationState s(data.get());
        int stops = 0, runs = 0, fires = 0, completes = 0;
        s.setEventListener([&](int, Event* e) {
            stops += e->data->name == "stop";
            runs += e->data->name == "run";
            fires += e->data->name == "fireMonster";
        });
        s.setCompleteListener([&](int, int) { ++completes; });
        s.setAnimation(0, "walk", true);
        // Three whole passes and a bit; the count of steps, not their sum, decides where it ends.
        const int count = int(3.25f / step);
        for (int i = 0; i < count; ++i) s.update(step);
        // The entry's time keeps growing over the passes, so its whole part is the number of
        // passes finished. Reading it back brings in the same rounding the playback had. With a
        // step of 0.7 there are 4 steps, 2.8 s: 2 completions, 3 stops and 3 runs.
        const float played = getCurrent(&s, 0)->time;
        const int whole = int(played);
        EXPECT_EQ(completes, whole) << step;
        EXPECT_EQ(fires, whole) << step;
        // One more than the finished passes, since "stop" sits at 0 and the pass under way has
        // already sent it.
        EXPECT_EQ(stops, whole + 1) << step;
        EXPECT_EQ(runs, whole + (played - float(whole) >= 0.5f ? 1 : 0)) << step;
    }
}

TEST_F(AnimationStateTest, ListenersMayReplaceTheAnimationTheyReport) {
    // The game's pattern: when "Attack" completes, go back to walking.
    state.setCompleteListener([this](int track, int) {
        recorder.log.push_back("complete " + recorder.current(track));
        if (recorder.current(track) == "Attack") state.setAnimation(track, "walk", true);
    });
    state.setAnimation(0, "Attack", false);
    state.addAnimation(0, "Dead", false, 0);  // dropped by the listener's replacement
    recorder.take();
    // The step runs past the end of "Attack" and the listener replaces it in the middle of the
    // update. The update must then leave the new entry alone: no second end, no queued "Dead", and
    // no leftover time played into "walk", whose event at 0 waits for the next update.
    state.update(1.5f);
    EXPECT_EQ(recorder.take(), (Log{"complete Attack", "end Attack", "start walk"}));
    state.update(0.1f);
    EXPECT_EQ(recorder.take(), (Log{"event stop in walk"}));
    EXPECT_EQ(getCurrent(&state, 0)->animation->name, "walk");
}

TEST_F(AnimationStateTest, TracksPlayApartAndApplyInOrder) {
    Skeleton skeleton(data.get());
    state.setAnimation(0, "walk", true);
    state.setAnimation(1, "Attack", false);
    recorder.take();
    state.timeScale = 0.5f;
    state.update(0.5f);  // 0.25 s of play
    state.apply(skeleton);
    // Each track shows on a different bone. "walk" at 0.25 s has turned the arm by 45 from its 90,
    // and "Attack" at 0.25 s has moved the hand half of the way from 5 to 10.
    EXPECT_NEAR(skeleton.findBone("arm")->rotation, 135.0f, 1e-3);
    EXPECT_NEAR(skeleton.findBone("hand")->x, 7.5f, 1e-4);
    // At half speed this adds 0.8 s, for 1.05 s in all. The log also holds reports from "walk", so
    // the end of "Attack" is searched for instead of comparing the whole list.
    state.update(1.6f);  // track 1 reaches its end; track 0 keeps looping
    Log log = recorder.take();
    EXPECT_NE(std::find(log.begin(), log.end(), "end Attack"), log.end());
    EXPECT_EQ(getCurrent(&state, 1), nullptr);
    EXPECT_TRUE(getCurrent(&state, 0));
}

TEST_F(AnimationStateTest, AnEndListenerThatReplacesReportsThatEndOnce) {
    // The game's pattern: when "dead" ends, show the next animation at once.
    state.setEndListener([this](int track) {
        recorder.log.push_back("end " + recorder.current(track));
        if (recorder.current(track) == "dead") state.setAnimation(track, "Dead", false);
    });
    for (bool queued : {false, true}) {
        // On the second round this replaces the "Dead" left by the first. Its end report does not
        // match "dead", so the listener adds nothing, and take() below clears what was logged.
        state.setAnimation(0, "dead", false);
        if (queued) state.addAnimation(0, "walk", true, 0);  // dropped: the listener's choice wins
        recorder.take();
        state.update(0.6f);
        EXPECT_EQ(recorder.take(), (Log{"complete dead 1", "end dead", "start Dead"})) << queued;
        EXPECT_EQ(getCurrent(&state, 0)->animation->name, "Dead");
    }
}

TEST_F(AnimationStateTest, HugeStepsReportABoundedNumberOfPasses) {
    int completes = 0, events = 0;
    state.setCompleteListener([&](int, int) { ++completes; });
    state.setEventListener([&](int, Event*) { ++events; });
    state.setAnimation(0, "walk", true);
    // The limits below leave room for three steps of a thousand passes, with one to spare on each.
    // Four full ones would break them, so the infinite step may not add a share of its own.
    const float steps[] = {1.0e30f, 1.0e6f, 1.0e6f, std::numeric_limits<float>::infinity(), 0.5f};
    for (float step : steps) state.update(step);
    // At most a thousand passes each step; a step past a million seconds counts as a million.
    EXPECT_GT(completes, 1000);
    EXPECT_LE(completes, 3 * 1001);
    EXPECT_LE(events, 3 * 1001 * 3 + 3);
    const TrackEntry* walk = getCurrent(&state, 0);
    ASSERT_TRUE(walk);
    // Three steps of a million seconds must not simply pile up in the clock. Below two million,
    // neighbouring floats are at most 0.125 s apart, so a step of 0.5 s still moves it.
    EXPECT_LT(walk->time, 2.0e6f);
    Skeleton skeleton(data.get());
    state.apply(skeleton);
    // An infinite or NaN time would spread through the key interpolation into the bones and show
    // here.
    EXPECT_TRUE(std::isfinite(skeleton.findBone("arm")->rotation));
}
