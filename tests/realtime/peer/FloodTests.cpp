// A server that answers the init message and then never stops sending: each service call
// reads a bounded amount and returns, and the client ends the connection as a broken stream.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "realtime/common/Clock.h"
#include "realtime/lite/LitePeer.h"
#include "realtime/peer/RealtimeConnect.h"

using namespace Relay::Common;
using namespace Relay::Realtime;
using namespace Relay::Lite;
using Relay::Realtime::Internal::RealtimeConnect;

namespace {

int floodNow()
{
	return 2000000;
}

// Sends `pattern` over and over, as fast as the client takes it, once the init message came.
class FloodServer
{
public:
	explicit FloodServer(std::vector<uint8_t> pattern)
		: mPattern(std::move(pattern))
	{
		mListen = ::socket(AF_INET, SOCK_STREAM, 0);
		sockaddr_in a{};
		a.sin_family = AF_INET;
		a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
		socklen_t length = sizeof(a);
		if(bind(mListen, reinterpret_cast<sockaddr*>(&a), sizeof(a)) == 0 && listen(mListen, 1) == 0 && getsockname(mListen, reinterpret_cast<sockaddr*>(&a), &length) == 0)
			mPort = ntohs(a.sin_port);
		mThread = std::thread([this] { run(); });
	}
	~FloodServer()
	{
		mStop = true;
		::shutdown(mListen, SHUT_RDWR);
		mThread.join();
		::close(mListen);
	}
	std::wstring address() const { return L"127.0.0.1:" + std::to_wstring(mPort); }
	bool ended() const { return mEnded; }

private:
	// Blocks until the client took everything or is gone.
	static bool writeAll(int c, std::vector<uint8_t> const& bytes)
	{
		for(size_t off = 0; off < bytes.size();)
		{
			ssize_t n = send(c, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
			if(n <= 0)
				return false;
			off += static_cast<size_t>(n);
		}
		return true;
	}
	void run()
	{
		int c = accept(mListen, nullptr, nullptr);
		if(c < 0)
			return;
		// The init frame is 48 bytes; then the init response, then the flood.
		std::vector<uint8_t> init(48);
		size_t got = 0;
		while(got < init.size())
		{
			ssize_t n = recv(c, init.data() + got, init.size() - got, 0);
			if(n <= 0)
				break;
			got += static_cast<size_t>(n);
		}
		std::vector<uint8_t> const initResponse = {0xFB, 0x00, 0x00, 0x00, 0x09, 0x00, 0x01, 0xF3, 0x01};
		bool ok = writeAll(c, initResponse);
		std::vector<uint8_t> burst;
		while(burst.size() < 64 * 1024)
			burst.insert(burst.end(), mPattern.begin(), mPattern.end());
		while(ok && !mStop)
			ok = writeAll(c, burst);
		mEnded = true;
		::close(c);
	}

	std::vector<uint8_t> mPattern;
	int mListen = -1;
	int mPort = 0;
	std::atomic<bool> mStop{false};
	std::atomic<bool> mEnded{false};
	std::thread mThread;
};

struct FloodedPlayer : RealtimeListener
{
	std::vector<int> statuses;
	std::vector<std::wstring> lines;
	LitePeer peer{*this, ConnectionProtocol::TCP};
	void debugReturn(DebugLevel::DebugLevel, JString const& line) override { lines.push_back(line.cstr()); }
	void onOperationResponse(OperationResponse const&) override { }
	void onStatusChanged(int s) override { statuses.push_back(s); }
	void onEvent(EventData const&) override { }
	bool has(int status) const { return std::find(statuses.begin(), statuses.end(), status) != statuses.end(); }
};
}

TEST(RealtimeFlood, aServerThatNeverStopsSendingIsReadInBoundedStepsAndLeftAsABrokenStream)
{
	Helpers::setTimeSource(&floodNow);
	struct Case
	{
		char const* name;
		std::vector<uint8_t> pattern;
	} cases[] = {
		// The stream: ping replies without end.
		{"ping replies", {0xF0, 0, 0, 0, 1, 0, 0, 0, 1, 0xF0, 0, 0, 0, 2, 0, 0, 0, 3}},
		// Frames of a type the client drops, each 4 KiB.
		{"frames", [] {
			 std::vector<uint8_t> f = {0xFB, 0x00, 0x00, 0x10, 0x00, 0x00, 0x01};
			 f.resize(4096, 0x00);
			 return f;
		 }()},
	};
	for(Case const& c : cases)
	{
		FloodServer server(c.pattern);
		FloodedPlayer player;
		ASSERT_TRUE(player.peer.connect(JString(server.address().c_str())));
		int calls = 0;
		int largestStep = 0;
		// Each call returns after its budget: the frame loop goes on until the client gives up.
		while(!player.has(StatusCode::DISCONNECT) && calls < 200000)
		{
			int before = player.peer.getBytesIn();
			player.peer.service();
			largestStep = std::max(largestStep, player.peer.getBytesIn() - before);
			++calls;
		}
		ASSERT_TRUE(player.has(StatusCode::DISCONNECT)) << c.name;
		EXPECT_LE(largestStep, RealtimeConnect::READ_BUDGET + 9) << c.name;
		EXPECT_GE(player.peer.getBytesIn(), RealtimeConnect::MAX_BACKLOG) << c.name;
		std::vector<int> end(player.statuses.end() - 2, player.statuses.end());
		EXPECT_EQ(end, (std::vector<int>{StatusCode::RECEIVE_ERROR, StatusCode::DISCONNECT})) << c.name;
		EXPECT_TRUE(std::any_of(player.lines.begin(), player.lines.end(),
			[](std::wstring const& l) { return l.find(L"keeps sending faster than it is read") != std::wstring::npos; }))
			<< c.name;
		EXPECT_EQ(player.peer.getPeerState(), PeerState::DISCONNECTED) << c.name;
	}
	Helpers::setTimeSource(nullptr);
}
