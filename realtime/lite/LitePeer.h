/*
 * Declares a peer that adds room operations to the connection handling it inherits from
 * RealtimePeer. The public operations take plain lists, tables and values and answer with a bool.
 * The private part works on a more uniform form: arguments travel as a dictionary from byte codes
 * to Objects, and a set of property keys travels as one Object whatever the type of the keys was.
 */
#pragma once
// Room operations on top of the peer: join, leave, raise events, groups, properties.
#include "realtime/common/ObjectConversion.h"
#include "realtime/lite/LiteCodes.h"
#include "realtime/peer/RealtimePeer.h"

namespace Relay { namespace Lite {

class LitePeer : public Realtime::RealtimePeer
{
public:
	LitePeer(Realtime::RealtimeListener& listener, unsigned char connectionProtocol);

	// The defaults are empty tables, so a room can be joined with its id alone.
	virtual bool opJoin(Common::JString const& gameId, Common::Hashtable const& gameProperties = Common::Hashtable(),
		Common::Hashtable const& actorProperties = Common::Hashtable(), bool broadcastActorProperties = false);
	virtual bool opLeave();
	virtual bool opChangeGroups(Common::JVector<unsigned char> const* groupsToRemove, Common::JVector<unsigned char> const* groupsToAdd);
	virtual bool opSetPropertiesOfActor(int actorNr, Common::Hashtable const& properties, bool broadcast, unsigned char channelId = 0);
	virtual bool opSetPropertiesOfGame(Common::Hashtable const& properties, bool broadcast, unsigned char channelId = 0);
	virtual bool opGetProperties(unsigned char channelId = 0);
	// Both lists are bare pointers without a length of their own, so numProperties and numActors
	// must match the arrays they go with.
	virtual bool opGetPropertiesOfActor(Common::JString const* properties, short numProperties, int const* actorNrList,
		short numActors, unsigned char channelId = 0);
	virtual bool opGetPropertiesOfActor(unsigned char const* properties, short numProperties, int const* actorNrList,
		short numActors, unsigned char channelId = 0);
	virtual bool opGetPropertiesOfGame(Common::JString const* properties, short numProperties, unsigned char channelId = 0);
	virtual bool opGetPropertiesOfGame(unsigned char const* properties, short numProperties, unsigned char channelId = 0);
	// The length of targetActors travels separately in numTargetActors; the two must be passed
	// together, as they are in the defaults null and 0.
	virtual bool opRaiseEvent(bool sendReliable, Common::Object const& parameters, unsigned char eventCode,
		unsigned char channelId = 0, unsigned char eventCaching = 0, int const* targetActors = nullptr,
		short numTargetActors = 0, unsigned char receiverGroup = 0, unsigned char interestGroup = 0);

	// Turns a plain value into an Object and forwards to the virtual overload. For an argument
	// that is already a Common::Object both overloads match equally well, and C++ then prefers the
	// one that is not a template, so the forwarded call does not come back here.
	template<typename T>
	bool opRaiseEvent(bool sendReliable, T const& parameters, unsigned char eventCode, unsigned char channelId = 0,
		unsigned char eventCaching = 0, int const* targetActors = nullptr, short numTargetActors = 0,
		unsigned char receiverGroup = 0, unsigned char interestGroup = 0)
	{
		return opRaiseEvent(sendReliable, Common::Helpers::ValueToObject::get(parameters), eventCode, channelId,
			eventCaching, targetActors, numTargetActors, receiverGroup, interestGroup);
	}
private:
	// The same dictionary type that the OperationRequest constructor takes.
	typedef Common::Dictionary<unsigned char, Common::Object> Parameters;
	bool send(unsigned char operationCode, Parameters const& parameters, bool reliable, unsigned char channelId);
	// With the keys given as one Object, this signature fits both the text keys and the byte keys
	// of the public overloads.
	bool getPropertiesOfActor(Common::Object const* keys, int const* actorNrList, short numActors, unsigned char channelId);
	bool getPropertiesOfGame(Common::Object const* keys, unsigned char channelId);
};

} }
