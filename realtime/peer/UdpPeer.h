/*
 * Plugs a datagram transport into PeerBase by overriding its virtual calls, so callers holding a
 * PeerBase can drive it without knowing the concrete type. Commands are held as UdpCommand values:
 * acknowledgements wait in a FIFO of their own, while reliable commands already sent sit in a
 * separate vector. The private helpers work on these shared fields.
 */
#pragma once
// The UDP transport: handshake, channels, acknowledgements and resends, fragments,
// ordered dispatch, pings and an orderly disconnect.
#include "realtime/peer/PeerBase.h"
#include "realtime/peer/UdpCommand.h"

namespace Relay { namespace Realtime { namespace Internal {

class UdpPeer : public PeerBase
{
public:
	UdpPeer(RealtimeListener& listener, Common::Logger const& logger);
	// Once the PeerBase destructor runs, virtual calls no longer reach the overrides declared
	// here, so teardown that needs this class's fields has to be done by this point.
	~UdpPeer() override;

	void onConnect(int errorCode) override;
	void onReceiveData(unsigned char* data, int size, int errorCode) override;
	bool startConnection(char const* address) override;
	void disconnect() override;
	void serviceBasic() override;
	bool sendOutgoingCommands() override;
	bool sendAcksOnly() override;
	bool dispatchIncomingCommands() override;
	void fetchServerTimestamp() override;
	int getSentCountAllowance() const override { return mSentCountAllowance; }
	// Stores n as given, with no range check, so zero and negative values are kept too.
	void setSentCountAllowance(int n) override { mSentCountAllowance = n; }
	int getIncomingReliableCommandsCount() const override;
	int getQueuedIncomingCommands() const override;
	int getQueuedOutgoingCommands() const override;
	int getResentReliableCommands() const override { return mResentReliableCommands; }
	int getLimitOfUnreliableCommands() const override { return mLimitOfUnreliableCommands; }
	void setLimitOfUnreliableCommands(int n) override { mLimitOfUnreliableCommands = n; }
	short getAssignedPeerID() const { return mPeerID; }
	int getChallenge() const { return mChallenge; }
	int getConnectionTime() const { return mTimeInt; }
protected:
	void cleanup() override;
	void reset() override;
	void send(unsigned char commandType, unsigned char* data, unsigned int size, unsigned char channelId) override;
	void clearAllQueues() override;
	void loseStream() override;

private:
	typedef Common::JVector<UdpCommand> Commands;
	typedef Common::FifoQueue<UdpCommand> CommandQueue;
	UdpChannel* channelFor(unsigned char channelId);
	void queueOutgoingReliableCommand(UdpCommand& command);
	void queueOutgoingUnreliableCommand(UdpCommand& command);
	void queueOutgoingAcknowledgement(UdpCommand const& command);
	void queueSentReliableCommand(UdpCommand const& command);
	bool queueIncomingCommand(UdpCommand const& command);
	bool storeIncomingCommand(UdpChannel& channel, UdpCommand const& command, bool reliable);
	static void sortLastElementInQueue(Commands& list, bool byReliableNumber);
	// A command is identified by number and channel together; the number alone is not enough to
	// pick one.
	bool removeSentReliableCommand(int number, unsigned char channelId, UdpCommand* out);
	// Accepts only the FIFO type, so mSentReliableCommandsList, a vector, cannot be passed
	// directly.
	int serializeToBuffer(CommandQueue& queue);
	// Commands held for the server and from it: what the queue bounds weigh.
	unsigned int incomingCommandCount() const;
	unsigned int outgoingCommandCount() const;
	void sendDataInternal();
	void sendInFragments(unsigned char const* data, int size, unsigned char channelId);
	void execute(UdpCommand const& command);
	bool beginDatagram();
	void cleanupNonHierarchical();
	void releaseChannels();
	int now() const;

	CommandQueue mOutgoingAcknowledgementsList;
	Commands mSentReliableCommandsList;
	UdpChannel* mChannels;
	// One byte wide: it holds 0 to 255, and one more increment after 255 wraps it to 0.
	unsigned char mUdpCommandCount;
	unsigned char* mUdpBuffer;
	int mUdpBufferIndex;
	int mResentReliableCommands;
	int mTimeInt;
	int mTimeoutInt;
	int mServerSentTime;
	int mSentCountAllowance;
	int mLimitOfUnreliableCommands;
};

} } }
