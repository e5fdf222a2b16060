#pragma once
// The client's contact with the network: address parsing, host-name lookup on a worker
// thread, a non-blocking IPv4 socket, writes that keep their unwritten rest, reads.
#include "realtime/common/CharString.h"
#include "realtime/common/Logger.h"
#include "realtime/peer/RealtimeConnectListener.h"
#include <atomic>
#include <mutex>
#include <netinet/in.h>

namespace Relay { namespace Realtime { namespace Internal {

namespace ConnectionState {
const int IDLE = 0;
const int RESOLVING = 1;
const int RESOLVED = 2;
const int CONNECTING = 3;
const int FAILED = 4;
const int CONNECTED = 5;
}

namespace SendState {
const int IDLE = 0;
const int PENDING = 1;
const int DONE = 2;
const int FAILED = 3;
}

namespace SocketResult {
const int OK = 0;
const int ERROR = -1;
const int SOCKET_FAILED = 1;
const int NO_MEMORY = 2;
const int NO_SOCKET = 10;
const int INVALID_ADDRESS = 14;
const int WOULD_BLOCK = 32;
const int NETWORK_DOWN = 534;
const int MESSAGE_TOO_LONG = 539;
const int CONNECTION_CLOSED = 540;
}

class RealtimeConnect
{
public:
	explicit RealtimeConnect(RealtimeConnectListener& listener);
	virtual ~RealtimeConnect();
	RealtimeConnect(RealtimeConnect const&) = delete;
	RealtimeConnect& operator=(RealtimeConnect const&) = delete;

	bool startConnection(char const* address);
	void stopConnection();
	virtual void service();
	int sendPackage(unsigned char const* data, int size);
	// Drops one owner; the last one destroys the object.
	void release();
	// Where the connection reports the streams it refuses; none by default.
	void setLogger(Common::Logger const* logger) { mLogger = logger; }

	int getBytesOut() const { return mBytesOut; }
	int getBytesIn() const { return mBytesIn; }
	int getError() const { return mError; }
	int getState() const { return mState.load(std::memory_order_acquire); }
	int getSendState() const { return mSendState; }
	unsigned short getPort() const { return mPort; }
	// Host-name lookups started by this process (each on its own worker thread).
	static int getLookupCount();

	// Bytes one service call reads at most (a TCP body read is cut to what is left; a
	// datagram is read whole); the rest waits for the next call, so a peer that never stops
	// sending cannot keep the caller's frame from ending.
	static constexpr int READ_BUDGET = 64 * 1024;
	// A call that stops at its budget left bytes waiting: what it read adds to the backlog,
	// a call that finds nothing more waiting takes a budget off it. A peer that keeps the
	// backlog above this (twice the largest frame) is disconnected as a broken stream.
	static constexpr int MAX_BACKLOG = 2 * 1024 * 1024;

protected:
	virtual int recvBuffer(unsigned char** data, int* size) = 0;
	virtual int sendBuffer(char const* data, int& size);
	virtual int socket() = 0;
	virtual unsigned short getDefaultPort() const = 0;
	virtual bool checkConnection() = 0;
	int recvBuffer(unsigned char* buffer, int size, int* received);
	// What the running service call may still read.
	int readRoom() const { return mReadRoom; }
	bool connect();
	static void lookupWorker(void* self);

	RealtimeConnectListener& mListener;
	Common::Logger const* mLogger = nullptr;
	int mError;
	int mSocket;
	std::atomic<int> mState;
	int mSendState;
	unsigned char* mPendingBuffer;
	int mPendingCapacity;
	int mPendingSize;
	int mBytesOut;
	int mBytesIn;
	int mReadRoom = READ_BUDGET;
	int mBacklog = 0;
	sockaddr_in mAddress;
	unsigned short mPort;
	Common::UTF8String mHostName;
	std::atomic<int> mRefCount;
	// Guards what the lookup worker hands over; an attempt number lets a stopped or
	// restarted connection ignore a late lookup result.
	std::mutex mLookupMutex;
	unsigned int mAttempt;
};

class TConnect : public RealtimeConnect
{
public:
	explicit TConnect(RealtimeConnectListener& listener);
	~TConnect() override;
	// Frames longer than this are refused (the connection is closed with an error).
	static const int MAX_FRAME_SIZE = 1 << 20;
	static const int HEADER_SIZE = 7;
	static const int PING_REPLY_SIZE = 9;
protected:
	int recvBuffer(unsigned char** data, int* size) override;
	int socket() override;
	unsigned short getDefaultPort() const override { return 4530; }
	bool checkConnection() override;
private:
	void resetReceive();
	int mRecvExpected;
	unsigned char mHeader[PING_REPLY_SIZE];
	unsigned char* mRecvBuffer;
	int mRecvCount;
};

} } }
