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
	// so a server that floods the client cannot stretch the caller's frame.
	static constexpr int MAX_DISPATCH_PER_SERVICE = 256;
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
	// Logs a message the peer cannot decode, once per kind (its format); see RL_LOG_DECODE_FAILURE.
	void logDecodeFailure(char const* file, char const* function, unsigned int line, wchar_t const* format, ...);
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

private:
	struct DecodeFailureKind
	{
		wchar_t const* format = nullptr;
		Common::JString first;
		int repeats = 0;
		int since = 0;
	};
	static const int DECODE_FAILURE_KINDS = 12;
	DecodeFailureKind mDecodeFailures[DECODE_FAILURE_KINDS];
};

} } }

// An error about received bytes that a server may repeat without end.
#define RL_LOG_DECODE_FAILURE(...) logDecodeFailure(__FILE__, __func__, __LINE__, __VA_ARGS__)
