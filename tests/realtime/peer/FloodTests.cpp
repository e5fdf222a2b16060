// Servers that never stop sending: each service call reads and dispatches a bounded amount and
// returns, and the client ends the connection by the lost-connection path, with one log line
// for each kind of trouble.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cwchar>
#include <string>
#include <vector>

#include "../common/TestBytes.h"
#include "FloodServer.h"
#include "realtime/common/Clock.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/common/ValueObject.h"
#include "realtime/lite/LitePeer.h"
#include "realtime/peer/RealtimeConnect.h"
#include "realtime/peer/TPeer.h"

using namespace Relay::Common;
using namespace Relay::Realtime;
using namespace Relay::Lite;
namespace ConnectionState = Relay::Realtime::Internal::ConnectionState;
using Relay::Realtime::Internal::PeerBase;
using Relay::Realtime::Internal::RealtimeConnect;
using Relay::Realtime::Internal::TConnect;
using Relay::Realtime::Internal::TPeer;
using rltest::hex;

namespace {

int gFloodClock = 2000000;
int floodNow()
{
	return gFloodClock;
}

struct FloodLines
{
	std::vector<std::wstring> lines;
	int count(wchar_t const* part, wchar_t const* without = nullptr) const
	{
		return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](std::wstring const& l) {
			return l.find(part) != std::wstring::npos && (!without || l.find(without) == std::wstring::npos);
		}));
	}
	// The count a "came N more times" line of that kind gives; -1 when there is none.
	int repeats(wchar_t const* part) const
	{
		for(std::wstring const& l : lines)
		{
			size_t at = l.find(L"the same failure came ");
			if(at != std::wstring::npos && l.find(part) != std::wstring::npos)
				return std::stoi(l.substr(at + 22));
		}
		return -1;
	}
};

struct FloodedPlayer : RealtimeListener, FloodLines
{
	std::vector<int> statuses;
	bool joinOnConnect = false;
	LitePeer peer{*this, ConnectionProtocol::TCP};
	void debugReturn(DebugLevel::DebugLevel, JString const& line) override { lines.push_back(line.cstr()); }
	void onOperationResponse(OperationResponse const&) override { }
	void onStatusChanged(int s) override
	{
		statuses.push_back(s);
		// As the game's session does: every connect joins the public room.
		if(s == StatusCode::CONNECT && joinOnConnect)
			peer.opJoin(L"publicRoom");
	}
	void onEvent(EventData const&) override { }
	bool has(int status) const { return std::find(statuses.begin(), statuses.end(), status) != statuses.end(); }
	std::vector<int> lastTwo() const { return std::vector<int>(statuses.end() - std::min<size_t>(2, statuses.size()), statuses.end()); }
};

// The client's end of a local socket pair whose other end the test writes as the server.
struct FloodPairConnect : TConnect
{
	using TConnect::TConnect;
	int feed = -1;
	uint64_t fed = 0;
	void open()
	{
		if(feed >= 0)
			::close(feed);
		feed = -1;
		int pair[2];
		if(socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
			return;
		mSocket = pair[0];
		feed = pair[1];
		// Room for a read budget and a largest frame beyond it, written without blocking.
		int room = 4 << 20;
		setsockopt(feed, SOL_SOCKET, SO_SNDBUF, &room, sizeof(room));
		fcntl(mSocket, F_SETFL, fcntl(mSocket, F_GETFL, 0) | O_NONBLOCK);
		fcntl(feed, F_SETFL, fcntl(feed, F_GETFL, 0) | O_NONBLOCK);
		mState.store(ConnectionState::CONNECTING);
	}
	bool write(std::vector<uint8_t> const& bytes)
	{
		ssize_t n = ::send(feed, bytes.data(), bytes.size(), MSG_NOSIGNAL);
		if(n > 0)
			fed += static_cast<uint64_t>(n);
		return n == static_cast<ssize_t>(bytes.size());
	}
	uint64_t waiting() const { return fed - static_cast<uint64_t>(getBytesIn()); }
	~FloodPairConnect() override
	{
		if(feed >= 0)
			::close(feed);
	}
};

// The TCP transport on a socket pair: what the server sends is there before each read.
struct FloodPairPeer : TPeer
{
	FloodPairConnect* pair;
	FloodPairPeer(RealtimeListener& listener, Logger const& logger)
		: TPeer(listener, logger)
	{
		mConnection->release();
		pair = MemoryManagement::allocate<FloodPairConnect>(*this);
		pair->setLogger(&mLogger);
		mConnection = pair;
	}
	bool startConnection(char const*) override
	{
		pair->open();
		return pair->feed >= 0;
	}
};

struct FloodPairPlayer : RealtimeListener, FloodLines
{
	std::vector<int> statuses;
	Logger logger{DebugLevel::ERRORS};
	FloodPairPeer peer{*this, logger};
	FloodPairPlayer() { logger.setListener(*this); }
	void debugReturn(DebugLevel::DebugLevel, JString const& line) override { lines.push_back(line.cstr()); }
	void onOperationResponse(OperationResponse const&) override { }
	void onStatusChanged(int s) override { statuses.push_back(s); }
	void onEvent(EventData const&) override { }
	bool has(int status) const { return std::find(statuses.begin(), statuses.end(), status) != statuses.end(); }
};

std::vector<uint8_t> const kFloodInitResponse = {0xFB, 0x00, 0x00, 0x00, 0x09, 0x00, 0x01, 0xF3, 0x01};

// A whole frame around an event of code 5 whose parameter 254 is the number n.
std::vector<uint8_t> numberedEvent(int n)
{
	std::vector<uint8_t> frame = hex("F3 04 05 00 01 FE 69");
	rltest::put32(frame, static_cast<uint32_t>(n));
	return frame;
}

struct FloodClockScope
{
	FloodClockScope()
	{
		gFloodClock = 2000000;
		Helpers::setTimeSource(&floodNow);
	}
	~FloodClockScope() { Helpers::setTimeSource(nullptr); }
};
}

TEST(RealtimeFlood, aServerThatNeverStopsSendingIsReadInBoundedStepsAndLeftAsABrokenStream)
{
	FloodClockScope clock;
	struct Case
	{
		char const* name;
		std::vector<uint8_t> pattern;
	} cases[] = {
		// The stream: ping replies without end.
		{"ping replies", {0xF0, 0, 0, 0, 1, 0, 0, 0, 1, 0xF0, 0, 0, 0, 2, 0, 0, 0, 3}},
		// Frames of a type the client drops, each 64 KiB.
		{"frames", [] {
			 std::vector<uint8_t> f = {0xFB, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01};
			 f.resize(64 * 1024, 0x00);
			 return f;
		 }()},
	};
	// Every call finds more than it may read: the backlog grows by a budget a call.
	int const callsToTheBound = RealtimeConnect::MAX_BACKLOG / RealtimeConnect::READ_BUDGET + 1;
	for(Case const& c : cases)
	{
		std::vector<uint8_t> burst;
		while(burst.size() < 16 * 1024)
			burst.insert(burst.end(), c.pattern.begin(), c.pattern.end());
		FloodPairPlayer player;
		ASSERT_TRUE(player.peer.connect(L"127.0.0.1:4530", nullptr));
		ASSERT_TRUE(player.peer.pair->write(kFloodInitResponse));
		int calls = 0;
		int largestStep = 0;
		while(!player.has(StatusCode::DISCONNECT) && calls < 4 * callsToTheBound)
		{
			while(player.peer.pair->waiting() <= static_cast<uint64_t>(RealtimeConnect::READ_BUDGET))
				ASSERT_TRUE(player.peer.pair->write(burst)) << c.name << ": the pair takes no more";
			int before = player.peer.getBytesIn();
			player.peer.service();
			largestStep = std::max(largestStep, player.peer.getBytesIn() - before);
			++calls;
		}
		ASSERT_TRUE(player.has(StatusCode::DISCONNECT)) << c.name;
		EXPECT_LE(calls, callsToTheBound) << c.name;
		EXPECT_LE(largestStep, RealtimeConnect::READ_BUDGET + 9) << c.name;
		EXPECT_GE(player.peer.getBytesIn(), RealtimeConnect::MAX_BACKLOG) << c.name;
		std::vector<int> end(player.statuses.end() - 2, player.statuses.end());
		EXPECT_EQ(end, (std::vector<int>{StatusCode::RECEIVE_ERROR, StatusCode::DISCONNECT})) << c.name;
		EXPECT_EQ(player.count(L"keeps sending faster than it is read"), 1) << c.name;
		EXPECT_EQ(player.peer.getPeerState(), PeerState::DISCONNECTED) << c.name;
	}
}

TEST(RealtimeFlood, smallFramesWithoutEndAreDispatchedInBoundedStepsUntilTheClientLeaves)
{
	FloodClockScope clock;
	struct Case
	{
		char const* name;
		char const* frame;
		// Each message also queues a join to send, as the game's session does on a connect.
		bool connects;
	} cases[] = {
		{"events without content", "FB 00 00 00 09 00 01 F3 04", false},
		{"init responses", "FB 00 00 00 09 00 01 F3 01", true},
	};
	uint64_t const kWaiting = 16 * 1024;
	for(Case const& c : cases)
	{
		rltest::FloodServer server(hex(c.frame));
		FloodedPlayer player;
		player.joinOnConnect = c.connects;
		PeerBase* base = player.peer.getPeerBase();
		base->setTrafficStatsEnabled(true);
		ASSERT_TRUE(player.peer.connect(JString(server.address().c_str())));
		int rounds = 0;
		int floodCalls = 0;
		int largestRead = 0, largestDispatch = 0, largestIncoming = 0, largestOutgoing = 0;
		// Messages dispatched while connected: those received less those still queued.
		int dispatched = 0;
		while(!player.has(StatusCode::DISCONNECT) && floodCalls < 10 && rounds < 1000)
		{
			++rounds;
			if(server.flooding())
			{
				// What a fresh connection's receive buffer holds at least waits: seven times the
				// messages a call dispatches.
				ASSERT_TRUE(server.waitUntilWaiting(static_cast<uint64_t>(player.peer.getBytesIn()), kWaiting, std::chrono::seconds(20))) << c.name;
				++floodCalls;
			}
			else
				server.waitUntilWaiting(static_cast<uint64_t>(player.peer.getBytesIn()), 1, std::chrono::milliseconds(20));
			int bytes = player.peer.getBytesIn();
			int dispatches = base->getTrafficStatsGameLevel()->getDispatchIncomingCommandsCalls();
			player.peer.service();
			largestRead = std::max(largestRead, player.peer.getBytesIn() - bytes);
			largestDispatch = std::max(largestDispatch, base->getTrafficStatsGameLevel()->getDispatchIncomingCommandsCalls() - dispatches);
			largestIncoming = std::max(largestIncoming, player.peer.getQueuedIncomingCommands());
			largestOutgoing = std::max(largestOutgoing, player.peer.getQueuedOutgoingCommands());
			if(!player.has(StatusCode::DISCONNECT))
				dispatched = base->getTrafficStatsIncoming()->getTotalPacketCount() - player.peer.getQueuedIncomingCommands();
		}
		ASSERT_TRUE(player.has(StatusCode::DISCONNECT)) << c.name << " after " << floodCalls << " calls of the flood";
		// 1820 messages a call and 256 dispatched: the queue passes its bound by the sixth call.
		EXPECT_LE(floodCalls, 6) << c.name;
		EXPECT_LE(largestRead, RealtimeConnect::READ_BUDGET + 9) << c.name;
		EXPECT_LE(largestDispatch, PeerBase::MAX_DISPATCH_PER_SERVICE) << c.name;
		EXPECT_LE(largestIncoming, TPeer::MAX_QUEUED_COMMANDS) << c.name;
		EXPECT_LE(largestOutgoing, TPeer::MAX_QUEUED_COMMANDS) << c.name;
		EXPECT_EQ(player.lastTwo(), (std::vector<int>{StatusCode::RECEIVE_ERROR, StatusCode::DISCONNECT})) << c.name;
		EXPECT_EQ(player.peer.getPeerState(), PeerState::DISCONNECTED) << c.name;
		EXPECT_EQ(player.peer.getQueuedIncomingCommands(), 0) << c.name;
		EXPECT_EQ(player.peer.getQueuedOutgoingCommands(), 0) << c.name;
		// One line per kind: the flood, and for the events their failure once and its count once.
		EXPECT_EQ(player.count(L"closing the stream: the server sends more commands than are dispatched"), 1) << c.name;
		if(c.connects)
		{
			EXPECT_EQ(player.lines.size(), 1u) << c.name;
			EXPECT_GT(std::count(player.statuses.begin(), player.statuses.end(), StatusCode::CONNECT), 1) << c.name;
		}
		else
		{
			EXPECT_EQ(player.count(L"event ends inside its content", L"more times"), 1) << c.name;
			EXPECT_EQ(player.count(L"the same failure came"), 1) << c.name;
			// All but the init response failed, the first of them logged.
			EXPECT_GE(dispatched, PeerBase::MAX_DISPATCH_PER_SERVICE) << c.name;
			EXPECT_EQ(player.repeats(L"event ends inside its content"), dispatched - 2) << c.name;
			EXPECT_EQ(player.lines.size(), 3u) << c.name;
		}
	}
}

TEST(RealtimeFlood, aBurstIsDispatchedInArrivalOrderABoundedNumberACall)
{
	struct Numbers : RealtimeListener
	{
		std::vector<int> seen;
		void debugReturn(DebugLevel::DebugLevel, JString const&) override { }
		void onOperationResponse(OperationResponse const&) override { }
		void onStatusChanged(int) override { }
		void onEvent(EventData const& e) override { seen.push_back(ValueObject<int>(e.getParameterForCode(254)).getDataCopy()); }
	} numbers;
	Logger logger(DebugLevel::ERRORS);
	TPeer peer(numbers, logger);
	int const burst = 2 * PeerBase::MAX_DISPATCH_PER_SERVICE + 88;
	for(int n = 0; n < burst; ++n)
	{
		std::vector<uint8_t> message = numberedEvent(n);
		peer.onReceiveData(message.data(), static_cast<int>(message.size()), 0);
	}
	ASSERT_EQ(peer.getQueuedIncomingCommands(), burst);
	std::vector<size_t> perCall;
	for(int call = 0; call < 4; ++call)
	{
		size_t before = numbers.seen.size();
		peer.service();
		perCall.push_back(numbers.seen.size() - before);
	}
	size_t const bound = PeerBase::MAX_DISPATCH_PER_SERVICE;
	EXPECT_EQ(perCall, (std::vector<size_t>{bound, bound, 88, 0}));
	ASSERT_EQ(numbers.seen.size(), static_cast<size_t>(burst));
	for(int n = 0; n < burst; ++n)
		ASSERT_EQ(numbers.seen[static_cast<size_t>(n)], n);
	EXPECT_EQ(peer.getQueuedIncomingCommands(), 0);
}

TEST(RealtimeFlood, aRepeatedDecodeFailureIsLoggedOnceAndItsRepeatsCountedInOneLine)
{
	FloodClockScope clock;
	struct Quiet : RealtimeListener, FloodLines
	{
		int events = 0;
		void debugReturn(DebugLevel::DebugLevel, JString const& line) override { lines.push_back(line.cstr()); }
		void onOperationResponse(OperationResponse const&) override { }
		void onStatusChanged(int) override { }
		void onEvent(EventData const&) override { ++events; }
	} quiet;
	Logger logger(DebugLevel::ERRORS);
	logger.setListener(quiet);
	TPeer peer(quiet, logger);
	// Three kinds interleaved with good events: a cut event, a cut response, an unknown first byte.
	std::vector<uint8_t> const cutEvent = hex("F3 04"), cutResponse = hex("F3 03 FF"), unknown = hex("E7 00");
	auto receive = [&peer](std::vector<uint8_t> bytes) { peer.onReceiveData(bytes.data(), static_cast<int>(bytes.size()), 0); };
	auto round = [&](int count) {
		for(int n = 0; n < count; ++n)
		{
			receive(cutEvent);
			receive(numberedEvent(n));
			receive(cutResponse);
			receive(unknown);
		}
		while(peer.getQueuedIncomingCommands())
			peer.service();
	};
	round(100);
	EXPECT_EQ(quiet.events, 100);
	EXPECT_EQ(quiet.count(L"event ends inside its content"), 1);
	EXPECT_EQ(quiet.count(L"operation response ends inside its content"), 1);
	EXPECT_EQ(quiet.count(L"Magic number should be 0xF0 or 0xF3, but it is: 0xE7"), 1);
	EXPECT_EQ(quiet.lines.size(), 3u);
	// The line keeps the function that met the failure.
	EXPECT_EQ(quiet.count(L"deserializeEvent()"), 1);

	// Repeats are said once the report time has passed, one line a kind with its count.
	gFloodClock += PeerBase::DECODE_FAILURE_REPORT_MS - 1;
	peer.service();
	EXPECT_EQ(quiet.lines.size(), 3u);
	gFloodClock += 1;
	peer.service();
	ASSERT_EQ(quiet.lines.size(), 6u);
	EXPECT_EQ(quiet.repeats(L"event ends inside its content"), 99);
	EXPECT_EQ(quiet.repeats(L"operation response ends inside its content"), 99);
	EXPECT_EQ(quiet.repeats(L"Magic number"), 99);

	// Further repeats are counted again rather than logged.
	round(40);
	EXPECT_EQ(quiet.lines.size(), 6u);
	gFloodClock += PeerBase::DECODE_FAILURE_REPORT_MS;
	peer.service();
	ASSERT_EQ(quiet.lines.size(), 9u);
	EXPECT_EQ(quiet.count(L"the same failure came 40 more times"), 3);
	// Nothing new: nothing more to say.
	gFloodClock += PeerBase::DECODE_FAILURE_REPORT_MS;
	peer.service();
	EXPECT_EQ(quiet.lines.size(), 9u);
}

TEST(RealtimeFlood, theEndOfAConnectionSaysTheRepeatsItsFailuresLeftUncounted)
{
	FloodClockScope clock;
	FloodPairPlayer player;
	ASSERT_TRUE(player.peer.connect(L"127.0.0.1:4530", nullptr));
	std::vector<uint8_t> stream = kFloodInitResponse;
	for(int n = 0; n < 50; ++n)
		stream.insert(stream.end(), {0xFB, 0x00, 0x00, 0x00, 0x09, 0x00, 0x01, 0xF3, 0x04});
	ASSERT_TRUE(player.peer.pair->write(stream));
	for(int call = 0; call < 3; ++call)
		player.peer.service();
	ASSERT_TRUE(player.has(StatusCode::CONNECT));
	EXPECT_EQ(player.lines.size(), 1u);
	player.peer.disconnect();
	ASSERT_EQ(player.lines.size(), 2u);
	EXPECT_EQ(player.repeats(L"event ends inside its content"), 49);
	// A new connection logs its first failure at once again.
	ASSERT_TRUE(player.peer.connect(L"127.0.0.1:4530", nullptr));
	ASSERT_TRUE(player.peer.pair->write(stream));
	for(int call = 0; call < 3; ++call)
		player.peer.service();
	EXPECT_EQ(player.count(L"event ends inside its content", L"more times"), 2);
}

TEST(RealtimeFlood, aServerThatTakesNothingWhileOperationsPileUpIsLeft)
{
	FloodClockScope clock;
	FloodPairPlayer player;
	ASSERT_TRUE(player.peer.connect(L"127.0.0.1:4530", nullptr));
	ASSERT_TRUE(player.peer.pair->write(kFloodInitResponse));
	player.peer.service();
	ASSERT_TRUE(player.has(StatusCode::CONNECT));
	// The server reads nothing: once the pair is full every operation stays queued.
	Dictionary<unsigned char, Object> parameters;
	parameters.getHashtable().put(static_cast<unsigned char>(1), JString(std::wstring(200, L'x').c_str()));
	OperationRequest request(200, parameters);
	int calls = 0;
	int largestQueue = 0;
	while(!player.has(StatusCode::DISCONNECT) && calls < 2000)
	{
		for(int n = 0; n < 100; ++n)
			ASSERT_TRUE(player.peer.opCustom(&request, true, 0, false, 2));
		player.peer.service();
		largestQueue = std::max(largestQueue, player.peer.getQueuedOutgoingCommands());
		++calls;
	}
	ASSERT_TRUE(player.has(StatusCode::DISCONNECT));
	EXPECT_LE(largestQueue, TPeer::MAX_QUEUED_COMMANDS);
	std::vector<int> end(player.statuses.end() - 2, player.statuses.end());
	EXPECT_EQ(end, (std::vector<int>{StatusCode::RECEIVE_ERROR, StatusCode::DISCONNECT}));
	EXPECT_EQ(player.count(L"closing the stream: more than"), 1);
	EXPECT_EQ(player.peer.getQueuedOutgoingCommands(), 0);
}

namespace {
// A 47-byte frame the client cannot read: its 40-byte body starts with `head` and goes on with
// bytes of a seeded stream.
std::vector<uint8_t> undecodableFrame(std::vector<uint8_t> const& head, unsigned& seed)
{
	std::vector<uint8_t> frame = {0xFB, 0x00, 0x00, 0x00, 0x2F, 0x00, 0x01};
	frame.insert(frame.end(), head.begin(), head.end());
	while(frame.size() < 47)
	{
		seed = seed * 1103515245u + 12345u;
		frame.push_back(static_cast<uint8_t>(seed >> 16));
	}
	return frame;
}
}

TEST(RealtimeFlood, onlyADecodedUnitIsASignOfLifeAndARunOfUndecodableFramesEndsTheStream)
{
	FloodClockScope clock;
	// Bodies that never decode: a first byte that is no message's nor ping's (a random one
	// below 0xF0), an event whose parameter count runs past its bytes, both in turn.
	std::vector<uint8_t> const unknown = {0x17}, cutEvent = {0xF3, 0x04, 0x05, 0x7F, 0xFF};
	struct Case
	{
		char const* name;
		std::vector<std::vector<uint8_t>> heads;
		// Milliseconds between frames, and every how many frames a good unit comes (0: never).
		int pace;
		int goodEvery;
		// How it ends: by the run of failures, by the silence time-out, or not within 30 s.
		enum
		{
			RUN,
			TIME_OUT,
			STANDS
		} end;
		// The good unit: an event, or a ping reply as a quiet room's server sends.
		bool goodIsPingReply = false;
	} const cases[] = {
		{"unknown first bytes every 10 ms", {unknown}, 10, 0, Case::RUN},
		{"cut events every 10 ms", {cutEvent}, 10, 0, Case::RUN},
		{"both kinds in turn every 10 ms", {unknown, cutEvent}, 10, 0, Case::RUN},
		// Too slow for the run to end it first: nothing decodes, so the silence does.
		{"unknown first bytes every 200 ms", {unknown}, 200, 0, Case::TIME_OUT},
		// A good event now and then is a sign of life and ends each run.
		{"a good event among 60 bad", {unknown, cutEvent}, 10, 61, Case::STANDS},
		{"a ping reply among 60 bad", {unknown, cutEvent}, 10, 61, Case::STANDS, true},
		// Nothing but the answers to the client's pings: a quiet room stands.
		{"only ping replies every 2 s", {unknown}, 2000, 1, Case::STANDS, true},
	};
	for(Case const& c : cases)
	{
		gFloodClock = 2000000;
		FloodPairPlayer player;
		ASSERT_TRUE(player.peer.connect(L"127.0.0.1:4530", nullptr));
		ASSERT_TRUE(player.peer.pair->write(kFloodInitResponse));
		player.peer.service();
		ASSERT_TRUE(player.has(StatusCode::CONNECT)) << c.name;
		int const start = gFloodClock;
		unsigned seed = 7;
		int frames = 0;
		while(!player.has(StatusCode::DISCONNECT) && gFloodClock - start < 30000)
		{
			gFloodClock += c.pace;
			++frames;
			bool good = c.goodEvery && frames % c.goodEvery == 0;
			std::vector<uint8_t> frame = good ? numberedEvent(frames) : undecodableFrame(c.heads[static_cast<size_t>(frames) % c.heads.size()], seed);
			if(good && c.goodIsPingReply)
			{
				frame = {0xF0};
				rltest::put32(frame, 777);
				rltest::put32(frame, static_cast<uint32_t>(gFloodClock - 20));
			}
			else if(good)
				frame.insert(frame.begin(), {0xFB, 0x00, 0x00, 0x00, static_cast<uint8_t>(frame.size() + 7), 0x00, 0x01});
			ASSERT_TRUE(player.peer.pair->write(frame)) << c.name;
			player.peer.service();
		}
		int const lasted = gFloodClock - start;
		if(c.end == Case::STANDS)
		{
			EXPECT_FALSE(player.has(StatusCode::DISCONNECT)) << c.name;
			EXPECT_EQ(player.peer.getPeerState(), PeerState::CONNECTED) << c.name;
			continue;
		}
		ASSERT_TRUE(player.has(StatusCode::DISCONNECT)) << c.name << " still connected after " << lasted << " ms";
		EXPECT_EQ(player.peer.getPeerState(), PeerState::DISCONNECTED) << c.name;
		// Within the time-out, whichever way.
		EXPECT_LE(lasted, player.peer.getDisconnectTimeout() + c.pace) << c.name;
		std::vector<int> end(player.statuses.end() - 2, player.statuses.end());
		if(c.end == Case::RUN)
		{
			EXPECT_EQ(end, (std::vector<int>{StatusCode::RECEIVE_ERROR, StatusCode::DISCONNECT})) << c.name;
			EXPECT_EQ(frames, PeerBase::MAX_DECODE_FAILURES_IN_A_ROW + (c.heads[0] == cutEvent ? 1 : 0)) << c.name << ": a cut event fails at its dispatch";
			EXPECT_EQ(player.count(L"closing the stream: the last 100 units the server sent could not be decoded"), 1) << c.name;
		}
		else
		{
			EXPECT_EQ(end, (std::vector<int>{StatusCode::TIMEOUT_DISCONNECT, StatusCode::DISCONNECT})) << c.name;
			EXPECT_GT(lasted, player.peer.getDisconnectTimeout()) << c.name;
		}
		// One line for each kind, its repeats counted in one more when the connection ends.
		EXPECT_EQ(player.count(L"Magic number should be 0xF0 or 0xF3", L"more times"), c.heads != std::vector<std::vector<uint8_t>>{cutEvent} ? 1 : 0) << c.name;
		EXPECT_EQ(player.count(L"event ends inside its content", L"more times"), c.heads != std::vector<std::vector<uint8_t>>{unknown} ? 1 : 0) << c.name;
		EXPECT_EQ(player.count(L"the same failure came"), static_cast<int>(c.heads.size())) << c.name;
		// A new connection starts without the last one's run.
		player.statuses.clear();
		ASSERT_TRUE(player.peer.connect(L"127.0.0.1:4530", nullptr)) << c.name;
		player.peer.service();
		ASSERT_TRUE(player.peer.pair->write(kFloodInitResponse)) << c.name;
		player.peer.service();
		EXPECT_EQ(player.statuses, std::vector<int>{StatusCode::CONNECT}) << c.name;
	}
}

TEST(RealtimeFlood, theInitReplyIsASignOfLifeThatTheTimeOutCountsFrom)
{
	FloodClockScope clock;
	FloodPairPlayer player;
	ASSERT_TRUE(player.peer.connect(L"127.0.0.1:4530", nullptr));
	player.peer.service();
	// A slow server: its init reply comes 6 s after the connection, then nothing more.
	int const start = gFloodClock;
	gFloodClock += 6000;
	ASSERT_TRUE(player.peer.pair->write(kFloodInitResponse));
	player.peer.service();
	ASSERT_TRUE(player.has(StatusCode::CONNECT));
	while(!player.has(StatusCode::DISCONNECT) && gFloodClock - start < 30000)
	{
		gFloodClock += 100;
		player.peer.service();
	}
	ASSERT_TRUE(player.has(StatusCode::TIMEOUT_DISCONNECT));
	EXPECT_EQ(gFloodClock - start, 6000 + player.peer.getDisconnectTimeout() + 100);
}

TEST(RealtimeFlood, aSecondPingReplySmoothsTheRoundTripByAnEighthAndTheVarianceOutlivesAReconnect)
{
	FloodClockScope clock;
	FloodPairPlayer player;
	// A ping reply read `delay` ms after the ping it echoes went out.
	auto reply = [&player](int delay) {
		std::vector<uint8_t> ping = {0xF0};
		rltest::put32(ping, 777);
		rltest::put32(ping, static_cast<uint32_t>(gFloodClock - delay));
		ASSERT_TRUE(player.peer.pair->write(ping));
		player.peer.service();
	};
	auto connect = [&player] {
		ASSERT_TRUE(player.peer.connect(L"127.0.0.1:4530", nullptr));
		ASSERT_TRUE(player.peer.pair->write(kFloodInitResponse));
		player.peer.service();
	};
	connect();
	// The first reply of a connection is the estimate; its variance starts at none.
	reply(100);
	EXPECT_EQ(player.peer.getRoundTripTime(), 100);
	EXPECT_EQ(player.peer.getRoundTripTimeVariance(), 0);
	// The second moves it an eighth of the way (100 + 800 / 8), the variance a quarter of the
	// distance left (700 / 4).
	reply(900);
	EXPECT_EQ(player.peer.getRoundTripTime(), 200);
	EXPECT_EQ(player.peer.getRoundTripTimeVariance(), 175);
	// A shorter one pulls it back: 200 - 160 / 8, variance 175 * 3 / 4 + 140 / 4.
	reply(40);
	EXPECT_EQ(player.peer.getRoundTripTime(), 180);
	EXPECT_EQ(player.peer.getRoundTripTimeVariance(), 166);
	// A new connection starts its estimate from its first reply, the variance from the last.
	player.peer.disconnect();
	connect();
	reply(60);
	EXPECT_EQ(player.peer.getRoundTripTime(), 60);
	EXPECT_EQ(player.peer.getRoundTripTimeVariance(), 124);
}
