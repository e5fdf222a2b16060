#include "../common/TestBytes.h"
#include "realtime/common/Clock.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/lite/LitePeer.h"
#include "realtime/peer/UdpCommand.h"
#include "realtime/peer/UdpPeer.h"
#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

using namespace Relay::Common;
using namespace Relay::Realtime;
using namespace Relay::Realtime::Internal;
using rltest::hex;
using rltest::toHex;

namespace {
typedef unsigned char uchar;
typedef std::vector<uchar> Bytes;

int gUdpNow = 2000000;
int udpNow()
{
	return gUdpNow;
}

std::string serialized(UdpCommand const& c)
{
	uchar* bytes = nullptr;
	int size = 0;
	c.serialize(&bytes, &size);
	std::string s = toHex(bytes, size);
	MemoryManagement::deallocateArray(bytes);
	return s;
}

using rltest::put32;

uint32_t get32(uchar const* p) { return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3]; }

struct Command
{
	uchar type, channel, flags, reserved;
	uint32_t number;
	Bytes rest; // type fields and payload
};

Bytes command(uchar type, uchar channel, uchar flags, uint32_t number, Bytes const& rest, uchar reserved = 4)
{
	Bytes b = {type, channel, flags, reserved};
	put32(b, static_cast<uint32_t>(12 + rest.size()));
	put32(b, number);
	b.insert(b.end(), rest.begin(), rest.end());
	return b;
}

Bytes ackFor(Command const& c, uint32_t sentTime)
{
	Bytes rest;
	put32(rest, c.number);
	put32(rest, sentTime);
	return command(1, c.channel, 0, 0, rest);
}

Bytes eventMessage(uchar code)
{
	return {0xF3, 0x04, code, 0x00, 0x00};
}

// Event 9 with 1985 bytes of payload: 1996 bytes, two fragments of the peer's size.
Bytes twoFragmentEvent()
{
	Bytes message = {0xF3, 0x04, 0x09, 0x00, 0x01, 0x01, 0x78, 0x00, 0x00, 0x07, 0xC1};
	message.resize(message.size() + 1985, 5);
	return message;
}

// Fragment `number` of two of `message`, whose first fragment is reliable `start`.
Bytes fragmentOf(Bytes const& message, uint32_t start, int number, int offset, int length)
{
	Bytes rest;
	put32(rest, start);
	put32(rest, 2);
	put32(rest, static_cast<uint32_t>(number));
	put32(rest, static_cast<uint32_t>(message.size()));
	put32(rest, static_cast<uint32_t>(offset));
	rest.insert(rest.end(), message.begin() + offset, message.begin() + offset + length);
	return command(8, 0, 1, start + static_cast<uint32_t>(number), rest);
}

struct Listener : RealtimeListener
{
	std::vector<int> statuses, events;
	std::vector<size_t> eventSizes;
	std::vector<std::wstring> lines;
	void debugReturn(DebugLevel::DebugLevel, JString const& line) override { lines.push_back(line.cstr()); }
	void onOperationResponse(OperationResponse const&) override {}
	void onStatusChanged(int s) override { statuses.push_back(s); }
	void onEvent(EventData const& e) override
	{
		events.push_back(e.getCode());
		Object const* v = e.getParameters().getValue(uchar(1));
		eventSizes.push_back(v ? static_cast<size_t>(v->getSizes()[0]) : 0);
	}
	bool has(int s) const { return std::find(statuses.begin(), statuses.end(), s) != statuses.end(); }
	// Lines holding `part`, those that count a failure's repeats left out unless asked for.
	long linesWith(wchar_t const* part, bool repeats = false) const
	{
		return std::count_if(lines.begin(), lines.end(), [&](std::wstring const& l) {
			return l.find(part) != std::wstring::npos && (repeats || l.find(L"more times") == std::wstring::npos);
		});
	}
};

// The server end: a datagram socket on 127.0.0.1 driven by the test itself.
class UdpPeerTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		gUdpNow = 2000000;
		Helpers::setTimeSource(&udpNow);
		fd = socket(AF_INET, SOCK_DGRAM, 0);
		sockaddr_in a;
		std::memset(&a, 0, sizeof(a));
		a.sin_family = AF_INET;
		a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof(a)), 0);
		socklen_t length = sizeof(a);
		getsockname(fd, reinterpret_cast<sockaddr*>(&a), &length);
		port = ntohs(a.sin_port);
	}
	void TearDown() override
	{
		close(fd);
		Helpers::setTimeSource(nullptr);
	}

	// The next datagram from the client (bounded wait), split into its commands.
	bool receive(std::vector<Command>* commands, Bytes* raw = nullptr)
	{
		pollfd p = {fd, POLLIN, 0};
		if(poll(&p, 1, 2000) <= 0)
			return false;
		uchar buffer[1500];
		socklen_t length = sizeof(client);
		ssize_t n = recvfrom(fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&client), &length);
		if(n < 12)
			return false;
		if(raw)
			raw->assign(buffer, buffer + n);
		challenge = get32(buffer + 8);
		clientSentTime = get32(buffer + 4);
		int at = buffer[2] == 0xCC ? 16 : 12;
		commands->clear();
		for(int i=0; i<buffer[3] && at + 12 <= n; ++i)
		{
			Command c{buffer[at], buffer[at+1], buffer[at+2], buffer[at+3], get32(buffer + at + 8), {}};
			uint32_t size = get32(buffer + at + 4);
			c.rest.assign(buffer + at + 12, buffer + at + size);
			commands->push_back(c);
			at += static_cast<int>(size);
		}
		wire.datagrams += 1;
		wire.bytes += static_cast<int>(n);
		wire.commands += static_cast<int>(commands->size());
		return true;
	}
	bool nothingWaiting()
	{
		pollfd p = {fd, POLLIN, 0};
		return poll(&p, 1, 0) == 0;
	}
	// Reads and drops every datagram the client has sent.
	void discardSent()
	{
		while(!nothingWaiting())
		{
			std::vector<Command> drained;
			receive(&drained);
		}
	}
	void sendDatagram(std::vector<Bytes> const& commands, uint32_t withChallenge, bool crc = false, bool breakCrc = false)
	{
		Bytes d = {0x00, 0x07, static_cast<uchar>(crc ? 0xCC : 0), static_cast<uchar>(commands.size())};
		put32(d, 7777);
		put32(d, withChallenge);
		if(crc)
			put32(d, 0);
		for(auto const& c : commands)
			d.insert(d.end(), c.begin(), c.end());
		if(crc)
		{
			uint32_t v = UdpDatagram::crc(d.data(), static_cast<int>(d.size())) ^ (breakCrc ? 1u : 0u);
			for(int i=0; i<4; ++i)
				d[12 + i] = static_cast<uchar>(v >> (8 * (3 - i)));
		}
		sendto(fd, d.data(), d.size(), 0, reinterpret_cast<sockaddr*>(&client), sizeof(client));
	}
	void send(std::vector<Bytes> const& commands) { sendDatagram(commands, challenge); }

	// One service, every reliable command that left acknowledged, and a service that takes them.
	void answerReliable()
	{
		std::vector<Command> got;
		peer.service();
		while(!nothingWaiting() && receive(&got))
			for(auto const& c : got)
				if(c.flags & 1)
					send({ackFor(c, clientSentTime)});
		peer.service();
	}

	// Connect, verify and init: the peer ends connected with status 1024.
	void handshake(bool crc = false)
	{
		if(crc)
			peer.getPeerBase()->setCRCEnabled(true);
		ASSERT_TRUE(peer.connect(JString((L"127.0.0.1:" + std::to_wstring(port)).c_str())));
		peer.service();
		peer.service();
		std::vector<Command> got;
		ASSERT_TRUE(receive(&got));
		ASSERT_EQ(got.size(), 1u);
		ASSERT_EQ(got[0].type, CommandType::CT_CONNECT);
		Bytes verify(32, 0);
		verify[1] = 7;
		sendDatagram({command(3, 255, 1, 1, verify), ackFor(got[0], clientSentTime)}, challenge, crc);
		peer.service();
		peer.service();
		ASSERT_TRUE(receive(&got));
		Command init{};
		for(auto const& c : got)
			if(c.type == CommandType::CT_SENDRELIABLE)
				init = c;
		ASSERT_EQ(init.type, CommandType::CT_SENDRELIABLE);
		ASSERT_EQ(init.rest.size(), 41u);
		sendDatagram({ackFor(init, clientSentTime), command(6, 0, 1, 1, {0xF3, 0x01})}, challenge, crc);
		for(int i=0; i<4 && !listener.has(StatusCode::CONNECT); ++i)
			peer.service();
		ASSERT_TRUE(listener.has(StatusCode::CONNECT));
	}

	// Everything the server end has received.
	struct Wire
	{
		int datagrams = 0, commands = 0, bytes = 0;
	} wire;
	int fd = -1;
	int port = 0;
	sockaddr_in client{};
	uint32_t challenge = 0;
	uint32_t clientSentTime = 0;
	Listener listener;
	Relay::Lite::LitePeer peer{listener, 0};
};
}

TEST(UdpCommand, wireForms)
{
	uchar ten[10] = {0};
	UdpCommand unreliable(CommandType::CT_SENDUNRELIABLE, ten, 10, 20);
	EXPECT_EQ(unreliable.serializedSize(), 26);
	EXPECT_EQ(serialized(unreliable).substr(12, 11), "00 00 00 1A");
	std::vector<uchar> big(1155, 1);
	UdpCommand fragment(CommandType::CT_SENDFRAGMENT, big.data(), 1155, 20);
	EXPECT_EQ(fragment.serializedSize(), 1187);
	EXPECT_EQ(fragment.commandLength, 1187);
	UdpCommand connect(CommandType::CT_CONNECT, nullptr, 0, 20);
	connect.reliableSequenceNumber = 1;
	EXPECT_EQ(serialized(connect), "02 FF 01 04 00 00 00 2C 00 00 00 01 00 00 04 B0 00 00 80 00 00 00 00 14 00 00 00 00 "
		"00 00 00 00 00 00 02 02 00 00 00 88 00 00 00 13");
	UdpCommand received(CommandType::CT_SENDRELIABLE, ten, 2, 20);
	received.reliableSequenceNumber = 7;
	received.commandSentTime = 5000;
	received.commandChannelID = 3;
	UdpCommand ack = received.createAck();
	EXPECT_EQ(ack.commandChannelID, 3);
	EXPECT_EQ(serialized(ack), "01 03 00 04 00 00 00 14 00 00 00 00 00 00 00 07 00 00 13 88");
	uchar digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
	EXPECT_EQ(UdpDatagram::crc(digits, 9), 0x340BC6D9u);
}

TEST(UdpCommand, readingStaysInsideTheDatagram)
{
	char const* cases[] = {"06 00 01 04 00 00 00 40 00 00 00 01 F3", "01 00 00 04 00 00 00 14 00 00", "07 00 00 04 00 00 00 0D 00 00 00 01 00",
		"08 00 01 04 00 00 00 0C 00 00 00 01", "06 00 01 04 00 00 00 0B 00 00 00 01", "03 FF 01 04"};
	for(char const* c : cases)
	{
		Bytes b = hex(c);
		UdpCommand out;
		int consumed = 0;
		EXPECT_FALSE(UdpCommand::read(b.data(), static_cast<int>(b.size()), &consumed, 0, out)) << c;
	}
}

TEST_F(UdpPeerTest, handshakeAcknowledgementsAndOrderedDispatch)
{
	handshake();
	EXPECT_EQ(peer.getPeerState(), PeerState::CONNECTED);
	// Reliable 4, 3, 2 (after the init response, 1) arrive out of order and are dispatched in order.
	std::vector<Command> got;
	send({command(6, 0, 1, 4, eventMessage(40))});
	send({command(6, 0, 1, 3, eventMessage(30))});
	send({command(6, 0, 1, 3, eventMessage(30))}); // a duplicate: acknowledged again, dispatched once
	send({command(6, 0, 1, 2, eventMessage(20))});
	peer.serviceBasic();
	EXPECT_TRUE(peer.dispatchIncomingCommands());
	EXPECT_TRUE(peer.dispatchIncomingCommands());
	EXPECT_TRUE(peer.dispatchIncomingCommands());
	EXPECT_FALSE(peer.dispatchIncomingCommands());
	EXPECT_EQ(listener.events, (std::vector<int>{20, 30, 40}));
	peer.service();
	peer.service();
	int acks = 0;
	while(receive(&got))
	{
		for(auto const& c : got)
			if(c.type == CommandType::CT_ACK && c.channel == 0)
				++acks;
		if(nothingWaiting())
			break;
	}
	EXPECT_GE(acks, 4);

	// An unreliable command that follows reliable 5 waits for it.
	Bytes unreliableRest;
	put32(unreliableRest, 1);
	Bytes eventPayload = eventMessage(51);
	unreliableRest.insert(unreliableRest.end(), eventPayload.begin(), eventPayload.end());
	send({command(7, 0, 0, 5, unreliableRest)});
	peer.service();
	EXPECT_EQ(listener.events.size(), 3u);
	send({command(6, 0, 1, 5, eventMessage(50))});
	peer.service();
	EXPECT_EQ(listener.events, (std::vector<int>{20, 30, 40, 50, 51}));
}

TEST_F(UdpPeerTest, unansweredCommandsAreResentThenGivenUp)
{
	ASSERT_TRUE(peer.connect(JString((L"127.0.0.1:" + std::to_wstring(port)).c_str())));
	std::vector<Command> got;
	std::vector<int> sendTimes;
	int start = gUdpNow;
	for(int step=0; step<120 && !listener.has(StatusCode::TIMEOUT_DISCONNECT); ++step)
	{
		peer.service();
		peer.service(); // the write is reported one service later
		while(!nothingWaiting() && receive(&got))
			for(auto const& c : got)
				if(c.type == CommandType::CT_CONNECT)
					sendTimes.push_back(gUdpNow - start);
		gUdpNow += 100;
	}
	// Resent once more than 300, 600, 1200, 2400 and 4800 ms have passed (the clock moves in 100 ms
	// steps), and given up once 10000 ms have passed since the first send.
	EXPECT_EQ(sendTimes, (std::vector<int>{0, 400, 1100, 2400, 4900, 9800}));
	EXPECT_TRUE(listener.has(StatusCode::TIMEOUT_DISCONNECT));
	EXPECT_EQ(listener.statuses.back(), StatusCode::DISCONNECT);
	EXPECT_EQ(peer.getPeerState(), PeerState::DISCONNECTED);
}

TEST_F(UdpPeerTest, fragmentsBothWays)
{
	handshake();
	// Out: 1156 bytes of payload travel as two fragments.
	std::vector<uchar> bytes(1200, 9);
	Hashtable content;
	content.put(uchar(1), Object(bytes.data(), TypeCode::BYTE, 0, 1200, true));
	ASSERT_TRUE(static_cast<Relay::Lite::LitePeer&>(peer).opRaiseEvent(true, content, 3));
	peer.service();
	peer.service();
	std::vector<Command> got;
	int fragments = 0;
	while(receive(&got))
	{
		for(auto const& c : got)
			if(c.type == CommandType::CT_SENDFRAGMENT)
				++fragments;
		if(nothingWaiting())
			break;
	}
	EXPECT_EQ(fragments, 2);

	// In: an event of 2000 bytes in two fragments, the second arriving first.
	Bytes const message = twoFragmentEvent();
	ASSERT_EQ(message.size(), 1996u);
	auto fragment = [&](int number, int offset, int length) { return fragmentOf(message, 2, number, offset, length); };
	send({fragment(1, 1155, 841)});
	peer.service();
	EXPECT_TRUE(listener.events.empty());
	send({fragment(0, 0, 1155)});
	peer.service();
	ASSERT_EQ(listener.events, std::vector<int>{9});
	EXPECT_EQ(listener.eventSizes[0], 1985u);
}

TEST_F(UdpPeerTest, foreignChallengeAndBadChecksumAreDropped)
{
	handshake(true);
	sendDatagram({command(6, 0, 1, 2, eventMessage(1))}, challenge, true);
	sendDatagram({command(6, 0, 1, 3, eventMessage(2))}, challenge + 1, true);
	sendDatagram({command(6, 0, 1, 3, eventMessage(3))}, challenge, true, true);
	peer.service();
	EXPECT_EQ(listener.events, std::vector<int>{1});
	EXPECT_EQ(peer.getPeerBase()->getPacketLossByCrc(), 1);
	Bytes raw;
	std::vector<Command> got;
	ASSERT_TRUE(receive(&got, &raw));
	EXPECT_EQ(raw[2], 0xCC);
	uint32_t sent = get32(raw.data() + 12);
	std::memset(raw.data() + 12, 0, 4);
	EXPECT_EQ(UdpDatagram::crc(raw.data(), static_cast<int>(raw.size())), sent);
	for(auto const& c : got)
		EXPECT_FALSE(c.type == CommandType::CT_ACK && get32(c.rest.data()) == 3); // nothing of the dropped ones acknowledged
}

TEST_F(UdpPeerTest, disconnects)
{
	handshake();
	peer.disconnect();
	EXPECT_FALSE(listener.has(StatusCode::DISCONNECT)); // waits for the acknowledgement
	std::vector<Command> got;
	Command disconnect{};
	while(receive(&got))
	{
		for(auto const& c : got)
			if(c.type == CommandType::CT_DISCONNECT)
				disconnect = c;
		if(disconnect.type || nothingWaiting())
			break;
	}
	ASSERT_EQ(disconnect.type, CommandType::CT_DISCONNECT);
	send({ackFor(disconnect, clientSentTime)});
	for(int i=0; i<3 && !listener.has(StatusCode::DISCONNECT); ++i)
		peer.service();
	EXPECT_TRUE(listener.has(StatusCode::DISCONNECT));

	listener.statuses.clear();
	handshake();
	send({command(4, 255, 0, 0, {}, 3)});
	peer.service();
	EXPECT_EQ(listener.statuses.back(), StatusCode::DISCONNECT_BY_SERVER_REASON_3);
	EXPECT_EQ(peer.getPeerState(), PeerState::DISCONNECTED);
	peer.fetchServerTimestamp();
	EXPECT_EQ(listener.statuses.back(), StatusCode::SEND_ERROR);
}

TEST_F(UdpPeerTest, boundedFuzzOfIncomingDatagrams)
{
	handshake();
	unsigned state = 99;
	auto next = [&state] { state = state * 1103515245u + 12345u; return state >> 10; };
	Bytes seed = command(6, 0, 1, 2, eventMessage(5));
	Bytes frag;
	put32(frag, 3); put32(frag, 2); put32(frag, 0); put32(frag, 10); put32(frag, 0);
	frag.insert(frag.end(), 5, 0xF3);
	Bytes fragment = command(8, 0, 1, 3, frag);
	for(int iter=0; iter<1500 && peer.getPeerState() == PeerState::CONNECTED; ++iter)
	{
		Bytes d = {0x00, 0x07, 0x00, 0x02};
		put32(d, 1);
		put32(d, challenge);
		d.insert(d.end(), seed.begin(), seed.end());
		d.insert(d.end(), fragment.begin(), fragment.end());
		for(int e=0; e<3 && d.size() > 13; ++e)
		{
			size_t at = 13 + next() % (d.size() - 13);
			if(next() % 4 == 0)
				d.resize(at);
			else
				d[at] = static_cast<uchar>(next());
		}
		peer.getPeerBase()->onReceiveData(d.data(), static_cast<int>(d.size()), 0);
		while(peer.dispatchIncomingCommands())
			;
	}
	SUCCEED();
}

namespace {
Bytes unreliableCommand(uchar channel, uint32_t reliableNumber, uint32_t unreliableNumber, uchar eventCode)
{
	Bytes rest;
	put32(rest, unreliableNumber);
	Bytes payload = eventMessage(eventCode);
	rest.insert(rest.end(), payload.begin(), payload.end());
	return command(7, channel, 0, reliableNumber, rest);
}

std::wstring text(JString const& s)
{
	return s.cstr();
}
}

TEST_F(UdpPeerTest, unreliableLimitDropsTheOldestAtDispatch)
{
	handshake();
	peer.getPeerBase()->setLimitOfUnreliableCommands(5);
	EXPECT_EQ(peer.getPeerBase()->getLimitOfUnreliableCommands(), 5);
	// Eight unreliable commands that follow reliable 2, which has not come yet: they wait.
	std::vector<Bytes> waiting;
	for(uint32_t n = 1; n <= 8; ++n)
		waiting.push_back(unreliableCommand(0, 2, n, static_cast<uchar>(60 + n)));
	send(waiting);
	for(int i = 0; i < 20 && peer.getQueuedIncomingCommands() < 8; ++i)
		peer.serviceBasic();
	ASSERT_EQ(peer.getQueuedIncomingCommands(), 8);
	EXPECT_FALSE(peer.dispatchIncomingCommands());
	EXPECT_EQ(peer.getQueuedIncomingCommands(), 5);
	send({command(6, 0, 1, 2, eventMessage(60))});
	peer.service();
	EXPECT_EQ(listener.events, (std::vector<int>{60, 64, 65, 66, 67, 68}));
}

// A command that comes again after it was dispatched is neither dispatched nor kept: the
// dispatcher would drop an old reliable one at the queue's head anyway, so the queue itself is
// looked at, with a later command of the same datagram as the sign that it was read.
struct RepeatAfterDispatch
{
	char const* name;
	Bytes repeat;
};

class UdpRepeatTest : public UdpPeerTest, public ::testing::WithParamInterface<RepeatAfterDispatch>
{
};

TEST_P(UdpRepeatTest, aCommandReceivedAgainAfterItsDispatchIsNotQueued)
{
	handshake();
	// Reliable 2 and an unreliable command that follows it; the init response was reliable 1.
	send({command(6, 0, 1, 2, eventMessage(20)), unreliableCommand(0, 2, 1, 21)});
	for(int i = 0; i < 20 && listener.events.size() < 2; ++i)
		peer.service();
	ASSERT_EQ(listener.events, (std::vector<int>{20, 21}));
	ASSERT_EQ(peer.getQueuedIncomingCommands(), 0);

	// Reliable 4 waits for 3, so it stays queued beside whatever the repeat leaves.
	send({GetParam().repeat, command(6, 0, 1, 4, eventMessage(40))});
	for(int i = 0; i < 20 && peer.getPeerBase()->getIncomingReliableCommandsCount() < 1; ++i)
		peer.serviceBasic();
	ASSERT_EQ(peer.getPeerBase()->getIncomingReliableCommandsCount(), 1) << "reliable 4 never arrived";
	EXPECT_EQ(peer.getQueuedIncomingCommands(), 1);
	EXPECT_FALSE(peer.dispatchIncomingCommands());
	EXPECT_EQ(listener.events, (std::vector<int>{20, 21}));
}

INSTANTIATE_TEST_SUITE_P(Repeats, UdpRepeatTest,
	::testing::Values(RepeatAfterDispatch{"theLastReliableDispatched", command(6, 0, 1, 2, eventMessage(20))},
		RepeatAfterDispatch{"anEarlierReliable", command(6, 0, 1, 1, eventMessage(10))},
		RepeatAfterDispatch{"theLastUnreliableDispatched", unreliableCommand(0, 2, 1, 21)}),
	[](::testing::TestParamInfo<RepeatAfterDispatch> const& param) { return std::string(param.param.name); });

// The next-harder repeat: a fragment of a message already put together and dispatched.
TEST_F(UdpPeerTest, aFragmentReceivedAgainAfterItsMessageWasDispatchedIsNotQueued)
{
	handshake();
	Bytes const message = twoFragmentEvent();
	Bytes const first = fragmentOf(message, 2, 0, 0, 1155), second = fragmentOf(message, 2, 1, 1155, 841);
	// A datagram holds one fragment.
	send({first});
	send({second});
	for(int i = 0; i < 20 && listener.events.empty(); ++i)
		peer.service();
	ASSERT_EQ(listener.events, std::vector<int>{9});
	ASSERT_EQ(peer.getQueuedIncomingCommands(), 0);

	// Reliable 5 waits for 4, so it stays queued beside whatever the repeats leave; it is sent
	// after both, and the socket keeps their order, so the two are read once it is queued.
	send({second});
	send({first});
	send({command(6, 0, 1, 5, eventMessage(50))});
	for(int i = 0; i < 20 && peer.getPeerBase()->getIncomingReliableCommandsCount() < 1; ++i)
		peer.serviceBasic();
	ASSERT_GE(peer.getPeerBase()->getIncomingReliableCommandsCount(), 1) << "reliable 5 never arrived";
	EXPECT_EQ(peer.getQueuedIncomingCommands(), 1);
	EXPECT_FALSE(peer.dispatchIncomingCommands());
	EXPECT_EQ(listener.events, std::vector<int>{9});
}

TEST_F(UdpPeerTest, everyQueueWarnsOnceAtItsWarningSize)
{
	handshake();
	discardSent();
	auto count = [this](int status) { return std::count(listener.statuses.begin(), listener.statuses.end(), status); };
	auto logged = [this](std::wstring const& line) {
		return std::any_of(listener.lines.begin(), listener.lines.end(),
			[&](std::wstring const& l) { return l.find(line) != std::wstring::npos; });
	};

	// Incoming reliable 3 … 102 wait for 2; each is acknowledged, and only serviceBasic runs, so
	// the acknowledgements pile up too.
	for(uint32_t first = 3; first <= 102; first += 25)
	{
		std::vector<Bytes> batch;
		for(uint32_t n = first; n < first + 25; ++n)
			batch.push_back(command(6, 0, 1, n, eventMessage(1)));
		send(batch);
	}
	for(int i = 0; i < 20 && peer.getPeerBase()->getIncomingReliableCommandsCount() < 100; ++i)
		peer.serviceBasic();
	ASSERT_EQ(peer.getPeerBase()->getIncomingReliableCommandsCount(), 100);
	EXPECT_EQ(count(StatusCode::QUEUE_OUTGOING_ACKS_WARNING), 1);
	EXPECT_TRUE(logged(L"WARNING! There are 100 outgoing acknowledgements waiting in the queue!"));
	EXPECT_EQ(count(StatusCode::QUEUE_INCOMING_RELIABLE_WARNING), 0);
	send({command(6, 0, 1, 103, eventMessage(1))});
	for(int i = 0; i < 20 && peer.getPeerBase()->getIncomingReliableCommandsCount() < 101; ++i)
		peer.serviceBasic();
	EXPECT_EQ(count(StatusCode::QUEUE_INCOMING_RELIABLE_WARNING), 1);
	EXPECT_TRUE(logged(L"WARNING! There are 100 incoming messages waiting in the local incoming reliable message queue of channel 0!"));
	EXPECT_EQ(count(StatusCode::QUEUE_OUTGOING_ACKS_WARNING), 1);

	// Incoming unreliable commands that follow reliable 2 wait as well.
	for(uint32_t first = 1; first <= 101; first += 25)
	{
		std::vector<Bytes> batch;
		for(uint32_t n = first; n < first + 25 && n <= 101; ++n)
			batch.push_back(unreliableCommand(0, 2, n, 2));
		send(batch);
	}
	for(int i = 0; i < 20 && peer.getQueuedIncomingCommands() < 202; ++i)
		peer.serviceBasic();
	ASSERT_EQ(peer.getQueuedIncomingCommands(), 202);
	EXPECT_EQ(count(StatusCode::QUEUE_INCOMING_UNRELIABLE_WARNING), 1);
	EXPECT_TRUE(logged(L"There are 100 incoming messages waiting in the local incoming unreliable message queue of channel 0!"));

	// Outgoing: the 100th reliable and the 100th unreliable operation waiting in channel 0.
	Hashtable content;
	for(int i = 1; i <= 100; ++i)
	{
		EXPECT_EQ(count(StatusCode::QUEUE_OUTGOING_RELIABLE_WARNING), 0) << i;
		ASSERT_TRUE(static_cast<Relay::Lite::LitePeer&>(peer).opRaiseEvent(true, content, 3));
	}
	EXPECT_EQ(count(StatusCode::QUEUE_OUTGOING_RELIABLE_WARNING), 1);
	EXPECT_TRUE(logged(L"WARNING! There are 100 outgoing messages waiting in the local sendQueue (RealtimePeer reliable commands)!"));
	for(int i = 1; i <= 100; ++i)
		ASSERT_TRUE(static_cast<Relay::Lite::LitePeer&>(peer).opRaiseEvent(false, content, 4));
	EXPECT_EQ(count(StatusCode::QUEUE_OUTGOING_UNRELIABLE_WARNING), 1);
	EXPECT_TRUE(logged(L"WARNING! There are 100 outgoing messages waiting in the local sendQueue (RealtimePeer unreliable commands)!"));

	// Sent, unanswered: the clock stands still, so nothing is resent and the sent list grows to 100.
	for(int i = 0; i < 60 && peer.getQueuedOutgoingCommands() > 0; ++i)
	{
		peer.service(false);
		while(!nothingWaiting())
		{
			std::vector<Command> got;
			receive(&got);
		}
	}
	EXPECT_EQ(peer.getQueuedOutgoingCommands(), 0);
	EXPECT_EQ(count(StatusCode::QUEUE_SENT_WARNING), 1);
	EXPECT_TRUE(logged(L"WARNING! There are 100 sent reliable messages waiting for their acknowledgement!"));
	EXPECT_EQ(peer.getPeerState(), PeerState::CONNECTED);
}

TEST_F(UdpPeerTest, trafficStatisticsCountOnlyOnceEnabled)
{
	handshake();
	std::vector<Command> got;
	while(!nothingWaiting())
		receive(&got);
	uint32_t next = 2;
	// One round: the server sends `count` reliable commands in one datagram; the peer dispatches
	// them and answers with one datagram of `count` acknowledgements.
	auto round = [&](int count) {
		std::vector<Bytes> batch;
		for(int i = 0; i < count; ++i, ++next)
			batch.push_back(command(6, 0, 1, next, eventMessage(9)));
		send(batch);
		int acks = 0;
		for(int i = 0; i < 10 && acks < count; ++i)
		{
			peer.service();
			while(!nothingWaiting() && receive(&got))
				for(auto const& c : got)
					acks += c.type == CommandType::CT_ACK;
		}
		return acks;
	};
	ASSERT_EQ(round(2), 2);
	std::wstring off = text(peer.vitalStatsToString(true));
	EXPECT_NE(off.find(L"\nIncoming: TotalPacketBytes: 0 TotalCommandBytes: 0 TotalPacketCount: 0 TotalCommandsInPackets: 0"), std::wstring::npos) << off;
	EXPECT_NE(off.find(L"\nOutgoing: TotalPacketBytes: 0 TotalCommandBytes: 0 TotalPacketCount: 0 TotalCommandsInPackets: 0"), std::wstring::npos) << off;

	peer.resetTrafficStats();
	// Datagrams of 1, 2 and 3 acknowledgements (20 bytes each) go out; commands of 17 bytes come in.
	for(int k = 1; k <= 3; ++k)
		ASSERT_EQ(round(k), k);
	// A service with nothing queued sends no datagram and counts no packet.
	peer.service();
	peer.service();
	EXPECT_TRUE(nothingWaiting());
	gUdpNow += 3500;
	std::wstring on = text(peer.vitalStatsToString(true));
	EXPECT_NE(on.find(L"Stats elapsed: 3sec.\n"), std::wstring::npos) << on;
	EXPECT_NE(on.find(L"\nIncoming: TotalPacketBytes: 138 TotalCommandBytes: 102 TotalPacketCount: 3 TotalCommandsInPackets: 6"), std::wstring::npos) << on;
	EXPECT_NE(on.find(L"\nOutgoing: TotalPacketBytes: 156 TotalCommandBytes: 120 TotalPacketCount: 3 TotalCommandsInPackets: 6"), std::wstring::npos) << on;
	EXPECT_EQ(text(peer.getPeerBase()->getTrafficStatsGameLevel()->toString()), L"OperationByteCount: 0 ResultByteCount: 0 EventByteCount: 102");
}

TEST_F(UdpPeerTest, trafficStatisticsOnBeforeTheHandshakeCountEveryCommandOnTheWireOnce)
{
	peer.resetTrafficStats();
	handshake();
	// The acknowledgement of the init response and the server-time request it brings.
	std::vector<Command> got;
	for(int i = 0; i < 4; ++i)
	{
		peer.service();
		while(!nothingWaiting() && receive(&got))
			;
	}
	// connect 44, acknowledgements 20 + 20, init 53, server-time request 12.
	EXPECT_EQ(wire.commands, 5);
	EXPECT_EQ(wire.bytes - 12 * wire.datagrams, 149);
	TrafficStats const* out = peer.getPeerBase()->getTrafficStatsOutgoing();
	EXPECT_EQ(out->getTotalPacketCount(), wire.datagrams) << "one packet per datagram";
	EXPECT_EQ(out->getTotalPacketBytes(), wire.bytes);
	EXPECT_EQ(out->getTotalCommandBytes(), 149);
	EXPECT_EQ(out->getControlCommandCount(), 4) << "connect, init and two acknowledgements";
	EXPECT_EQ(out->getReliableCommandCount(), 1) << "the server-time request";
	EXPECT_NE(text(out->toString()).find(L" TotalCommandsInPackets: 5"), std::wstring::npos) << text(out->toString());
	// The server-time request is no operation of the application.
	EXPECT_EQ(peer.getPeerBase()->getTrafficStatsGameLevel()->getOperationCount(), 0);
}

TEST_F(UdpPeerTest, idlePingAfterTwoSecondsWithoutAcknowledgement)
{
	handshake();
	std::vector<Command> got;
	// Answers every reliable command the peer sent (the server-time request among them) and
	// counts the pings.
	auto answer = [&] {
		int pings = 0;
		peer.service();
		while(!nothingWaiting() && receive(&got))
			for(auto const& c : got)
			{
				if(c.type == CommandType::CT_PING)
				{
					EXPECT_EQ(c.channel, 255);
					EXPECT_EQ(c.flags, 1);
					++pings;
				}
				if(c.flags & 1)
					send({ackFor(c, clientSentTime)});
			}
		peer.service();
		return pings;
	};
	answer();
	// The last acknowledgement arrived now; nothing awaits one.
	gUdpNow += 2000;
	EXPECT_EQ(answer(), 0);
	gUdpNow += 1;
	peer.service(); // the ping is queued after this datagram's commands and leaves with the next
	EXPECT_EQ(answer(), 1);
	// Its acknowledgement starts the next two seconds.
	gUdpNow += 2000;
	EXPECT_EQ(answer(), 0);
	gUdpNow += 1;
	peer.service();
	EXPECT_EQ(answer(), 1);
}

TEST_F(UdpPeerTest, commandsForChannelsBeyondTheControlChannelAreDropped)
{
	handshake();
	send({command(6, 21, 1, 1, eventMessage(21))});
	peer.service();
	EXPECT_TRUE(listener.events.empty());
	EXPECT_TRUE(std::any_of(listener.lines.begin(), listener.lines.end(),
		[](std::wstring const& l) { return l.find(L"received command for non-existing channel!") != std::wstring::npos; }));
	// Channel 20, one past the 20 operation channels, is the control channel.
	send({command(6, 20, 1, 1, eventMessage(20))});
	peer.service();
	EXPECT_EQ(listener.events, std::vector<int>{20});
}

TEST_F(UdpPeerTest, aServerSendingOnlyUndecodableDatagramsIsLeftByTheLostConnectionPathWithinTheTimeOut)
{
	handshake();
	// In turn: another connection's datagram, one cut inside its header, one whose command
	// overruns it; one every 10 ms.
	Bytes const stray = command(6, 0, 1, 2, eventMessage(1));
	Bytes overrun = stray;
	overrun[7] = 0x40;
	Bytes const cut = {0x00, 0x07, 0x00, 0x01, 0x00};
	int const start = gUdpNow;
	int datagrams = 0;
	while(!listener.has(StatusCode::DISCONNECT) && gUdpNow - start < 30000)
	{
		gUdpNow += 10;
		switch(datagrams++ % 3)
		{
		case 0: sendDatagram({stray}, challenge + 1); break;
		case 1: sendto(fd, cut.data(), cut.size(), 0, reinterpret_cast<sockaddr*>(&client), sizeof(client)); break;
		default: send({overrun}); break;
		}
		peer.service();
		discardSent();
	}
	ASSERT_TRUE(listener.has(StatusCode::DISCONNECT));
	EXPECT_EQ(peer.getPeerState(), PeerState::DISCONNECTED);
	EXPECT_EQ(datagrams, PeerBase::MAX_DECODE_FAILURES_IN_A_ROW);
	EXPECT_LT(gUdpNow - start, peer.getPeerBase()->getDisconnectTimeout());
	std::vector<int> end(listener.statuses.end() - 2, listener.statuses.end());
	EXPECT_EQ(end, (std::vector<int>{StatusCode::RECEIVE_ERROR, StatusCode::DISCONNECT}));
	EXPECT_EQ(listener.linesWith(L"closing the stream: the last 100 units the server sent could not be decoded"), 1);
	// One line for each kind, however many came, and one with its count at the end.
	EXPECT_EQ(listener.linesWith(L"mChallenge does not fit"), 1);
	EXPECT_EQ(listener.linesWith(L"bytes are no datagram header"), 1);
	EXPECT_EQ(listener.linesWith(L"has a bad length"), 1);
	EXPECT_EQ(listener.linesWith(L"the same failure came 32 more times", true), 2);
}

TEST_F(UdpPeerTest, commandsThatPileUpUndispatchedEndTheConnectionAtTheQueueBound)
{
	// Ten datagrams of commands a round of four service calls; the clock stands still. Every queue counts
	// towards the bound: the control channel's, the unreliable ones, the acknowledgements.
	struct Case
	{
		char const* name;
		// The command numbered n (from 3 on).
		std::function<Bytes(uint32_t)> command;
		wchar_t const* line;
		// Commands a datagram, as many as its room holds.
		int perDatagram = 60;
	} const cases[] = {
		// All wait for a reliable 2 that never comes; each is acknowledged, so the
		// acknowledgements pile up as well.
		{"reliable ones waiting", [](uint32_t n) { return command(6, 0, 1, n, eventMessage(1)); }, L"closing the stream: the server sends more commands than are dispatched"},
		{"reliable ones waiting on the control channel", [](uint32_t n) { return command(6, 255, 1, n, eventMessage(1)); }, L"closing the stream: the server sends more commands than are dispatched"},
		{"unreliable ones waiting", [](uint32_t n) { return unreliableCommand(0, 2, n, 1); }, L"closing the stream: the server sends more commands than are dispatched", 48},
		// Dispatched in order, but one datagram of acknowledgements leaves a call.
		{"reliable ones in order", [](uint32_t n) { return command(6, 0, 1, n - 1, eventMessage(1)); }, L"commands wait to be sent"},
	};
	for(Case const& c : cases)
	{
		SCOPED_TRACE(c.name);
		listener.statuses.clear();
		listener.lines.clear();
		handshake();
		uint32_t next = 3;
		unsigned int largest = 0;
		while(!listener.has(StatusCode::DISCONNECT) && next < 2u * PeerBase::MAX_QUEUED_COMMANDS)
		{
			for(int d = 0; d < 10; ++d)
			{
				std::vector<Bytes> batch;
				for(int n = 0; n < c.perDatagram; ++n)
					batch.push_back(c.command(next++));
				send(batch);
			}
			for(int i = 0; i < 4 && !listener.has(StatusCode::DISCONNECT); ++i)
			{
				peer.service();
				if(!listener.has(StatusCode::DISCONNECT))
					largest = std::max(largest, static_cast<unsigned int>(peer.getQueuedIncomingCommands()));
				discardSent();
			}
		}
		ASSERT_TRUE(listener.has(StatusCode::DISCONNECT));
		EXPECT_LE(largest, static_cast<unsigned int>(PeerBase::MAX_QUEUED_COMMANDS));
		EXPECT_GT(next, static_cast<uint32_t>(PeerBase::MAX_QUEUED_COMMANDS));
		std::vector<int> end(listener.statuses.end() - 2, listener.statuses.end());
		EXPECT_EQ(end, (std::vector<int>{StatusCode::RECEIVE_ERROR, StatusCode::DISCONNECT}));
		EXPECT_EQ(listener.linesWith(c.line), 1);
		EXPECT_EQ(listener.linesWith(L"closing the stream"), 1);
		EXPECT_EQ(peer.getPeerState(), PeerState::DISCONNECTED);
		EXPECT_EQ(peer.getQueuedIncomingCommands(), -1);
	}
}

TEST_F(UdpPeerTest, acknowledgementsOfNothingSentAreNoSignOfLifeAndTheLinkTimesOut)
{
	handshake();
	std::vector<Command> got;
	// The handshake's last reliable command (the server-time request) is answered; after it the
	// server sends only acknowledgements of a command the client never sent, every 10 ms, and
	// answers nothing, the client's ping included.
	answerReliable();
	Command const never{CommandType::CT_SENDRELIABLE, 0, 1, 4, 9999, {}};
	int const start = gUdpNow;
	int pings = 0;
	while(!listener.has(StatusCode::DISCONNECT) && gUdpNow - start < 30000)
	{
		gUdpNow += 10;
		send({ackFor(never, clientSentTime)});
		peer.service();
		while(!nothingWaiting() && receive(&got))
			pings += static_cast<int>(std::count_if(got.begin(), got.end(), [](Command const& c) { return c.type == CommandType::CT_PING; }));
	}
	ASSERT_TRUE(listener.has(StatusCode::DISCONNECT)) << "still connected after " << gUdpNow - start << " ms";
	EXPECT_TRUE(listener.has(StatusCode::TIMEOUT_DISCONNECT));
	EXPECT_GE(pings, 1) << "the ping goes out two seconds after the last real answer";
	// Two seconds to the ping, then the time-out of an unanswered command (and a few steps: the
	// ping is queued after one datagram and leaves with the next).
	PeerBase const* base = peer.getPeerBase();
	EXPECT_LE(gUdpNow - start, base->getTimePingInterval() + base->getDisconnectTimeout() + 50);
	EXPECT_EQ(peer.getPeerState(), PeerState::DISCONNECTED);
}

TEST_F(UdpPeerTest, aResendWaitsTheRoundTripAndFourTimesItsVariance)
{
	handshake();
	std::vector<Command> got;
	answerReliable();
	// The operations' sent reliable commands, by the time they left since `start`.
	auto sentOperations = [&](int start) {
		std::vector<int> times;
		while(!nothingWaiting() && receive(&got))
			for(auto const& c : got)
				if(c.type == CommandType::CT_SENDRELIABLE && c.channel == 0)
					times.push_back(gUdpNow - start);
		return times;
	};
	Hashtable content;
	auto& lite = static_cast<Relay::Lite::LitePeer&>(peer);
	// An operation answered 80 ms after it left. The handshake, answered at once, left the
	// estimate at 0 and its variance at 48: now 0 + 80 / 8 and 48 * 3 / 4 + 70 / 4.
	ASSERT_EQ(peer.getRoundTripTime(), 0);
	ASSERT_EQ(peer.getRoundTripTimeVariance(), 48);
	ASSERT_TRUE(lite.opRaiseEvent(true, content, 3));
	peer.service();
	peer.service();
	Command answered{};
	while(!answered.type && receive(&got))
		for(auto const& c : got)
			if(c.type == CommandType::CT_SENDRELIABLE && c.channel == 0)
				answered = c;
	ASSERT_EQ(answered.type, CommandType::CT_SENDRELIABLE);
	gUdpNow += 80;
	send({ackFor(answered, clientSentTime)});
	peer.service();
	ASSERT_EQ(peer.getRoundTripTime(), 10);
	ASSERT_EQ(peer.getRoundTripTimeVariance(), 53);
	// The next is never answered: it goes again once 10 + 4 * 53 ms have passed, then once
	// twice that has passed since.
	ASSERT_TRUE(lite.opRaiseEvent(true, content, 3));
	int const start = gUdpNow;
	std::vector<int> times;
	for(int step = 0; step <= 700 && times.size() < 3; ++step)
	{
		peer.service();
		peer.service(); // the write is reported one service later
		std::vector<int> now = sentOperations(start);
		times.insert(times.end(), now.begin(), now.end());
		gUdpNow += 1;
	}
	EXPECT_EQ(times, (std::vector<int>{0, 223, 223 + 445}));
}

TEST_F(UdpPeerTest, anAnswerToTheClientEndsARunOfUndecodableDatagrams)
{
	handshake();
	// Another connection's datagram every 25 ms, 80 of them between two pings, while the
	// server acknowledges each reliable command the client sends (its pings among them): each
	// acknowledgement is a sign of life and ends the run, so the link stands.
	Bytes const stray = command(6, 0, 1, 2, eventMessage(1));
	std::vector<Command> got;
	int const start = gUdpNow;
	int acknowledged = 0;
	while(!listener.has(StatusCode::DISCONNECT) && gUdpNow - start < 30000)
	{
		gUdpNow += 25;
		sendDatagram({stray}, challenge + 1);
		peer.service();
		while(!nothingWaiting() && receive(&got))
			for(auto const& c : got)
				if(c.flags & 1)
				{
					send({ackFor(c, clientSentTime)});
					++acknowledged;
				}
	}
	EXPECT_FALSE(listener.has(StatusCode::DISCONNECT)) << "left after " << gUdpNow - start << " ms";
	EXPECT_EQ(peer.getPeerState(), PeerState::CONNECTED);
	EXPECT_GE(acknowledged, 14) << "a ping every two seconds or so";
	EXPECT_EQ(listener.linesWith(L"mChallenge does not fit"), 1);
}

TEST_F(UdpPeerTest, operationsRaisedFasterThanTheyLeaveEndTheConnectionAtTheQueueBound)
{
	handshake();
	// 100 unreliable operations a service call, of which one datagram's worth leaves a call.
	Hashtable content;
	content.put(uchar(1), 7);
	auto& lite = static_cast<Relay::Lite::LitePeer&>(peer);
	int calls = 0;
	int largest = 0;
	while(!listener.has(StatusCode::DISCONNECT) && calls < 2000)
	{
		for(int n = 0; n < 100; ++n)
			ASSERT_TRUE(lite.opRaiseEvent(false, content, 3));
		peer.service();
		largest = std::max(largest, peer.getQueuedOutgoingCommands());
		discardSent();
		++calls;
	}
	ASSERT_TRUE(listener.has(StatusCode::DISCONNECT));
	EXPECT_LE(largest, PeerBase::MAX_QUEUED_COMMANDS + 100);
	std::vector<int> end(listener.statuses.end() - 2, listener.statuses.end());
	EXPECT_EQ(end, (std::vector<int>{StatusCode::RECEIVE_ERROR, StatusCode::DISCONNECT}));
	EXPECT_EQ(listener.linesWith(L"closing the stream: more than"), 1);
	EXPECT_EQ(peer.getPeerState(), PeerState::DISCONNECTED);
}

TEST_F(UdpPeerTest, checksummedDatagramsThatFailTheirCheckEndTheStreamAsUndecodable)
{
	handshake(true);
	// In turn every 10 ms: a datagram whose checksum is wrong, and one cut inside its checksum.
	Bytes const event = command(6, 0, 1, 2, eventMessage(1));
	Bytes const cut = {0x00, 0x07, 0xCC, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
	int const start = gUdpNow;
	int datagrams = 0;
	while(!listener.has(StatusCode::DISCONNECT) && gUdpNow - start < 30000)
	{
		gUdpNow += 10;
		if(datagrams++ % 2)
			sendto(fd, cut.data(), cut.size(), 0, reinterpret_cast<sockaddr*>(&client), sizeof(client));
		else
			sendDatagram({event}, challenge, true, true);
		peer.service();
		discardSent();
	}
	ASSERT_TRUE(listener.has(StatusCode::DISCONNECT));
	EXPECT_EQ(datagrams, PeerBase::MAX_DECODE_FAILURES_IN_A_ROW);
	EXPECT_EQ(peer.getPeerBase()->getPacketLossByCrc(), datagrams / 2);
	std::vector<int> end(listener.statuses.end() - 2, listener.statuses.end());
	EXPECT_EQ(end, (std::vector<int>{StatusCode::RECEIVE_ERROR, StatusCode::DISCONNECT}));
	EXPECT_EQ(listener.linesWith(L"due to wrong mCRC"), 1);
	EXPECT_EQ(listener.linesWith(L"no checksummed datagram header"), 1);
	EXPECT_TRUE(listener.events.empty());
}
