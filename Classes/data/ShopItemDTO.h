/*
 * Defines a passive, reference-counted record of plain numbers and three string objects, obtained
 * through create().
 */
#pragma once
// One good of the shop catalogue; the endless-mode rewards use the same record.
#include "base/LegacyString.h"
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"

class ShopItemDTO : public e2d::Ref {
public:
    static ShopItemDTO* create();
    virtual ~ShopItemDTO();

    GAME_FIELD(int, CommodityID)
    GAME_FIELD(int, CommodityType)
    GAME_FIELD(float, CommodityPrice)
    GAME_FIELD(int, CommodityPriceType)
    GAME_FIELD(float, CommodityNum)
    GAME_FIELD(int, CommodityUID)
    GAME_FIELD_RETAIN(e2d::__String*, CommodityName)
    GAME_FIELD_RETAIN(e2d::__String*, CommodityPicName)
    GAME_FIELD_RETAIN(e2d::__String*, CommodityPicName2)

    virtual bool init();

protected:
    // Protected, so outside code goes through create(), which runs init() and hands the object to
    // the autorelease pool.
    ShopItemDTO() = default;
};
