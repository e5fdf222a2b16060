// Typed values as they arrive inside messages: read until the bytes end or the reader
// refuses, print each value, write it back.
#include "FuzzTarget.h"
#include "realtime/common/DeSerializer.h"
#include "realtime/common/Serializer.h"

using namespace Relay::Common;

E2D_FUZZ_TARGET(realtime_values)
{
    Helpers::DeSerializerImplementation in(data, static_cast<int>(size));
    for (int i = 0; i < 64 && in.getRemaining() > 0 && !in.hasFailed(); ++i) {
        Object value;
        if (!in.pop(value))
            break;
        JString text;
        value.toString(text, true);
        Helpers::SerializerImplementation out;
        out.pushObject(value, true);
        Object copy(value);
        (void)(copy == value);
    }
    return 0;
}
