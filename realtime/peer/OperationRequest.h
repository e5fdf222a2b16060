/*
 * Pairs an operation code with its byte-keyed parameters, as input for PeerBase::opCustom and
 * writeOperationPayload; it offers no setters, so a request is complete once constructed.
 */
#pragma once
#include "realtime/common/Dictionary.h"

namespace Relay { namespace Realtime {

class OperationRequest : public Common::Base
{
public:
	OperationRequest(unsigned char operationCode, Common::Dictionary<unsigned char, Common::Object> const& parameters)
		: mOperationCode(operationCode), mParameters(parameters) {}
	unsigned char getOperationCode() const { return mOperationCode; }
	/* Refers into this request and must not be used after the request has ended. */
	Common::Dictionary<unsigned char, Common::Object> const& getParameters() const { return mParameters; }
	Common::JString& toString(Common::JString& out, bool withTypes = false) const override;
	using Common::ToString::toString;
private:
	unsigned char mOperationCode;
	Common::Dictionary<unsigned char, Common::Object> mParameters;
};

} }
