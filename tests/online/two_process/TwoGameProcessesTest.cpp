// Two game processes meet as two players would: each with its own data folder and account,
// both pointed by the settings' environment variables at the realtime server and the
// user-centre stand-ins on 127.0.0.1, each driven by a touch script that waits on its own
// game's states (never on the wall clock) and checked from the trace it writes. The test waits
// on a trace line, bounded, where it must act between the two (killing one, closing the
// connections).
#include "MatchFixture.h"

namespace twoprocess {
namespace {

bool lostSet(const std::string& line) { return textField(line, "kind") == "online" && numberField(line, "lost") == 1; }

bool screenWithoutTheDialog(const std::string& line)
{
    return textField(line, "kind") == "screen" && !showing("LostConnectLayer")(line);
}

// Three invitations between two friends: Bo refuses Ann's; Ann lets Bo's time out; Bo accepts
// Ann's second. Both then meet in Ann's room, see the readiness screen for its ten seconds and
// open the loading screen, where each receives the other's levels.
TEST_F(TwoGameProcesses, InvitationsRefusedTimedOutThenAcceptedBringBothToTheLoadingScreen)
{
    // Each refusal and each time-out is said in a notice, which its player closes.
    const std::string ann = kToTheLobby + invite() + "when ready 0\n" + kNoticeClosed + "when ready 3\nwhen ready 0\n" +
        kNoticeClosed + kSpriteGone + invite() + "when ready 8\n";
    const std::string bo = kToTheLobby + "when screen PVP_InviteAgreeLayer\n" + tap(30, kRefuse) + "when ready 0\n" +
        invite() + "when ready 0\n" + kNoticeClosed + "when screen PVP_InviteAgreeLayer\n" + tap(30, kAgree) +
        "when ready 8\n";
    startGame(a, ann);
    startGame(b, bo);
    // Neither script ends its game: the first to end would reach the other as the room's leave,
    // a loss with its dialog. The traces are read while both still run; TearDown ends them.
    for (Player* p : {&a, &b})
        ASSERT_TRUE(waitForTrace(*p, ready(8))) << p->name << "\n" << joined(linesOf(p->trace.string()));
    const std::vector<std::string> annTrace = linesOf(a.trace.string()), boTrace = linesOf(b.trace.string());
    for (Player* p : {&a, &b})
        EXPECT_TRUE(p->game.running()) << p->name << " ended by itself";

    EXPECT_EQ(readyPath(annTrace), (std::vector<int>{0, 1, 0, 3, 0, 1, 4, 6, 8})) << joined(annTrace);
    EXPECT_EQ(readyPath(boTrace), (std::vector<int>{0, 3, 0, 1, 0, 3, 4, 6, 8})) << joined(boTrace);
    for (const auto* lines : {&annTrace, &boTrace}) {
        for (const OnlineState& s : onlineStates(*lines))
            EXPECT_EQ(s.lost, 0) << "frame " << s.frame;
        EXPECT_EQ(firstFrame(*lines, showing("LostConnectLayer")), -1);
        // The receipt of the other's levels starts the match record: result 1.
        EXPECT_EQ(onlineStates(*lines).back().result, 1);
    }
    // Each end in its own words on each side: Bo refused Ann's first invitation; Ann let Bo's
    // run out, which Bo hears as unanswered, not refused.
    EXPECT_EQ(notices(annTrace), (std::vector<std::string>{"对方拒绝了你的邀请", "邀请已超时，已自动拒绝"}))
        << joined(annTrace);
    EXPECT_EQ(notices(boTrace), std::vector<std::string>{"对方没有回应，请稍后再邀请"}) << joined(boTrace);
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
    const long lost = firstFrame(ann, lostSet);
    ASSERT_GT(lost, 0) << joined(ann);
    EXPECT_EQ(onlineStates(ann).back().ready, 6);
    EXPECT_EQ(firstFrame(ann, showing("LostConnectLayer")), lost) << joined(ann);
    // The countdown stopped: 120 frames after the loss the loading screen has not opened.
    EXPECT_EQ(firstFrame(ann, showing("LoadingView"), firstFrame(ann, showing("CombatReadinessLayer"))), -1)
        << joined(ann);
}

// Both players on the loading screen while the server holds the game events: neither hears the
// other's levels. The first whose wait ends goes back to the lobby, and its leave ends the other's
// wait: both say the same, and neither shows the lost-connection dialog.
TEST_F(TwoGameProcesses, HeldLevelsOnTheLoadingScreenEndBothWaitsWithTheSameWords)
{
    const std::string back = "when screen LoadingView\nwhen gone LoadingView\nwhen screen Battle_MenuLayer\n60 stop\n";
    startGame(a, kToTheLobby + invite() + "when ready 6\n" + back);
    startGame(b, kToTheLobby + "when screen PVP_InviteAgreeLayer\n" + tap(30, kAgree) + "when ready 6\n" + back);
    for (Player* p : {&a, &b})
        ASSERT_TRUE(waitForTrace(*p, ready(6))) << p->name << "\n" << joined(linesOf(p->trace.string()));
    realtime.writeLine("hold");
    std::string answer;
    ASSERT_TRUE(realtime.readLine(&answer, kServerStart));
    finishBoth();
    for (Player* p : {&a, &b}) {
        const std::vector<std::string> lines = linesOf(p->trace.string());
        EXPECT_EQ(notices(lines), std::vector<std::string>{"对方未能进入对战，请重新邀请"}) << p->name << "\n"
                                                                                            << joined(lines);
        EXPECT_EQ(firstFrame(lines, showing("LostConnectLayer")), -1) << p->name << "\n" << joined(lines);
        EXPECT_EQ(onlineStates(lines).back().ready, 0) << p->name;
        EXPECT_EQ(onlineStates(lines).back().lost, 0) << p->name;
    }
}

// Both players on the loading screen; the server closes both connections of their room: each
// game reports the drop with the lost-connection dialog. The first game's drop reaches the
// other as the room's leave within a frame or two, often on the frame its loader hands over
// to the field.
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
        const long lost = firstFrame(lines, lostSet);
        ASSERT_GT(lost, firstFrame(lines, ready(8))) << p->name << "\n" << joined(lines);
        // The dialog comes with the flag and stays until the end.
        EXPECT_EQ(openings(lines, "LostConnectLayer"), std::vector<long>{lost}) << p->name << "\n" << joined(lines);
        EXPECT_EQ(firstFrame(lines, screenWithoutTheDialog, lost), -1) << p->name << "\n" << joined(lines);
    }
}

} // namespace
} // namespace twoprocess
