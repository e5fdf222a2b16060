/*
 * Splits each set of statistics in two: a base class with protected counters and getters for
 * reading, and a subclass in Internal with the methods that count. The transport counts through
 * the subclass as it sends, receives and dispatches, and RealtimePeer::vitalStatsToString prints
 * the result. The counters are plain ints without a lock, so counting and reading belong on one
 * thread.
 */
#pragma once
// Traffic counters per direction and at the level the application sees.
#include "realtime/common/JString.h"

namespace Relay { namespace Realtime {

class TrafficStats
{
public:
	explicit TrafficStats(int packageHeaderSize);
	virtual ~TrafficStats() {}
	virtual Common::JString toString() const;
	int getPackageHeaderSize() const { return packageHeaderSize; }
	int getReliableCommandCount() const { return reliableCommandCount; }
	int getControlCommandCount() const { return controlCommandCount; }
	int getTotalPacketCount() const { return totalPacketCount; }
	// Summed on demand from the four kinds of command, so there is no stored total to keep in
	// step.
	int getTotalCommandBytes() const { return reliableCommandBytes + unreliableCommandBytes + fragmentCommandBytes + controlCommandBytes; }
	// Adds the fixed header once per packet: 500 command bytes in 3 packets with a 12-byte header
	// make 536.
	int getTotalPacketBytes() const { return getTotalCommandBytes() + packageHeaderSize * totalPacketCount; }
protected:
	int packageHeaderSize;
	int reliableCommandCount;
	int unreliableCommandCount;
	int fragmentCommandCount;
	int controlCommandCount;
	int totalPacketCount;
	int totalCommandsInPackets;
	int reliableCommandBytes;
	int unreliableCommandBytes;
	int fragmentCommandBytes;
	int controlCommandBytes;
	int timestampOfLastAck;
	int timestampOfLastReliableCommand;
};

class TrafficStatsGameLevel
{
public:
	TrafficStatsGameLevel();
	virtual ~TrafficStatsGameLevel() {}
	virtual Common::JString toString() const;
	virtual Common::JString toStringVitalStats() const;
	// Clears the maxima and the times of the last calls; byte totals and call counts stay.
	void resetMaximumCounters();
	int getOperationCount() const { return operationCount; }
	int getResultCount() const { return resultCount; }
	int getEventCount() const { return eventCount; }
	int getDispatchIncomingCommandsCalls() const { return dispatchIncomingCommandsCalls; }
protected:
	// 0 means that no call has been seen since construction or the last reset of the maxima, so
	// the next one measures no gap.
	int timeOfLastDispatchCall;
	int timeOfLastSendCall;
	int operationByteCount, operationCount;
	int resultByteCount, resultCount;
	int eventByteCount, eventCount;
	// Each longest duration is paired with the code below it, and the two must change together.
	int longestOpResponseCallback;
	unsigned char longestOpResponseCallbackOpCode;
	int longestEventCallback;
	unsigned char longestEventCallbackCode;
	int longestDeltaBetweenDispatching;
	int longestDeltaBetweenSending;
	int dispatchIncomingCommandsCalls;
	int sendOutgoingCommandsCalls;
};

namespace Internal {

// Adds the writing side for one direction without adding any data of its own.
class TrafficStatsCounter : public TrafficStats
{
public:
	explicit TrafficStatsCounter(int headerSize)
		: TrafficStats(headerSize) { }
	// Here n is a size in bytes, and each call counts as one command.
	void countControlCommand(int n) { controlCommandBytes += n; ++controlCommandCount; }
	void countReliableOpCommand(int n) { reliableCommandBytes += n; ++reliableCommandCount; }
	void countUnreliableOpCommand(int n) { unreliableCommandBytes += n; ++unreliableCommandCount; }
	void countFragmentOpCommand(int n) { fragmentCommandBytes += n; ++fragmentCommandCount; }
	// Here n is a number of packets, not bytes. It may be 0, as when TPeer could hand over no
	// frame.
	void totalPacketCountInc(int n) { totalPacketCount += n; }
	void totalCommandsInPacketsInc(int n) { totalCommandsInPackets += n; }
	void setTimestampOfLastAck(int t) { timestampOfLastAck = t; }
	void setTimestampOfLastReliableCommand(int t) { timestampOfLastReliableCommand = t; }
};

// Counts what the application itself causes and sees: operations, results, events, and the timing
// of its calls and callbacks.
class TrafficStatsGameLevelCounter : public TrafficStatsGameLevel
{
public:
	// As with the commands above, n is the size in bytes of one operation.
	void countOperation(int n) { operationByteCount += n; ++operationCount; }
	void countResult(int n) { resultByteCount += n; ++resultCount; }
	void countEvent(int n) { eventByteCount += n; ++eventCount; }
	void timeForResponseCallback(unsigned char opCode, int ms);
	void timeForEventCallback(unsigned char code, int ms);
	void dispatchIncomingCommandsCalled();
	void sendOutgoingCommandsCalled();
};

}

} }
