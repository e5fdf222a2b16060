// The dragon: its row's flight values through the spawn, the fly-in, climb, dive and level
// flight with the dropped overshoot, no hit-stun while diving, the dive's afterimages, held
// states and its own blood-bar rule.
#include <gtest/gtest.h>

#include "../../battle/spawning/SpawnFixture.h"
#include "2d/ProgressTimer.h"
#include "KindsFixture.h"
#include "data/MonsterConfig.h"
#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterDragon.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"

namespace {

using kindstest::kFrame;

constexpr int kDragon = 3107;

// Places dragons directly, without the battle's spawn, and measures how long each stage lasts in
// steps.
class DragonTest : public kindstest::KindsFixture {
protected:
    MonsterDragon* dragon(float x)
    {
        MonsterDragon* d = place<MonsterDragon>(kDragon, x);
        MonsterInfoDTO* r = monstertest::row(kDragon);
        // The arguments are plain numbers, so a swapped pair would still compile. The order is x
        // offset, vertical speed, vertical offset, the up, down and level times, and last the x
        // offset of level flight.
        d->initDragonInfo(r->getDragonSpeedXOffSet(), r->getDragonSpeedY(), r->getDragonSpeedYOffSet(),
            r->getDragonUpTime(), r->getDragonDownTime(), r->getDragonHorizontalTime(),
            r->getDragonHorizontalSpeecXOffset());
        d->setState(MonsterBase::kStateWalking);
        return d;
    }
    // Steps while the stage stays; the number of steps that moved it.
    int runStage(MonsterDragon* d, int limit = 2000)
    {
        // The step that changes the stage does not move the dragon, so it is taken off the count:
        // 481 calls mean 480 moving steps. The limit of 2000 leaves room for the longest stage, 16
        // seconds or about 960 steps.
        const int stage = d->getStage();
        int n = 0;
        while (d->getStage() == stage && n < limit) {
            d->move(kFrame, battle);
            ++n;
        }
        return n - 1;
    }
};

TEST_F(DragonTest, ItFliesInAtThirtyAndTheWindowsEdgeCountsAsInside)
{
    MonsterDragon* outside = dragon(winWidth() + 1.0f);
    outside->move(0.5f, battle);
    // Outside the window the dragon flies in at 30 points a second, which is 15 in this half
    // second, and stays in Stage 0.
    EXPECT_FLOAT_EQ(outside->getPositionX(), winWidth() + 1.0f - 15.0f);
    EXPECT_EQ(outside->getStage(), 0);

    MonsterDragon* edge = dragon(winWidth());
    // Entering the window stores this value as the base stiff time. The dive overwrites the
    // working value with -1 and needs the stored one to restore it.
    edge->setStiffTime(0.7f);
    const e2d::Vec2 at = edge->getPosition();
    edge->move(kFrame, battle);
    EXPECT_EQ(edge->getStage(), 1);
    EXPECT_FLOAT_EQ(edge->getBaseStiffTimer(), 0.7f);
    EXPECT_EQ(edge->getPosition(), at); // the change does not move it
}

TEST_F(DragonTest, ACycleClimbsDivesWithoutStunAndFliesLevelBackToItsHeight)
{
    MonsterDragon* d = dragon(900.0f);
    d->setStiffTime(0.7f);
    d->move(kFrame, battle); // in the window
    const e2d::Vec2 start = d->getPosition();
    // Read once before the climb, as the reference for the horizontal distance of both the climb
    // and the level flight.
    const float speed = d->getSpeed();

    // Eight seconds at 15 points a second raise the dragon by about 120 points.
    const int climb = runStage(d); // 8 s at 15 points a second
    EXPECT_NEAR(climb * kFrame, 8.0f, 2 * kFrame);
    EXPECT_NEAR(d->getPositionY() - start.y, 15.0f * climb * kFrame, 0.1f);
    EXPECT_NEAR(start.x - d->getPositionX(), speed * climb * kFrame, 0.1f);
    EXPECT_EQ(d->getStage(), 2);
    EXPECT_FLOAT_EQ(d->getStiffTime(), -1.0f);
    EXPECT_EQ(monstertest::current(d), "rush");
    // The climb's countdown is refilled as the climb ends, so it is ready for the next cycle.
    EXPECT_FLOAT_EQ(d->getMonsterUpTimer(), 8.0f);

    const int before = afterimages();
    const float top = d->getPositionY();
    const int dive = runStage(d); // 1.2 s at 100 points a second down
    EXPECT_NEAR(dive * kFrame, 1.2f, 2 * kFrame);
    // 1.2 seconds at 100 points a second are 120 points, the same height that the climb gained.
    EXPECT_NEAR(top - d->getPositionY(), 100.0f * dive * kFrame, 0.1f);
    const int shadows = afterimages() - before;
    // Five or six images in 1.2 seconds, about one every 0.2 seconds.
    EXPECT_GE(shadows, 5);
    EXPECT_LE(shadows, 6);
    EXPECT_EQ(d->getStage(), 3);
    EXPECT_FLOAT_EQ(d->getStiffTime(), 0.7f);
    EXPECT_EQ(monstertest::current(d), "move");

    const float x = d->getPositionX();
    const int level = runStage(d);
    EXPECT_NEAR(level * kFrame, 16.0f, 2 * kFrame);
    // Level flight adds the row's offset of 5 to the walking speed. The tolerance is wider because
    // rounding adds up over some 960 steps.
    EXPECT_NEAR(x - d->getPositionX(), (speed + 5.0f) * level * kFrame, 0.5f);
    // The cycle returns to the climb and not to Stage 0, which belongs to the fly-in alone.
    EXPECT_EQ(d->getStage(), 1);
    // Back at the starting height, within a frame of the dive.
    EXPECT_NEAR(d->getPositionY(), start.y + (15.0f * climb - 100.0f * dive) * kFrame, 0.1f);
    // One frame of diving is 100 / 60, about 1.7 points, so a stage that lasts a frame longer or
    // shorter stays within 2.
    EXPECT_NEAR(d->getPositionY(), start.y, 2.0f);
}

TEST_F(DragonTest, AnOvershootIsDroppedAndTheCountdownRestartsFull)
{
    MonsterDragon* d = dragon(900.0f);
    d->setStage(1);
    d->setMonsterUpTimer(0.01f);
    d->move(0.5f, battle); // a long frame: -0.49 left
    // The step that uses up the timer still belongs to the climb; the stage changes on the
    // following one.
    EXPECT_LT(d->getMonsterUpTimer(), 0.0f);
    d->move(kFrame, battle);
    EXPECT_EQ(d->getStage(), 2);
    // The refill is the full time, 8, and not 8 - 0.49 = 7.51: the overshoot is not carried into
    // the next climb.
    EXPECT_FLOAT_EQ(d->getMonsterUpTimer(), d->getMonsterUpTime());
}

TEST_F(DragonTest, HeldStatesKeepPlaceAndCountdownsButTheBarFollows)
{
    for (int state :
        {MonsterBase::kStateFrozen, MonsterBase::kStateStone, MonsterBase::kStateStunned, MonsterBase::kStateHeld}) {
        MonsterDragon* d = dragon(900.0f);
        d->setStage(1);
        d->setMonsterUpTimer(3.0f);
        d->setState(state);
        // A quarter of the blood gives the bar a new value to show, so 25 percent proves that it
        // was updated although the movement was held.
        d->setBlood(d->getMaxblood() * 0.25f);
        const e2d::Vec2 at = d->getPosition();
        d->move(kFrame, battle);
        EXPECT_EQ(d->getPosition(), at) << state;
        EXPECT_FLOAT_EQ(d->getMonsterUpTimer(), 3.0f) << state;
        EXPECT_FLOAT_EQ(d->bloodBar->getPercentage(), 25.0f) << state;
    }
}

TEST_F(DragonTest, TheBarShowsAtFullBloodAndHidesWhileInvincible)
{
    MonsterDragon* d = dragon(900.0f);
    d->move(kFrame, battle);
    EXPECT_TRUE(d->bloodBar->getParent()->isVisible());
    d->setIsInvincible(true);
    // Blood is cut to half so that the hidden bar can only come from invincibility and not from a
    // rule about full blood.
    d->setBlood(d->getMaxblood() / 2.0f);
    d->move(kFrame, battle);
    EXPECT_FALSE(d->bloodBar->getParent()->isVisible());
}

// Each kind as the battle spawns it from its row.
class KindsSpawnTest : public spawntest::SpawnFixture {
protected:
    void SetUp() override
    {
        SpawnFixture::SetUp();
        runningBattle();
    }
    MonsterBase* spawn(int id)
    {
        // Goes through the battle's own spawn, so the row's values are handed over by the battle
        // and not by the test as in DragonTest.
        battle->addMonster(1, id, 0);
        auto* monsters = battle->getMonsterArray();
        // The last monster in the array is taken as the one just spawned. Null means that the
        // array is empty, or that the object is not a MonsterBase.
        return monsters->count() ? dynamic_cast<MonsterBase*>(monsters->getLastObject()) : nullptr;
    }
};

TEST_F(KindsSpawnTest, TheDragonTakesItsRowsFlightValuesInTheirOwnOrder)
{
    MonsterInfoDTO* r = monstertest::row(kDragon);
    auto* d = dynamic_cast<MonsterDragon*>(spawn(kDragon));
    ASSERT_NE(d, nullptr);
    // The row's values all differ, so a swapped pair shows.
    EXPECT_FLOAT_EQ(d->getSpeedXOffSet(), r->getDragonSpeedXOffSet());
    EXPECT_FLOAT_EQ(d->getSpeedY(), r->getDragonSpeedY());
    EXPECT_FLOAT_EQ(d->getSpeedYOffSet(), r->getDragonSpeedYOffSet());
    EXPECT_FLOAT_EQ(d->getMonsterUpTime(), r->getDragonUpTime());
    // Each countdown starts full, equal to its stage's whole time.
    EXPECT_FLOAT_EQ(d->getMonsterUpTimer(), r->getDragonUpTime());
    EXPECT_FLOAT_EQ(d->getMonsterDownTime(), r->getDragonDownTime());
    EXPECT_FLOAT_EQ(d->getMonsterDownTimer(), r->getDragonDownTime());
    EXPECT_FLOAT_EQ(d->getMonsterHorizontalTime(), r->getDragonHorizontalTime());
    EXPECT_FLOAT_EQ(d->getMonsterHorizontalTimer(), r->getDragonHorizontalTime());
    EXPECT_FLOAT_EQ(d->getSpeedXHorizontalOffSet(), r->getDragonHorizontalSpeecXOffset());
    // Fixed numbers pin the two x offsets apart. The comparisons above would also hold if the row
    // itself had them swapped.
    EXPECT_FLOAT_EQ(d->getSpeedXOffSet(), 200.0f);
    EXPECT_FLOAT_EQ(d->getSpeedXHorizontalOffSet(), 5.0f);
}

TEST_F(KindsSpawnTest, SpawnedChargersAndWizardsStartTheirCountdowns)
{
    struct Case {
        int id;
    } cases[] = {{99}, {89}, {90}};
    for (const Case& c : cases) {
        MonsterBase* m = spawn(c.id);
        ASSERT_NE(m, nullptr) << c.id;
        // The starting values fail the checks below, so a monster that matches none of the three
        // classes cannot pass unnoticed.
        float timer = -1.0f;
        int stage = -1;
        if (auto* charger = dynamic_cast<MonsterCharge*>(m)) {
            timer = charger->getChargeTimer();
            stage = charger->getStage();
        } else if (auto* w1 = dynamic_cast<MonsterWizard_1*>(m)) {
            timer = w1->getChargeTimer();
            stage = w1->getStage();
            EXPECT_TRUE(w1->isCanCastSelf);
            EXPECT_FALSE(w1->getIsOnBossShip());
        } else if (auto* w2 = dynamic_cast<MonsterWizard_2*>(m)) {
            timer = w2->getChargeTimer();
            stage = w2->getStage();
        }
        EXPECT_EQ(stage, 0) << c.id;
        // Both wizards start with a countdown in the same range as the charger, from 5 up to but
        // not including 10 seconds.
        EXPECT_GE(timer, 5.0f) << c.id;
        EXPECT_LT(timer, 10.0f) << c.id;
    }
    auto* barrier = dynamic_cast<MonsterBarrier*>(spawn(2));
    ASSERT_NE(barrier, nullptr);
    EXPECT_EQ(barrier->getStage(), 0);
}

} // namespace
