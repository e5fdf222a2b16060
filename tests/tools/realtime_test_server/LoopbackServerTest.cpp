// The realtime server stand-in against clients that mean harm: frames too large or left half
// sent, clients that send slowly, go quiet or never read, and more connections than it serves.
// Two room players on the real client show that everyone else is still served.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "LoopbackServer.h"
#include "harness/RawConnection.h"
#include "realtime/common/Clock.h"
#include "realtime/lite/LitePeer.h"
#include "realtime/peer/StatusCode.h"

namespace {

using Relay::Common::Hashtable;
using Relay::Common::JString;

int standingTime() { return 1000000; }

struct RoomPlayer : Relay::Realtime::RealtimeListener {
    std::vector<int> statuses;
    std::vector<int> responses;
    std::vector<int> events;
    Relay::Lite::LitePeer peer{*this, Relay::Realtime::ConnectionProtocol::TCP};
    void debugReturn(Relay::Common::DebugLevel::DebugLevel, JString const&) override { }
    void onOperationResponse(Relay::Realtime::OperationResponse const& r) override
    {
        responses.push_back(r.getOperationCode());
    }
    void onStatusChanged(int s) override { statuses.push_back(s); }
    void onEvent(Relay::Realtime::EventData const& e) override { events.push_back(e.getCode()); }
};

class LoopbackServerTest : public ::testing::Test {
protected:
    void SetUp() override { Relay::Common::Helpers::setTimeSource(&standingTime); }
    void TearDown() override { Relay::Common::Helpers::setTimeSource(nullptr); }

    // Two players connect, join one room and each sees the other's event.
    void playersStillServed()
    {
        RoomPlayer a, b;
        auto step = [&] {
            a.peer.service();
            b.peer.service();
        };
        for (RoomPlayer* p : {&a, &b}) {
            ASSERT_TRUE(p->peer.connect(JString(server.address().c_str())));
            ASSERT_TRUE(server.pumpUntil(step, [p] { return !p->statuses.empty(); }));
            ASSERT_EQ(p->statuses.front(), Relay::Realtime::StatusCode::CONNECT);
            ASSERT_TRUE(p->peer.opJoin(L"room"));
            ASSERT_TRUE(server.pumpUntil(step, [p] { return !p->responses.empty(); }));
        }
        Hashtable data;
        data.put(static_cast<unsigned char>(1), 5);
        ASSERT_TRUE(a.peer.opRaiseEvent(false, data, 3));
        ASSERT_TRUE(b.peer.opRaiseEvent(false, data, 4));
        auto has = [](const std::vector<int>& codes, int code) {
            return std::find(codes.begin(), codes.end(), code) != codes.end();
        };
        EXPECT_TRUE(server.pumpUntil(step, [&] { return has(a.events, 4) && has(b.events, 3); }));
        a.peer.disconnect();
        b.peer.disconnect();
    }
    bool openCountReaches(int count)
    {
        // Every accept counts as a round: hundreds of connections on a loaded machine take more.
        return server.pumpUntil([] {}, [&] { return server.openConnectionCount() == count; }, 4000);
    }

    rltest::LoopbackServer server;
};

// A frame's header: its type, its whole length, then the rest of the header.
std::string frameHeader(uint32_t length)
{
    return std::string{'\xFB', static_cast<char>(length >> 24), static_cast<char>(length >> 16),
        static_cast<char>(length >> 8), static_cast<char>(length), '\x00', '\x01'};
}

TEST_F(LoopbackServerTest, AFrameLargerThanAClientTakesEndsItsConnectionAlone)
{
    for (uint32_t length : {rltest::LoopbackServer::kMaxFrameBytes + 1, 0xFFFFFFFFu}) {
        e2dtest::RawConnection attacker(server.port());
        ASSERT_TRUE(attacker.send(frameHeader(length) + std::string(1000, 'x')));
        std::string reply;
        EXPECT_TRUE(attacker.readToEnd(&reply)) << length;
    }
    playersStillServed();
}

TEST_F(LoopbackServerTest, HalfSentFramesAndSlowClientsHoldUpNobody)
{
    std::vector<std::unique_ptr<e2dtest::RawConnection>> slow;
    for (int n = 0; n < 16; ++n) {
        slow.emplace_back(new e2dtest::RawConnection(server.port()));
        // A frame of 4 KiB of which a few bytes came, or a header cut short.
        ASSERT_TRUE(slow.back()->send(n % 2 ? frameHeader(4096) + "abc" : frameHeader(4096).substr(0, 3)));
    }
    ASSERT_TRUE(openCountReaches(16));
    playersStillServed();
    for (const auto& connection : slow)
        EXPECT_FALSE(connection->answeredWithin(0)) << "its frame is still waited for";
}

TEST_F(LoopbackServerTest, ConnectionsPastTheBoundTakeThePlacesOfTheOldestWhateverTheHoldersSend)
{
    std::atomic<int64_t> clock{0};
    server.setClock([&clock] { return clock.load(); });
    const int bound = rltest::LoopbackServer::kMaxOpenConnections;
    std::vector<std::unique_ptr<e2dtest::RawConnection>> held;
    for (int n = 0; n < bound; ++n)
        held.emplace_back(new e2dtest::RawConnection(server.port()));
    ASSERT_TRUE(openCountReaches(bound));
    // Every holder sends a frame of a type the server passes over every 10 s, well within the
    // idle time-out: none of them has only pinged.
    const std::string ping("\xF0\x00\x00\x00\x01", 5);
    const std::string frame = frameHeader(9) + std::string("\xF3\x7F", 2);
    for (int round = 0; round < 3; ++round) {
        clock += 10000;
        for (const auto& connection : held)
            ASSERT_TRUE(connection->send(frame));
        // A ping after each frame tells when the server has read them all.
        const int answered = server.pingsAnswered();
        for (const auto& connection : held)
            ASSERT_TRUE(connection->send(ping));
        ASSERT_TRUE(server.pumpUntil([] {}, [&] { return server.pingsAnswered() == answered + bound; }, 4000));
    }
    // The first holder sends once more, so the holders' last frames come in another order than
    // the holders did: the oldest by arrival goes first all the same. The clock is now past the
    // idle time-out since the start, so a newcomer that had no time of its own would count as
    // having only pinged for longest.
    clock += 1;
    {
        const int answered = server.pingsAnswered();
        ASSERT_TRUE(held[0]->send(frame + ping));
        ASSERT_TRUE(server.pumpUntil([] {}, [&] { return server.pingsAnswered() == answered + 1; }));
    }
    // Ten newcomers in turn are each served, each in the place of the oldest holder left.
    std::vector<std::unique_ptr<e2dtest::RawConnection>> newcomers;
    for (size_t n = 0; n < 10; ++n) {
        newcomers.emplace_back(new e2dtest::RawConnection(server.port()));
        const int answered = server.pingsAnswered();
        ASSERT_TRUE(newcomers.back()->send(ping));
        ASSERT_TRUE(server.pumpUntil([] {}, [&] { return server.pingsAnswered() == answered + 1; })) << n;
        std::string reply;
        EXPECT_TRUE(held[n]->readToEnd(&reply)) << n;
        EXPECT_EQ(server.openConnectionCount(), bound) << n;
    }
    // The holder that came next is still served, and two players find places as well.
    const int answered = server.pingsAnswered();
    ASSERT_TRUE(held[10]->send(ping));
    ASSERT_TRUE(server.pumpUntil([] {}, [&] { return server.pingsAnswered() == answered + 1; }));
    playersStillServed();
}

TEST_F(LoopbackServerTest, AConnectionPastTheBoundTakesThePlaceOfTheOneThatHasOnlyPingedLongest)
{
    std::atomic<int64_t> clock{0};
    server.setClock([&clock] { return clock.load(); });
    server.setIdleTimeout(1000);
    const int bound = rltest::LoopbackServer::kMaxOpenConnections;
    std::vector<std::unique_ptr<e2dtest::RawConnection>> held;
    for (int n = 0; n < bound; ++n)
        held.emplace_back(new e2dtest::RawConnection(server.port()));
    ASSERT_TRUE(openCountReaches(bound));
    const std::string ping("\xF0\x00\x00\x00\x01", 5);
    // Every connection pings and so outlives the idle time-out; the first also sends a frame (of
    // a type the server passes over) halfway.
    auto allPing = [&] {
        const int answered = server.pingsAnswered();
        for (const auto& connection : held)
            ASSERT_TRUE(connection->send(ping));
        ASSERT_TRUE(server.pumpUntil([] {}, [&] { return server.pingsAnswered() == answered + bound; }));
    };
    // The last sends a frame first of all: past the time-out by the end as well, but later than
    // the others' none, so it is not the one that has only pinged for longest.
    clock += 100;
    ASSERT_TRUE(held.back()->send(frameHeader(9) + std::string("\xF3\x7F", 2)));
    allPing();
    for (int step = 0; step < 4; ++step) {
        clock += 300;
        if (step == 1) {
            ASSERT_TRUE(held[0]->send(frameHeader(9) + std::string("\xF3\x7F", 2)));
        }
        allPing();
    }
    ASSERT_EQ(server.openConnectionCount(), bound);
    // The next two take the places of the second and the third: the first's frame came 600 ms
    // ago, within the time-out.
    std::vector<std::unique_ptr<e2dtest::RawConnection>> newcomers;
    for (size_t n = 1; n <= 2; ++n) {
        newcomers.emplace_back(new e2dtest::RawConnection(server.port()));
        std::string reply;
        EXPECT_TRUE(held[n]->readToEnd(&reply)) << n;
        const int answered = server.pingsAnswered();
        ASSERT_TRUE(newcomers.back()->send(ping));
        ASSERT_TRUE(server.pumpUntil([] {}, [&] { return server.pingsAnswered() == answered + 1; })) << n;
        EXPECT_EQ(server.openConnectionCount(), bound) << n;
    }
    // The first and the last are still served, and two players find places as well.
    const int answered = server.pingsAnswered();
    ASSERT_TRUE(held[0]->send(ping));
    ASSERT_TRUE(held.back()->send(ping));
    ASSERT_TRUE(server.pumpUntil([] {}, [&] { return server.pingsAnswered() == answered + 2; }));
    playersStillServed();
}

TEST_F(LoopbackServerTest, AConnectionsRecordKeepsItsLatestUnits)
{
    e2dtest::RawConnection pinger(server.port());
    const int pings = static_cast<int>(rltest::LoopbackServer::kRecordedUnits) + 500;
    std::string burst;
    for (int n = 0; n < pings; ++n)
        burst += std::string("\xF0\x00\x00", 3) + static_cast<char>(n >> 8) + static_cast<char>(n);
    ASSERT_TRUE(pinger.send(burst));
    ASSERT_TRUE(server.pumpUntil([] {}, [&] { return server.pingsAnswered() == pings; }));
    const std::vector<std::vector<uint8_t>> kept = server.received(0);
    ASSERT_EQ(kept.size(), rltest::LoopbackServer::kRecordedUnits);
    EXPECT_EQ(kept.back(),
        (std::vector<uint8_t>{0xF0, 0, 0, static_cast<uint8_t>((pings - 1) >> 8), static_cast<uint8_t>(pings - 1)}));
}

TEST_F(LoopbackServerTest, APlayerThatNeverReadsIsDroppedOnceItsOutputPilesUp)
{
    RoomPlayer raiser, sleeper;
    for (RoomPlayer* p : {&raiser, &sleeper}) {
        auto step = [p] { p->peer.service(); };
        ASSERT_TRUE(p->peer.connect(JString(server.address().c_str())));
        ASSERT_TRUE(server.pumpUntil(step, [p] { return !p->statuses.empty(); }));
        ASSERT_TRUE(p->peer.opJoin(L"room"));
        ASSERT_TRUE(server.pumpUntil(step, [p] { return !p->responses.empty(); }));
    }
    // The sleeper is never serviced again: what the room sends it piles up.
    Hashtable data;
    data.put(static_cast<unsigned char>(1), JString(std::wstring(16000, L'x').c_str()));
    bool dropped = false;
    for (int n = 0; n < 2000 && !dropped; ++n) {
        ASSERT_TRUE(raiser.peer.opRaiseEvent(false, data, 3));
        raiser.peer.service();
        server.waitForActivity();
        dropped = server.openConnectionCount() == 1;
    }
    EXPECT_TRUE(dropped);
    EXPECT_TRUE(std::find(raiser.statuses.begin(), raiser.statuses.end(), Relay::Realtime::StatusCode::DISCONNECT) ==
        raiser.statuses.end())
        << "the raiser stays";
}

TEST_F(LoopbackServerTest, QuietAndTricklingConnectionsAreDroppedAfterTheIdleTimeOut)
{
    std::atomic<int64_t> clock{0};
    server.setClock([&clock] { return clock.load(); });
    server.setIdleTimeout(1000);
    // 200 connections: half say nothing, half send a frame a byte at a time that never ends.
    std::vector<std::unique_ptr<e2dtest::RawConnection>> slow;
    for (int n = 0; n < 200; ++n)
        slow.emplace_back(new e2dtest::RawConnection(server.port()));
    ASSERT_TRUE(openCountReaches(200));
    playersStillServed();
    // A client that pings stays, however long it is there.
    e2dtest::RawConnection pinger(server.port());
    ASSERT_TRUE(openCountReaches(201));
    const std::string header = frameHeader(4096);
    for (int step = 0; step < 4; ++step) {
        clock += 300;
        for (size_t n = 1; n < slow.size(); n += 2)
            ASSERT_TRUE(slow[n]->send(header.substr(static_cast<size_t>(step), 1)));
        const int answered = server.pingsAnswered();
        ASSERT_TRUE(pinger.send(std::string("\xF0\x00\x00\x00", 4) + static_cast<char>(step)));
        ASSERT_TRUE(server.pumpUntil([] {}, [&] { return server.pingsAnswered() > answered; }));
    }
    // Only the pinger is left.
    ASSERT_TRUE(openCountReaches(1));
    for (const auto& connection : slow) {
        std::string reply;
        EXPECT_TRUE(connection->readToEnd(&reply, 2000));
    }
}

TEST_F(LoopbackServerTest, AConnectionHoldsBoundedBytesAndAClosedOneNothing)
{
    // Four connections each send sixteen frames of the largest size, of a message type the
    // server passes over; the last byte of each frame tells the frames apart.
    const uint32_t size = rltest::LoopbackServer::kMaxFrameBytes;
    std::vector<std::unique_ptr<e2dtest::RawConnection>> senders;
    for (int n = 0; n < 4; ++n)
        senders.emplace_back(new e2dtest::RawConnection(server.port()));
    for (int frame = 0; frame < 16; ++frame) {
        std::string bytes = frameHeader(size) + std::string("\xF3\x7F", 2);
        bytes.resize(size, 'z');
        bytes.back() = static_cast<char>(frame);
        for (const auto& s : senders)
            ASSERT_TRUE(s->send(bytes));
    }
    for (int n = 0; n < 4; ++n)
        ASSERT_TRUE(server.pumpUntil([] {},
            [&] {
                const std::vector<std::vector<uint8_t>> kept = server.received(n);
                return !kept.empty() && kept.back().size() == size && kept.back().back() == 15;
            }));
    // Each holds at most one frame being read, the bounded record and what waits to go out.
    const size_t perConnection = rltest::LoopbackServer::kRecordedBytes + 2 * size + (64u << 10);
    EXPECT_LE(server.storedBytes(), 4 * perConnection);
    senders.clear();
    ASSERT_TRUE(openCountReaches(0));
    EXPECT_EQ(server.storedBytes(), 0u);
    EXPECT_TRUE(server.received(0).empty());
    EXPECT_EQ(server.connectionCount(), 4);
    playersStillServed();
}

} // namespace
