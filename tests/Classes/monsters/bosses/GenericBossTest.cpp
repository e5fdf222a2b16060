// The generic boss: its tables by difficulty, the cap of every hit, its routine of walking,
// pushing and throwing on a forced plan, the thrower's launch out of the bone "guai" (or from
// its fallback), the entry speed, its one bubble, its routine while it dies, and bad input.
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "BossFixture.h"
#include "base/LegacyString.h"
#include "battle/CDBulletFireAction.h"
#include "battle/CannonBall.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterThrow.h"

namespace {

using bosstest::BossFixture;
using bosstest::kFrame;

// Two ways in: a boss from standing() is driven by direct calls to move, onHurt or the throw
// methods, while a test that opens with startWithBoss lets the battle's own frames arm and drive
// it.
class GenericBoss : public BossFixture {
protected:
    // A boss as the battle places one, standing at x on the walking line.
    MonsterBoss* standing(float x)
    {
        MonsterBoss* boss = place<MonsterBoss>(992, x);
        boss->setBossFrame();
        return boss;
    }

    // The schedule as "5,-1,-1,...".
    static std::string joined(e2d::__Array* texts)
    {
        // The comma goes in front of each entry but the first, so an empty schedule gives an empty
        // string. The cast is unchecked: the array must hold strings only.
        std::ostringstream out;
        for (ssize_t i = 0; i < texts->count(); ++i)
            out << (i ? "," : "") << static_cast<e2d::__String*>(texts->getObjectAtIndex(i))->getCString();
        return out.str();
    }
    // Each copy brings its own leading comma, so the result can be hung on a list that already has
    // entries: repeated(2, "4") is ",4,4".
    static std::string repeated(int count, const char* value)
    {
        std::string out;
        for (int n = 0; n < count; ++n)
            out += std::string(",") + value;
        return out;
    }
};

TEST_F(GenericBoss, EachDifficultyHasItsLayersScheduleAndThrowerAndOtherDifficultiesTakeTheEasyOnes)
{
    startBattle(181);
    // Entries are counted from 0, and the count is one more than the throws. Easy has 13 + 13 + 5
    // = 31 entries for 30 throws, normal 14 + 10 + 6 = 30 for 29, and hard 14 for 13.
    const std::string easy = "5,-1,-1,0,0,10,0,15,0,0,6,0,0" + repeated(13, "4") + repeated(5, "2");
    const std::string normal = "4,0,0,8,0,5,0,0,13,0,0,0,5,0" + repeated(10, "4") + repeated(6, "2");
    const std::string hard = "4,0,5,1,0,8,0,0,5,0,0,5,0,0";
    // Difficulties 0 and 7 lie on either side of the known 1 to 3 and repeat the easy row in full,
    // thrower included.
    struct Case {
        int difficulty;
        const char* third;
        std::string schedule;
        int throws;
        int thrower;
    } cases[] = {{1, "2200", easy, 30, 1109}, {2, "7600", normal, 29, 1210}, {3, "12000", hard, 13, 1310},
        {0, "2200", easy, 30, 1109}, {7, "2200", easy, 30, 1109}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        // Chosen before the boss is placed, so that its tables are filled under this case's
        // difficulty and not the one before.
        chooseDifficulty(c.difficulty);
        MonsterBoss* boss = standing(900.0f);
        e2d::__Dictionary* layers = boss->getBloodDic();
        EXPECT_STREQ(static_cast<e2d::__String*>(layers->objectForKey("1"))->getCString(), "100");
        EXPECT_STREQ(static_cast<e2d::__String*>(layers->objectForKey("2"))->getCString(), "100");
        EXPECT_STREQ(static_cast<e2d::__String*>(layers->objectForKey("3"))->getCString(), c.third);
        EXPECT_FLOAT_EQ(boss->getLayerBlood(), 100.0f);
        EXPECT_FLOAT_EQ(boss->getLayerMaxBlood(), 100.0f);
        EXPECT_EQ(joined(boss->getSmallMonsterArray()), c.schedule);
        EXPECT_EQ(boss->getAddSmallWave(), 0);
        EXPECT_EQ(boss->getStage(), 0);
        EXPECT_TRUE(boss->getIsInvincible());

        // Throw after throw from the first frame's state: each takes the next entry as the
        // walk before the next push; the last entry never delays anything.
        boss->setAddSmallWave(1);
        const ssize_t entries = boss->getSmallMonsterArray()->count();
        // With the wave at 1, throw n reads entry n. On hard, throw 1 sets the timer to entry 1
        // (0) and throw 2 to entry 2 (5), while throw 13 sets 99999 although entry 13 is a 0.
        // Entry 0 is no part of this, being the walk before the first push.
        for (int n = 1; n <= c.throws; ++n) {
            boss->addMonsterSelector(battle);
            const float expected = n == c.throws
                ? 99999.0f
                : static_cast<e2d::__String*>(boss->getSmallMonsterArray()->getObjectAtIndex(n))->floatValue();
            ASSERT_FLOAT_EQ(boss->getAddSmallTimer(), expected) << "throw " << n;
        }
        EXPECT_EQ(boss->getAddSmallWave(), entries);
        // One call past the end of the schedule: the timer stays at 99999 and no thrower is added.
        // The wave has already reached the entry count, 1 + 30 = 31 on easy.
        boss->addMonsterSelector(battle);
        EXPECT_FLOAT_EQ(boss->getAddSmallTimer(), 99999.0f);
        ASSERT_EQ(boss->getMonsterArray()->count(), c.throws) << "n entries give n - 1 throws";
        auto* first = dynamic_cast<MonsterThrow*>(boss->getMonsterArray()->getObjectAtIndex(0));
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getMonsterID(), c.thrower);
        // No frame runs here, so nothing collects the throwers and the array would grow to the
        // number of throws if it were not emptied. The extra call above did not empty it either,
        // which is why the last thrower is still in it.
        EXPECT_EQ(boss->getRefreshMonsterArray()->count(), 1) << "emptied before each throw";
    }
}

TEST_F(GenericBoss, EveryHitTakesAtMostTheFirstLayerAtEveryDifficulty)
{
    startBattle(181);
    for (int difficulty : {1, 2, 3}) {
        SCOPED_TRACE(difficulty);
        chooseDifficulty(difficulty);
        MonsterBoss* boss = standing(900.0f);
        boss->setBlood(5000.0f);
        // The boss has not been armed, so it still counts as invincible, and yet the blood falls:
        // a direct onHurt does not ask for that flag. The 250 is cut to 100, and the 60 that
        // follows is taken whole, so one capped hit leaves nothing over for the next.
        boss->onHurt(ball(250.0f));
        EXPECT_FLOAT_EQ(boss->getBlood(), 4900.0f);
        boss->onHurt(ball(60.0f));
        EXPECT_FLOAT_EQ(boss->getBlood(), 4840.0f);
    }
}

// The first layer is 100 at every difficulty: a hit below it takes itself, one at it or above
// it takes 100, and the layer itself is left as it was.
TEST_F(GenericBoss, AHitAtItsLayerTakesTheLayerAndOneJustPastItNoMore)
{
    startBattle(181);
    struct Case {
        float attack, loss;
    };
    // The values close in on the cap from both sides: 99.5 passes untouched, 100 is the same with
    // or without the cap, and 100.5 loses its half. The last shows that size makes no difference
    // beyond that.
    const Case cases[] = {{99.5f, 99.5f}, {100.0f, 100.0f}, {100.5f, 100.0f}, {1.0e6f, 100.0f}};
    for (int difficulty : {1, 2, 3}) {
        chooseDifficulty(difficulty);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "difficulty " << difficulty << ", attack " << c.attack);
            // A new boss for each case, so that neither blood nor layer carries over from the hit
            // before.
            MonsterBoss* boss = standing(900.0f);
            ASSERT_FLOAT_EQ(boss->getLayerBlood(), 100.0f);
            boss->setBlood(5000.0f);
            boss->onHurt(ball(c.attack));
            EXPECT_FLOAT_EQ(5000.0f - boss->getBlood(), c.loss);
            EXPECT_FLOAT_EQ(boss->getLayerBlood(), 100.0f);
        }
    }
}

TEST_F(GenericBoss, FromAForcedPlanItWalksPushesThrowsAtTheEventAndWalksOnLooping)
{
    startWithBoss(181, 992);
    MonsterBoss* boss = armedBoss<MonsterBoss>();
    ASSERT_NE(boss, nullptr);
    // The checks on the arming frame need this stage, as the later walking count starts from here.
    ASSERT_EQ(boss->getStage(), 1) << "the boss's first frame arms it";
    EXPECT_FALSE(boss->getIsInvincible());
    EXPECT_EQ(boss->getAddSmallWave(), 1);
    EXPECT_TRUE(boss->isTalkPending);
    EXPECT_EQ(current(boss), "run_normal");
    EXPECT_TRUE(looping(boss));
    e2d::Node* bar = boss->bloodBar->getParent();
    EXPECT_EQ(bar->getPosition(), e2d::Vec2(0.0f, boss->getMonsterBodyHeight() * 2.5f));
    EXPECT_FLOAT_EQ(bar->getScale(), 1.5f);
    EXPECT_FALSE(bar->isVisible()) << "hidden on the arming frame, shown from the next";
    EXPECT_EQ(boss->getAnchorPoint(), e2d::Vec2(0.0f, 0.0f));

    // Stage by stage until the first thrower has joined the battle.
    std::vector<int> stages{boss->getStage()};
    // Despite its name this takes every change of animation, walking included. The push clips are
    // picked out at the end.
    std::vector<std::string> pushes;
    int walking = 0;
    MonsterBase* thrower = nullptr;
    // 900 frames are 15 seconds: 5 for the walk and the rest for the push up to its event. The
    // loop ends in the very frame the first thrower shows up, and the checks below on stage and
    // timer hold for that frame.
    for (int n = 0; n < 900 && !thrower; ++n) {
        steps(1);
        if (n == 0) {
            EXPECT_TRUE(bar->isVisible());
        }
        // Only changes are kept, so a stage that lasts many frames is one entry. A stage entered
        // and left within one frame is never seen here.
        if (boss->getStage() != stages.back())
            stages.push_back(boss->getStage());
        walking += boss->getStage() == 1 ? 1 : 0;
        if (pushes.empty() || pushes.back() != current(boss))
            pushes.push_back(current(boss));
        const std::vector<MonsterBase*> thrown = thrownBy(boss);
        if (!thrown.empty()) {
            ASSERT_EQ(thrown.size(), 1u);
            thrower = thrown.front();
            // The thrower passes through this array on its way into the battle. An entry left
            // behind would mean that the battle's pass had not taken it over.
            EXPECT_EQ(boss->getRefreshMonsterArray()->count(), 0) << "collected in the frame it was thrown";
        }
    }
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(thrower->getMonsterID(), 1109);
    EXPECT_TRUE(boss->getMonsterArray()->containsObject(thrower));
    // Five seconds of walking (the easy schedule's first entry), counted at a sixtieth a frame.
    EXPECT_NEAR(walking, 300, 2);
    const std::vector<int> route{1, 5, 6, 2};
    // Guards the iterator arithmetic below, which reads four entries whatever the size.
    ASSERT_GE(stages.size(), route.size());
    EXPECT_EQ(std::vector<int>(stages.begin(), stages.begin() + 4), route);
    EXPECT_EQ(boss->getStage(), 4) << "after the throw it stands out its push";
    EXPECT_EQ(boss->getAddSmallTimer(), -1.0f) << "the next walk is entry 1";

    // The end of 01_push_02 returns it to walking; entry 1 (-1) lets the next push follow at
    // once: walking again (stages 1 and 5) and the push on the third frame.
    std::vector<std::pair<int, std::string>> after;
    // Frames in stage 4 are left out, so the list starts once the push is over. It stops at the
    // first frame in stage 2, which puts the frames that led to the push at its end.
    for (int n = 0; n < 600 && (after.empty() || after.back().first != 2); ++n) {
        steps(1);
        if (boss->getStage() != 4)
            after.emplace_back(boss->getStage(), current(boss));
    }
    // The checks count back from the end, so three entries must exist. They are 5, 6 and 2, one
    // frame each, since a walk of -1 is over as soon as it begins.
    ASSERT_GE(after.size(), 3u);
    EXPECT_EQ(after[after.size() - 3], std::make_pair(5, std::string("run_normal")));
    EXPECT_EQ(after[after.size() - 2].first, 6);
    EXPECT_EQ(after.back(), std::make_pair(2, std::string("01_push_01")));
    EXPECT_EQ(boss->getMonsterArray()->count(), 1) << "one throw per fireMonster";
    std::vector<std::string> named;
    // Covers only the first loop, up to the first throw. As repeats in a row were never stored,
    // exactly two names mean that each clip started once and in this order.
    for (const std::string& p : pushes)
        if (p == "01_push_01" || p == "01_push_02")
            named.push_back(p);
    EXPECT_EQ(named, (std::vector<std::string>{"01_push_01", "01_push_02"}));
}

TEST_F(GenericBoss, TheThrowerLeavesTheBoneGuaiTurnedWithItOnTheBossArc)
{
    startBattle(181);
    MonsterBoss* boss = standing(900.0f);
    skel::SkeletonAnimation* skeleton = boss->getMonsterSkeleton();
    ASSERT_NE(skeleton, nullptr);
    skel::Bone* bone = skeleton->findBone("guai");
    ASSERT_NE(bone, nullptr);
    // Set by hand to a known angle, as no frame runs before the throw to pose the skeleton again.
    // The thrower comes out at 60, so the bone's 30 is not simply copied.
    bone->worldRotation = 30.0f;
    // Taken before the throw, in world space. The thrower's own position must equal this point
    // moved by 5 and 15.
    const e2d::Vec2 from = skeleton->convertToWorldSpace(e2d::Vec2(bone->worldX, bone->worldY));
    MonsterInfoDTO* row = monstertest::row(1109);
    // One scripted roll of 0.5 fixes the random part of the vertical offset, so the drawing order
    // below can be worked out exactly.
    GameRandom::getInstance()->script({statustest::raw(0.5)});

    boss->addSmallMonster(battle);
    ASSERT_EQ(boss->getRefreshMonsterArray()->count(), 1);
    auto* thrower = dynamic_cast<MonsterThrow*>(boss->getRefreshMonsterArray()->getObjectAtIndex(0));
    ASSERT_NE(thrower, nullptr);
    EXPECT_EQ(thrower->getParent(), boss->getParent());
    EXPECT_EQ(thrower->getPosition(), from + e2d::Vec2(5.0f, 15.0f));
    EXPECT_FLOAT_EQ(thrower->getRotation(), 60.0f);
    EXPECT_FLOAT_EQ(thrower->getScale(), 0.5f);
    EXPECT_EQ(thrower->getFather(), boss);
    EXPECT_TRUE(boss->getMonsterArray()->containsObject(thrower));
    // The cast cuts off the fraction after the subtraction, not before. With a random range of 10
    // and an offset of 5, for instance, it would be 500 - (5 + 5) = 490.
    EXPECT_EQ(
        thrower->getLocalZOrder(), static_cast<int>(500.0f - (0.5f * row->getPosOffSetYRan() + row->getPosOffSetY())));
    EXPECT_EQ(thrower->getMonsterUDID(), 0);

    auto* flight = dynamic_cast<CDBulletFireAction*>(thrower->getActionByTag(1));
    ASSERT_NE(flight, nullptr);
    EXPECT_FLOAT_EQ(flight->getDuration(), 10.0f);
    // 900 is the x this boss was placed at. The angle works out at about 0.63 - 10 = -9.37.
    EXPECT_FLOAT_EQ(flight->Angle, 1136.0f / 900.0f * 0.5f - 10.0f);
    EXPECT_EQ(flight->LaunchSpeed, e2d::Vec2(720.0f, 700.0f));
    EXPECT_EQ(flight->DriftGravity, e2d::Vec2(-20.0f, 280.0f));
    EXPECT_EQ(thrower->getState(), MonsterBase::kStateInAir);
    EXPECT_TRUE(thrower->getIsInvincible());
    EXPECT_EQ(current(thrower), "blow");
    EXPECT_TRUE(looping(thrower));
    EXPECT_FLOAT_EQ(thrower->getMonsterSkeleton()->getTimeScale(), thrower->animationScaleProduct() * 0.4f);

    // It grows to the row's scale and turns upright while it flies.
    steps(40);
    // 40 frames are about two thirds of a second, a small part of the flight's 10 seconds, so
    // turning and growing run on a shorter time of their own. They start from the 60 and 0.5
    // checked above.
    EXPECT_FLOAT_EQ(thrower->getRotation(), 0.0f);
    EXPECT_NEAR(thrower->getScale(), row->getMonsterScale(), 1e-4);
}

TEST_F(GenericBoss, WithoutTheBoneTheThrowerStartsAboveTheBossUnturned)
{
    startBattle(181);
    auto* boss = MonsterBoss::create();
    // Gives the boss its numbers but no skeleton, which is the case wanted here. That is why the
    // field, the battle's array and the position are seen to by hand instead of through
    // standing().
    monstertest::setStatsFromRow(boss, monstertest::row(992));
    held.emplace_back(boss);
    field->addChild(boss, 500);
    battle->getMonsterArray()->addObject(boss);
    boss->setPosition(e2d::Vec2(880.0f, 200.0f));
    ASSERT_EQ(boss->getMonsterSkeleton(), nullptr);
    boss->addSmallMonster(battle);
    ASSERT_EQ(boss->getRefreshMonsterArray()->count(), 1);
    auto* thrower = static_cast<MonsterBase*>(boss->getRefreshMonsterArray()->getObjectAtIndex(0));
    // The fallback is the boss's own position moved by 50 and 100: 880 + 50 and 200 + 100.
    EXPECT_EQ(thrower->getPosition(), e2d::Vec2(930.0f, 300.0f));
    EXPECT_FLOAT_EQ(thrower->getRotation(), 0.0f);
    // Only the starting point and the turn differ without the bone. The flight is started all the
    // same.
    EXPECT_NE(thrower->getActionByTag(1), nullptr);
}

TEST_F(GenericBoss, ItRushesAt200UntilX1050AndTakesItsWalkingSpeedOnlyOnce)
{
    startBattle(181);
    struct Case {
        // The line itself belongs to the field: 1050.5 still rushes, while 1050 has entered.
        float x;
        bool rushes;
    } cases[] = {{1200.0f, true}, {1050.5f, true}, {1050.0f, false}, {700.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        MonsterBoss* boss = standing(c.x);
        // A speed that neither branch gives, so the value checked below must have been set by
        // move.
        boss->setSpeed(3.0f);
        boss->move(kFrame, battle);
        EXPECT_FLOAT_EQ(boss->getSpeed(), c.rushes ? 200.0f : boss->speedProduct());
        EXPECT_EQ(boss->isEntered, !c.rushes);
    }
    // Back beyond the line after it entered: 200 again, and 200 once it returns.
    MonsterBoss* boss = standing(1000.0f);
    boss->move(kFrame, battle);
    const float walking = boss->getSpeed();
    // Without this the last check would prove nothing, as a walking speed of 200 could not be told
    // from the rush.
    EXPECT_NE(walking, 200.0f);
    boss->setPositionX(1100.0f);
    boss->move(kFrame, battle);
    boss->setPositionX(1000.0f);
    // The boss has already entered, so crossing the line again sets no speed. Even a changed
    // acceleration does not make it work out a new one.
    boss->setAcceleratedScale(2.0f);
    boss->move(kFrame, battle);
    EXPECT_FLOAT_EQ(boss->getSpeed(), 200.0f);
}

TEST_F(GenericBoss, ItsTalkTimerFallsTwiceAFrameAndItTalksOnce)
{
    startWithBoss(181, 992);
    MonsterBoss* boss = armedBoss<MonsterBoss>();
    ASSERT_NE(boss, nullptr);
    const float armed = boss->talkTimer;
    EXPECT_GE(armed, 9.0f);
    EXPECT_LE(armed, 14.0f);
    steps(30);
    // Two counts of a sixtieth over 30 frames take off a full second, where a single count would
    // take off half.
    EXPECT_NEAR(armed - boss->talkTimer, 2.0f * 30.0f * kFrame, 1e-3) << "the battle and the boss both count it";

    // At two sixtieths a frame, 0.25 runs out in about 8 frames, which is where the limit of 10
    // below comes from.
    boss->talkTimer = 0.25f;
    int shownAt = -1;
    int goneAt = -1;
    int shows = 0;
    int before = 0;
    // 600 frames take 20 seconds off a timer counted twice. Had it been armed again with 9 to 14
    // seconds, a second bubble would have come up within the loop.
    for (int n = 0; n < 600; ++n) {
        steps(1);
        const int now = bubbles(boss);
        EXPECT_LE(now, 1);
        // A rise in the count is a bubble appearing and a fall is one going. Only the first of
        // each is timed, but every rise is counted.
        if (now > before) {
            ++shows;
            if (shownAt < 0)
                shownAt = n;
        }
        if (now < before && goneAt < 0)
            goneAt = n;
        before = now;
    }
    EXPECT_EQ(shows, 1);
    ASSERT_GE(shownAt, 0);
    EXPECT_LE(shownAt, 10);
    ASSERT_GT(goneAt, shownAt);
    // The bubble's time is stretched by the skeleton's time scale: at a scale of 1 it would stay
    // for 2.5 seconds, or 150 frames.
    const float shownFor = 2.5f * boss->getMonsterSkeleton()->getTimeScale();
    EXPECT_NEAR((goneAt - shownAt) * kFrame, shownFor, 3 * kFrame);
    EXPECT_FALSE(boss->isTalkPending);
}

TEST_F(GenericBoss, ADyingBossKeepsItsRoutineAndAPushReplacingDeadStillFinishesIt)
{
    startWithBoss(181, 992);
    MonsterBoss* boss = armedBoss<MonsterBoss>();
    ASSERT_NE(boss, nullptr);
    boss->setBlood(0.0f);
    steps(1);
    ASSERT_EQ(boss->getState(), MonsterBase::kStateDying);
    ASSERT_EQ(current(boss), "dead");
    // Ends the walk at once, so that the push comes while the dead clip is still playing.
    boss->setAddSmallTimer(0.0f);
    std::vector<int> stages;
    // The same route as for a living boss, one frame a stage: 5, 6, then the push in 2. By the
    // fourth frame the boss is finished and out of the battle's array.
    for (int n = 0; n < 4; ++n) {
        steps(1);
        stages.push_back(boss->getStage());
    }
    EXPECT_EQ(stages, (std::vector<int>{5, 6, 2, 2}));
    EXPECT_EQ(boss->getState(), MonsterBase::kStateFinished) << "the push replaced dead, whose end finishes the boss";
    EXPECT_FALSE(battle->getMonsterArray()->containsObject(boss));
}

TEST_F(GenericBoss, AMissingThrowerRowOrLevelIsLoggedAndNothingIsThrown)
{
    startBattle(181);
    MonsterBoss* boss = standing(900.0f);
    removeRow(1109);
    testing::internal::CaptureStdout();
    boss->addSmallMonster(battle);
    // The capture ends before the first check, so that a failure message is not swallowed by it.
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("monster 1109 has no row"), std::string::npos) << log;
    EXPECT_EQ(boss->getMonsterArray()->count(), 0);
    EXPECT_EQ(boss->getRefreshMonsterArray()->count(), 0);
    // The rows must be back before the second half, which throws the same 1109 again.
    restoreRows();

    // No chosen level: the easy tables, said once in the log.
    e2d::RefPtr<CheckPointDTO> level = GameConfig::getInstance()->getChoosedDto();
    GameConfig::getInstance()->setChoosedDto(nullptr);
    testing::internal::CaptureStdout();
    // The capture spans both the placing and the throw, so the message is found whichever of them
    // logs it.
    MonsterBoss* lost = standing(900.0f);
    lost->addSmallMonster(battle);
    const std::string said = testing::internal::GetCapturedStdout();
    // The level is put back before the checks: a failing ASSERT leaves the test at once and would
    // otherwise leave the configuration without a level.
    GameConfig::getInstance()->setChoosedDto(level.get());
    EXPECT_NE(said.find("no level is chosen"), std::string::npos) << said;
    // The easy schedule's 13 + 13 + 5 entries.
    EXPECT_EQ(lost->getSmallMonsterArray()->count(), 31);
    ASSERT_EQ(lost->getMonsterArray()->count(), 1);
    EXPECT_EQ(static_cast<MonsterBase*>(lost->getMonsterArray()->getObjectAtIndex(0))->getMonsterID(), 1109);
}

} // namespace
