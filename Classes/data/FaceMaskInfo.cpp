/*
 * Creates mask and mask level records, each autoreleased and with its dictionaries and name unset
 * until a caller fills them.
 */
#include "data/FaceMaskInfo.h"

FaceMaskInfoDTO* FaceMaskInfoDTO::create()
{
    auto* mask = new FaceMaskInfoDTO();
    if (!mask->init()) {
        delete mask;
        return nullptr;
    }
    mask->autorelease();
    return mask;
}

FaceMaskInfoDTO::~FaceMaskInfoDTO() = default;

bool FaceMaskInfoDTO::init()
{
    setNeedBuyState(0);
    setFaceMaskLevelDic(nullptr);
    // List orders count from 1: facemasks::inListOrder does not look for 0, so a record left at 0
    // would not be listed.
    setItemListOrder(1);
    setFaceMaskName(nullptr);
    return true;
}

FaceMaskLevelInfo* FaceMaskLevelInfo::create()
{
    auto* level = new FaceMaskLevelInfo();
    if (!level->init()) {
        delete level;
        return nullptr;
    }
    level->autorelease();
    return level;
}

FaceMaskLevelInfo::~FaceMaskLevelInfo() = default;

bool FaceMaskLevelInfo::init()
{
    setPropertyPicDic(nullptr);
    setPropertyDic(nullptr);
    return true;
}
