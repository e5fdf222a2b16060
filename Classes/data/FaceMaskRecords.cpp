/*
 * Answers mask look-ups from the table that GameConfig holds, whose keys are ids written as
 * decimal text. levelRow builds on record, and ownedInListOrder filters inListOrder. A missing
 * table gives null or an empty list. The pointers returned are borrowed: nothing is retained here.
 */
#include "data/FaceMaskRecords.h"

#include <string>

#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "data/FaceMaskInfo.h"
#include "data/GameConfig.h"
#include "data/UserData.h"

namespace facemasks {

FaceMaskInfoDTO* record(int mask)
{
    e2d::__Dictionary* table = GameConfig::getInstance()->getFaceMaskInfoDic();
    // dynamic_cast passes null through, so a missing key and an entry of another type both end as
    // null.
    return table ? dynamic_cast<FaceMaskInfoDTO*>(table->objectForKey(std::to_string(mask))) : nullptr;
}

FaceMaskLevelInfo* levelRow(int mask, int level)
{
    FaceMaskInfoDTO* found = record(mask);
    e2d::__Dictionary* levels = found ? found->getFaceMaskLevelDic() : nullptr;
    return levels ? dynamic_cast<FaceMaskLevelInfo*>(levels->objectForKey(std::to_string(level))) : nullptr;
}

std::vector<FaceMaskInfoDTO*> inListOrder()
{
    std::vector<FaceMaskInfoDTO*> ordered;
    e2d::__Dictionary* table = GameConfig::getInstance()->getFaceMaskInfoDic();
    e2d::__Array* keys = table ? table->allKeys() : nullptr;
    if (!keys)
        return ordered;
    std::vector<FaceMaskInfoDTO*> records;
    for (e2d::Ref* key : *keys)
        if (auto* text = dynamic_cast<e2d::__String*>(key))
            if (auto* mask = dynamic_cast<FaceMaskInfoDTO*>(table->objectForKey(text->getCString())))
                records.push_back(mask);
    const int entries = static_cast<int>(table->count());
    // Of several records with the same order only the first one found is listed. Three records
    // with orders 1, 2 and 5 give a list of two, as the search ends at 3.
    for (int order = 1; order <= entries; ++order)
        for (FaceMaskInfoDTO* mask : records)
            if (mask->getItemListOrder() == order) {
                ordered.push_back(mask);
                break;
            }
    return ordered;
}

std::vector<FaceMaskInfoDTO*> ownedInListOrder()
{
    std::vector<FaceMaskInfoDTO*> owned;
    UserData* data = UserData::getInstance();
    for (FaceMaskInfoDTO* mask : inListOrder())
        if (data->getFaceMaskState(mask->getFaceMaskID()) >= kOwnedState)
            owned.push_back(mask);
    return owned;
}

} // namespace facemasks
