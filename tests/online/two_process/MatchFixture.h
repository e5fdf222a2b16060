#pragma once
// Two players' game processes against the two stand-in servers: the fixture that starts the
// servers with both accounts, each game with its own data folder and touch script, and the
// readers of their traces.
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ProcessSupport.h"
#include "harness/BuiltProgram.h"

namespace twoprocess {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

inline const std::string kGame = std::string(E2D_BINARY_DIR) + "/app/game";
inline const std::string kRealtimeServer =
    std::string(E2D_BINARY_DIR) + "/tools/realtime_test_server/realtime_test_server";
inline const std::string kUserCentre = std::string(E2D_BINARY_DIR) + "/tools/user_centre_server/user_centre_server";

// The longest a game may take for its whole script, and a server to start (or answer). Both
// waits end at once when the line comes or the program ends; a sanitizer build of a server
// starved by a busy machine took more than 20 s.
constexpr auto kGameRun = 300s;
constexpr auto kServerStart = 60s;

// Design points of the buttons the scripts press (from the scene files).
const char* const kOnlineEntry = "760 240"; // the main menu's online battle
const char* const kOwnCard = "160 290";     // the lobby's own card: sign in
const char* const kFirstCard = "430 280";   // the strip's first card: the one friend
const char* const kSendInvite = "568 240";  // the sending dialog's send button
const char* const kAgree = "668 240";       // the answer dialog
const char* const kRefuse = "468 240";
const char* const kNoticeClose = "568 240"; // an account notice's 确定

inline std::string tap(long frame, const char* at)
{
    return std::to_string(frame) + " began " + at + "\n" + std::to_string(frame + 2) + " ended " + at + "\n";
}

// From launch to the lobby, signed in, with the friend list on the strip and the other player
// in the public room.
inline const std::string kToTheLobby = "when screen MenuScene_1\n" + tap(30, kOnlineEntry) +
    "when screen Battle_MenuLayer\n" + tap(30, kOwnCard) + "when friends 1\nwhen actors 2\n";

// The store platform's sign-in sheet over the first screens (centred on the design space): its
// account and password fields and its sign-in button.
const char* const kSheetAccount = "608 405";
const char* const kSheetPassword = "608 345";
const char* const kSheetSignIn = "458 175";

// Signs in on the sheet as the player of that account, as a player would: a tap on each field,
// then the typing, then the button.
inline std::string signInOnTheSheet(const std::string& account, const std::string& password)
{
    return "when screen StoreSignInSheet\n" + tap(5, kSheetAccount) + "9 type " + account + "\n" +
        tap(11, kSheetPassword) + "15 type " + password + "\n" + tap(17, kSheetSignIn) + "when gone StoreSignInSheet\n";
}

// The inviter: taps the friend's card, then the send button of the dialog.
inline std::string invite() { return tap(10, kFirstCard) + "when screen GameInviteLayer\n" + tap(10, kSendInvite); }

// The lobby's buttons come back once the waiting sprite of a sent invitation has gone.
inline const std::string kSpriteGone = "when gone LoadingMaskSprite\n";
// A wait's notice (a refusal, a time-out) shows; its button closes it.
inline const std::string kNoticeClosed =
    "when screen AccountAlert\n" + tap(10, kNoticeClose) + "when gone AccountAlert\n";

struct Player {
    std::string name;
    std::string number;            // the account id, the online battle's phone number
    std::string account, password; // the store platform's account, signed in on the sheet
    fs::path home;
    fs::path trace;
    // More saved values for this player, as SQL rows: ", ('key', 1, value)".
    std::string saveRows;
    Program game;
};

// One online state line of a trace.
struct OnlineState {
    long frame;
    int ready, lost, result;
};

inline std::vector<OnlineState> onlineStates(const std::vector<std::string>& lines)
{
    std::vector<OnlineState> states;
    for (const std::string& line : lines)
        if (textField(line, "kind") == "online")
            states.push_back(
                {static_cast<long>(numberField(line, "frame")), static_cast<int>(numberField(line, "ready")),
                    static_cast<int>(numberField(line, "lost")), static_cast<int>(numberField(line, "result"))});
    return states;
}

// The ready states a player went through, each once in a row. States 2 and 5 are left out: the
// lobby's tick moves on from them within the frame that set them, before the trace looks.
inline std::vector<int> readyPath(const std::vector<std::string>& lines)
{
    std::vector<int> path;
    for (const OnlineState& s : onlineStates(lines))
        if (s.ready != 2 && s.ready != 5 && (path.empty() || path.back() != s.ready))
            path.push_back(s.ready);
    return path;
}

// The frame of the first line from `from` on that satisfies `match`; -1 when none.
inline long firstFrame(
    const std::vector<std::string>& lines, const std::function<bool(const std::string&)>& match, long from = 0)
{
    for (const std::string& line : lines) {
        const long frame = static_cast<long>(numberField(line, "frame"));
        if (frame >= from && match(line))
            return frame;
    }
    return -1;
}

inline std::function<bool(const std::string&)> ready(int state)
{
    return [state](const std::string& line) {
        return textField(line, "kind") == "online" && numberField(line, "ready") == state;
    };
}

inline std::function<bool(const std::string&)> result(int state)
{
    return [state](const std::string& line) {
        return textField(line, "kind") == "online" && numberField(line, "result") == state;
    };
}

inline std::function<bool(const std::string&)> showing(const std::string& screen)
{
    return [screen](const std::string& line) {
        return textField(line, "kind") == "screen" && textField(line, "classes").find(screen) != std::string::npos;
    };
}

// Frames on which a screen line starts to show the screen.
// The words of each notice the game showed, in order, as UTF-8.
inline std::vector<std::string> notices(const std::vector<std::string>& lines)
{
    std::vector<std::string> words;
    for (const std::string& line : lines)
        if (textField(line, "kind") == "notice")
            words.push_back(textField(line, "words"));
    return words;
}

inline std::vector<long> openings(const std::vector<std::string>& lines, const std::string& screen)
{
    std::vector<long> frames;
    bool shown = false;
    for (const std::string& line : lines) {
        if (textField(line, "kind") != "screen")
            continue;
        const bool now = textField(line, "classes").find(screen) != std::string::npos;
        if (now && !shown)
            frames.push_back(static_cast<long>(numberField(line, "frame")));
        shown = now;
    }
    return frames;
}

inline std::string joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

class TwoGameProcesses : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const std::string& program : {kGame, kRealtimeServer, kUserCentre})
            E2D_REQUIRE_PROGRAM(program);
        std::string folder = (fs::temp_directory_path() / "e2d-two-games-XXXXXX").string();
        ASSERT_NE(mkdtemp(&folder[0]), nullptr);
        root = folder;
        a.name = "Ann";
        a.number = "13800000001";
        a.account = "ann";
        a.password = "pw-ann";
        b.name = "Bo";
        b.number = "13800000002";
        b.account = "bo";
        b.password = "pw-bo";

        // Both accounts sign in on the store platform's sheet, through its bridge and the
        // WeChat-style sign-in, each to a known id, and are each other's friend.
        std::vector<std::string> args{"--port", "0"};
        int platformId = 101;
        for (Player* p : {&a, &b}) {
            const std::string id = std::to_string(platformId++);
            for (const std::string& word : {std::string("--store-account"), p->account, p->password, p->name, id,
                     std::string("--wechat-user"), "pp_" + id, p->number, p->name})
                args.push_back(word);
        }
        for (const std::string& word : {std::string("--friends"), a.number, b.number})
            args.push_back(word);
        ASSERT_TRUE(userCentre.start(kUserCentre, args, {}, root.string(), "", (root / "user_centre.err").string()));
        ASSERT_TRUE(userCentre.readLine(&userCentreUrl, kServerStart)) << "the user centre did not start";
        ASSERT_EQ(userCentreUrl.rfind("http://127.0.0.1:", 0), 0u) << userCentreUrl;

        ASSERT_TRUE(realtime.start(kRealtimeServer, {}, {}, root.string(), "", (root / "realtime.err").string()));
        std::string line;
        ASSERT_TRUE(realtime.readLine(&line, kServerStart)) << "the realtime server did not start";
        ASSERT_EQ(line.rfind("port ", 0), 0u) << line;
        realtimePort = line.substr(5);
    }

    void TearDown() override
    {
        for (Player* p : {&a, &b}) {
            p->game.kill(SIGKILL);
            p->game.wait(0ms);
        }
        for (Program* server : {&userCentre, &realtime}) {
            server->kill(SIGTERM);
            server->wait(10s);
        }
        std::error_code ignored;
        if (!root.empty() && !HasFailure())
            fs::remove_all(root, ignored);
        else if (!root.empty())
            std::fprintf(stderr, "the two games' folders are kept in %s\n", root.c_str());
    }

    // A save of a player past level 2-3 (so the main menu's online battle is open) who has seen
    // the opening, the endless mode's hint, the lobby's guide and every login reward.
    void seedSave(const fs::path& dataFolder, const std::string& moreRows)
    {
        fs::create_directories(dataFolder);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataFolder / "UserDefault.sqlite").c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                                "INSERT INTO entries VALUES ('firsttimeplaygame', 1, 2), "
                                "('userCheckPointState_231', 1, 1), ('enterendlessstate', 1, 2), "
                                "('enterpvpmodestate', 1, 2), ('pvpguidestate', 1, 3), ('rewarddaycount', 1, 31)" +
            moreRows + ";";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    void startGame(Player& p, const std::string& script)
    {
        p.home = root / p.name;
        p.trace = p.home / "trace.jsonl";
        seedSave(p.home / "data" / "cannon-defence", p.saveRows);
        const fs::path touches = p.home / "touches.txt";
        std::ofstream(touches, std::ios::binary) << signInOnTheSheet(p.account, p.password) << script;
        const std::map<std::string, std::string> env{
            {"XDG_DATA_HOME", (p.home / "data").string()},
            {"XDG_CACHE_HOME", (p.home / "cache").string()},
            {"E2D_REALTIME_SERVER_HOST", "127.0.0.1"},
            {"E2D_REALTIME_SERVER_PORT", realtimePort},
            {"E2D_USER_CENTRE_URL", userCentreUrl},
            {"E2D_ACCOUNT_BRIDGE_URL", userCentreUrl},
            {"E2D_STORE_PLATFORM_URL", userCentreUrl},
        };
        ASSERT_TRUE(p.game.start(kGame,
            {"--fixed-step", "--frames", "20000", "--touches", touches.string(), "--trace", p.trace.string()}, env,
            p.home.string(), (p.home / "log.txt").string(), (p.home / "err.txt").string()));
    }

    // Both scripts run to their end (a "stop" line) and the games exit normally. Both ran at the
    // default log level, signed in and joined the realtime room: the realtime client's status
    // and operation chatter and the sign-in's notice are debug listings, so none is in the log.
    void finishBoth()
    {
        for (Player* p : {&a, &b}) {
            EXPECT_EQ(p->game.wait(kGameRun), 0) << p->name << " did not finish its script; trace:\n"
                                                 << joined(linesOf(p->trace.string()));
            std::ifstream in(p->home / "log.txt", std::ios::binary);
            const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_NE(log.find("e2d: "), std::string::npos) << p->name << "'s log is empty";
            for (const char* chatter :
                {"StatusCode::CONNECT", "onStatusChanged:", "OperationResponse", "加入房间", "登录成功回调"})
                EXPECT_EQ(log.find(chatter), std::string::npos) << p->name << "'s log at info holds " << chatter;
        }
    }

    bool waitForTrace(Player& p, const std::function<bool(const std::string&)>& match)
    {
        return waitForLines(
            p.trace.string(), p.game,
            [&](const std::vector<std::string>& lines) { return firstFrame(lines, match) >= 0; }, kGameRun);
    }

    fs::path root;
    Player a, b;
    Program userCentre, realtime;
    std::string userCentreUrl, realtimePort;
};

} // namespace twoprocess
