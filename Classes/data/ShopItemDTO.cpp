/*
 * Creates autoreleased catalogue records whose three strings start as null; should init() fail,
 * the object is deleted and null returned.
 */
#include "data/ShopItemDTO.h"

ShopItemDTO* ShopItemDTO::create()
{
    auto* item = new ShopItemDTO();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

ShopItemDTO::~ShopItemDTO() = default;

bool ShopItemDTO::init()
{
    setCommodityName(nullptr);
    setCommodityPicName(nullptr);
    setCommodityPicName2(nullptr);
    return true;
}
