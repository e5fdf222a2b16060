#pragma once
// Look-ups in the face-mask table (GameConfig::getFaceMaskInfoDic()) that the mask screens
// share: a mask's record, one of its level rows, and the masks in their list order.
#include <vector>

class FaceMaskInfoDTO;
class FaceMaskLevelInfo;

namespace facemasks {

// A mask is owned from this saved state on (3 newly obtained, 4 seen).
inline constexpr int kOwnedState = 3;

// The table's record of the mask; null when the table has none.
FaceMaskInfoDTO* record(int mask);
// The level row of the mask; null when the mask or the level has none.
FaceMaskLevelInfo* levelRow(int mask, int level);

// Every record by its list order 1, 2, ... up to the table's size; an order no record has is
// skipped.
std::vector<FaceMaskInfoDTO*> inListOrder();
// The records in list order whose saved state is owned.
std::vector<FaceMaskInfoDTO*> ownedInListOrder();

} // namespace facemasks
