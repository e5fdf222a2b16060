/*
 * Runs LitePeer clients over TCP against a loopback server in the same program. A test calls into
 * a peer, then pumps: the clients' service() runs along with the server until a condition holds,
 * the callbacks land in a Recorder, and server.received() shows the frames that were sent. Time
 * comes from gPeerNow, which moves only when a test changes it, so round trips and time-outs come
 * out exact. The last two tests need no server.
 */
#include <gtest/gtest.h>
#include <memory>
#include "LoopbackServer.h"
#include "realtime/common/Clock.h"
#include "realtime/lite/LitePeer.h"
#include "realtime/peer/RealtimeConnect.h"
#include "realtime/peer/TPeer.h"
#include "realtime/peer/UdpPeer.h"
#include "../common/TestBytes.h"

using namespace Relay::Common;
using namespace Relay::Realtime;
using namespace Relay::Lite;
using rltest::LoopbackServer;
using rltest::toHex;

namespace {
typedef unsigned char uchar;

// The fake clock in milliseconds. It is a global because the time source is a plain function,
// which cannot carry state of its own.
int gPeerNow = 1000000;
int peerNow()
{
	return gPeerNow;
}

struct Recorder : RealtimeListener
{
	std::vector<int> statuses;
	std::vector<std::pair<int, int>> responses; // code, return code
	// Gets one entry for each response, so an index here matches the same index in responses.
	std::vector<int> responseActors;
	std::vector<int> eventCodes;
	std::vector<Hashtable> eventParameters;
	std::vector<std::wstring> lines;
	void debugReturn(DebugLevel::DebugLevel, JString const& line) override { lines.push_back(line.cstr()); }
	void onOperationResponse(OperationResponse const& r) override
	{
		responses.emplace_back(r.getOperationCode(), r.getReturnCode());
		responseActors.push_back(ValueObject<int>(r.getParameterForCode(ParameterCode::ACTORNR)).getDataCopy());
	}
	void onStatusChanged(int s) override { statuses.push_back(s); }
	void onEvent(EventData const& e) override
	{
		eventCodes.push_back(e.getCode());
		eventParameters.push_back(e.getParameters());
	}
	// Searches the whole history, so a status stays found after later ones arrive; tests that care
	// about order compare statuses itself.
	bool has(int status) const { return std::find(statuses.begin(), statuses.end(), status) != statuses.end(); }
};

struct Client
{
	Recorder listener;
	// The listener must be declared before the peer: members are built in this order and destroyed
	// in reverse, so the peer's listener outlives it.
	LitePeer peer{listener, ConnectionProtocol::TCP};
};

std::string hexOf(std::vector<uint8_t> const& v) { return toHex(v.data(), static_cast<int>(v.size())); }

class PeerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		// Tests move the clock forward, so each one starts it again from the same value.
		gPeerNow = 1000000;
		Helpers::setTimeSource(&peerNow);
	}
	void TearDown() override { Helpers::setTimeSource(nullptr); }

	// Services just the clients it is given. One left out reads nothing in the meantime, and some
	// tests use that to hold a client back.
	bool pump(std::vector<Client*> clients, std::function<bool()> done)
	{
		return server.pumpUntil([&] { for(Client* c : clients) c->peer.service(); }, done);
	}
	// connect() only starts the attempt; success arrives as a status during service(). Waiting for
	// it here also fixes the order of connections, so received(0) belongs to the client that
	// connected first.
	void connect(Client& c)
	{
		ASSERT_TRUE(c.peer.connect(JString(server.address().c_str())));
		ASSERT_TRUE(pump({&c}, [&] { return c.listener.has(StatusCode::CONNECT); }));
	}
	void join(std::vector<Client*> clients, wchar_t const* room)
	{
		for(Client* c : clients)
			ASSERT_TRUE(c->peer.opJoin(room));
		// The wait ends when each client has any response at all, so use this on clients that have
		// had none; an earlier response would end it at once.
		ASSERT_TRUE(pump(clients, [&] {
			for(Client* c : clients)
				if(c->listener.responses.empty())
					return false;
			return true;
		}));
	}

	// gtest builds a new fixture for each test, so each has its own server. Clients are locals of
	// the test body and are gone before it is destroyed.
	LoopbackServer server;
};
}

TEST_F(PeerTest, twoPlayersJoinAndRaiseEventsEachWay)
{
	Client a, b;
	connect(a);
	connect(b);
	// The first frame: the init message naming "Lite".
	std::vector<std::vector<uint8_t>> units = server.received(0);
	ASSERT_FALSE(units.empty());
	// The length 0x30 is 48: seven header bytes and the 41-byte init message, of which the last 28
	// are zero.
	std::string init = "FB 00 00 00 30 00 01 F3 00 01 06 01 04 00 00 07 4C 69 74 65";
	for(int i=0; i<28; ++i)
		init += " 00";
	EXPECT_EQ(hexOf(units[0]), init);
	EXPECT_EQ(a.listener.statuses, std::vector<int>{StatusCode::CONNECT});
	EXPECT_EQ(a.peer.getPeerState(), PeerState::CONNECTED);

	join({&a, &b}, L"publicRoom");
	units = server.received(0);
	bool sawJoin = false;
	// After the seven header bytes come F3, the message type at index 8 and the operation code at
	// index 9. The size check comes first because a ping is only five bytes long.
	for(auto const& u : units)
		if(u.size() > 9 && u[8] == 0x02 && u[9] == 0xFF)
		{
			EXPECT_EQ(hexOf(u), "FB 00 00 00 1A 00 01 F3 02 FF 00 01 FF 73 00 0A 70 75 62 6C 69 63 52 6F 6F 6D");
			sawJoin = true;
		}
	EXPECT_TRUE(sawJoin);
	EXPECT_EQ(a.listener.responses[0], std::make_pair(255, 0));
	EXPECT_EQ(a.listener.responseActors[0], 1);
	EXPECT_EQ(b.listener.responseActors[0], 2);
	// Both see b's join event with the actor list as an int array.
	ASSERT_TRUE(pump({&a, &b}, [&] { return a.listener.eventCodes.size() >= 2 && b.listener.eventCodes.size() >= 1; }))
		<< a.listener.eventCodes.size() << " " << b.listener.eventCodes.size();
	// This refers into a vector that grows as events arrive, so it must not be used after the next
	// pump.
	Hashtable const& joinEvent = a.listener.eventParameters.back();
	int const* actors = *ValueObject<int const*>(joinEvent.getValue(EventKey::ACTORLIST)).getDataAddress();
	ASSERT_NE(actors, nullptr);
	EXPECT_EQ(actors[0], 1);
	EXPECT_EQ(actors[1], 2);

	size_t aEvents = a.listener.eventCodes.size(), bEvents = b.listener.eventCodes.size();
	Hashtable content;
	content.put(uchar(1), 5);
	ASSERT_TRUE(a.peer.opRaiseEvent(false, content, 7));
	ASSERT_TRUE(pump({&a, &b}, [&] { return b.listener.eventCodes.size() > bEvents; }));
	EXPECT_EQ(b.listener.eventCodes.back(), 7);
	Hashtable got = ValueObject<Hashtable>(b.listener.eventParameters.back().getValue(EventKey::DATA)).getDataCopy();
	EXPECT_TRUE(got == content);
	EXPECT_EQ(a.listener.eventCodes.size(), aEvents); // the sender does not receive its own event
	units = server.received(0);
	// 0x1A is 26 bytes. Key F5 carries the content table and key F4 the event code, 7.
	EXPECT_EQ(hexOf(units.back()), "FB 00 00 00 1A 00 01 F3 02 FD 00 02 F5 68 00 01 62 01 69 00 00 00 05 F4 62 07");

	Hashtable reply;
	reply.put(uchar(2), "ok");
	ASSERT_TRUE(b.peer.opRaiseEvent(true, reply, 9));
	ASSERT_TRUE(pump({&a, &b}, [&] { return a.listener.eventCodes.size() > aEvents; }));
	EXPECT_EQ(a.listener.eventCodes.back(), 9);
	// Key 254 names the player who raised the event, here b with actor number 2.
	EXPECT_EQ(ValueObject<int>(a.listener.eventParameters.back().getValue(uchar(254))).getDataCopy(), 2);

	// b leaves by closing: a gets a leave event.
	b.peer.disconnect();
	// DISCONNECT is reported before disconnect() returns; b is not serviced again.
	EXPECT_EQ(b.listener.statuses.back(), StatusCode::DISCONNECT);
	ASSERT_TRUE(pump({&a}, [&] { return a.listener.eventCodes.back() == EventCode::LEAVE; }));
}

TEST_F(PeerTest, roomOperationParameters)
{
	Client a;
	connect(a);
	Hashtable room;
	room.put(uchar(1), 1);
	ASSERT_TRUE(a.peer.opJoin(L"r", room, Hashtable(), true));
	ASSERT_TRUE(a.peer.opGetProperties(0));
	ASSERT_TRUE(a.peer.opLeave());
	ASSERT_TRUE(pump({&a}, [&] { return a.listener.responses.size() >= 3; }));
	std::vector<std::vector<uint8_t>> units = server.received(0);
	std::vector<std::string> operations;
	// Keeps only framed operation requests and drops the seven header bytes, so pings and the init
	// message do not disturb the count.
	for(auto const& u : units)
		if(u[0] == 0xFB && u.size() > 8 && u[8] == 2)
			operations.push_back(hexOf(std::vector<uint8_t>(u.begin() + 7, u.end())));
	ASSERT_EQ(operations.size(), 3u);
	// Three parameters, not four: the empty second table is left out. FF is the room name, F8 the
	// room's table and FA the flag.
	EXPECT_EQ(operations[0], "F3 02 FF 00 03 FF 73 00 01 72 F8 68 00 01 62 01 69 00 00 00 01 FA 6F 01");
	// The argument 0 goes out as the byte 3.
	EXPECT_EQ(operations[1], "F3 02 FB 00 01 FB 62 03");
	EXPECT_EQ(operations[2], "F3 02 FE 00 00");
	// An empty room name is refused by the call itself.
	EXPECT_FALSE(a.peer.opJoin(L""));
}

TEST_F(PeerTest, refusedCallsAndSynchronousDisconnect)
{
	Client a;
	EXPECT_FALSE(a.peer.getPeerBase()->connect(nullptr, nullptr));
	EXPECT_FALSE(a.peer.opLeave()); // not connected
	// Disconnecting a peer that never connected does nothing and reports no status.
	a.peer.disconnect();
	EXPECT_TRUE(a.listener.statuses.empty());
	ASSERT_TRUE(a.peer.connect(JString(server.address().c_str())));
	ASSERT_TRUE(pump({&a}, [&] { return a.listener.has(StatusCode::CONNECT); }));
	EXPECT_FALSE(a.peer.connect(JString(server.address().c_str())));
	Dictionary<uchar, Object> none;
	// Channel 20 is refused and 19 accepted, so valid channel numbers end at 19.
	EXPECT_FALSE(a.peer.opCustom(OperationRequest(1, none), true, 20));
	EXPECT_TRUE(a.peer.opCustom(OperationRequest(1, none), true, 19));
	EXPECT_FALSE(a.peer.opCustom(OperationRequest(1, none), true, 0, true)); // no key yet
	size_t before = server.received(0).size();
	a.peer.disconnect();
	EXPECT_EQ(a.listener.statuses.back(), StatusCode::DISCONNECT);
	EXPECT_EQ(a.peer.getPeerState(), PeerState::DISCONNECTED);
	a.peer.service();
	EXPECT_LE(server.received(0).size(), before + 1); // nothing new but possibly the already queued op
	// A refused call also leaves its reason in the log, since the return value alone does not tell
	// it.
	bool sawRejectLine = false;
	for(auto const& l : a.listener.lines)
		if(l.find(L"failed - call Connect() first!") != std::wstring::npos)
			sawRejectLine = true;
	EXPECT_TRUE(sawRejectLine);
}

TEST_F(PeerTest, connectFailureReports1023)
{
	int closedPort;
	{
		// Lets a server take a port and then destroys it, which leaves a port number with nothing
		// listening on it.
		LoopbackServer gone;
		closedPort = gone.port();
	}
	Client a;
	// True means only that the attempt has started; the refusal comes later as a status. The two
	// calls at the end fail at once, for a missing host and for port 0.
	ASSERT_TRUE(a.peer.connect(JString((L"127.0.0.1:" + std::to_wstring(closedPort)).c_str())));
	ASSERT_TRUE(pump({&a}, [&] { return !a.listener.statuses.empty(); }));
	EXPECT_EQ(a.listener.statuses[0], StatusCode::CONNECT_FAILED);
	EXPECT_EQ(a.peer.getPeerState(), PeerState::DISCONNECTED);
	EXPECT_FALSE(a.peer.connect(L":4530"));
	EXPECT_FALSE(a.peer.connect(L"127.0.0.1:0"));
}

TEST_F(PeerTest, hostNamesResolveOnOneWorker)
{
	// The counter is static and other tests may have raised it, so only its change is compared.
	int lookups = Relay::Realtime::Internal::RealtimeConnect::getLookupCount();
	Client a;
	connect(a);
	EXPECT_EQ(Relay::Realtime::Internal::RealtimeConnect::getLookupCount(), lookups); // a literal needs none
	Client b;
	ASSERT_TRUE(b.peer.connect(JString((L"localhost:" + std::to_wstring(server.port())).c_str())));
	// The lookup is already counted when connect() returns, before any pumping.
	EXPECT_EQ(Relay::Realtime::Internal::RealtimeConnect::getLookupCount(), lookups + 1);
	ASSERT_TRUE(pump({&b}, [&] { return !b.listener.statuses.empty(); }));
	EXPECT_EQ(b.listener.statuses[0], StatusCode::CONNECT);
}

TEST_F(PeerTest, pingsMeasureTheRoundTrip)
{
	Client a;
	ASSERT_TRUE(a.peer.connect(JString(server.address().c_str())));
	// 300 is the estimate before any measurement. The first sample replaces it outright: the
	// result below is 40, not a mean of the two.
	EXPECT_EQ(a.peer.getRoundTripTime(), 300);
	ASSERT_TRUE(pump({&a}, [&] { return a.listener.has(StatusCode::CONNECT); }));
	EXPECT_EQ(a.peer.getServerTime(), 0);
	// The init answer sends a ping at once; its reply is read 40 ms later.
	ASSERT_TRUE(server.pumpUntil([] {}, [&] { return server.pingsAnswered() >= 1; }));
	gPeerNow += 40;
	a.peer.service();
	EXPECT_EQ(a.peer.getRoundTripTime(), 40);
	EXPECT_NE(a.peer.getServerTime(), 0);
	std::vector<std::vector<uint8_t>> units = server.received(0);
	bool sawPing = false;
	for(auto const& u : units)
		if(u[0] == 0xF0)
		{
			// A ping goes out as five bytes, while its reply has nine.
			EXPECT_EQ(u.size(), 5u);
			sawPing = true;
		}
	EXPECT_TRUE(sawPing);
}

TEST_F(PeerTest, silenceTimesOut)
{
	Client a;
	connect(a);
	// The reply to the first ping (after the 9-byte init response) is read before the clock
	// jumps; the server answers no more.
	ASSERT_TRUE(pump({&a}, [&] { return server.pingsAnswered() >= 1 && a.peer.getBytesIn() >= 18; }));
	server.setAnswerPings(false);
	gPeerNow += 10001;
	a.peer.service();
	// Both closing statuses come from the single service() call above, the time-out before the
	// plain disconnect.
	std::vector<int> expected = {StatusCode::CONNECT, StatusCode::TIMEOUT_DISCONNECT, StatusCode::DISCONNECT};
	EXPECT_EQ(a.listener.statuses, expected);
	EXPECT_EQ(a.peer.getPeerState(), PeerState::DISCONNECTED);
}

TEST_F(PeerTest, serverClosingGivesReceiveErrorsUntilTheTimeOut)
{
	Client a;
	connect(a);
	server.closeConnection(0);
	ASSERT_TRUE(pump({&a}, [&] { return a.listener.has(StatusCode::RECEIVE_ERROR); }));
	size_t errors = a.listener.statuses.size();
	a.peer.service();
	a.peer.service();
	// Each service() call on the closed socket reports one more error, and the peer does not
	// disconnect by itself; only the time-out below ends the connection.
	EXPECT_EQ(a.listener.statuses.size(), errors + 2);
	EXPECT_EQ(a.listener.statuses.back(), StatusCode::RECEIVE_ERROR);
	EXPECT_FALSE(a.listener.has(StatusCode::DISCONNECT));
	gPeerNow += 10001;
	a.peer.service();
	ASSERT_GE(a.listener.statuses.size(), 2u);
	// Looks at the last two statuses only, so it does not matter whether this service() call
	// reports another receive error before them.
	EXPECT_EQ(a.listener.statuses[a.listener.statuses.size() - 2], StatusCode::TIMEOUT_DISCONNECT);
	EXPECT_EQ(a.listener.statuses.back(), StatusCode::DISCONNECT);
}

// The switches of the two-process tests: held events stay at the server until the release
// passes them on in the order they were raised; closing a room drops each player in it and no
// other.
TEST_F(PeerTest, aClosedRoomDropsItsPlayersAndHeldEventsPassOnInOrder)
{
	Client a, b, c;
	connect(a);
	connect(b);
	connect(c);
	join({&a, &b}, L"13800000001");
	join({&c}, L"publicRoom");
	// The join events must all be in before the counts below are taken, or a late one would be
	// mistaken for a held event.
	ASSERT_TRUE(pump({&a, &b}, [&] { return b.listener.eventCodes.size() >= 1 && a.listener.eventCodes.size() >= 2; }));

	server.setHoldEvents(true);
	size_t before = b.listener.eventCodes.size();
	size_t sent = server.received(0).size();
	for(uchar code : {uchar(3), uchar(18), uchar(19)})
	{
		Hashtable content;
		content.put(uchar(1), static_cast<int>(code));
		ASSERT_TRUE(a.peer.opRaiseEvent(false, content, code));
	}
	// Waits until the server has the three frames. Without this, b having no new events could just
	// mean that they had not been sent.
	ASSERT_TRUE(pump({&a, &b}, [&] { return server.received(0).size() >= sent + 3; }));
	// The condition never holds, so this runs to its limit and gives an event that slipped through
	// time to reach b.
	server.pumpUntil([&] { b.peer.service(); }, [] { return false; }, 10);
	EXPECT_EQ(b.listener.eventCodes.size(), before);
	server.setHoldEvents(false);
	ASSERT_TRUE(pump({&a, &b}, [&] { return b.listener.eventCodes.size() >= before + 3; }));
	EXPECT_EQ(std::vector<int>(b.listener.eventCodes.begin() + static_cast<long>(before), b.listener.eventCodes.end()),
		(std::vector<int>{3, 18, 19}));

	// closeRoom returns the number of players dropped: a and b make 2, and an unknown room gives
	// 0.
	EXPECT_EQ(server.closeRoom("13800000001"), 2);
	EXPECT_EQ(server.closeRoom("nobody"), 0);
	ASSERT_TRUE(pump({&a, &b}, [&] { return a.listener.has(StatusCode::RECEIVE_ERROR) && b.listener.has(StatusCode::RECEIVE_ERROR); }));
	c.peer.service();
	EXPECT_FALSE(c.listener.has(StatusCode::RECEIVE_ERROR));
	EXPECT_EQ(c.peer.getPeerState(), PeerState::CONNECTED);
}

TEST_F(PeerTest, framesDeliveredOneByteAtATimeAreDispatchedOnce)
{
	Client a, b;
	connect(a);
	connect(b);
	join({&a, &b}, L"room");
	ASSERT_TRUE(pump({&a, &b}, [&] { return a.listener.eventCodes.size() >= 2; }));
	server.setHoldOutput(true);
	Hashtable content;
	content.put(uchar(3), "piecewise");
	size_t before = a.listener.eventCodes.size();
	ASSERT_TRUE(b.peer.opRaiseEvent(false, content, 11));
	// Only b is pumped, and the event gathers at the server as output held for connection 0, which
	// is a.
	ASSERT_TRUE(pump({&b}, [&] { return server.heldBytes(0) > 0; }));
	int pieces = 0;
	// The cap of 200 keeps the loop from running on if the held bytes never reach zero.
	while(server.heldBytes(0) > 0 && pieces < 200)
	{
		// Checked before each byte is released, so it also covers the moment when only the last
		// byte is missing.
		EXPECT_EQ(a.listener.eventCodes.size(), before);
		server.releaseBytes(0, 1);
		++pieces;
		server.pumpUntil([&] { a.peer.service(); }, [] { return true; }, 1);
		a.peer.service();
	}
	// Shows that the event really travelled in many pieces, as the test would otherwise prove
	// nothing.
	EXPECT_GT(pieces, 20);
	ASSERT_TRUE(pump({&a}, [&] { return a.listener.eventCodes.size() > before; }));
	EXPECT_EQ(a.listener.eventCodes.size(), before + 1);
	EXPECT_EQ(a.listener.eventCodes.back(), 11);
	EXPECT_TRUE(ValueObject<Hashtable>(a.listener.eventParameters.back().getValue(EventKey::DATA)).getDataCopy() == content);
}

TEST_F(PeerTest, oversizedFrameLengthClosesTheConnection)
{
	Client a;
	connect(a);
	// A bare header that announces 0x7FFFFFFF bytes. The peer disconnects without the clock
	// moving, unlike after a closed socket, where it waits for the time-out.
	server.sendRaw(0, {0xFB, 0x7F, 0xFF, 0xFF, 0xFF, 0x00, 0x01});
	ASSERT_TRUE(pump({&a}, [&] { return a.listener.has(StatusCode::DISCONNECT); }));
	std::vector<int> expected = {StatusCode::CONNECT, StatusCode::RECEIVE_ERROR, StatusCode::DISCONNECT};
	EXPECT_EQ(a.listener.statuses, expected);
}

TEST_F(PeerTest, outgoingQueueWarnsOnceAtItsSize)
{
	Client a;
	connect(a);
	Dictionary<uchar, Object> none;
	// Nothing is serviced in between, so the operations pile up in the queue; the calls after the
	// threshold must not repeat the warning.
	for(int i=0; i<101; ++i)
		a.peer.opCustom(OperationRequest(1, none), true, 0);
	EXPECT_EQ(std::count(a.listener.statuses.begin(), a.listener.statuses.end(), StatusCode::QUEUE_OUTGOING_RELIABLE_WARNING), 1);
	// Seven header bytes and F3 02 01 00 00 make 12.
	EXPECT_EQ(a.peer.getByteCountLastOperation(), 12);
}

TEST_F(PeerTest, trafficStatistics)
{
	Client a;
	// Before connect() the round trip is 0; the starting estimate of 300 is set by connecting.
	EXPECT_EQ(std::string(rltest::narrow(a.peer.vitalStatsToString(true)).substr(0, 20)), "Rtt(variance): 0(0).");
	connect(a);
	// Leaves the init message and the ping out of the totals. The join then stands alone: seven
	// header bytes, nine of message up to the text, and the five letters of "stats" make 21.
	a.peer.resetTrafficStats();
	join({&a}, L"stats");
	JString text = a.peer.vitalStatsToString(true);
	std::string s = rltest::narrow(text);
	EXPECT_NE(s.find("Incoming: TotalPacketBytes: "), std::string::npos) << s;
	EXPECT_NE(s.find("Outgoing: TotalPacketBytes: 21 TotalCommandBytes: 21 TotalPacketCount: 1 TotalCommandsInPackets: 1"),
		std::string::npos) << s;
	EXPECT_EQ(a.peer.getPeerBase()->getTrafficStatsGameLevel()->getOperationCount(), 1);
	EXPECT_EQ(a.peer.getPeerBase()->getTrafficStatsGameLevel()->getResultCount(), 1);
	a.peer.resetTrafficStatsMaximumCounters();
	EXPECT_NE(rltest::narrow(a.peer.getPeerBase()->getTrafficStatsGameLevel()->toStringVitalStats())
		.find("Longest delta between Send: 0ms Dispatch: 0ms. Longest callback OnEv: 0=0ms OnResp: 0=0ms."), std::string::npos);
}

// A gap between calls needs two calls since the object was made or its maxima were reset;
// of two equally long callbacks the first keeps its code.
TEST(TrafficStatsGameLevel, gapsStartAtTheSecondCallAndTiesKeepTheFirstCode)
{
	// This test has no fixture, so it sets the fake clock itself and must take it out again at the
	// end.
	Helpers::setTimeSource(&peerNow);
	gPeerNow = 5000000;
	Internal::TrafficStatsGameLevelCounter level;
	auto vital = [&] { return rltest::narrow(level.toStringVitalStats()); };
	std::string const zeros = "Longest delta between Send: 0ms Dispatch: 0ms. Longest callback OnEv: 0=0ms OnResp: 0=0ms.";
	level.dispatchIncomingCommandsCalled();
	level.sendOutgoingCommandsCalled();
	// The first calls are counted but give no gap, as there is no earlier call to measure from.
	EXPECT_EQ(vital(), zeros + " Calls of Send: 1 Dispatch: 1.");
	gPeerNow += 40;
	level.dispatchIncomingCommandsCalled();
	gPeerNow += 25;
	level.sendOutgoingCommandsCalled();
	level.timeForEventCallback(7, 12);
	level.timeForEventCallback(9, 12);
	level.timeForResponseCallback(3, 5);
	level.timeForResponseCallback(4, 5);
	// Dispatch was called again after 40 ms and Send after 40 + 25 = 65 ms. Codes 9 and 4 only tie
	// with 7 and 3, so they do not replace them.
	EXPECT_EQ(vital(), "Longest delta between Send: 65ms Dispatch: 40ms. Longest callback OnEv: 7=12ms OnResp: 3=5ms. "
					   "Calls of Send: 2 Dispatch: 2.");
	level.timeForEventCallback(9, 13);
	EXPECT_NE(vital().find("OnEv: 9=13ms"), std::string::npos) << vital();

	// Clears the longest times and the times of the last calls but not the call counts, which go
	// on to 3. If the last call times stayed, the next calls would show a gap of 1000 ms.
	level.resetMaximumCounters();
	gPeerNow += 1000;
	level.dispatchIncomingCommandsCalled();
	level.sendOutgoingCommandsCalled();
	EXPECT_EQ(vital(), zeros + " Calls of Send: 3 Dispatch: 3.") << "no gap across the reset";
	gPeerNow += 10;
	level.dispatchIncomingCommandsCalled();
	EXPECT_NE(vital().find("Dispatch: 10ms."), std::string::npos) << vital();
	Helpers::setTimeSource(nullptr);
}

TEST(LitePeerProtocols, protocolChoosesTheTransport)
{
	Recorder r;
	// Of the values tried only 1 chooses TCP; 0, 2 and even 255 give a UDP peer instead of an
	// error.
	for(uchar protocol : {uchar(0), uchar(2), uchar(255)})
	{
		LitePeer udp(r, protocol);
		EXPECT_NE(dynamic_cast<Relay::Realtime::Internal::UdpPeer*>(udp.getPeerBase()), nullptr);
	}
	LitePeer tcp(r, 1);
	EXPECT_NE(dynamic_cast<Relay::Realtime::Internal::TPeer*>(tcp.getPeerBase()), nullptr);
}
