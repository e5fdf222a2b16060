#pragma once
// Named key-frame events: the data the skeleton file declares, and one firing of it.
#include <string>

namespace skel {

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

// One key of an event timeline as reported to listeners. The values start as the event's
// declared ones and a key may override each of them.
struct Event {
    const EventData* data = nullptr;
    float time = 0.0f;
    int intValue = 0;
    float floatValue = 0.0f;
    std::string stringValue;
};

}  // namespace skel
