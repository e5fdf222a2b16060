// A TCP stream from the server: the frame reader cuts it into units over a local socket
// pair, the peer queues and dispatches what comes out.
#include "FuzzTarget.h"
#include "realtime/peer/RealtimeConnect.h"
#include "realtime/peer/TPeer.h"
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace Relay::Common;
using namespace Relay::Realtime;
using namespace Relay::Realtime::Internal;

namespace {

struct Quiet : RealtimeListener {
    void debugReturn(DebugLevel::DebugLevel, JString const&) override { }
    void onOperationResponse(OperationResponse const&) override { }
    void onStatusChanged(int) override { }
    void onEvent(EventData const&) override { }
};

// Hands each unit the frame reader cuts out to the peer at once.
struct Forward : RealtimeConnectListener {
    explicit Forward(TPeer& p)
        : peer(p)
    {
    }
    void onConnect(int) override { }
    void onReceiveData(unsigned char* bytes, int length, int error) override
    {
        peer.onReceiveData(bytes, length, error);
        while (peer.dispatchIncomingCommands()) { }
    }
    void onSendCommands(int) override { }
    TPeer& peer;
};

// A stream connection fed from the other end of a local socket pair.
struct FedConnect : TConnect {
    using TConnect::TConnect;
    bool open(int* feed)
    {
        int pair[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, pair) != 0)
            return false;
        mSocket = pair[0];
        fcntl(mSocket, F_SETFL, fcntl(mSocket, F_GETFL, 0) | O_NONBLOCK);
        *feed = pair[1];
        mState.store(ConnectionState::CONNECTED);
        return true;
    }
};

} // namespace

E2D_FUZZ_TARGET(tcp_frames)
{
    // A socket pair's buffer holds a few hundred kilobytes; longer streams add nothing.
    if (size > 65536)
        return 0;
    Quiet quiet;
    // At the game's level: formatting every unit's trace lines at ALL took more than half of an
    // input's time, and they hold nothing of the stream but its lengths.
    Logger logger(DebugLevel::WARNINGS);
    logger.setListener(quiet);
    TPeer peer(quiet, logger);
    Forward forward(peer);
    FedConnect c(forward);
    c.setLogger(&logger);
    int feed = -1;
    if (!c.open(&feed))
        return 0;
    if (size)
        ::send(feed, data, size, MSG_NOSIGNAL);
    ::shutdown(feed, SHUT_WR);
    for (int round = 0; round < 64 && c.getState() == ConnectionState::CONNECTED; ++round)
        c.service();
    ::close(feed);
    return 0;
}
