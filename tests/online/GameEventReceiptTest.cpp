// The opponent's game events as they arrive: each into its queue of GameConfig_Opponent with the
// fields the mirror field reads, and everything that is not what this game sends dropped with
// one log line before anything is queued.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "SessionFixture.h"
#include "base/LegacyArray.h"
#include "realtime/peer/EventData.h"
#include "versus/BulletFireObj.h"
#include "versus/HitMonsterObj.h"
#include "versus/RefreshMonsterObj.h"

namespace {

using onlinetest::Hashtable;
using onlinetest::JString;
using onlinetest::SessionFixture;
using onlinetest::ValueObject;

// A queue's records as text, in order.
std::string describe(e2d::__Array* queue)
{
    // Before a match a queue may not exist at all; "null" tells that apart from an empty queue,
    // whose text is empty.
    if (!queue)
        return "null";
    std::string text;
    char line[160];
    for (ssize_t i = 0; i < queue->count(); ++i) {
        e2d::Ref* object = queue->getObjectAtIndex(i);
        // The record's class picks the format. Deaths, charges, freezes and the wizards' events
        // share HitMonsterObj with the hits, so the fields they do not use show as 0. A record of
        // any other class shows as "[?]", which matches no expected text.
        if (auto* hit = dynamic_cast<HitMonsterObj*>(object))
            std::snprintf(line, sizeof line, "[udid %d blood %g bullet %d x %g y %g timer %g scale %g]",
                hit->getMonsterUDID(), hit->getHitBlood(), hit->getBulletID(), hit->getMonsterPosX(),
                hit->getMonsterPosY(), hit->getSlowTimer(), hit->getSlowScale());
        else if (auto* spawn = dynamic_cast<RefreshMonsterObj*>(object))
            std::snprintf(line, sizeof line, "[udid %d id %d vs %d]", spawn->getMonsterUDID(), spawn->getMonsterID(),
                spawn->getVsType());
        else if (auto* fire = dynamic_cast<BulletFireObj*>(object))
            std::snprintf(line, sizeof line, "[bullet %d udid %d angle %g]", fire->getBulletID(), fire->getBulletUDID(),
                fire->getCannonAngle());
        else
            std::snprintf(line, sizeof line, "[?]");
        text += line;
    }
    return text;
}

Hashtable table(std::initializer_list<std::pair<unsigned char, Relay::Common::Object>> values)
{
    // Takes key and value pairs, so that a case can spell out its whole payload in one expression.
    Hashtable data;
    for (const auto& v : values)
        data.put(v.first, v.second);
    return data;
}
// The C++ type decides the type the reader finds: i(30) is an int and f(30) a float. The readers
// do not convert between them, so a cannon angle sent as i(30) is dropped as "not a float".
Relay::Common::Object i(int v) { return ValueObject<int>(v); }
Relay::Common::Object f(float v) { return ValueObject<float>(v); }
// Builds the array of tables in which events 14 and 16 carry their monsters. The count is passed
// as a short, so a list must stay below 32768 entries; the longest one here has 201.
Relay::Common::Object tables(const std::vector<Hashtable>& list)
{
    return ValueObject<const Hashtable*>(list.data(), static_cast<short>(list.size()));
}
// Every queue of a match, and the list of monsters sent to this field.
std::string allQueues()
{
    // A bar follows each queue's text, so the place of a record among the bars tells which queue
    // it is in. The last queue belongs to GameConfig and not to the opponent.
    GameConfig_Opponent* o = GameConfig_Opponent::getInstance();
    std::string text;
    for (e2d::__Array* q : {o->getReceiveFireBulletArray(), o->getHitMonsterArray(), o->getRefreshMonsterArray(),
             o->getFaceMaskSkillArray(), o->getDeadMonsterArray(), o->getMonsterChargeSkillArray(),
             o->getMonsterWizard_1SkillArray(), o->getMonsterWizard_2SkillArray(), o->getBulletFrozenMonsterArray(),
             o->getBulletSlowMonsterArray(), o->getFaceMaskGodGhostArray(), o->getFaceMaskFearArray(),
             o->getFaceMaskHitFlyArray(), o->getFaceMaskAddChickArray(),
             GameConfig::getInstance()->getVsGamePutMonsterArray()})
        text += describe(q) + "|";
    return text;
}
// One bar for each of the fifteen queues read by allQueues(), so a queue added there needs a bar
// here. A queue that does not exist adds "null", so equality also shows that a match has created
// them all.
const char kEmptyQueues[] = "|||||||||||||||";

// The payload of event 2: keys 1 to 4 hold the skill levels, 5 the face mask and 6 the mask's
// level. Skills 2 to 4 are fixed at 1, 0 and 2, which differ from each other and from the usual 3
// for skill 1, so that swapped keys would show.
Hashtable levels(int skill1, int mask, int maskLevel)
{
    return table({{1, i(skill1)}, {2, i(1)}, {3, i(0)}, {4, i(2)}, {5, i(mask)}, {6, i(maskLevel)}});
}

// Several tests call startMatch() again inside a loop or for a second round: levels that arrive
// during a match start a fresh one, with empty queues and the result under way.
class GameEventReceiptTest : public SessionFixture {
protected:
    // The levels arrive once both players are in the private room.
    void startMatch()
    {
        // In the lobby, or on the way to the room, the levels would be dropped, so the state is
        // moved on by hand first. Once they are taken, the state is kOpponentLevels.
        config()->setGameReadyState(GameConfig::kReadinessOpen);
        deliver(2, levels(3, 0, 0));
    }
};

// One event and the text its queue must have afterwards, records of earlier cases included. The
// cases are built before the match starts, when the queues may not exist yet, so `queue` is a
// function called after the event and not a stored pointer.
struct QueuedCase {
    const char* name;
    int code;
    Hashtable data;
    std::function<e2d::__Array*()> queue;
    const char* records;
};

TEST_F(GameEventReceiptTest, EachEventOverTheWireLandsInItsQueue)
{
    GameConfig_Opponent* o = opponent();
    // The order of the cases matters: they share one match and nothing empties the queues between
    // them. The second spawn therefore expects two records, and the fear of nobody expects the two
    // of the case before it, unchanged. The keys do not follow the order of the record's fields:
    // in the slow event key 8 is the time and key 7 the ratio, so 3 and 0.25 become "timer 3 scale
    // 0.25".
    const std::vector<QueuedCase> cases = {
        {"wave spawn", 3, table({{1, i(90107)}, {2, i(7)}, {9, i(0)}}), [o] { return o->getRefreshMonsterArray(); },
            "[udid 7 id 90107 vs 0]"},
        {"sent-over spawn", 3, table({{1, i(90106)}, {2, i(8)}, {9, i(1000)}}),
            [o] { return o->getRefreshMonsterArray(); }, "[udid 7 id 90107 vs 0][udid 8 id 90106 vs 1000]"},
        {"shot", 4, table({{1, i(2)}, {2, i(5)}, {3, f(45.5f)}}), [o] { return o->getReceiveFireBulletArray(); },
            "[bullet 2 udid 5 angle 45.5]"},
        {"hit", 5, table({{2, i(7)}, {3, f(12.5f)}, {4, i(3)}, {5, f(400)}}), [o] { return o->getHitMonsterArray(); },
            "[udid 7 blood 12.5 bullet 3 x 400 y 0 timer 0 scale 0]"},
        {"death", 6, table({{2, i(9)}}), [o] { return o->getDeadMonsterArray(); },
            "[udid 9 blood 0 bullet 0 x 0 y 0 timer 0 scale 0]"},
        {"charge", 7, table({{2, i(10)}}), [o] { return o->getMonsterChargeSkillArray(); },
            "[udid 10 blood 0 bullet 0 x 0 y 0 timer 0 scale 0]"},
        // The target's number is kept in the bullet id.
        {"speed-up", 8, table({{2, i(4)}, {4, i(11)}}), [o] { return o->getMonsterWizard_1SkillArray(); },
            "[udid 4 blood 0 bullet 11 x 0 y 0 timer 0 scale 0]"},
        {"healing", 9, table({{2, i(5)}, {4, i(12)}}), [o] { return o->getMonsterWizard_2SkillArray(); },
            "[udid 5 blood 0 bullet 12 x 0 y 0 timer 0 scale 0]"},
        {"face-mask skill", 10, table({{1, i(11)}}), [o] { return o->getFaceMaskSkillArray(); },
            "[bullet 11 udid 0 angle 0]"},
        {"slow", 11, table({{2, i(5)}, {8, f(3)}, {7, f(0.25f)}}), [o] { return o->getBulletSlowMonsterArray(); },
            "[udid 5 blood 0 bullet 0 x 0 y 0 timer 3 scale 0.25]"},
        {"freeze", 12, table({{2, i(6)}}), [o] { return o->getBulletFrozenMonsterArray(); },
            "[udid 6 blood 0 bullet 0 x 0 y 0 timer 0 scale 0]"},
        {"god-ghost power", 13, table({{1, i(2)}}), [o] { return o->getFaceMaskGodGhostArray(); },
            "[bullet 2 udid 0 angle 0]"},
        {"fear", 14, table({{1, tables({table({{2, i(3)}}), table({{2, i(8)}})})}}),
            [o] { return o->getFaceMaskFearArray(); },
            "[udid 3 blood 0 bullet 0 x 0 y 0 timer 0 scale 0][udid 8 blood 0 bullet 0 x 0 y 0 timer 0 scale 0]"},
        {"fear of nobody", 14, table({{1, tables({})}}), [o] { return o->getFaceMaskFearArray(); },
            "[udid 3 blood 0 bullet 0 x 0 y 0 timer 0 scale 0][udid 8 blood 0 bullet 0 x 0 y 0 timer 0 scale 0]"},
        // The landing x travels in the hit blood; the record's x stays 0.
        {"knocked into the air", 15, table({{2, i(6)}, {5, f(300)}}), [o] { return o->getFaceMaskHitFlyArray(); },
            "[udid 6 blood 300 bullet 0 x 0 y 0 timer 0 scale 0]"},
        {"chicks", 16, table({{1, tables({table({{2, i(12)}, {5, f(100)}, {6, f(200)}})})}}),
            [o] { return o->getFaceMaskAddChickArray(); }, "[udid 12 blood 0 bullet 0 x 100 y 200 timer 0 scale 0]"},
        {"sent monster", 17, table({{1, i(90107)}}),
            [] { return GameConfig::getInstance()->getVsGamePutMonsterArray(); }, "[udid 0 id 90107 vs 0]"},
    };
    connectBoth();
    config()->setGameReadyState(GameConfig::kReadinessOpen);
    // The levels must come before the other events, which are dropped while no match has started.
    raiseToSession(2, levels(3, 0, 0));
    // Stops the test here, because a missing or already filled queue would make the comparisons
    // below mean nothing.
    ASSERT_EQ(allQueues(), kEmptyQueues);
    for (const QueuedCase& c : cases) {
        raiseToSession(static_cast<unsigned char>(c.code), c.data);
        EXPECT_EQ(describe(c.queue()), c.records) << c.name;
    }
    // Event 18 has no queue: it sets the opponent's cannon angle directly, so it is checked apart
    // from the table.
    raiseToSession(18, table({{3, f(-12.5f)}}));
    EXPECT_FLOAT_EQ(opponent()->getCannonAngle(), -12.5f);
}

TEST_F(GameEventReceiptTest, LevelsStartAMatchEachTimeTheyArrive)
{
    // Values from before the match that the levels treat differently: the monster number goes back
    // to 0, while the cannon angle stays.
    opponent()->setCannonAngle(20.0f);
    config()->setRefreshMonsterUDID(40);
    config()->setGameReadyState(GameConfig::kReadinessOpen);
    deliver(2, levels(3, 0, 0));
    EXPECT_EQ(config()->getGameReadyState(), GameConfig::kOpponentLevels);
    EXPECT_EQ(config()->getGameResultState(), GameConfig::kResultUnderWay);
    EXPECT_EQ(config()->getRefreshMonsterUDID(), 0);
    // -1 is the dead line of a fresh match; a defeat report from the opponent changes it to 0.1.
    EXPECT_FLOAT_EQ(opponent()->getDeadLine(), -1.0f);
    EXPECT_FLOAT_EQ(opponent()->getCannonAngle(), 20.0f);
    EXPECT_EQ(opponent()->getSkill1Level(), 3);
    EXPECT_EQ(opponent()->getSkill2Level(), 1);
    EXPECT_EQ(opponent()->getSkill3Level(), 0);
    EXPECT_EQ(opponent()->getSkill4Level(), 2);

    // Leaves the traces of a match in progress: a record in a queue of each side, used numbers, a
    // moved dead line and a sent defeat. The second set of levels must undo all of them.
    deliver(6, table({{2, i(9)}}));
    deliver(17, table({{1, i(90107)}}));
    opponent()->setBulletUDID(3);
    config()->setRefreshMonsterUDID(12);
    opponent()->setDeadLine(0.1f);
    // Set after the events above, because a sent monster is dropped once the own defeat is sent;
    // set earlier, it would leave that queue empty and its clearing untested.
    config()->setGameResultState(GameConfig::kResultOwnDefeatSent);
    // Again while already at 8: a fresh match.
    deliver(2, levels(1, 0, 0));
    EXPECT_EQ(allQueues(), kEmptyQueues);
    EXPECT_EQ(opponent()->getBulletUDID(), 0);
    EXPECT_EQ(config()->getRefreshMonsterUDID(), 0);
    EXPECT_FLOAT_EQ(opponent()->getDeadLine(), -1.0f);
    EXPECT_EQ(config()->getGameResultState(), GameConfig::kResultUnderWay);
    EXPECT_EQ(opponent()->getSkill1Level(), 1);
}

TEST_F(GameEventReceiptTest, ResultReportsMoveTheResultState)
{
    // `before` and `after` are values of the result state, while `reported` is the number the
    // opponent sends under key 1. `deadLine` is -1 wherever the report must leave the opponent's
    // dead line alone.
    struct ResultCase {
        int before;
        int reported;
        int after;
        float deadLine;
    };
    // What report 2 does depends on the state it meets: at 1 it keeps the state and sets the dead
    // line to 0.1, at 2 it moves to 13, and at 12 or 0 it changes nothing. Report 3 lies outside
    // the accepted 1 to 2, so state 1 stays.
    const ResultCase cases[] = {
        {1, 1, 11, -1.0f},
        // The opponent lost while this player still plays: its field sees the dead line.
        {1, 2, 1, 0.1f},
        // Both defeat reports crossed: both lost, never "both won".
        {2, 2, 13, -1.0f},
        {12, 2, 12, -1.0f},
        {0, 2, 0, -1.0f},
        {1, 3, 1, -1.0f},
    };
    for (const ResultCase& c : cases) {
        // A fresh match for each case puts the dead line back to -1; without it the third case
        // would still read the 0.1 of the second. It also sets the result state, so the case's own
        // `before` has to follow it.
        startMatch();
        config()->setGameResultState(c.before);
        deliver(19, table({{1, i(c.reported)}}));
        EXPECT_EQ(config()->getGameResultState(), c.after) << c.before << " then " << c.reported;
        EXPECT_FLOAT_EQ(opponent()->getDeadLine(), c.deadLine) << c.before << " then " << c.reported;
    }
}

TEST_F(GameEventReceiptTest, TheLoadEndHandshakeAnswersAndSetsReady)
{
    connectBoth();
    // In the public room the handshake is nobody's: no answer, no ready state.
    raiseToSession(23, table({{1, i(999)}}));
    // Event 1 with 999 is tried as well as 23, since it is the one that would change the ready
    // state.
    raiseToSession(1, table({{1, i(999)}}));
    EXPECT_EQ(config()->getGameReadyState(), GameConfig::kInLobby);
    config()->setGameReadyState(GameConfig::kBothInRoom);
    raiseToSession(23, table({{1, i(999)}}));
    // Waits until the other player has received event 1, the answer to event 23, before the sent
    // operations are examined.
    ASSERT_TRUE(pump([&] { return other.listener.count(1) == 1; }));
    // Compared byte for byte, so a change in how the answer is written to the wire fails here even
    // if this program could still read it.
    EXPECT_EQ(sessionOperations(0xFD).back(), "F3 02 FD 00 02 F5 68 00 01 62 01 69 00 00 03 E7 F4 62 01");
    // Neither 23 with another value nor 22 with the right one may move the state or be answered.
    // The ready state is checked at once, the number of answers at the end of the test.
    raiseToSession(23, table({{1, i(5)}}));
    raiseToSession(22, table({{1, i(999)}}));
    EXPECT_EQ(config()->getGameReadyState(), GameConfig::kBothInRoom);
    // Now that both are in the room, the event ignored in the lobby is taken, and it leads to the
    // same ready state as the levels do.
    raiseToSession(1, table({{1, i(999)}}));
    EXPECT_EQ(config()->getGameReadyState(), GameConfig::kOpponentLevels);
    EXPECT_EQ(other.listener.count(1), 1);
}

// `why` is only a part of the expected log line. It names the key or value at fault, so a case
// cannot pass because some other check refused its event.
struct BadCase {
    const char* name;
    int code;
    Hashtable data;
    const char* why;
};

TEST_F(GameEventReceiptTest, MalformedEventsAreDroppedWithALogLine)
{
    // One table more than the 200 a list may hold. Each table is valid for event 14, so only the
    // length can be the reason for the drop.
    std::vector<Hashtable> tooMany(201, table({{2, i(1)}}));
    // The cases cover missing keys, wrong types, values out of range, numbers that are not finite
    // and ids without a table row. A list is taken whole or not at all: in the fear of a monster
    // without number the first entry is well formed, yet nothing is queued, and the log counts the
    // entries from 1.
    const std::vector<BadCase> cases = {
        {"spawn without number", 3, table({{1, i(90107)}, {9, i(0)}}), "key 2 (monster number) is missing"},
        {"spawn of a float number", 3, table({{1, i(90107)}, {2, f(7)}, {9, i(0)}}),
            "key 2 (monster number) is not an int"},
        {"spawn of an unknown monster", 3, table({{1, i(12345)}, {2, i(7)}, {9, i(0)}}),
            "monster 12345 has no table row"},
        {"spawn of an unknown vs type", 3, table({{1, i(90107)}, {2, i(7)}, {9, i(5)}}), "vs type 5"},
        {"negative spawn number", 6, table({{2, i(-4)}}), "key 2 (monster number) is -4, outside 0 to 10000000"},
        {"shot at no angle", 4, table({{1, i(2)}, {2, i(5)}, {3, f(std::nanf(""))}}), "key 3 (cannon angle) is nan"},
        {"shot of an unknown kind", 4, table({{1, i(99)}, {2, i(5)}, {3, f(10)}}),
            "key 1 (projectile kind) is 99, outside 1 to 26"},
        {"hit far off the field", 5, table({{2, i(7)}, {3, f(12.5f)}, {4, i(3)}, {5, f(1e9f)}}), "key 5 (monster x)"},
        {"hit that heals", 5, table({{2, i(7)}, {3, f(-5)}, {4, i(3)}, {5, f(400)}}), "key 3 (attack) is -5"},
        {"slow past stopping", 11, table({{2, i(5)}, {8, f(3)}, {7, f(1.5f)}}), "key 7 (slow ratio) is 1.5"},
        {"slow for negative time", 11, table({{2, i(5)}, {8, f(-1)}, {7, f(0.5f)}}), "key 8 (slow time) is -1"},
        {"unknown face-mask skill", 10, table({{1, i(12)}}), "key 1 (face-mask skill) is 12"},
        {"unknown power mode", 13, table({{1, i(0)}}), "key 1 (face-mask power mode) is 0"},
        {"fear list too long", 14, table({{1, tables(tooMany)}}), "holds 201 tables, more than 200"},
        {"fear list of an int", 14, table({{1, i(3)}}), "key 1 (monster list) is not an array of tables"},
        {"fear of a monster without number", 14, table({{1, tables({table({{2, i(3)}}), table({{5, i(3)}})})}}),
            "monster 2 of the list: key 2 (monster number) is missing"},
        {"chick in the sky", 16, table({{1, tables({table({{2, i(12)}, {5, f(100)}, {6, f(INFINITY)}})})}}),
            "key 6 (chick y) is inf"},
        {"sent monster of an empty slot", 17, table({{1, i(0)}}), "monster 0 has no table row"},
        {"cannon angle as an int", 18, table({{3, i(30)}}), "key 3 (cannon angle) is not a float"},
        {"unknown result", 19, table({{1, i(7)}}), "key 1 (result) is 7, outside 1 to 2"},
        {"levels of an unknown mask", 2, levels(3, 999, 1), "face mask 999 at level 1 does not exist"},
        {"levels past the table", 2, levels(1000, 0, 0), "key 1 (skill 1 level) is 1000"},
        // The battle reads the weapon's table from level 1; nothing sends 0.
        {"levels of weapon level 0", 2, levels(0, 0, 0), "key 1 (skill 1 level) is 0, outside 1 to"},
    };
    startMatch();
    // startMatch() leaves the state at kOpponentLevels. Set back, it shows at the end whether one
    // of the malformed levels events started a match after all.
    config()->setGameReadyState(GameConfig::kReadinessOpen);
    // A value that none of the cases sends, so an angle wrongly taken from the event 18 case would
    // show.
    opponent()->setCannonAngle(5.0f);
    for (const BadCase& c : cases) {
        // Each delivery has a capture of its own, so a line cannot be credited to the wrong case.
        e2dtest::CapturedOutput output;
        deliver(c.code, c.data);
        const std::string log = output.take();
        EXPECT_NE(log.find("online: game event " + std::to_string(c.code) + " dropped: "), std::string::npos)
            << c.name << "\n"
            << log;
        EXPECT_NE(log.find(c.why), std::string::npos) << c.name << "\n" << log;
        EXPECT_EQ(allQueues(), kEmptyQueues) << c.name;
        // Repeated drops within a second are held back and told later as a count. Neighbouring
        // cases often share an event code, such as the two slow events, and the second would
        // otherwise have no line of its own.
        quietSecond();
    }
    EXPECT_EQ(config()->getGameReadyState(), GameConfig::kReadinessOpen);
    EXPECT_EQ(config()->getGameResultState(), GameConfig::kResultUnderWay);
    EXPECT_FLOAT_EQ(opponent()->getCannonAngle(), 5.0f);
}

TEST_F(GameEventReceiptTest, BattleEventsBeforeAnyMatchAreDropped)
{
    e2dtest::CapturedOutput output;
    // Both payloads are well formed and are taken elsewhere during a match, so the missing match
    // is the only reason to drop them.
    deliver(6, table({{2, i(9)}}));
    deliver(17, table({{1, i(90107)}}));
    const std::string log = output.take();
    EXPECT_NE(log.find("online: game event 6 dropped: no match has started"), std::string::npos) << log;
    EXPECT_NE(log.find("online: game event 17 dropped: no match has started"), std::string::npos) << log;
    // The queue is not created by a dropped event: until the first match it is null, not empty.
    EXPECT_EQ(opponent()->getDeadMonsterArray(), nullptr);
}

TEST_F(GameEventReceiptTest, DataThatIsNoTableAndUnknownCodesChangeNothing)
{
    startMatch();
    Hashtable parameters;
    // An int stands where the event's table belongs. deliver() is given a table, so this event
    // goes to the session directly.
    parameters.put(Relay::Lite::EventKey::DATA, 5);
    e2dtest::CapturedOutput output;
    session->onEvent(Relay::Realtime::EventData(6, parameters));
    // The table would do for a death, but 40 and 0 are not codes the game uses, so nothing may be
    // queued.
    deliver(40, table({{2, i(9)}}));
    deliver(0, table({{2, i(9)}}));
    const std::string log = output.take();
    EXPECT_NE(log.find("online: game event 6 dropped: its data is not a table"), std::string::npos) << log;
    EXPECT_EQ(allQueues(), kEmptyQueues);
}

TEST_F(GameEventReceiptTest, OneFrameTakesABoundedNumberOfEvents)
{
    startMatch();
    // Begins a new frame, so that the levels delivered by startMatch() do not use up one of the
    // 256 events this frame may take.
    session->updateService(0.0f);
    e2dtest::CapturedOutput output;
    // 266 events arrive in one frame: the first 256 are queued and the last ten are dropped.
    for (int n = 0; n < RealtimeListenerHandler::kMaxEventsPerFrame + 10; ++n)
        deliver(6, table({{2, i(n)}}));
    const std::string log = output.take();
    EXPECT_EQ(opponent()->getDeadMonsterArray()->count(), RealtimeListenerHandler::kMaxEventsPerFrame);
    EXPECT_NE(log.find("more than 256 game events in one frame"), std::string::npos);
    // The next frame takes events again.
    session->updateService(0.0f);
    deliver(6, table({{2, i(1)}}));
    EXPECT_EQ(opponent()->getDeadMonsterArray()->count(), RealtimeListenerHandler::kMaxEventsPerFrame + 1);
}

// What an event may change, as text: a taken event changes it, a dropped one does not.
std::string matchRecord()
{
    // An event that writes a value already in place looks like a dropped one here. The payloads
    // compared with this text must therefore differ from what startMatch() leaves, as skill level
    // 1 does from 3. A new kind of event needs whatever it changes added to the text.
    GameConfig* c = GameConfig::getInstance();
    GameConfig_Opponent* o = GameConfig_Opponent::getInstance();
    char line[120];
    std::snprintf(line, sizeof line, "ready %d result %d skill %d angle %g dead line %g ", c->getGameReadyState(),
        c->getGameResultState(), o->getSkill1Level(), o->getCannonAngle(), o->getDeadLine());
    return line + allQueues();
}

// `ready` and `result` are the states put in place before the event, and `mirrorStopped` marks the
// opponent's field as stopped. `taken` settles two things at once: whether the match record must
// change and whether the log must be free of a drop.
struct StateCase {
    const char* name;
    int code;
    Hashtable data;
    int ready;
    int result;
    bool mirrorStopped;
    bool taken;
};

TEST_F(GameEventReceiptTest, EventsAreTakenOnlyInTheStatesThatUseThem)
{
    const Hashtable death = table({{2, i(9)}});
    const Hashtable sent = table({{1, i(90107)}});
    // The states that matter differ by event. A death belongs to the opponent's mirrored field: it
    // is taken after the own defeat, but not once the mirror has stopped. A sent monster belongs
    // to this player's field, so there it is the other way round. The cannon angle is still taken
    // at result 13, when a match has been decided.
    const std::vector<StateCase> cases = {
        {"levels in the lobby", 2, levels(1, 0, 0), 0, 2, false, false},
        {"levels while moving to the room", 2, levels(1, 0, 0), 4, 2, false, false},
        {"levels with both in the room", 2, levels(1, 0, 0), 5, 2, false, true},
        {"levels on the readiness screen", 2, levels(1, 0, 0), 6, 2, false, true},
        {"levels again during a match", 2, levels(1, 0, 0), 8, 2, false, true},
        {"load end in the lobby", 1, table({{1, i(999)}}), 0, 1, false, false},
        {"load end on the readiness screen", 1, table({{1, i(999)}}), 6, 1, false, true},
        {"death on the readiness screen", 6, death, 6, 1, false, false},
        {"death during the match", 6, death, 8, 1, false, true},
        {"death after the own defeat", 6, death, 8, 2, false, true},
        {"death once won", 6, death, 8, 12, false, false},
        {"death once the mirror stopped", 6, death, 8, 1, true, false},
        {"sent monster during the match", 17, sent, 8, 1, false, true},
        {"sent monster after the own defeat", 17, sent, 8, 2, false, false},
        {"sent monster once the mirror stopped", 17, sent, 8, 1, true, true},
        {"cannon angle in the lobby", 18, table({{3, f(30)}}), 0, 1, false, false},
        {"cannon angle once decided", 18, table({{3, f(30)}}), 8, 13, false, true},
        {"result in the lobby", 19, table({{1, i(1)}}), 0, 1, false, false},
        {"result during the match", 19, table({{1, i(1)}}), 8, 1, false, true},
    };
    for (const StateCase& c : cases) {
        startMatch();
        // Both follow startMatch(), which would overwrite them with the values of a fresh match.
        config()->setGameReadyState(c.ready);
        config()->setGameResultState(c.result);
        if (c.mirrorStopped)
            opponent()->markMirrorStopped();
        // Read after the state is set up, so that only the event itself can make a difference.
        const std::string before = matchRecord();
        e2dtest::CapturedOutput output;
        deliver(c.code, c.data);
        const std::string log = output.take();
        // The record and the log must agree. An event dropped without a word fails the second
        // check, and one that is logged as dropped but still changed something fails the first.
        EXPECT_EQ(matchRecord() != before, c.taken) << c.name << "\n" << log;
        EXPECT_EQ(log.find("dropped") == std::string::npos, c.taken) << c.name << "\n" << log;
        // A second on, so that every case's drop has its line.
        session->updateService(1.0f);
    }
}

TEST_F(GameEventReceiptTest, AQueueTakesABoundedNumberOfRecordsAndSaysSoOnceASecond)
{
    startMatch();
    const int cap = RealtimeListenerHandler::kMaxQueuedRecords;
    const int perFrame = RealtimeListenerHandler::kMaxEventsPerFrame;
    // How often a log holds a text.
    auto lines = [](const std::string& log, const std::string& text) {
        int n = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++n;
        return n;
    };
    // Each list brings 150 records in a single event, so this queue fills through the size of its
    // events and the death queue through their number.
    std::vector<Hashtable> fear(150, table({{2, i(4)}}));
    {
        e2dtest::CapturedOutput output;
        // 40 frames of a sixtieth of a second, each with half the events a frame takes.
        for (int frame = 0; frame < 40; ++frame) {
            // The forty frames last two thirds of a second, so the drops of each queue fall within
            // one second and give one line. A frame brings 128 deaths and 2 lists, 130 events in
            // all; above 256 the frame's budget would drop events before the queue's bound could.
            session->updateService(1.0f / 60.0f);
            // The death queue is full after 32 frames, as 32 * 128 = 4096, and the 1024 deaths of
            // the last 8 frames are dropped.
            for (int n = 0; n < perFrame / 2; ++n)
                deliver(6, table({{2, i(n + 1)}}));
            deliver(14, table({{1, tables(fear)}}));
            deliver(14, table({{1, tables(fear)}}));
        }
        const std::string log = output.take();
        EXPECT_EQ(lines(log, "online: game event 6 dropped: its queue holds 4096 records"), 1);
        EXPECT_EQ(lines(log, "online: game event 14 dropped: its queue holds 4050 records"), 1);
    }
    EXPECT_EQ(opponent()->getDeadMonsterArray()->count(), cap);
    // Whole lists only: 27 of 150 fit, the 28th would pass the bound.
    EXPECT_EQ(opponent()->getFaceMaskFearArray()->count(), cap / 150 * 150);

    // The next second says it again, once.
    {
        e2dtest::CapturedOutput output;
        session->updateService(1.0f);
        // The queue is still full, so all ten deaths are refused, and yet the log may name event 6
        // only once.
        for (int n = 0; n < 10; ++n)
            deliver(6, table({{2, i(1)}}));
        EXPECT_EQ(lines(output.take(), "online: game event 6 dropped"), 1);
    }
    EXPECT_EQ(opponent()->getDeadMonsterArray()->count(), cap);

    // The next match starts with empty queues that take records again.
    startMatch();
    // The queue was full a moment ago, so a count of 1 shows both that it was emptied and that it
    // accepts records again.
    deliver(6, table({{2, i(1)}}));
    EXPECT_EQ(opponent()->getDeadMonsterArray()->count(), 1);
}

// Every line of the log that says how many lines it stands for: 1, or the count it gives.
long linesToldOf(const std::string& log)
{
    long told = 0;
    size_t start = 0;
    while (start < log.size()) {
        // A last line without a line break still counts. After a final break `start` equals the
        // size and the loop ends, so no empty line is added.
        size_t end = log.find('\n', start);
        if (end == std::string::npos)
            end = log.size();
        const std::string line = log.substr(start, end - start);
        const size_t at = line.find("(the last of ");
        // The text searched for is 13 characters long, so the number begins at `at` + 13, and atol
        // stops at the first character that is no digit. Two plain lines and one that says "(the
        // last of 7 such lines" give 1 + 1 + 7 = 9.
        told += at == std::string::npos ? 1 : std::atol(line.c_str() + at + 13);
        start = end + 1;
    }
    return told;
}

TEST_F(GameEventReceiptTest, TenThousandIllTypedEventsGiveAFewLinesASecondThatCountThemAll)
{
    startMatch();
    // Every code that has a reader, the invitation and its answer aside (they are read only
    // with the own number set), each with every key a text: no reader takes one.
    std::vector<int> codes;
    // Leaves 20 of the 23 codes.
    for (int code = 1; code <= 23; ++code)
        if (code != 20 && code != 21 && code != 22)
            codes.push_back(code);
    // Keys 1 to 9 span the keys used by the payloads in these tests, so a reader finds a value
    // under the key it wants, but of the wrong type.
    Hashtable texts;
    for (unsigned char key = 1; key <= 9; ++key)
        texts.put(key, "x");
    Hashtable notATable;
    notATable.put(Relay::Lite::EventKey::DATA, 5);
    notATable.put(static_cast<unsigned char>(254), 2);
    e2dtest::CapturedOutput output;
    int events = 0;
    // Ten seconds of frames of a 64th of a second (which add up exactly), 16 events each.
    for (int frame = 0; frame < 640; ++frame) {
        session->updateService(1.0f / 64.0f);
        for (int n = 0; n < 16; ++n, ++events) {
            // The running count picks the code, so the 20 codes take turns across the frames: 640
            // * 16 = 10240 events, 512 for each code. The last event of each frame carries data
            // that is no table.
            const int code = codes[static_cast<size_t>(events) % codes.size()];
            if (n == 15)
                session->onEvent(Relay::Realtime::EventData(static_cast<unsigned char>(code), notATable));
            else
                deliver(code, texts);
        }
    }
    // A quiet second tells what was held back.
    session->updateService(1.0f);
    const std::string log = output.take();
    ASSERT_GE(events, 10000);
    // The bound works out at 2 * 20 * 11 = 440 lines for the 10240 events.
    const long lines = std::count(log.begin(), log.end(), '\n');
    // A kind for each code's ill-typed events and one for each code's data that is no table,
    // a line each a second at most, and one more for the quiet second.
    EXPECT_LE(lines, static_cast<long>(2 * codes.size() * 11)) << log.substr(0, 4000);
    // Holding lines back must not lose any: the plain lines and the counts in the others add up to
    // the number of events sent.
    EXPECT_EQ(linesToldOf(log), events) << log.substr(0, 4000);
    EXPECT_NE(
        log.find("online: game event 4 dropped: key 2 (shot number) is not an int (the last of "), std::string::npos);
    EXPECT_EQ(allQueues(), kEmptyQueues);
}

TEST_F(GameEventReceiptTest, AFrameOverTheBudgetIsToldOnceASecondWithTheCount)
{
    startMatch();
    e2dtest::CapturedOutput output;
    // 8 frames of a 64th of a second, each 10 events over the budget.
    for (int frame = 0; frame < 8; ++frame) {
        // Each call begins a new frame with a new budget, while all eight together last only an
        // eighth of a second.
        session->updateService(1.0f / 64.0f);
        for (int n = 0; n < RealtimeListenerHandler::kMaxEventsPerFrame + 10; ++n)
            deliver(6, table({{2, i(n)}}));
    }
    session->updateService(1.0f);
    const std::string log = output.take();
    // A frame over the budget is told once, not once for each of its ten surplus events. The first
    // frame gives its line at once; the other seven are held back and come out as one line after
    // the quiet second.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find("in one frame; the rest of this frame's are dropped (the last of 7 such lines in a second)"),
        std::string::npos)
        << log;
    // 8 * 256 = 2048 records, below the 4096 a queue holds, so the queue's own bound does not
    // interfere with the counts here.
    EXPECT_EQ(opponent()->getDeadMonsterArray()->count(), 8 * RealtimeListenerHandler::kMaxEventsPerFrame);
}

} // namespace
