/*
 * Turns operation requests into bytes and received bytes into responses and events, and gives
 * these three types their text form. Sending takes two steps, writeOperationPayload and then
 * wrapMessage, so that the payload can be encrypted between them while the header stays readable.
 * Incoming payloads arrive here decrypted and without their header, and both readers hand the
 * parameter list to readParameters. No state is kept between calls, and the buffers and objects
 * returned belong to the caller.
 */
#include "realtime/peer/MessageCodec.h"
#include "realtime/common/DeSerializer.h"
#include "realtime/common/Serializer.h"
#include <cstring>
#include <utility>

namespace Relay { namespace Realtime {

using namespace Common;

JString& OperationRequest::toString(JString& out, bool withTypes) const
{
	out += static_cast<int>(mOperationCode);
	out += L": ";
	return mParameters.toString(out, withTypes);
}

// The text holds the two codes and the parameters; the debug message is not part of it.
JString& OperationResponse::toString(JString& out, bool withTypes) const
{
	out += static_cast<int>(mOperationCode);
	out += L" (";
	out += static_cast<int>(mReturnCode);
	out += L"): ";
	return mParameters.toString(out, withTypes);
}

JString& EventData::toString(JString& out, bool withTypes) const
{
	out += static_cast<int>(mCode);
	out += L": ";
	return mParameters.toString(out, withTypes);
}

namespace Internal { namespace MessageCodec {

void writeInitMessage(unsigned char* out, unsigned char const* appID)
{
	// These 9 bytes and the 32-byte name field make up the 41 bytes of INIT_MESSAGE_SIZE, which
	// out must have room for.
	static const unsigned char header[9] = {MAGIC, MessageType::INIT, 0x01, 0x06, 0x01, 0x04, 0x00, 0x00, 0x07};
	std::memcpy(out, header, sizeof(header));
	// Clearing 32 bytes but copying at most 31 keeps the name terminated: a name of 40 characters
	// is cut to 31, and "Lite" is followed by 28 zero bytes.
	std::memset(out + 9, 0, 32);
	char const* name = appID ? reinterpret_cast<char const*>(appID) : "Lite";
	size_t n = std::strlen(name);
	std::memcpy(out + 9, name, n > 31 ? 31 : n);
}

unsigned char* writeOperationPayload(OperationRequest const& request, int* size)
{
	Helpers::SerializerImplementation out;
	Hashtable const& parameters = request.getParameters().getHashtable();
	// One byte for the operation code and two for the parameter count.
	out.extendInternalBuffer(3);
	unsigned char code = request.getOperationCode();
	out.writeByte(code);
	short count = static_cast<short>(parameters.getSize());
	out.writeInvertedData(&count, 2);
	JVector<Object> const& keys = parameters.getKeys();
	for(unsigned int i=0; i<keys.getSize(); ++i)
	{
		Object const* value = parameters.getValueImplementation(keys[i]);
		// readParameters expects the same layout on the way in: a key read by popByte, then a
		// value read by pop. One value that cannot be written gives up the whole request, and the
		// bytes written so far go with the local serializer.
		if(!value || !out.pushObject(keys[i], false) || !out.pushObject(*value, true))
			return nullptr;
	}
	*size = out.getDataOffset();
	// The serializer ends with this function, so its bytes are copied into a buffer the caller can
	// keep.
	unsigned char* result = MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(*size));
	std::memcpy(result, out.getData(), static_cast<size_t>(*size));
	return result;
}

unsigned char* wrapMessage(unsigned char const* payload, int payloadSize, unsigned char msgType, bool encrypted, int* size)
{
	*size = payloadSize + 2;
	unsigned char* message = MemoryManagement::allocateArray<unsigned char>(static_cast<size_t>(*size));
	message[0] = MAGIC;
	// The flag is the top bit of the type byte: an encrypted OPERATION is 0x02 | 0x80 = 0x82.
	// PeerBase::deserializeOperation splits the two again.
	message[1] = static_cast<unsigned char>(msgType | (encrypted ? ENCRYPTED_FLAG : 0));
	if(payloadSize)
		std::memcpy(message + 2, payload, static_cast<size_t>(payloadSize));
	return message;
}

namespace {
bool readParameters(Helpers::DeSerializerImplementation& in, Hashtable& table)
{
	short count = in.readShort();
	// The loop ends at the first failed read, so a count larger than the data cannot keep it
	// running. A negative count reads nothing and leaves the table empty.
	for(short i=0; i<count && !in.hasFailed(); ++i)
	{
		Object key, value;
		in.popByte(key);
		in.pop(value);
		// A pair is stored only when both halves were read; a cut value leaves no entry behind.
		if(!in.hasFailed())
			table.putImplementation(std::move(key), std::move(value));
	}
	return !in.hasFailed();
}
}

bool readOperationResponse(unsigned char const* payload, int size, OperationResponse** response)
{
	*response = nullptr;
	Helpers::DeSerializerImplementation in(payload, size);
	unsigned char code = in.readByte();
	short returnCode = in.readShort();
	Object debug;
	in.pop(debug);
	if(in.hasFailed())
		return false;
	// Created only once the fixed part has been read; from here on a failure has to release it.
	OperationResponse* r = MemoryManagement::allocate<OperationResponse>(code, returnCode);
	// Only a single text is a debug message; arrays (an empty one has no data) are not.
	if(debug.getType() == TypeCode::STRING && !debug.getDimensions() && debug.getData())
		r->setDebugMessage(static_cast<JString const*>(debug.getData())->cstr());
	Hashtable parameters;
	if(!readParameters(in, parameters))
	{
		MemoryManagement::deallocate(r);
		return false;
	}
	// Moves the entries over one by one, relying on keys[i] and parameters[i] belonging to the
	// same entry. A key without data is left out.
	JVector<Object> const& keys = parameters.getKeys();
	for(unsigned int i=0; i<keys.getSize(); ++i)
		if(unsigned char const* key = static_cast<unsigned char const*>(keys[i].getData()))
			r->addParameter(*key, parameters[i]);
	*response = r;
	return true;
}

// On failure event stays null, so the caller has nothing to release.
bool readEvent(unsigned char const* payload, int size, EventData** event)
{
	*event = nullptr;
	Helpers::DeSerializerImplementation in(payload, size);
	unsigned char code = in.readByte();
	Hashtable parameters;
	if(in.hasFailed() || !readParameters(in, parameters))
		return false;
	*event = MemoryManagement::allocate<EventData>(code, parameters);
	return true;
}

} }

} }
