/*
 * Builds a shop record whose three strings start as null and are released with it; when init()
 * fails, the record is deleted and create() returns null.
 */
#include "ShopItemDTO.h"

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

ShopItemDTO::~ShopItemDTO()
{
    E2D_SAFE_RELEASE(m_CommodityName);
    E2D_SAFE_RELEASE(m_CommodityPicName);
    E2D_SAFE_RELEASE(m_CommodityPicName2);
}

bool ShopItemDTO::init()
{
    setCommodityName(nullptr);
    setCommodityPicName(nullptr);
    setCommodityPicName2(nullptr);
    return true;
}
