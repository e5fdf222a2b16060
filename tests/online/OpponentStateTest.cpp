// The mirrored opponent's record between matches: null queues until the first match, fresh
// empty ones (and the old records released) at every reset, and what a reset keeps.
#include <gtest/gtest.h>

#include <vector>

#include "base/AutoreleasePool.h"
#include "base/LegacyArray.h"
#include "base/RefPtr.h"
#include "harness/OpponentQueues.h"
#include "versus/GameConfig_Opponent.h"
#include "versus/HitMonsterObj.h"

namespace {

class OpponentStateTest : public ::testing::Test {
protected:
    void TearDown() override { e2d::PoolManager::getInstance()->getCurrentPool()->clear(); }
};

TEST_F(OpponentStateTest, QueuesAreNullUntilTheFirstMatchAndFreshAtEveryReset)
{
    e2d::RefPtr<GameConfig_Opponent> o = GameConfig_Opponent::create();
    for (e2d::__Array* queue : e2dtest::opponentQueues(o.get()))
        EXPECT_EQ(queue, nullptr);
    EXPECT_FLOAT_EQ(o->getDeadLine(), 0.0f);

    o->setSkill2Level(4);
    o->setCannonAngle(33.0f);
    o->setFaceMaskID(5);
    o->setFaceMaskLevel(2);
    o->resetGameData();
    const std::vector<e2d::__Array*> first = e2dtest::opponentQueues(o.get());
    for (e2d::__Array* queue : first) {
        ASSERT_NE(queue, nullptr);
        EXPECT_EQ(queue->count(), 0);
    }
    EXPECT_FLOAT_EQ(o->getDeadLine(), -1.0f);
    EXPECT_EQ(o->getSkill2Level(), 4);
    EXPECT_FLOAT_EQ(o->getCannonAngle(), 33.0f);
    EXPECT_EQ(o->getFaceMaskID(), 0);
    EXPECT_EQ(o->getFaceMaskLevel(), 0);

    e2d::RefPtr<HitMonsterObj> queued = HitMonsterObj::create();
    o->getDeadMonsterArray()->addObject(queued.get());
    // The frame's pool lets go of what it holds, as at the end of a frame.
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    const unsigned int held = queued->getReferenceCount();
    o->resetGameData();
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(queued->getReferenceCount(), held - 1);
    const std::vector<e2d::__Array*> second = e2dtest::opponentQueues(o.get());
    for (size_t n = 0; n < second.size(); ++n) {
        EXPECT_EQ(second[n]->count(), 0);
        EXPECT_NE(second[n], first[n]);
    }
}

TEST_F(OpponentStateTest, ShotNumbersCountFromEachReset)
{
    e2d::RefPtr<GameConfig_Opponent> o = GameConfig_Opponent::create();
    o->resetGameData();
    for (int shot = 0; shot < 3; ++shot)
        o->setBulletUDID(o->getBulletUDID() + 1);
    EXPECT_EQ(o->getBulletUDID(), 3);
    o->resetGameData();
    EXPECT_EQ(o->getBulletUDID(), 0);
}

} // namespace
