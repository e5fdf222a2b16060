/*
 * Carries one decoded event, a code byte and its parameter table, from readEvent to the onEvent
 * callback of the listener.
 */
#pragma once
#include "realtime/common/Hashtable.h"

namespace Relay { namespace Realtime {

// Valid only during the callback that receives it.
class EventData : public Common::Base
{
public:
	EventData(unsigned char code, Common::Hashtable const& parameters) : mCode(code), mParameters(parameters) {}
	unsigned char getCode() const { return mCode; }
	Common::Hashtable const& getParameters() const { return mParameters; }
	Common::Object getParameterForCode(unsigned char key) const
	{
		// A missing key gives an empty Object instead of null, so the caller need not test a
		// pointer.
		Common::Object const* v = mParameters.getValue(key);
		return v ? *v : Common::Object();
	}
	Common::JString& toString(Common::JString& out, bool withTypes = false) const override;
	using Common::ToString::toString;
private:
	unsigned char mCode;
	// Held by value, because readEvent builds the event from a local table that ends before the
	// event does.
	Common::Hashtable mParameters;
};

} }
