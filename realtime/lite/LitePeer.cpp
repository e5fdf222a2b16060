/*
 * Builds the room operations on top of RealtimePeer. Each method fills a Parameters dictionary,
 * keyed by the bytes of ParameterCode, and passes it with an operation code to send, which wraps
 * both in an OperationRequest for opCustom. Optional settings are left out of the dictionary
 * rather than sent as empty or zero values. The methods keep no state between calls, and their
 * bool result is that of opCustom unless a check fails earlier.
 */
#include "realtime/lite/LitePeer.h"

namespace Relay { namespace Lite {

using namespace Common;
using Realtime::OperationRequest;

namespace { typedef unsigned char uchar; }

LitePeer::LitePeer(Realtime::RealtimeListener& listener, unsigned char connectionProtocol)
	: RealtimePeer(listener, connectionProtocol)
{
}

bool LitePeer::send(unsigned char operationCode, Parameters const& parameters, bool reliable, unsigned char channelId)
{
	return opCustom(OperationRequest(operationCode, parameters), reliable, channelId, false);
}

// Joins on channel 0, always reliably. An empty game ID is refused before anything is built; empty
// property tables and a false broadcast flag are simply not sent.
bool LitePeer::opJoin(JString const& gameId, Hashtable const& gameProperties, Hashtable const& actorProperties, bool broadcastActorProperties)
{
	RL_LOG(mLogger, DebugLevel::ALL, L"gameId: %ls", gameId.cstr());
	if(!gameId.length())
	{
		RL_LOG(mLogger, DebugLevel::ERRORS, L"failed: gameID is empty!");
		return false;
	}
	Parameters p;
	p.getHashtable().put(ParameterCode::GAMEID, ValueObject<JString>(gameId));
	if(gameProperties.getSize())
		p.getHashtable().put(ParameterCode::GAME_PROPERTIES, ValueObject<Hashtable>(gameProperties));
	if(actorProperties.getSize())
		p.getHashtable().put(ParameterCode::ACTOR_PROPERTIES, ValueObject<Hashtable>(actorProperties));
	if(broadcastActorProperties)
		p.getHashtable().put(ParameterCode::BROADCAST, ValueObject<bool>(true));
	return send(OperationCode::JOIN, p, true, 0);
}

bool LitePeer::opLeave()
{
	RL_LOG(mLogger, DebugLevel::ALL, L"");
	return send(OperationCode::LEAVE, Parameters(), true, 0);
}

// A null list leaves its parameter out, while an empty list is still sent as an array of length
// zero.
bool LitePeer::opChangeGroups(JVector<uchar> const* groupsToRemove, JVector<uchar> const* groupsToAdd)
{
	RL_LOG(mLogger, DebugLevel::ALL, L"");
	Parameters p;
	// Lists and keys run in parallel: index 0 removes groups, index 1 adds them.
	JVector<uchar> const* lists[2] = {groupsToRemove, groupsToAdd};
	uchar keys[2] = {ParameterCode::REMOVE, ParameterCode::ADD};
	for(int i=0; i<2; ++i)
	{
		if(!lists[i])
			continue;
		unsigned int n = lists[i]->getSize();
		uchar* bytes = MemoryManagement::allocateArray<uchar>(n);
		for(unsigned int k=0; k<n; ++k)
			bytes[k] = (*lists[i])[k];
		p.getHashtable().put(keys[i], ValueObject<uchar const*>(bytes, static_cast<short>(n)));
		// The ValueObject has made its own copy, so the scratch array can go at once.
		MemoryManagement::deallocateArray(bytes);
	}
	return send(OperationCode::CHANGE_GROUPS, p, true, 0);
}

// Shares its operation code with opSetPropertiesOfGame; the presence of ACTORNR is what marks the
// request as meant for an actor.
bool LitePeer::opSetPropertiesOfActor(int actorNr, Hashtable const& properties, bool broadcast, unsigned char channelId)
{
	Parameters p;
	p.getHashtable().put(ParameterCode::ACTORNR, ValueObject<int>(actorNr));
	p.getHashtable().put(ParameterCode::PROPERTIES, ValueObject<Hashtable>(properties));
	if(broadcast)
		p.getHashtable().put(ParameterCode::BROADCAST, ValueObject<bool>(true));
	return send(OperationCode::SETPROPERTIES, p, true, channelId);
}

bool LitePeer::opSetPropertiesOfGame(Hashtable const& properties, bool broadcast, unsigned char channelId)
{
	Parameters p;
	p.getHashtable().put(ParameterCode::PROPERTIES, ValueObject<Hashtable>(properties));
	if(broadcast)
		p.getHashtable().put(ParameterCode::BROADCAST, ValueObject<bool>(true));
	return send(OperationCode::SETPROPERTIES, p, true, channelId);
}

bool LitePeer::opGetProperties(unsigned char channelId)
{
	Parameters p;
	// In the get operations PROPERTIES holds a selector byte, not a table as in the set
	// operations: 3 here, 2 in the actor requests and 1 in the game requests.
	p.getHashtable().put(ParameterCode::PROPERTIES, ValueObject<uchar>(3));
	return send(OperationCode::GETPROPERTIES, p, true, channelId);
}

// Common body of the two public overloads, which differ only in the key type. A null actorNrList
// or null keys drops that filter from the request; numActors matters only when the list is given.
bool LitePeer::getPropertiesOfActor(Object const* keys, int const* actorNrList, short numActors, unsigned char channelId)
{
	Parameters p;
	p.getHashtable().put(ParameterCode::PROPERTIES, ValueObject<uchar>(2));
	if(actorNrList)
		p.getHashtable().put(ParameterCode::ACTORNR, ValueObject<int const*>(actorNrList, numActors));
	if(keys)
		p.getHashtable().put(ParameterCode::ACTOR_PROPERTIES, *keys);
	return send(OperationCode::GETPROPERTIES, p, true, channelId);
}

bool LitePeer::opGetPropertiesOfActor(JString const* properties, short numProperties, int const* actorNrList, short numActors, unsigned char channelId)
{
	ValueObject<JString const*> keys(properties, numProperties);
	// Passing null rather than an empty array of keys makes the request go out without a key
	// filter.
	return getPropertiesOfActor(properties ? &keys : nullptr, actorNrList, numActors, channelId);
}

bool LitePeer::opGetPropertiesOfActor(uchar const* properties, short numProperties, int const* actorNrList, short numActors, unsigned char channelId)
{
	ValueObject<uchar const*> keys(properties, numProperties);
	return getPropertiesOfActor(properties ? &keys : nullptr, actorNrList, numActors, channelId);
}

// Counterpart of getPropertiesOfActor for the room: there is no actor list, and the keys go under
// GAME_PROPERTIES.
bool LitePeer::getPropertiesOfGame(Object const* keys, unsigned char channelId)
{
	Parameters p;
	p.getHashtable().put(ParameterCode::PROPERTIES, ValueObject<uchar>(1));
	if(keys)
		p.getHashtable().put(ParameterCode::GAME_PROPERTIES, *keys);
	return send(OperationCode::GETPROPERTIES, p, true, channelId);
}

bool LitePeer::opGetPropertiesOfGame(JString const* properties, short numProperties, unsigned char channelId)
{
	ValueObject<JString const*> keys(properties, numProperties);
	return getPropertiesOfGame(properties ? &keys : nullptr, channelId);
}

bool LitePeer::opGetPropertiesOfGame(uchar const* properties, short numProperties, unsigned char channelId)
{
	ValueObject<uchar const*> keys(properties, numProperties);
	return getPropertiesOfGame(properties ? &keys : nullptr, channelId);
}

// The one operation here that can be sent unreliably. Data and event code are always included,
// even an event code of 0, while caching, receiver group and interest group are sent only when
// nonzero, so 0 leaves the choice to the receiving side.
bool LitePeer::opRaiseEvent(bool sendReliable, Object const& parameters, unsigned char eventCode, unsigned char channelId,
	unsigned char eventCaching, int const* targetActors, short numTargetActors, unsigned char receiverGroup, unsigned char interestGroup)
{
	Parameters p;
	p.getHashtable().put(ParameterCode::DATA, parameters);
	p.getHashtable().put(ParameterCode::CODE, ValueObject<uchar>(eventCode));
	if(eventCaching)
		p.getHashtable().put(ParameterCode::CACHE, ValueObject<uchar>(eventCaching));
	// Decided by the pointer, not the count: a non-null list with a count of 0 is still sent, as
	// an empty array.
	if(targetActors)
		p.getHashtable().put(ParameterCode::ACTOR_LIST, ValueObject<int const*>(targetActors, numTargetActors));
	if(receiverGroup)
		p.getHashtable().put(ParameterCode::RECEIVER_GROUP, ValueObject<uchar>(receiverGroup));
	if(interestGroup)
		p.getHashtable().put(ParameterCode::GROUP, ValueObject<uchar>(interestGroup));
	return send(OperationCode::RAISE_EV, p, sendReliable, channelId);
}

} }
