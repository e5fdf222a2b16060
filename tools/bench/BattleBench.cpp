#include "BattleBench.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "2d/Scene.h"
#include "BenchClock.h"
#include "base/AutoreleasePool.h"
#include "base/Director.h"
#include "base/LegacyArray.h"
#include "base/ScopedTimer.h"
#include "battle/BattleRunner.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "monsters/MonsterBase.h"

namespace bench {

namespace {

constexpr int kLevelKey = 111;
// The state of a running battle, and of one that has ended (a result panel is up).
constexpr int kRunningState = GameScene::kStateRunning;
constexpr int kEndedState = GameScene::kStateEnded;
// The timed regions of the battle frame.
const char* const kRegions[] = {"battle update", "spawn check", "hit pass", "monster pass"};

// A walker, a second walker, a flier, a charger, the two wizards and a carrier: ids the monster
// table holds for each kind.
const int kMixedKinds[] = {1101, 1102, 3107, 1209, 3154, 1354, 2119};

class Lcg {
public:
    explicit Lcg(unsigned seed)
        : _state(seed * 747796405u + 2891336453u)
    {
    }
    float unit()
    {
        _state = _state * 1664525u + 1013904223u;
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    unsigned _state;
};

long liveMonsters(GameScene* battle)
{
    e2d::__Array* monsters = battle->getMonsterArray();
    return monsters ? static_cast<long>(monsters->count()) : 0;
}

long projectiles(GameScene* battle)
{
    e2d::__Array* shots = battle->getCannonBallArray();
    return shots ? static_cast<long>(shots->count()) : 0;
}

// Runs frames until the battle is in its running state; false when it does not get there.
bool runUntilRunning(BattleRunner& runner, long cap)
{
    for (long f = 0; f < cap; ++f) {
        if (runner.battle() && runner.battle()->getGameState() == kRunningState)
            return true;
        runner.step();
    }
    return runner.battle() && runner.battle()->getGameState() == kRunningState;
}

void endBattle()
{
    e2d::Director* director = e2d::Director::getInstance();
    director->replaceScene(e2d::Scene::create());
    director->runFrame(1.0f / 60.0f, true);
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace

void runBattleFrameBenchmark(const Options& options, Report& report)
{
    const long liveTarget = options.battleMonsters;
    const long shotTarget = options.battleProjectiles;
    report.line("battle: one frame with %ld live monsters and %ld projectiles, %ld frames of 1/60 s", liveTarget,
        shotTarget, options.battleFrames);
    if (!e2d::scopedtimer::compiledIn())
        report.note("battle",
            "the scoped timers are not compiled in (configure with -DE2D_BENCH_TIMERS=ON): no per-pass split");
    for (bool draw : {false, true}) {
        const char* name = draw ? "frame-drawn" : "frame-no-draw";
        BattleRunSettings settings;
        settings.levelKey = kLevelKey;
        settings.seed = options.seed;
        settings.draw = draw;
        BattleRunner runner(settings);
        if (!runner.start() || !runUntilRunning(runner, 60L * 60)) {
            report.note("battle", std::string(name) + ": the battle did not reach its running state");
            continue;
        }
        GameScene* battle = runner.battle();
        // The benchmark fires, not the battle's own aim: the number in flight stays fixed.
        battle->setAutoFireTime(1.0e6f);
        battle->setAutoFireTimer(1.0e6f);
        PlayLayer* field = battle->getGame();
        const float left = field ? field->flagPos.x + 300.0f : 400.0f;
        const float right = field ? field->monsterPointPos.x : 1100.0f;
        Lcg random(options.seed);
        int nextKind = 0, udid = 100000;
        std::set<std::string> kinds;
        auto fill = [&]() {
            while (liveMonsters(battle) < liveTarget) {
                const long before = liveMonsters(battle);
                battle->addMonster(0, kMixedKinds[nextKind], udid++);
                nextKind = (nextKind + 1) % static_cast<int>(sizeof kMixedKinds / sizeof kMixedKinds[0]);
                if (liveMonsters(battle) == before)
                    return false;
                auto* monster = dynamic_cast<MonsterBase*>(
                    battle->getMonsterArray()->getObjectAtIndex(battle->getMonsterArray()->count() - 1));
                if (monster) {
                    monster->setPositionX(left + random.unit() * (right - left));
                    kinds.insert(typeid(*monster).name());
                }
            }
            return true;
        };
        // One shot a frame while measuring, so the shots spread along their paths; three in the
        // warm-up, so the field fills in few frames.
        auto fire = [&](int most) {
            for (int n = 0; n < most && projectiles(battle) < shotTarget; ++n)
                battle->fireBulletSelector();
        };
        if (!fill()) {
            report.note("battle", std::string(name) + ": the monsters cannot be placed");
            continue;
        }
        // Warm-up: the field fills with shots and their effects.
        for (long f = 0; f < options.warmup && battle->getGameState() == kRunningState; ++f) {
            fill();
            fire(3);
            runner.step();
        }

        std::vector<double> cpu, wall;
        std::vector<std::vector<double>> regions(std::size(kRegions));
        std::vector<std::int64_t> before(std::size(kRegions));
        long minMonsters = liveTarget, projectileSum = 0, maxProjectiles = 0, frames = 0;
        for (long f = 0; f < options.battleFrames && battle->getGameState() == kRunningState; ++f) {
            fill();
            fire(1);
            minMonsters = std::min(minMonsters, liveMonsters(battle));
            projectileSum += projectiles(battle);
            maxProjectiles = std::max(maxProjectiles, projectiles(battle));
            for (size_t r = 0; r < std::size(kRegions); ++r) {
                const e2d::scopedtimer::Slot* slot = e2d::scopedtimer::find(kRegions[r]);
                before[r] = slot ? slot->nanoseconds : 0;
            }
            Stopwatch watch;
            runner.step();
            cpu.push_back(watch.cpuMs());
            wall.push_back(watch.wallMsElapsed());
            for (size_t r = 0; r < std::size(kRegions); ++r) {
                const e2d::scopedtimer::Slot* slot = e2d::scopedtimer::find(kRegions[r]);
                if (slot)
                    regions[r].push_back(static_cast<double>(slot->nanoseconds - before[r]) / 1e6);
            }
            ++frames;
        }

        Record record("battle", name);
        record.set("level", kLevelKey)
            .set("seed", static_cast<long>(options.seed))
            .set("frames", frames)
            .set("monsters_target", liveTarget)
            .set("projectiles_target", shotTarget)
            .set("monsters_min", minMonsters)
            .set("monster_kinds", static_cast<long>(kinds.size()))
            .set("projectiles_mean", frames ? static_cast<double>(projectileSum) / static_cast<double>(frames) : 0.0)
            .set("projectiles_max", maxProjectiles)
            .set("still_running", battle->getGameState() == kRunningState);
        record.set("frame_cpu_ms", summarize(cpu)).set("frame_wall_ms", summarize(wall));
        report.line("  %-14s frame CPU ms median %.3f p95 %.3f max %.3f (wall median %.3f); %ld frames, %ld+ "
                    "monsters of %zu kinds, %.1f projectiles",
            name, summarize(cpu).median, summarize(cpu).p95, summarize(cpu).max, summarize(wall).median, frames,
            minMonsters, kinds.size(), frames ? static_cast<double>(projectileSum) / static_cast<double>(frames) : 0.0);
        for (size_t r = 0; r < std::size(kRegions); ++r) {
            if (regions[r].empty())
                continue;
            std::string key = kRegions[r];
            std::replace(key.begin(), key.end(), ' ', '_');
            const Summary s = summarize(regions[r]);
            record.set(key + "_cpu_ms", s);
            report.line("  %-14s   %-13s CPU ms median %.3f p95 %.3f max %.3f%s", "", kRegions[r], s.median, s.p95,
                s.max, r == 0 ? " (goal under 1 ms)" : "");
        }
        if (regions[0].empty())
            record.set("goal", "the frame's update under 1 ms (measured here: the whole scheduler tick)");
        else
            record.set("goal", "battle update under 1 ms");
        report.write(record);
    }
    endBattle();
}

void runHeadlessBenchmark(const Options& options, Report& report)
{
    BattleRunSettings settings;
    settings.levelKey = kLevelKey;
    settings.seed = options.seed;
    settings.draw = false;
    BattleRunner runner(settings);
    if (!runner.start()) {
        report.note("headless", "the battle cannot start");
        return;
    }
    Stopwatch watch;
    long frames = 0;
    int state = 0;
    while (frames < options.levelFrames && state != kEndedState) {
        runner.step();
        ++frames;
        state = runner.battle() ? runner.battle()->getGameState() : 0;
    }
    const double wallS = watch.wallMsElapsed() / 1e3, cpuS = watch.cpuMs() / 1e3;
    const double simulated = static_cast<double>(frames) * static_cast<double>(settings.step);
    const double battleTime = runner.battle() ? static_cast<double>(runner.battle()->getBattleTime()) : 0.0;
    Record record("headless", "level");
    record.set("level", kLevelKey)
        .set("seed", static_cast<long>(options.seed))
        .set("frames", frames)
        .set("ended", state == kEndedState)
        .set("final_state", static_cast<long>(state))
        .set("simulated_s", simulated)
        .set("battle_time_s", battleTime)
        .set("wall_s", wallS)
        .set("cpu_s", cpuS)
        .set("speed_factor", wallS > 0 ? simulated / wallS : 0.0)
        .set("goal", "200 times real time or more");
    report.write(record);
    report.line("headless: level %d seed %u, %ld frames (%.1f s simulated, %s) in %.2f s wall: %.0f x real time "
                "(goal 200 x or more)",
        kLevelKey, options.seed, frames, simulated, state == kEndedState ? "ended" : "not ended", wallS,
        wallS > 0 ? simulated / wallS : 0.0);
    endBattle();
}

} // namespace bench
