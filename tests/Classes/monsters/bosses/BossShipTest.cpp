// The boss ship: its tables by difficulty, the entry and the docking at the shore (IsLand never
// set by its own motion), the ground slots after docking, the fliers that wrap, the wizard on
// deck, the throw along its bones, the body-or-hull hit test, and bad input.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "2d/ProgressTimer.h"
#include "BossFixture.h"
#include "base/LegacyString.h"
#include "battle/CDBulletFireAction.h"
#include "battle/CannonBall.h"
#include "maps/Chapter_3.h"
#include "math/Rect.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterThrow.h"
#include "monsters/MonsterWizard_1.h"
#include "renderer/TextureCache.h"

namespace {

using bosstest::BossFixture;
using bosstest::kFrame;

// A node's position is in its parent's space, so the parent does the conversion; the node must
// already have a parent when this is called.
float worldX(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()).x; }

// The helpers work out the docking edge, which is the shore's world x plus the scaled width of the
// hull. With the shore at 300 and a hull 400 wide, a ship at 700 is exactly at the edge and one at
// 699 is inside it. Most tests either place a ship directly with place or take one from the
// spawner through shipNearShore, depending on whether the spawner matters.
class BossShip : public BossFixture {
protected:
    // The ship from a forced plan of the water level, armed, then put `beyond` points short of
    // docking (the hull's width right of the shore).
    MonsterBoss_Ship* shipNearShore(int levelKey, int id, float beyond)
    {
        // The boss record is due at once, and armedBoss then steps until the ship is listed and
        // for up to two more frames while its stage is 0. Frames have therefore already passed
        // when the ship is moved below.
        startWithBoss(levelKey, id);
        MonsterBoss_Ship* ship = armedBoss<MonsterBoss_Ship>();
        if (!ship)
            return nullptr;
        // A negative `beyond` puts the ship past the edge: with -1 it counts as docked from the
        // next step, without having to sail in. The world x of the shore is used directly as the
        // ship's own x, so this relies on the ship's parent sharing the world's x origin and
        // scale.
        ship->setPositionX(landX() + hullWidth(ship) + beyond);
        return ship;
    }
    float landX() const
    {
        // The shore is read from a Chapter_3 map, and with a map of another type the result is 0.
        // Tests that use the docking edge therefore need a level with that map, as keys 281 and
        // 283 have.
        auto* map = dynamic_cast<Chapter_3*>(field->chapterMap);
        return map ? worldX(map->landPoint) : 0.0f;
    }
    static float hullWidth(MonsterBoss_Ship* ship)
    {
        // The content size ignores the ship's scale, so it is multiplied in here. The y scale
        // serves for the width too, as it does in the hull rectangle of the hit test; a change to
        // one needs the same change in the other.
        return ship->frameSprite->getContentSize().width * ship->getScaleY();
    }
    static std::vector<int> throwSlots(e2d::__Array* table)
    {
        // Slots are reported counting from 1, while the ship's wave counter counts from 0. An
        // entry of 1 at index 2 comes out as slot 3, which is why tests call setAddSmallWave(2) to
        // make slot 3 the next one.
        std::vector<int> out;
        for (ssize_t i = 0; i < table->count(); ++i)
            if (static_cast<e2d::__String*>(table->getObjectAtIndex(i))->intValue() == 1)
                out.push_back(static_cast<int>(i) + 1);
        return out;
    }
    static std::vector<float> values(e2d::__Array* table)
    {
        std::vector<float> out;
        for (ssize_t i = 0; i < table->count(); ++i)
            out.push_back(static_cast<e2d::__String*>(table->getObjectAtIndex(i))->floatValue());
        return out;
    }
};

// The battle stays on level 281 throughout and only the chosen difficulty changes. The rows for 0
// and 5 expect exactly what difficulty 1 gives, so the easy tables are the fallback on both sides
// of the range 1 to 3.
TEST_F(BossShip, EachDifficultyHasItsSlotAndFlierTablesAndOtherDifficultiesTakeTheEasyOnes)
{
    startBattle(281);
    struct Case {
        int difficulty;
        // This is the length of the whole table, slots that throw nothing included; `throws` lists
        // just the slots whose entry is 1. At easy that is 87 entries with 20 throws.
        int slots;
        std::vector<int> throws;
        std::vector<float> fliers;
        int walker;
        int flier;
    };
    const std::vector<int> easy{3, 6, 8, 25, 27, 29, 46, 48, 51, 53, 66, 68, 70, 72, 75, 78, 80, 82, 84, 87};
    const std::vector<float> easyFliers{0, 10, 5, 8, 12, 30, 10, 5, 7, 30, 7, 6, 4, 9, 15, 5, 11, 9, 10, 6, 4, 9, 15};
    const Case cases[] = {
        {1, 87, easy, easyFliers, 2100, 2190},
        {2, 72,
            {3, 4, 6, 7, 24, 27, 29, 31, 41, 42, 43, 44, 48, 49, 50, 54, 55, 56, 59, 60, 62, 64, 66, 67, 68, 70, 71,
                72},
            {0, 3, 5, 5, 10, 30, 8, 2, 5, 29, 7, 2, 5, 6, 5, 3, 13, 5, 6, 2, 5, 12, 2, 6, 8, 5, 7, 5, 3, 25}, 2200,
            2290},
        {3, 72,
            {1, 2, 4, 6, 7, 13, 17, 18, 20, 29, 30, 31, 32, 41, 42, 43, 44, 49, 50, 54, 55, 56, 59, 60, 62, 64, 66, 67,
                68, 70, 71, 72},
            {5, 3, 5, 3, 7, 8, 3, 5, 5, 3, 3, 25, 10, 4, 3, 8, 2, 5, 2, 3, 8, 2, 25, 6, 3, 2, 8, 4, 11, 5, 2, 5, 3, 25},
            2300, 2390},
        {0, 87, easy, easyFliers, 2100, 2190},
        {5, 87, easy, easyFliers, 2100, 2190},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.difficulty);
        // The difficulty has to be chosen before the ship is placed, since the tables checked
        // right afterwards depend on it.
        chooseDifficulty(c.difficulty);
        MonsterBoss_Ship* ship = place<MonsterBoss_Ship>(993, 900.0f);
        EXPECT_EQ(ship->getSmallMonsterArray()->count(), c.slots);
        EXPECT_EQ(throwSlots(ship->getSmallMonsterArray()), c.throws);
        EXPECT_EQ(values(ship->getSmallFlyMonsterArray()), c.fliers);
        EXPECT_FLOAT_EQ(ship->getAddSmallTimer(), 2.5f);
        EXPECT_EQ(ship->getStage(), 0);
        EXPECT_FALSE(ship->getIsLand());
        EXPECT_EQ(ship->getAnchorPoint(), e2d::Vec2(0.5f, 0.0f));
        EXPECT_EQ(ship->frameSprite->getTexture(),
            e2d::Director::getInstance()->getTextureCache()->getTextureForKey("monsterShip1.png"));
        EXPECT_EQ(ship->frameSprite->getPosition(), e2d::Vec2(100.0f, -30.0f));
        EXPECT_FALSE(ship->frameSprite->isVisible());

        // Calling the two methods by hand passes over docking and waiting. The ground call comes
        // first, so the walker is at index 0 and the flier at index 1. The walker is made even at
        // easy, where slot 1 throws nothing: the slot table is not consulted inside
        // addSmallMonster.
        ship->addSmallMonster(battle);
        ship->addFlyMonsterSelector(battle);
        e2d::__Array* made = ship->getRefreshMonsterArray();
        ASSERT_EQ(made->count(), 2);
        EXPECT_EQ(static_cast<MonsterBase*>(made->getObjectAtIndex(0))->getMonsterID(), c.walker);
        EXPECT_EQ(static_cast<MonsterBase*>(made->getObjectAtIndex(1))->getMonsterID(), c.flier);
        EXPECT_EQ(ship->getMonsterArray()->count(), 0) << "nothing fills it";
    }
}

TEST_F(BossShip, ItEntersAt200FixesItsSpeedOnceAndDocksAtTheShoreWithoutSettingIsLand)
{
    startBattle(281);
    MonsterBoss_Ship* ship = place<MonsterBoss_Ship>(993, 1140.0f);
    // The first frames may pass without motion, so this stops at the first step that changes x,
    // and the checks below see exactly one step of sailing.
    for (int n = 0; n < 5 && ship->getPositionX() == 1140.0f; ++n)
        steps(1);
    EXPECT_FLOAT_EQ(ship->getSpeed(), 200.0f);
    EXPECT_FALSE(ship->isEntered);
    EXPECT_NEAR(ship->getPositionX(), 1140.0f - 200.0f * kFrame, 1e-3) << "sailing at 200";
    // At 200 points a second a step is 3.33 points: x goes from 1140 to 1136.67 and, in this step,
    // to 1133.33. The ship is now left of 1136 but not yet entered, because the step tests the x
    // it starts from; the next step sees 1133.33 and enters.
    steps(1);
    EXPECT_FLOAT_EQ(ship->getSpeed(), 200.0f);
    EXPECT_FALSE(ship->isEntered);
    steps(1);
    EXPECT_TRUE(ship->isEntered) << "first at or left of 1136";
    const float cruising = ship->getSpeed();
    EXPECT_FLOAT_EQ(cruising, ship->speedProduct());
    // Halving the slow scale after entry would halve a speed that was worked out afresh each step.
    // An unchanged speed shows that the product is taken once, at entry. The scale is put back
    // afterwards so the rest of the test runs unslowed.
    ship->setBulletSlowSpdScale(0.5f);
    steps(1);
    EXPECT_FLOAT_EQ(ship->getSpeed(), cruising) << "fixed once";
    ship->setBulletSlowSpdScale(1.0f);

    // Sail in from just beyond the shore: it moves while x - F >= L, then stands.
    const float land = landX();
    // The start leaves room for two whole steps and 0.01 more. After two steps the ship is still
    // 0.01 short of the edge, so it takes a third, which carries it inside; from the fourth on it
    // stands. The 0.01 keeps rounding from ending the motion a step early.
    ship->setPositionX(land + hullWidth(ship) + 2.0f * cruising * kFrame + 0.01f);
    ASSERT_GT(cruising, 0.0f);
    const float start = ship->getPositionX();
    std::vector<float> xs;
    for (int n = 0; n < 6; ++n) {
        steps(1);
        xs.push_back(ship->getPositionX());
    }
    EXPECT_LT(xs[0], start);
    EXPECT_LT(xs[2], xs[1]);
    EXPECT_LT(xs[2], land + hullWidth(ship));
    EXPECT_GE(xs[1] - hullWidth(ship), land);
    EXPECT_FLOAT_EQ(xs[3], xs[2]) << "docked: no more motion of its own";
    EXPECT_FLOAT_EQ(xs[5], xs[2]);
    steps(300);
    EXPECT_FLOAT_EQ(ship->getPositionX(), xs[2]);
    EXPECT_FALSE(ship->getIsLand()) << "its own motion stops before the battle's landing test";
    EXPECT_TRUE(ship->getIsAddCannonEnergy());
}

// Docking holds its equal case: the hull's width right of the shore itself still sails, a
// point nearer stands.
TEST_F(BossShip, AtExactlyItsHullsWidthFromTheShoreItStillSails)
{
    startBattle(281);
    MonsterBoss_Ship* ship = place<MonsterBoss_Ship>(993, 1140.0f);
    // Entry is completed first, so that the cases below run at the fixed cruising speed and differ
    // only in the distance to the shore.
    for (int n = 0; n < 10 && !ship->isEntered; ++n)
        steps(1);
    ASSERT_TRUE(ship->isEntered);
    struct Case {
        const char* what;
        float beyond; // x less the hull's width less the shore's x
        bool sails;
    };
    const Case cases[] = {{"a point short", 1.0f, true}, {"at it", 0.0f, true}, {"a point nearer", -1.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float hull = hullWidth(ship);
        const float edge = landX() + c.beyond;
        ship->setPositionX(edge + hull);
        // Sums round: nudge the ship until x less the hull is the wanted x itself.
        for (int n = 0; n < 16 && ship->getPositionX() - hull != edge; ++n)
            ship->setPositionX(std::nextafter(ship->getPositionX(), ship->getPositionX() - hull < edge ? 1e9f : -1e9f));
        // The equal case means something only if the difference is the very same float, so a nudge
        // that failed to reach it within 16 tries stops the test instead of checking a
        // neighbouring value.
        ASSERT_EQ(ship->getPositionX() - hull, edge);
        const float x = ship->getPositionX();
        // The state is set again for each case, so that whether the ship moves depends on its
        // distance and not on what the case before left behind.
        ship->setState(MonsterBase::kStateWalking);
        steps(1);
        EXPECT_EQ(ship->getPositionX() < x, c.sails);
    }
}

TEST_F(BossShip, AfterDockingTheSlotsComeEvery2point5SecondsAndDoNotRepeat)
{
    struct Case {
        int key;
        int id;
        int firstSlot;
    } cases[] = {{281, 993, 3}, {283, 9933, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // One point inside the edge, the ship is docked from its first step here, so the frame
        // count below starts with the slot countdown and contains no sailing.
        MonsterBoss_Ship* ship = shipNearShore(c.key, c.id, -1.0f);
        ASSERT_NE(ship, nullptr);
        int firstThrow = -1;
        // The limit has to exceed the longest expected wait. Slot 3 comes after 3 x 152 = 456
        // steps and slot 1 after 152, so 900 covers both. Steps are counted from 1, hence n + 1.
        for (int n = 0; n < 900 && firstThrow < 0; ++n) {
            steps(1);
            for (MonsterBase* m : thrownBy(ship))
                if (dynamic_cast<MonsterThrow*>(m))
                    firstThrow = n + 1;
        }
        // Per slot, the countdown from the frame the test docks it: 2.5 s of 1/60 s steps, whose
        // float sum leaves a sliver above zero after 150 steps, so 151 steps, and the frame that
        // takes the slot.
        EXPECT_EQ(firstThrow, 152 * c.firstSlot);
        // The finished battle is torn down before the next case starts its own, so `ship` must not
        // be used past this point.
        runner.reset();
        frame();
        held.clear();
    }
}

TEST_F(BossShip, TheGroundTableEndsWhileFliersWrapAndADyingShipUsesUpNoSlot)
{
    MonsterBoss_Ship* ship = shipNearShore(281, 993, -1.0f);
    ASSERT_NE(ship, nullptr);
    const int slots = static_cast<int>(ship->getSmallMonsterArray()->count());
    // Dying: the slot that comes due throws nothing and is not used up.
    ship->setAddSmallWave(2); // slot 3 throws
    // A timer of zero makes the slot due at the very next step, so the three dying steps would
    // have used it up if the state did not hold it back.
    ship->setAddSmallTimer(0.0f);
    ship->setState(MonsterBase::kStateDying);
    steps(3);
    EXPECT_EQ(ship->getAddSmallWave(), 2);
    EXPECT_TRUE(thrownBy(ship).empty());
    ship->setState(MonsterBase::kStateWalking);
    steps(1);
    EXPECT_EQ(ship->getAddSmallWave(), 3);
    ASSERT_EQ(thrownBy(ship).size(), 1u);
    // The reference keeps this thrower alive while the loop below compares addresses. Were it
    // freed, a new monster could be given the same address and pass for the old one.
    e2d::RefPtr<MonsterBase> first = thrownBy(ship).front();

    // Past its last slot the ground table stays spent.
    ship->setAddSmallWave(slots);
    ship->setAddSmallTimer(0.0f);
    // 400 steps are about 6.7 seconds, more than two waits of 2.5 seconds, so a table that started
    // over would have moved the wave counter checked after the loop.
    for (int n = 0; n < 400; ++n) {
        steps(1);
        for (MonsterBase* m : thrownBy(ship))
            ASSERT_EQ(m, first.get()) << "frame " << n;
    }
    EXPECT_EQ(ship->getAddSmallWave(), slots);

    // The flying table starts over: after its last entry comes entry 0, then entry 1.
    e2d::__Array* fliers = ship->getSmallFlyMonsterArray();
    // The easy flying table has 23 entries, so this selects index 22, whose wait is 15. The call
    // loads that wait and wraps the counter to 0; the next call loads entry 0, a wait of 0, and
    // moves the counter to 1.
    ship->setAddFlySmallWave(static_cast<int>(fliers->count()) - 1);
    ship->addFlyMonsterSelector(battle);
    EXPECT_FLOAT_EQ(ship->getAddFlySmallTimer(), 15.0f);
    EXPECT_EQ(ship->getAddFlySmallWave(), 0);
    ship->addFlyMonsterSelector(battle);
    EXPECT_FLOAT_EQ(ship->getAddFlySmallTimer(), 0.0f);
    EXPECT_EQ(ship->getAddFlySmallWave(), 1);
}

TEST_F(BossShip, ADockedShipsThrowerLeapsFromTheDeckAndLandsAshore)
{
    MonsterBoss_Ship* ship = shipNearShore(281, 993, -1.0f);
    ASSERT_NE(ship, nullptr);
    ship->setAddSmallWave(2); // slot 3 throws
    ship->setAddSmallTimer(0.0f);
    e2d::RefPtr<MonsterBase> thrown;
    for (int n = 0; n < 5 && !thrown; ++n) {
        steps(1);
        if (!thrownBy(ship).empty())
            thrown = thrownBy(ship).front();
    }
    ASSERT_TRUE(thrown);
    // The leap gets at most 600 frames, ten seconds, to finish. A thrower that never came down
    // would leave the loop still in the air and fail the state check.
    for (int n = 0; n < 600 && thrown->getState() == MonsterBase::kStateInAir; ++n)
        steps(1);
    EXPECT_EQ(thrown->getState(), MonsterBase::kStateWalking) << "landed and walking";
    EXPECT_FALSE(thrown->getIsDrowned());
    EXPECT_LT(thrown->getPositionX(), landX() + 10.0f);
    EXPECT_FALSE(thrown->getIsInvincible());
}

TEST_F(BossShip, FliersComeFromTheFirstStepAtTheirHeightAndJoinTheBattleWithoutAFather)
{
    struct Case {
        int key;
        int id;
        float firstWait;
    } cases[] = {{281, 993, 0.0f}, {283, 9933, 5.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        startWithBoss(c.key, c.id);
        MonsterBoss_Ship* ship = armedBoss<MonsterBoss_Ship>();
        ASSERT_NE(ship, nullptr);
        MonsterBase* flier = nullptr;
        int cameAt = -1;
        // A flier is recognised as a monster in the battle's list that is not the ship and has no
        // Father, which thrown monsters do have. The longest first wait is 5 seconds, about 300
        // steps, so 400 are enough.
        for (int n = 0; n < 400 && !flier; ++n) {
            steps(1);
            for (e2d::Ref* object : *battle->getMonsterArray())
                if (auto* m = dynamic_cast<MonsterBase*>(object); m && m != ship && !m->getFather())
                    flier = m;
            cameAt = n + 1;
        }
        ASSERT_NE(flier, nullptr);
        // The first wait is entry 0 of the flying table, 0 at easy and 5 at difficulty 3, plus the
        // step that takes it. Two frames of slack allow for steps spent arming the ship and for
        // rounding in the countdown.
        EXPECT_NEAR(cameAt * kFrame, c.firstWait + kFrame, 2 * kFrame);
        EXPECT_EQ(flier->getMonsterID(), c.key == 281 ? 2190 : 2390);
        EXPECT_FALSE(dynamic_cast<MonsterThrow*>(flier));
        // An empty refresh array shows that what the ship made has been handed over to the
        // battle's list within the same step.
        EXPECT_EQ(ship->getRefreshMonsterArray()->count(), 0);
        MonsterInfoDTO* row = monstertest::row(flier->getMonsterID());
        // The flier is examined in the step it was found, so the expected x is the bare spawn
        // point plus its body width, with no motion added.
        EXPECT_FLOAT_EQ(flier->getPositionX(), field->monsterPointPos.x + row->getMonsterBodyWidth());
        runner.reset();
        frame();
        held.clear();
    }
}

TEST_F(BossShip, AFlierRowOfAnUnknownHeightLevelStandsAtTheOrigin)
{
    startBattle(281);
    MonsterBoss_Ship* ship = place<MonsterBoss_Ship>(993, 900.0f);
    MonsterInfoDTO* row = monstertest::row(2190);
    const int level = row->getMonsterPosHeightLevel();
    row->setMonsterPosHeightLevel(7);
    ship->addFlyMonsterSelector(battle);
    // The row belongs to the shared monster table. It is restored before the first assertion,
    // since a failed ASSERT returns from the test and would leave the altered level for later
    // tests.
    row->setMonsterPosHeightLevel(level);
    ASSERT_EQ(ship->getRefreshMonsterArray()->count(), 1);
    EXPECT_EQ(
        static_cast<MonsterBase*>(ship->getRefreshMonsterArray()->getObjectAtIndex(0))->getPosition(), e2d::Vec2::ZERO);
}

TEST_F(BossShip, TheDeckWizardRidesAtItsBoneAndCastsOnTheBattle)
{
    startWithBoss(281, 993);
    MonsterBoss_Ship* ship = armedBoss<MonsterBoss_Ship>();
    ASSERT_NE(ship, nullptr);
    MonsterWizard_1* wizard = ship->deckWizard;
    ASSERT_NE(wizard, nullptr);
    EXPECT_EQ(wizard->getParent(), ship->getMonsterSkeleton());
    skel::Bone* bone = ship->getMonsterSkeleton()->findBone("wizardPoint");
    ASSERT_NE(bone, nullptr);
    // The wizard is a child of the skeleton, so the bone's coordinates, which are in the
    // skeleton's space, can be compared with its position without conversion.
    EXPECT_EQ(wizard->getPosition(), e2d::Vec2(bone->worldX, bone->worldY));
    EXPECT_EQ(wizard->getMonsterID(), 90664);
    EXPECT_FLOAT_EQ(wizard->getSpeed(), 0.0f);
    EXPECT_TRUE(wizard->getIsOnBossShip());
    EXPECT_FALSE(wizard->isCanCastSelf);
    EXPECT_TRUE(wizard->getIsInvincible());
    EXPECT_FALSE(wizard->bloodBar->getParent()->isVisible());
    EXPECT_EQ(current(wizard), "idle");
    // The wizard inherits the ship's scale, so its own scale has to cancel it for the row's size
    // to come out. With a ship at 0.5 and a row scale of 0.4, the wizard's own scale would be 0.8.
    EXPECT_NEAR(wizard->getScale() * ship->getScale(), monstertest::row(90664)->getMonsterScale(), 1e-5);
    // The wait is drawn from 5 to 10 seconds, and the steps that armed the ship may already have
    // taken a little off it, hence the two frames below the lower bound.
    EXPECT_GE(wizard->getChargeTimer(), 5.0f - 2 * kFrame);
    EXPECT_LE(wizard->getChargeTimer(), 10.0f);
    EXPECT_FALSE(battle->getMonsterArray()->containsObject(wizard));

    // A walker in the battle: the wizard casts within its first wait, then waits 5 to 12 s.
    place<MonsterBase>(2101, 700.0f);
    MonsterBase* target = nullptr;
    int castAt = -1;
    for (int n = 0; n < 700 && !target; ++n) {
        steps(1);
        // The search accepts whichever monster was sped up, not just the walker placed above,
        // because at easy the ship's first flier is due at once and may be the one chosen.
        for (e2d::Ref* object : *battle->getMonsterArray())
            if (auto* m = dynamic_cast<MonsterBase*>(object); m && m != ship && m->getIsAccelerated())
                target = m;
        castAt = n;
    }
    ASSERT_NE(target, nullptr);
    EXPECT_LE(castAt * kFrame, 10.0f);
    EXPECT_FLOAT_EQ(target->getAcceleratedScale(), 2.5f) << "the deck wizard's spell is the stronger";
    // The new wait is read only once the cast is over and the stage is back at 0.
    for (int n = 0; n < 200 && wizard->getStage() != 0; ++n)
        steps(1);
    EXPECT_EQ(wizard->getStage(), 0);
    EXPECT_GE(wizard->getChargeTimer(), 5.0f - 2 * kFrame);
    EXPECT_LE(wizard->getChargeTimer(), 12.0f);
    EXPECT_EQ(current(wizard), "idle");
}

TEST_F(BossShip, AGroundMonsterMovesFromTheStartBoneToTheEndBoneThenLeaps)
{
    startBattle(281);
    MonsterBoss_Ship* ship = place<MonsterBoss_Ship>(993, 900.0f);
    e2d::Vec2 start;
    e2d::Vec2 end;
    skel::SkeletonAnimation* skeleton = ship->getMonsterSkeleton();
    ASSERT_NE(skeleton, nullptr);
    // Both bone points are taken to world space before the throw, so they can be compared with the
    // thrown monster's position.
    for (auto [name, at] : {std::make_pair("monsterStartPoint", &start), std::make_pair("monsterEndPoint", &end)}) {
        skel::Bone* bone = skeleton->findBone(name);
        ASSERT_NE(bone, nullptr);
        *at = ship->convertToWorldSpace(e2d::Vec2(bone->worldX, bone->worldY));
    }
    ship->addSmallMonster(battle);
    ASSERT_EQ(ship->getRefreshMonsterArray()->count(), 1);
    auto* thrown = dynamic_cast<MonsterThrow*>(ship->getRefreshMonsterArray()->getObjectAtIndex(0));
    ASSERT_NE(thrown, nullptr);
    held.emplace_back(thrown);
    EXPECT_EQ(thrown->getPosition(), start);
    EXPECT_EQ(thrown->getFather(), ship);
    EXPECT_EQ(thrown->getState(), MonsterBase::kStateInAir);
    EXPECT_TRUE(thrown->getIsInvincible());
    EXPECT_EQ(current(thrown), "move");
    EXPECT_FLOAT_EQ(thrown->getScale(), monstertest::row(2100)->getMonsterScale());
    ASSERT_NE(thrown->getActionByTag(1), nullptr);
    const float timeScale = thrown->getMonsterSkeleton()->getTimeScale();

    // Kept off the battle's list, so only its actions move it.
    battle->getMonsterArray()->removeObject(ship);
    int leapAt = -1;
    for (int n = 0; n < 300 && leapAt < 0; ++n) {
        steps(1);
        if (current(thrown) == "blow")
            leapAt = n + 1;
    }
    // One second is 60 steps and the leap begins on the one after, hence 61. The x check that
    // follows allows 3 points, because the leap may already have moved the monster off the bone.
    EXPECT_NEAR(leapAt, 61, 2) << "after the 1 s move to the end bone";
    EXPECT_NEAR(thrown->getPositionX(), end.x, 3.0f);
    EXPECT_EQ(current(thrown), "blow") << "the leap starts";
    EXPECT_FLOAT_EQ(thrown->getMonsterSkeleton()->getTimeScale(), timeScale * 0.4f);
    const float y = thrown->getPositionY();
    steps(10);
    EXPECT_GT(thrown->getPositionY(), y) << "up and to the left";
    thrown->stopAllActions();
    battle->getMonsterArray()->addObject(ship); // the battle's end lets the two go of each other
}

TEST_F(BossShip, ABallHitsTheBodyFirstThenTheHullAndNothingElseHits)
{
    startBattle(281);
    MonsterBoss_Ship* ship = place<MonsterBoss_Ship>(993, 800.0f);
    auto worldOf = [](e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); };
    const float s = ship->getScaleY();
    const e2d::Vec2 h = worldOf(ship->hitZone);
    const e2d::Size z = ship->hitZone->getContentSize();
    // The hit zone's position is the middle of its lower edge, so the rectangle starts half a
    // scaled width to the left: a zone 100 wide at scale 0.5 covers 25 points on either side of
    // h.x. The hull below is instead measured from its lower left corner.
    const e2d::Rect body(h.x - 0.5f * z.width * s, h.y, z.width * s, z.height * s);
    const e2d::Vec2 f = worldOf(ship->frameSprite);
    const e2d::Size fs = ship->frameSprite->getContentSize();
    const e2d::Rect hull(f.x, f.y, fs.width * s, fs.height * s);

    auto shotAt = [this](e2d::Vec2 at) {
        CannonBall* shot = ball();
        field->addChild(shot);
        shot->setPosition(field->convertToNodeSpace(at));
        // 7 is neither the body's result, 1, nor the hull's, 2. A ball that misses must still
        // carry it, which shows that isHit writes the type only on a hit.
        shot->setHitType(7);
        return shot;
    };
    CannonBall* onBody = shotAt(e2d::Vec2(body.getMidX(), body.getMidY()));
    EXPECT_TRUE(ship->isHit(onBody));
    EXPECT_EQ(onBody->getHitType(), 1);

    // A point of the hull outside the body (the ball's own size pads both).
    const e2d::Size ballSize = onBody->getContentSize();
    bool found = false;
    // The scan starts near the hull's right edge and moves left, trying ten heights in each
    // column, and stops at the first point where a rectangle of the ball's size misses the body
    // entirely. Only there can a hit be put down to the hull alone.
    for (float fx = 0.99f; fx > 0.0f && !found; fx -= 0.01f)
        for (float fy = 0.05f; fy < 1.0f && !found; fy += 0.1f) {
            const e2d::Vec2 p(hull.getMinX() + fx * hull.size.width, hull.getMinY() + fy * hull.size.height);
            const e2d::Rect pad(p.x - ballSize.width / 2, p.y - ballSize.height / 2, ballSize.width, ballSize.height);
            if (!pad.intersectsRect(body)) {
                CannonBall* onHull = shotAt(p);
                EXPECT_TRUE(ship->isHit(onHull));
                EXPECT_EQ(onHull->getHitType(), 2);
                found = true;
            }
        }
    EXPECT_TRUE(found);
    // Where body and hull overlap, the body wins.
    const float left = std::max(body.getMinX(), hull.getMinX());
    const float right = std::min(body.getMaxX(), hull.getMaxX());
    const float bottom = std::max(body.getMinY(), hull.getMinY());
    const float top = std::min(body.getMaxY(), hull.getMaxY());
    // The overlap depends on the ship's artwork and scale, so this case runs only when the two
    // rectangles share an area; merely touching edges do not count.
    if (left < right && bottom < top) {
        CannonBall* onBoth = shotAt(e2d::Vec2((left + right) / 2, (bottom + top) / 2));
        EXPECT_TRUE(ship->isHit(onBoth));
        EXPECT_EQ(onBoth->getHitType(), 1);
    }
    CannonBall* away = shotAt(e2d::Vec2(hull.getMaxX() + 400.0f, hull.getMaxY() + 400.0f));
    EXPECT_FALSE(ship->isHit(away));
    EXPECT_EQ(away->getHitType(), 7);
    e2d::RefPtr<e2d::Node> plain = e2d::Node::create();
    // The node is far larger than a ball and centred on the body horizontally and vertically only
    // by its position, so a refusal has to come from its type and not from a lack of overlap.
    plain->setContentSize(e2d::Size(2000.0f, 2000.0f));
    field->addChild(plain.get());
    plain->setPosition(field->convertToNodeSpace(e2d::Vec2(body.getMidX(), body.getMidY())));
    EXPECT_FALSE(ship->isHit(plain.get())) << "only a cannon ball hits";
    plain->removeFromParent();
}

TEST_F(BossShip, AMissingBoneOrRowIsLoggedAndThatStepSkipped)
{
    startBattle(281);
    // A ship without its skeleton has none of its bones.
    auto* bare = MonsterBoss_Ship::create();
    held.emplace_back(bare);
    // Only the stats are set, so the ship has no skeleton and every bone lookup on it fails. The
    // calls that follow must log the bone's name and return without making a wizard or a walker.
    monstertest::setStatsFromRow(bare, monstertest::row(993));
    field->addChild(bare, 500);
    bare->setPosition(e2d::Vec2(900.0f, field->monsterPointPos.y));
    testing::internal::CaptureStdout();
    bare->setBossFrame(battle);
    bare->addSmallMonster(battle);
    bare->move(kFrame, battle);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("no bone \"wizardPoint\""), std::string::npos) << log;
    EXPECT_NE(log.find("no bone \"monsterEndPoint\""), std::string::npos) << log;
    EXPECT_EQ(bare->deckWizard, nullptr);
    EXPECT_EQ(bare->getRefreshMonsterArray()->count(), 0);

    MonsterBoss_Ship* ship = place<MonsterBoss_Ship>(993, 900.0f);
    // The rows go only after the ship has been placed, so its own set-up is unaffected and just
    // the walker, the flier and the wizard are missing. The fixture puts them back when the test
    // ends.
    removeRow(2100);
    removeRow(2190);
    removeRow(90664);
    testing::internal::CaptureStdout();
    ship->setBossFrame(battle);
    ship->addSmallMonster(battle);
    ship->addFlyMonsterSelector(battle);
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("monster 2100 has no row"), std::string::npos) << log;
    EXPECT_NE(log.find("monster 2190 has no row"), std::string::npos) << log;
    EXPECT_NE(log.find("monster 90664 has no row"), std::string::npos) << log;
    EXPECT_EQ(ship->deckWizard, nullptr);
    EXPECT_EQ(ship->getRefreshMonsterArray()->count(), 0);
    // The flying counter moves on although no flier could be made, so a missing row costs one
    // entry and does not hold up the table.
    EXPECT_EQ(ship->getAddFlySmallWave(), 1) << "the flying wait is still taken";
}

} // namespace
