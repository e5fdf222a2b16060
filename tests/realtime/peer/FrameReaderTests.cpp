/*
 * Pushes raw bytes through a local socket pair into the connection's stream reader and checks what
 * the listener gets: whole units with the frame header taken off, or an error. A frame is FB, a
 * four-byte length that counts the seven header bytes too, two more bytes and the payload; a ping
 * reply is F0 and eight bytes with no header. The fuzz test hands the units on to a TPeer, which
 * decodes and dispatches them.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>
#include "realtime/peer/RealtimeConnect.h"
#include "realtime/peer/TPeer.h"
#include "../common/TestBytes.h"

using namespace Relay::Common;
using namespace Relay::Realtime;
using namespace Relay::Realtime::Internal;
using rltest::hex;

namespace {
typedef unsigned char uchar;

// A nonzero error is recorded alone and its data ignored; otherwise the bytes are copied, so a
// unit stays readable after the callback returns.
struct Units : RealtimeConnectListener
{
	std::vector<std::vector<uchar>> units;
	std::vector<int> errors;
	void onConnect(int) override {}
	void onReceiveData(uchar* data, int size, int error) override
	{
		if(error)
			errors.push_back(error);
		else
			units.emplace_back(data, data + size);
	}
	void onSendCommands(int) override {}
};

// A stream socket connection fed from the other end of a local socket pair.
struct FedConnect : TConnect
{
	using TConnect::TConnect;
	// -1 means open() has not run, and the destructor then closes nothing.
	int feed = -1;
	void open()
	{
		int pair[2];
		ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
		mSocket = pair[0];
		// service() is often called with only part of a frame there to read; a blocking socket
		// could hang this single-threaded test.
		fcntl(mSocket, F_SETFL, fcntl(mSocket, F_GETFL, 0) | O_NONBLOCK);
		feed = pair[1];
		mState.store(ConnectionState::CONNECTED);
	}
	// MSG_NOSIGNAL turns a write to a closed end into a failed assertion instead of a SIGPIPE that
	// kills the test program.
	void write(std::vector<uchar> const& bytes) { ASSERT_EQ(::send(feed, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size())); }
	~FedConnect() override { if(feed >= 0) ::close(feed); }
};

struct ReaderLines : BaseListener
{
	std::vector<std::wstring> lines;
	void debugReturn(DebugLevel::DebugLevel, JString const& text) override { lines.push_back(text.cstr()); }
};

struct ReaderQuiet : RealtimeListener
{
	int events = 0, responses = 0;
	void debugReturn(DebugLevel::DebugLevel, JString const&) override {}
	void onOperationResponse(OperationResponse const&) override { ++responses; }
	void onStatusChanged(int) override {}
	void onEvent(EventData const&) override { ++events; }
};
}

TEST(FrameReader, piecesAreJoinedIntoWholeUnits)
{
	Units listener;
	FedConnect c(listener);
	c.open();
	// Two frames with a ping reply between them: 0C is 12, seven header bytes and five of payload,
	// and 09 is seven and two. The ping reply fills indexes 12 to 20.
	std::vector<uchar> stream = hex("FB 00 00 00 0C 00 01 F3 04 05 00 00 F0 00 00 00 01 00 00 00 02 FB 00 00 00 09 00 01 F3 01");
	for(size_t i=0; i<stream.size(); ++i)
	{
		c.write({stream[i]});
		c.service();
		// The ping reply comes out once its ninth byte is in, not after seven or eight.
		if(i == 18 || i == 19)
		{
			EXPECT_EQ(listener.units.size(), 1u) << i;
		}
	}
	ASSERT_EQ(listener.units.size(), 3u);
	EXPECT_EQ(listener.units[0], hex("F3 04 05 00 00"));
	EXPECT_EQ(listener.units[1], hex("F0 00 00 00 01 00 00 00 02"));
	EXPECT_EQ(listener.units[2], hex("F3 01"));
	EXPECT_TRUE(listener.errors.empty());
}

TEST(FrameReader, badLengthsCloseTheStream)
{
	// Refused lengths: one near the largest int, 7 (a header with no payload), 0, and 0x100001,
	// one byte over 1 MiB.
	char const* headers[] = {"FB 7F FF FF FF 00 01", "FB 00 00 00 07 00 01", "FB 00 00 00 00 00 01", "FB 00 10 00 01 00 01"};
	for(char const* h : headers)
	{
		Units listener;
		ReaderLines lines;
		Logger logger(DebugLevel::ERRORS);
		logger.setListener(lines);
		FedConnect c(listener);
		c.setLogger(&logger);
		c.open();
		c.write(hex(h));
		c.service();
		EXPECT_EQ(listener.errors, std::vector<int>{SocketResult::ERROR}) << h;
		EXPECT_EQ(c.getState(), ConnectionState::IDLE) << h;
		ASSERT_EQ(lines.lines.size(), 1u) << h;
		EXPECT_NE(lines.lines[0].find(L"frame length"), std::wstring::npos) << h;
	}
}

TEST(FrameReader, boundedFuzzOfStreamsAndMessages)
{
	std::vector<uchar> seed = hex(
		"FB 00 00 00 1D 00 01 F3 04 07 00 02 F5 68 00 01 62 01 69 00 00 00 05 FE 69 00 00 00 02 "
		"F0 00 00 13 88 00 0F 42 40 "
		"FB 00 00 00 15 00 01 F3 03 FF 00 00 2A 00 01 FE 69 00 00 00 01 "
		"FB 00 00 00 09 00 01 F3 01");
	unsigned state = 4242;
	// The fixed start value repeats the same edits in each run; the shift drops the generator's
	// low bits, which repeat after short periods.
	auto next = [&state] { state = state * 1103515245u + 12345u; return state >> 10; };
	ReaderQuiet quiet;
	Logger logger(DebugLevel::ALL);
	logger.setListener(quiet);
	TPeer peer(quiet, logger);
	// The seed itself must be a clean stream: its two messages dispatch, nothing is refused.
	auto frames = [](std::vector<uchar> const& stream, Units& listener) {
		FedConnect c(listener);
		c.open();
		c.write(stream);
		::shutdown(c.feed, SHUT_WR);
		// With the write side shut, the reader meets the end of the stream after the last byte.
		// The loop ends at the first error or state change, and after eight rounds in any case.
		for(int round=0; round<8 && c.getState() == ConnectionState::CONNECTED && listener.errors.empty(); ++round)
			c.service();
	};
	{
		Units listener;
		frames(seed, listener);
		// Event, ping reply, response and the two-byte F3 01.
		ASSERT_EQ(listener.units.size(), 4u);
		for(auto& unit : listener.units)
		{
			peer.onReceiveData(unit.data(), static_cast<int>(unit.size()), 0);
			while(peer.dispatchIncomingCommands())
				;
		}
		ASSERT_EQ(quiet.events, 1);
		ASSERT_EQ(quiet.responses, 1);
	}
	for(int iter=0; iter<2000; ++iter)
	{
		std::vector<uchar> stream = seed;
		int edits = 1 + static_cast<int>(next() % 5);
		for(int e=0; e<edits; ++e)
		{
			// The seed has 68 bytes and at most five are erased, so the modulus is never zero.
			size_t at = next() % stream.size();
			switch(next() % 3)
			{
			case 0: stream[at] = static_cast<uchar>(next()); break;
			case 1: stream.erase(stream.begin() + static_cast<long>(at)); break;
			default: stream.insert(stream.begin() + static_cast<long>(at), static_cast<uchar>(next())); break;
			}
		}
		Units listener;
		frames(stream, listener);
		for(auto& unit : listener.units)
		{
			peer.onReceiveData(unit.data(), static_cast<int>(unit.size()), 0);
			while(peer.dispatchIncomingCommands())
				;
		}
	}
	EXPECT_GT(quiet.events + quiet.responses, 0);
}
