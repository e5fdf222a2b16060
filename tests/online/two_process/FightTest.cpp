// The online battle fought by two game processes: each local field's spawns, shots, hits and
// deaths replayed on the other's mirror field with the same spawn numbers, a monster sent from
// one HUD on the other's field, the results of one defeat and of two crossing defeats, and a
// game gone in the middle of the fight.
#include "MatchFixture.h"

#include <numeric>

namespace twoprocess {
namespace {

const char* const kLocal = "GameScene_Battle_1P";
const char* const kMirror = "GameScene_Battle_2P";

// A battle line of one field: its kind, the monster's id and spawn number (or the shot's bullet).
struct FieldEvent {
    std::string kind;
    int id;
    int udid;
    long frame;
};

std::vector<FieldEvent> fieldEvents(
    const std::vector<std::string>& lines, const std::string& field, const std::string& kind)
{
    std::vector<FieldEvent> events;
    for (const std::string& line : lines)
        if (textField(line, "field") == field && textField(line, "kind") == kind)
            events.push_back({kind, static_cast<int>(numberField(line, kind == "shot" ? "bullet" : "id")),
                static_cast<int>(numberField(line, "udid")), static_cast<long>(numberField(line, "frame"))});
    return events;
}

// The (spawn number, id) pairs of the events, sorted.
std::vector<std::pair<int, int>> numbered(const std::vector<FieldEvent>& events)
{
    std::vector<std::pair<int, int>> out;
    for (const FieldEvent& e : events)
        out.emplace_back(e.udid, e.id);
    std::sort(out.begin(), out.end());
    return out;
}

bool includes(const std::vector<std::pair<int, int>>& all, const std::vector<std::pair<int, int>>& some)
{
    return std::includes(all.begin(), all.end(), some.begin(), some.end());
}

// Both players meet (Ann invites, Bo agrees) and their local fields open.
const std::string kToTheFight = "when ready 8\nwhen screen GameScene_Battle_1P\n";

// Design points of the online HUD (from "1v1_1p.sbi"): the opponent's avatar, which slides the
// opponent's field in, and the send button of catch slot 5.
const char* const kOpponentIcon = "1076 580";
const char* const kSendSlot5 = "868 70";
// Where the monsters walk in: a tap there aims the cannon at it.
const char* const kFieldEntry = "1080 150";
// The wizard of catch slot 5: its id in the online plan, and the id a send carries.
constexpr int kPlanWizard = 80654;
constexpr int kSentWizard = 90654;
// The wizard's spawn number on either field (the plan's third monster).
constexpr int kWizardUdid = 3;
// The sent mark of a monster the other player sent (spawn type 1000).
constexpr int kSentByTheOther = 1;

// The lines of a field of one kind with a number field at a value.
std::vector<std::string> linesWith(const std::vector<std::string>& lines, const std::string& field,
    const std::string& kind, const std::string& key, double value)
{
    std::vector<std::string> out;
    for (const std::string& line : lines)
        if (textField(line, "field") == field && textField(line, "kind") == kind && numberField(line, key) == value)
            out.push_back(line);
    return out;
}

class TwoGameProcessesFighting : public TwoGameProcesses {
protected:
    // Bo (who agrees) starts first and Ann (who invites) once Bo is signed in with its friend
    // list: an invitation that reaches a lobby still signing in is dropped.
    void meet(const std::string& annFight, const std::string& boFight)
    {
        startGame(b, kToTheLobby + "when screen PVP_InviteAgreeLayer\n" + tap(30, kAgree) + boFight);
        ASSERT_TRUE(waitForTrace(b, [](const std::string& line) {
            return textField(line, "kind") == "session" && numberField(line, "signedin") == 1 &&
                numberField(line, "friends") == 1;
        })) << joined(linesOf(b.trace.string()));
        startGame(a, kToTheLobby + invite() + annFight);
    }
};

} // namespace

// Both fields fight until one falls. That side is told "lost", the other "won" (defeats that
// cross end "both lost" on both; never may both be told they won). Until then every monster of
// either local field appears on the other's mirror with its spawn number and id, and so do its
// shots, hits and deaths.
TEST_F(TwoGameProcessesFighting, EachLocalFieldIsReplayedOnTheOthersMirrorUntilOneDefeatDecides)
{
    const std::string script = kToTheFight + "when screen PVPResultLayer\n120 stop\n";
    ASSERT_NO_FATAL_FAILURE(meet(script, script));
    finishBoth();
    const std::vector<std::string> ann = linesOf(a.trace.string()), bo = linesOf(b.trace.string());
    const int annResult = onlineStates(ann).back().result, boResult = onlineStates(bo).back().result;
    EXPECT_TRUE((annResult == 11 && boResult == 12) || (annResult == 12 && boResult == 11) ||
        (annResult == 13 && boResult == 13))
        << annResult << " " << boResult;
    // The side told it won never fell: its field never reported its own defeat (state 21).
    for (const auto& side : {std::make_pair(&ann, annResult), std::make_pair(&bo, boResult)}) {
        const bool fell = firstFrame(*side.first, [](const std::string& line) {
            return textField(line, "field") == kLocal && textField(line, "kind") == "state" &&
                numberField(line, "to") == 21;
        }) >= 0;
        EXPECT_EQ(fell, side.second != 12) << joined(*side.first);
    }

    for (const auto& sides : {std::make_pair(&ann, &bo), std::make_pair(&bo, &ann)}) {
        for (const char* kind : {"spawn", "shot", "hit", "gone"}) {
            const auto local = numbered(fieldEvents(*sides.first, kLocal, kind));
            const auto mirrored = numbered(fieldEvents(*sides.second, kMirror, kind));
            // Nothing reached the mirror that the local field did not do.
            EXPECT_TRUE(includes(local, mirrored)) << kind;
        }
        // And the spawns and shots did reach it (the last ones may come after the end).
        for (const char* kind : {"spawn", "shot"}) {
            EXPECT_FALSE(fieldEvents(*sides.first, kLocal, kind).empty()) << kind;
            EXPECT_FALSE(fieldEvents(*sides.second, kMirror, kind).empty()) << kind;
        }
    }
}

// Both fields fall while the server holds the game events: each reports its defeat before it
// hears of the other's, and both end "both lost" (result 13), where the rules as first written
// tell each side it won.
TEST_F(TwoGameProcessesFighting, CrossingDefeatsEndBothLostOnBothSides)
{
    const std::string script = kToTheFight + "when result 2\nwhen screen PVPResultLayer\n60 stop\n";
    ASSERT_NO_FATAL_FAILURE(meet(script, script));
    for (Player* p : {&a, &b})
        ASSERT_TRUE(waitForTrace(*p, showing("GameScene_Battle_1P"))) << p->name;
    realtime.writeLine("hold");
    std::string answer;
    ASSERT_TRUE(realtime.readLine(&answer, kServerStart));
    for (Player* p : {&a, &b})
        ASSERT_TRUE(waitForTrace(*p, result(2))) << p->name << "\n" << joined(linesOf(p->trace.string()));
    realtime.writeLine("release");
    ASSERT_TRUE(realtime.readLine(&answer, kServerStart));
    finishBoth();
    for (Player* p : {&a, &b}) {
        const std::vector<std::string> lines = linesOf(p->trace.string());
        EXPECT_EQ(onlineStates(lines).back().result, 13) << p->name << "\n" << joined(lines);
    }
}

// A game gone in the middle of the fight: the other's field freezes under the lost-connection
// dialog; nothing more spawns on it.
TEST_F(TwoGameProcessesFighting, AGameGoneInTheFightFreezesTheOtherUnderTheDialog)
{
    ASSERT_NO_FATAL_FAILURE(meet(kToTheFight + "when lost 1\n300 stop\n", kToTheFight));
    ASSERT_TRUE(waitForLines(
        a.trace.string(), a.game,
        [](const std::vector<std::string>& lines) { return !fieldEvents(lines, kLocal, "spawn").empty(); }, kGameRun));
    b.game.kill(SIGKILL);
    EXPECT_EQ(a.game.wait(kGameRun), 0);
    const std::vector<std::string> ann = linesOf(a.trace.string());
    const long lost = firstFrame(ann,
        [](const std::string& line) { return textField(line, "kind") == "online" && numberField(line, "lost") == 1; });
    ASSERT_GT(lost, 0) << joined(ann);
    EXPECT_EQ(firstFrame(ann, showing("LostConnectLayer")), lost);
    for (const char* kind : {"spawn", "shot", "state"})
        for (const FieldEvent& e : fieldEvents(ann, kLocal, kind))
            EXPECT_LE(e.frame, lost + 1) << kind;
}

// A monster caught on one field and sent from its HUD. Ann's cannon, at its top level and aimed
// by a tap where the monsters walk in, kills the plan's first catchable monster, a wizard of
// slot 5; once it is caught Ann slides Bo's field in and taps the slot's send button. The wizard
// spawns on Bo's field as a sent monster (type 1000) numbered by Bo's spawn counter, and Ann's
// mirror shows it under that number. Bo stands stopped from its own wizard's spawn until the send
// is out: the plan's next monster, thrown onto the defeat line, ends every online fight about 5 s
// later on each field (and on the mirror that replays it), and Bo must still be fighting when the
// wizard arrives however fast either machine runs.
TEST_F(TwoGameProcessesFighting, AMonsterCaughtAndSentFromOneHudSpawnsOnTheOthersFieldAndItsMirror)
{
    const std::string end = "when screen PVPResultLayer\n120 stop\n";
    a.saveRows = ", ('skill1level', 1, 9)";
    ASSERT_NO_FATAL_FAILURE(
        meet(kToTheFight + tap(30, kFieldEntry) + "when caught 1\n" + tap(1, kOpponentIcon) + tap(5, kSendSlot5) + end,
            kToTheFight + end));
    ASSERT_TRUE(waitForTrace(b, [](const std::string& line) {
        return textField(line, "field") == kLocal && textField(line, "kind") == "spawn" &&
            numberField(line, "udid") == kWizardUdid;
    })) << joined(linesOf(b.trace.string()));
    b.game.kill(SIGSTOP);
    const bool sent = waitForTrace(a, [](const std::string& line) { return textField(line, "kind") == "send"; });
    b.game.kill(SIGCONT);
    ASSERT_TRUE(sent) << joined(linesOf(a.trace.string()));
    finishBoth();
    const std::vector<std::string> ann = linesOf(a.trace.string()), bo = linesOf(b.trace.string());

    // Ann's wizard died and was caught in slot 5, then sent from there.
    const std::vector<std::string> caught = linesWith(ann, kLocal, "catch", "slot", 5);
    const std::vector<std::string> sentLines = linesWith(ann, kLocal, "send", "slot", 5);
    ASSERT_EQ(caught.size(), 1u) << joined(ann);
    ASSERT_EQ(sentLines.size(), 1u) << joined(ann);
    EXPECT_EQ(numberField(caught[0], "id"), kSentWizard);
    EXPECT_EQ(numberField(caught[0], "count"), 1);
    EXPECT_EQ(numberField(sentLines[0], "count"), 0);
    EXPECT_GE(numberField(sentLines[0], "frame"), numberField(caught[0], "frame"));
    const long died = firstFrame(ann, [](const std::string& line) {
        return textField(line, "field") == kLocal && textField(line, "kind") == "gone" &&
            numberField(line, "id") == kPlanWizard;
    });
    EXPECT_GE(died, 0) << joined(ann);
    EXPECT_LE(died, numberField(caught[0], "frame"));

    // On Bo's field it is the one sent monster, numbered next after Bo's own spawns before it.
    const std::vector<std::string> arrived = linesWith(bo, kLocal, "spawn", "vs", kSentByTheOther);
    ASSERT_EQ(arrived.size(), 1u) << joined(bo);
    EXPECT_EQ(numberField(arrived[0], "id"), kSentWizard);
    const int number = static_cast<int>(numberField(arrived[0], "udid"));
    std::vector<int> boNumbers;
    for (const FieldEvent& e : fieldEvents(bo, kLocal, "spawn"))
        boNumbers.push_back(e.udid);
    std::vector<int> counted(boNumbers.size());
    std::iota(counted.begin(), counted.end(), 1);
    EXPECT_EQ(boNumbers, counted) << "one spawn counter numbers the plan's and the sent monsters";
    EXPECT_GT(number, kWizardUdid);

    // Ann's mirror shows it under Bo's number, as a sent monster; nothing came the other way.
    const std::vector<std::string> mirrored = linesWith(ann, kMirror, "spawn", "vs", kSentByTheOther);
    ASSERT_EQ(mirrored.size(), 1u) << joined(ann);
    EXPECT_EQ(numberField(mirrored[0], "udid"), number);
    EXPECT_EQ(numberField(mirrored[0], "id"), kSentWizard);
    EXPECT_TRUE(linesWith(ann, kLocal, "spawn", "vs", kSentByTheOther).empty());
    EXPECT_TRUE(linesWith(bo, kMirror, "spawn", "vs", kSentByTheOther).empty());
}

} // namespace twoprocess
