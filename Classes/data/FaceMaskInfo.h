/*
 * Declares a two-step structure: a mask record holds a dictionary of its level records, in which
 * facemasks::levelRow finds a level by its number written as decimal text.
 */
#pragma once
// The face-mask records: one mask and one of its levels.
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"

class FaceMaskInfoDTO : public e2d::Ref {
public:
    static FaceMaskInfoDTO* create();
    virtual ~FaceMaskInfoDTO();

    GAME_FIELD(int, FaceMaskID)
    GAME_FIELD(int, NeedBuyState)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, FaceMaskLevelDic)
    GAME_FIELD(int, ItemListOrder)
    GAME_FIELD_RETAIN(e2d::__String*, FaceMaskName)

    virtual bool init();

protected:
    // Protected so that records come from create, which runs init and hands the object to the
    // autorelease pool; a reference-counted object must not live on the stack.
    FaceMaskInfoDTO() = default;
};

class FaceMaskLevelInfo : public e2d::Ref {
public:
    static FaceMaskLevelInfo* create();
    virtual ~FaceMaskLevelInfo();

    GAME_FIELD(int, Level)
    GAME_FIELD(float, UpgradePriceType)
    GAME_FIELD(float, UpgradePriceCount)
    GAME_FIELD(int, MaskID)
    GAME_FIELD(int, PropertyCount)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, PropertyPicDic)
    GAME_FIELD_RETAIN(e2d::__Dictionary*, PropertyDic)
    GAME_FIELD(int, MaskQuality)
    GAME_FIELD(int, MaskStarCOunt)

    virtual bool init();

protected:
    FaceMaskLevelInfo() = default;
};
