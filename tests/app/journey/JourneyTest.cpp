// One player's journey through the whole game, as the real program runs it: a first launch on a
// fresh data folder, the menus tapped by the touch script beside this file, every battle played
// by the player bot, and a relaunch that finds what the journey left. Each step is a line of the
// game's trace, looked for in order within a number of frames of the step before; a failure
// names the step that did not come.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ProcessSupport.h"
#include "harness/BuiltProgram.h"
#include "harness/LayoutWatchAllowance.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using twoprocess::linesOf;
using twoprocess::numberField;
using twoprocess::Program;
using twoprocess::textField;

const std::string kGameProgram = std::string(E2D_BINARY_DIR) + "/app/game";
const std::string kJourneyTouches = std::string(E2D_SOURCE_DIR) + "/tests/app/journey/journey.touches";
// The run ends by the script's last line long before; the cap only keeps a stuck run finite.
const long kJourneyFrameCap = 150000;
// A safety net for a game that stops writing its trace altogether (a hang), not a speed check:
// its frames follow each other unpaced, and a sanitizer build on a busy machine takes a minute or
// two for the journey.
constexpr auto kJourneyWallLimit = 1800s;

// 2027-01-01 08:00 UTC, in UTC: the game's test clock starts here and moves only with the game
// time and the touch script's waits, so the strength and the day come out the same on every run.
const long long kJourneyClock = 1798790400;
// The uptime the test clock gives at a wall second.
const long long kClockUptimeBase = 1700000000;

using LineMatch = std::function<bool(const std::string&)>;

// The screen listing of a trace line names the class whole (not as part of a longer name).
bool listsClass(const std::string& classes, const std::string& name)
{
    for (size_t at = classes.find(name); at != std::string::npos; at = classes.find(name, at + 1)) {
        const size_t end = at + name.size();
        const auto boundary = [&](size_t i) { return classes[i] == ',' || classes[i] == '[' || classes[i] == ']'; };
        if ((at == 0 || boundary(at - 1)) && (end == classes.size() || boundary(end)))
            return true;
    }
    return false;
}

// A screen line that lists every one of `shown` and none of `gone`.
LineMatch screens(const std::vector<std::string>& shown, const std::vector<std::string>& gone = {})
{
    return [shown, gone](const std::string& line) {
        if (textField(line, "kind") != "screen")
            return false;
        const std::string classes = textField(line, "classes");
        for (const std::string& name : shown)
            if (!listsClass(classes, name))
                return false;
        for (const std::string& name : gone)
            if (listsClass(classes, name))
                return false;
        return true;
    };
}

LineMatch kind(const std::string& name)
{
    return [name](const std::string& line) { return textField(line, "kind") == name; };
}

LineMatch screen(const std::string& name) { return screens({name}); }

// A battle field's game state.
LineMatch fieldState(const std::string& field, int to)
{
    return [field, to](const std::string& line) {
        return textField(line, "kind") == "state" && textField(line, "field") == field &&
            static_cast<int>(numberField(line, "to")) == to;
    };
}

// The test clock's second at a trace's last line: its start, the script's waits and the game
// time of the frames (a frame interval each at the fixed step).
long long clockAtEnd(long long start, const std::vector<std::string>& lines)
{
    long long waited = 0;
    long frame = 0;
    for (const std::string& line : lines) {
        if (textField(line, "kind") == "wait")
            waited += static_cast<long long>(numberField(line, "seconds"));
        frame = std::max(frame, static_cast<long>(numberField(line, "frame")));
    }
    return start + waited + frame / 60;
}

struct Step {
    std::string name;
    LineMatch seen;
    // Frames it may take after the step before.
    long within;
    // A line that ends the journey before this step can come (a lost battle's panel).
    LineMatch ends = nullptr;
};

// Follows a trace through the steps in order: each is the first matching line at or after the
// line of the step before.
class StepFollower {
public:
    explicit StepFollower(std::vector<Step> steps)
        : _steps(std::move(steps))
    {
    }

    // True when every step has come, or when the next one is overdue.
    bool settled(const std::vector<std::string>& lines)
    {
        // A line that shows one step may show the next too (a screen with its pop-up).
        while (_line < lines.size() && _next < _steps.size() && !_overdue) {
            const long frame = static_cast<long>(numberField(lines[_line], "frame"));
            _lastFrame = frame;
            const Step& step = _steps[_next];
            if (frame > since() + step.within)
                _overdue = true;
            else if (step.ends && step.ends(lines[_line]))
                _ended = _overdue = true;
            else if (step.seen(lines[_line])) {
                _frames.push_back(frame);
                ++_next;
            } else
                ++_line;
        }
        return done() || _overdue;
    }

    bool done() const { return _next == _steps.size(); }

    std::string failure(const std::vector<std::string>& lines) const
    {
        std::ostringstream why;
        const Step& missing = _steps[_next];
        why << "step " << _next + 1 << " of " << _steps.size() << ", \"" << missing.name << "\", did not come";
        if (_ended)
            why << ": the journey took another way at frame " << _lastFrame;
        else if (_next > 0)
            why << " within " << missing.within << " frames of step " << _next << ", \"" << _steps[_next - 1].name
                << "\" (frame " << _frames.back() << ")";
        why << "; the trace's last frame looked at is " << _lastFrame << ". Its last lines:\n";
        const size_t from = lines.size() > 30 ? lines.size() - 30 : 0;
        for (size_t i = from; i < lines.size(); ++i)
            why << lines[i].substr(0, 400) << "\n";
        return why.str();
    }

private:
    long since() const { return _frames.empty() ? 0 : _frames.back(); }

    std::vector<Step> _steps;
    std::vector<long> _frames;
    size_t _next = 0;
    size_t _line = 0;
    long _lastFrame = 0;
    bool _overdue = false;
    bool _ended = false;
};

// The values of the save store, read by a connection of the test's own.
class SaveStore {
public:
    explicit SaveStore(const fs::path& file)
    {
        if (sqlite3_open_v2(file.c_str(), &_db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(_db);
            _db = nullptr;
        }
    }
    ~SaveStore() { sqlite3_close(_db); }
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    bool open() const { return _db != nullptr; }

    // The whole number saved under the key; `missing` when there is none.
    long long integer(const std::string& key, long long missing = -999999) const
    {
        sqlite3_stmt* query = nullptr;
        long long value = missing;
        if (_db &&
            sqlite3_prepare_v2(_db, "SELECT value FROM entries WHERE key = ?", -1, &query, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(query, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(query) == SQLITE_ROW)
                value = sqlite3_column_int64(query, 0);
        }
        sqlite3_finalize(query);
        return value;
    }

private:
    sqlite3* _db = nullptr;
};

class JourneyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        E2D_REQUIRE_PROGRAM(kGameProgram);
        std::string folder = (fs::temp_directory_path() / "e2d-journey-XXXXXX").string();
        ASSERT_NE(mkdtemp(&folder[0]), nullptr);
        home = folder;
    }
    void TearDown() override
    {
        std::error_code ignored;
        if (!home.empty() && !HasFailure())
            fs::remove_all(home, ignored);
        else if (!home.empty())
            std::printf("the journey's folder is kept: %s\n", home.c_str());
    }

    fs::path store() const { return home / "data" / "cannon-defence" / "UserDefault.sqlite"; }

    // A save store that holds only the rows given, as SQL values: "('key', 1, value), ...".
    void seedSave(const std::string& rows)
    {
        fs::create_directories(store().parent_path());
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(store().c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                                "INSERT INTO entries VALUES " +
            rows + ";";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // A returning player's save with 5 strength whose bar is full at kJourneyClock + 3000, and
    // saved clocks that agree with the test clock's start: the launch's clock check moves nothing.
    long long seedHalfFullStrength()
    {
        fs::remove_all(home / "data");
        const long long full = kJourneyClock + 3000;
        seedSave("('firsttimeplaygame', 1, 2), ('gamebeginguidestete', 1, 5), ('userCheckPointState_111', 1, 1), "
                 "('rewarddaycount', 1, 31), ('strength', 1, 5), ('strengthfulltime', 1, " +
            std::to_string(full) + "), ('timenow', 1, " + std::to_string(kJourneyClock) + "), ('systemopentime', 1, " +
            std::to_string(kJourneyClock - kClockUptimeBase) + ")");
        return full;
    }

    enum class End { ByTheScript, KilledOnceTheStepsCame };

    // Runs the game on the test's data folder with the touch file and follows its trace through
    // the steps; true when all came and the game ended by the script's stop (or, asked to, was
    // killed by SIGKILL once the last step came).
    bool play(const std::string& touches, const fs::path& trace, std::vector<Step> steps, const std::string& run,
        long long clock = kJourneyClock, End end = End::ByTheScript)
    {
        Program game;
        // The store platform's own sign-in sheet is no screen of the game: the journey plays signed out.
        // The layout watch holds the layout rules over every state the run reaches.
        const std::map<std::string, std::string> env = {{"XDG_DATA_HOME", (home / "data").string()},
            {"XDG_CACHE_HOME", (home / "cache").string()}, {"E2D_STORE_SIGNIN_SHEET", "0"}, {"TZ", "UTC"},
            {"E2D_LAYOUT_WATCH", "1"}};
        const std::vector<std::string> args = {"--fixed-step", "--unpaced", "--bot", "--clock", std::to_string(clock),
            "--frames", std::to_string(kJourneyFrameCap), "--touches", touches, "--trace", trace.string()};
        const fs::path out = home / (run + ".out"), err = home / (run + ".err");
        if (!game.start(kGameProgram, args, env, home.string(), out.string(), err.string())) {
            ADD_FAILURE() << run << ": the game cannot be started";
            return false;
        }
        StepFollower follower(std::move(steps));
        twoprocess::waitForLines(
            trace.string(), game, [&](const std::vector<std::string>& lines) { return follower.settled(lines); },
            kJourneyWallLimit);
        if (!follower.done()) {
            const bool ended = !game.running();
            game.kill(SIGKILL);
            const int status = game.wait(0ms);
            std::string errors;
            const std::vector<std::string> said = linesOf(err.string());
            for (size_t i = said.size() > 5 ? said.size() - 5 : 0; i < said.size(); ++i)
                errors += "\n" + said[i];
            ADD_FAILURE() << run << ": " << follower.failure(linesOf(trace.string()))
                          << (ended ? "The game had ended, exit code " + std::to_string(status)
                                    : std::string("The game was stopped"))
                          << "; the end of its standard error (" << err << "):" << errors;
            return false;
        }
        if (end == End::KilledOnceTheStepsCame) {
            game.kill(SIGKILL);
            game.wait(kJourneyWallLimit);
            return true;
        }
        const int status = game.wait(kJourneyWallLimit);
        EXPECT_EQ(status, 0) << run << ": the game did not end by the script's stop; standard error in " << err;
        expectNoLayoutFault(run, linesOf(trace.string()));
        return status == 0;
    }

    // The faults the layout watch wrote to the trace, each failing the run unless the one list
    // of allowances holds it.
    static void expectNoLayoutFault(const std::string& run, const std::vector<std::string>& lines)
    {
        for (const std::string& line : lines) {
            if (textField(line, "kind") != "layout")
                continue;
            const std::string fault = textField(line, "fault");
            if (const layoutwatchallowance::Allowance* allowed = layoutwatchallowance::allowing(fault))
                std::printf("%s: allowed (%s): %s\n", run.c_str(), allowed->reason, fault.c_str());
            else
                ADD_FAILURE() << run << ": the layout watch found, at frame " << numberField(line, "frame") << " over "
                              << textField(line, "screens") << ": " << fault;
        }
    }

    fs::path home;
};

// The journey's steps, in the order a new player meets them, each with the frames it may take
// after the one before (a battle's from its start to its win panel).
std::vector<Step> journeySteps()
{
    const long battle = 12000;
    // A run the bot does not lose lasts its mode's whole time (200 s and 120 s of game time).
    const long endless = 13000;
    return {
        {"the opening comic of a first launch", screen("Cartoon_startLayer"), 10},
        {"the loading screen after the comic's tap", screen("LoadingView"), 300},
        {"battle 1-1 on its field", screen("GameScene"), 600},
        {"the demonstration of 1-1", screen("Guide_1"), 600},
        {"1-1 running after its demonstration", fieldState("GameScene", 2), 900},
        {"1-1 won: its win panel", screen("ResultLayer"), battle, screen("GameDeathAnimation")},
        {"the level map after the win", screen("CheckPointChooseLayer"), 900},
        {"the task screen the opening guide points at", screen("TaskLayer"), 900},
        {"the first task's reward", screen("TaskFinishSpr"), 300},
        {"the level pop-up of 1-2", screen("CheckPointInfoLayer"), 1500},
        {"the loading screen of 1-2", screen("LoadingView"), 300},
        {"battle 1-2 on its field", screen("GameScene"), 600},
        {"the demonstration of 1-2", screen("Guide_2"), 600},
        {"1-2 running after its demonstration", fieldState("GameScene", 2), 1800},
        {"1-2 won: its win panel", screen("ResultLayer"), battle, screen("GameDeathAnimation")},
        {"the main menu after the win panel's quit", screen("MenuScene_1"), 900},
        {"the login rewards of the day", screen("LoginRewardLayer"), 300},
        {"the shop", screen("ShopLayer"), 300},
        {"the shortage prompt of a good the diamonds cannot pay", screen("NotEnoughSpr"), 300},
        {"the upgrade panel", screen("MainMenu"), 600},
        {"the result of an upgrade", screen("SkillUpgrade_Spr"), 300},
        {"the task screen", screen("TaskLayer"), 900},
        {"the upgrade's reward claimed", screen("TaskFinishSpr"), 300},
        {"the face-mask list", screen("MaskChooseLayer"), 900},
        {"a face mask's detail", screen("MaskDetailedInfo"), 300},
        {"the options", screen("OptionLayer"), 900},
        {"the about page", screen("AboutUsLayer"), 300},
        {"the main menu after the options", screens({"MenuScene_1"}, {"OptionLayer"}), 600},
        {"the level map from the main menu's start", screen("CheckPointChooseLayer"), 300},
        {"the level pop-up of 1-3", screen("CheckPointInfoLayer"), 600},
        {"battle 1-3 on its field", screen("GameScene"), 900},
        {"the mine offer of 1-3", screens({"GameScene", "BuyMineLayer"}), 900},
        {"1-3 running after its mine offer", fieldState("GameScene", 2), 900},
        {"1-3 won: its win panel", screen("ResultLayer"), battle, screen("GameDeathAnimation")},
        {"the level map after 1-3", screen("CheckPointChooseLayer"), 900},
        {"the level pop-up of 1-4", screen("CheckPointInfoLayer"), 600},
        {"battle 1-4 on its field", screen("GameScene"), 900},
        {"1-4 running", fieldState("GameScene", 2), 900},
        {"1-4 won: its win panel", screen("ResultLayer"), battle, screen("GameDeathAnimation")},
        {"the map's tip after three wins in a row", screen("ComboWinTipLayer"), 900},
        {"the task screen after 1-4", screens({"TaskLayer"}, {"ComboWinTipLayer"}), 600},
        {"the reward of passing 1-2", screen("TaskFinishSpr"), 300},
        {"the task list after it", screens({"TaskLayer"}, {"TaskFinishSpr"}), 300},
        {"the reward of passing 1-3", screen("TaskFinishSpr"), 300},
        {"the task list after that", screens({"TaskLayer"}, {"TaskFinishSpr"}), 300},
        {"the reward of passing 1-4", screen("TaskFinishSpr"), 300},
        {"the shop from the level map", screens({"CheckPointChooseLayer", "ShopLayer"}, {"TaskLayer"}), 600},
        {"a purchase: ten points of strength for thirty diamonds", screen("BuySuccessSpr"), 300},
        {"the level pop-up of 1-5", screens({"CheckPointInfoLayer"}, {"ShopLayer"}), 900},
        {"1-5 won: its win panel", screen("ResultLayer"), battle, screen("GameDeathAnimation")},
        {"the level pop-up of 1-6", screen("CheckPointInfoLayer"), 900},
        {"1-6 won: its win panel", screen("ResultLayer"), battle, screen("GameDeathAnimation")},
        {"the level pop-up of 1-7", screen("CheckPointInfoLayer"), 900},
        {"1-7 won: its win panel", screen("ResultLayer"), battle, screen("GameDeathAnimation")},
        {"the map's face-mask offer after 1-7", screen("FaceMaskBuyGuide"), 900},
        {"the level pop-up of 1-8", screens({"CheckPointInfoLayer"}, {"FaceMaskBuyGuide"}), 600},
        {"the advice of 1-8", screen("PointWaringLayer"), 300},
        {"1-8 won: its win panel", screen("ResultLayer"), battle, screen("GameDeathAnimation")},
        {"the notice of chapter 2", screen("RoundUnlockLayer"), 900},
        {"the level pop-up of 2-1", screens({"CheckPointInfoLayer"}, {"RoundUnlockLayer"}), 900},
        {"2-1 won: its win panel", screen("ResultLayer"), battle, screen("GameDeathAnimation")},
        {"the map's tip of the wins in a row after 2-1", screen("ComboWinTipLayer"), 900},
        {"the level pop-up of 2-2", screens({"CheckPointInfoLayer"}, {"ComboWinTipLayer"}), 600},
        {"the advice of 2-2", screen("PointWaringLayer"), 300},
        {"2-2 won: its win panel", screen("ResultLayer"), battle, screen("GameDeathAnimation")},
        {"the level pop-up of 2-3", screen("CheckPointInfoLayer"), 900},
        {"2-3 won: its win panel", screen("ResultLayer"), battle, screen("GameDeathAnimation")},
        {"the main menu after 2-3", screen("MenuScene_1"), 900},
        {"the endless modes after a wait for strength", screen("EndlessPointChooseLayer"), 600},
        {"the snowball mode's entry", screen("SnowmanInfoLayer"), 300},
        {"the snowball run", screen("GameScene_SnowBallMode"), 600},
        {"the snowball run's result panel", screen("EndLessFaildLayer"), endless},
        {"the main menu after the snowball run", screens({"MenuScene_1"}, {"EndLessFaildLayer"}), 900},
        {"the endless modes after another wait", screen("EndlessPointChooseLayer"), 600},
        {"the air-force mode's entry", screen("HitAirforceInfoLayer"), 300},
        {"the air-force run", screen("GameScene_HitAirForceMode"), 600},
        {"the air-force run's result panel", screen("EndLessFaildLayer"), endless},
        {"the main menu after the air-force run", screens({"MenuScene_1"}, {"EndLessFaildLayer"}), 900},
        {"the options again", screen("OptionLayer"), 300},
        {"the help pages with the first demonstration", screens({"HelpLayer", "Guide_1"}), 600},
        {"a later help page with its demonstration", screens({"HelpLayer", "Guide_5"}), 900},
        {"the main menu after the help", screens({"MenuScene_1"}, {"HelpLayer"}), 900},
        {"the player leaves", kind("stop"), 300},
    };
}

TEST(JourneySteps, AStepIsFoundOnlyInOrderAndWithinItsFrames)
{
    const std::vector<std::string> lines = {
        R"({"frame":2,"time":0,"kind":"screen","classes":"Cartoon_startLayer"})",
        R"({"frame":20,"time":0,"kind":"screen","classes":"LoadingView"})",
        R"({"frame":90,"time":0,"kind":"screen","classes":"MenuScene_1[BannerUp_Layer1,ShopLayer[ShopItem]]"})",
        R"({"frame":95,"time":0,"kind":"state","field":"GameScene","from":1,"to":27})",
        R"({"frame":900,"time":0,"kind":"screen","classes":"MenuScene_1[BannerUp_Layer1]"})",
    };
    const struct {
        const char* what;
        std::vector<Step> steps;
        bool done;
        const char* named;
    } cases[] = {
        {"in order", {{"comic", screen("Cartoon_startLayer"), 5}, {"shop", screen("ShopLayer"), 100}}, true, ""},
        {"a class inside another", {{"row", screen("ShopItem"), 100}}, true, ""},
        {"two steps on one line", {{"menu", screen("MenuScene_1"), 100}, {"shop", screen("ShopLayer"), 0}}, true, ""},
        {"a state of a field", {{"iris", fieldState("GameScene", 27), 100}}, true, ""},
        {"out of order", {{"loading", screen("LoadingView"), 100}, {"comic", screen("Cartoon_startLayer"), 100}}, false,
            "step 2 of 2, \"comic\", did not come"},
        {"part of a longer name", {{"shop", screen("Shop"), 100}}, false, "\"shop\", did not come"},
        {"too late",
            {{"loading", screen("LoadingView"), 100}, {"shop gone", screens({"MenuScene_1"}, {"ShopLayer"}), 100}},
            false, "within 100 frames of step 1, \"loading\" (frame 20)"},
        {"another way taken",
            {{"comic", screen("Cartoon_startLayer"), 5},
                {"won", screen("ResultLayer"), 5000, fieldState("GameScene", 27)}},
            false, "step 2 of 2, \"won\", did not come: the journey took another way at frame 95"},
    };
    for (const auto& c : cases) {
        StepFollower follower(c.steps);
        EXPECT_TRUE(follower.settled(lines)) << c.what;
        EXPECT_EQ(follower.done(), c.done) << c.what;
        if (!c.done) {
            EXPECT_NE(follower.failure(lines).find(c.named), std::string::npos) << c.what << follower.failure(lines);
        }
    }
    // Lines still to come: neither done nor overdue.
    StepFollower waiting({{"comic", screen("Cartoon_startLayer"), 5}, {"result", screen("ResultLayer"), 5000}});
    EXPECT_FALSE(waiting.settled(lines));
}

// The test clock moves with the script's waits as the wall clock would: a player ten points of
// strength short of full (fifty minutes of refill) finds five points more after waiting
// twenty-five minutes on the main menu, and none without the wait.
TEST_F(JourneyTest, AWaitOnTheTestClockRefillsStrength)
{
    const struct {
        const char* script;
        long long strength;
    } cases[] = {
        {"when screen MenuScene_1\n30 wait 1500\n120 stop\n", 10},
        {"when screen MenuScene_1\n150 stop\n", 5},
    };
    for (const auto& c : cases) {
        const long long full = seedHalfFullStrength();
        const fs::path touches = home / "wait.touches";
        std::ofstream(touches, std::ios::binary) << c.script;
        ASSERT_TRUE(play(touches.string(), home / "wait.jsonl",
            {{"the main menu", screen("MenuScene_1"), 600}, {"the player leaves", kind("stop"), 300}}, "wait"))
            << c.script;
        SaveStore saved(store());
        EXPECT_EQ(saved.integer("strength"), c.strength) << c.script;
        EXPECT_EQ(saved.integer("strengthfulltime"), full) << c.script;
    }
}

// What a frame saves is on disk at the frame's end: a game killed (a crash, a power cut) half a
// second after the strength refilled keeps the refill, with no quit to save it. The banner takes
// the refill at its refresh once a second (the menu's frame 60, half a second after the wait).
TEST_F(JourneyTest, WhatAFrameSavedOutlivesAKill)
{
    seedHalfFullStrength();
    const fs::path touches = home / "kill.touches";
    // The second wait only marks, in the trace, a frame half a second after the refill.
    std::ofstream(touches, std::ios::binary) << "when screen MenuScene_1\n30 wait 1500\n90 wait 1\n";
    const LineMatch markWait = [](const std::string& line) {
        return textField(line, "kind") == "wait" && numberField(line, "seconds") == 1;
    };
    ASSERT_TRUE(play(touches.string(), home / "kill.jsonl",
        {{"the main menu", screen("MenuScene_1"), 600}, {"half a second after the refill", markWait, 120}}, "kill",
        kJourneyClock, End::KilledOnceTheStepsCame));
    SaveStore saved(store());
    ASSERT_TRUE(saved.open()) << store();
    EXPECT_EQ(saved.integer("strength"), 10);
}

TEST_F(JourneyTest, ANewPlayerPlaysThroughTheGameAndARelaunchFindsWhatTheJourneyLeft)
{
    ASSERT_TRUE(play(kJourneyTouches, home / "journey.jsonl", journeySteps(), "journey"));

    // What the journey left, as the save store holds it once the game has ended.
    std::map<std::string, long long> left;
    {
        SaveStore saved(store());
        ASSERT_TRUE(saved.open()) << store();
        const struct {
            const char* key;
            long long value;
            const char* why;
        } expected[] = {
            {"firsttimeplaygame", 2, "the first launch is over"},
            {"gamebeginguidestete", 5, "the opening guide is done"},
            {"userCheckPointState_111", 1, "1-1 is won"},
            {"userCheckPointState_121", 1, "1-2 is won"},
            {"userCheckPointState_131", 1, "1-3 is won"},
            {"userCheckPointState_141", 1, "1-4 is won"},
            {"userCheckPointState_151", 1, "1-5 is won"},
            {"userCheckPointState_161", 1, "1-6 is won"},
            {"userCheckPointState_171", 1, "1-7 is won"},
            {"userCheckPointState_181", 1, "1-8 is won"},
            {"userCheckPointState_211", 1, "2-1 is won"},
            {"userCheckPointState_221", 1, "2-2 is won"},
            {"userCheckPointState_231", 1, "2-3 is won: the endless modes are open"},
            {"userCheckPointState_241", 0, "2-4 was not played"},
            {"userchapter", 2, "the campaign goes on in chapter 2"},
            {"usercheckpoint", 4, "at its level 4"},
            {"enterendlessstate", 2, "the endless modes were entered"},
            {"skill1level", 2, "the normal shell was upgraded once"},
            {"skill3level", 1, "1-4 brought the defence ball"},
            {"skill4level", 1, "2-2 brought the fourth weapon"},
            {"mainTask_Complete_State_10056", 3, "the first task's reward was claimed"},
            {"mainTask_Complete_State_10057", 3, "the upgrade's reward was claimed"},
            {"mainTask_Complete_State_10052", 3, "the reward of passing 1-2 was claimed"},
            {"mainTask_Complete_State_10064", 3, "the reward of passing 1-3 was claimed"},
            {"mainTask_Complete_State_10058", 3, "the reward of passing 1-4 was claimed"},
            {"userdiamond", 7,
                "what the task rewards and the snowball run gave, less the strength purchase and the bot's mines"},
            // 1-2 to 2-3 took 23 points, the upgrade's reward gave five and the purchase ten;
            // each endless run took eight after a wait that filled the strength to fifteen.
            {"strength", 7, "the strength the air-force run left"},
        };
        for (const auto& e : expected)
            EXPECT_EQ(saved.integer(e.key), e.value) << e.key << ": " << e.why;
        for (const char* key : {"usermoney", "userdiamond", "strength", "strengthfulltime", "skill1level",
                 "skill4level", "userchapter", "usercheckpoint", "userCheckPointState_181", "userCheckPointState_231"})
            left[key] = saved.integer(key);
        left["timenow"] = saved.integer("timenow");
    }
    EXPECT_GT(left["usermoney"], 0);
    // The strength fills again after the last run.
    const long long end = clockAtEnd(kJourneyClock, linesOf((home / "journey.jsonl").string()));
    EXPECT_GT(left["strengthfulltime"], end);
    // The quit made its clock the guard's reference, as going to the background does.
    EXPECT_GE(left["timenow"], end);
    EXPECT_LE(left["timenow"], end + 1);
    const fs::path journeyData = home / "journey-data";
    fs::copy(home / "data", journeyData, fs::copy_options::recursive);

    // The relaunch goes past the logo to the main menu, and the player finds everything kept.
    const fs::path touches = home / "relaunch.touches";
    std::ofstream(touches, std::ios::binary) << "when screen MenuScene_1\n60 stop\n";
    // The later launch's clock goes on from the journey's quit: its clock guard finds the wall
    // clock and the uptime moved alike and leaves the full time alone.
    const std::vector<Step> relaunchSteps = {
        {"the logo of a later launch", screen("LoadingView"), 10, screen("Cartoon_startLayer")},
        {"the main menu", screen("MenuScene_1"), 600}, {"the player leaves", kind("stop"), 300}};
    ASSERT_TRUE(play(touches.string(), home / "relaunch.jsonl", relaunchSteps, "relaunch", left["timenow"]));
    {
        SaveStore kept(store());
        ASSERT_TRUE(kept.open()) << store();
        for (const auto& entry : left) {
            if (entry.first != "timenow") {
                EXPECT_EQ(kept.integer(entry.first), entry.second) << entry.first;
            }
        }
    }

    // The journey's save launched with the clock set back to its first minutes (its uptime too,
    // as after a restart) shows and saves no strength below nothing, nor a full time beyond a
    // full bar.
    fs::remove_all(home / "data");
    fs::copy(journeyData, home / "data", fs::copy_options::recursive);
    const long long setBack = kJourneyClock + 1000;
    ASSERT_TRUE(play(touches.string(), home / "set-back.jsonl", relaunchSteps, "set-back", setBack));
    SaveStore back(store());
    ASSERT_TRUE(back.open()) << store();
    EXPECT_GE(back.integer("strength"), 0);
    EXPECT_LE(back.integer("strengthfulltime"),
        clockAtEnd(setBack, linesOf((home / "set-back.jsonl").string())) + 1 + 15 * 300);
}

} // namespace
