#pragma once
namespace Relay { namespace Realtime { namespace Internal {

// Notices of the socket layer to its peer.
class RealtimeConnectListener
{
public:
	virtual void onConnect(int errorCode) = 0;
	virtual void onReceiveData(unsigned char* data, int size, int errorCode) = 0;
	virtual void onSendCommands(int errorCode) = 0;
	virtual ~RealtimeConnectListener() {}
};

} } }
