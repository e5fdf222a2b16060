// A server that answers the init message and then never stops sending: each service call
// reads a bounded amount and returns, and the client ends the connection as a broken stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FloodServer.h"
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
		// Frames of a type the client drops, each 64 KiB.
		{"frames", [] {
			 std::vector<uint8_t> f = {0xFB, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01};
			 f.resize(64 * 1024, 0x00);
			 return f;
		 }()},
	};
	for(Case const& c : cases)
	{
		rltest::FloodServer server(c.pattern);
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
