// The benchmark program run for a handful of frames so it cannot rot: every benchmark runs
// (the engine side of the sprite race alone, on SDL's offscreen driver) and its correctness
// counters hold: the draw calls the design allows, the same picture from both engine ways, a
// crowded battle, the fill's floors and battles, a level run headless, the 200-node screen
// read whole and the game's first launch tapped on. No time is
// checked. Bad command lines stop it before anything runs.
#include <gtest/gtest.h>

#include <poll.h>
#include <rapidjson/document.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BenchOptions.h"
#include "harness/BuiltProgram.h"
#include "harness/CommandRun.h"

namespace fs = std::filesystem;

namespace {

const std::string kProgram = std::string(E2D_BINARY_DIR) + "/tools/bench/benchmarks";

// Standard output and error together.
using ProgramRun = e2dtest::CommandRun;

// No display and no peers by default: what CI has. Leak checks belong to the tests of the
// code run.
ProgramRun runProgram(const std::string& arguments,
    const std::string& display = "-u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen")
{
    return e2dtest::runCommand(
        "env " + display + " LP_NUM_THREADS=2 ASAN_OPTIONS=detect_leaks=0 " + kProgram + " " + arguments + " 2>&1");
}

// An X server of the test's own: it picks a free display number itself (no race with other
// servers on the machine) and is stopped by its pid.
class XvfbDisplay {
public:
    XvfbDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        _pid = fork();
        if (_pid == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp",
                static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        if (_pid < 0) {
            close(fds[0]);
            return;
        }
        // The server writes its display number once it accepts clients.
        std::string number;
        pollfd wait{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&wait, 1, 30000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            _display = ":" + number;
    }
    ~XvfbDisplay()
    {
        if (_pid > 0) {
            kill(_pid, SIGTERM);
            waitpid(_pid, nullptr, 0);
        }
    }
    // Empty when the server did not start (not installed, or it failed).
    const std::string& display() const { return _display; }

private:
    pid_t _pid = -1;
    std::string _display;
};

class TempFile {
public:
    explicit TempFile(const std::string& name)
        : _path((fs::temp_directory_path() / (name + "-" + std::to_string(getpid()))).string())
    {
    }
    ~TempFile()
    {
        std::error_code ignored;
        fs::remove(_path, ignored);
    }
    const std::string& path() const { return _path; }

private:
    std::string _path;
};

// The records of one run, each parsed.
class Records {
public:
    explicit Records(const std::string& path)
    {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            _docs.emplace_back();
            _docs.back().Parse(line.c_str());
            EXPECT_FALSE(_docs.back().HasParseError()) << line;
        }
    }
    std::vector<const rapidjson::Document*> all(const char* benchmark, const char* name) const
    {
        std::vector<const rapidjson::Document*> out;
        for (const auto& doc : _docs)
            if (doc.IsObject() && doc.HasMember("benchmark") && doc["benchmark"] == benchmark && doc["name"] == name)
                out.push_back(&doc);
        return out;
    }
    const rapidjson::Document* one(const char* benchmark, const char* name) const
    {
        const auto found = all(benchmark, name);
        EXPECT_EQ(found.size(), 1u) << benchmark << " " << name;
        return found.empty() ? nullptr : found.front();
    }
    size_t size() const { return _docs.size(); }

private:
    std::vector<rapidjson::Document> _docs;
};

long number(const rapidjson::Value& record, const char* key)
{
    EXPECT_TRUE(record.HasMember(key)) << key;
    return record.HasMember(key) && record[key].IsNumber() ? record[key].GetInt64() : -1;
}

class BenchSmokeTest : public ::testing::Test {
protected:
    // One run for every case: the program takes some seconds.
    static void SetUpTestSuite()
    {
        out = new TempFile("bench-smoke.jsonl");
        run = new ProgramRun(runProgram("--sprites 100,11000 --frames 2 --warmup 1 --battle-frames 4 --level-frames 90 "
                                        "--fill-frames 5 --reads 2 --launch-frames 60 --peers none --out " +
            out->path()));
        records = new Records(out->path());
    }
    static void TearDownTestSuite()
    {
        delete records;
        delete run;
        delete out;
    }
    static TempFile* out;
    static ProgramRun* run;
    static Records* records;
};
TempFile* BenchSmokeTest::out = nullptr;
ProgramRun* BenchSmokeTest::run = nullptr;
Records* BenchSmokeTest::records = nullptr;

TEST_F(BenchSmokeTest, RunsEveryBenchmarkAndSaysTheEngineRanAlone)
{
    ASSERT_EQ(run->status, 0) << run->output;
    EXPECT_NE(run->output.find("the engine side runs alone"), std::string::npos) << run->output;
    const rapidjson::Document* start = records->one("machine", "start");
    ASSERT_NE(start, nullptr);
    const rapidjson::Value& machine = (*start)["machine"];
    EXPECT_GT(machine["cores"].GetInt(), 0);
    EXPECT_NE(std::string(machine["gl_renderer"].GetString()), "");
    EXPECT_EQ(std::string(machine["llvmpipe_threads"].GetString()), "2");
    EXPECT_TRUE(machine.HasMember("build_type"));
    for (const char* name : {"frame-no-draw", "frame-drawn"})
        EXPECT_NE(records->one("battle", name), nullptr) << name;
    EXPECT_NE(records->one("headless", "level"), nullptr);
    for (const char* name : {"warm", "cold", "largest-real"})
        EXPECT_NE(records->one("scene", name), nullptr) << name;
}

TEST_F(BenchSmokeTest, EngineDrawCallsAreTheDesignsMinimum)
{
    // Σ over material runs of ⌈run ÷ 127⌉ (the renderer's pieces): one texture is one run,
    // four interleaved textures are a run per sprite in a scene and a run per texture in
    // batch nodes.
    struct Case {
        long sprites;
        long textures;
        const char* variant;
        long draws;
    };
    const Case cases[] = {{100, 1, "engine-scene", 1}, {100, 1, "engine-batch", 1}, {100, 4, "engine-scene", 100},
        {100, 4, "engine-batch", 4}, {11000, 1, "engine-scene", 87}, {11000, 1, "engine-batch", 87},
        {11000, 4, "engine-scene", 11000}, {11000, 4, "engine-batch", 88}};
    for (const Case& c : cases) {
        const rapidjson::Value* found = nullptr;
        for (const rapidjson::Document* r : records->all("sprites", c.variant))
            if (number(*r, "sprites") == c.sprites && number(*r, "textures") == c.textures)
                found = r;
        ASSERT_NE(found, nullptr) << c.variant << " " << c.sprites << " x " << c.textures;
        EXPECT_EQ(number(*found, "draw_calls_minimum"), c.draws) << c.variant << " " << c.sprites;
        EXPECT_EQ(number(*found, "draw_calls"), c.draws) << c.variant << " " << c.sprites << " x " << c.textures;
        EXPECT_EQ(number(*found, "vertices"), c.sprites * 6) << c.variant;
        EXPECT_GT(number(*found, "samples"), 0);
        // The batch node's case runs again in a process of its own for the heap it needs alone.
        const bool batch = std::string(c.variant) == "engine-batch";
        EXPECT_EQ(found->HasMember("heap_bytes_per_sprite_drawn_alone"), batch) << c.variant << " " << c.sprites;
        // Under the sanitizers' allocator mallinfo2 sees no heap, and both figures read 0.
        if (batch && found->HasMember("heap_bytes_per_sprite_drawn_alone") &&
            (*found)["heap_bytes_per_sprite_built"].GetDouble() > 0) {
            EXPECT_GT((*found)["heap_bytes_per_sprite_drawn_alone"].GetDouble(),
                (*found)["heap_bytes_per_sprite_built"].GetDouble() / 2)
                << c.sprites << " x " << c.textures;
        }
    }
    // No peer ran, so no ratio is claimed.
    EXPECT_TRUE(records->all("sprites", "ratio").empty());
}

TEST_F(BenchSmokeTest, BothEngineWaysDrawTheSamePicture)
{
    const auto comparisons = records->all("sprites", "pixels");
    ASSERT_EQ(comparisons.size(), 2u); // one texture, both counts
    for (const rapidjson::Document* c : comparisons) {
        EXPECT_EQ(std::string((*c)["a"].GetString()), "engine-scene");
        EXPECT_EQ(std::string((*c)["b"].GetString()), "engine-batch");
        EXPECT_TRUE((*c)["same"].GetBool()) << (*c)["differing"].GetDouble();
        EXPECT_GT((*c)["covered_a"].GetDouble(), 0.0);
    }
}

TEST_F(BenchSmokeTest, BattleFrameHasTheCrowdItAsks)
{
    for (const char* name : {"frame-no-draw", "frame-drawn"}) {
        const rapidjson::Document* r = records->one("battle", name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(number(*r, "frames"), 4) << name;
        EXPECT_EQ(number(*r, "monsters_min"), 200) << name;
        // Walkers (two kinds of row share a class), a flier, a charger, two wizards, a carrier.
        EXPECT_GE(number(*r, "monster_kinds"), 6) << name;
        EXPECT_GT(number(*r, "projectiles_max"), 0) << name;
        EXPECT_TRUE((*r)["still_running"].GetBool()) << name;
        // The split is there exactly when the timers are compiled in, one sample a frame.
        const bool timers = (*r)["machine"]["scoped_timers"].GetBool();
        EXPECT_EQ(r->HasMember("hit_pass_ms_median"), timers) << name;
        // The goal's figure is the scheduler's whole tick, which holds the battle's update.
        EXPECT_EQ(r->HasMember("scheduler_tick_ms_median"), timers) << name;
        if (timers && r->HasMember("scheduler_tick_ms_median")) {
            EXPECT_GE((*r)["scheduler_tick_ms_median"].GetDouble(), (*r)["battle_update_ms_median"].GetDouble())
                << name;
        }
    }
}

// The fill's figures divide in one run: both floors, the bot's 1-1 and the drawn field, each
// with every thread's CPU time, and a ratio of each battle to the opaque floor.
TEST_F(BenchSmokeTest, FillMeasuresTheFloorsAndBothBattlesInOneRun)
{
    for (const char* name : {"floor-opaque", "floor-opaque-blended"}) {
        const rapidjson::Document* r = records->one("fill", name);
        ASSERT_NE(r, nullptr) << name;
        EXPECT_EQ(number(*r, "frames"), 2) << name;
        EXPECT_EQ(number(*r, "draw_calls"), std::string(name) == "floor-opaque" ? 1 : 2) << name;
        EXPECT_GT((*r)["process_cpu_ms_per_frame"].GetDouble(), 0.0) << name;
    }
    const rapidjson::Document* battle = records->one("fill", "battle-1-1");
    ASSERT_NE(battle, nullptr);
    EXPECT_EQ(number(*battle, "frames"), 5);
    EXPECT_EQ(std::string((*battle)["result"].GetString()), "not ended");
    const rapidjson::Document* field = records->one("fill", "frame-drawn");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(number(*field, "monsters_min"), 200);
    const auto ratios = records->all("fill", "ratio");
    ASSERT_EQ(ratios.size(), 2u);
    EXPECT_EQ(std::string((*ratios[0])["of"].GetString()), "battle-1-1");
    EXPECT_EQ(std::string((*ratios[1])["of"].GetString()), "field");
    for (const rapidjson::Document* r : ratios) {
        EXPECT_EQ(std::string((*r)["to"].GetString()), "floor-opaque");
        EXPECT_GT((*r)["ratio"].GetDouble(), 0.0);
    }
}

TEST_F(BenchSmokeTest, HeadlessLevelRunsItsFramesOnceLoadedAndOnceTimed)
{
    const rapidjson::Document* r = records->one("headless", "level");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(number(*r, "frames"), 90);
    EXPECT_EQ(number(*r, "first_run_frames"), 90);
    EXPECT_GT((*r)["speed_factor_cpu"].GetDouble(), 0.0);
    EXPECT_GT((*r)["speed_factor_wall"].GetDouble(), 0.0);
    EXPECT_GE((*r)["load_cpu_s"].GetDouble(), 0.0);
    EXPECT_DOUBLE_EQ((*r)["simulated_s"].GetDouble(), 1.5);
    EXPECT_GT((*r)["battle_time_s"].GetDouble(), 0.0);
    EXPECT_FALSE((*r)["ended"].GetBool());
}

TEST_F(BenchSmokeTest, ScreenIsReadWhole)
{
    for (const char* name : {"warm", "cold"}) {
        const rapidjson::Document* r = records->one("scene", name);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(number(*r, "reads"), 2) << name;
        EXPECT_EQ(number(*r, "failures"), 0) << name;
        EXPECT_EQ(number(*r, "nodes"), 200) << name;
        EXPECT_EQ(number(*r, "sprites"), 140) << name;
        EXPECT_EQ(number(*r, "labels"), 50) << name;
        EXPECT_EQ(number(*r, "layers"), 10) << name;
        EXPECT_EQ(number(*r, "timelines"), 1) << name;
    }
    const rapidjson::Document* largest = records->one("scene", "largest-real");
    ASSERT_NE(largest, nullptr);
    EXPECT_EQ(number(*largest, "failures"), 0);
    EXPECT_GT(number(*largest, "nodes"), 1);
}

TEST_F(BenchSmokeTest, LaunchTimesEveryFrameAndSeesTheTapAct)
{
    const rapidjson::Document* r = records->one("launch", "first-launch");
    ASSERT_NE(r, nullptr) << run->output;
    // Every frame wrote a line, so every frame was timed.
    EXPECT_EQ(number(*r, "frames"), 60);
    EXPECT_EQ(std::string((*r)["first_screen"].GetString()), "Cartoon_startLayer");
    EXPECT_TRUE((*r)["tap_acted"].GetBool());
    EXPECT_GE((*r)["tap_acts_s"].GetDouble(), 0);
    EXPECT_GT((*r)["longest_frame_ms"].GetDouble(), 0);
    EXPECT_GE(number(*r, "longest_frame"), 2);
}

// On an X display SFML races too, in a window and a GL context of its own. The engine's cases
// after it must draw in the engine's context again: when SFML's stayed current, the engine's
// textures and read-back went to SFML's, material runs merged and the picture differed.
TEST(BenchXvfbRaceTest, EngineDrawsInItsOwnContextAfterThePeersRan)
{
    XvfbDisplay server;
    E2D_REQUIRE(!server.display().empty(), "no Xvfb server could be started");
    TempFile out("bench-xvfb.jsonl");
    const ProgramRun run = runProgram("--only sprites --sprites 100 --textures 1,4 --frames 2 --warmup 1 "
                                      "--peers sdl,sfml --out " +
            out.path(),
        "-u WAYLAND_DISPLAY -u SDL_VIDEODRIVER DISPLAY=" + server.display());
    ASSERT_EQ(run.status, 0) << run.output;
    const Records records(out.path());
    const rapidjson::Document* start = records.one("machine", "start");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(std::string((*start)["video_driver"].GetString()), "x11");
    E2D_REQUIRE((*start)["sfml_built_in"].GetBool(), "benchmarks built without SFML (libsfml-dev)");

    for (const char* peer : {"sdl-copy", "sdl-geometry", "sfml-sprite", "sfml-array"})
        for (const rapidjson::Document* r : records.all("sprites", peer))
            EXPECT_FALSE(r->HasMember("skipped")) << peer << ": " << (*r)["skipped"].GetString();
    // Four textures run after SFML: a run per sprite in a scene, one per texture in batches.
    for (const char* variant : {"engine-scene", "engine-batch"}) {
        const auto found = records.all("sprites", variant);
        ASSERT_EQ(found.size(), 2u) << variant;
        for (const rapidjson::Document* r : found)
            EXPECT_EQ(number(*r, "draw_calls"), number(*r, "draw_calls_minimum"))
                << variant << " x " << number(*r, "textures");
    }
    // Both engine ways beside each other and each beside both peers' matching way.
    const auto comparisons = records.all("sprites", "pixels");
    EXPECT_EQ(comparisons.size(), 9u);
    for (const rapidjson::Document* c : comparisons)
        EXPECT_TRUE((*c)["same"].GetBool()) << (*c)["a"].GetString() << " vs " << (*c)["b"].GetString() << " x "
                                            << number(*c, "textures") << ": " << (*c)["differing"].GetDouble();
}

TEST(BenchCommandLineTest, BadInputIsRefusedWithAClearMessage)
{
    TempFile out("bench-bad.jsonl");
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--only", "sprites,speed"},
            "unknown benchmark \"speed\" (known: sprites, battle, fill, headless, scene, launch)"},
        {{"--only", ""}, "unknown benchmark \"\" (known: sprites, battle, fill, headless, scene, launch)"},
        {{"--sprites", "1000,0"}, "--sprites needs positive whole numbers, not \"0\""},
        {{"--sprites", "10k"}, "--sprites needs positive whole numbers, not \"10k\""},
        {{"--sprites", "1000,"}, "--sprites needs positive whole numbers, not \"\""},
        {{"--sprites", "99999999999"}, "--sprites needs positive whole numbers, not \"99999999999\""},
        {{"--frames", "-5"}, "--frames needs a positive whole number, not \"-5\""},
        {{"--frames", "2.5"}, "--frames needs a positive whole number, not \"2.5\""},
        {{"--reads", "0"}, "--reads needs a positive whole number, not \"0\""},
        {{"--battle-monsters", "0"}, "--battle-monsters needs a positive whole number, not \"0\""},
        {{"--battle-projectiles", "many"}, "--battle-projectiles needs a positive whole number, not \"many\""},
        {{"--warmup", "x"}, "--warmup needs a whole number, not \"x\""},
        {{"--textures", "5"}, "--textures needs whole numbers from 1 to 4, not \"5\""},
        {{"--sprite-pixels", "0"}, "--sprite-pixels needs a whole number from 1 to 256, not \"0\""},
        {{"--sprite-pixels", "257"}, "--sprite-pixels needs a whole number from 1 to 256, not \"257\""},
        {{"--spin", "yes"}, "--spin needs on or off, not \"yes\""},
        {{"--peers", "sdl,gpu"}, "unknown peer \"gpu\" (known: sdl, sfml, or none)"},
        {{"--frames"}, "--frames needs a value"},
        {{"--speed", "3"}, "unknown option --speed"},
        {{"frames"}, "unexpected argument \"frames\""},
        {{"--out", "/nonexistent-folder/records.jsonl"},
            "cannot write the output file /nonexistent-folder/records.jsonl: No such file or directory"},
    };
    for (const Case& c : cases) {
        bench::Options options = bench::defaultOptions("res", "game");
        options.out = out.path();
        std::string error;
        EXPECT_FALSE(bench::parseOptions(c.arguments, options, error)) << c.message;
        EXPECT_EQ(error, c.message);
        // A refused line leaves no record file behind.
        EXPECT_FALSE(fs::exists(out.path())) << c.message;
    }
}

TEST(BenchCommandLineTest, GoodInputIsTakenInRunningOrder)
{
    TempFile out("bench-good.jsonl");
    bench::Options options = bench::defaultOptions("res", "game");
    std::string error;
    ASSERT_TRUE(bench::parseOptions({"--only", "scene,sprites,scene", "--sprites", "5,7", "--textures", "4", "--warmup",
                                        "0", "--peers", "none", "--battle-monsters", "800", "--battle-projectiles",
                                        "60", "--sprite-pixels", "32", "--spin", "off", "--out", out.path()},
        options, error))
        << error;
    EXPECT_EQ(options.spritePixels, 32);
    EXPECT_FALSE(options.spin);
    EXPECT_EQ(options.battleMonsters, 800);
    EXPECT_EQ(options.battleProjectiles, 60);
    EXPECT_EQ(options.benchmarks, (std::vector<std::string>{"sprites", "scene"}));
    EXPECT_EQ(options.spriteCounts, (std::vector<long>{5, 7}));
    EXPECT_EQ(options.textureCounts, (std::vector<long>{4}));
    EXPECT_EQ(options.warmup, 0);
    EXPECT_TRUE(options.peers.empty());
    EXPECT_TRUE(fs::exists(out.path()));
}

TEST(BenchCommandLineTest, ProgramStopsWithExitCodeTwoBeforeAnythingRuns)
{
    TempFile out("bench-refused.jsonl");
    const ProgramRun run = runProgram("--sprites 1000,0 --out " + out.path());
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_NE(run.output.find("benchmarks: --sprites needs positive whole numbers, not \"0\""), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("usage: benchmarks"), std::string::npos);
    EXPECT_EQ(run.output.find("sprites:"), std::string::npos) << run.output;
    EXPECT_FALSE(fs::exists(out.path()));
}

} // namespace
