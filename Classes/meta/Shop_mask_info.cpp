/*
 * Shows the description picture and icon of a face mask, through the fill step its base runs on
 * entry, and registers one button that closes the pop-up.
 */
#include "meta/Shop_mask_info.h"

#include "base/Log.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"

Shop_mask_info::~Shop_mask_info() = default;

bool Shop_mask_info::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {slot("wordSpr", wordSpr), slot("iconSpr", iconSpr), slot("btn2", btn2)};
    return target == this && scenemembers::assign("Shop_mask_info", members, name, node);
}

void Shop_mask_info::initShop_mask_info()
{
    if (!getItemDto()) {
        e2d::log("shop mask info: no face mask given; the pictures stay");
        return;
    }
    // The id is the record's amount cut to a whole number, so 3.0 gives mask 3.
    showMaskPictures(maskIdOf(getItemDto()), wordSpr, iconSpr);
}

void Shop_mask_info::addButton()
{
    screens::registerButton(
        btn2, [this] { closeLayerSelector(); }, "shop_question_yes_2.png", "shop_question_yes_2.png");
}
