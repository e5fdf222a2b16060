// Two battles through the runner, the hit pass walking the battle's own projectile list: a
// bought mine going off under the first monster that comes near the hero, and a stone thrown
// onto the field that rolls through a line of monsters.
#include <algorithm>
#include <string>
#include <vector>

#include "BulletRulesFixture.h"
#include "battle/BulletMine.h"
#include "battle/BulletStone.h"
#include "data/UserData.h"

namespace {

using rulestest::RulesFixture;

class GoldenScenarioTest : public RulesFixture {
protected:
    void SetUp() override
    {
        RulesFixture::SetUp();
        startBattle();
    }

    // The projectile on the play field and in the battle's list, as its maker leaves it.
    template <class Ball> Ball* enter(Ball* ball, e2d::Vec2 at, int z)
    {
        place(ball, at, z);
        battle->getCannonBallArray()->addObject(ball);
        return ball;
    }

    bool listed(CannonBall* ball) const { return battle->getCannonBallArray()->containsObject(ball); }

    std::size_t heard(const std::vector<std::string>& all, const char* file) const
    {
        return static_cast<std::size_t>(std::count(all.begin(), all.end(), std::string(file)));
    }
};

TEST_F(GoldenScenarioTest, AMineGoesOffUnderTheFirstMonsterNearTheHeroAndLeavesWithTheLastMine)
{
    battle->setMineCount(1);
    data()->setMineCount(1);
    BulletMine* mine = BulletMine::create();
    ASSERT_NE(mine, nullptr);
    const float reach = 210.0f / director->getContentScaleFactor();
    enter(mine, e2d::Vec2(reach - 60.0f, ground()), 300);
    // Held: the monster pass may take a dead monster off the field.
    e2d::RefPtr<MonsterBase> first(monster(reach + 40.0f));
    // Beyond the blast box's half width (400) from the mine.
    e2d::RefPtr<MonsterBase> behind(monster(reach + 400.0f));
    first->setBlood(1400.0f);
    behind->setBlood(1400.0f);

    // Still out of reach: the mine waits.
    runner->run(3);
    EXPECT_FALSE(mine->IsBombing);
    EXPECT_EQ(battle->getMineCount(), 1);

    // The first monster steps within reach: the blast takes it and spares the one behind.
    first->setPositionX(reach - 1.0f);
    runner->step();
    EXPECT_TRUE(mine->IsBombing);
    EXPECT_FLOAT_EQ(first->getBlood(), -100.0f);
    EXPECT_FLOAT_EQ(behind->getBlood(), 1400.0f);
    EXPECT_EQ(battle->getMineCount(), 0);
    EXPECT_EQ(UserData::getInstance()->getMineCount(), 0);
    EXPECT_EQ(heard(sounds(), "mine_bomb.mp3"), 1u);
    const std::vector<std::pair<int, float>> want = {
        {10003, 1.0f}, {10045, 1.0f}, {10032, 1.0f}, {10033, 1.0f}, {10034, 1.0f}, {10035, 1.0f}};
    EXPECT_EQ(tasks, want);

    // No mine is left: the next frame takes the mine off the field and the list.
    e2d::RefPtr<BulletMine> kept(mine);
    runner->step();
    EXPECT_FALSE(listed(mine));
    EXPECT_EQ(mine->getParent(), nullptr);
}

TEST_F(GoldenScenarioTest, AThrownStoneLandsOnceRollsThroughALineCrushingEachMonsterOnceAndReportsThem)
{
    BulletStone* stone = BulletStone::create();
    ASSERT_NE(stone, nullptr);
    enter(stone, e2d::Vec2(250.0f, ground() + 120.0f), 400);
    stone->start(60.0f);
    std::vector<MonsterBase*> line;
    for (float x : {520.0f, 620.0f, 720.0f}) {
        MonsterBase* m = monster(x);
        m->setBlood(5000.0f);
        line.push_back(m);
    }
    e2d::RefPtr<BulletStone> kept(stone);
    std::vector<std::string> all;
    int frames = 0;
    while (listed(stone) && frames < 600) {
        // Only the line meets the stone: the level's own waves are taken off the list.
        e2d::__Array* monsters = battle->getMonsterArray();
        for (ssize_t i = monsters->count() - 1; i >= 0; --i)
            if (std::find(line.begin(), line.end(), monsters->getObjectAtIndex(i)) == line.end())
                monsters->removeObjectAtIndex(i);
        runner->step();
        const std::vector<std::string> now = sounds();
        all.insert(all.end(), now.begin(), now.end());
        ++frames;
    }
    ASSERT_FALSE(listed(stone)) << "the stone never ended";
    EXPECT_EQ(heard(all, "rock_hitearth.mp3"), 1u);
    EXPECT_EQ(heard(all, "rock_hit1.mp3"), 3u);
    for (MonsterBase* m : line) {
        EXPECT_LT(m->getBlood(), 5000.0f);
        EXPECT_FLOAT_EQ(m->getBlood(), 5000.0f - stone->getAttack()) << "crushed once";
    }
    EXPECT_EQ(stone->getHitArray()->count(), 3);
    // Three crushes took 0.75 s of its 3.5 s: it ends by its life, reporting the three.
    std::vector<std::pair<int, float>> ends;
    for (const auto& t : tasks)
        if (t.first == 10047 || t.first == 10002)
            ends.push_back(t);
    const std::vector<std::pair<int, float>> want = {{10047, 3.0f}, {10002, 3.0f}};
    EXPECT_EQ(ends, want);
    EXPECT_NEAR(frames / 60.0f, 3.5f - 0.75f, 0.05f);
}

} // namespace
