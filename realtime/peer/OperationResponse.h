/*
 * Carries the decoded answer to an operation. readOperationResponse fills it in steps, the codes
 * through the constructor and then the debug text and the parameters, before the listener sees it
 * as a const reference.
 */
#pragma once
#include "realtime/common/Hashtable.h"

namespace Relay { namespace Realtime {

// Valid only during the callback that receives it.
class OperationResponse : public Common::Base
{
public:
	OperationResponse(unsigned char operationCode, short returnCode)
		: mOperationCode(operationCode), mReturnCode(returnCode) {}
	void setDebugMessage(wchar_t const* message) { mDebugMessage = message; }
	void addParameter(unsigned char key, Common::Object const& value) { mParameters.put(key, value); }
	unsigned char getOperationCode() const { return mOperationCode; }
	short getReturnCode() const { return mReturnCode; }
	Common::JString const& getDebugMessage() const { return mDebugMessage; }
	Common::Hashtable const& getParameters() const { return mParameters; }
	// A missing key and a stored empty Object look alike here; getParameters().getValue tells them
	// apart, since it gives null for a missing key.
	Common::Object getParameterForCode(unsigned char key) const
	{
		Common::Object const* v = mParameters.getValue(key);
		return v ? *v : Common::Object();
	}
	Common::JString& toString(Common::JString& out, bool withTypes = false) const override;
	using Common::ToString::toString;
private:
	unsigned char mOperationCode;
	short mReturnCode;
	// Stays empty unless the answer carried a single text in its debug field.
	Common::JString mDebugMessage;
	Common::Hashtable mParameters;
};

} }
