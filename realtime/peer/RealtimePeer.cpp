/*
 * Forwards an application's calls to the one transport peer that the constructor creates, and owns
 * both that peer and the logger handed to it. The operations first pass RL_REQUIRE_TRANSPORT,
 * which logs an error and returns early when there is no peer, while the small getters and setters
 * fall back silently to 0, false or doing nothing. Queues, timing and connection state live in the
 * transport peer, so nothing here has to be kept in step with it.
 */
#include "realtime/peer/RealtimePeer.h"
#include "realtime/common/Clock.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/peer/TPeer.h"
#include "realtime/peer/UdpPeer.h"

namespace Relay { namespace Realtime {

using namespace Common;

RealtimePeer::RealtimePeer(RealtimeListener& listener, unsigned char connectionProtocol)
	: mLogger(DebugLevel::WARNINGS), mPeerBase(nullptr)
{
	// The logger gets its listener before it is passed to the transport, so it is ready to report
	// from the peer's constructor onwards.
	mLogger.setListener(listener);
	// TCP is the only value tested for: 1 gives a TPeer, while 0 and an unknown value such as 7
	// both give a UDP peer.
	if(connectionProtocol == ConnectionProtocol::TCP)
		mPeerBase = MemoryManagement::allocate<Internal::TPeer>(listener, mLogger);
	else
		mPeerBase = createUdpPeer(listener, mLogger);
}

RealtimePeer::~RealtimePeer()
{
	// The peer was given a reference to mLogger, so it goes here in the destructor body, while the
	// members still exist.
	MemoryManagement::deallocate(mPeerBase);
}

Internal::PeerBase* RealtimePeer::createUdpPeer(RealtimeListener& listener, Logger const& logger)
{
	return MemoryManagement::allocate<Internal::UdpPeer>(listener, logger);
}

// Void methods pass an empty argument, which leaves a bare return. The do/while(0) makes the
// expansion one statement that takes the caller's semicolon.
#define RL_REQUIRE_TRANSPORT(result) \
	do { if(!mPeerBase) { RL_LOG(mLogger, DebugLevel::ERRORS, L"failed: no transport for this connection protocol"); return result; } } while(0)

bool RealtimePeer::connect(JString const& serverAddress, unsigned char const* appID)
{
	RL_REQUIRE_TRANSPORT(false);
	return mPeerBase->connect(serverAddress.cstr(), appID);
}

void RealtimePeer::disconnect()
{
	RL_LOG(mLogger, DebugLevel::ALL, L"");
	RL_REQUIRE_TRANSPORT();
	mPeerBase->disconnect();
}

void RealtimePeer::service(bool dispatch)
{
	RL_REQUIRE_TRANSPORT();
	mPeerBase->service(dispatch);
}

void RealtimePeer::serviceBasic()
{
	RL_REQUIRE_TRANSPORT();
	mPeerBase->serviceBasic();
}

bool RealtimePeer::opCustom(OperationRequest const& request, bool sendReliable, unsigned char channelId, bool encrypt)
{
	RL_REQUIRE_TRANSPORT(false);
	return mPeerBase->opCustom(&request, sendReliable, channelId, encrypt, MessageType::OPERATION);
}

bool RealtimePeer::sendOutgoingCommands() { RL_REQUIRE_TRANSPORT(false); return mPeerBase->sendOutgoingCommands(); }
bool RealtimePeer::sendAcksOnly() { RL_REQUIRE_TRANSPORT(false); return mPeerBase->sendAcksOnly(); }
bool RealtimePeer::dispatchIncomingCommands() { RL_REQUIRE_TRANSPORT(false); return mPeerBase->dispatchIncomingCommands(); }
bool RealtimePeer::establishEncryption() { RL_REQUIRE_TRANSPORT(false); return mPeerBase->establishEncryption(); }
void RealtimePeer::fetchServerTimestamp() { RL_REQUIRE_TRANSPORT(); mPeerBase->fetchServerTimestamp(); }

// Also switches counting on, so on a peer whose statistics were off this call starts the
// collection.
void RealtimePeer::resetTrafficStats()
{
	RL_REQUIRE_TRANSPORT();
	mPeerBase->resetTrafficStats();
	mPeerBase->setTrafficStatsEnabled(true);
}

void RealtimePeer::resetTrafficStatsMaximumCounters()
{
	RL_REQUIRE_TRANSPORT();
	mPeerBase->resetTrafficStatsMaximumCounters();
}

// Without a transport the text is empty and nothing is logged. The elapsed time is cut to whole
// seconds, so 1999 ms shows as 1sec.
JString RealtimePeer::vitalStatsToString(bool all) const
{
	if(!mPeerBase)
		return JString();
	JString s = JString(L"Rtt(variance): ") + mPeerBase->getRoundTripTime() + L"(" + mPeerBase->getRoundTripTimeVariance()
		+ L"). Ms since last receive: " + timeDiff(getTimeUnix(), mPeerBase->getTimestampOfLastReceive())
		+ L". Stats elapsed: " + static_cast<int>(mPeerBase->getTrafficStatsEnabledTime() / 1000) + L"sec.\n"
		+ mPeerBase->getTrafficStatsGameLevel()->toStringVitalStats();
	if(all)
		s += JString(L"\nIncoming: ") + mPeerBase->getTrafficStatsIncoming()->toString() + L"\nOutgoing: "
			+ mPeerBase->getTrafficStatsOutgoing()->toString();
	return s;
}

// The fallback 0 equals PeerState::DISCONNECTED, so an object without a transport reads as
// disconnected.
int RealtimePeer::getPeerState() const { return mPeerBase ? mPeerBase->getPeerState() : 0; }
int RealtimePeer::getRoundTripTime() const { return mPeerBase ? mPeerBase->getRoundTripTime() : 0; }
int RealtimePeer::getRoundTripTimeVariance() const { return mPeerBase ? mPeerBase->getRoundTripTimeVariance() : 0; }
int RealtimePeer::getServerTime() const { return mPeerBase ? mPeerBase->getServerTime() : 0; }
int RealtimePeer::getServerTimeOffset() const { return mPeerBase ? mPeerBase->getServerTimeOffset() : 0; }
int RealtimePeer::getQueuedIncomingCommands() const { return mPeerBase ? mPeerBase->getQueuedIncomingCommands() : 0; }
int RealtimePeer::getQueuedOutgoingCommands() const { return mPeerBase ? mPeerBase->getQueuedOutgoingCommands() : 0; }
int RealtimePeer::getByteCountLastOperation() const { return mPeerBase ? mPeerBase->getByteCountLastOperation() : 0; }
int RealtimePeer::getBytesOut() const { return mPeerBase ? mPeerBase->getBytesOut() : 0; }
int RealtimePeer::getBytesIn() const { return mPeerBase ? mPeerBase->getBytesIn() : 0; }
bool RealtimePeer::getIsEncryptionAvailable() const { return mPeerBase && mPeerBase->getIsEncryptionAvailable(); }
void RealtimePeer::setDisconnectTimeout(int ms) { if(mPeerBase) mPeerBase->setDisconnectTimeout(ms); }
void RealtimePeer::setTimePingInterval(int ms) { if(mPeerBase) mPeerBase->setTimePingInterval(ms); }

} }
