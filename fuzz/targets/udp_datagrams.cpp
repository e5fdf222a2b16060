// Datagrams from the server into a UDP peer that is connecting or connected: the first
// byte picks the state, the rest is split into datagrams at two-byte lengths; the peer
// then dispatches, acknowledges and resends as its clock moves on.
#include "FuzzTarget.h"
#include "realtime/common/Clock.h"
#include "realtime/peer/BigEndian.h"
#include "realtime/peer/StatusCode.h"
#include "realtime/peer/UdpPeer.h"
#include <vector>

using namespace Relay::Common;
using namespace Relay::Realtime;
using namespace Relay::Realtime::Internal;

namespace {

int gNow = 1000000;
int fakeNow() { return gNow; }

struct UdpQuiet : RealtimeListener {
    void debugReturn(DebugLevel::DebugLevel, JString const&) override { }
    void onOperationResponse(OperationResponse const&) override { }
    void onStatusChanged(int) override { }
    void onEvent(EventData const&) override { }
};

struct HandDrivenUdpPeer : UdpPeer {
    using UdpPeer::UdpPeer;
    void open(int state)
    {
        reset();
        mPeerState = state;
    }
};

} // namespace

E2D_FUZZ_TARGET(udp_datagrams)
{
    if (size < 1)
        return 0;
    gNow = 1000000;
    Helpers::setTimeSource(&fakeNow);
    UdpQuiet quiet;
    Logger logger(DebugLevel::ALL);
    logger.setListener(quiet);
    {
        HandDrivenUdpPeer peer(quiet, logger);
        peer.open(data[0] & 1 ? PeerState::CONNECTED : PeerState::CONNECTING);
        peer.onConnect(0);
        peer.sendOutgoingCommands();
        size_t at = 1;
        while (at + 2 <= size) {
            size_t length = (size_t(data[at]) << 8) | data[at + 1];
            at += 2;
            if (length > size - at)
                length = size - at;
            // The header's challenge is the peer's own, so the commands are read.
            std::vector<unsigned char> datagram(data + at, data + at + length);
            if (datagram.size() >= 12)
                BigEndian::put32(datagram.data() + 8, peer.getChallenge());
            peer.onReceiveData(datagram.data(), static_cast<int>(datagram.size()), 0);
            while (peer.dispatchIncomingCommands()) { }
            gNow += 250;
            peer.sendOutgoingCommands();
            at += length;
        }
    }
    Helpers::setTimeSource(nullptr);
    return 0;
}
