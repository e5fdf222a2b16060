/*
 * Converts single commands of a UDP datagram to bytes and back, and looks them up in a channel's
 * incoming lists. read() and serialize() share one layout: a 12-byte header, then typeFields()
 * bytes that depend on the type, then the payload. A command owns a private copy of its payload,
 * which setPayload() replaces and the destructor frees, so commands can be copied between lists
 * and queues. The socket class at the end receives into a buffer that it allocates for its caller.
 */
#include "realtime/peer/UdpCommand.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/peer/BigEndian.h"
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <zlib.h>

namespace Relay { namespace Realtime { namespace Internal {

using namespace Common;

namespace {
// Bytes between the 12-byte header and the payload: one 4-byte number for an unreliable command,
// five for a fragment. An acknowledgement gets 0 although it carries two numbers, because
// createAck() passes these as its payload.
int typeFields(unsigned char type)
{
	return type == CommandType::CT_SENDUNRELIABLE ? 4 : type == CommandType::CT_SENDFRAGMENT ? 20 : 0;
}
using BigEndian::put32;
using BigEndian::get32;
}

namespace UdpDatagram {
// The datagram's check value is the standard CRC-32 without its final complement.
unsigned int crc(unsigned char const* data, int size)
{
	// zlib complements the register before returning it, so ~ undoes that step. With no data the
	// register still holds its starting value, all ones.
	if(size <= 0)
		return 0xFFFFFFFFu;
	return static_cast<unsigned int>(~::crc32(0L, data, static_cast<uInt>(size)));
}
}

UdpCommand::UdpCommand()
	: commandFlags(0), commandType(0), commandLength(0), commandChannelID(0), startSequenceNumber(0), fragmentCount(0),
	  fragmentNumber(0), totalLength(0), fragmentOffset(0), fragmentsRemaining(0), reliableSequenceNumber(0),
	  unreliableSequenceNumber(0), reservedByte(4), payload(nullptr), payloadLength(0), commandSentTime(0),
	  commandOriginalSentTime(0), commandSentCount(0), roundTripTimeout(0), ackReceivedReliableSequenceNumber(0),
	  ackReceivedSentTime(0)
{
}

UdpCommand::UdpCommand(unsigned char type, unsigned char const* bytes, int length, unsigned char channelCount, bool connected, bool timedOut)
	: UdpCommand()
{
	commandType = type;
	commandFlags = 1;
	commandChannelID = 255;
	commandLength = 12;
	// Copied before the switch because the lengths below are computed from payloadLength. Bytes
	// passed for a connect are left out, as that type builds its own body of 8 * 4 = 32 bytes, 44
	// with the header.
	if(length > 0 && type != CommandType::CT_CONNECT)
		setPayload(bytes, length);
	switch(type)
	{
	case CommandType::CT_ACK: commandLength = 20; commandFlags = 0; break;
	case CommandType::CT_CONNECT:
	{
		unsigned char connect[32];
		int values[8] = {1200, 32768, channelCount, 0, 0, 514, 136, 19};
		for(int i=0; i<8; ++i)
			put32(connect + 4*i, values[i]);
		setPayload(connect, 32);
		commandLength = 44;
		break;
	}
	case CommandType::CT_DISCONNECT:
		commandLength = 12;
		// The value 2 leaves bit 0 clear, so isReliable() is false and this disconnect is not kept
		// for resending.
		if(!connected)
			commandFlags = 2;
		if(timedOut)
			reservedByte = 2;
		break;
	case CommandType::CT_SENDRELIABLE: commandLength = payloadLength + 12; commandChannelID = 0; break;
	case CommandType::CT_SENDUNRELIABLE: commandLength = payloadLength + 16; commandFlags = 0; commandChannelID = 0; break;
	case CommandType::CT_SENDFRAGMENT: commandLength = payloadLength + 32; commandChannelID = 0; break;
	default: break;
	}
}

// payload must be null before the assignment, since operator= ends in setPayload(), which frees
// the old pointer.
UdpCommand::UdpCommand(UdpCommand const& other)
	: ToString(), payload(nullptr), payloadLength(0)
{
	*this = other;
}

UdpCommand& UdpCommand::operator=(UdpCommand const& o)
{
	if(this == &o)
		return *this;
	commandFlags = o.commandFlags; commandType = o.commandType; commandLength = o.commandLength;
	commandChannelID = o.commandChannelID; startSequenceNumber = o.startSequenceNumber; fragmentCount = o.fragmentCount;
	fragmentNumber = o.fragmentNumber; totalLength = o.totalLength; fragmentOffset = o.fragmentOffset;
	fragmentsRemaining = o.fragmentsRemaining; reliableSequenceNumber = o.reliableSequenceNumber;
	unreliableSequenceNumber = o.unreliableSequenceNumber; reservedByte = o.reservedByte;
	commandSentTime = o.commandSentTime; commandOriginalSentTime = o.commandOriginalSentTime;
	commandSentCount = o.commandSentCount; roundTripTimeout = o.roundTripTimeout;
	ackReceivedReliableSequenceNumber = o.ackReceivedReliableSequenceNumber; ackReceivedSentTime = o.ackReceivedSentTime;
	// Two commands holding the same array would both free it, so the bytes are copied instead of
	// the pointer.
	setPayload(o.payload, o.payloadLength);
	return *this;
}

UdpCommand::~UdpCommand()
{
	MemoryManagement::deallocateArray(payload);
}

void UdpCommand::setPayload(unsigned char const* bytes, int length)
{
	// The copy is made before the old array is freed, so bytes may point into the current payload.
	// A length of 0 or less leaves no payload and payloadLength 0.
	unsigned char* copy = length > 0 ? MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(length)) : nullptr;
	if(copy)
		std::memcpy(copy, bytes, static_cast<size_t>(length));
	MemoryManagement::deallocateArray(payload);
	payload = copy;
	payloadLength = copy ? length : 0;
}

// Fills a local command and assigns out at the end, so a false return leaves out untouched and
// *consumed at 0. sentTime belongs to the datagram's header and is stored for createAck() to echo.
bool UdpCommand::read(unsigned char const* b, int length, int* consumed, int sentTime, UdpCommand& out)
{
	*consumed = 0;
	if(length < 12)
		return false;
	UdpCommand c;
	c.commandType = b[0];
	c.commandChannelID = b[1];
	c.commandFlags = b[2];
	c.reservedByte = b[3];
	c.commandLength = get32(b + 4);
	c.reliableSequenceNumber = get32(b + 8);
	c.commandSentTime = sentTime;
	int size = 12;
	switch(c.commandType)
	{
	case CommandType::CT_ACK:
		size = 20;
		if(length < size)
			return false;
		c.ackReceivedReliableSequenceNumber = get32(b + 12);
		c.ackReceivedSentTime = get32(b + 16);
		break;
	case CommandType::CT_VERIFYCONNECT:
		size = 44;
		if(length < size)
			return false;
		c.setPayload(b + 12, 32);
		break;
	case CommandType::CT_SENDRELIABLE:
	case CommandType::CT_SENDUNRELIABLE:
	case CommandType::CT_SENDFRAGMENT:
	{
		int fields = typeFields(c.commandType);
		size = c.commandLength;
		// The declared length must cover the header and the type's fields and stay inside what is
		// left of the datagram; a negative one fails the first test. An unreliable command of
		// length 20 has 20 - 12 - 4 = 4 payload bytes.
		if(size < 12 + fields || size > length)
			return false;
		unsigned char const* f = b + 12;
		if(c.commandType == CommandType::CT_SENDUNRELIABLE)
			c.unreliableSequenceNumber = get32(f);
		else if(c.commandType == CommandType::CT_SENDFRAGMENT)
		{
			c.startSequenceNumber = get32(f);
			c.fragmentCount = get32(f + 4);
			c.fragmentNumber = get32(f + 8);
			c.totalLength = get32(f + 12);
			c.fragmentOffset = get32(f + 16);
			// UdpPeer::execute() counts this down on the start fragment, and dispatch waits until
			// it is 0.
			c.fragmentsRemaining = c.fragmentCount;
		}
		c.setPayload(b + 12 + fields, size - 12 - fields);
		break;
	}
	default:
		break;
	}
	*consumed = size;
	out = c;
	return true;
}

int UdpCommand::serializedSize() const
{
	return 12 + typeFields(commandType) + payloadLength;
}

// Writes the length from serializedSize(), not commandLength, so the header matches the payload
// that is really there. The caller owns *out and must release it with
// MemoryManagement::deallocateArray().
void UdpCommand::serialize(unsigned char** out, int* length) const
{
	*length = serializedSize();
	unsigned char* b = MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(*length));
	b[0] = commandType;
	b[1] = commandChannelID;
	b[2] = commandFlags;
	b[3] = reservedByte;
	put32(b + 4, *length);
	put32(b + 8, reliableSequenceNumber);
	unsigned char* f = b + 12;
	if(commandType == CommandType::CT_SENDUNRELIABLE)
		put32(f, unreliableSequenceNumber);
	else if(commandType == CommandType::CT_SENDFRAGMENT)
	{
		put32(f, startSequenceNumber);
		put32(f + 4, fragmentCount);
		put32(f + 8, fragmentNumber);
		put32(f + 12, totalLength);
		put32(f + 16, fragmentOffset);
	}
	if(payloadLength)
		std::memcpy(f + typeFields(commandType), payload, static_cast<size_t>(payloadLength));
	*out = b;
}

// Echoing the send time lets the other side measure the round trip with its own clock. The channel
// ID is copied because sequence numbers are counted per channel, so the number alone would not
// identify the command.
UdpCommand UdpCommand::createAck() const
{
	unsigned char ack[8];
	put32(ack, reliableSequenceNumber);
	put32(ack + 4, commandSentTime);
	UdpCommand a(CommandType::CT_ACK, ack, 8, 0);
	a.commandChannelID = commandChannelID;
	a.ackReceivedReliableSequenceNumber = reliableSequenceNumber;
	a.ackReceivedSentTime = commandSentTime;
	return a;
}

// Compares what identifies a command, not its contents: payload, flags and times are ignored.
bool UdpCommand::operator==(UdpCommand const& o) const
{
	return commandType == o.commandType && commandChannelID == o.commandChannelID
		&& reliableSequenceNumber == o.reliableSequenceNumber && unreliableSequenceNumber == o.unreliableSequenceNumber;
}

JString& UdpCommand::toString(JString& out, bool) const
{
	return out += L"{}";
}

// Returns the list's own element, not a copy, so that UdpPeer::execute() can lower
// fragmentsRemaining through it. Null means the number is not queued.
UdpCommand* UdpChannel::getReliableCommandFromQueue(int n)
{
	for(unsigned i=0; i<incomingReliableCommandsList.getSize(); ++i)
		if(incomingReliableCommandsList[i].reliableSequenceNumber == n)
			return &incomingReliableCommandsList[i];
	return nullptr;
}

UdpCommand* UdpChannel::getUnreliableCommandFromQueue(int n)
{
	for(unsigned i=0; i<incomingUnreliableCommandsList.getSize(); ++i)
		if(incomingUnreliableCommandsList[i].unreliableSequenceNumber == n)
			return &incomingUnreliableCommandsList[i];
	return nullptr;
}

bool UdpChannel::removeReliableCommandFromQueue(int n)
{
	for(unsigned i=0; i<incomingReliableCommandsList.getSize(); ++i)
		if(incomingReliableCommandsList[i].reliableSequenceNumber == n)
		{
			incomingReliableCommandsList.removeElementAt(i);
			return true;
		}
	return false;
}

int UdpConnect::socket()
{
	return ::socket(AF_INET, SOCK_DGRAM, 0);
}

// *data is allocated before the read and is passed to the caller whatever the result, so it has to
// be released after an error too.
int UdpConnect::recvBuffer(unsigned char** data, int* size)
{
	*data = MemoryManagement::allocateArray<unsigned char>(UdpDatagram::BUFFER_SIZE);
	int received = 0;
	int result = RealtimeConnect::recvBuffer(*data, UdpDatagram::BUFFER_SIZE, &received);
	*size = received;
	if(result == SocketResult::OK)
		return SocketResult::OK;
	if(result == SocketResult::WOULD_BLOCK)
		return result;
	if(result == SocketResult::CONNECTION_CLOSED) // an empty datagram
		return result;
	return SocketResult::ERROR; // mError holds 534 or -1
}

} } }
