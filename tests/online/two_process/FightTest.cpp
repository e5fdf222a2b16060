// The online battle fought by two game processes: each local field's spawns, shots, hits and
// deaths replayed on the other's mirror field with the same spawn numbers, a monster sent from
// one HUD on the other's field, the results of one defeat and of two crossing defeats, and a
// game gone in the middle of the fight.
#include "MatchFixture.h"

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

class TwoGameProcessesFighting : public TwoGameProcesses { };

} // namespace

// Both fields fight until one falls. That side is told "lost", the other "won" (defeats that
// cross end "both lost" on both; never may both be told they won). Until then every monster of
// either local field appears on the other's mirror with its spawn number and id, and so do its
// shots, hits and deaths.
TEST_F(TwoGameProcessesFighting, EachLocalFieldIsReplayedOnTheOthersMirrorUntilOneDefeatDecides)
{
    const std::string script = kToTheFight + "when screen PVPResultLayer\n120 stop\n";
    startGame(a, kToTheLobby + invite() + script);
    startGame(b, kToTheLobby + "when screen PVP_InviteAgreeLayer\n" + tap(30, kAgree) + script);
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
    startGame(a, kToTheLobby + invite() + script);
    startGame(b, kToTheLobby + "when screen PVP_InviteAgreeLayer\n" + tap(30, kAgree) + script);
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
    startGame(a, kToTheLobby + invite() + kToTheFight + "when lost 1\n300 stop\n");
    startGame(b, kToTheLobby + "when screen PVP_InviteAgreeLayer\n" + tap(30, kAgree) + kToTheFight);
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

} // namespace twoprocess
