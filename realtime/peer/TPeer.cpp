/*
 * Runs the TCP transport: outgoing operations are framed, queued by send and written by
 * sendQueued, while incoming messages are queued by onReceiveData and decoded one per
 * dispatchIncomingCommands call. Pings skip the queue and go straight to the socket; their answers
 * give the round-trip time and the server clock offset. Pings and queued frames share
 * mIsSendingCommand, and sendQueued writes nothing while it is set. serviceBasic watches how long
 * ago something last decoded, and pings or times out accordingly.
 */
#include "realtime/peer/TPeer.h"
#include "realtime/common/Clock.h"
#include "realtime/common/MemoryManagement.h"
#include <cstring>
#include "realtime/peer/BigEndian.h"

namespace Relay { namespace Realtime { namespace Internal {

using namespace Common;

// A count of zero or less gives an empty element, and bytes is not read then.
TPeer::Operation::Operation(unsigned char const* bytes, int count)
	: data(count > 0 ? MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(count)) : nullptr), size(count > 0 ? count : 0)
{
	if(data)
		std::memcpy(data, bytes, static_cast<size_t>(size));
}

TPeer::Operation& TPeer::Operation::operator=(Operation const& other)
{
	if(this != &other)
	{
		// The new block is filled before the old one is freed. If no block was obtained, size
		// becomes 0, so a size never stands beside a null pointer.
		unsigned char* bytes = other.size > 0 ? MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(other.size)) : nullptr;
		if(bytes)
			std::memcpy(bytes, other.data, static_cast<size_t>(other.size));
		MemoryManagement::deallocateArray(data);
		data = bytes;
		size = bytes ? other.size : 0;
	}
	return *this;
}

TPeer::Operation& TPeer::Operation::operator=(Operation&& other) noexcept
{
	if(this != &other)
	{
		MemoryManagement::deallocateArray(data);
		data = other.data;
		size = other.size;
		// Emptying the source keeps its destructor from freeing the bytes that now belong here.
		other.data = nullptr;
		other.size = 0;
	}
	return *this;
}

TPeer::Operation::~Operation()
{
	MemoryManagement::deallocateArray(data);
}

bool TPeer::Operation::operator==(Operation const& other) const
{
	// Two empty elements are equal without calling memcmp on null pointers.
	return size == other.size && (!size || std::memcmp(data, other.data, static_cast<size_t>(size)) == 0);
}

JString& TPeer::Operation::toString(JString& out, bool) const
{
	return out += JString(L"{TPeerOperation. Size=") + size + L"}";
}

TPeer::TPeer(RealtimeListener& listener, Logger const& logger)
	: PeerBase(listener, logger, 0), mTimeLastSend(0), mOutgoingQueue(40), mIncomingQueue(40)
{
	mConnection = MemoryManagement::allocate<TConnect>(*this);
	mConnection->setLogger(&mLogger);
}

TPeer::~TPeer()
{
	clearAllQueues();
	// Releases this peer's share only; the connection lives on while it has another owner.
	mConnection->release();
	mConnection = nullptr;
}

bool TPeer::startConnection(char const* address)
{
	return mConnection->startConnection(address);
}

void TPeer::clearAllQueues()
{
	mOutgoingQueue.clear();
	mIncomingQueue.clear();
}

// Copies the message behind 7 bytes of header room, so a 20-byte message becomes a 27-byte frame.
// Only byte 0 of the header is filled here; send writes the other six. On failure *data and *size
// are left untouched.
bool TPeer::serializeOperation(OperationRequest const* request, unsigned char** data, int* size, bool encrypt, unsigned char msgType)
{
	unsigned char* message = nullptr;
	int messageSize = 0;
	if(!PeerBase::serializeOperation(request, &message, &messageSize, encrypt, msgType))
	{
		mByteCountLastOperation = 0;
		return false;
	}
	*size = messageSize + FRAME_HEADER_SIZE;
	*data = MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(*size));
	(*data)[0] = FRAME_MAGIC;
	std::memcpy(*data + FRAME_HEADER_SIZE, message, static_cast<size_t>(messageSize));
	MemoryManagement::deallocateArray(message);
	mByteCountLastOperation = *size;
	if(trafficStatsOn())
	{
		mTrafficStatsOutgoing->countReliableOpCommand(*size);
		mTrafficStatsGameLevel->countOperation(*size);
	}
	return true;
}

void TPeer::send(unsigned char commandType, unsigned char* data, unsigned int size, unsigned char)
{
	RL_LOG(mLogger, DebugLevel::ALL, L"cType: %d payloadSize: %d", static_cast<int>(commandType), static_cast<int>(size));
	if(!data || !size)
		return;
	// Completes the header in the caller's buffer, which must therefore start with
	// FRAME_HEADER_SIZE bytes of room. The length covers the header too: a 20-byte message is
	// announced as 27.
	BigEndian::put32(data + 1, static_cast<int>(size));
	data[5] = 0x00;
	data[6] = 0x01;
	// The queue gets its own copy, so the caller keeps its buffer; sendInit relies on this when it
	// passes a stack array.
	mOutgoingQueue.push(Operation(data, static_cast<int>(size)));
	// Testing for equality warns once as the queue grows to the limit, not again for each frame
	// beyond it.
	if(mOutgoingQueue.getSize() == mWarningSizes[0])
		mListener.onStatusChanged(StatusCode::QUEUE_OUTGOING_RELIABLE_WARNING);
}

void TPeer::sendInit()
{
	unsigned char frame[FRAME_HEADER_SIZE + MessageCodec::INIT_MESSAGE_SIZE] = {FRAME_MAGIC};
	std::memcpy(frame + FRAME_HEADER_SIZE, mInitBytes, MessageCodec::INIT_MESSAGE_SIZE);
	send(1, frame, sizeof(frame), 0);
	if(trafficStatsOn())
		mTrafficStatsOutgoing->countControlCommand(static_cast<int>(sizeof(frame)));
}

// Sends the local time, which comes back in the answer and is subtracted from the clock in
// readPingFromBuffer.
void TPeer::sendPing()
{
	unsigned char ping[5] = {PING_MAGIC};
	BigEndian::put32(ping + 1, getTimeUnix());
	mIsSendingCommand = true;
	mConnection->sendPackage(ping, 5);
	if(trafficStatsOn())
		mTrafficStatsOutgoing->countControlCommand(5);
}

void TPeer::onConnect(int errorCode)
{
	RL_LOG(mLogger, DebugLevel::ALL, L"%d", errorCode);
	if(!errorCode)
	{
		// This only queues the init frame. The state has to leave DISCONNECTED before sendQueued
		// will write it.
		sendInit();
		mPeerState = PeerState::CONNECTING;
		mTimeLastReceive = getTimeUnix();
	}
	else
		mListener.onStatusChanged(StatusCode::CONNECT_FAILED);
}

void TPeer::initCallback()
{
	// Only a peer still in CONNECTING advances, so a late call cannot revive one that has
	// disconnected or timed out.
	if(mPeerState == PeerState::CONNECTING)
		mPeerState = PeerState::CONNECTED;
	PeerBase::initCallback();
}

void TPeer::serviceBasic()
{
	PeerBase::serviceBasic();
	if(endBrokenStream(mIncomingQueue.getSize(), mOutgoingQueue.getSize()))
		return;
	int now = getTimeUnix();
	// Outside CONNECTED the silence counts as 0, which rules out both the time-out and the ping
	// below.
	int silence = mPeerState == PeerState::CONNECTED ? timeDiff(now, mTimeLastReceive) : 0;
	if(silence > mDisconnectTimeout)
	{
		RL_LOG(mLogger, DebugLevel::INFO, L"disconnect due to a timeout - time: %d   time of last receive: %d", now, mTimeLastReceive);
		// Set before the callback, so a listener that asks for the state sees TIMED_OUT.
		mPeerState = PeerState::TIMED_OUT;
		mListener.onStatusChanged(StatusCode::TIMEOUT_DISCONNECT);
		onDisconnected();
	}
	else if(silence > mTimePingInterval)
		sendPing();
}

// The result is false on every path: one call already hands over as many frames as the socket
// takes, so there is no reason to repeat it at once.
bool TPeer::sendQueued(bool pingOnly)
{
	RL_LOG(mLogger, DebugLevel::ALL, L"");
	if(trafficStatsOn())
		mTrafficStatsGameLevel->sendOutgoingCommandsCalled();
	if(mPeerState == PeerState::DISCONNECTED || mIsSendingCommand)
		return false;
	// An idle connection is kept alive by a ping; with frames waiting, those are the traffic and
	// no ping is added.
	if(mPeerState == PeerState::CONNECTED && mOutgoingQueue.isEmpty() && mTimePingInterval > 0)
	{
		int now = getTimeUnix();
		if(timeDiff(now, mTimeLastSend) > mTimePingInterval)
		{
			RL_LOG(mLogger, DebugLevel::ALL, L"adding PING");
			sendPing();
			mTimeLastSend = now;
		}
	}
	// sendAcksOnly ends here, so it can send a ping but never a queued frame.
	if(pingOnly || mOutgoingQueue.isEmpty() || mIsSendingCommand)
		return false;
	mIsSendingCommand = true;
	mTimeLastSend = getTimeUnix();
	int handed = 0;
	while(!mOutgoingQueue.isEmpty())
	{
		// This refers to the element inside the queue, so it may be popped only after sendPackage
		// has returned.
		Operation const& frame = mOutgoingQueue.front();
		int result = mConnection->sendPackage(frame.data, frame.size);
		// The frame was not taken and stays at the front for the next call. With three frames
		// queued, OK followed by WOULD_BLOCK leaves two, still in order.
		if(result == SocketResult::WOULD_BLOCK || result == SocketResult::NO_SOCKET)
			break;
		mOutgoingQueue.pop();
		++handed;
		if(result != SocketResult::OK)
			break; // the rest waits until this write is reported
	}
	// Nothing was handed over. A flag left set would make the check at the top turn away the next
	// call.
	if(!handed)
		mIsSendingCommand = false;
	if(trafficStatsOn())
	{
		mTrafficStatsOutgoing->totalPacketCountInc(handed);
		mTrafficStatsOutgoing->totalCommandsInPacketsInc(handed);
	}
	return false;
}

bool TPeer::sendOutgoingCommands()
{
	return sendQueued(false);
}

bool TPeer::sendAcksOnly()
{
	return sendQueued(true);
}

void TPeer::onReceiveData(unsigned char* data, int size, int errorCode)
{
	RL_LOG(mLogger, DebugLevel::ALL, L"length = %d, error = %d", size, errorCode);
	if(errorCode)
	{
		// The listener may disconnect inside this callback, so the states are read only
		// afterwards.
		mListener.onStatusChanged(StatusCode::RECEIVE_ERROR);
		// The socket layer closes a stream it cannot follow any more; end the connection too.
		if(mConnection->getState() == ConnectionState::IDLE && mPeerState != PeerState::DISCONNECTED)
		{
			clearAllQueues();
			onDisconnected();
		}
		return;
	}
	if(!data || !size)
		return;
	// Any bytes move this time stamp, whereas the time-out uses mTimeLastReceive, which moves only
	// when something decodes.
	mTimestampOfLastReceive = getTimeUnix();
	if(trafficStatsOn())
	{
		mTrafficStatsIncoming->totalPacketCountInc(1);
		mTrafficStatsIncoming->totalCommandsInPacketsInc(1);
		mTrafficStatsIncoming->countReliableOpCommand(size);
	}
	if(data[0] == MessageCodec::MAGIC)
	{
		mIncomingQueue.push(Operation(data, size));
		if(mIncomingQueue.getSize() == mWarningSizes[3])
			mListener.onStatusChanged(StatusCode::QUEUE_INCOMING_RELIABLE_WARNING);
	}
	else if(data[0] == PING_MAGIC && size >= 9)
	{
		readPingFromBuffer(data, &size);
		if(trafficStatsOn())
			mTrafficStatsIncoming->countControlCommand(9);
	}
	else
		RL_LOG_DECODE_FAILURE(FRAME_MAGIC, L"Magic number should be 0xF0 or 0xF3, but it is: 0x%X", static_cast<unsigned>(data[0]));
}

// Bytes 1 to 4 carry the server's clock and bytes 5 to 8 our own time echoed back. The caller has
// already made sure of 9 bytes.
void TPeer::readPingFromBuffer(unsigned char* data, int* size)
{
	int serverTime = BigEndian::get32(data + 1);
	int echoed = BigEndian::get32(data + 5);
	*size = 9;
	onDecodedUnit();
	int sample = timeDiff(getTimeUnix(), echoed);
	// The first sample replaces the starting round-trip time, so the smoothing begins from a
	// measured value.
	if(!mServerTimeOffsetIsAvailable)
		mRoundTripTime = clampRoundTripSample(sample);
	updateRoundTripTimeAndVariance(sample);
	if(!mServerTimeOffsetIsAvailable)
	{
		// Assumes the answer took half the round trip. Echo 1000, now 1080 and server time 5000
		// give a sample of 80 and an offset of 5000 + 40 - 1080 = 3960. Unsigned arithmetic lets
		// the clocks wrap without signed overflow.
		mServerTimeOffset = static_cast<int>(static_cast<unsigned>(serverTime) + static_cast<unsigned>(sample >> 1)
			- static_cast<unsigned>(getTimeUnix()));
		mServerTimeOffsetIsAvailable = true;
	}
}

// Handles at most one message per call and returns false when none waits, so a caller repeats it
// to empty the queue.
bool TPeer::dispatchIncomingCommands()
{
	RL_LOG(mLogger, DebugLevel::ALL, L"");
	if(trafficStatsOn())
		mTrafficStatsGameLevel->dispatchIncomingCommandsCalled();
	if(mIncomingQueue.isEmpty())
		return false;
	// Out of the queue first: a callback may disconnect, which empties it.
	Operation message(mIncomingQueue.take());
	mByteCountCurrentDispatch = message.size;
	return deserializeOperation(message.data, message.size);
}

void TPeer::onDecodedUnit()
{
	PeerBase::onDecodedUnit();
	mTimeLastReceive = getTimeUnix();
}

void TPeer::loseStream()
{
	// Stopped first, because onReceiveData ends the connection only if it finds the socket layer
	// IDLE.
	mConnection->stopConnection();
	onReceiveData(nullptr, 0, SocketResult::ERROR);
}

void TPeer::fetchServerTimestamp()
{
	if(mPeerState == PeerState::DISCONNECTED || mPeerState == PeerState::DISCONNECTING)
	{
		RL_LOG(mLogger, DebugLevel::WARNINGS, L"called in a disconnected state. Realtime can't fetch the servertime while disconnected and will ignore this call. Please repeat it, when you are connected.");
		mListener.onStatusChanged(StatusCode::SEND_ERROR);
		return;
	}
	sendPing();
}

void TPeer::disconnect()
{
	if(mPeerState == PeerState::DISCONNECTED || mPeerState == PeerState::DISCONNECTING)
		return;
	// Frames not yet written are dropped, not flushed.
	clearAllQueues();
	stopConnection();
	mListener.onStatusChanged(StatusCode::DISCONNECT);
}

} } }
