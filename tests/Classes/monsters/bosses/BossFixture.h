#pragma once
// A campaign battle on the runner whose plan is forced to a single boss record, so the boss
// comes through the real spawner and is stepped by the real monster pass; the player never
// fires. Helpers read a boss's skeleton, its bubbles, what it threw and what was heard.
// Frames are a sixtieth of a second; monsters placed by a test are held until its end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "../monster_status/StatusFixture.h"
#include "base/LegacyDictionary.h"
#include "battle/CannonBall.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "monsters/BossSupport.h"
#include "monsters/MonsterBase.h"
#include "monsters/MonsterThrow.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/BattleSound.h"
#include "toolkit/GameRandom.h"
#include "waves/GameWaveInfo.h"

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
        // Bosses a test made outside the battle's list let go of what they threw, as the
        // battle does for its own when it leaves.
        e2d::RefPtr<e2d::__Array> bosses = e2d::__Array::create();
        for (const auto& monster : held)
            bosses->addObject(monster.get());
        bosssupport::releaseThrowLinks(bosses.get());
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

    // The level's battle, running, with the plan emptied but for the boss record due after 2 s.
    void openLevel(int chapter, int level, int difficulty, int bossId)
    {
        startBattle(chapter * 100 + level * 10 + difficulty);
        battle->setAutoFireTime(1e9f);
        battle->setAutoFireTimer(1e9f);
        GameWaveInfo* plan = GameWaveInfo::create();
        plan->init();
        plan->getBossArray()->addObject(plan->addmonster(bossId, 2.0f, 1));
        battle->setMonsterRefreshInfo(plan);
    }

    // The boss of the kind once it stands in the monster list (looked at before each step);
    // held; null after `limit` frames.
    template <class T> T* bossOnField(int limit = 10)
    {
        for (int n = 0; n < limit; ++n) {
            if (T* boss = listedBoss<T>())
                return boss;
            steps(1);
        }
        return nullptr;
    }

    // Steps until a monster of the kind is in the battle; held.
    template <class T> T* stepUntilBoss(int bound = 120)
    {
        for (int n = 0; n < bound; ++n) {
            steps(1);
            if (T* boss = listedBoss<T>())
                return boss;
        }
        return nullptr;
    }
    // The first monster of the kind in the battle's list, held; null when there is none.
    template <class T> T* listedBoss()
    {
        for (e2d::Ref* object : *battle->getMonsterArray())
            if (auto* boss = dynamic_cast<T*>(object)) {
                held.emplace_back(boss);
                return boss;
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

    // The monsters of the battle's list that are thrown monsters.
    std::vector<MonsterThrow*> thrown() const
    {
        std::vector<MonsterThrow*> out;
        for (e2d::Ref* object : *battle->getMonsterArray())
            if (auto* m = dynamic_cast<MonsterThrow*>(object))
                out.push_back(m);
        return out;
    }

    // Frames until the predicate holds, at most `limit`; false when it never did.
    template <class F> bool stepUntil(F done, int limit)
    {
        for (int n = 0; n < limit; ++n) {
            if (done())
                return true;
            steps(1);
        }
        return done();
    }

    int soundsNamed(const char* file) const
    {
        int n = 0;
        for (const std::string& effect : runner->sounds().effects())
            n += effect == file;
        return n;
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

// The fraction a raw random value stands for.
inline float fractionOf(std::uint32_t value) { return static_cast<float>(value) * 4.656613e-10f; }

} // namespace bosstest
