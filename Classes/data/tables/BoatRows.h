#pragma once
// The boats and their crews, as fixed data, in build order.
#include <vector>

namespace tables {

struct CrewPlace {
    int monsterId;
    float x, y;
    float jumpDelay;
    float jumpDelayRan;
};

struct BoatRow {
    int boatId;
    std::vector<CrewPlace> crew;  // slot order
};

// The 55 boats in build order, crew places already worked out from crew size and slot.
const std::vector<BoatRow>& boatRows();

} // namespace tables
