#pragma once
// One campaign plan played headless on the runner with a fixed seed, through the real spawner,
// maps, monster table and passes, at the device's 30 frames a second. The test is a perfect
// defender: the player's cannon never fires, and every monster that stands on the field and can
// be hurt is struck down where it stands (bosses after a while of their routine), through the
// battle's own death path, and the hero is out of reach. Boats are left to sail and land; their
// crews are struck down ashore. A frame bound ends a run that never clears.
#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../battle/start_awards/GuideFixture.h"
#include "2d/Director.h"
#include "base/Scheduler.h"
#include "battle/BattleRunner.h"
#include "battle/PlayLayer.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "maps/Chapter_2_Ice.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterShip.h"
#include "waves/CheckPointInfo/WavePlans.h"
#include "waves/GameWaveInfo.h"

namespace plantest {

struct PlanOutcome {
    bool started = false;
    bool cleared = false; // state 17
    bool lost = false;    // state 21
    long frames = 0;
    int records = 0;              // in the spawn list at the start
    std::multiset<int> unspawned; // record ids never seen entering the field
    int bossRecords = 0;
    int bossActs = 0;        // throws of a third boss, escort records of a fire boss, before it was struck
    std::vector<int> bosses; // ids of the bosses seen, in order
    bool bossBeforeListSpent = false;
    int boats = 0;
    int boatsLanded = 0;
    int boatsSunk = 0;
    std::string log; // every line the run printed
};

inline bool isBoss(MonsterBase* m)
{
    return dynamic_cast<MonsterBoss*>(m) || dynamic_cast<MonsterBoss_Ship*>(m) || dynamic_cast<MonsterBoss_3*>(m) ||
        dynamic_cast<MonsterBoss_FireMan*>(m);
}

// The monsters that stood in the battle's list after a frame, held so no address is reused, in
// the order of their addresses. Its storage is kept from frame to frame: a map made anew at every
// frame took a tenth of the test's time.
class HeldMonsters {
public:
    void clear() { _held.clear(); }
    void add(MonsterBase* m) { _held.emplace_back(m); }
    // Ready for contains() once every monster of the frame is in.
    void seal()
    {
        const auto byAddress = [](const e2d::RefPtr<MonsterBase>& a, const e2d::RefPtr<MonsterBase>& b) {
            return a.get() < b.get();
        };
        std::sort(_held.begin(), _held.end(), byAddress);
        _held.erase(std::unique(_held.begin(), _held.end()), _held.end());
    }
    bool contains(MonsterBase* m) const
    {
        const auto at = std::lower_bound(_held.begin(), _held.end(), m,
            [](const e2d::RefPtr<MonsterBase>& a, MonsterBase* b) { return a.get() < b; });
        return at != _held.end() && at->get() == m;
    }
    const std::vector<e2d::RefPtr<MonsterBase>>& inOrder() const { return _held; }

private:
    std::vector<e2d::RefPtr<MonsterBase>> _held;
};

class PlanRunFixture : public guidetest::GuideFixture {
protected:
    static constexpr float kStep = 1.0f / 30.0f;
    // Battle seconds a boss keeps its routine before it is struck down.
    static constexpr float kBossRoutine = 25.0f;
    // Monsters are struck down once they have walked in to this x.
    static constexpr float kStrikeLine = 1000.0f;

    void TearDown() override
    {
        runner.reset();
        frame();
        GuideFixture::TearDown();
    }

    // Plays the level key (with `plan` in place of its own when given) to its clear.
    PlanOutcome play(int levelKey, std::uint32_t seed, GameWaveInfo* plan = nullptr)
    {
        PlanOutcome out;
        testing::internal::CaptureStdout();
        run(levelKey, seed, plan, out);
        out.log = testing::internal::GetCapturedStdout();
        return out;
    }

    std::unique_ptr<BattleRunner> runner;

private:
    void run(int levelKey, std::uint32_t seed, GameWaveInfo* plan, PlanOutcome& out)
    {
        data()->init();
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = seed;
        settings.fps = 30;
        settings.step = kStep;
        runner = std::make_unique<BattleRunner>(settings);
        if (!runner->start())
            return;
        battle = runner->battle();
        for (int n = 0; n < 900 && battle->getGameState() != GameScene::kStateRunning; ++n)
            runner->step();
        if (battle->getGameState() != GameScene::kStateRunning)
            return;
        out.started = true;
        battle->setAutoFireTime(1e9f);
        battle->setAutoFireTimer(1e9f);
        // The hero cannot be reached: no monster's x ever passes the death line. (The placeholder
        // maps' spawn point stands mid-field, so a thrower thrown in there can come down past
        // the line while it is still in the air and cannot be struck.)
        battle->getGame()->deathLinePos.x = -1e6f;
        if (plan)
            battle->setMonsterRefreshInfo(plan);
        GameWaveInfo* own = battle->getMonsterRefreshInfo();
        e2d::__Array* records = own->getMonsterArray();
        float last = 0.0f;
        for (e2d::Ref* object : *records) {
            auto* record = static_cast<CheckPointInfo*>(object);
            out.unspawned.insert(record->getMonsterID());
            last = std::max(last, record->getRefreshTimer());
        }
        out.records = static_cast<int>(records->count());
        out.bossRecords = static_cast<int>(own->getBossArray()->count());

        // What stood in the list after the last frame, held so no address is reused meanwhile.
        HeldMonsters known;
        HeldMonsters now;
        std::map<MonsterBase*, size_t> boatIndex;
        std::vector<bool> landed;
        std::vector<bool> sunk; // hit on the water (a carrier's floating bomb bursts among them)
        std::map<MonsterBase*, float> bossSince;
        // The clock runs at the battle's speed; the bound leaves two minutes for the boss and the
        // last walkers.
        const long bound = static_cast<long>((last + 120.0f) / kStep) + 3600;
        // The spawn list as it stood before the frame, held so no address is reused. It is taken
        // anew only when a frame changed the list: most frames spawn nothing.
        std::vector<e2d::RefPtr<CheckPointInfo>> waiting;
        const auto listChanged = [&] {
            if (waiting.size() != static_cast<size_t>(records->count()))
                return true;
            size_t i = 0;
            for (e2d::Ref* object : *records)
                if (waiting[i++].get() != object)
                    return true;
            return false;
        };
        const auto takeList = [&] {
            waiting.clear();
            for (e2d::Ref* object : *records)
                waiting.emplace_back(static_cast<CheckPointInfo*>(object));
        };
        takeList();
        for (; out.frames < bound; ++out.frames) {
            runner->step();
            const bool spawned = listChanged();
            const int state = battle->getGameState();

            now.clear();
            std::multiset<int> arrived;
            for (e2d::Ref* object : *battle->getMonsterArray()) {
                auto* m = dynamic_cast<MonsterBase*>(object);
                if (!m)
                    continue;
                now.add(m);
                if (known.contains(m))
                    continue;
                arrived.insert(m->getMonsterID());
                if (isBoss(m)) {
                    out.bosses.push_back(m->getMonsterID());
                    out.bossBeforeListSpent = out.bossBeforeListSpent || records->count() > 0;
                    bossSince[m] = battle->getBattleTime();
                }
                if (dynamic_cast<MonsterShip*>(m)) {
                    boatIndex[m] = landed.size();
                    landed.push_back(false);
                    sunk.push_back(false);
                }
            }
            now.seal();
            // Each record that left the spawn list in this frame has its monster on the field.
            for (const auto& record : waiting) {
                if (!spawned || records->containsObject(record.get()))
                    continue;
                auto at = arrived.find(record->getMonsterID());
                if (at == arrived.end())
                    continue;
                arrived.erase(at);
                auto left = out.unspawned.find(record->getMonsterID());
                if (left != out.unspawned.end())
                    out.unspawned.erase(left);
            }
            for (auto it = boatIndex.begin(); it != boatIndex.end();) {
                if (!now.contains(it->first)) {
                    it = boatIndex.erase(it);
                    continue;
                }
                if (static_cast<MonsterShip*>(it->first)->getIsLand())
                    landed[it->second] = true;
                else if (it->first->getBlood() <= 0.0f)
                    sunk[it->second] = true;
                ++it;
            }
            for (auto it = bossSince.begin(); it != bossSince.end();)
                it = now.contains(it->first) ? std::next(it) : bossSince.erase(it);
            std::swap(known, now);
            now.clear(); // what left the field goes now, as it did before the frame's set was kept
            if (spawned)
                takeList();

            if (state == GameScene::kStateSkillAwardCheck) {
                out.cleared = true;
                break;
            }
            if (state == GameScene::kStateLost || state == GameScene::kStateEnded) {
                out.lost = state == GameScene::kStateLost;
                break;
            }
            for (const auto& entry : known.inOrder())
                if (!dynamic_cast<MonsterShip*>(entry.get()))
                    strikeDown(entry.get(), bossSince, out);
        }
        known.clear();
        out.boats = static_cast<int>(landed.size());
        for (size_t i = 0; i < landed.size(); ++i) {
            out.boatsLanded += landed[i];
            out.boatsSunk += sunk[i];
        }
        // Let what was in flight end before the battle leaves.
        e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        runner->run(150);
    }

    // What the boss did in its routine: the third boss's throws, the fire boss's escort records
    // taken from its own plan.
    static void noteRoutine(MonsterBase* boss, PlanOutcome& out)
    {
        if (auto* third = dynamic_cast<MonsterBoss_3*>(boss))
            out.bossActs += static_cast<int>(third->getMonsterArray()->count());
        if (auto* fire = dynamic_cast<MonsterBoss_FireMan*>(boss)) {
            auto* plan = dynamic_cast<GameWaveInfo*>(fire->getMonsterRefreshInfo());
            const int left = plan ? static_cast<int>(plan->getMonsterArray()->count()) : 0;
            const int difficulty = GameConfig::getInstance()->getChoosedDto()->getDifficultLevel();
            out.bossActs += (difficulty == 1 ? 29 : 27) - left;
        }
    }

    void strikeDown(MonsterBase* m, const std::map<MonsterBase*, float>& bossSince, PlanOutcome& out)
    {
        if (dynamic_cast<Chapter_2_Ice*>(m) || m->getIsInvincible() || m->getBlood() <= 0.0f)
            return;
        const int state = m->getState();
        if (state == MonsterBase::kStateFinished || state == MonsterBase::kStateInAir ||
            state == MonsterBase::kStateDying)
            return;
        auto boss = bossSince.find(m);
        if (boss != bossSince.end()) {
            if (battle->getBattleTime() - boss->second < kBossRoutine)
                return;
            noteRoutine(m, out);
        } else if (m->getPositionX() > kStrikeLine) {
            return;
        }
        m->setBlood(0.0f);
    }
};

// Every campaign level key: chapters 1 to 4 with levels 1 to 8, chapters 5 and 6 with 1 to 6.
inline std::vector<int> campaignKeys(int chapter)
{
    std::vector<int> keys;
    const int levels = chapter <= 4 ? 8 : 6;
    for (int level = 1; level <= levels; ++level)
        for (int difficulty = 1; difficulty <= 3; ++difficulty)
            keys.push_back(chapter * 100 + level * 10 + difficulty);
    return keys;
}

} // namespace plantest
