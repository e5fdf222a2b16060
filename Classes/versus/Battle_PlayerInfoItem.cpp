/*
 * Binds the eight named parts of a card from its scene file and holds the card's lock, money and
 * item fields. The loader hands over the named nodes one by one and then reports the end of the
 * load, when the parts are checked as a set. On stage the card listens to touches, but its
 * handlers change nothing that it shows.
 */
#include "versus/Battle_PlayerInfoItem.h"

#include <array>

#include "data/ShopItemDTO.h"
#include "label/Label.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"

namespace {
// One table serves both the binding and the final check, so a part added here is bound and
// required alike.
std::array<scenemembers::Slot, 8> cardMembers(Battle_PlayerInfoItem* card)
{
    using scenemembers::slot;
    return {slot("nameSpr", card->nameSpr), slot("buySpr", card->buySpr), slot("priceTypeSpr", card->priceTypeSpr),
        slot("iconSpr", card->iconSpr), slot("priceLab", card->priceLab), slot("nameLab", card->nameLab),
        slot("alreadyGetSpr", card->alreadyGetSpr),
        slot("Battle_PlayerInfoItemLockSpr", card->Battle_PlayerInfoItemLockSpr)};
}
} // namespace

Battle_PlayerInfoItem::~Battle_PlayerInfoItem() = default;

bool Battle_PlayerInfoItem::init()
{
    if (!e2d::Sprite::init())
        return false;
    setIsLock(false);
    setItemDTO(nullptr);
    setNotEnoughMoney(false);
    return true;
}

ShopItemDTO* Battle_PlayerInfoItem::getItemDTO() const { return static_cast<ShopItemDTO*>(_itemDTO.get()); }

// The RefPtr keeps the record alive while the card holds it; null lets it go.
void Battle_PlayerInfoItem::setItemDTO(ShopItemDTO* record) { _itemDTO = record; }

void Battle_PlayerInfoItem::onEnter()
{
    e2d::Sprite::onEnter();
    screens::listenToTouches(this, _touchListener, false, E2D_SCREEN_TOUCHES(Battle_PlayerInfoItem));
}

void Battle_PlayerInfoItem::onExit() { e2d::Sprite::onExit(); }

bool Battle_PlayerInfoItem::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    // False for a node meant for another target, so a variable of the same name elsewhere never
    // lands in this card.
    return target == this && scenemembers::assign("Battle_PlayerInfoItem", cardMembers(this), name, node);
}

void Battle_PlayerInfoItem::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("Battle_PlayerInfoItem", cardMembers(this));
}

bool Battle_PlayerInfoItem::onTouchBegan(e2d::Touch*, e2d::Event*) { return true; }

void Battle_PlayerInfoItem::onTouchMoved(e2d::Touch* touch, e2d::Event*) { (void)convertTouchToNodeSpace(touch); }

void Battle_PlayerInfoItem::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    (void)convertTouchToNodeSpace(touch);
    if (_touchListener)
        _touchListener->setSwallowTouches(false);
}

void Battle_PlayerInfoItem::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
