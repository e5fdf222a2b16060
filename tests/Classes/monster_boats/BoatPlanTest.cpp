// Boats from a wave plan on the water map, as the battle spawns and steps them: each sails in
// with its crew aboard, lands them at the shore where they walk on, and a boat sunk at sea
// leaves its crew to drown; the landings and the sinking count down their tasks.
#include <gtest/gtest.h>

#include <algorithm>
#include <typeinfo>

#include "../battle/TestPlan.h"
#include "../monster_status/StatusFixture.h"
#include "Chapter_3.h"
#include "MonsterShip.h"

namespace {

constexpr int kSmallBoat = 2111; // type 101, crew {2101}
constexpr int kBigBoat = 21014;  // type 102, crew {21003, 21002, 21002}
constexpr int kFrames = 60;

float worldX(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()).x; }

class BoatPlan : public statustest::StatusFixture {
protected:
    void SetUp() override
    {
        StatusFixture::SetUp();
        startBattle(211);
        shore = dynamic_cast<Chapter_3*>(field->chapterMap);
        ASSERT_NE(shore, nullptr);
        // The loading screen's sheet for this chapter: the drowning splash.
        e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("stone_water_spr.plist");
        // The cannon holds its fire: the boats meet nothing on their way.
        battle->setAutoFireTime(1e9f);
        battle->setAutoFireTimer(1e9f);
    }
    void TearDown() override
    {
        GameRandom::getInstance()->clearScript();
        StatusFixture::TearDown();
    }

    std::vector<MonsterShip*> boats() const
    {
        std::vector<MonsterShip*> out;
        for (e2d::Ref* entry : *battle->getMonsterArray())
            if (auto* boat = dynamic_cast<MonsterShip*>(entry))
                out.push_back(boat);
        return out;
    }
    std::vector<MonsterBase*> walkers() const
    {
        std::vector<MonsterBase*> out;
        for (e2d::Ref* entry : *battle->getMonsterArray())
            if (auto* m = dynamic_cast<MonsterBase*>(entry); m && !dynamic_cast<MonsterShip*>(m))
                out.push_back(m);
        return out;
    }
    int taskCount(int udid, float value) const
    {
        return static_cast<int>(std::count(tasks.begin(), tasks.end(), std::pair<int, float>(udid, value)));
    }
    // Frames until the test holds, at most `limit`.
    template <class F> bool until(F done, int limit)
    {
        for (int n = 0; n < limit && !done(); ++n)
            steps(1);
        return done();
    }
    void keep(const std::vector<MonsterShip*>& list)
    {
        for (MonsterShip* boat : list)
            held.emplace_back(boat);
    }

    Chapter_3* shore = nullptr;
};

TEST_F(BoatPlan, PlannedBoatsSailInWithTheirCrewAndLandThemAtTheShoreToWalkOn)
{
    battletest::useTestPlan(battle, {{kSmallBoat, 0.0f}, {kBigBoat, 0.5f}, {1101, 1000.0f}});
    ASSERT_TRUE(until([&] { return boats().size() == 2; }, kFrames));
    std::vector<MonsterShip*> sailing = boats();
    keep(sailing);
    ASSERT_EQ(typeid(*sailing[0]), typeid(MonsterShip));
    ASSERT_EQ(typeid(*sailing[1]), typeid(MonsterShip2));
    for (MonsterShip* boat : sailing) {
        SCOPED_TRACE(boat->getMonsterID());
        EXPECT_FALSE(boat->getMonsterSkeleton()->isVisible());
        EXPECT_FALSE(boat->shadowSpr->isVisible());
        EXPECT_EQ(boat->getMonsterArray()->count(), boat->getMonsterID() == kSmallBoat ? 1 : 3) << "the crew aboard";
    }
    EXPECT_TRUE(walkers().empty()) << "a crew aboard is scenery, not in the battle";

    // Each sails left until its hull passes the shore, then lands its crew there.
    const float startX = sailing[1]->getPositionX();
    steps(kFrames);
    EXPECT_LT(sailing[1]->getPositionX(), startX);
    ASSERT_TRUE(until([&] { return sailing[0]->getIsLand() && sailing[1]->getIsLand(); }, 90 * kFrames));
    EXPECT_EQ(taskCount(10006, -1.0f), 2);
    for (MonsterShip* boat : sailing) {
        EXPECT_TRUE(boat->getIsInvincible());
        EXPECT_FALSE(boat->getIsAddCannonEnergy());
    }
    std::vector<MonsterBase*> crew = walkers();
    for (MonsterBase* m : crew)
        held.emplace_back(m);
    ASSERT_EQ(crew.size(), 4u);

    // The jumps end on the shore; 21003 lands on the landing point itself.
    steps(kFrames);
    const float landX = shore->landPoint->getPositionX();
    for (MonsterBase* m : crew) {
        SCOPED_TRACE(m->getMonsterID());
        EXPECT_EQ(m->getState(), 2);
        EXPECT_FALSE(m->getIsInvincible());
        EXPECT_FALSE(m->getIsDrowned());
        EXPECT_LE(m->getPositionX(), landX + 1.0f) << "on the shore side";
        if (m->getMonsterID() == 21003) {
            EXPECT_NEAR(m->getPositionX(), landX, 30.0f) << "a second of walking at most";
        }
    }
    EXPECT_TRUE(boats().empty()) << "the landed boats are gone";
    const float walked = crew[0]->getPositionX();
    steps(kFrames);
    EXPECT_LT(crew[0]->getPositionX(), walked) << "the crew walks on";
}

TEST_F(BoatPlan, ABoatSunkAtSeaLeavesItsCrewToDrownWhereTheyStood)
{
    battletest::useTestPlan(battle, {{kBigBoat, 0.0f}, {1101, 1000.0f}});
    ASSERT_TRUE(until([&] { return boats().size() == 1; }, kFrames));
    MonsterShip* boat = boats()[0];
    keep({boat});
    const float landX = worldX(shore->landPoint);
    ASSERT_TRUE(until([&] { return boat->getPositionX() < landX + 300.0f; }, 90 * kFrames));
    boat->setBlood(0.0f);
    steps(2);
    EXPECT_EQ(boat->getState(), 11);
    EXPECT_FALSE(boat->getIsLand());
    EXPECT_EQ(taskCount(10007, -1.0f), 1);
    std::vector<MonsterBase*> crew = walkers();
    for (MonsterBase* m : crew)
        held.emplace_back(m);
    ASSERT_EQ(crew.size(), 3u);
    for (MonsterBase* m : crew) {
        SCOPED_TRACE(m->getMonsterID());
        EXPECT_TRUE(m->getIsDrowned()) << "stood in the water past the shore";
        EXPECT_GT(worldX(m), landX + 10.0f);
    }
    steps(kFrames);
    EXPECT_TRUE(boats().empty());
    EXPECT_EQ(taskCount(10006, -1.0f), 0);
}

} // namespace
