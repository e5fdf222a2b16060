/*
 * Creates the money item and gives it its starting state: gold, a count of 0, still moving and not
 * yet landed.
 */
#include "battle/DropMoneyItem.h"

DropMoneyItem* DropMoneyItem::create()
{
    auto* item = new DropMoneyItem();
    if (!item->init()) {
        delete item;
        return nullptr;
    }
    item->autorelease();
    return item;
}

DropMoneyItem::~DropMoneyItem() = default;

bool DropMoneyItem::init()
{
    if (!e2d::Sprite::initWithFile("boom_gold.png"))
        return false;
    m_ItemCount = 0;
    m_ItemType = kGold;
    m_IsBoom = false;
    m_ItemState = kMoving;
    return true;
}
