#pragma once
// One command of a UDP datagram, a channel's command lists, and the datagram socket.
#include "realtime/common/FifoQueue.h"
#include "realtime/common/JVector.h"
#include "realtime/peer/RealtimeConnect.h"

namespace Relay { namespace Realtime { namespace Internal {

namespace CommandType {
const unsigned char CT_ACK = 1;
const unsigned char CT_CONNECT = 2;
const unsigned char CT_VERIFYCONNECT = 3;
const unsigned char CT_DISCONNECT = 4;
const unsigned char CT_PING = 5;
const unsigned char CT_SENDRELIABLE = 6;
const unsigned char CT_SENDUNRELIABLE = 7;
const unsigned char CT_SENDFRAGMENT = 8;
const unsigned char CT_SERVERTIME = 12;
}

namespace UdpDatagram {
const int BUFFER_SIZE = 1200;
const int HEADER_SIZE = 12;
const int CRC_HEADER_SIZE = 16;
const unsigned char CRC_FLAG = 0xCC;
const int COMMAND_HEADER_SIZE = 12;
const int FRAGMENT_PAYLOAD = 1155;
// CRC-32 (reflected 0xEDB88320, register from all ones) without the final inversion.
unsigned int crc(unsigned char const* data, int size);
}

class UdpCommand : public Common::ToString
{
public:
	UdpCommand();
	// A command to send; connected and timedOut describe the peer (they matter for a disconnect).
	UdpCommand(unsigned char type, unsigned char const* payload, int payloadLength, unsigned char channelCount,
		bool connected = true, bool timedOut = false);
	UdpCommand(UdpCommand const& other);
	UdpCommand& operator=(UdpCommand const& other);
	~UdpCommand() override;

	// Reads one command; false when it would run past the datagram or declares a bad length.
	static bool read(unsigned char const* buffer, int length, int* consumed, int sentTime, UdpCommand& out);
	int serializedSize() const;
	// A new array from the client's allocator holding the command's bytes.
	void serialize(unsigned char** out, int* length) const;
	UdpCommand createAck() const;
	bool isReliable() const { return (commandFlags & 1) != 0; }
	bool operator==(UdpCommand const& other) const;
	Common::JString& toString(Common::JString& out, bool withTypes = false) const override;
	using Common::ToString::toString;
	void setPayload(unsigned char const* bytes, int length);

	unsigned char commandFlags;
	unsigned char commandType;
	int commandLength;
	unsigned char commandChannelID;
	int startSequenceNumber;
	int fragmentCount;
	int fragmentNumber;
	int totalLength;
	int fragmentOffset;
	int fragmentsRemaining;
	int reliableSequenceNumber;
	int unreliableSequenceNumber;
	unsigned char reservedByte;
	unsigned char* payload;
	int payloadLength;
	int commandSentTime;
	int commandOriginalSentTime;
	unsigned char commandSentCount;
	int roundTripTimeout;
	int ackReceivedReliableSequenceNumber;
	int ackReceivedSentTime;
};

struct UdpChannel
{
	UdpChannel() : channelNumber(0), incomingReliableSequenceNumber(0), incomingUnreliableSequenceNumber(0),
		outgoingReliableSequenceNumber(0), outgoingUnreliableSequenceNumber(0) {}
	UdpCommand* getReliableCommandFromQueue(int sequenceNumber);
	UdpCommand* getUnreliableCommandFromQueue(int sequenceNumber);
	bool removeReliableCommandFromQueue(int sequenceNumber);

	unsigned char channelNumber;
	Common::JVector<UdpCommand> incomingReliableCommandsList;
	Common::JVector<UdpCommand> incomingUnreliableCommandsList;
	int incomingReliableSequenceNumber;
	int incomingUnreliableSequenceNumber;
	// Sent in the order they were queued; the incoming lists are kept sorted by sequence number.
	Common::FifoQueue<UdpCommand> outgoingReliableCommandsList;
	Common::FifoQueue<UdpCommand> outgoingUnreliableCommandsList;
	int outgoingReliableSequenceNumber;
	int outgoingUnreliableSequenceNumber;
};

class UdpConnect : public RealtimeConnect
{
public:
	explicit UdpConnect(RealtimeConnectListener& listener) : RealtimeConnect(listener) {}
protected:
	int recvBuffer(unsigned char** data, int* size) override;
	int socket() override;
	unsigned short getDefaultPort() const override { return 5055; }
	bool checkConnection() override { return true; }
};

} } }
