/*
 * Measures the speed of battles stepped through BattleRunner, in two ways. One holds a single
 * battle at a set number of monsters and projectiles and times its frames one by one, without
 * drawing and then with it. The other plays a whole level twice without drawing and compares
 * simulated time with real time, taking the first run as the one that pays for loading. Both fix
 * the level and take the seed from the options, write their results to the Report as a record and
 * as readable lines, and swap in an empty scene when a measured battle is over.
 */
#include "BattleBench.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include <GLES2/gl2.h>

#include "2d/Director.h"
#include "2d/Scene.h"
#include "BenchClock.h"
#include "base/AutoreleasePool.h"
#include "base/LegacyArray.h"
#include "base/ScopedTimer.h"
#include "battle/BattleRunner.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "monsters/MonsterBase.h"
#include "renderer/TextureCache.h"

namespace bench {

namespace {

constexpr int kLevelKey = 111;
// The state of a running battle, and of one that has ended (a result panel is up).
constexpr int kRunningState = GameScene::kStateRunning;
// Ends the headless run early; the frame benchmark instead stops as soon as the battle leaves its
// running state.
constexpr int kEndedState = GameScene::kStateEnded;
// The timed regions of the battle frame: the scheduler's whole tick (the goal's figure: the
// battle's update with the actions, skeleton poses and timers it runs), then the battle's
// update alone and three of its passes.
const char* const kRegions[] = {"scheduler tick", "battle update", "spawn check", "hit pass", "monster pass"};

// A walker, a second walker, a flier, a charger, the two wizards and a carrier: ids the monster
// table holds for each kind.
const int kMixedKinds[] = {1101, 1102, 3107, 1209, 3154, 1354, 2119};

// A small linear congruential generator whose sequence depends on the seed alone, so monsters are
// placed from the same random sequence on every run with that seed. It relies on unsigned
// arithmetic wrapping around, which is well defined in C++.
class Lcg {
public:
    explicit Lcg(unsigned seed)
        : _state(seed * 747796405u + 2891336453u)
    {
    }
    float unit()
    {
        _state = _state * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result is at
        // least 0 and never rounds up to 1.
        return static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    unsigned _state;
};

long liveMonsters(GameScene* battle)
{
    // A missing array counts as no monsters, so callers need no check of their own.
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
    // The state is tested before each step, so a battle that is already running uses up no frame.
    // A null battle counts as not running yet.
    for (long f = 0; f < cap; ++f) {
        if (runner.battle() && runner.battle()->getGameState() == kRunningState)
            return true;
        runner.step();
    }
    // The loop tests before it steps, so the outcome of the last allowed step is still unseen
    // here.
    return runner.battle() && runner.battle()->getGameState() == kRunningState;
}

// Puts an empty scene in place of the battle. The director takes up the new scene in the frame
// that is run next, and clearing the pool then drops the autoreleased objects still waiting, so
// that they do not linger into the next measurement.
void endBattle()
{
    e2d::Director* director = e2d::Director::getInstance();
    director->replaceScene(e2d::Scene::create());
    director->runFrame(1.0f / 60.0f, true);
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace

double scopedTimerCostNs()
{
    // The cost of one timed region with nothing in it: the two clock reads and the sums.
    constexpr int kScopes = 20000;
    // A local slot keeps these empty scopes out of the figures of the named regions.
    e2d::scopedtimer::Slot probe{"probe", 0, 0};
    Stopwatch watch;
    for (int n = 0; n < kScopes; ++n)
        e2d::scopedtimer::Scope scope(&probe);
    // Milliseconds times 1e6 gives nanoseconds: 2 ms for the 20000 scopes is 100 ns for one.
    return watch.wallMsElapsed() * 1e6 / kScopes;
}

// Works in phases: reach the running state, place the monsters, warm up, measure, report. If
// either of the first two fails, it leaves a note, writes no record and returns the figures as
// they were constructed.
FieldFigures measureField(const Options& options, Report& report, const std::string& benchmark, bool draw)
{
    FieldFigures figures;
    const long liveTarget = options.battleMonsters;
    const long shotTarget = options.battleProjectiles;
    const char* name = draw ? "frame-drawn" : "frame-no-draw";
    BattleRunSettings settings;
    settings.levelKey = kLevelKey;
    settings.seed = options.seed;
    settings.draw = draw;
    BattleRunner runner(settings);
    // The cap is 3600 steps, one minute of battle at 60 steps a second.
    if (!runner.start() || !runUntilRunning(runner, 60L * 60)) {
        report.note(benchmark, std::string(name) + ": the battle did not reach its running state");
        return figures;
    }
    GameScene* battle = runner.battle();
    // The benchmark fires, not the battle's own aim: the number in flight stays fixed.
    battle->setAutoFireTime(1.0e6f);
    battle->setAutoFireTimer(1.0e6f);
    PlayLayer* field = battle->getGame();
    // Monsters are spread between these two bounds. Without a play layer they are 400 and 1100, so
    // a random value of 0.5 puts a monster at 750.
    const float left = field ? field->flagPos.x + 300.0f : 400.0f;
    const float right = field ? field->monsterPointPos.x : 1100.0f;
    Lcg random(options.seed);
    // Both live outside the lambda, so the rotation of kinds and the numbering carry on from one
    // refill to the next and no id is handed out twice.
    int nextKind = 0, udid = 100000;
    std::set<std::string> kinds;
    // Tops the field up to the target. It gives up with false when an add leaves the count
    // unchanged, since the loop would otherwise never end. Only the first call's result is
    // checked; a later shortfall shows in the lowest monster count instead.
    auto fill = [&]() {
        while (liveMonsters(battle) < liveTarget) {
            const long before = liveMonsters(battle);
            battle->addMonster(0, kMixedKinds[nextKind], udid++);
            // The index moves on before the failure check, so a kind that could not be added is
            // not the first one tried at the next refill.
            nextKind = (nextKind + 1) % static_cast<int>(sizeof kMixedKinds / sizeof kMixedKinds[0]);
            if (liveMonsters(battle) == before)
                return false;
            // The monster just added is taken to be the last in the array; one inserted elsewhere
            // would leave the wrong monster moved.
            auto* monster = dynamic_cast<MonsterBase*>(
                battle->getMonsterArray()->getObjectAtIndex(battle->getMonsterArray()->count() - 1));
            if (monster) {
                monster->setPositionX(left + random.unit() * (right - left));
                // This counts C++ classes, not table ids: two ids served by the same class count
                // as one kind.
                kinds.insert(typeid(*monster).name());
            }
        }
        return true;
    };
    // One shot a frame while measuring, so the shots spread along their paths; three in the
    // warm-up, so the field fills in few frames.
    auto fire = [&](int most) {
        // The count is read again before each shot, so firing stops at the target, and the limit
        // on n ends the loop even if a shot adds no projectile.
        for (int n = 0; n < most && projectiles(battle) < shotTarget; ++n)
            battle->fireBulletSelector();
    };
    if (!fill()) {
        report.note(benchmark, std::string(name) + ": the monsters cannot be placed");
        return figures;
    }
    // Warm-up: the field fills with shots and their effects.
    for (long f = 0; f < options.warmup && battle->getGameState() == kRunningState; ++f) {
        fill();
        fire(3);
        runner.step();
    }
    // Waits for the drawing queued during the warm-up, so that it is not charged to the measured
    // frames.
    if (draw)
        glFinish();

    std::vector<double> cpu, wall;
    std::vector<std::vector<double>> regions(std::size(kRegions));
    std::vector<std::int64_t> before(std::size(kRegions)), callsBefore(std::size(kRegions));
    std::int64_t timedRegions = 0;
    // The minimum starts at the target, so it reports a shortfall but never a surplus.
    long minMonsters = liveTarget, projectileSum = 0, maxProjectiles = 0, frames = 0;
    // Spans the whole loop, refills and shots included, while the stopwatch inside the loop times
    // the step alone.
    const Stopwatch whole;
    for (long f = 0; f < options.battleFrames && battle->getGameState() == kRunningState; ++f) {
        fill();
        fire(1);
        // Sampled after the refill and before the step, so monsters that die during a step do not
        // lower it if the next refill replaces them.
        minMonsters = std::min(minMonsters, liveMonsters(battle));
        projectileSum += projectiles(battle);
        maxProjectiles = std::max(maxProjectiles, projectiles(battle));
        // The slots hold running totals, so one frame's share is the difference across the step. A
        // slot not found yet counts as zero, and one that first appears during the step is thus
        // measured in full.
        for (size_t r = 0; r < std::size(kRegions); ++r) {
            const e2d::scopedtimer::Slot* slot = e2d::scopedtimer::find(kRegions[r]);
            before[r] = slot ? slot->nanoseconds : 0;
            callsBefore[r] = slot ? slot->calls : 0;
        }
        Stopwatch watch;
        runner.step();
        cpu.push_back(watch.cpuMs());
        wall.push_back(watch.wallMsElapsed());
        for (size_t r = 0; r < std::size(kRegions); ++r) {
            const e2d::scopedtimer::Slot* slot = e2d::scopedtimer::find(kRegions[r]);
            if (slot) {
                // Nanoseconds to milliseconds: a growth of 2500000 is stored as 2.5.
                regions[r].push_back(static_cast<double>(slot->nanoseconds - before[r]) / 1e6);
                timedRegions += slot->calls - callsBefore[r];
            }
        }
        ++frames;
    }
    // Drawing still queued has to finish before the overall watch is read, or the per-frame
    // process and wall figures would leave it out.
    if (draw)
        glFinish();
    const double processMs = whole.processCpuMsElapsed();
    figures.ran = frames > 0;
    figures.frames = frames;
    figures.processCpuMsPerFrame = frames ? processMs / static_cast<double>(frames) : 0.0;
    figures.wallMsPerFrame = frames ? whole.wallMsElapsed() / static_cast<double>(frames) : 0.0;

    Record record(benchmark, name);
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
    record.set("process_cpu_ms_per_frame", figures.processCpuMsPerFrame)
        .set("wall_ms_per_frame", figures.wallMsPerFrame);
    report.line("  %-14s frame CPU ms median %.3f p95 %.3f max %.3f (wall median %.3f; every thread %.2f ms a "
                "frame); %ld frames, %ld+ monsters of %zu kinds, %.1f projectiles",
        name, summarize(cpu).median, summarize(cpu).p95, summarize(cpu).max, summarize(wall).median,
        figures.processCpuMsPerFrame, frames, minMonsters, kinds.size(),
        frames ? static_cast<double>(projectileSum) / static_cast<double>(frames) : 0.0);
    for (size_t r = 0; r < std::size(kRegions); ++r) {
        // A region whose slot was never found has no samples and gets neither a field nor a line.
        if (regions[r].empty())
            continue;
        std::string key = kRegions[r];
        std::replace(key.begin(), key.end(), ' ', '_');
        const Summary s = summarize(regions[r]);
        record.set(key + "_ms", s);
        report.line("  %-14s   %-14s ms median %.3f p95 %.3f max %.3f%s", "", kRegions[r], s.median, s.p95, s.max,
            r == 0 ? " (goal under 1 ms)" : "");
    }
    if (e2d::scopedtimer::compiledIn() && frames > 0) {
        // What the timers themselves add to the frame they time.
        const double perFrameMs =
            static_cast<double>(timedRegions) / static_cast<double>(frames) * scopedTimerCostNs() / 1e6;
        const double share = summarize(cpu).median > 0 ? perFrameMs / summarize(cpu).median : 0.0;
        record.set("timers_ms_per_frame", perFrameMs).set("timers_share_of_frame", share);
        report.line("  %-14s   the timers %.4f ms a frame, %.3f %% of the frame (goal under 1 %%)", "", perFrameMs,
            share * 100);
    }
    // With no samples for the scheduler tick, the record says that its goal was judged on the
    // whole frame.
    if (regions[0].empty())
        record.set("goal", "the scheduler's whole tick under 1 ms (measured here: the whole frame)");
    else
        record.set("goal", "scheduler tick under 1 ms");
    report.write(record);
    endBattle();
    return figures;
}

void runBattleFrameBenchmark(const Options& options, Report& report)
{
    report.line("battle: one frame with %ld live monsters and %ld projectiles, %ld frames of 1/60 s",
        options.battleMonsters, options.battleProjectiles, options.battleFrames);
    if (!e2d::scopedtimer::compiledIn())
        report.note("battle",
            "the scoped timers are not compiled in (configure with -DE2D_BENCH_TIMERS=ON): no per-pass split");
    for (bool draw : {false, true})
        measureField(options, report, "battle", draw);
}

void runHeadlessBenchmark(const Options& options, Report& report)
{
    // The level's first run loads what it draws and plays (pictures, sheets, tables) as it
    // meets them; the timed run is the same level once more, with everything loaded, so its
    // speed is the battle's own. The loads are the first run's time less the second's.
    struct Pass {
        bool started = false;
        long frames = 0;
        int state = 0;
        double battleTime = 0, wallS = 0, cpuS = 0;
    };
    BattleRunSettings settings;
    settings.levelKey = kLevelKey;
    settings.seed = options.seed;
    settings.draw = false;
    // A process that runs nothing else draws nothing: its pictures are read for their sizes
    // alone, as battle_run reads them.
    const bool alone = options.benchmarks.size() == 1;
    // The setting is shared by the whole process, so the old value is kept and put back on both
    // ways out.
    const bool loadedPixels = e2d::TextureCache::loadsPixels();
    if (alone)
        e2d::TextureCache::setLoadsPixels(false);
    auto play = [&]() {
        Pass pass;
        // Started before the runner is built, so the battle's start-up counts towards the run's
        // time.
        Stopwatch watch;
        BattleRunner runner(settings);
        pass.started = runner.start();
        while (pass.started && pass.frames < options.levelFrames && pass.state != kEndedState) {
            runner.step();
            ++pass.frames;
            pass.state = runner.battle() ? runner.battle()->getGameState() : 0;
        }
        // The times and the battle time are read before endBattle, which takes the battle's scene
        // away and whose own cost must stay out of the figures.
        pass.wallS = watch.wallMsElapsed() / 1e3;
        pass.cpuS = watch.cpuMs() / 1e3;
        pass.battleTime = runner.battle() ? static_cast<double>(runner.battle()->getBattleTime()) : 0.0;
        endBattle();
        return pass;
    };
    const Pass first = play();
    if (!first.started) {
        e2d::TextureCache::setLoadsPixels(loadedPixels);
        report.note("headless", "the battle cannot start");
        return;
    }
    const Pass timed = play();
    e2d::TextureCache::setLoadsPixels(loadedPixels);
    // Frames times the step length: 7200 frames of 1/60 s are 120 s, and played in 0.5 s of CPU
    // they give a speed factor of 240.
    const double simulated = static_cast<double>(timed.frames) * static_cast<double>(settings.step);
    const double firstSimulated = static_cast<double>(first.frames) * static_cast<double>(settings.step);
    const double firstByCpu = first.cpuS > 0 ? firstSimulated / first.cpuS : 0.0;
    const double firstByWall = first.wallS > 0 ? firstSimulated / first.wallS : 0.0;
    // The second run's time is scaled to the first run's frame count before subtracting. If the
    // first took 3 s for 6000 frames and the second 1 s for 5000, the loads are 3 - 1.2 = 1.8 s.
    // Timing noise could push this below zero, hence the floor, and the divisor is at least 1 in
    // case no frame ran.
    const double loadCpuS = std::max(0.0,
        first.cpuS - timed.cpuS * static_cast<double>(first.frames) / static_cast<double>(std::max(1L, timed.frames)));
    const double loadWallS = std::max(0.0,
        first.wallS -
            timed.wallS * static_cast<double>(first.frames) / static_cast<double>(std::max(1L, timed.frames)));
    const double byCpu = timed.cpuS > 0 ? simulated / timed.cpuS : 0.0;
    const double byWall = timed.wallS > 0 ? simulated / timed.wallS : 0.0;
    Record record("headless", "level");
    record.set("level", kLevelKey)
        .set("seed", static_cast<long>(options.seed))
        .set("frames", timed.frames)
        .set("ended", timed.state == kEndedState)
        .set("final_state", static_cast<long>(timed.state))
        .set("simulated_s", simulated)
        .set("battle_time_s", timed.battleTime)
        .set("wall_s", timed.wallS)
        .set("cpu_s", timed.cpuS)
        .set("speed_factor_cpu", byCpu)
        .set("speed_factor_wall", byWall)
        .set("first_run_frames", first.frames)
        .set("first_run_cpu_s", first.cpuS)
        .set("first_run_wall_s", first.wallS)
        .set("first_run_speed_factor_cpu", firstByCpu)
        .set("first_run_speed_factor_wall", firstByWall)
        .set("pictures_decoded", !alone)
        .set("load_cpu_s", loadCpuS)
        .set("load_wall_s", loadWallS)
        .set("goal", "200 times real time or more");
    report.write(record);
    report.line("headless: level %d seed %u, %ld frames (%.1f s simulated, %s) in %.3f s CPU, %.3f s wall: %.0f x "
                "real time by CPU, %.0f x by wall (goal 200 x or more)",
        kLevelKey, options.seed, timed.frames, simulated, timed.state == kEndedState ? "ended" : "not ended",
        timed.cpuS, timed.wallS, byCpu, byWall);
    report.line("  %-14s first run %ld frames in %.3f s CPU, %.3f s wall (%.0f x by CPU, %.0f x by wall, loads "
                "included; pictures %s): the loads %.3f s CPU, %.3f s wall",
        "", first.frames, first.cpuS, first.wallS, firstByCpu, firstByWall,
        alone ? "read for their sizes only" : "decoded and uploaded", loadCpuS, loadWallS);
}

} // namespace bench
