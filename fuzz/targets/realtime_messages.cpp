// Whole messages as a peer hands them on: the first byte picks an operation response or
// an event, the rest is its payload.
#include "FuzzTarget.h"
#include "realtime/common/MemoryManagement.h"
#include "realtime/peer/MessageCodec.h"

using namespace Relay::Common;
using namespace Relay::Realtime;
using namespace Relay::Realtime::Internal;

E2D_FUZZ_TARGET(realtime_messages)
{
    if (size < 1)
        return 0;
    const int payloadSize = static_cast<int>(size - 1);
    if (data[0] & 1) {
        OperationResponse* response = nullptr;
        if (MessageCodec::readOperationResponse(data + 1, payloadSize, &response) && response) {
            JString text;
            response->toString(text, true);
            MemoryManagement::deallocate(response);
        }
    } else {
        EventData* event = nullptr;
        if (MessageCodec::readEvent(data + 1, payloadSize, &event) && event) {
            JString text;
            event->toString(text, true);
            MemoryManagement::deallocate(event);
        }
    }
    return 0;
}
