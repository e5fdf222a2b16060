// The charger's stages: the countdown on screen, the charge at speed 500 with its afterimages,
// sound and bubble, the walk coming back only from State 13, stone, and the online report and
// mirror start.
#include <gtest/gtest.h>

#include "KindsFixture.h"
#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterChick.h"
#include "skel/SkeletonAnimation.h"

namespace {

using kindstest::fractionOf;
using kindstest::kFrame;
using statustest::raw;

constexpr int kCharger = 99;

// Supplies chargers that already walk, and a way to run a charge to its end without assuming its
// exact frame count.
class ChargeTest : public kindstest::KindsFixture {
protected:
    // The default x of 600 lies on screen, where the countdown runs. Tests that need another state
    // set it afterwards, over the walking state given here.
    MonsterCharge* charger(float x = 600.0f)
    {
        MonsterCharge* c = walker<MonsterCharge>(kCharger, x);
        c->setState(MonsterBase::kStateWalking);
        return c;
    }
    // Steps until the charge has ended (Stage 3), at most `limit` frames; the frame count.
    int chargeThrough(MonsterCharge* c, int limit = 60)
    {
        // The frame that leaves Stage 2 is counted too. A charge of 0.4 s needs about 24 frames,
        // so reaching the limit of 60 means that it did not end.
        int n = 0;
        while (c->getStage() == 2 && n < limit) {
            c->move(kFrame, battle);
            ++n;
        }
        return n;
    }
};

TEST_F(ChargeTest, TheCountdownRunsOnlyWalkingUnafraidAndOnScreen)
{
    struct Case {
        int state;
        bool afraid;
        bool offScreen;
        bool counts;
    } cases[] = {
        {2, false, false, true},
        {2, true, false, false},
        {2, false, true, false},
        {5, false, false, false},
        {9, false, false, false},
        {13, false, false, false},
    };
    for (const Case& c : cases) {
        // Each case gets its own charger, so no state or timer carries over from the case before.
        MonsterCharge* m = charger(c.offScreen ? winWidth() + 100.0f : 600.0f);
        m->setState(c.state);
        m->setIsFearState(c.afraid);
        m->setChargeTimer(3.0f);
        m->move(0.5f, battle);
        EXPECT_FLOAT_EQ(m->getChargeTimer(), c.counts ? 2.5f : 3.0f) << c.state << c.afraid << c.offScreen;
        EXPECT_EQ(m->getStage(), 0);
    }
}

TEST_F(ChargeTest, AChargeDashesAtFiveHundredLeavesAfterimagesAndRestoresTheWalk)
{
    MonsterCharge* c = charger();
    // The first countdown is drawn from 5 up to but not including 10 seconds, so the test checks
    // the range and then sets the timer itself.
    ASSERT_GE(c->getChargeTimer(), 5.0f);
    ASSERT_LT(c->getChargeTimer(), 10.0f);
    // A slow of one half separates the two speeds: the charge must ignore it and run at 500, while
    // the walk afterwards must include it.
    c->setBulletSlowSpdScale(0.5f);
    c->setChargeTimer(0.0f);
    // Starting takes two steps. This one, with the timer at zero, only moves to Stage 1; the next
    // one begins the charge.
    c->move(kFrame, battle);
    EXPECT_EQ(c->getStage(), 1);
    EXPECT_TRUE(online().empty()); // single player reports nothing

    const int imagesBefore = afterimages();
    GameRandom::getInstance()->script({raw(0.9)}); // the bubble's draw
    c->move(kFrame, battle);
    EXPECT_EQ(c->getState(), MonsterBase::kStateCharging);
    EXPECT_EQ(c->getStage(), 2);
    EXPECT_FLOAT_EQ(c->getSpeed(), 500.0f);
    // The same timer now measures the charge itself, so the walking countdown is gone and has to
    // be drawn anew afterwards.
    EXPECT_FLOAT_EQ(c->getChargeTimer(), 0.4f);
    EXPECT_EQ(monstertest::current(c), "charge");
    EXPECT_EQ(soundsNamed("zi_charge.mp3"), 1);
    EXPECT_NE(c->getChildByTag(MonsterBase::kTalkTag), nullptr);

    const float x0 = c->getPositionX();
    const int frames = chargeThrough(c);
    // About 0.4 s of frames, and the one that ends it; each moves at the charge's speed.
    EXPECT_GE(frames, 24);
    EXPECT_LE(frames, 26);
    // 25 frames at 500 points a second are about 208 points, to the left.
    EXPECT_NEAR(x0 - c->getPositionX(), 500.0f * static_cast<float>(frames) * kFrame, 1.0f);
    const int made = afterimages() - imagesBefore;
    // One afterimage about every five frames, which makes four to six over the charge.
    EXPECT_GE(made, 4);
    EXPECT_LE(made, 6);
    EXPECT_EQ(c->getState(), MonsterBase::kStateWalking);
    EXPECT_EQ(monstertest::current(c), "move");
    const float walk = c->getBaseSpeed() * 0.5f * static_cast<float>(c->getMoveDir());
    EXPECT_FLOAT_EQ(c->getSpeed(), walk);
    EXPECT_EQ(c->getStage(), 3);

    // Stage 3 lasts a single step, in which the next countdown is drawn. A draw of 0.5 gives about
    // 5 + 2.5 = 7.5 seconds.
    GameRandom::getInstance()->script({raw(0.5)});
    c->move(kFrame, battle);
    EXPECT_EQ(c->getStage(), 0);
    EXPECT_FLOAT_EQ(c->getChargeTimer(), 5.0f + 5.0f * fractionOf(raw(0.5)));

    // Each afterimage fades and is gone 0.8 s after it was made.
    steps(60);
    EXPECT_EQ(afterimages(), imagesBefore);
}

TEST_F(ChargeTest, TheWalkComesBackOnlyIfTheStateIsStillThirteen)
{
    struct Case {
        int stateDuringCharge;
        int stateAfter;
        const char* animation;
    } cases[] = {
        {13, 2, "move"}, {6, 6, "charge"}, // knocked into the air
        {5, 5, "charge"},                  // frozen
    };
    for (const Case& k : cases) {
        MonsterCharge* c = charger();
        // Setting Stage 1 directly skips the countdown, so the next step begins the charge.
        c->setStage(1);
        GameRandom::getInstance()->script({raw(0.1)});
        c->move(kFrame, battle);
        // This must follow the step above, since beginning the charge sets the state to 13 and
        // would overwrite it.
        c->setState(k.stateDuringCharge);
        c->setChargeTimer(0.0f); // cut short from outside
        c->move(kFrame, battle);
        EXPECT_EQ(c->getStage(), 3) << k.stateDuringCharge;
        EXPECT_EQ(c->getState(), k.stateAfter) << k.stateDuringCharge;
        EXPECT_EQ(monstertest::current(c), k.animation) << k.stateDuringCharge;
        c->move(kFrame, battle);
        EXPECT_EQ(c->getStage(), 0);
        // The walking speed returns in all three cases. Only the state and the animation depend on
        // whether the state was still 13.
        EXPECT_FLOAT_EQ(c->getSpeed(), c->getBaseSpeed() * static_cast<float>(c->getMoveDir()));
    }
}

TEST_F(ChargeTest, AChargeStartsFromAnyStateButStoneStopsTheWholeStep)
{
    MonsterCharge* c = charger();
    // A stunned charger would not count down, but once in Stage 1 the charge begins all the same
    // and replaces the stun.
    c->setState(MonsterBase::kStateStunned);
    c->setStage(1);
    GameRandom::getInstance()->script({raw(0.1)});
    c->move(kFrame, battle);
    EXPECT_EQ(c->getState(), MonsterBase::kStateCharging);
    EXPECT_EQ(c->getStage(), 2);
    EXPECT_EQ(c->getChildByTag(MonsterBase::kTalkTag), nullptr); // draw 0.1: no bubble

    MonsterCharge* stone = charger();
    stone->setState(MonsterBase::kStateStone);
    stone->setStage(1);
    // A timer above zero shows both effects at once: a countdown would lower it, and a starting
    // charge would replace it with 0.4.
    stone->setChargeTimer(0.25f);
    stone->move(kFrame, battle);
    EXPECT_EQ(stone->getStage(), 1);
    EXPECT_FLOAT_EQ(stone->getChargeTimer(), 0.25f);
}

TEST_F(ChargeTest, OnlineTheLocalFieldReportsTheChargeAndTheMirrorWaitsForIt)
{
    battle->setGameVSState(GameScene::kVsLocalField);
    MonsterCharge* local = charger();
    local->setMonsterUDID(41);
    local->setChargeTimer(0.0f);
    local->move(kFrame, battle);
    EXPECT_EQ(local->getStage(), 1);
    // Stops the test on failure, because the next line reads the first entry.
    ASSERT_EQ(online().size(), 1u);
    EXPECT_EQ(online()[0], "monsterCharge 41");

    battle->setGameVSState(GameScene::kVsMirroredField);
    MonsterCharge* mirror = charger();
    // The timer is at zero, which would start a charger on the local field. The mirror has to stay
    // in Stage 0 and keep walking.
    mirror->setChargeTimer(0.0f);
    const float x0 = mirror->getPositionX();
    for (int n = 0; n < 10; ++n)
        mirror->move(kFrame, battle);
    EXPECT_EQ(mirror->getStage(), 0);
    EXPECT_LT(mirror->getPositionX(), x0); // still walking
    // Still the one report from the local charger: the mirror sends none of its own.
    EXPECT_EQ(online().size(), 1u);

    // The opponent's report sets Stage 1: the mirror charges without the sound.
    const int sounds = soundsNamed("zi_charge.mp3");
    mirror->setStage(1);
    GameRandom::getInstance()->script({raw(0.1)});
    mirror->move(kFrame, battle);
    EXPECT_EQ(mirror->getStage(), 2);
    EXPECT_FLOAT_EQ(mirror->getSpeed(), 500.0f);
    EXPECT_EQ(soundsNamed("zi_charge.mp3"), sounds);
}

TEST_F(ChargeTest, BarrierAndChickSetUp)
{
    MonsterBarrier* barrier = place<MonsterBarrier>(2, 600.0f);
    EXPECT_EQ(barrier->getStage(), 0);
    EXPECT_EQ(barrier->getAnchorPoint(), e2d::Vec2(0.5f, 0.0f));
    // The barrier is placed by the middle of its lower edge, the chick by its lower left corner.
    MonsterChick* chick = place<MonsterChick>(83, 600.0f);
    EXPECT_EQ(chick->getAnchorPoint(), e2d::Vec2(0.0f, 0.0f));
}

} // namespace
