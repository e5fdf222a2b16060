#pragma once
// A running battle of a boss level whose plan is forced to the boss record alone, so the
// boss comes through the real spawner and is stepped by the real monster pass; the player
// never fires. Monsters placed by a test are held until its end.
#include <string>
#include <vector>

#include "../monster_status/StatusFixture.h"
#include "BattleSound.h"
#include "BossSupport.h"
#include "GameRandom.h"
#include "GameWaveInfo.h"
#include "MonsterThrow.h"
#include "skel/SkeletonAnimation.h"

namespace bosstest {

constexpr float kFrame = 1.0f / 60.0f;

class BossFixture : public statustest::StatusFixture {
protected:
    void TearDown() override
    {
        GameRandom::getInstance()->clearScript();
        // Bosses a test made outside the battle's list let go of what they threw, as the
        // battle does for its own when it leaves.
        e2d::RefPtr<e2d::__Array> bosses = e2d::__Array::create();
        for (const auto& monster : held)
            bosses->addObject(monster.get());
        bosssupport::releaseThrowLinks(bosses.get());
        StatusFixture::TearDown();
    }

    // The level's battle, running, with the plan emptied but for the boss record.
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

    // Steps until the boss of the kind stands in the monster list; null after `limit` frames.
    template <class T> T* bossOnField(int limit = 10)
    {
        for (int n = 0; n < limit; ++n) {
            for (e2d::Ref* object : *battle->getMonsterArray())
                if (auto* boss = dynamic_cast<T*>(object)) {
                    held.emplace_back(boss);
                    return boss;
                }
            steps(1);
        }
        return nullptr;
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

    static std::string current(MonsterBase* monster) { return monstertest::current(monster); }
};

inline float fractionOf(std::uint32_t value) { return static_cast<float>(value) * 4.656613e-10f; }

} // namespace bosstest
