/*
 * Runs a connection over UDP with commands numbered per channel, where reliable ones are resent
 * until acknowledged. Outgoing commands wait in channel queues until sendOutgoingCommands() packs
 * them into a datagram; reliable ones then move to mSentReliableCommandsList until an
 * acknowledgement or a timeout takes them out. onReceiveData() checks and parses a datagram,
 * execute() handles control commands and stores messages in sorted incoming lists, and
 * dispatchIncomingCommands() hands over at most one message per call. reset() has to create
 * mChannels first, since sending, receiving and dispatching stop early without them.
 */
#include "realtime/peer/UdpPeer.h"
#include "realtime/common/Clock.h"
#include "realtime/common/MemoryManagement.h"
#include <climits>
#include <cstring>
#include "realtime/peer/BigEndian.h"

namespace Relay { namespace Realtime { namespace Internal {

using namespace Common;
using BigEndian::put32;
using BigEndian::get32;

UdpPeer::UdpPeer(RealtimeListener& listener, Logger const& logger)
	: PeerBase(listener, logger, UdpDatagram::HEADER_SIZE), mChannels(nullptr), mUdpCommandCount(0), mUdpBuffer(nullptr),
	  mUdpBufferIndex(0), mResentReliableCommands(0), mTimeInt(0), mTimeoutInt(0), mServerSentTime(0),
	  mSentCountAllowance(5), mLimitOfUnreliableCommands(0)
{
	mConnection = MemoryManagement::allocate<UdpConnect>(*this);
	mConnection->setLogger(&mLogger);
}

UdpPeer::~UdpPeer()
{
	cleanupNonHierarchical();
	mConnection->release();
	mConnection = nullptr;
}

namespace {
// Resend timeouts stay within what the peer's int clock can add without overflowing.
int clampTimeout(long long timeout)
{
	// The lower bound matters as well: serializeToBuffer() reads a roundTripTimeout of 0 as "not
	// sent yet", so a computed timeout must not be 0.
	return timeout < 1 ? 1 : timeout > INT_MAX / 4 ? INT_MAX / 4 : static_cast<int>(timeout);
}

// A clock reading plus a timeout, in the clock's wrapping arithmetic.
int addTime(int time, int timeout)
{
	// Signed overflow is undefined in C++, so the sum is made in unsigned: 2147483647 plus 1 wraps
	// to -2147483648, which timeDiff() can still be given.
	return static_cast<int>(static_cast<unsigned int>(time) + static_cast<unsigned int>(timeout));
}
}

int UdpPeer::now() const
{
	// Times in this class are relative to mTimeBase, which keeps them comparable with mTimeInt and
	// the send times stored in commands.
	return timeDiff(getTimeUnix(), mTimeBase);
}

void UdpPeer::releaseChannels()
{
	MemoryManagement::deallocateArray(mChannels);
	// Other methods test mChannels for null to learn whether a connection's channels exist, so the
	// pointer may not outlive the array.
	mChannels = nullptr;
}

void UdpPeer::cleanupNonHierarchical()
{
	MemoryManagement::deallocateArray(mUdpBuffer);
	mUdpBuffer = nullptr;
	releaseChannels();
	mSentReliableCommandsList.removeAllElements();
	mOutgoingAcknowledgementsList.clear();
}

void UdpPeer::cleanup()
{
	cleanupNonHierarchical();
	PeerBase::cleanup();
}

void UdpPeer::reset()
{
	PeerBase::reset();
	// One channel more than the application has: the last one carries control commands. With
	// mChannelCount 2, indices 0 and 1 are for messages and index 2 is the control channel. Loops
	// that must include it run to i <= mChannelCount.
	mChannels = MemoryManagement::allocateArray<UdpChannel>(static_cast<size_t>(mChannelCount) + 1);
	for(unsigned i=0; i<=mChannelCount; ++i)
		mChannels[i].channelNumber = static_cast<unsigned char>(i);
	mResentReliableCommands = 0;
	mTimeInt = mTimeoutInt = mServerSentTime = 0;
	mTimeLastReceive = 0;
}

// Empties the queues but keeps the channels and their sequence numbers, so disconnect() can still
// queue its own command right afterwards.
void UdpPeer::clearAllQueues()
{
	mOutgoingAcknowledgementsList.clear();
	mSentReliableCommandsList.removeAllElements();
	for(unsigned i=0; mChannels && i<=mChannelCount; ++i)
	{
		mChannels[i].incomingReliableCommandsList.removeAllElements();
		mChannels[i].incomingUnreliableCommandsList.removeAllElements();
		mChannels[i].outgoingReliableCommandsList.clear();
		mChannels[i].outgoingUnreliableCommandsList.clear();
	}
}

bool UdpPeer::startConnection(char const* address)
{
	return mConnection->startConnection(address);
}

// Maps a command's channel ID to its channel. The control channel can be reached by two IDs, 255
// and mChannelCount; with two application channels, 255 and 2 both give mChannels[2]. Any other ID
// above mChannelCount gives null, which callers must handle.
UdpChannel* UdpPeer::channelFor(unsigned char channelId)
{
	if(!mChannels)
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"channels are NULL");
		return nullptr;
	}
	if(channelId == 255)
		return &mChannels[mChannelCount];
	return channelId <= mChannelCount ? &mChannels[channelId] : nullptr;
}

// Counts application channels only, as the loop stops before the control channel. -1 tells "no
// channels" apart from an empty queue.
int UdpPeer::getIncomingReliableCommandsCount() const
{
	if(!mChannels)
		return -1;
	int n = 0;
	for(unsigned i=0; i<mChannelCount; ++i)
		n += static_cast<int>(mChannels[i].incomingReliableCommandsList.getSize());
	return n;
}

int UdpPeer::getQueuedIncomingCommands() const
{
	if(!mChannels)
		return -1;
	int n = 0;
	for(unsigned i=0; i<mChannelCount; ++i)
		n += static_cast<int>(mChannels[i].incomingReliableCommandsList.getSize() + mChannels[i].incomingUnreliableCommandsList.getSize());
	return n;
}

int UdpPeer::getQueuedOutgoingCommands() const
{
	if(!mChannels)
		return -1;
	int n = 0;
	for(unsigned i=0; i<mChannelCount; ++i)
		n += static_cast<int>(mChannels[i].outgoingReliableCommandsList.getSize() + mChannels[i].outgoingUnreliableCommandsList.getSize());
	return n;
}

// On success the connect command is just queued; a later sendOutgoingCommands() puts it on the
// wire. The state CONNECTING is what execute() requires before it accepts the server's
// CT_VERIFYCONNECT.
void UdpPeer::onConnect(int errorCode)
{
	RL_LOG(mLogger, DebugLevel::ALL, L"%d", errorCode);
	if(errorCode)
	{
		mListener.onStatusChanged(StatusCode::CONNECT_FAILED);
		return;
	}
	UdpCommand connect(CommandType::CT_CONNECT, nullptr, 0, mChannelCount);
	queueOutgoingReliableCommand(connect);
	if(trafficStatsOn())
		mTrafficStatsOutgoing->countControlCommand(44);
	mPeerState = PeerState::CONNECTING;
}

void UdpPeer::queueOutgoingReliableCommand(UdpCommand& command)
{
	UdpChannel* channel = channelFor(command.commandChannelID);
	if(!channel)
		return;
	// Numbers start at 1, so 0 means "not numbered yet". A resent command arrives here with its
	// old number and must keep it, or the receiver could not recognise a repeat and would wait for
	// the missing number.
	if(!command.reliableSequenceNumber)
		command.reliableSequenceNumber = ++channel->outgoingReliableSequenceNumber;
	channel->outgoingReliableCommandsList.push(UdpCommand(command));
	// Tested for equality so that the listener is told when the queue grows to this size, not
	// again for each command beyond it.
	if(channel->outgoingReliableCommandsList.getSize() == mWarningSizes[0])
	{
		RL_LOG(mLogger, DebugLevel::WARNINGS, L"WARNING! There are %d outgoing messages waiting in the local sendQueue (RealtimePeer reliable commands)!",
			static_cast<int>(channel->outgoingReliableCommandsList.getSize()));
		mListener.onStatusChanged(StatusCode::QUEUE_OUTGOING_RELIABLE_WARNING);
	}
}

void UdpPeer::queueOutgoingUnreliableCommand(UdpCommand& command)
{
	UdpChannel* channel = channelFor(command.commandChannelID);
	if(!channel)
		return;
	// The command carries the channel's latest reliable number without raising it. The receiving
	// side can then hold it back until that reliable command was dispatched, as
	// dispatchIncomingCommands() does here: after reliable 7, unreliable commands go out marked 7.
	command.reliableSequenceNumber = channel->outgoingReliableSequenceNumber;
	command.unreliableSequenceNumber = ++channel->outgoingUnreliableSequenceNumber;
	channel->outgoingUnreliableCommandsList.push(UdpCommand(command));
	if(channel->outgoingUnreliableCommandsList.getSize() == mWarningSizes[1])
	{
		RL_LOG(mLogger, DebugLevel::WARNINGS, L"WARNING! There are %d outgoing messages waiting in the local sendQueue (RealtimePeer unreliable commands)!",
			static_cast<int>(channel->outgoingUnreliableCommandsList.getSize()));
		mListener.onStatusChanged(StatusCode::QUEUE_OUTGOING_UNRELIABLE_WARNING);
	}
}

void UdpPeer::queueOutgoingAcknowledgement(UdpCommand const& command)
{
	mOutgoingAcknowledgementsList.push(UdpCommand(command));
	if(mOutgoingAcknowledgementsList.getSize() == mWarningSizes[2])
	{
		RL_LOG(mLogger, DebugLevel::WARNINGS, L"WARNING! There are %d outgoing acknowledgements waiting in the queue!",
			static_cast<int>(mOutgoingAcknowledgementsList.getSize()));
		mListener.onStatusChanged(StatusCode::QUEUE_OUTGOING_ACKS_WARNING);
	}
}

void UdpPeer::queueSentReliableCommand(UdpCommand const& command)
{
	mSentReliableCommandsList.addElement(command);
	if(mSentReliableCommandsList.getSize() == mWarningSizes[5])
	{
		RL_LOG(mLogger, DebugLevel::WARNINGS, L"WARNING! There are %d sent reliable messages waiting for their acknowledgement!",
			static_cast<int>(mSentReliableCommandsList.getSize()));
		mListener.onStatusChanged(StatusCode::QUEUE_SENT_WARNING);
	}
}

// Queues a message or a server-time request; nothing is transmitted yet. Any type other than
// CT_SERVERTIME and CT_SENDRELIABLE is sent as unreliable, and data too long for one datagram goes
// out as reliable fragments whatever type was asked for.
void UdpPeer::send(unsigned char commandType, unsigned char* data, unsigned int size, unsigned char channelId)
{
	mByteCountLastOperation = 0;
	if(commandType == CommandType::CT_SERVERTIME)
	{
		UdpCommand c(CommandType::CT_SERVERTIME, nullptr, 0, mChannelCount);
		c.commandChannelID = mChannelCount;
		queueOutgoingReliableCommand(c);
		// Counted on the wire as the reliable command it is; it is no operation of the
		// application, so the game level leaves it out (as TCP's server-time ping).
		if(trafficStatsOn())
			mTrafficStatsOutgoing->countReliableOpCommand(c.commandLength);
		return;
	}
	// The largest piece just fits a datagram with the bigger of the headers it may get: 12 + 32 +
	// 1155 = 1199, or with a checksum 16 + 32 + 1151 = 1199. serializeToBuffer() requires the
	// total to stay below 1200, so a larger piece would never leave the queue.
	int fragmentPayload = mCrcEnabled ? UdpDatagram::FRAGMENT_PAYLOAD - 4 : UdpDatagram::FRAGMENT_PAYLOAD;
	if(static_cast<int>(size) > fragmentPayload)
	{
		sendInFragments(data, static_cast<int>(size), channelId);
		return;
	}
	bool reliable = commandType == CommandType::CT_SENDRELIABLE;
	UdpCommand c(reliable ? CommandType::CT_SENDRELIABLE : CommandType::CT_SENDUNRELIABLE, data, static_cast<int>(size), mChannelCount);
	c.commandChannelID = channelId;
	mByteCountLastOperation = c.commandLength;
	if(reliable)
		queueOutgoingReliableCommand(c);
	else
		queueOutgoingUnreliableCommand(c);
	if(trafficStatsOn())
	{
		if(reliable)
			mTrafficStatsOutgoing->countReliableOpCommand(c.commandLength);
		else
			mTrafficStatsOutgoing->countUnreliableOpCommand(c.commandLength);
		mTrafficStatsGameLevel->countOperation(c.commandLength);
	}
}

void UdpPeer::sendInFragments(unsigned char const* data, int size, unsigned char channelId)
{
	UdpChannel* channel = channelFor(channelId);
	if(!channel)
		return;
	int piece = mCrcEnabled ? UdpDatagram::FRAGMENT_PAYLOAD - 4 : UdpDatagram::FRAGMENT_PAYLOAD;
	// Rounds up. For 3000 bytes and pieces of 1155, (3000 + 1154) / 1155 gives 3, and the pieces
	// are 1155, 1155 and 690 bytes long.
	int count = (size + piece - 1) / piece;
	RL_LOG(mLogger, DebugLevel::ALL, L"payload will be sent in %d fragments", count);
	// The number the first fragment is about to get. The fragments are queued without a break in
	// between, so fragment i has the number start + i, and the receiver relies on this unbroken
	// range to find the pieces.
	int start = channel->outgoingReliableSequenceNumber + 1;
	for(int i=0; i<count; ++i)
	{
		int offset = i * piece;
		int length = size - offset < piece ? size - offset : piece;
		UdpCommand c(CommandType::CT_SENDFRAGMENT, data + offset, length, mChannelCount);
		c.commandChannelID = channelId;
		c.startSequenceNumber = start;
		c.fragmentCount = count;
		c.fragmentNumber = i;
		c.totalLength = size;
		c.fragmentOffset = offset;
		mByteCountLastOperation += c.commandLength;
		queueOutgoingReliableCommand(c);
		if(trafficStatsOn())
		{
			mTrafficStatsOutgoing->countFragmentOpCommand(c.commandLength);
			mTrafficStatsGameLevel->countOperation(c.commandLength);
		}
	}
}

// Moves commands from the front of a queue into the datagram until one does not fit, and returns
// how many are left. That command stays at the front, so the order is kept for the next datagram.
// Reliable commands are also stamped and copied to the sent list.
int UdpPeer::serializeToBuffer(CommandQueue& queue)
{
	while(!queue.isEmpty())
	{
		UdpCommand& c = queue.front();
		unsigned char* bytes = nullptr;
		int size = 0;
		c.serialize(&bytes, &size);
		// The index has to stay below the buffer size, so a datagram has at most 1199 bytes. As a
		// command takes at least 12, no more than 98 fit, and their count fits the header's single
		// byte.
		if(mUdpBufferIndex + size >= UdpDatagram::BUFFER_SIZE)
		{
			MemoryManagement::deallocateArray(bytes);
			RL_LOG(mLogger, DebugLevel::ALL, L"udp package is full. Commands in Package: %d . Commands left in queue: %d",
				static_cast<int>(mUdpCommandCount), static_cast<int>(queue.getSize()));
			break;
		}
		std::memcpy(mUdpBuffer + mUdpBufferIndex, bytes, static_cast<size_t>(size));
		MemoryManagement::deallocateArray(bytes);
		++mUdpCommandCount;
		mUdpBufferIndex += size;
		if(c.isReliable())
		{
			c.commandSentTime = mTimeInt;
			++c.commandSentCount;
			// A first send waits for the round trip time plus four times its variance, and each
			// resend doubles the wait: with 100 and 10 the timeouts are 140, 280, 560. The first
			// send time is recorded once, because the overall disconnect timeout is measured from
			// it.
			if(!c.roundTripTimeout)
			{
				c.commandOriginalSentTime = mTimeInt;
				c.roundTripTimeout = clampTimeout(static_cast<long long>(mRoundTripTime) + 4ll * mRoundTripTimeVariance);
			}
			else
				c.roundTripTimeout = clampTimeout(2ll * c.roundTripTimeout);
			// Must be tested before the command is added: mTimeoutInt follows the first command in
			// the sent list, and this one becomes the first only if the list is empty now.
			if(mSentReliableCommandsList.isEmpty())
				mTimeoutInt = addTime(mTimeInt, c.roundTripTimeout);
			queueSentReliableCommand(c);
		}
		// c refers to the queue's front element, so it may be removed only after it was copied to
		// the sent list.
		queue.pop();
	}
	return static_cast<int>(queue.getSize());
}

// Unlike getQueuedIncomingCommands(), this includes the control channel and gives 0, not -1,
// without channels.
unsigned int UdpPeer::incomingCommandCount() const
{
	unsigned int n = 0;
	for(unsigned i = 0; mChannels && i <= mChannelCount; ++i)
		n += mChannels[i].incomingReliableCommandsList.getSize() + mChannels[i].incomingUnreliableCommandsList.getSize();
	return n;
}

unsigned int UdpPeer::outgoingCommandCount() const
{
	unsigned int n = mOutgoingAcknowledgementsList.getSize() + mSentReliableCommandsList.getSize();
	for(unsigned i = 0; mChannels && i <= mChannelCount; ++i)
		n += mChannels[i].outgoingReliableCommandsList.getSize() + mChannels[i].outgoingUnreliableCommandsList.getSize();
	return n;
}

void UdpPeer::serviceBasic()
{
	PeerBase::serviceBasic();
	endBrokenStream(incomingCommandCount(), outgoingCommandCount());
}

void UdpPeer::loseStream()
{
	mListener.onStatusChanged(StatusCode::RECEIVE_ERROR);
	clearAllQueues();
	onDisconnected();
}

// Prepares an empty datagram, or returns false if disconnected, if an earlier send is still marked
// as running, or without channels. Writing starts behind the header, 12 bytes or 16 with a
// checksum, which sendDataInternal() fills in once the command count is known. mTimeInt is read
// once here, so the commands of a datagram share one send time.
bool UdpPeer::beginDatagram()
{
	RL_LOG(mLogger, DebugLevel::ALL, L"");
	if(trafficStatsOn())
		mTrafficStatsGameLevel->sendOutgoingCommandsCalled();
	if(mPeerState == PeerState::DISCONNECTED || mIsSendingCommand || !mChannels)
		return false;
	if(!mUdpBuffer)
		mUdpBuffer = MemoryManagement::allocateArray<unsigned char>(UdpDatagram::BUFFER_SIZE);
	mUdpBufferIndex = mCrcEnabled ? UdpDatagram::CRC_HEADER_SIZE : UdpDatagram::HEADER_SIZE;
	mUdpCommandCount = 0;
	mTimeInt = now();
	return true;
}

// Builds and sends at most one datagram, in order of urgency: acknowledgements, then the control
// channel, then the application channels. Before the channels are read it looks for commands that
// timed out, so that a resend can still get into this datagram. Returns true if commands did not
// fit, which tells the caller to call again.
bool UdpPeer::sendOutgoingCommands()
{
	if(!beginDatagram())
		return false;
	int left = serializeToBuffer(mOutgoingAcknowledgementsList);
	if(!mSentReliableCommandsList.isEmpty())
	{
		// Limits the age of a command since its first send, however often it was resent.
		for(unsigned i=0; i<mSentReliableCommandsList.getSize(); ++i)
			if(timeDiff(mTimeInt, mSentReliableCommandsList[i].commandOriginalSentTime) > mDisconnectTimeout)
			{
				RL_LOG(mLogger, DebugLevel::INFO, L"disconnect due to retry timeout (max retry time) time: %d   originalSentTime: %d",
					mTimeInt, mSentReliableCommandsList[i].commandOriginalSentTime);
				// TIMED_OUT has to be set before disconnect(), which reads it to mark the command
				// and to send it without waiting for an answer. disconnect() calls
				// sendOutgoingCommands() again, but has emptied the sent list by then, so this
				// check cannot repeat. The call must return afterwards, as the datagram begun here
				// was restarted and the connection stopped.
				mPeerState = PeerState::TIMED_OUT;
				mListener.onStatusChanged(StatusCode::TIMEOUT_DISCONNECT);
				disconnect();
				return false;
			}
		// Until the timeout of the first command in the list has passed, the list is not scanned
		// for resends.
		if(mTimeInt > mTimeoutInt)
		{
			RL_LOG(mLogger, DebugLevel::ALL, L"checkTimeouts() sentReliableCommandsIndex: %d", static_cast<int>(mSentReliableCommandsList.getSize()));
			for(unsigned i=0; i<mSentReliableCommandsList.getSize(); ++i)
			{
				UdpCommand& c = mSentReliableCommandsList[i];
				if(timeDiff(mTimeInt, c.commandSentTime) <= c.roundTripTimeout)
					continue;
				// With an allowance of 5, a command is given up once its sixth send has timed out
				// too.
				if(c.commandSentCount > mSentCountAllowance)
				{
					RL_LOG(mLogger, DebugLevel::INFO, L"disconnect due to retry timeout (max retry count)");
					mPeerState = PeerState::TIMED_OUT;
					mListener.onStatusChanged(StatusCode::TIMEOUT_DISCONNECT);
					disconnect();
					return false;
				}
				++mResentReliableCommands;
				RL_LOG(mLogger, DebugLevel::ALL, L"going to resend command: time: %d = %d sentCount: %d, original mSentTime: %d",
					mTimeInt, mTimeoutInt, static_cast<int>(c.commandSentCount), c.commandOriginalSentTime);
				// The command is copied out before its removal, which invalidates c. It returns to
				// its channel's queue with number, send count and timeout intact, so
				// serializeToBuffer() counts the new send and doubles the timeout.
				UdpCommand resend;
				if(removeSentReliableCommand(c.reliableSequenceNumber, c.commandChannelID, &resend))
					queueOutgoingReliableCommand(resend);
				// One resend per call. The removal has also changed the list this loop walks
				// through.
				break;
			}
		}
	}
	for(unsigned k=0; k<=mChannelCount; ++k)
	{
		// Visits the control channel first: with two application channels the order is 2, 0, 1, so
		// a connect or a ping does not wait behind messages.
		UdpChannel& channel = mChannels[k == 0 ? mChannelCount : k - 1];
		bool any = !channel.outgoingReliableCommandsList.isEmpty() || !channel.outgoingUnreliableCommandsList.isEmpty();
		left += serializeToBuffer(channel.outgoingReliableCommandsList);
		// Tried even if reliable commands were left over, since a smaller unreliable one may still
		// fit into the remaining space.
		left += serializeToBuffer(channel.outgoingUnreliableCommandsList);
		if(any)
			RL_LOG(mLogger, DebugLevel::ALL, L"written/used bytes: %d", mUdpBufferIndex);
	}
	// A ping is needed only when no reliable command is waiting for its acknowledgement, as that
	// answer would show the same. It is queued after the channels were written, so it goes out
	// with a later call and is not part of the return value.
	if(mPeerState == PeerState::CONNECTED && mSentReliableCommandsList.isEmpty() && mTimePingInterval > 0
		&& timeDiff(mTimeInt, mTimeLastReceive) > mTimePingInterval)
	{
		RL_LOG(mLogger, DebugLevel::ALL, L"adding PING");
		UdpCommand ping(CommandType::CT_PING, nullptr, 0, mChannelCount);
		queueOutgoingReliableCommand(ping);
		if(trafficStatsOn())
			mTrafficStatsOutgoing->countControlCommand(12);
	}
	if(mUdpCommandCount)
	{
		if(trafficStatsOn())
		{
			mTrafficStatsOutgoing->totalPacketCountInc(1);
			mTrafficStatsOutgoing->totalCommandsInPacketsInc(mUdpCommandCount);
		}
		sendDataInternal();
	}
	return left > 0;
}

// Sends waiting acknowledgements without touching the channel queues. Timeouts are logged here but
// not acted on; resending and giving up are left to sendOutgoingCommands().
bool UdpPeer::sendAcksOnly()
{
	if(!beginDatagram())
		return false;
	int left = serializeToBuffer(mOutgoingAcknowledgementsList);
	if(mTimeInt > mTimeoutInt && !mSentReliableCommandsList.isEmpty())
		RL_LOG(mLogger, DebugLevel::ALL, L"checkTimeouts() sentReliableCommandsIndex: %d", static_cast<int>(mSentReliableCommandsList.getSize()));
	if(mUdpCommandCount)
	{
		if(trafficStatsOn())
		{
			mTrafficStatsOutgoing->totalPacketCountInc(1);
			mTrafficStatsOutgoing->totalCommandsInPacketsInc(mUdpCommandCount);
		}
		sendDataInternal();
	}
	return left > 0;
}

void UdpPeer::sendDataInternal()
{
	if(!mUdpCommandCount)
		return;
	unsigned char* b = mUdpBuffer;
	b[0] = static_cast<unsigned char>(static_cast<unsigned short>(mPeerID) >> 8);
	b[1] = static_cast<unsigned char>(static_cast<unsigned short>(mPeerID));
	b[2] = mCrcEnabled ? UdpDatagram::CRC_FLAG : 0;
	b[3] = mUdpCommandCount;
	put32(b + 4, mTimeInt);
	put32(b + 8, mChallenge);
	if(mCrcEnabled)
	{
		// The checksum covers the whole datagram including its own field, so that field must be 0
		// while it is computed. onReceiveData() clears it in the same way before comparing.
		put32(b + 12, 0);
		put32(b + 12, static_cast<int>(UdpDatagram::crc(b, mUdpBufferIndex)));
	}
	mIsSendingCommand = true;
	int result = mConnection->sendPackage(b, mUdpBufferIndex);
	// With these two results the mark is taken back at once; otherwise beginDatagram() would
	// refuse the next datagram.
	if(result == SocketResult::NO_SOCKET || result == SocketResult::WOULD_BLOCK)
		mIsSendingCommand = false;
}

// Handles one datagram in two passes: first it is parsed into a local list, then the commands are
// executed. An executed command can end the connection and clear the queues, and the local list
// keeps the remaining ones valid meanwhile. A datagram with a wrong checksum or challenge is
// dropped before a command is read.
void UdpPeer::onReceiveData(unsigned char* data, int size, int errorCode)
{
	RL_LOG(mLogger, DebugLevel::ALL, L"length = %d, error = %d", size, errorCode);
	if(errorCode)
		mListener.onStatusChanged(StatusCode::RECEIVE_ERROR);
	mTimestampOfLastReceive = getTimeUnix();
	if(!data || size <= 0 || errorCode || !mChannels)
		return;
	if(size < UdpDatagram::HEADER_SIZE)
	{
		RL_LOG_DECODE_FAILURE(DATAGRAM_HEADER, L"Ignored package: %d bytes are no datagram header", size);
		return;
	}
	int start = UdpDatagram::HEADER_SIZE;
	// The flag in the datagram, not mCrcEnabled, decides whether a checksum is present and whether
	// commands start at byte 16 or 12.
	if(data[2] == UdpDatagram::CRC_FLAG)
	{
		if(size < UdpDatagram::CRC_HEADER_SIZE)
		{
			RL_LOG_DECODE_FAILURE(DATAGRAM_CRC_HEADER, L"Ignored package: %d bytes are no checksummed datagram header", size);
			return;
		}
		int incoming = get32(data + 12);
		put32(data + 12, 0);
		int local = static_cast<int>(UdpDatagram::crc(data, size));
		if(incoming != local)
		{
			++mPacketLossByCrc;
			RL_LOG_DECODE_FAILURE(DATAGRAM_CRC, L"Ignored package due to wrong mCRC. Incoming: %d Local: %d", incoming, local);
			return;
		}
		start = UdpDatagram::CRC_HEADER_SIZE;
	}
	int commandCount = data[3];
	if(trafficStatsOn())
	{
		mTrafficStatsIncoming->totalPacketCountInc(1);
		mTrafficStatsIncoming->totalCommandsInPacketsInc(commandCount);
	}
	mTimeInt = now();
	// Becomes the send time of the commands parsed below, which their acknowledgements echo, and
	// is the base for the server time offset in execute().
	mServerSentTime = get32(data + 4);
	if(get32(data + 8) != mChallenge)
	{
		RL_LOG_DECODE_FAILURE(DATAGRAM_CHALLENGE, L"rejected incoming. mChallenge does not fit: %d", mChallenge);
		return;
	}
	if(commandCount > 1)
		RL_LOG(mLogger, DebugLevel::ALL, L"+++ commandCount: %d", commandCount);
	Commands parsed(commandCount > 0 ? static_cast<unsigned>(commandCount) : 1, 10);
	int position = start;
	for(int i=0; i<commandCount; ++i)
	{
		UdpCommand c;
		int consumed = 0;
		// After a bad length the start of the next command is unknown, so parsing stops. Commands
		// read before it are still executed.
		if(!UdpCommand::read(data + position, size - position, &consumed, mServerSentTime, c))
		{
			RL_LOG_DECODE_FAILURE(DATAGRAM_COMMAND, L"Ignored rest of package: command %d of %d has a bad length (%d bytes left)",
				i + 1, commandCount, size - position);
			break;
		}
		position += consumed;
		// The peer ID is taken from the first such command only, while it is still -1. The high
		// byte comes first: 0x01 and 0x2C give 300.
		if(c.commandType == CommandType::CT_VERIFYCONNECT && mPeerID == -1 && c.payloadLength >= 2)
			mPeerID = static_cast<short>((c.payload[0] << 8) | c.payload[1]);
		parsed.addElement(c);
	}
	for(unsigned i=0; i<parsed.getSize(); ++i)
	{
		if(!mChannels)
			return; // a command ended the connection
		UdpCommand const& c = parsed[i];
		execute(c);
		// Reliable commands are acknowledged even if execute() refused them as repeats. A repeat
		// suggests that the earlier acknowledgement was lost, and without a new one the sender
		// would go on resending. mChannels is tested again because execute() may have stopped the
		// connection.
		if(c.isReliable() && mChannels)
		{
			queueOutgoingAcknowledgement(c.createAck());
			if(trafficStatsOn())
			{
				mTrafficStatsIncoming->setTimestampOfLastReliableCommand(getTimeUnix());
				mTrafficStatsOutgoing->countControlCommand(20);
			}
		}
	}
}

// Takes a command out of the sent list, for an acknowledgement or a resend, and copies it to out
// if given. Both number and channel must match, since each channel counts on its own. Returns
// false for a command that is no longer waiting, such as one acknowledged twice.
bool UdpPeer::removeSentReliableCommand(int number, unsigned char channelId, UdpCommand* out)
{
	RL_LOG(mLogger, DebugLevel::ALL, L"removeSentReliableCommand(%d, %d)", number, static_cast<int>(channelId));
	bool found = false;
	for(unsigned i=0; i<mSentReliableCommandsList.getSize(); ++i)
	{
		UdpCommand const& c = mSentReliableCommandsList[i];
		if(c.reliableSequenceNumber == number && c.commandChannelID == channelId)
		{
			if(out)
				*out = c;
			mSentReliableCommandsList.removeElementAt(i);
			found = true;
			break;
		}
	}
	// The first command may have changed, and mTimeoutInt has to follow it. For an empty list the
	// old value stays until serializeToBuffer() sets it with the next reliable command.
	if(!mSentReliableCommandsList.isEmpty())
		mTimeoutInt = addTime(mSentReliableCommandsList[0].commandSentTime, mSentReliableCommandsList[0].roundTripTimeout);
	if(!found && mPeerState == PeerState::CONNECTED)
		RL_LOG(mLogger, DebugLevel::ALL, L"ACK w/o command! ackReceivedReliableSequenceNumber=%d  ackReceivedChannel=%d", number, static_cast<int>(channelId));
	return found;
}

// Carries out one received command. Control commands change the connection's state right here,
// while messages are stored for dispatchIncomingCommands(), so the application gets them from
// there and not from the receive path.
void UdpPeer::execute(UdpCommand const& c)
{
	if(trafficStatsOn())
	{
		switch(c.commandType)
		{
		case CommandType::CT_SENDRELIABLE: mTrafficStatsIncoming->countReliableOpCommand(c.commandLength); break;
		case CommandType::CT_SENDUNRELIABLE: mTrafficStatsIncoming->countUnreliableOpCommand(c.commandLength); break;
		case CommandType::CT_SENDFRAGMENT: mTrafficStatsIncoming->countFragmentOpCommand(c.commandLength); break;
		default: mTrafficStatsIncoming->countControlCommand(c.commandLength); break;
		}
	}
	switch(c.commandType)
	{
	case CommandType::CT_ACK:
	{
		RL_LOG(mLogger, DebugLevel::ALL, L"CT_ACK");
		if(trafficStatsOn())
			mTrafficStatsIncoming->setTimestampOfLastAck(getTimeUnix());
		mTimeInt = now();
		UdpCommand removed;
		if(!removeSentReliableCommand(c.ackReceivedReliableSequenceNumber, c.commandChannelID, &removed))
			return;
		// An answer to what this client sent: a sign of life, where a datagram alone is none,
		// nor an acknowledgement of nothing sent (that would put off the ping without end).
		mTimeLastReceive = mTimeInt;
		onDecodedUnit();
		int sample = timeDiff(mTimeInt, c.ackReceivedSentTime);
		if(removed.commandType == CommandType::CT_SERVERTIME)
		{
			// A sample slower than the average makes half the round trip a poor estimate of the
			// one-way time, so the request is repeated.
			if(sample > mRoundTripTime)
				fetchServerTimestamp();
			else
			{
				// Estimates the server's clock as its send time plus half the round trip, and
				// stores the distance to the local clock. A server time of 50000, a sample of 80
				// and a local time of 20000 give 50000 + 40 - 20000 = 30040. Unsigned arithmetic
				// lets the clocks wrap.
				mServerTimeOffset = static_cast<int>(static_cast<unsigned>(mServerSentTime) + static_cast<unsigned>(sample >> 1)
					- static_cast<unsigned>(getTimeUnix()));
				mServerTimeOffsetIsAvailable = true;
			}
			return;
		}
		updateRoundTripTimeAndVariance(sample);
		// A disconnect sent while connected ends here, when the server has acknowledged it; until
		// then the peer stays in DISCONNECTING.
		if(mPeerState == PeerState::DISCONNECTING && removed.commandType == CommandType::CT_DISCONNECT)
		{
			RL_LOG(mLogger, DebugLevel::ALL, L"DISCONNECT COMPLETE");
			stopConnection();
			mListener.onStatusChanged(StatusCode::DISCONNECT);
		}
		else if(removed.commandType == CommandType::CT_CONNECT)
			mRoundTripTime = clampRoundTripSample(sample);
		return;
	}
	case CommandType::CT_VERIFYCONNECT:
		RL_LOG(mLogger, DebugLevel::ALL, L"CT_VERIFYCONNECT");
		// The state check lets a repeated CT_VERIFYCONNECT pass without effect, so the init
		// message is queued once per connection. It goes to channel 0 as a reliable command, ahead
		// of messages queued there later.
		if(mPeerState == PeerState::CONNECTING)
		{
			UdpCommand init(CommandType::CT_SENDRELIABLE, mInitBytes, MessageCodec::INIT_MESSAGE_SIZE, mChannelCount);
			init.commandChannelID = 0;
			queueOutgoingReliableCommand(init);
			if(trafficStatsOn())
				mTrafficStatsOutgoing->countControlCommand(init.commandLength);
			mPeerState = PeerState::CONNECTED;
		}
		return;
	case CommandType::CT_DISCONNECT:
	{
		int status = c.reservedByte == 1 ? StatusCode::DISCONNECT_BY_SERVER_REASON_1
			: c.reservedByte == 3 ? StatusCode::DISCONNECT_BY_SERVER_REASON_3 : StatusCode::DISCONNECT_BY_SERVER;
		if(status == StatusCode::DISCONNECT_BY_SERVER)
			RL_LOG(mLogger, DebugLevel::INFO, L"Info: Server sent disconnect because of a timeout. PeerId: %d   RTT/Variance: %d/%d",
				static_cast<int>(mPeerID), mRoundTripTime, mRoundTripTimeVariance);
		stopConnection();
		mListener.onStatusChanged(status);
		return;
	}
	case CommandType::CT_SENDRELIABLE:
		RL_LOG(mLogger, DebugLevel::ALL, L"CT_SENDRELIABLE");
		queueIncomingCommand(c);
		return;
	case CommandType::CT_SENDUNRELIABLE:
		RL_LOG(mLogger, DebugLevel::ALL, L"CT_SENDUNRELIABLE");
		queueIncomingCommand(c);
		return;
	case CommandType::CT_SENDFRAGMENT:
	{
		if(mPeerState != PeerState::CONNECTED)
			return;
		// These values size a buffer and place the pieces in it, so they are checked before the
		// fragment is stored. The payload length is compared with totalLength - fragmentOffset
		// because a sum of the two could overflow. A message may have up to 0x100000 = 1048576
		// bytes and 1024 fragments.
		bool fits = c.fragmentCount > 0 && c.fragmentNumber >= 0 && c.fragmentNumber <= c.fragmentCount
			&& c.fragmentOffset >= 0 && c.totalLength > 0 && c.fragmentOffset < c.totalLength
			&& c.payloadLength <= c.totalLength - c.fragmentOffset && c.totalLength <= 0x100000 && c.fragmentCount <= 1024
			&& c.startSequenceNumber <= INT_MAX - c.fragmentCount; // the range may not wrap
		if(!fits)
		{
			RL_LOG_DECODE_FAILURE(FRAGMENT_SIZE, L"Error: Received fragment has bad size");
			return;
		}
		// A repeated fragment is refused here and must not be counted, or the start fragment would
		// reach 0 with pieces still missing.
		if(!queueIncomingCommand(c))
			return;
		UdpChannel* channel = channelFor(c.commandChannelID);
		// The start fragment holds the count for the whole message, so on arrival it counts itself
		// and the pieces that came before it. For numbers 8 to 10 with 10 already here, the count
		// goes from 3 to 2 for 8 and to 1 for 10; when 9 arrives it becomes 0.
		if(c.reliableSequenceNumber == c.startSequenceNumber)
		{
			UdpCommand* stored = channel->getReliableCommandFromQueue(c.reliableSequenceNumber);
			--stored->fragmentsRemaining;
			for(int n=c.startSequenceNumber + 1; stored->fragmentsRemaining > 0 && n < c.startSequenceNumber + c.fragmentCount; ++n)
				if(channel->getReliableCommandFromQueue(n))
					--stored->fragmentsRemaining;
		}
		else if(UdpCommand* startFragment = channel->getReliableCommandFromQueue(c.startSequenceNumber))
			if(startFragment->commandType == CommandType::CT_SENDFRAGMENT)
				--startFragment->fragmentsRemaining;
		return;
	}
	default:
		return;
	}
}

// One step of an insertion sort; the elements before the last must already be in order. Larger
// ones move up by one and the new one takes the gap: 4, 6, 9, 5 becomes 4, 5, 6, 9. The element is
// copied first because the first move overwrites its place.
void UdpPeer::sortLastElementInQueue(Commands& list, bool byReliable)
{
	if(list.getSize() < 2)
		return;
	unsigned last = list.getSize() - 1;
	UdpCommand moving(list[last]);
	int key = byReliable ? moving.reliableSequenceNumber : moving.unreliableSequenceNumber;
	unsigned at = last;
	while(at > 0 && (byReliable ? list[at-1].reliableSequenceNumber : list[at-1].unreliableSequenceNumber) >= key)
	{
		list[at] = list[at-1];
		--at;
	}
	list[at] = moving;
}

// Decides by the command's flags which queue it belongs to and drops it if the channel has moved
// past it. True means that the command was stored, which execute() needs for counting fragments.
bool UdpPeer::queueIncomingCommand(UdpCommand const& c)
{
	if(!mChannels)
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"channels are NULL");
		return false;
	}
	if(c.commandChannelID > mChannelCount && c.commandChannelID != 255)
	{
		RL_LOG_DECODE_FAILURE(NO_SUCH_CHANNEL, L"received command for non-existing channel!");
		return false;
	}
	UdpChannel* channel = channelFor(c.commandChannelID);
	if(c.commandFlags == 0)
	{
		// An equal reliable number is still good, since many unreliable commands can follow the
		// same reliable one. The unreliable number must be greater, because an equal one was
		// dispatched already.
		if(c.reliableSequenceNumber < channel->incomingReliableSequenceNumber)
		{
			RL_LOG(mLogger, DebugLevel::ALL, L"Info: incoming reliable-seq# < dispatched-rel-seq#. not saved.");
			return false;
		}
		if(c.unreliableSequenceNumber <= channel->incomingUnreliableSequenceNumber)
		{
			RL_LOG(mLogger, DebugLevel::ALL, L"incoming unreliable-seq# < dispatched-unrel-seq#. not saved.");
			return false;
		}
		return storeIncomingCommand(*channel, c, false);
	}
	if(c.commandFlags != 1)
		return false;
	if(c.reliableSequenceNumber <= channel->incomingReliableSequenceNumber)
	{
		RL_LOG(mLogger, DebugLevel::ALL, L"old pCommand. not saved. incomingReliableSequenceNumber: %d", channel->incomingReliableSequenceNumber);
		return false;
	}
	return storeIncomingCommand(*channel, c, true);
}

// The steps both queues share once a command is new enough: refuse a repeat, warn when
// the queue reaches its warning size, keep the queue sorted by its sequence number.
bool UdpPeer::storeIncomingCommand(UdpChannel& channel, UdpCommand const& c, bool reliable)
{
	Commands& list = reliable ? channel.incomingReliableCommandsList : channel.incomingUnreliableCommandsList;
	bool repeated = reliable ? channel.getReliableCommandFromQueue(c.reliableSequenceNumber) != nullptr
		: channel.getUnreliableCommandFromQueue(c.unreliableSequenceNumber) != nullptr;
	if(repeated)
	{
		RL_LOG(mLogger, DebugLevel::ALL, reliable ? L"Info: pCommand was received before. not saved." : L"unreliable pCommand was received before. not saved.");
		return false;
	}
	unsigned short warningSize = mWarningSizes[reliable ? 3 : 4];
	if(list.getSize() == warningSize)
	{
		RL_LOG(mLogger, DebugLevel::WARNINGS, reliable
			? L"WARNING! There are %d incoming messages waiting in the local incoming reliable message queue of channel %d!"
			: L"There are %d incoming messages waiting in the local incoming unreliable message queue of channel %d!",
			static_cast<int>(warningSize), static_cast<int>(channel.channelNumber));
		mListener.onStatusChanged(reliable ? StatusCode::QUEUE_INCOMING_RELIABLE_WARNING : StatusCode::QUEUE_INCOMING_UNRELIABLE_WARNING);
	}
	list.addElement(c);
	sortLastElementInQueue(list, reliable);
	return true;
}

// Delivers at most one message and returns what deserializeOperation() returns. Channels are tried
// from the lowest index up, and within a channel unreliable messages come before reliable ones. A
// channel that waits for a missing command does not hold up the others.
bool UdpPeer::dispatchIncomingCommands()
{
	RL_LOG(mLogger, DebugLevel::ALL, L"");
	if(trafficStatsOn())
		mTrafficStatsGameLevel->dispatchIncomingCommandsCalled();
	if(!mChannels)
		return false;
	for(unsigned k=0; k<=mChannelCount; ++k)
	{
		UdpChannel& channel = mChannels[k];
		Commands& unreliable = channel.incomingUnreliableCommandsList;
		// The list is sorted, so removing from the front discards the oldest commands and keeps
		// the newest.
		if(mLimitOfUnreliableCommands > 0)
			while(unreliable.getSize() > static_cast<unsigned>(mLimitOfUnreliableCommands))
				unreliable.removeElementAt(0);
		for(unsigned i=0; i<unreliable.getSize(); )
		{
			UdpCommand const& c = unreliable[i];
			// Overtaken commands are dropped: after unreliable 12 was dispatched, a waiting 11
			// would go backwards. i is not raised because the next element moves into this place.
			if(c.unreliableSequenceNumber < channel.incomingUnreliableSequenceNumber
				|| c.reliableSequenceNumber < channel.incomingReliableSequenceNumber)
			{
				unreliable.removeElementAt(i);
				continue;
			}
			// This command was sent after a reliable one that has not been dispatched yet, so it
			// stays queued until the channel reaches that number.
			if(c.reliableSequenceNumber > channel.incomingReliableSequenceNumber)
			{
				RL_LOG(mLogger, DebugLevel::ALL, L"command to dispatch not yet needed");
				++i;
				continue;
			}
			// The message is copied and removed, and the channel's number raised, before
			// deserializeOperation() runs, so the list element is not needed while the message is
			// handled.
			UdpCommand message(c);
			unreliable.removeElementAt(i);
			channel.incomingUnreliableSequenceNumber = message.unreliableSequenceNumber;
			mByteCountCurrentDispatch = message.commandLength;
			return deserializeOperation(message.payload, message.payloadLength);
		}
		Commands& reliable = channel.incomingReliableCommandsList;
		while(!reliable.isEmpty())
		{
			UdpCommand& head = reliable[0];
			if(head.reliableSequenceNumber <= channel.incomingReliableSequenceNumber)
			{
				RL_LOG(mLogger, DebugLevel::ALL, L"skipped dispatching of old command");
				reliable.removeElementAt(0);
				continue;
			}
			// Reliable commands are delivered without gaps. If 5 was the last and the head is 7,
			// the channel waits for 6, and break goes on to the next channel.
			if(head.reliableSequenceNumber - 1 != channel.incomingReliableSequenceNumber) // head is above: no overflow
			{
				RL_LOG(mLogger, DebugLevel::ALL, L"do not dispatch if that command is not the very next one available (this is reliable)");
				break;
			}
			if(head.commandType != CommandType::CT_SENDFRAGMENT)
			{
				UdpCommand message(head);
				reliable.removeElementAt(0);
				channel.incomingReliableSequenceNumber = message.reliableSequenceNumber;
				mByteCountCurrentDispatch = message.commandLength;
				return deserializeOperation(message.payload, message.payloadLength);
			}
			if(head.fragmentsRemaining > 0)
				break;
			// A copy is needed because the removals below shift the list, which would leave head
			// referring to another element. The start fragment itself stays queued until the loop
			// has also copied its bytes.
			UdpCommand start(head);
			RL_LOG(mLogger, DebugLevel::ALL, L"\n\n all fragments received, starting to assemble...");
			RL_LOG(mLogger, DebugLevel::ALL, L"fragmentSequenceNr: %d", start.startSequenceNumber);
			unsigned char* buffer = MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(start.totalLength));
			for(int n=start.startSequenceNumber; n<start.startSequenceNumber + start.fragmentCount; ++n)
			{
				UdpCommand* piece = channel.getReliableCommandFromQueue(n);
				// fragmentsRemaining is only a count, so each piece is checked again for its type
				// and its place within the buffer before it is copied.
				if(!piece || piece->commandType != CommandType::CT_SENDFRAGMENT
					|| piece->fragmentOffset + piece->payloadLength > start.totalLength || piece->fragmentOffset < 0)
				{
					RL_LOG(mLogger, DebugLevel::OFF_FATAL, L"command.fragmentsRemaining was 0, but not all fragments are found to be combined!");
					MemoryManagement::deallocateArray(buffer);
					return false;
				}
				if(piece->payloadLength)
					std::memcpy(buffer + piece->fragmentOffset, piece->payload, static_cast<size_t>(piece->payloadLength));
				if(n != start.startSequenceNumber)
					channel.removeReliableCommandFromQueue(n);
			}
			RL_LOG(mLogger, DebugLevel::ALL, L"assembled fragmented payload. Dispatching Now.");
			channel.removeReliableCommandFromQueue(start.startSequenceNumber);
			// The whole range counts as dispatched: with start 8 and 3 fragments the channel is
			// now at 10 and expects 11 next.
			channel.incomingReliableSequenceNumber = start.startSequenceNumber + start.fragmentCount - 1;
			mByteCountCurrentDispatch = start.totalLength + 12 * start.fragmentCount;
			bool result = deserializeOperation(buffer, start.totalLength);
			// The buffer belongs to this method and is freed once the message was handled.
			MemoryManagement::deallocateArray(buffer);
			return result;
		}
	}
	return false;
}

// Ends the connection in one of two ways. A connected peer sends a reliable disconnect and stays
// in DISCONNECTING until execute() sees its acknowledgement. In the other states the command is
// sent once without waiting for an answer, and the connection is stopped at once. A call while
// disconnecting or disconnected does nothing.
void UdpPeer::disconnect()
{
	if(mPeerState == PeerState::DISCONNECTED || mPeerState == PeerState::DISCONNECTING)
		return;
	// Emptied first, so the disconnect does not wait behind messages and no old command can time
	// out in the meantime.
	clearAllQueues();
	bool connected = mPeerState == PeerState::CONNECTED;
	UdpCommand command(CommandType::CT_DISCONNECT, nullptr, 0, mChannelCount, connected, mPeerState == PeerState::TIMED_OUT);
	if(trafficStatsOn())
		mTrafficStatsOutgoing->countControlCommand(12);
	if(connected)
		queueOutgoingReliableCommand(command);
	else
	{
		command.commandFlags = command.commandFlags == 1 ? 0 : command.commandFlags;
		queueOutgoingUnreliableCommand(command);
	}
	// A send still marked as running would make beginDatagram() refuse, and the disconnect would
	// stay in its queue.
	mIsSendingCommand = false;
	sendOutgoingCommands();
	if(connected)
		mPeerState = PeerState::DISCONNECTING;
	else
	{
		stopConnection();
		mListener.onStatusChanged(StatusCode::DISCONNECT);
	}
}

// Only sends the request. The offset is set in execute() when the request is acknowledged, and
// that may call this method again if the answer was too slow.
void UdpPeer::fetchServerTimestamp()
{
	if(mPeerState == PeerState::DISCONNECTED || mPeerState == PeerState::DISCONNECTING)
	{
		RL_LOG(mLogger, DebugLevel::WARNINGS, L"called in a disconnected state. Realtime can't fetch the servertime while disconnected and will ignore this call. Please repeat it, when you are connected.");
		mListener.onStatusChanged(StatusCode::SEND_ERROR);
		return;
	}
	send(CommandType::CT_SERVERTIME, nullptr, 0, mChannelCount);
}

} } }
