#pragma once
// Transport-independent core of a peer: connection state, time-outs, pings, round-trip
// estimate, message dispatch to the listener and traffic statistics.
#include "realtime/common/CharString.h"
#include "realtime/common/JString.h"
#include "realtime/common/Logger.h"
#include "realtime/peer/MessageCodec.h"
#include "realtime/peer/RealtimeConnect.h"
#include "realtime/peer/RealtimeListener.h"
#include "realtime/peer/StatusCode.h"
#include "realtime/peer/TrafficStats.h"

namespace Relay { namespace Realtime { namespace Internal {

// The kinds of received bytes a peer cannot decode, one for each place that meets one: each
// kind is logged once and its repeats counted, so its storage is sized by this list.
namespace DecodeFailure {
enum Kind
{
	SHORT_MESSAGE,
	MESSAGE_MAGIC,
	ENCRYPTED_WITHOUT_KEY,
	UNDECRYPTABLE,
	CUT_RESPONSE,
	UNEXPECTED_RESPONSE_TYPE,
	CUT_EVENT,
	FRAME_MAGIC,
	DATAGRAM_HEADER,
	DATAGRAM_CRC_HEADER,
	DATAGRAM_CRC,
	DATAGRAM_CHALLENGE,
	DATAGRAM_COMMAND,
	FRAGMENT_SIZE,
	NO_SUCH_CHANNEL,
	KIND_COUNT
};
}

class PeerBase : public RealtimeConnectListener
{
public:
	PeerBase(RealtimeListener& listener, Common::Logger const& logger, int packageHeaderSize);
	~PeerBase() override;
	PeerBase(PeerBase const&) = delete;
	PeerBase& operator=(PeerBase const&) = delete;

	void onSendCommands(int errorCode) override;

	virtual bool connect(wchar_t const* address, unsigned char const* appID);
	virtual bool startConnection(char const* address) = 0;
	virtual void disconnect() = 0;
	virtual void stopConnection();
	virtual void service(bool dispatchIncomingCommands = true);
	virtual void serviceBasic();
	virtual bool sendOutgoingCommands() = 0;
	virtual bool sendAcksOnly() { return false; }
	virtual bool dispatchIncomingCommands() = 0;
	virtual bool opCustom(OperationRequest const* request, bool sendReliable, unsigned char channelId, bool encrypt, unsigned char msgType);
	virtual void fetchServerTimestamp() = 0;
	virtual bool establishEncryption();
	virtual int getServerTimeOffset() const { return mServerTimeOffsetIsAvailable ? mServerTimeOffset : 0; }
	virtual int getServerTime() const;
	virtual int getBytesOut() const { return mConnection ? mConnection->getBytesOut() : 0; }
	virtual int getBytesIn() const { return mConnection ? mConnection->getBytesIn() : 0; }
	virtual int getPeerState() const;
	virtual int getSentCountAllowance() const { return 0; }
	virtual void setSentCountAllowance(int) {}
	virtual int getTimePingInterval() const { return mTimePingInterval; }
	virtual void setTimePingInterval(int ms) { mTimePingInterval = ms; }
	virtual int getRoundTripTime() const { return mRoundTripTime; }
	virtual int getRoundTripTimeVariance() const { return mRoundTripTimeVariance; }
	virtual int getTimestampOfLastReceive() const { return mTimestampOfLastReceive; }
	virtual int getIncomingReliableCommandsCount() const = 0;
	virtual int getByteCountLastOperation() const { return mByteCountLastOperation; }
	virtual int getByteCountCurrentDispatch() const { return mByteCountCurrentDispatch; }
	virtual short getPeerID() const { return mPeerID; }
	virtual int getDisconnectTimeout() const { return mDisconnectTimeout; }
	virtual void setDisconnectTimeout(int ms) { mDisconnectTimeout = ms; }
	virtual int getQueuedIncomingCommands() const = 0;
	virtual int getQueuedOutgoingCommands() const = 0;
	virtual char const* getServerAdress() const { return mServerAddress.cstr(); }
	virtual bool getIsEncryptionAvailable() const { return mIsEncryptionAvailable; }
	virtual RealtimeListener* getListener() const { return &mListener; }
	virtual int getResentReliableCommands() const { return 0; }
	virtual int getLimitOfUnreliableCommands() const { return 0; }
	virtual void setLimitOfUnreliableCommands(int) {}
	virtual void setCRCEnabled(bool enabled);
	virtual bool getCrcEnabled() const { return mCrcEnabled; }
	virtual int getPacketLossByCrc() const { return mPacketLossByCrc; }

	void setTrafficStatsEnabled(bool enabled);
	long long getTrafficStatsEnabledTime() const;
	void resetTrafficStats();
	void resetTrafficStatsMaximumCounters();
	TrafficStats const* getTrafficStatsIncoming() const { return mTrafficStatsIncoming; }
	TrafficStats const* getTrafficStatsOutgoing() const { return mTrafficStatsOutgoing; }
	TrafficStatsGameLevel const* getTrafficStatsGameLevel() const { return mTrafficStatsGameLevel; }
	unsigned char const* getInitBytes() const { return mInitBytes; }

	static const unsigned char CHANNEL_COUNT = 20;
	// Received messages one service call dispatches at most; the rest wait for the next call,
	// so a server that floods the client cannot stretch the caller's frame. 256 is far more
	// than a frame of a room brings (a battle's game events come a few a frame), so a backlog
	// after a stall drains within a frame or two, and few enough that their decoding and
	// callbacks leave the frame its time.
	static constexpr int MAX_DISPATCH_PER_SERVICE = 256;
	// Commands a queue may hold after a read before the connection counts as flooded and is
	// ended as lost, which bounds what a server can make the client hold. 32 service calls'
	// worth of dispatch is more than one call's read brings even in the smallest messages (see
	// RealtimeConnect::READ_BUDGET), so only a server that outpaces the dispatch call after
	// call reaches it, never a burst after a stalled frame.
	static constexpr int MAX_QUEUED_COMMANDS = 32 * MAX_DISPATCH_PER_SERVICE;
	// Received units in a row that none decoded after which the connection is ended as lost:
	// a server sends only units the client reads, so such a run is a stream the client cannot
	// follow, and a rejected unit is no sign of life. 100 ends a server that sends one a frame
	// within two seconds, well inside the time-out, and no single slip of a server comes near.
	static constexpr int MAX_DECODE_FAILURES_IN_A_ROW = 100;
	// A kind of decode failure is logged once; its repeats are counted and reported in one
	// line when the connection ends, or at most this often while they go on.
	static constexpr int DECODE_FAILURE_REPORT_MS = 10000;

protected:
	virtual void cleanup();
	virtual void reset();
	virtual void onDisconnected();
	virtual void send(unsigned char commandType, unsigned char* data, unsigned int size, unsigned char channelId) = 0;
	virtual bool serializeOperation(OperationRequest const* request, unsigned char** data, int* size, bool encrypt, unsigned char msgType);
	virtual bool deserializeOperation(unsigned char* data, int size);
	virtual void deserializeOperationResponse(unsigned char* data, bool isEncrypted, int size, unsigned char msgType);
	virtual void deserializeEvent(unsigned char* data, bool isEncrypted, int size);
	virtual void updateRoundTripTimeAndVariance(int lastRoundTripTime);
	// A round-trip sample is a clock difference the other side chose: kept within
	// [0, MAX_ROUND_TRIP_SAMPLE] milliseconds so the timeouts built on it stay finite.
	static const int MAX_ROUND_TRIP_SAMPLE = 60000;
	static int clampRoundTripSample(int sample);
	virtual void clearAllQueues() = 0;
	virtual bool opExchangeKeysForEncryption();
	virtual void deriveSharedKey(OperationResponse const* response);
	virtual void initCallback();
	void cleanupNonHierarchical();
	// A unit that decoded came (a message handed on, a ping answered): the run of failures ends.
	virtual void onDecodedUnit() { mDecodeFailuresInARow = 0; }
	// Ends the connection the way a broken stream ends: the transport's loss statuses.
	virtual void loseStream() = 0;
	// Ends a connection whose queues hold more than MAX_QUEUED_COMMANDS (the largest incoming and
	// outgoing queue given) or whose last MAX_DECODE_FAILURES_IN_A_ROW units all failed to
	// decode, each with its line; true when it did.
	bool endBrokenStream(unsigned int incoming, unsigned int outgoing);
	// Logs a message the peer cannot decode, once per kind; see RL_LOG_DECODE_FAILURE.
	void logDecodeFailure(DecodeFailure::Kind kind, char const* file, char const* function, unsigned int line, wchar_t const* format, ...);
	// Reports the repeats counted since a kind was last logged: all of them, or only those due.
	void reportDecodeFailures(bool all);
	bool trafficStatsOn() const { return mTrafficStatsEnabledSince != 0; }
	// Plain payload of a received message, decrypted when flagged; null when it cannot be.
	unsigned char* plainPayload(unsigned char* data, bool isEncrypted, int size, int* plainSize);
	// Payload encryption with the derived key; null on failure.
	unsigned char* encryptPayload(unsigned char const* plain, int size, int* cipherSize) const;
	unsigned char* decryptPayload(unsigned char const* cipher, int size, int* plainSize) const;

	short mPeerID;
	int mChallenge;
	Common::ANSIString mServerAddress;
	int mPeerState;
	unsigned char mChannelCount;
	unsigned char mInitBytes[MessageCodec::INIT_MESSAGE_SIZE];
	RealtimeConnect* mConnection;
	int mTimeBase;
	int mDisconnectTimeout;
	int mTimeLastReceive;
	int mTimePingInterval;
	int mServerTimeOffset;
	bool mServerTimeOffsetIsAvailable;
	int mRoundTripTime;
	int mRoundTripTimeVariance;
	int mTimestampOfLastReceive;
	int mByteCountLastOperation;
	int mByteCountCurrentDispatch;
	bool mIsSendingCommand;
	unsigned char* mPrivateKey;
	int mPrivateKeyLength;
	unsigned char* mSecretKey;
	bool mIsEncryptionAvailable;
	unsigned short mWarningSizes[6];
	bool mIsInitialized;
	RealtimeListener& mListener;
	Common::Logger const& mLogger;
	bool mCrcEnabled;
	int mPacketLossByCrc;
	Internal::TrafficStatsCounter* mTrafficStatsIncoming;
	Internal::TrafficStatsCounter* mTrafficStatsOutgoing;
	Internal::TrafficStatsGameLevelCounter* mTrafficStatsGameLevel;
	long long mTrafficStatsEnabledAccumulated;
	int mTrafficStatsEnabledSince;
	int mDecodeFailuresInARow;

private:
	struct DecodeFailureRecord
	{
		bool logged = false;
		Common::JString first;
		int repeats = 0;
		int since = 0;
	};
	DecodeFailureRecord mDecodeFailures[DecodeFailure::KIND_COUNT];
};

} } }

// An error about received bytes that a server may repeat without end: the kind, then the line.
#define RL_LOG_DECODE_FAILURE(kind, ...) logDecodeFailure(DecodeFailure::kind, __FILE__, __func__, __LINE__, __VA_ARGS__)
