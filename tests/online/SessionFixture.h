#pragma once
// One online-battle session of the game against the realtime server stand-in on loopback, with
// a second player scripted by the test on its own room peer. The session is serviced by the
// director's frames, as in the game; the realtime clock stands still, so no ping or time-out
// interferes.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "../Classes/meta/menus/MenuFixture.h"
#include "GameEventKeys.h"
#include "LoopbackServer.h"
#include "ServerRequestHandler.h"
#include "data/GameConfig.h"
#include "data/GameSettings.h"
#include "harness/CapturedOutput.h"
#include "realtime/common/Clock.h"
#include "realtime/common/ValueObject.h"
#include "realtime/lite/LitePeer.h"
#include "realtime/peer/EventData.h"
#include "realtime/peer/StatusCode.h"
#include "versus/GameConfig_Opponent.h"

namespace onlinetest {

using Relay::Common::Hashtable;
using Relay::Common::JString;
using Relay::Common::ValueObject;

inline int standingClock() { return 1000000; }

// What the scripted player's peer was told.
struct ScriptedListener : Relay::Realtime::RealtimeListener {
    std::vector<int> statuses;
    std::vector<int> responses;
    std::vector<int> codes;
    std::vector<Hashtable> parameters;
    void debugReturn(Relay::Common::DebugLevel::DebugLevel, JString const&) override { }
    void onOperationResponse(Relay::Realtime::OperationResponse const& r) override
    {
        responses.push_back(r.getOperationCode());
    }
    void onStatusChanged(int s) override { statuses.push_back(s); }
    void onEvent(Relay::Realtime::EventData const& e) override
    {
        codes.push_back(e.getCode());
        parameters.push_back(e.getParameters());
    }
    // The data table of the last game event of that code; empty when none came.
    Hashtable lastData(int code) const
    {
        for (size_t i = codes.size(); i-- > 0;)
            if (codes[i] == code)
                return ValueObject<Hashtable>(parameters[i].getValue(Relay::Lite::EventKey::DATA)).getDataCopy();
        return Hashtable();
    }
    int count(int code) const { return static_cast<int>(std::count(codes.begin(), codes.end(), code)); }
};

struct ScriptedPlayer {
    ScriptedListener listener;
    Relay::Lite::LitePeer peer{listener, Relay::Realtime::ConnectionProtocol::TCP};
};

class SessionFixture : public menutest::MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        Relay::Common::Helpers::setTimeSource(&standingClock);
        setenv("E2D_REALTIME_SERVER_HOST", "127.0.0.1", 1);
        setenv("E2D_REALTIME_SERVER_PORT", std::to_string(server.port()).c_str(), 1);
        resetMatchState();
        session = RealtimeListenerHandler::getInstance();
        // The session's log pace starts a new second: what earlier tests logged holds nothing back.
        quietSecond();
        // The fixture's scene becomes the running one.
        frame();
        ASSERT_EQ(director->getRunningScene(), scene);
    }
    void TearDown() override
    {
        session->disconnect();
        other.peer.disconnect();
        third.peer.disconnect();
        resetMatchState();
        unsetenv("E2D_REALTIME_SERVER_HOST");
        unsetenv("E2D_REALTIME_SERVER_PORT");
        Relay::Common::Helpers::setTimeSource(nullptr);
        MenuFixture::TearDown();
    }

    static void resetMatchState()
    {
        GameConfig* config = GameConfig::getInstance();
        config->setGameReadyState(GameConfig::kInLobby);
        config->setGameLostConnectState(GameConfig::kConnected);
        config->setGameResultState(GameConfig::kResultNone);
        config->setSelfUserPhoneNum(nullptr);
        config->setOtherUserPhoneNum(nullptr);
        config->setVsGamePutMonsterArray(nullptr);
        config->setRefreshMonsterUDID(0);
        GameConfig_Opponent::getInstance()->init();
        GameConfig_Opponent::getInstance()->setBulletUDID(0);
    }

    // Frames of the game and services of the scripted player until done holds.
    bool pump(const std::function<bool()>& done)
    {
        return server.pumpUntil(
            [&] {
                frame();
                other.peer.service();
                third.peer.service();
            },
            done);
    }
    // The session connected and in "publicRoom" (on a new connection of the server).
    void connectSession()
    {
        const int before = server.connectionCount();
        session->connect();
        ASSERT_TRUE(pump([&] { return server.connectionCount() > before && !operations(before, 0xFF).empty(); }));
        sessionConnection = before;
    }
    // Then the scripted player, in that room.
    void connectBoth(const wchar_t* room = L"publicRoom")
    {
        connectSession();
        connectPlayer(other, room);
    }
    // A scripted player connected and in that room.
    void connectPlayer(ScriptedPlayer& player, const wchar_t* room)
    {
        const int before = server.connectionCount();
        ASSERT_TRUE(player.peer.connect(JString(server.address().c_str())));
        ASSERT_TRUE(pump([&] {
            return std::find(player.listener.statuses.begin(), player.listener.statuses.end(),
                       Relay::Realtime::StatusCode::CONNECT) != player.listener.statuses.end() &&
                server.connectionCount() > before;
        }));
        const size_t responses = player.listener.responses.size();
        ASSERT_TRUE(player.peer.opJoin(room));
        ASSERT_TRUE(pump([&] { return player.listener.responses.size() > responses; }));
    }
    // A second of the session's frames without events: each kind of drop logs its next line.
    void quietSecond() { session->updateService(1.0f); }
    // The operations the session sent on its latest connection.
    std::vector<std::string> sessionOperations(int code) { return operations(sessionConnection, code); }
    // The scripted player raises a game event to the session and the session takes it.
    void raiseToSession(unsigned char code, const Hashtable& data) { raiseFrom(other, code, data); }
    void raiseFrom(ScriptedPlayer& player, unsigned char code, const Hashtable& data)
    {
        const long before = session->getReceivedEventCount();
        ASSERT_TRUE(player.peer.opRaiseEvent(false, data, code));
        ASSERT_TRUE(pump([&] { return session->getReceivedEventCount() > before; })) << "event " << int(code);
    }

    // The opponent's game event as the session's listener is handed it, without the wire.
    void deliver(int code, const Hashtable& data)
    {
        Hashtable parameters;
        parameters.put(Relay::Lite::EventKey::DATA, data);
        parameters.put(static_cast<unsigned char>(254), 2);
        session->onEvent(Relay::Realtime::EventData(static_cast<unsigned char>(code), parameters));
    }

    // The operation messages (from the message header on) a connection sent with that code.
    std::vector<std::string> operations(int connection, int code)
    {
        std::vector<std::string> out;
        for (const std::vector<uint8_t>& unit : server.received(connection))
            if (unit.size() > 9 && unit[0] == 0xFB && unit[8] == 2 && unit[9] == code)
                out.push_back(hex(std::vector<uint8_t>(unit.begin() + 7, unit.end())));
        return out;
    }
    static std::string hex(const std::vector<uint8_t>& bytes)
    {
        std::string text;
        char digits[4];
        for (uint8_t b : bytes) {
            std::snprintf(digits, sizeof digits, "%s%02X", text.empty() ? "" : " ", b);
            text += digits;
        }
        return text;
    }

    static GameConfig* config() { return GameConfig::getInstance(); }
    static GameConfig_Opponent* opponent() { return GameConfig_Opponent::getInstance(); }

    rltest::LoopbackServer server;
    RealtimeListenerHandler* session = nullptr;
    int sessionConnection = 0;
    ScriptedPlayer other;
    // A player beside the two of a match, for the tests that have one.
    ScriptedPlayer third;
};

} // namespace onlinetest
