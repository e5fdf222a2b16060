// The end of a battle with a boss: the thrown monsters hold their boss and the boss holds
// them, so the battle layer lets them go of each other; every monster of the finished battle
// is freed, and a monster taken off the field lets its boss go.
#include <algorithm>
#include <vector>

#include "2d/Scene.h"
#include "BossFixture.h"
#include "maps/Chapter_3.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterThrow.h"

namespace {

using bosstest::BossFixture;

class BattleEnd : public BossFixture {
protected:
    // Every monster of the battle and every monster a boss of it holds.
    std::vector<e2d::RefPtr<MonsterBase>> everyMonster() const
    {
        std::vector<e2d::RefPtr<MonsterBase>> out;
        auto add = [&out](e2d::__Array* list) {
            for (e2d::Ref* object : list ? *list : *e2d::__Array::create())
                if (auto* m = dynamic_cast<MonsterBase*>(object))
                    if (std::find(out.begin(), out.end(), m) == out.end())
                        out.emplace_back(m);
        };
        add(battle->getMonsterArray());
        for (e2d::Ref* object : *battle->getMonsterArray())
            if (auto* boss = dynamic_cast<MonsterBoss*>(object))
                add(boss->getMonsterArray());
        return out;
    }

    // Leaves the battle for an empty scene; the test's references are then the only ones.
    void leaveBattle()
    {
        held.clear();
        runner.reset();
        director->replaceScene(e2d::Scene::create());
        frame();
        frame();
        battle = nullptr;
    }
};

TEST_F(BattleEnd, EveryMonsterOfAFinishedBossBattleIsFreed)
{
    struct Case {
        int key;
        int boss;
        size_t throws; // still on the field when the battle ends
    } cases[] = {{181, 992, 2}, {281, 993, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        startWithBoss(c.key, c.boss);
        MonsterBase* boss = stepUntilBoss<MonsterBase>();
        ASSERT_NE(boss, nullptr);
        if (auto* ship = dynamic_cast<MonsterBoss_Ship*>(boss)) {
            // Docked, so that it throws as well as sends fliers.
            auto* map = dynamic_cast<Chapter_3*>(field->chapterMap);
            ASSERT_NE(map, nullptr);
            const float land = map->landPoint->getParent()->convertToWorldSpace(map->landPoint->getPosition()).x;
            ship->setPositionX(land + ship->frameSprite->getContentSize().width * ship->getScaleY() - 1.0f);
            ship->setAddSmallWave(2);
        }
        // Until it has thrown, the last thrower still in the air.
        for (int n = 0; n < 1800 && thrownBy(boss).size() < c.throws; ++n)
            steps(1);
        ASSERT_GE(thrownBy(boss).size(), c.throws);
        std::vector<e2d::RefPtr<MonsterBase>> monsters = everyMonster();
        ASSERT_GE(monsters.size(), 3u) << "the boss and its throwers at least";

        leaveBattle();
        for (const auto& m : monsters)
            EXPECT_EQ(m->getReferenceCount(), 1u) << "monster " << m->getMonsterID() << " is still held";
        for (const auto& m : monsters)
            EXPECT_EQ(m->getFather(), nullptr);
    }
}

TEST_F(BattleEnd, AThrowerTakenOffTheFieldLeavesItsBossAndLetsItGo)
{
    startWithBoss(181, 992);
    auto* boss = armedBoss<MonsterBoss>();
    ASSERT_NE(boss, nullptr);
    boss->addSmallMonster(battle);
    steps(1);
    ASSERT_EQ(thrownBy(boss).size(), 1u);
    e2d::RefPtr<MonsterBase> thrower = thrownBy(boss).front();
    thrower->setState(MonsterBase::kStateFinished);
    steps(1);
    EXPECT_FALSE(battle->getMonsterArray()->containsObject(thrower.get()));
    EXPECT_FALSE(boss->getMonsterArray()->containsObject(thrower.get()));
    EXPECT_EQ(thrower->getFather(), nullptr);
    EXPECT_EQ(thrower->getReferenceCount(), 1u);
}

} // namespace
