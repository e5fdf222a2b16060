#pragma once
#include "realtime/common/Logger.h"
#include "realtime/peer/EventData.h"
#include "realtime/peer/OperationResponse.h"

namespace Relay { namespace Realtime {

// What the application implements; every call comes on the thread that services the peer.
class RealtimeListener : public Common::BaseListener
{
public:
	~RealtimeListener() override {}
	virtual void onOperationResponse(OperationResponse const& response) = 0;
	virtual void onStatusChanged(int statusCode) = 0;
	virtual void onEvent(EventData const& event) = 0;
};

} }
