#pragma once
// The TCP transport: one framed message per frame, pings, time-out.
#include "realtime/common/FifoQueue.h"
#include "realtime/peer/PeerBase.h"

namespace Relay { namespace Realtime { namespace Internal {

class TPeer : public PeerBase
{
public:
	struct Operation : public Common::ToString
	{
		Operation() : data(nullptr), size(0) {}
		Operation(unsigned char const* bytes, int count);
		Operation(Operation const& other) : Common::ToString(), data(nullptr), size(0) { *this = other; }
		// Moving hands the bytes over: the queues move their elements, never copy them.
		Operation(Operation&& other) noexcept
			: Common::ToString(), data(other.data), size(other.size)
		{
			other.data = nullptr;
			other.size = 0;
		}
		Operation& operator=(Operation const& other);
		Operation& operator=(Operation&& other) noexcept;
		~Operation() override;
		bool operator==(Operation const& other) const;
		Common::JString& toString(Common::JString& out, bool withTypes = false) const override;
		using Common::ToString::toString;
		unsigned char* data;
		int size;
	};

	TPeer(RealtimeListener& listener, Common::Logger const& logger);
	~TPeer() override;

	void onConnect(int errorCode) override;
	void onReceiveData(unsigned char* data, int size, int errorCode) override;
	bool startConnection(char const* address) override;
	void disconnect() override;
	void serviceBasic() override;
	bool sendOutgoingCommands() override;
	bool sendAcksOnly() override;
	bool dispatchIncomingCommands() override;
	void fetchServerTimestamp() override;
	int getIncomingReliableCommandsCount() const override { return static_cast<int>(mIncomingQueue.getSize()); }
	int getQueuedIncomingCommands() const override { return static_cast<int>(mIncomingQueue.getSize()); }
	int getQueuedOutgoingCommands() const override { return static_cast<int>(mOutgoingQueue.getSize()); }

	static const unsigned char FRAME_MAGIC = 0xFB;
	static const unsigned char PING_MAGIC = 0xF0;
	static const int FRAME_HEADER_SIZE = 7;
	// One call's read in frames of the smallest message (the header and two bytes) stays below
	// the queue bound.
	static_assert(MAX_QUEUED_COMMANDS > RealtimeConnect::READ_BUDGET / (FRAME_HEADER_SIZE + 2),
		"one read must not fill the incoming queue to its bound");

protected:
	void send(unsigned char commandType, unsigned char* data, unsigned int size, unsigned char channelId) override;
	bool serializeOperation(OperationRequest const* request, unsigned char** data, int* size, bool encrypt, unsigned char msgType) override;
	void clearAllQueues() override;
	void initCallback() override;
	// Only a unit that decoded is a sign of life: a server that sends nothing readable times out.
	void onDecodedUnit() override;
	void loseStream() override;

private:
	void sendInit();
	void sendPing();
	void readPingFromBuffer(unsigned char* data, int* size);
	bool sendQueued(bool pingOnly);

	int mTimeLastSend;
	Common::FifoQueue<Operation> mOutgoingQueue;
	Common::FifoQueue<Operation> mIncomingQueue;
};

} } }
