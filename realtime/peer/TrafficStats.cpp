/*
 * Starts the counters at zero, turns them into text, and tracks the longest callbacks and the
 * longest gaps between calls. A gap needs the time of the call before it, kept in
 * timeOfLastDispatchCall and timeOfLastSendCall, where 0 stands for no earlier call.
 * resetMaximumCounters puts those back to 0 together with the maxima, so measuring starts afresh.
 */
#include "realtime/peer/TrafficStats.h"
#include "realtime/common/Clock.h"

namespace Relay { namespace Realtime {

using Common::JString;

TrafficStats::TrafficStats(int headerSize)
	: packageHeaderSize(headerSize), reliableCommandCount(0), unreliableCommandCount(0), fragmentCommandCount(0),
	  controlCommandCount(0), totalPacketCount(0), totalCommandsInPackets(0), reliableCommandBytes(0),
	  unreliableCommandBytes(0), fragmentCommandBytes(0), controlCommandBytes(0), timestampOfLastAck(0),
	  timestampOfLastReliableCommand(0)
{
}

JString TrafficStats::toString() const
{
	return JString(L"TotalPacketBytes: ") + getTotalPacketBytes() + L" TotalCommandBytes: " + getTotalCommandBytes()
		+ L" TotalPacketCount: " + totalPacketCount + L" TotalCommandsInPackets: " + totalCommandsInPackets;
}

TrafficStatsGameLevel::TrafficStatsGameLevel()
	: timeOfLastDispatchCall(0), timeOfLastSendCall(0), operationByteCount(0), operationCount(0), resultByteCount(0),
	  resultCount(0), eventByteCount(0), eventCount(0), longestOpResponseCallback(0), longestOpResponseCallbackOpCode(0),
	  longestEventCallback(0), longestEventCallbackCode(0), longestDeltaBetweenDispatching(0),
	  longestDeltaBetweenSending(0), dispatchIncomingCommandsCalls(0), sendOutgoingCommandsCalls(0)
{
}

JString TrafficStatsGameLevel::toString() const
{
	return JString(L"OperationByteCount: ") + operationByteCount + L" ResultByteCount: " + resultByteCount
		+ L" EventByteCount: " + eventByteCount;
}

// Each longest callback is written as its code, an equals sign and its duration.
JString TrafficStatsGameLevel::toStringVitalStats() const
{
	return JString(L"Longest delta between Send: ") + longestDeltaBetweenSending + L"ms Dispatch: "
		+ longestDeltaBetweenDispatching + L"ms. Longest callback OnEv: " + longestEventCallbackCode + L"="
		+ longestEventCallback + L"ms OnResp: " + longestOpResponseCallbackOpCode + L"=" + longestOpResponseCallback
		+ L"ms. Calls of Send: " + sendOutgoingCommandsCalls + L" Dispatch: " + dispatchIncomingCommandsCalls + L".";
}

void TrafficStatsGameLevel::resetMaximumCounters()
{
	longestDeltaBetweenDispatching = 0;
	longestDeltaBetweenSending = 0;
	longestEventCallback = 0;
	longestEventCallbackCode = 0;
	longestOpResponseCallback = 0;
	longestOpResponseCallbackOpCode = 0;
	// Without clearing these two, the first call after a reset would record a gap that began
	// before it.
	timeOfLastDispatchCall = 0;
	timeOfLastSendCall = 0;
}

namespace Internal {

// The code changes only together with the duration. A tie keeps the earlier one: 5 ms for code 1
// and then 5 ms for code 2 leaves code 1. A callback of 0 ms is not recorded.
void TrafficStatsGameLevelCounter::timeForResponseCallback(unsigned char opCode, int ms)
{
	if(ms > longestOpResponseCallback)
	{
		longestOpResponseCallback = ms;
		longestOpResponseCallbackOpCode = opCode;
	}
}

void TrafficStatsGameLevelCounter::timeForEventCallback(unsigned char code, int ms)
{
	if(ms > longestEventCallback)
	{
		longestEventCallback = ms;
		longestEventCallbackCode = code;
	}
}

// The first call only sets the starting time. Calls at 100, 130 and 190 give gaps of 30 and 60, so
// the longest is 60.
void TrafficStatsGameLevelCounter::dispatchIncomingCommandsCalled()
{
	int now = Common::getTimeUnix();
	if(timeOfLastDispatchCall)
	{
		int gap = Common::timeDiff(now, timeOfLastDispatchCall);
		if(gap > longestDeltaBetweenDispatching)
			longestDeltaBetweenDispatching = gap;
	}
	++dispatchIncomingCommandsCalls;
	timeOfLastDispatchCall = now;
}

// TPeer calls this before it checks whether it can send, so the gap shows how often sending was
// asked for, not how often bytes left.
void TrafficStatsGameLevelCounter::sendOutgoingCommandsCalled()
{
	int now = Common::getTimeUnix();
	if(timeOfLastSendCall)
	{
		int gap = Common::timeDiff(now, timeOfLastSendCall);
		if(gap > longestDeltaBetweenSending)
			longestDeltaBetweenSending = gap;
	}
	++sendOutgoingCommandsCalls;
	timeOfLastSendCall = now;
}

}

} }
