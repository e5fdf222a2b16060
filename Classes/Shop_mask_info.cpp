/*
 * Fills a pop-up with the pictures of one face mask as it enters the scene. The opener has to set
 * the item record before that, because onEnter() turns the record's number into picture names
 * once. Touches are passed in world coordinates to the shared ZBButton, which can then run the
 * closing action that addButton() registers.
 */
#include "Shop_mask_info.h"

#include <cstdio>

#include "MenuPopupSupport.h"
#include "SceneMembers.h"
#include "ScreenSupport.h"
#include "base/Log.h"

Shop_mask_info::~Shop_mask_info() = default;

bool Shop_mask_info::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setIsLock(false);
    setLastNode(nullptr);
    setItemDto(nullptr);
    return true;
}

void Shop_mask_info::onEnter()
{
    e2d::Sprite::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(Shop_mask_info));
    initShop_mask_info();
}

void Shop_mask_info::onExit() { e2d::Sprite::onExit(); }

bool Shop_mask_info::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {slot("wordSpr", wordSpr), slot("iconSpr", iconSpr), slot("btn2", btn2)};
    // A node meant for another target is turned down before the table is searched.
    return target == this && scenemembers::assign("Shop_mask_info", members, name, node);
}

void Shop_mask_info::initShop_mask_info()
{
    if (!_itemDto) {
        e2d::log("shop mask info: no face mask given; the pictures stay");
        return;
    }
    // The commodity number serves as the mask id: 7 gives "shop_question_mask_7.png" and
    // "maskget_icon_7.png". Even an eleven-character number fits the 48 bytes.
    const int maskId = static_cast<int>(_itemDto->getCommodityNum());
    char picture[48];
    std::snprintf(picture, sizeof picture, "shop_question_mask_%d.png", maskId);
    screens::showPicture(wordSpr, picture);
    std::snprintf(picture, sizeof picture, "maskget_icon_%d.png", maskId);
    screens::showPicture(iconSpr, picture);
}

void Shop_mask_info::addButton()
{
    screens::registerButton(
        btn2, [this] { closeLayerSelector(); }, "shop_question_yes_2.png", "shop_question_yes_2.png");
}

// Not limited to btn2: it empties the shared button list.
void Shop_mask_info::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void Shop_mask_info::closeLayerSelector() { menupopup::closeOntoParent(this); }

bool Shop_mask_info::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesBegin(convertToWorldSpace(convertTouchToNodeSpace(touch)));
    // Returning true claims the touch; otherwise its move and end would not arrive here.
    return true;
}

void Shop_mask_info::onTouchMoved(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesMoved(convertToWorldSpace(convertTouchToNodeSpace(touch)));
}

void Shop_mask_info::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesEnd(convertToWorldSpace(convertTouchToNodeSpace(touch)));
}

void Shop_mask_info::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
