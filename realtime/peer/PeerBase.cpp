/*
 * Runs the part of a connection that does not depend on the transport: state, keys, operations,
 * incoming messages, round-trip times and statistics. connect starts from a clean state, and
 * service must then be called again and again to receive, dispatch and send. An operation goes
 * from opCustom through serializeOperation to send; a received message goes through
 * deserializeOperation, which picks the handler by the type byte and ends at the listener.
 * mPeerState decides which calls are accepted, and the count of decode failures in a row lets
 * endBrokenStream close a stream that no longer makes sense.
 */
#include "realtime/peer/PeerBase.h"
#include "realtime/common/Clock.h"
#include "realtime/common/MemoryManagement.h"
#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

namespace Relay { namespace Realtime { namespace Internal {

using namespace Common;

PeerBase::PeerBase(RealtimeListener& listener, Logger const& logger, int packageHeaderSize)
	: mPeerID(-1), mChallenge(0), mPeerState(PeerState::DISCONNECTED), mChannelCount(CHANNEL_COUNT), mConnection(nullptr),
	  mTimeBase(0), mDisconnectTimeout(10000), mTimeLastReceive(0), mTimePingInterval(2000), mServerTimeOffset(0),
	  mServerTimeOffsetIsAvailable(false), mRoundTripTime(0), mRoundTripTimeVariance(0), mTimestampOfLastReceive(0),
	  mByteCountLastOperation(0), mByteCountCurrentDispatch(0), mIsSendingCommand(false), mPrivateKey(nullptr),
	  mPrivateKeyLength(0), mSecretKey(nullptr), mIsEncryptionAvailable(false), mIsInitialized(false),
	  mListener(listener), mLogger(logger), mCrcEnabled(false), mPacketLossByCrc(0),
	  mTrafficStatsIncoming(MemoryManagement::allocate<TrafficStatsCounter>(packageHeaderSize)),
	  mTrafficStatsOutgoing(MemoryManagement::allocate<TrafficStatsCounter>(packageHeaderSize)),
	  mTrafficStatsGameLevel(MemoryManagement::allocate<TrafficStatsGameLevelCounter>()),
	  mTrafficStatsEnabledAccumulated(0), mTrafficStatsEnabledSince(0), mDecodeFailuresInARow(0)
{
	MessageCodec::writeInitMessage(mInitBytes, nullptr);
	// Only the 9 header bytes remain after this; connect writes the complete message with the name
	// of the application.
	std::memset(mInitBytes + 9, 0, 32);
	for(unsigned short& w : mWarningSizes)
		w = 100;
	std::srand(static_cast<unsigned int>(getTimeUnix()));
}

PeerBase::~PeerBase()
{
	// The derived parts of the object are already destroyed here, so just the base's own share is
	// cleaned up.
	cleanupNonHierarchical();
	MemoryManagement::deallocate(mTrafficStatsIncoming);
	MemoryManagement::deallocate(mTrafficStatsOutgoing);
	MemoryManagement::deallocate(mTrafficStatsGameLevel);
}

void PeerBase::cleanupNonHierarchical()
{
	mPeerState = PeerState::DISCONNECTED;
	// The wipes need the arrays and mPrivateKeyLength, so they come before the release and the
	// reset of the length.
	if(mPrivateKey)
		std::memset(mPrivateKey, 0, static_cast<size_t>(mPrivateKeyLength));
	if(mSecretKey)
		std::memset(mSecretKey, 0, 32);
	MemoryManagement::deallocateArray(mPrivateKey);
	MemoryManagement::deallocateArray(mSecretKey);
	// This function can run several times, for example in stopConnection and again in the
	// destructor; without the nulls the second run would release the same arrays again.
	mPrivateKey = nullptr;
	mSecretKey = nullptr;
	mPrivateKeyLength = 0;
	mIsEncryptionAvailable = false;
}

void PeerBase::cleanup()
{
	cleanupNonHierarchical();
}

// Brings the peer back to its starting values before a new connection, including the state and
// keys that cleanup clears.
void PeerBase::reset()
{
	RL_LOG(mLogger, DebugLevel::ALL, L"");
	cleanup();
	mPeerID = -1;
	mTimeBase = mChallenge = getTimeUnix();
	// A starting estimate in milliseconds, which the measured samples then correct step by step.
	mRoundTripTime = 300;
	mIsSendingCommand = false;
	mServerTimeOffsetIsAvailable = false;
	mServerTimeOffset = 0;
	mDecodeFailuresInARow = 0;
}

bool PeerBase::connect(wchar_t const* address, unsigned char const* appID)
{
	RL_LOG(mLogger, DebugLevel::INFO, L"address: %ls", address ? address : L"(null)");
	if(!address)
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"failed: invalid parameters");
		return false;
	}
	// Anything but DISCONNECTED is refused, also a connection that is still being opened or
	// closed, because reset below would drop the state and keys in use.
	if(mPeerState != PeerState::DISCONNECTED)
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"failed: Peer is already connected!");
		return false;
	}
	reset();
	// The peer keeps the address itself, so startConnection gets the text of the member and not
	// the pointer of the caller.
	mServerAddress = address;
	MessageCodec::writeInitMessage(mInitBytes, appID);
	if(!startConnection(mServerAddress.cstr()))
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"failed: RealtimeConnect_createConnection() failed.");
		return false;
	}
	return true;
}

void PeerBase::stopConnection()
{
	// With true the waiting counts are written out and the records cleared, so the next connection
	// logs its first failure of each kind in full again.
	reportDecodeFailures(true);
	if(mConnection)
		mConnection->stopConnection();
	// Sets the state to DISCONNECTED and drops the keys; a later connection has to exchange new
	// ones.
	cleanup();
	mTimeBase = mChallenge = getTimeUnix();
}

void PeerBase::service(bool dispatch)
{
	serviceBasic();
	RL_LOG(mLogger, DebugLevel::ALL, dispatch ? L"dispatch == true" : L"dispatch == false");
	// The limit keeps a fast server from holding the loop here: what remains waits for the next
	// call, and sending gets its turn.
	if(dispatch)
		for(int n = 0; n < MAX_DISPATCH_PER_SERVICE && dispatchIncomingCommands(); ++n)
			;
	// Ends only when sendOutgoingCommands returns false, so an implementation must do so once it
	// has nothing more to send or cannot send now.
	while(sendOutgoingCommands())
		;
	reportDecodeFailures(false);
}

void PeerBase::serviceBasic()
{
	if(mConnection)
		mConnection->service();
}

// Closes the stream when too many commands wait in either direction or too many units in a row
// could not be decoded. The tests run in this order and log just the first reason that applies. A
// queue of exactly MAX_QUEUED_COMMANDS is still accepted. True means that the stream was closed by
// this call.
bool PeerBase::endBrokenStream(unsigned int incoming, unsigned int outgoing)
{
	// Without this test, a stream that has already ended would be closed and logged a second time.
	if(mPeerState == PeerState::DISCONNECTED)
		return false;
	unsigned int const bound = static_cast<unsigned int>(MAX_QUEUED_COMMANDS);
	if(incoming > bound)
		RL_LOG(mLogger, DebugLevel::ERRORS, L"closing the stream: the server sends more commands than are dispatched (more than %d waiting)", MAX_QUEUED_COMMANDS);
	else if(outgoing > bound)
		RL_LOG(mLogger, DebugLevel::ERRORS, L"closing the stream: more than %d commands wait to be sent", MAX_QUEUED_COMMANDS);
	else if(mDecodeFailuresInARow >= MAX_DECODE_FAILURES_IN_A_ROW)
		RL_LOG(mLogger, DebugLevel::ERRORS, L"closing the stream: the last %d units the server sent could not be decoded", mDecodeFailuresInARow);
	else
		return false;
	loseStream();
	return true;
}

// Checks, serializes and sends one operation. True means that the message was handed to send, not
// that it arrived. The encryption test comes first, so an encrypted call before connecting logs
// the missing key and not the missing connection.
bool PeerBase::opCustom(OperationRequest const* request, bool sendReliable, unsigned char channelId, bool encrypt, unsigned char msgType)
{
	if(encrypt && !mIsEncryptionAvailable)
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"failed - exchange keys first to enable encryption!");
		return false;
	}
	if(mPeerState != PeerState::CONNECTED)
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"failed - call Connect() first!");
		return false;
	}
	// Valid channels are 0 to mChannelCount - 1.
	if(channelId >= mChannelCount)
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"failed - channelId %d is out of channel-count bounds %d-%d)",
			static_cast<int>(channelId), 0, mChannelCount - 1);
		return false;
	}
	unsigned char* data = nullptr;
	int size = 0;
	// When serializeOperation fails it has already released its own buffers, so there is nothing
	// to clean up here.
	if(!request || !serializeOperation(request, &data, &size, encrypt, msgType))
		return false;
	if(!data || !size)
	{
		MemoryManagement::deallocateArray(data);
		return false;
	}
	// The buffer is released right after this call, so an implementation of send must copy
	// whatever it needs later.
	send(sendReliable ? 6 : 7, data, static_cast<unsigned int>(size), channelId);
	MemoryManagement::deallocateArray(data);
	return true;
}

// Takes the result of a send. While connecting, any error ends the attempt; afterwards only a
// network that is down or a closed connection does. Other errors are reported as SEND_ERROR and
// leave the connection as it is.
void PeerBase::onSendCommands(int errorCode)
{
	// Cleared before the error is looked at, so a failed send does not leave the peer marked as
	// still sending.
	mIsSendingCommand = false;
	if(!errorCode)
		return;
	bool connecting = mPeerState == PeerState::CONNECTING;
	bool lost = errorCode == SocketResult::NETWORK_DOWN || errorCode == SocketResult::CONNECTION_CLOSED;
	int status = connecting ? StatusCode::CONNECT_FAILED : lost ? StatusCode::CONNECTION_LOST : StatusCode::SEND_ERROR;
	if(connecting || lost)
	{
		// While the listener hears of the failure the state is no longer CONNECTED, so an
		// operation started from that callback is refused. onDisconnected then stops the
		// connection and reports DISCONNECT as a second status.
		mPeerState = PeerState::DISCONNECTING;
		mListener.onStatusChanged(status);
		onDisconnected();
	}
	else
		mListener.onStatusChanged(status);
}

void PeerBase::onDisconnected()
{
	RL_LOG(mLogger, DebugLevel::ALL, L"");
	// Stopping comes before the report, so a listener that calls connect from its callback finds
	// the peer disconnected.
	stopConnection();
	mListener.onStatusChanged(StatusCode::DISCONNECT);
}

void PeerBase::initCallback()
{
	RL_LOG(mLogger, DebugLevel::ALL, L"< read init");
	// Set before the callback; otherwise getPeerState would still answer INITIALIZING while the
	// listener is told of the connection.
	mIsInitialized = true;
	fetchServerTimestamp();
	mListener.onStatusChanged(StatusCode::CONNECT);
}

int PeerBase::clampRoundTripSample(int sample)
{
	return sample < 0 ? 0 : sample > MAX_ROUND_TRIP_SAMPLE ? MAX_ROUND_TRIP_SAMPLE : sample;
}

// Keeps a running average and its variance, moving the average by an eighth of the distance to
// each sample. From an average of 300 and a variance of 0, a sample of 100 gives 300 - 200 / 8 =
// 275; the sample is 175 away from that, so the variance becomes 175 / 4 = 43.
void PeerBase::updateRoundTripTimeAndVariance(int sample)
{
	// A negative sample is dropped; clamped to 0 it would pull the average down.
	if(sample < 0)
		return;
	sample = clampRoundTripSample(sample);
	// Wide arithmetic: a reply may echo any clock value.
	long long rtt = mRoundTripTime + (static_cast<long long>(sample) - mRoundTripTime) / 8;
	// Measured against the new average, not the old one.
	long long difference = static_cast<long long>(sample) - rtt;
	long long variance = (static_cast<long long>(mRoundTripTimeVariance) * 3) / 4 + (difference < 0 ? -difference : difference) / 4;
	mRoundTripTime = static_cast<int>(rtt);
	mRoundTripTimeVariance = static_cast<int>(variance > INT_MAX ? INT_MAX : variance);
}

int PeerBase::getServerTime() const
{
	// 0 stands for a server time that is not known yet. The sum is formed in unsigned arithmetic,
	// where it may wrap around; signed overflow would be undefined.
	return mServerTimeOffsetIsAvailable ? static_cast<int>(static_cast<unsigned>(getTimeUnix()) + static_cast<unsigned>(mServerTimeOffset)) : 0;
}

// The state shown to callers differs from mPeerState in two cases: a connection whose init
// response is still to come counts as INITIALIZING, and a timed-out one as DISCONNECTING. The
// methods here compare mPeerState itself.
int PeerBase::getPeerState() const
{
	if(mPeerState == PeerState::CONNECTED && !mIsInitialized)
		return PeerState::INITIALIZING;
	if(mPeerState == PeerState::TIMED_OUT)
		return PeerState::DISCONNECTING;
	return mPeerState;
}

void PeerBase::setCRCEnabled(bool enabled)
{
	// Keeps the setting constant for the whole length of a connection.
	if(mPeerState != PeerState::DISCONNECTED)
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"CRCEnabled can only be set while disconnected.");
		return;
	}
	mCrcEnabled = enabled;
}

// Builds the complete message of one operation. On success the caller owns data and must release
// it; on failure data is left as it was.
bool PeerBase::serializeOperation(OperationRequest const* request, unsigned char** data, int* size, bool encrypt, unsigned char msgType)
{
	RL_LOG(mLogger, DebugLevel::ALL, L"");
	int payloadSize = 0;
	unsigned char* payload = MessageCodec::writeOperationPayload(*request, &payloadSize);
	if(!payload)
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"failed due to a data type, not supported by protocol");
		return false;
	}
	bool encrypted = false;
	// Just the payload is encrypted. The two header bytes stay plain, because the receiver has to
	// read the flag there before it can decrypt.
	if(encrypt && mIsEncryptionAvailable)
	{
		int cipherSize = 0;
		unsigned char* cipher = encryptPayload(payload, payloadSize, &cipherSize);
		if(!cipher)
		{
			MemoryManagement::deallocateArray(payload);
			RL_LOG(mLogger, DebugLevel::ERRORS, L"failed: payload could not be encrypted");
			return false;
		}
		// From here on payload names the one buffer still to be released, whether the message is
		// encrypted or not.
		MemoryManagement::deallocateArray(payload);
		payload = cipher;
		payloadSize = cipherSize;
		encrypted = true;
	}
	*data = MessageCodec::wrapMessage(payload, payloadSize, msgType, encrypted, size);
	MemoryManagement::deallocateArray(payload);
	return true;
}

// Checks the header and hands the rest on by type. True means that the header was valid; a failure
// inside the content is logged and counted by the handler but does not change the result.
bool PeerBase::deserializeOperation(unsigned char* data, int size)
{
	RL_LOG(mLogger, DebugLevel::ALL, L"");
	// Both header bytes must be present before they are read, and size - 2 below must not become
	// negative.
	if(size < 2)
	{
		RL_LOG_DECODE_FAILURE(SHORT_MESSAGE, L"failed: UDP/TCP data too short! %d", size);
		return false;
	}
	if(data[0] != MessageCodec::MAGIC)
	{
		RL_LOG_DECODE_FAILURE(MESSAGE_MAGIC, L"failed: MagicNumber should be 0xF3, but it is %X ", static_cast<unsigned>(data[0]));
		return false;
	}
	// Splits the second byte: 0x84 is type 4, an event, with the encrypted flag set.
	unsigned char type = data[1] & 0x7F;
	bool encrypted = (data[1] & MessageCodec::ENCRYPTED_FLAG) != 0;
	RL_LOG(mLogger, DebugLevel::ALL, L"bodyBuff: %d, msgType: %d (event = %d)", size, static_cast<int>(type), 4);
	switch(type)
	{
	case MessageType::INIT_RESPONSE:
		// This message counts as decoded right away, since its content is not read; responses and
		// events count only after theirs was read completely.
		onDecodedUnit();
		initCallback();
		break;
	case MessageType::OPERATION_RESPONSE:
	case MessageType::INTERNAL_OPERATION_RESPONSE:
		deserializeOperationResponse(data, encrypted, size - 2, type);
		break;
	case MessageType::EVENT:
		deserializeEvent(data, encrypted, size - 2);
		break;
	// An unknown type is passed over without counting as a decode failure.
	default:
		break;
	}
	return true;
}

// Gives the content behind the header in a new buffer, decrypted where needed. Plain data is
// copied too, so that the caller can release the result in the same way in both cases. Null means
// that the failure has already been logged.
unsigned char* PeerBase::plainPayload(unsigned char* data, bool isEncrypted, int size, int* plainSize)
{
	if(!isEncrypted)
	{
		*plainSize = size;
		unsigned char* copy = MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(size));
		std::memcpy(copy, data + 2, static_cast<size_t>(size));
		return copy;
	}
	if(!mIsEncryptionAvailable)
	{
		RL_LOG_DECODE_FAILURE(ENCRYPTED_WITHOUT_KEY, L"failed: received an encrypted message without a key");
		return nullptr;
	}
	unsigned char* plain = decryptPayload(data + 2, size, plainSize);
	if(!plain)
		RL_LOG_DECODE_FAILURE(UNDECRYPTABLE, L"failed: message could not be decrypted");
	return plain;
}

void PeerBase::deserializeOperationResponse(unsigned char* data, bool isEncrypted, int size, unsigned char msgType)
{
	int plainSize = 0;
	unsigned char* plain = plainPayload(data, isEncrypted, size, &plainSize);
	if(!plain)
		return;
	OperationResponse* response = nullptr;
	bool ok = MessageCodec::readOperationResponse(plain, plainSize, &response);
	// Released before the result is looked at, so the failure path needs no release of its own.
	MemoryManagement::deallocateArray(plain);
	if(!ok)
	{
		RL_LOG_DECODE_FAILURE(CUT_RESPONSE, L"failed: operation response ends inside its content (%d bytes)", size);
		return;
	}
	onDecodedUnit();
	if(trafficStatsOn())
		mTrafficStatsGameLevel->countResult(mByteCountCurrentDispatch);
	int start = getTimeUnix();
	if(msgType == MessageType::INTERNAL_OPERATION_RESPONSE)
	{
		// The answer to internal operation 0 belongs to the key exchange and is used here;
		// internal responses do not reach the listener.
		if(response->getOperationCode() == 0)
			deriveSharedKey(response);
	}
	else if(msgType == MessageType::OPERATION_RESPONSE)
		mListener.onOperationResponse(*response);
	else
		RL_LOG_DECODE_FAILURE(UNEXPECTED_RESPONSE_TYPE, L"msgType not expected here: %d", static_cast<int>(msgType));
	// Asked again after the callback, and the counter is reached through the member again: the
	// listener may have switched the statistics or replaced the object with resetTrafficStats.
	if(trafficStatsOn())
		mTrafficStatsGameLevel->timeForResponseCallback(response->getOperationCode(), timeDiff(getTimeUnix(), start));
	MemoryManagement::deallocate(response);
}

// Follows the same path as a response: plain bytes, decoding, counting, callback, release.
void PeerBase::deserializeEvent(unsigned char* data, bool isEncrypted, int size)
{
	int plainSize = 0;
	unsigned char* plain = plainPayload(data, isEncrypted, size, &plainSize);
	if(!plain)
		return;
	EventData* event = nullptr;
	bool ok = MessageCodec::readEvent(plain, plainSize, &event);
	MemoryManagement::deallocateArray(plain);
	if(!ok)
	{
		RL_LOG_DECODE_FAILURE(CUT_EVENT, L"failed: event ends inside its content (%d bytes)", size);
		return;
	}
	onDecodedUnit();
	if(trafficStatsOn())
		mTrafficStatsGameLevel->countEvent(mByteCountCurrentDispatch);
	// Read even while the statistics are off, because the listener may switch them on during the
	// callback and the time taken is then needed.
	int start = getTimeUnix();
	mListener.onEvent(*event);
	if(trafficStatsOn())
		mTrafficStatsGameLevel->timeForEventCallback(event->getCode(), timeDiff(getTimeUnix(), start));
	MemoryManagement::deallocate(event);
}

// Counts a failure and logs it in full only the first time its kind occurs; repeats are just
// counted and reported together. A server that sends one bad message after another thus cannot
// flood the log.
void PeerBase::logDecodeFailure(DecodeFailure::Kind kind, char const* file, char const* function, unsigned int line, wchar_t const* format, ...)
{
	// Counted whatever the log level: the run decides whether the connection stands.
	if(mDecodeFailuresInARow < MAX_DECODE_FAILURES_IN_A_ROW)
		++mDecodeFailuresInARow;
	if(!mLogger.wouldLog(DebugLevel::ERRORS) || static_cast<unsigned>(kind) >= DecodeFailure::KIND_COUNT)
		return;
	DecodeFailureRecord& record = mDecodeFailures[kind];
	if(record.logged)
	{
		++record.repeats;
		// Measured from the first message or the last report of this kind, so a steady run of
		// failures gives at most one line per interval.
		if(timeDiff(getTimeUnix(), record.since) >= DECODE_FAILURE_REPORT_MS)
			reportDecodeFailures(false);
		return;
	}
	va_list args;
	va_start(args, format);
	JString message = Logger::formatMessage(format, args);
	va_end(args);
	mLogger.logNarrow(DebugLevel::ERRORS, file, function, line, L"%ls", message.cstr());
	// The formatted text is kept as well, so a later report can repeat it next to the count.
	record.logged = true;
	record.first = message;
	record.repeats = 0;
	record.since = getTimeUnix();
}

// Writes out the repeats counted since the last report. After five equal failures the log holds
// the first in full and then a line with "4 more times". With all false, a kind is skipped until
// it has repeats and its interval has passed; with all true, every logged kind is handled.
void PeerBase::reportDecodeFailures(bool all)
{
	int now = getTimeUnix();
	for(DecodeFailureRecord& k : mDecodeFailures)
	{
		if(!k.logged || (!all && (!k.repeats || timeDiff(now, k.since) < DECODE_FAILURE_REPORT_MS)))
			continue;
		if(k.repeats)
			RL_LOG(mLogger, DebugLevel::ERRORS, L"the same failure came %d more times: %ls", k.repeats, k.first.cstr());
		// The count and the interval start anew, but the kind stays marked as logged unless all is
		// true, so its next failure is again only counted.
		k.repeats = 0;
		k.since = now;
		if(all)
		{
			k.logged = false;
			k.first = JString();
		}
	}
}

void PeerBase::setTrafficStatsEnabled(bool enabled)
{
	int now = getTimeUnix();
	// 0 in mTrafficStatsEnabledSince means switched off, so a clock reading of exactly 0 is stored
	// as 1.
	if(enabled)
		mTrafficStatsEnabledSince = now ? now : 1;
	else if(mTrafficStatsEnabledSince)
	{
		// Adds up separate spans: on for 2000 ms and later for 500 ms gives 2500.
		mTrafficStatsEnabledAccumulated += timeDiff(now, mTrafficStatsEnabledSince);
		mTrafficStatsEnabledSince = 0;
	}
}

long long PeerBase::getTrafficStatsEnabledTime() const
{
	// A span still running is added to the answer without being stored, so asking repeatedly does
	// not count it twice.
	return mTrafficStatsEnabledAccumulated + (mTrafficStatsEnabledSince ? timeDiff(getTimeUnix(), mTrafficStatsEnabledSince) : 0);
}

// Replaces the counter objects instead of clearing them, so a pointer to one of them must not be
// kept across this call. The time measurement is switched off as well and has to be enabled again.
void PeerBase::resetTrafficStats()
{
	// Read before the old counter is released, since the new ones are created with the same header
	// size.
	int header = mTrafficStatsIncoming->getPackageHeaderSize();
	MemoryManagement::deallocate(mTrafficStatsIncoming);
	MemoryManagement::deallocate(mTrafficStatsOutgoing);
	MemoryManagement::deallocate(mTrafficStatsGameLevel);
	mTrafficStatsIncoming = MemoryManagement::allocate<TrafficStatsCounter>(header);
	mTrafficStatsOutgoing = MemoryManagement::allocate<TrafficStatsCounter>(header);
	mTrafficStatsGameLevel = MemoryManagement::allocate<TrafficStatsGameLevelCounter>();
	mTrafficStatsEnabledAccumulated = 0;
	mTrafficStatsEnabledSince = 0;
}

void PeerBase::resetTrafficStatsMaximumCounters()
{
	mTrafficStatsGameLevel->resetMaximumCounters();
}

} } }
