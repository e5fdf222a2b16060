/*
 * Declares the application's handle on a connection: virtual operations to connect, send, dispatch
 * and disconnect, and plain getters for state and counters. The constructor fixes the transport
 * for the object's whole life, and connect and service then drive it. The listener is taken by
 * reference and so has to outlive this object.
 */
#pragma once
// What an application holds: a logger and one transport peer, chosen by protocol.
#include "realtime/peer/PeerBase.h"

namespace Relay { namespace Realtime {

namespace ConnectionProtocol {
const unsigned char UDP = 0;
const unsigned char TCP = 1;
}

class RealtimePeer
{
public:
	RealtimePeer(RealtimeListener& listener, unsigned char connectionProtocol);
	virtual ~RealtimePeer();
	// A copy would hold the same mPeerBase, and both destructors would free it.
	RealtimePeer(RealtimePeer const&) = delete;
	RealtimePeer& operator=(RealtimePeer const&) = delete;

	virtual bool connect(Common::JString const& serverAddress, unsigned char const* appID = nullptr);
	virtual void disconnect();
	virtual void service(bool dispatchIncomingCommands = true);
	virtual void serviceBasic();
	virtual bool opCustom(OperationRequest const& request, bool sendReliable, unsigned char channelId = 0, bool encrypt = false);
	virtual bool sendOutgoingCommands();
	virtual bool sendAcksOnly();
	virtual bool dispatchIncomingCommands();
	virtual bool establishEncryption();
	virtual void fetchServerTimestamp();
	virtual void resetTrafficStats();
	virtual void resetTrafficStatsMaximumCounters();
	virtual Common::JString vitalStatsToString(bool all) const;

	int getPeerState() const;
	int getRoundTripTime() const;
	int getRoundTripTimeVariance() const;
	int getServerTime() const;
	int getServerTimeOffset() const;
	int getQueuedIncomingCommands() const;
	int getQueuedOutgoingCommands() const;
	int getByteCountLastOperation() const;
	int getBytesOut() const;
	int getBytesIn() const;
	bool getIsEncryptionAvailable() const;
	void setDisconnectTimeout(int ms);
	void setTimePingInterval(int ms);
	Common::Logger& getLogger() { return mLogger; }
	// Lends the peer without giving up ownership; the pointer is dead once this object is
	// destroyed.
	Internal::PeerBase* getPeerBase() const { return mPeerBase; }
protected:
	static Internal::PeerBase* createUdpPeer(RealtimeListener& listener, Common::Logger const& logger);
	// Declared before mPeerBase, so it is constructed before the peer that refers to it.
	Common::Logger mLogger;
	Internal::PeerBase* mPeerBase;
};

} }
