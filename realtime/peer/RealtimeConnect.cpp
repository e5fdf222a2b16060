#include "realtime/peer/RealtimeConnect.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/common/Thread.h"
#include <arpa/inet.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Relay { namespace Realtime { namespace Internal {

using namespace Common;

namespace {
std::atomic<int> gLookups{0};

struct LookupRecord
{
	RealtimeConnect* connect;
	unsigned int attempt;
	char host[256];
};
}

int RealtimeConnect::getLookupCount()
{
	return gLookups.load();
}

RealtimeConnect::RealtimeConnect(RealtimeConnectListener& listener)
	: mListener(listener), mError(0), mSocket(-1), mState(ConnectionState::IDLE), mSendState(SendState::IDLE),
	  mPendingBuffer(nullptr), mPendingCapacity(0), mPendingSize(0), mBytesOut(0), mBytesIn(0), mPort(0),
	  mRefCount(1), mAttempt(0)
{
	std::memset(&mAddress, 0, sizeof(mAddress));
}

RealtimeConnect::~RealtimeConnect()
{
	stopConnection();
	MemoryManagement::deallocateArray(mPendingBuffer);
}

void RealtimeConnect::release()
{
	if(mRefCount.fetch_sub(1) == 1)
		MemoryManagement::deallocate(this);
}

bool RealtimeConnect::startConnection(char const* address)
{
	{
		std::lock_guard<std::mutex> lock(mLookupMutex);
		++mAttempt;
	}
	if(mSocket >= 0)
	{
		::close(mSocket);
		mSocket = -1;
	}
	mSendState = SendState::IDLE;
	mPendingSize = 0;
	mBacklog = 0;
	mState.store(ConnectionState::FAILED, std::memory_order_release);
	if(!address || address[0] == ':')
	{
		mError = SocketResult::INVALID_ADDRESS;
		return false;
	}
	char const* colon = std::strchr(address, ':');
	size_t hostLength = colon ? static_cast<size_t>(colon - address) : std::strlen(address);
	mPort = colon ? static_cast<unsigned short>(std::atoi(colon + 1)) : getDefaultPort();
	if(!mPort || hostLength >= sizeof(LookupRecord().host))
	{
		mError = SocketResult::INVALID_ADDRESS;
		return false;
	}
	char host[sizeof(LookupRecord().host)];
	std::memcpy(host, address, hostLength);
	host[hostLength] = 0;

	std::memset(&mAddress, 0, sizeof(mAddress));
	mAddress.sin_family = AF_INET;
	if(inet_pton(AF_INET, host, &mAddress.sin_addr) == 1)
		return connect();

	mHostName = host;
	LookupRecord* record = MemoryManagement::allocate<LookupRecord>();
	record->connect = this;
	std::memcpy(record->host, host, hostLength + 1);
	{
		std::lock_guard<std::mutex> lock(mLookupMutex);
		record->attempt = mAttempt;
		mState.store(ConnectionState::RESOLVING, std::memory_order_release);
	}
	mRefCount.fetch_add(1);
	gLookups.fetch_add(1);
	Helpers::Thread::create(&RealtimeConnect::lookupWorker, record);
	return true;
}

void RealtimeConnect::lookupWorker(void* p)
{
	LookupRecord* record = static_cast<LookupRecord*>(p);
	RealtimeConnect* self = record->connect;
	addrinfo hints;
	std::memset(&hints, 0, sizeof(hints));
	hints.ai_family = AF_INET;
	hints.ai_socktype = SOCK_STREAM;
	addrinfo* result = nullptr;
	int rc = getaddrinfo(record->host, nullptr, &hints, &result);
	{
		std::lock_guard<std::mutex> lock(self->mLookupMutex);
		if(record->attempt == self->mAttempt && self->mState.load() == ConnectionState::RESOLVING)
		{
			if(rc != 0 || !result)
			{
				self->mError = SocketResult::SOCKET_FAILED;
				self->mState.store(ConnectionState::FAILED, std::memory_order_release);
			}
			else
			{
				self->mAddress.sin_addr = reinterpret_cast<sockaddr_in*>(result->ai_addr)->sin_addr;
				self->mState.store(ConnectionState::RESOLVED, std::memory_order_release);
			}
		}
	}
	if(result)
		freeaddrinfo(result);
	MemoryManagement::deallocate(record);
	self->release();
}

bool RealtimeConnect::connect()
{
	mAddress.sin_port = htons(mPort);
	if(!mPort)
	{
		mError = SocketResult::INVALID_ADDRESS;
		return false;
	}
	if(mSocket < 0)
	{
		mSocket = socket();
		if(mSocket < 0)
		{
			mError = SocketResult::SOCKET_FAILED;
			return false;
		}
	}
	int flags = fcntl(mSocket, F_GETFL, 0);
	if(flags < 0 || fcntl(mSocket, F_SETFL, flags | O_NONBLOCK) < 0)
	{
		stopConnection();
		mError = SocketResult::SOCKET_FAILED;
		return false;
	}
	if(::connect(mSocket, reinterpret_cast<sockaddr*>(&mAddress), sizeof(mAddress)) != 0
		&& errno != EINPROGRESS && errno != EWOULDBLOCK)
	{
		int e = errno;
		stopConnection();
		mError = (e == ENETDOWN || e == ENETUNREACH) ? SocketResult::NETWORK_DOWN : SocketResult::ERROR;
		return false;
	}
	// Broken pipes are reported by send (MSG_NOSIGNAL) instead of a signal.
	mState.store(ConnectionState::CONNECTING, std::memory_order_release);
	mError = 0;
	return true;
}

void RealtimeConnect::stopConnection()
{
	{
		std::lock_guard<std::mutex> lock(mLookupMutex);
		++mAttempt;
	}
	if(mState.load() != ConnectionState::IDLE)
		mState.store(ConnectionState::IDLE, std::memory_order_release);
	if(mSocket >= 0)
	{
		::close(mSocket);
		mSocket = -1;
	}
	mSendState = SendState::IDLE;
	mPendingSize = 0;
	mBacklog = 0;
}

int RealtimeConnect::sendBuffer(char const* data, int& size)
{
	ssize_t n = ::send(mSocket, data, static_cast<size_t>(size), MSG_NOSIGNAL);
	if(n >= 0)
	{
		mBytesOut += static_cast<int>(n);
		size -= static_cast<int>(n);
		mError = 0;
		return SocketResult::OK;
	}
	switch(errno)
	{
	case EAGAIN:
#if EWOULDBLOCK != EAGAIN
	case EWOULDBLOCK:
#endif
	case EINPROGRESS: mError = 0; return SocketResult::WOULD_BLOCK;
	case EMSGSIZE: mError = SocketResult::MESSAGE_TOO_LONG; break;
	case ENETDOWN: case ENETUNREACH: mError = SocketResult::NETWORK_DOWN; break;
	case ECONNRESET: case ENOTCONN: mError = SocketResult::CONNECTION_CLOSED; break;
	default: mError = SocketResult::ERROR; break;
	}
	return mError;
}

int RealtimeConnect::recvBuffer(unsigned char* buffer, int size, int* received)
{
	*received = 0;
	if(mSocket < 0)
		return mError = SocketResult::CONNECTION_CLOSED;
	ssize_t n = ::recv(mSocket, buffer, static_cast<size_t>(size), 0);
	if(n > 0)
	{
		*received = static_cast<int>(n);
		mBytesIn += static_cast<int>(n);
		mError = 0;
		return SocketResult::OK;
	}
	if(n == 0)
		return mError = SocketResult::CONNECTION_CLOSED;
	switch(errno)
	{
	case EAGAIN:
#if EWOULDBLOCK != EAGAIN
	case EWOULDBLOCK:
#endif
		mError = 0;
		return SocketResult::WOULD_BLOCK;
	case ENETDOWN: case ECONNREFUSED: return mError = SocketResult::NETWORK_DOWN;
	default: return mError = SocketResult::ERROR;
	}
}

int RealtimeConnect::sendPackage(unsigned char const* data, int size)
{
	if(mSocket < 0)
		return SocketResult::NO_SOCKET;
	if(mSendState == SendState::PENDING)
		return SocketResult::WOULD_BLOCK;
	if(size == 0)
		return SocketResult::OK;
	if(mState.load() == ConnectionState::CONNECTING && !checkConnection())
	{
		mError = SocketResult::CONNECTION_CLOSED;
		return 1;
	}
	int rest = size;
	int result = sendBuffer(reinterpret_cast<char const*>(data), rest);
	if(result == SocketResult::WOULD_BLOCK || (result == SocketResult::OK && rest > 0))
	{
		if(mPendingCapacity < rest)
		{
			MemoryManagement::deallocateArray(mPendingBuffer);
			mPendingBuffer = MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(rest));
			mPendingCapacity = rest;
		}
		std::memcpy(mPendingBuffer, data + (size - rest), static_cast<size_t>(rest));
		mPendingSize = rest;
		mSendState = SendState::PENDING;
		return 1;
	}
	if(result == SocketResult::OK)
	{
		mSendState = SendState::DONE;
		return SocketResult::OK;
	}
	mSendState = SendState::FAILED;
	return SocketResult::ERROR;
}

void RealtimeConnect::service()
{
	switch(mState.load(std::memory_order_acquire))
	{
	case ConnectionState::IDLE:
	case ConnectionState::RESOLVING:
		return;
	case ConnectionState::RESOLVED:
		connect();
		return;
	case ConnectionState::FAILED:
		mState.store(ConnectionState::IDLE, std::memory_order_release);
		if(!mError)
			mError = SocketResult::ERROR;
		mListener.onConnect(SocketResult::ERROR);
		return;
	case ConnectionState::CONNECTING:
		if(!checkConnection())
			return;
		mState.store(ConnectionState::CONNECTED, std::memory_order_release);
		mListener.onConnect(0);
		if(mState.load() != ConnectionState::CONNECTED)
			return;
		break;
	default:
		break;
	}

	switch(mSendState)
	{
	case SendState::PENDING:
	{
		int rest = mPendingSize;
		int result = sendBuffer(reinterpret_cast<char const*>(mPendingBuffer), rest);
		if(result == SocketResult::OK && rest > 0)
		{
			std::memmove(mPendingBuffer, mPendingBuffer + (mPendingSize - rest), static_cast<size_t>(rest));
			mPendingSize = rest;
		}
		else if(result != SocketResult::WOULD_BLOCK)
		{
			mPendingSize = 0;
			mSendState = SendState::IDLE;
			mListener.onSendCommands(result == SocketResult::OK ? 0 : mError);
		}
		break;
	}
	case SendState::DONE:
		mError = 0;
		mSendState = SendState::IDLE;
		mListener.onSendCommands(0);
		break;
	case SendState::FAILED:
		if(!mError)
			mError = SocketResult::ERROR;
		mSendState = SendState::IDLE;
		mListener.onSendCommands(mError);
		break;
	default:
		break;
	}

	int before = mBytesIn;
	mReadRoom = READ_BUDGET;
	bool drained = false;
	while(mState.load() >= ConnectionState::RESOLVED && mState.load() != ConnectionState::FAILED && mReadRoom > 0)
	{
		unsigned char* data = nullptr;
		int size = 0;
		int result = recvBuffer(&data, &size);
		mReadRoom = READ_BUDGET - (mBytesIn - before);
		if(result == SocketResult::OK)
		{
			if(data)
				mListener.onReceiveData(data, size, 0);
			MemoryManagement::deallocateArray(data);
			continue;
		}
		drained = result == SocketResult::WOULD_BLOCK && mReadRoom > 0;
		if(result != SocketResult::WOULD_BLOCK)
			mListener.onReceiveData(data, size, result);
		MemoryManagement::deallocateArray(data);
		break;
	}
	mBacklog = drained ? (mBacklog > READ_BUDGET ? mBacklog - READ_BUDGET : 0) : mBacklog + (mBytesIn - before);
	if(mBacklog > MAX_BACKLOG && mState.load() == ConnectionState::CONNECTED)
	{
		if(mLogger)
			RL_LOG(*mLogger, Common::DebugLevel::ERRORS,
				L"closing the stream: the server keeps sending faster than it is read (more than %d bytes waiting)", MAX_BACKLOG);
		stopConnection();
		mError = SocketResult::ERROR;
		mListener.onReceiveData(nullptr, 0, SocketResult::ERROR);
	}
}

// TConnect

TConnect::TConnect(RealtimeConnectListener& listener)
	: RealtimeConnect(listener), mRecvExpected(0), mRecvBuffer(nullptr), mRecvCount(0)
{
	std::memset(mHeader, 0, sizeof(mHeader));
}

TConnect::~TConnect()
{
	MemoryManagement::deallocateArray(mRecvBuffer);
}

void TConnect::resetReceive()
{
	MemoryManagement::deallocateArray(mRecvBuffer);
	mRecvBuffer = nullptr;
	mRecvExpected = 0;
	mRecvCount = 0;
}

int TConnect::socket()
{
	resetReceive();
	return ::socket(AF_INET, SOCK_STREAM, 0);
}

bool TConnect::checkConnection()
{
	pollfd p;
	p.fd = mSocket;
	p.events = POLLIN | POLLOUT;
	p.revents = 0;
	if(mSocket < 0 || ::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLIN | POLLOUT | POLLERR | POLLHUP)))
		return false;
	int soError = 0;
	socklen_t length = sizeof(soError);
	getsockopt(mSocket, SOL_SOCKET, SO_ERROR, &soError, &length);
	int pending = 0;
	bool readableEmpty = (p.revents & POLLIN) && ioctl(mSocket, FIONREAD, &pending) == 0 && pending == 0;
	if(soError || (p.revents & POLLERR) || readableEmpty)
	{
		stopConnection();
		mState.store(ConnectionState::FAILED, std::memory_order_release);
		return false;
	}
	return true;
}

int TConnect::recvBuffer(unsigned char** data, int* size)
{
	*data = nullptr;
	*size = 0;
	int received = 0;
	if(!mRecvExpected)
	{
		int want = (mRecvCount && mHeader[0] == 0xF0 ? PING_REPLY_SIZE : HEADER_SIZE) - mRecvCount;
		int result = RealtimeConnect::recvBuffer(mHeader + mRecvCount, want, &received);
		mRecvCount += received;
		if(result != SocketResult::OK)
		{
			if(result != SocketResult::WOULD_BLOCK)
				mRecvCount = 0;
			return result;
		}
		if(mHeader[0] == 0xF0)
		{
			if(mRecvCount < PING_REPLY_SIZE)
			{
				if(mRecvCount < HEADER_SIZE)
					return SocketResult::OK;
				result = RealtimeConnect::recvBuffer(mHeader + mRecvCount, PING_REPLY_SIZE - mRecvCount, &received);
				mRecvCount += received;
				if(result != SocketResult::OK || mRecvCount < PING_REPLY_SIZE)
					return result == SocketResult::WOULD_BLOCK ? SocketResult::OK : result;
			}
			*data = MemoryManagement::allocateArray<unsigned char>(PING_REPLY_SIZE);
			std::memcpy(*data, mHeader, PING_REPLY_SIZE);
			*size = PING_REPLY_SIZE;
			mRecvCount = 0;
			return SocketResult::OK;
		}
		if(mRecvCount < HEADER_SIZE)
			return SocketResult::OK;
		uint32_t length = (uint32_t(mHeader[1]) << 24) | (uint32_t(mHeader[2]) << 16) | (uint32_t(mHeader[3]) << 8) | mHeader[4];
		mRecvCount = 0;
		if(length <= static_cast<uint32_t>(HEADER_SIZE) || length > static_cast<uint32_t>(MAX_FRAME_SIZE))
		{
			// The stream cannot be trusted after a bad length: close it rather than allocate.
			if(mLogger)
				RL_LOG(*mLogger, Common::DebugLevel::ERRORS, L"closing the stream: frame length %u is outside %d..%d",
					static_cast<unsigned>(length), HEADER_SIZE + 1, MAX_FRAME_SIZE);
			stopConnection();
			mError = SocketResult::ERROR;
			return SocketResult::ERROR;
		}
		mRecvExpected = static_cast<int>(length) - HEADER_SIZE;
		mRecvBuffer = MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(mRecvExpected));
	}
	int want = mRecvExpected - mRecvCount;
	if(want > readRoom())
		want = readRoom() > 0 ? readRoom() : 1;
	int result = RealtimeConnect::recvBuffer(mRecvBuffer + mRecvCount, want, &received);
	mRecvCount += received;
	if(mRecvCount == mRecvExpected || (result != SocketResult::OK && result != SocketResult::WOULD_BLOCK))
	{
		*data = mRecvBuffer;
		*size = mRecvCount;
		mRecvBuffer = nullptr;
		mRecvExpected = 0;
		mRecvCount = 0;
		return result == SocketResult::WOULD_BLOCK ? SocketResult::OK : result;
	}
	return SocketResult::WOULD_BLOCK;
}

} } }
