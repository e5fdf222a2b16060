#pragma once
// A campaign battle on the runner whose plan is forced to a single boss record, with helpers to
// read a boss's skeleton, its bubbles and what it threw. Frames are a sixtieth of a second.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../monster_status/StatusFixture.h"
#include "CannonBall.h"
#include "CheckPointDTO.h"
#include "GameConfig.h"
#include "GameWaveInfo.h"
#include "MonsterBase.h"
#include "base/LegacyDictionary.h"
#include "skel/SkeletonAnimation.h"

namespace bosstest {

constexpr float kFrame = 1.0f / 60.0f;

class BossFixture : public statustest::StatusFixture {
protected:
    void TearDown() override
    {
        // A projectile that never flew keeps its own actions until cleaned up.
        for (const e2d::RefPtr<CannonBall>& shot : shots)
            shot->cleanup();
        shots.clear();
        restoreRows();
        GameRandom::getInstance()->clearScript();
        StatusFixture::TearDown();
    }

    // The running battle of the level key with a plan of one boss record due at once.
    void startWithBoss(int levelKey, int bossId)
    {
        startBattle(levelKey);
        if (HasFatalFailure())
            return;
        GameWaveInfo* plan = GameWaveInfo::create();
        plan->getBossArray()->addObject(plan->addmonster(bossId, 0.0f, 1));
        battle->setMonsterRefreshInfo(plan);
    }

    // Steps until a monster of the kind is in the battle; held.
    template <class T> T* stepUntilBoss(int bound = 120)
    {
        for (int n = 0; n < bound; ++n) {
            steps(1);
            for (e2d::Ref* object : *battle->getMonsterArray())
                if (auto* boss = dynamic_cast<T*>(object)) {
                    held.emplace_back(boss);
                    return boss;
                }
        }
        return nullptr;
    }

    // The boss once its first frame has armed it.
    template <class T> T* armedBoss()
    {
        T* boss = stepUntilBoss<T>();
        for (int n = 0; boss && n < 2 && boss->getStage() == 0; ++n)
            steps(1);
        return boss;
    }

    // Sets the chosen level's difficulty (the battle keeps running its own map).
    static void chooseDifficulty(int difficulty)
    {
        CheckPointDTO* level = GameConfig::getInstance()->getChoosedDto();
        ASSERT_NE(level, nullptr);
        level->setDifficultLevel(difficulty);
    }

    // Takes a row out of the monster table until the test ends.
    void removeRow(int id)
    {
        e2d::__Dictionary* table = GameConfig::getInstance()->getMonsterDtoDic();
        const std::string key = std::to_string(id);
        e2d::Ref* row = table->objectForKey(key);
        ASSERT_NE(row, nullptr);
        removedRows.emplace_back(key, e2d::RefPtr<e2d::Ref>(row));
        table->removeObjectForKey(key);
    }
    void restoreRows()
    {
        for (auto& entry : removedRows)
            GameConfig::getInstance()->getMonsterDtoDic()->setObject(entry.second.get(), entry.first);
        removedRows.clear();
    }

    static std::string current(MonsterBase* monster) { return monstertest::current(monster); }
    static bool looping(MonsterBase* monster)
    {
        skel::SkeletonAnimation* s = monster->getMonsterSkeleton();
        const skel::TrackEntry* e = s ? s->getCurrent(0) : nullptr;
        return e && e->loop;
    }
    static int bubbles(MonsterBase* monster)
    {
        int count = 0;
        for (e2d::Node* child : monster->getChildren())
            count += child->getTag() == MonsterBase::kTalkTag ? 1 : 0;
        return count;
    }
    // The battle's monsters whose Father is the given boss.
    std::vector<MonsterBase*> thrownBy(e2d::Ref* boss) const
    {
        std::vector<MonsterBase*> out;
        for (e2d::Ref* object : *battle->getMonsterArray())
            if (auto* m = dynamic_cast<MonsterBase*>(object))
                if (m->getFather() == boss)
                    out.push_back(m);
        return out;
    }

    // A plain cannon ball of the attack, kept for the clean-up.
    CannonBall* ball(float attack = 1.0f)
    {
        CannonBall* shot = CannonBall::create();
        shots.emplace_back(shot);
        shot->setAttack(attack);
        shot->setBulletID(2);
        return shot;
    }

    std::vector<std::pair<std::string, e2d::RefPtr<e2d::Ref>>> removedRows;
    std::vector<e2d::RefPtr<CannonBall>> shots;
};

} // namespace bosstest
