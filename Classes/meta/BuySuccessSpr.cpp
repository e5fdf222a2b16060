/*
 * Fills the purchase pop-up: the count is written for every purchase, but the picture is replaced
 * only for the four known ids, so any other BoxID leaves iconSpr as it was.
 */
#include "meta/BuySuccessSpr.h"

#include "toolkit/ScreenSupport.h"

namespace {

const char* boughtPicture(int boxId)
{
    switch (boxId) {
    case BuySuccessSpr::kDiamond: return "upgrade_diamond.png";
    case BuySuccessSpr::kStrength: return "upgrade_energy.png";
    case BuySuccessSpr::kGold: return "upgrade_gold.png";
    case BuySuccessSpr::kAutoSight: return "automitic_icon.png";
    default: return nullptr;
    }
}

} // namespace

BuySuccessSpr::~BuySuccessSpr() = default;

void BuySuccessSpr::initBuySuccessSpr()
{
    showCount(getBoxCount());
    if (const char* picture = boughtPicture(getBoxID()))
        screens::showPicture(iconSpr, picture);
}
