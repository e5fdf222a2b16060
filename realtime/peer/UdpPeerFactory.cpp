#include "realtime/peer/RealtimePeer.h"

namespace Relay { namespace Realtime {

// The UDP transport is not built yet: such a peer has no transport and refuses every call.
Internal::PeerBase* RealtimePeer::createUdpPeer(RealtimeListener&, Common::Logger const&)
{
	return nullptr;
}

} }
