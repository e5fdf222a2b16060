// Every sender's operation on the wire, byte for byte: a raise (253) carrying exactly the data
// table (245) and then the event code (244), nothing else (no caching, no targets, default
// groups), with the table's keys in the fixed order and of the fixed types.
#include <functional>

#include "SessionFixture.h"
#include "base/LegacyArray.h"
#include "versus/HitMonsterObj.h"

namespace {

using onlinetest::SessionFixture;

// One row pairs a sender call with the bytes it must produce. The rows are plain data, so a new
// sender is covered by adding a row, with no change to the test loop.
struct SentCase {
    const char* name;
    // The session comes in as an argument and the lambdas capture nothing, so the table can be
    // static and need not know which session a test uses.
    std::function<void(RealtimeListenerHandler*)> send;
    // Upper-case hex pairs parted by single spaces, compared as text, so spacing and letter case
    // count. Integers stand high byte first: 90101 is 00 01 5F F5.
    const char* table;
    // Used twice: as text at the end of the expected bytes, and parsed as base 16 for the
    // listener's count. "10" therefore means event 16, not 10.
    const char* code;
};

// Builds a sender's list from rows of id, x and y. The list is returned without a retain, and both
// callers hand it straight to the sender.
e2d::__Array* monsters(std::initializer_list<std::array<float, 3>> rows)
{
    e2d::__Array* list = e2d::__Array::create();
    for (const auto& row : rows) {
        HitMonsterObj* record = HitMonsterObj::create();
        // The id shares a float array with the coordinates, so it is cast back. A float holds
        // whole numbers exactly up to 16777216.
        record->setMonsterUDID(static_cast<int>(row[0]));
        record->setMonsterPosX(row[1]);
        record->setMonsterPosY(row[2]);
        // If the blood ever got into a record, the rows for fear and chicks would stop matching.
        record->setHitBlood(77.0f); // never sent
        list->addObject(record);
    }
    return list;
}

const std::vector<SentCase>& sentCases()
{
    // The rows run in this order over one connection. Codes 03 and 0E each have two rows, so a
    // count of received events only means something relative to the count before the send.
    static const std::vector<SentCase> cases = {
        {"load end", [](RealtimeListenerHandler* s) { s->loadEndSelector(); }, "68 00 01 62 01 69 00 00 03 E7", "01"},
        {"levels", [](RealtimeListenerHandler* s) { s->sendUserSkillInfo(3, 4, 5, 6, 7, 2); },
            "68 00 06 62 01 69 00 00 00 03 62 02 69 00 00 00 04 62 03 69 00 00 00 05 62 04 69 00 00 00 06 "
            "62 05 69 00 00 00 07 62 06 69 00 00 00 02",
            "02"},
        {"wave spawn", [](RealtimeListenerHandler* s) { s->addMonsterSelector(90101, 7); },
            "68 00 03 62 01 69 00 01 5F F5 62 02 69 00 00 00 07 62 09 69 00 00 00 00", "03"},
        {"sent-over spawn", [](RealtimeListenerHandler* s) { s->addMonsterSelector(90107, 8, 1000); },
            "68 00 03 62 01 69 00 01 5F FB 62 02 69 00 00 00 08 62 09 69 00 00 03 E8", "03"},
        {"shot", [](RealtimeListenerHandler* s) { s->bulletFireSelector(2, 5, 45.5f); },
            "68 00 03 62 01 69 00 00 00 02 62 02 69 00 00 00 05 62 03 66 42 36 00 00", "04"},
        // The monster's y (250) does not travel.
        {"hit", [](RealtimeListenerHandler* s) { s->bulletHitMonsterSelector(7, 12.5f, 3, 400.0f, 250.0f); },
            "68 00 04 62 02 69 00 00 00 07 62 03 66 41 48 00 00 62 04 69 00 00 00 03 62 05 66 43 C8 00 00", "05"},
        {"death", [](RealtimeListenerHandler* s) { s->monsterDieSelector(9); }, "68 00 01 62 02 69 00 00 00 09", "06"},
        {"charge", [](RealtimeListenerHandler* s) { s->monsterCharge(9); }, "68 00 01 62 02 69 00 00 00 09", "07"},
        // The target's number travels under the hit's projectile key.
        {"speed-up", [](RealtimeListenerHandler* s) { s->monsterWizard_1Skill(4, 11); },
            "68 00 02 62 02 69 00 00 00 04 62 04 69 00 00 00 0B", "08"},
        {"healing", [](RealtimeListenerHandler* s) { s->monsterWizard_2Skill(4, 11); },
            "68 00 02 62 02 69 00 00 00 04 62 04 69 00 00 00 0B", "09"},
        {"face-mask skill", [](RealtimeListenerHandler* s) { s->castFaceMaskSKillSelector(10); },
            "68 00 01 62 01 69 00 00 00 0A", "0A"},
        {"slow", [](RealtimeListenerHandler* s) { s->bulletSlowSelector(5, 3.0f, 0.25f); },
            "68 00 03 62 02 69 00 00 00 05 62 08 66 40 40 00 00 62 07 66 3E 80 00 00", "0B"},
        {"freeze", [](RealtimeListenerHandler* s) { s->bulletFrozenSelector(5); }, "68 00 01 62 02 69 00 00 00 05",
            "0C"},
        {"god-ghost power", [](RealtimeListenerHandler* s) { s->faceMask_God_Ghost_Skill(2); },
            "68 00 01 62 01 69 00 00 00 02", "0D"},
        {"fear",
            [](RealtimeListenerHandler* s) {
                // Both records have positions, but only ids 3 and 8 travel. The array gives its
                // length (00 02) and its element type (68) once, then each table without a type
                // byte of its own. The null list below still writes the type, after a length of
                // zero.
                s->faceMask_Fear_Skill(monsters({{3, 10, 20}, {8, 0, 0}}));
            },
            "68 00 01 62 01 79 00 02 68 00 01 62 02 69 00 00 00 03 00 01 62 02 69 00 00 00 08", "0E"},
        {"fear of nobody", [](RealtimeListenerHandler* s) { s->faceMask_Fear_Skill(nullptr); },
            "68 00 01 62 01 79 00 00 68", "0E"},
        {"knocked into the air", [](RealtimeListenerHandler* s) { s->faceMask_HitFly_Skill(6, 300.0f); },
            "68 00 02 62 02 69 00 00 00 06 62 05 66 43 96 00 00", "0F"},
        {"chicks",
            [](RealtimeListenerHandler* s) {
                // Unlike fear, this sends the position too: 12 becomes 00 00 00 0C, 100 becomes 42
                // C8 00 00 and 200 becomes 43 48 00 00.
                s->faceMask_Add_Chick(monsters({{12, 100, 200}}));
            },
            "68 00 01 62 01 79 00 01 68 00 03 62 02 69 00 00 00 0C 62 05 66 42 C8 00 00 62 06 66 43 48 00 00", "10"},
        {"sent monster", [](RealtimeListenerHandler* s) { s->putMonsterSelector(90107); },
            "68 00 01 62 01 69 00 01 5F FB", "11"},
        {"cannon angle", [](RealtimeListenerHandler* s) { s->moveCannonSelector(30.0f); },
            "68 00 01 62 03 66 41 F0 00 00", "12"},
        {"result", [](RealtimeListenerHandler* s) { s->sendResultInfo(2); }, "68 00 01 62 01 69 00 00 00 02", "13"},
        {"invitation", [](RealtimeListenerHandler* s) { s->sendSelfPhoneNum("13800000001", "000000"); },
            "68 00 02 62 01 73 00 0B 31 33 38 30 30 30 30 30 30 30 31 62 02 73 00 06 30 30 30 30 30 30", "14"},
    };
    return cases;
}

class GameEventSendersTest : public SessionFixture { };

TEST_F(GameEventSendersTest, EachSenderRaisesItsTableByteForByte)
{
    // Has to come first: without a connection a sender only logs a refusal and raises nothing.
    connectBoth();
    for (const SentCase& c : sentCases()) {
        // Earlier rows' raises stay in the list, so its size before the send is the baseline.
        const size_t before = sessionOperations(0xFD).size();
        const int received = other.listener.count(std::stoi(c.code, nullptr, 16));
        c.send(session);
        // Waits until the other player has the event, so the raise has surely gone out before the
        // list is read.
        ASSERT_TRUE(pump([&] { return other.listener.count(std::stoi(c.code, nullptr, 16)) > received; })) << c.name;
        const std::vector<std::string> raised = sessionOperations(0xFD);
        // Exactly one more raise per call. Being an assertion, it also keeps back() from running
        // on an empty list.
        ASSERT_EQ(raised.size(), before + 1) << c.name;
        // The 00 02 counts the parameters, F5 (245) and F4 (244). A caching or target parameter
        // would make it 3 and fail the comparison.
        EXPECT_EQ(raised.back(), std::string("F3 02 FD 00 02 F5 ") + c.table + " F4 62 " + c.code) << c.name;
    }
}

TEST_F(GameEventSendersTest, AnswersCarryTheAnswerThenTheInvitersNumber)
{
    connectBoth();
    // Set before answering, because both answers carry this number: eleven characters, hence the
    // length 00 0B.
    config()->setOtherUserPhoneNum(e2d::__String::create("13800000001"));
    // Starting from kAnswering lets the checks tell the answers apart: a refusal leaves it, an
    // agreement changes it.
    config()->setGameReadyState(GameConfig::kAnswering);
    session->refusePVPInvite();
    ASSERT_TRUE(pump([&] { return other.listener.count(21) == 1; }));
    EXPECT_EQ(sessionOperations(0xFD).back(),
        "F3 02 FD 00 02 F5 68 00 02 62 03 69 00 00 00 02 62 01 73 00 0B 31 33 38 30 30 30 30 30 30 30 31 F4 62 15");
    // A refusal moves no state of its own: the dialog does that.
    EXPECT_EQ(config()->getGameReadyState(), GameConfig::kAnswering);

    // The table differs from the refusal's only in the value under key 3, which is 1 here and 2
    // there.
    session->agreePVPInvite();
    ASSERT_TRUE(pump([&] { return other.listener.count(21) == 2; }));
    EXPECT_EQ(sessionOperations(0xFD).back(),
        "F3 02 FD 00 02 F5 68 00 02 62 03 69 00 00 00 01 62 01 73 00 0B 31 33 38 30 30 30 30 30 30 30 31 F4 62 15");
    EXPECT_EQ(config()->getGameReadyState(), GameConfig::kAccepted);
}

TEST_F(GameEventSendersTest, WithoutAConnectionASenderIsRefusedWithALogLine)
{
    // Capturing starts before the call, and connectBoth() is left out on purpose.
    e2dtest::CapturedOutput output;
    session->monsterDieSelector(3);
    const std::string log = output.take();
    EXPECT_NE(log.find("debugReturn1,"), std::string::npos) << log;
    EXPECT_NE(log.find("failed - call Connect() first!"), std::string::npos) << log;
}

TEST_F(GameEventSendersTest, InstalledTheSessionIsTheGamesSendersAndTheScreensSession)
{
    RealtimeListenerHandler::install();
    // One object fills both roles, so both getters must return the fixture's own session.
    EXPECT_EQ(OnlineSenders::get(), session);
    EXPECT_EQ(OnlineSession::get(), session);
    // The installed pointers are reached through static calls, so the test takes both out again.
    // With none installed, the senders fall back to the shared recorder.
    OnlineSenders::install(nullptr);
    OnlineSession::install(nullptr);
    EXPECT_EQ(OnlineSenders::get(), RecordingOnlineSenders::shared());
}

} // namespace
