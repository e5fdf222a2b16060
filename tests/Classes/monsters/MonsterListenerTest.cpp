// The skeleton's reports through the monster's listeners, with the real kit: when ends and
// completions arrive, the end table by kind, the completion of the boss's run, key-frame
// events, and a listener changing the monster inside the game's own setAnimation.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterWizard_1.h"

#include "MonsterTestSupport.h"

using monstertest::current;
using monstertest::MonsterScreen;

namespace {

// The stage of a boss kind, or -1 for other kinds.
int stageOf(MonsterBase* m)
{
    // The boss kinds are tried one class at a time, because the stage is read through each class's
    // own getStage. A cast that does not fit gives null and falls through to the next.
    if (auto* b = dynamic_cast<MonsterBoss*>(m))
        return b->getStage();
    if (auto* b = dynamic_cast<MonsterBoss_3*>(m))
        return b->getStage();
    if (auto* b = dynamic_cast<MonsterBoss_SnowBall*>(m))
        return b->getStage();
    if (auto* b = dynamic_cast<MonsterBoss_FireMan*>(m))
        return b->getStage();
    if (auto* b = dynamic_cast<MonsterBoss_Ship*>(m))
        return b->getStage();
    // A null pointer also ends here, since casting null gives null. So does MonsterCharge,
    // although it has a stage of its own; a test that uses the charger must cast to it directly.
    return -1;
}

// The counterpart of stageOf. A monster that fits none of the five classes is left alone, so a
// table can call this for all its rows, with or without a stage.
void setStage(MonsterBase* m, int stage)
{
    if (auto* b = dynamic_cast<MonsterBoss*>(m))
        b->setStage(stage);
    if (auto* b = dynamic_cast<MonsterBoss_3*>(m))
        b->setStage(stage);
    if (auto* b = dynamic_cast<MonsterBoss_SnowBall*>(m))
        b->setStage(stage);
    if (auto* b = dynamic_cast<MonsterBoss_FireMan*>(m))
        b->setStage(stage);
    if (auto* b = dynamic_cast<MonsterBoss_Ship*>(m))
        b->setStage(stage);
}

} // namespace

// The kit's report timing that the listeners rely on, pinned on a monster skeleton file.
TEST_F(MonsterScreen, KitReportsEndsWhileCurrentAndCompletionsPerPass)
{
    skel::SkeletonAnimation* s = skel::SkeletonAnimation::createWithFile("monster3.json", "monster3.atlas", 1.0f);
    ASSERT_NE(s, nullptr);
    scene->addChild(s);
    std::vector<std::string> reports;
    // The name is looked up when a listener runs, not when the animation is set, so each report
    // shows which entry the track held at that moment. An empty track gives "(none)".
    auto name = [s](int track) {
        const skel::TrackEntry* e = s->getCurrent(track);
        return e && e->animation ? e->animation->name : std::string("(none)");
    };
    s->setStartListener([&](int t) { reports.push_back("start " + name(t)); });
    s->setEndListener([&](int t) { reports.push_back("end " + name(t)); });
    s->setCompleteListener([&](int t, int) { reports.push_back("complete " + name(t)); });

    // The track is empty before "move", so that call reports only a start. The second call has an
    // entry to replace and reports an end before its own start.
    s->setAnimation(0, "move", true);
    s->setAnimation(0, "hit", false);
    // The end of the replaced entry came while it was current, before setAnimation returned.
    EXPECT_EQ(reports, (std::vector<std::string>{"start move", "end move", "start hit"}));
    reports.clear();
    for (int i = 0; i < 90; ++i)
        frame(); // 1.5 s: "hit" lasts 1 s
    EXPECT_EQ(reports, (std::vector<std::string>{"complete hit", "end hit"}));
    // An entry that does not loop leaves the track after its pass. The report still read "end hit"
    // and not "end (none)", so the entry was in place while the listener ran.
    EXPECT_EQ(s->getCurrent(0), nullptr);

    reports.clear();
    // The track is empty again, so no end precedes this start. A looping entry reports a
    // completion after each pass and no end while it keeps playing.
    s->setAnimation(0, "run", true);
    for (int i = 0; i < 150; ++i)
        frame(); // 2.5 s: two passes
    EXPECT_EQ(reports, (std::vector<std::string>{"start run", "complete run", "complete run"}));
}

// Each case starts a monster in the dying state, plays one animation and replaces it at once. The
// replacement forces the end report without running a frame, so the checks see the end listener's
// work alone.
TEST_F(MonsterScreen, EndTableByKindAndAnimation)
{
    struct Case {
        const char* kind;
        // A factory and not an object, so that each case works on a fresh monster.
        std::function<MonsterBase*()> make;
        // The number of the data row the monster is set up from. It matters beyond the class: rows
        // 4 and 3 are both plain MonsterBase, yet "dead" acts differently on them.
        int row;
        const char* animation;
        // 11 is the dying state set before the end, so it means unchanged; 4 is the finished
        // state.
        int state;     // State after the end
        // The test starts at stage 5, so 5 means the end left the stage alone and 1 means it was
        // reset.
        int stage;     // stage after the end (-1: no stage)
        bool fallDown; // IsCanFallDown after the end
    };
    auto base = [] { return MonsterBase::create(); };
    auto barrier = [] { return MonsterBarrier::create(); };
    auto boss = [] { return MonsterBoss::create(); };
    auto snow = [] { return MonsterBoss_SnowBall::create(); };
    auto boss3 = [] { return MonsterBoss_3::create(); };
    auto fire = [] { return MonsterBoss_FireMan::create(); };
    auto ship = [] { return MonsterBoss_Ship::create(); };
    // Names are matched exactly and by kind. "Dead" finishes the barrier and the fire boss but not
    // the walker, and "dead" the reverse. The flier's "dead" only lets it fall, and "dead_end" is
    // what finishes it.
    const std::vector<Case> cases = {
        {"flier", base, 4, "dead", 11, -1, true},
        {"flier", base, 4, "dead_end", 4, -1, false},
        {"walker", base, 3, "dead", 4, -1, false},
        {"walker", base, 3, "dead_end", 11, -1, false},
        {"walker", base, 3, "Dead", 11, -1, false},
        {"walker", base, 3, "hit", 11, -1, false},
        {"barrier", barrier, 3, "dead-gai", 4, -1, false},
        {"barrier", barrier, 3, "Dead", 4, -1, false},
        {"barrier", barrier, 3, "Dead2", 4, -1, false},
        {"barrier", barrier, 3, "dead", 11, -1, false},
        {"boss", boss, 992, "01_push_01", 11, 5, false},
        {"boss", boss, 992, "01_push_02", 11, 1, false},
        {"boss", boss, 992, "dead", 4, 5, false},
        {"boss", boss, 992, "skill", 11, 5, false},
        {"snowball boss", snow, 995, "01_push_02", 11, 1, false},
        {"snowball boss", snow, 995, "dead", 11, 5, false},
        {"third boss", boss3, 994, "skill", 11, 1, false},
        {"third boss", boss3, 994, "die", 4, 5, false},
        {"third boss", boss3, 994, "01_push_02", 11, 5, false},
        {"fire boss", fire, 991, "skill", 11, 1, false},
        {"fire boss", fire, 991, "Dead", 4, 5, false},
        {"fire boss", fire, 991, "dead", 11, 5, false},
        {"boss ship", ship, 993, "skill", 11, 5, false},
        {"boss ship", ship, 993, "dead", 4, 5, false},
    };
    for (const Case& c : cases) {
        MonsterBase* m = c.make();
        monstertest::setUpFromRow(m, monstertest::row(c.row));
        scene->addChild(m);
        // Dying and stage 5 differ from the finished state and from stage 1, so a change made by
        // an end can be told from no change.
        m->setState(MonsterBase::kStateDying);
        setStage(m, 5);
        const int stage = c.stage == -1 ? stageOf(m) : c.stage;
        // The end of "move", replaced, changes nothing for any kind.
        m->playAnimation(0, c.animation, false);
        EXPECT_EQ(m->getState(), MonsterBase::kStateDying) << c.kind << " move";
        // Kinds without a stage compare -1 with -1 here; the bosses must still be in stage 5.
        EXPECT_EQ(stageOf(m), stageOf(m) == -1 ? -1 : 5) << c.kind << " move";
        // The end of the animation, reported while it is replaced.
        m->playAnimation(0, "idle", true);
        EXPECT_EQ(m->getState(), c.state) << c.kind << " " << c.animation;
        EXPECT_EQ(stageOf(m), stage) << c.kind << " " << c.animation;
        EXPECT_EQ(m->getIsCanFallDown(), c.fallDown) << c.kind << " " << c.animation;
    }
}

TEST_F(MonsterScreen, ADeathAnimationThatPlaysThroughFinishesTheMonster)
{
    MonsterBase* walker = spawn<MonsterBase>(3);
    MonsterBase* flier = spawn<MonsterBase>(4);
    walker->setState(MonsterBase::kStateDying);
    walker->playAnimation(0, "dead", false);
    flier->setState(MonsterBase::kStateDying);
    flier->playAnimation(0, "dead", false);
    // Thirty frames are half a second, before the death has played out: the monster finishes on
    // the end report, not when the animation starts.
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(walker->getState(), MonsterBase::kStateDying);
    // Seventy frames in all, about 1.17 s, carry both deaths past their end.
    for (int i = 0; i < 40; ++i)
        frame();
    EXPECT_EQ(walker->getState(), MonsterBase::kStateFinished);
    // The same end gives the flier only its permission to fall. It stays in the dying state until
    // "dead_end" has ended too.
    EXPECT_TRUE(flier->getIsCanFallDown());
    EXPECT_EQ(flier->getState(), MonsterBase::kStateDying);
    flier->playAnimation(0, "dead_end", false);
    for (int i = 0; i < 70; ++i)
        frame();
    EXPECT_EQ(flier->getState(), MonsterBase::kStateFinished);
}

TEST_F(MonsterScreen, TheBossRunCompletingInStageFiveGivesStageSix)
{
    // Two bosses play the same run and differ only in stage, so the one that changes shows that
    // the completion acts in stage 5 and not in stage 4.
    MonsterBoss* boss = spawn<MonsterBoss>(992);
    MonsterBoss* other = spawn<MonsterBoss>(992);
    boss->setStage(5);
    other->setStage(4);
    boss->playAnimation(0, "run_normal", true);
    other->playAnimation(0, "run_normal", true);
    MonsterBase* walker = spawn<MonsterBase>(3);
    walker->playAnimation(0, "run_normal", true);
    // run_normal lasts 1 s at the row's time scale 0.4: one pass in 2.5 s.
    for (int i = 0; i < 120; ++i)
        frame();
    // 120 frames are 2 s, and at scale 0.4 that is 0.8 s of animation, short of a full pass.
    EXPECT_EQ(boss->getStage(), 5);
    // 180 frames are 3 s, or 1.2 s of animation: exactly one completion has arrived.
    for (int i = 0; i < 60; ++i)
        frame();
    EXPECT_EQ(boss->getStage(), 6);
    EXPECT_EQ(other->getStage(), 4);
    EXPECT_EQ(walker->getState(), MonsterBase::kStateWalking);
}

TEST_F(MonsterScreen, StopAndRunHaltAndResumeTheWalkAcrossAnimationChanges)
{
    MonsterBase* m = spawn<MonsterBase>(3);
    // The events are passed in by hand, so the checks do not depend on what the skeleton file
    // keys.
    m->animationEvent(0, "run"); // without a stop: nothing
    EXPECT_FALSE(m->isMoveStopped);
    // Event names are case-sensitive: "Stop" is ignored.
    m->animationEvent(0, "Stop");
    EXPECT_FALSE(m->isMoveStopped);
    m->animationEvent(0, "stop");
    EXPECT_TRUE(m->isMoveStopped);
    // The halt is kept on the monster and not on the track, so it outlasts the animation during
    // which it came. Only a "run" event lifts it in this test.
    m->playAnimation(0, "hit", false);
    m->playAnimation(0, "move", true);
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_TRUE(m->isMoveStopped);
    m->animationEvent(0, "castFire");
    EXPECT_TRUE(m->isMoveStopped);
    m->animationEvent(0, "run");
    EXPECT_FALSE(m->isMoveStopped);
    // Halting is a flag beside the state: the monster counts as walking throughout.
    EXPECT_EQ(m->getState(), MonsterBase::kStateWalking);
}

TEST_F(MonsterScreen, CastTriggersPutEachBossIntoStageThreeAndNothingElse)
{
    struct Case {
        const char* kind;
        std::function<MonsterBase*()> make;
        const char* event;
        bool triggers;
    };
    auto boss = [] { return MonsterBoss::create(); };
    auto boss3 = [] { return MonsterBoss_3::create(); };
    auto snow = [] { return MonsterBoss_SnowBall::create(); };
    auto fire = [] { return MonsterBoss_FireMan::create(); };
    auto ship = [] { return MonsterBoss_Ship::create(); };
    auto charge = [] { return MonsterCharge::create(); };
    const std::vector<Case> cases = {
        {"boss", boss, "fireMonster", true},
        {"boss", boss, "castFire", false},
        {"third boss", boss3, "fireMonster", true},
        {"third boss", boss3, "castFire", false},
        {"snowball boss", snow, "fireMonster", true},
        {"snowball boss", snow, "castFire", false},
        {"fire boss", fire, "castFire", true},
        {"fire boss", fire, "fireMonster", false},
        {"boss ship", ship, "fireMonster", false},
        {"boss ship", ship, "castFire", false},
        {"charger", charge, "fireMonster", false},
        {"boss", boss, "firemonster", false},
    };
    for (const Case& c : cases) {
        // From 2 and 5 a trigger must move the stage to 3, and from 3 it must leave it there. For
        // example, "castFire" leaves the plain boss at 5 but takes the fire boss from 5 to 3.
        for (int before : {2, 3, 5}) {
            // The monster is neither set up from a row nor added to the scene; animationEvent
            // needs no skeleton for these names.
            MonsterBase* m = c.make();
            setStage(m, before);
            // setStage and stageOf do not know the charger, so its stage is set and read through
            // its own class.
            if (auto* ch = dynamic_cast<MonsterCharge*>(m))
                ch->setStage(before);
            m->animationEvent(0, c.event);
            const int expected = c.triggers ? 3 : before;
            if (auto* ch = dynamic_cast<MonsterCharge*>(m)) {
                EXPECT_EQ(ch->getStage(), expected) << c.kind << " " << c.event;
            } else {
                EXPECT_EQ(stageOf(m), expected) << c.kind << " " << c.event << " from " << before;
            }
            EXPECT_FALSE(m->isMoveStopped);
        }
    }
}

TEST_F(MonsterScreen, KeyedEventsReachTheMonsterThroughItsSkeleton)
{
    // The placeholder skeletons key "fireMonster" half-way through "skill" and "01_push_02",
    // and the fire boss's "skill" keys "castFire".
    MonsterBoss_3* boss3 = spawn<MonsterBoss_3>(994);
    MonsterBoss_FireMan* fire = spawn<MonsterBoss_FireMan>(991);
    MonsterBoss* boss = spawn<MonsterBoss>(992);
    // Stage 2 is neither the 3 of the cast nor the 1 of the end, so reaching either must come from
    // a report.
    boss3->setStage(2);
    fire->setStage(2);
    boss->setStage(2);
    boss3->playAnimation(0, "skill", false);
    fire->playAnimation(0, "skill", false);
    boss->playAnimation(0, "01_push_02", false);
    // Stage 3 lasts only until the animation ends, and the three may reach it in different frames,
    // so each sighting is remembered.
    bool boss3Cast = false, fireCast = false, bossCast = false;
    // The limit of 600 frames, 10 s, makes a missing event fail the test instead of hanging it.
    for (int i = 0; i < 600 && !(boss3Cast && fireCast && bossCast); ++i) {
        frame();
        boss3Cast = boss3Cast || boss3->getStage() == 3;
        fireCast = fireCast || fire->getStage() == 3;
        bossCast = bossCast || boss->getStage() == 3;
    }
    EXPECT_TRUE(boss3Cast);
    EXPECT_TRUE(fireCast);
    EXPECT_TRUE(bossCast);
    // The ends then return each to stage 1.
    for (int i = 0; i < 600 && (boss3->getStage() != 1 || fire->getStage() != 1 || boss->getStage() != 1); ++i)
        frame();
    EXPECT_EQ(boss3->getStage(), 1);
    EXPECT_EQ(fire->getStage(), 1);
    EXPECT_EQ(boss->getStage(), 1);
}

TEST_F(MonsterScreen, AListenerChangesTheMonsterInsideTheGamesOwnSetAnimation)
{
    // End listeners run inside playAnimation, so a caller must expect stage and state to have
    // changed when it returns, and must set beforehand what the listener reads.
    MonsterBoss* boss = spawn<MonsterBoss>(992);
    boss->setStage(4);
    boss->playAnimation(0, "01_push_02", false);
    // Replacing it reports its end before playAnimation returns: stage 1 is already set.
    boss->playAnimation(0, "run_normal", true);
    EXPECT_EQ(boss->getStage(), 1);
    // The listener's change of stage does not disturb the replacement: the new animation still
    // ends up on the track.
    EXPECT_EQ(current(boss), "run_normal");

    // A kill: State 11, then "dead"; the end of the walk replaced changes nothing, and the
    // death's own end finishes the monster.
    MonsterBase* walker = spawn<MonsterBase>(3);
    walker->setState(MonsterBase::kStateDying);
    walker->playAnimation(0, "dead", false);
    EXPECT_EQ(walker->getState(), MonsterBase::kStateDying);
    EXPECT_EQ(current(walker), "dead");
    // No frame has run, so "dead" is cut short at its very start. Its end is still reported and
    // finishes the monster, just as a death played through would.
    walker->playAnimation(0, "idle", true);
    EXPECT_EQ(walker->getState(), MonsterBase::kStateFinished);
}
