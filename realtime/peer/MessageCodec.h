#pragma once
// Message header and payloads: operation requests out, responses and events in.
#include "realtime/peer/EventData.h"
#include "realtime/peer/OperationRequest.h"
#include "realtime/peer/OperationResponse.h"

namespace Relay { namespace Realtime {

namespace MessageType {
const unsigned char INIT = 0;
const unsigned char INIT_RESPONSE = 1;
const unsigned char OPERATION = 2;
const unsigned char OPERATION_RESPONSE = 3;
const unsigned char EVENT = 4;
const unsigned char INTERNAL_OPERATION = 6;
const unsigned char INTERNAL_OPERATION_RESPONSE = 7;
}

namespace Internal { namespace MessageCodec {

const unsigned char MAGIC = 0xF3;
const unsigned char ENCRYPTED_FLAG = 0x80;
const int INIT_MESSAGE_SIZE = 41;

// The 41-byte init message naming the application (null: "Lite"; at most 31 bytes kept).
void writeInitMessage(unsigned char* out, unsigned char const* appID);

// Operation code, parameter count and parameters; null when a value cannot be encoded.
// The result comes from the client's allocator (deallocateArray); size receives its length.
unsigned char* writeOperationPayload(OperationRequest const& request, int* size);
// 0xF3, the type byte (with the flag when encrypted) and the payload.
unsigned char* wrapMessage(unsigned char const* payload, int payloadSize, unsigned char msgType, bool encrypted, int* size);

// Payload readers: false when the bytes end inside the message.
bool readOperationResponse(unsigned char const* payload, int size, OperationResponse** response);
bool readEvent(unsigned char const* payload, int size, EventData** event);

} }

} }
