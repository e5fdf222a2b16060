#pragma once
// What the bomb and money carriers carry, as fixed data, in build order.
#include <vector>

namespace tables {

struct CarrierRow {
    int monsterId;
    int bombType;
    float posX, posY;
    float attack;
    float zoneW, zoneH;
    // Only rows made with the long form set these; the others keep 0.
    bool hasSlow;
    float slowTime;
    float slowScale;
};

const std::vector<CarrierRow>& bombCarrierRows();   // 61 rows, BombID = place + 1
const std::vector<CarrierRow>& moneyCarrierRows();  // 12 rows, BombID = place + 1

} // namespace tables
