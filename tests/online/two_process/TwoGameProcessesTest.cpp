// Two game processes meet as two players would: each with its own data folder and account,
// both pointed by the settings' environment variables at the realtime server and the
// user-centre stand-ins on 127.0.0.1, each driven by a touch script that waits on its own
// game's states (never on the wall clock) and checked from the trace it writes. The test waits
// on a trace line, bounded, where it must act between the two (killing one, closing the
// connections).
#include <gtest/gtest.h>

#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "ProcessSupport.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using twoprocess::linesOf;
using twoprocess::numberField;
using twoprocess::Program;
using twoprocess::textField;
using twoprocess::waitForLines;

namespace {

const std::string kGame = std::string(E2D_BINARY_DIR) + "/app/game";
const std::string kRealtimeServer = std::string(E2D_BINARY_DIR) + "/tools/realtime_test_server/realtime_test_server";
const std::string kUserCentre = std::string(E2D_BINARY_DIR) + "/tools/user_centre_server/user_centre_server";

// The longest a game may take for its whole script, and a server to start.
constexpr auto kGameRun = 300s;
constexpr auto kServerStart = 20s;

// Design points of the buttons the scripts press (from the scene files).
const char* const kOnlineEntry = "760 240"; // the main menu's online battle
const char* const kOwnCard = "160 290";     // the lobby's own card: sign in
const char* const kFirstCard = "430 280";   // the strip's first card: the one friend
const char* const kSendInvite = "568 240";  // the sending dialog's send button
const char* const kAgree = "668 240";       // the answer dialog
const char* const kRefuse = "468 240";

std::string tap(long frame, const char* at)
{
    return std::to_string(frame) + " began " + at + "\n" + std::to_string(frame + 2) + " ended " + at + "\n";
}

// From launch to the lobby, signed in, with the friend list on the strip and the other player
// in the public room.
const std::string kToTheLobby = "when screen MenuScene_1\n" + tap(30, kOnlineEntry) + "when screen Battle_MenuLayer\n" +
    tap(30, kOwnCard) + "when friends 1\nwhen actors 2\n";

// The inviter: taps the friend's card, then the send button of the dialog.
std::string invite() { return tap(10, kFirstCard) + "when screen GameInviteLayer\n" + tap(10, kSendInvite); }

// The lobby's buttons come back once the waiting sprite of a sent invitation has gone.
const std::string kSpriteGone = "when gone LoadingMaskSprite\n";

struct Player {
    std::string name;
    std::string number; // the account id, the online battle's phone number
    std::string token;  // the store platform's sign-in token
    fs::path home;
    fs::path trace;
    Program game;
};

// One online state line of a trace.
struct OnlineState {
    long frame;
    int ready, lost, result;
};

std::vector<OnlineState> onlineStates(const std::vector<std::string>& lines)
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
std::vector<int> readyPath(const std::vector<std::string>& lines)
{
    std::vector<int> path;
    for (const OnlineState& s : onlineStates(lines))
        if (s.ready != 2 && s.ready != 5 && (path.empty() || path.back() != s.ready))
            path.push_back(s.ready);
    return path;
}

// The frame of the first line from `from` on that satisfies `match`; -1 when none.
long firstFrame(
    const std::vector<std::string>& lines, const std::function<bool(const std::string&)>& match, long from = 0)
{
    for (const std::string& line : lines) {
        const long frame = static_cast<long>(numberField(line, "frame"));
        if (frame >= from && match(line))
            return frame;
    }
    return -1;
}

std::function<bool(const std::string&)> ready(int state)
{
    return [state](const std::string& line) {
        return textField(line, "kind") == "online" && numberField(line, "ready") == state;
    };
}

std::function<bool(const std::string&)> showing(const std::string& screen)
{
    return [screen](const std::string& line) {
        return textField(line, "kind") == "screen" && textField(line, "classes").find(screen) != std::string::npos;
    };
}

// Frames on which a screen line starts to show the screen.
std::vector<long> openings(const std::vector<std::string>& lines, const std::string& screen)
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

std::string joined(const std::vector<std::string>& lines)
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
            if (access(program.c_str(), X_OK) != 0)
                GTEST_SKIP() << program << " not built";
        std::string folder = (fs::temp_directory_path() / "e2d-two-games-XXXXXX").string();
        ASSERT_NE(mkdtemp(&folder[0]), nullptr);
        root = folder;
        a.name = "Ann";
        a.number = "13800000001";
        a.token = "token-a";
        b.name = "Bo";
        b.number = "13800000002";
        b.token = "token-b";

        // Both accounts sign in through the store platform's bridge and the WeChat-style
        // sign-in, each to a known id, and are each other's friend.
        std::vector<std::string> args{"--port", "0"};
        int platformId = 101;
        for (Player* p : {&a, &b}) {
            const std::string id = std::to_string(platformId++);
            for (const std::string& word : {std::string("--token"), p->token, std::string("1"), p->name, id,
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
    void seedSave(const fs::path& dataFolder)
    {
        fs::create_directories(dataFolder);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dataFolder / "UserDefault.sqlite").c_str(), &db), SQLITE_OK);
        const std::string sql = "CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value);"
                                "INSERT INTO entries VALUES ('firsttimeplaygame', 1, 2), "
                                "('userCheckPointState_231', 1, 1), ('enterendlessstate', 1, 2), "
                                "('enterpvpmodestate', 1, 2), ('pvpguidestate', 1, 3), ('rewarddaycount', 1, 31);";
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    void startGame(Player& p, const std::string& script)
    {
        p.home = root / p.name;
        p.trace = p.home / "trace.jsonl";
        seedSave(p.home / "data" / "cannon-defence");
        const fs::path touches = p.home / "touches.txt";
        std::ofstream(touches, std::ios::binary) << script;
        const std::map<std::string, std::string> env{
            {"XDG_DATA_HOME", (p.home / "data").string()},
            {"XDG_CACHE_HOME", (p.home / "cache").string()},
            {"E2D_REALTIME_SERVER_HOST", "127.0.0.1"},
            {"E2D_REALTIME_SERVER_PORT", realtimePort},
            {"E2D_USER_CENTRE_URL", userCentreUrl},
            {"E2D_ACCOUNT_BRIDGE_URL", userCentreUrl},
            {"E2D_STORE_SIGNIN_TOKEN", p.token},
        };
        ASSERT_TRUE(p.game.start(kGame,
            {"--fixed-step", "--frames", "20000", "--touches", touches.string(), "--trace", p.trace.string()}, env,
            p.home.string(), (p.home / "log.txt").string(), (p.home / "err.txt").string()));
    }

    // Both scripts run to their end (a "stop" line) and the games exit normally.
    void finishBoth()
    {
        for (Player* p : {&a, &b})
            EXPECT_EQ(p->game.wait(kGameRun), 0) << p->name << " did not finish its script; trace:\n"
                                                 << joined(linesOf(p->trace.string()));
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

// Three invitations between two friends: Bo refuses Ann's; Ann lets Bo's time out; Bo accepts
// Ann's second. Both then meet in Ann's room, see the readiness screen for its ten seconds and
// open the loading screen, where each receives the other's levels.
TEST_F(TwoGameProcesses, InvitationsRefusedTimedOutThenAcceptedBringBothToTheLoadingScreen)
{
    const std::string ann = kToTheLobby + invite() + "when ready 0\nwhen ready 3\nwhen ready 0\n" + kSpriteGone +
        invite() + "when ready 8\n30 stop\n";
    const std::string bo = kToTheLobby + "when screen PVP_InviteAgreeLayer\n" + tap(30, kRefuse) + "when ready 0\n" +
        invite() + "when ready 0\nwhen screen PVP_InviteAgreeLayer\n" + tap(30, kAgree) + "when ready 8\n30 stop\n";
    startGame(a, ann);
    startGame(b, bo);
    finishBoth();
    const std::vector<std::string> annTrace = linesOf(a.trace.string()), boTrace = linesOf(b.trace.string());

    EXPECT_EQ(readyPath(annTrace), (std::vector<int>{0, 1, 0, 3, 0, 1, 4, 6, 8})) << joined(annTrace);
    EXPECT_EQ(readyPath(boTrace), (std::vector<int>{0, 3, 0, 1, 0, 3, 4, 6, 8})) << joined(boTrace);
    for (const auto* lines : {&annTrace, &boTrace}) {
        for (const OnlineState& s : onlineStates(*lines))
            EXPECT_EQ(s.lost, 0) << "frame " << s.frame;
        EXPECT_EQ(firstFrame(*lines, showing("LostConnectLayer")), -1);
        // The receipt of the other's levels starts the match record: result 1.
        EXPECT_EQ(onlineStates(*lines).back().result, 1);
    }
    EXPECT_EQ(openings(annTrace, "GameInviteLayer").size(), 2u);
    EXPECT_EQ(openings(boTrace, "GameInviteLayer").size(), 1u);
    EXPECT_EQ(openings(boTrace, "PVP_InviteAgreeLayer").size(), 2u);
    const std::vector<long> answer = openings(annTrace, "PVP_InviteAgreeLayer");
    ASSERT_EQ(answer.size(), 1u) << joined(annTrace);

    // Ann's answer dialog refuses by itself after ten seconds of frames.
    const long timedOut = firstFrame(annTrace, ready(0), answer[0]);
    EXPECT_GE(timedOut - answer[0], 600) << joined(annTrace);
    EXPECT_LE(timedOut - answer[0], 603) << joined(annTrace);

    // Both readiness screens count ten seconds, close their iris (0.8 s) and hand over to the
    // loading screen of the online battle.
    for (const auto* lines : {&annTrace, &boTrace}) {
        const long readiness = firstFrame(*lines, showing("CombatReadinessLayer"));
        const long loading = firstFrame(*lines, showing("LoadingView"), readiness);
        ASSERT_GT(readiness, 0) << joined(*lines);
        EXPECT_GE(loading - readiness, 600 + 48) << joined(*lines);
        EXPECT_LE(loading - readiness, 600 + 48 + 6) << joined(*lines);
        EXPECT_EQ(firstFrame(*lines, ready(6)), readiness);
        EXPECT_GE(firstFrame(*lines, ready(8)), loading);
    }
}

// The inviter's game ends while the invitation is being answered: the leave sets the invitee's
// lost flag without a dialog, so his agreement goes out as a refusal and he stays in the lobby.
TEST_F(TwoGameProcesses, TheInviterGoneWhileTheAnswerIsOpenTurnsAnAgreementIntoARefusal)
{
    startGame(a, kToTheLobby + invite());
    startGame(b, kToTheLobby + "when ready 3\nwhen lost 1\n" + tap(10, kAgree) + "when ready 0\n30 stop\n");
    ASSERT_TRUE(waitForTrace(b, ready(3))) << joined(linesOf(b.trace.string()));
    a.game.kill(SIGKILL);
    EXPECT_EQ(b.game.wait(kGameRun), 0) << joined(linesOf(b.trace.string()));
    const std::vector<std::string> bo = linesOf(b.trace.string());
    EXPECT_EQ(readyPath(bo), (std::vector<int>{0, 3, 0})) << joined(bo);
    const std::vector<OnlineState> states = onlineStates(bo);
    ASSERT_GE(states.size(), 2u);
    EXPECT_EQ(states[states.size() - 2].lost, 1) << joined(bo);
    EXPECT_EQ(states.back().lost, 0) << joined(bo);
    EXPECT_EQ(firstFrame(bo, showing("LostConnectLayer")), -1) << joined(bo);
    EXPECT_EQ(openings(bo, "PVP_InviteAgreeLayer").size(), 1u);
}

// Both players on the readiness screen; one game ends: the other sees the lost-connection
// dialog, and its countdown stops, so no loading screen opens.
TEST_F(TwoGameProcesses, AGameGoneDuringTheReadinessCountdownStopsTheOtherWithTheDialog)
{
    startGame(a, kToTheLobby + invite() + "when lost 1\n120 stop\n");
    startGame(b, kToTheLobby + "when screen PVP_InviteAgreeLayer\n" + tap(30, kAgree));
    ASSERT_TRUE(waitForTrace(a, showing("CombatReadinessLayer"))) << joined(linesOf(a.trace.string()));
    b.game.kill(SIGKILL);
    EXPECT_EQ(a.game.wait(kGameRun), 0) << joined(linesOf(a.trace.string()));
    const std::vector<std::string> ann = linesOf(a.trace.string());
    const long lost = firstFrame(ann,
        [](const std::string& line) { return textField(line, "kind") == "online" && numberField(line, "lost") == 1; });
    ASSERT_GT(lost, 0) << joined(ann);
    EXPECT_EQ(onlineStates(ann).back().ready, 6);
    EXPECT_EQ(firstFrame(ann, showing("LostConnectLayer")), lost) << joined(ann);
    // The countdown stopped: 120 frames after the loss the loading screen has not opened.
    EXPECT_EQ(firstFrame(ann, showing("LoadingView"), firstFrame(ann, showing("CombatReadinessLayer"))), -1)
        << joined(ann);
}

// Both players on the loading screen; the server closes both connections of their room: each
// game reports the drop with the lost-connection dialog.
TEST_F(TwoGameProcesses, BothConnectionsClosedOnTheLoadingScreenOpenTheDialogOnBoth)
{
    startGame(a, kToTheLobby + invite() + "when ready 8\nwhen lost 1\n60 stop\n");
    startGame(b,
        kToTheLobby + "when screen PVP_InviteAgreeLayer\n" + tap(30, kAgree) + "when ready 8\nwhen lost 1\n60 stop\n");
    for (Player* p : {&a, &b})
        ASSERT_TRUE(waitForTrace(*p, ready(8))) << p->name << "\n" << joined(linesOf(p->trace.string()));
    realtime.writeLine("close " + a.number);
    std::string answer;
    ASSERT_TRUE(realtime.readLine(&answer, kServerStart));
    EXPECT_EQ(answer, "closed 2");
    finishBoth();
    for (Player* p : {&a, &b}) {
        const std::vector<std::string> lines = linesOf(p->trace.string());
        EXPECT_EQ(onlineStates(lines).back().lost, 1) << p->name << "\n" << joined(lines);
        EXPECT_GT(firstFrame(lines, showing("LostConnectLayer"), firstFrame(lines, ready(8))), 0) << p->name << "\n"
                                                                                                  << joined(lines);
    }
}

} // namespace
