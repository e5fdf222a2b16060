// The online battle's fuzz target: what it does with one input must not depend on how many
// events the inputs before it brought, or a run goes on fuzzing a battle that drops everything.
#include <gtest/gtest.h>

#include <string>

#include "FuzzTarget.h"
#include "GameEventKeys.h"
#include "realtime/common/Hashtable.h"
#include "realtime/common/Serializer.h"
#include "realtime/common/ValueObject.h"
#include "realtime/lite/LiteCodes.h"
#include "versus/GameConfig_Opponent.h"

namespace {

using Relay::Common::Hashtable;
using Relay::Common::ValueObject;

// The wire bytes of an input: each event as its code and its parameter table.
class Input {
public:
    Input& event(unsigned char code, const Hashtable& data)
    {
        Hashtable parameters;
        parameters.put(Relay::Lite::EventKey::DATA, data);
        _out.pushObject(ValueObject<unsigned char>(code), true);
        _out.pushObject(ValueObject<Hashtable>(parameters), true);
        return *this;
    }
    // Monster events with an empty table: refused by the receipt, yet counted by the frame's budget.
    Input& refused(int count)
    {
        for (int i = 0; i < count; ++i)
            event(GameEventCode::ADD_MONSTER, Hashtable());
        return *this;
    }
    Input& cannon(float angle)
    {
        Hashtable data;
        data.put(BulletInfo::CONNONANGLE, angle);
        return event(GameEventCode::MOVE_CANNON, data);
    }
    int feed(e2dfuzz::Entry entry) const { return entry(_out.getData(), static_cast<size_t>(_out.getDataOffset())); }

private:
    Relay::Common::Helpers::SerializerImplementation _out;
};

} // namespace

// The session's budget is 256 events a frame. Refused events make no frame of the battle, and
// the budget was renewed only by one: after 256 of them over any number of inputs, every event
// of the run was dropped, unlogged. Each input now has the whole budget, its last event included.
TEST(GameEventsTarget, everyInputHasTheSessionsWholeBudgetOfEvents)
{
    const e2dfuzz::Entry entry = e2dfuzz::registeredEntry("game_events");
    ASSERT_NE(entry, nullptr);
    struct Case {
        const char* what;
        int inputsBefore;  // inputs of refused events only, before the cannon's
        int refusedBefore; // refused events in each of them
        int refusedWith;   // refused events ahead of the cannon in its own input
        float angle;
    };
    const Case cases[] = {
        {"after inputs of 600 refused events in all", 3, 200, 0, 33.0f},
        {"as the 256th event of its input", 0, 0, 255, -21.5f},
        {"as the 256th after inputs of 255 each", 2, 255, 255, 47.0f},
    };
    std::string log;
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        for (int i = 0; i < c.inputsBefore; ++i)
            EXPECT_EQ(Input().refused(c.refusedBefore).feed(entry), 0);
        EXPECT_EQ(Input().refused(c.refusedWith).cannon(c.angle).feed(entry), 0);
        const std::string caseLog = testing::internal::GetCapturedStdout();
        EXPECT_FLOAT_EQ(GameConfig_Opponent::getInstance()->getCannonAngle(), c.angle) << c.what;
        EXPECT_EQ(caseLog.find("game events in one frame"), std::string::npos) << c.what;
        log += caseLog;
    }
    // The refusals reached the receipt (its drop lines are limited to one a second).
    EXPECT_NE(log.find("game event 3 dropped"), std::string::npos);
}
