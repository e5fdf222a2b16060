/*
 * Shows the question for one good and carries out the purchase. The yes button leads to
 * buyItemSelector, which takes the price and then either delivers the good by its type or opens a
 * shortage prompt. Both paths return the screen that has taken over the buttons, or null, in which
 * case they go back to the opener. The opener is refreshed if it is a list screen, and the
 * confirmation then removes itself. Because the helpers use getParent(), they must run while the
 * confirmation is still attached.
 */
#include "meta/BuyConfirmSpr.h"

#include <cstdio>
#include <string>

#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "data/FaceMaskInfo.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "meta/BuySuccessSpr.h"
#include "meta/FaceMaskGetGuide.h"
#include "meta/LevelStart.h"
#include "meta/MainTaskManager.h"
#include "meta/MenuPopupSupport.h"
#include "meta/NotEnoughSpr.h"
#include "meta/Purchase.h"
#include "shell/TDTalkingDataManager.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"

namespace {

// The goods of the shop tables.
enum CommodityType { kGoldPack = 2, kStrengthPack = 4, kFaceMask = 5, kAutoSightPack = 6 };
// The face-mask confirmation's picture and icon.
constexpr int kMaskPictureTag = 1;
constexpr int kMaskIconTag = 2;

std::string formatted(const char* format, int value)
{
    // The text is cut at 63 characters, so the formats must stay short.
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The main task a bought face mask counts for; 0 for masks no task counts.
int maskTask(int maskId)
{
    switch (maskId) {
    case 5: return 10076;
    case 11: return 10077;
    case 18: return 10078;
    default: return 0;
    }
}

void reportTask(int udid)
{
    // maskTask returns 0 for masks without a task, for example mask 7, and nothing is reported
    // then.
    if (udid)
        MainTaskManager::getInstance()->updateTaskProgressSelector(1, udid);
}

std::string maskName(int maskId)
{
    // The table is keyed by the id as decimal text. If the mask or its name is absent, the empty
    // result leaves the caller's text without a name.
    e2d::__Dictionary* masks = GameConfig::getInstance()->getFaceMaskInfoDic();
    auto* info = masks ? dynamic_cast<FaceMaskInfoDTO*>(masks->objectForKey(formatted("%d", maskId))) : nullptr;
    if (!info || !info->getFaceMaskName()) {
        e2d::log("purchase: face mask %d has no name in the mask table", maskId);
        return "";
    }
    return info->getFaceMaskName()->getCString();
}

} // namespace

BuyConfirmSpr::~BuyConfirmSpr() = default;

bool BuyConfirmSpr::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {slot("wordSpr", wordSpr), slot("btn1", btn1), slot("btn2", btn2)};
    return target == this && scenemembers::assign("BuyConfirmSpr", members, name, node);
}

void BuyConfirmSpr::initBuyConfirmSpr()
{
    ShopItemDTO* dto = getItemDto();
    if (!dto) {
        e2d::log("purchase: the confirmation has no good; its pictures stay");
        return;
    }
    // The picture is chosen by the good's own id, so each good needs its own shop_question
    // picture; a good with id 12 asks for shop_question_12.png.
    screens::showPicture(wordSpr, formatted("shop_question_%d.png", dto->getCommodityUID()).c_str());
    if (dto->getCommodityType() != kFaceMask)
        return;
    showMaskPictures(maskIdOf(dto), dynamic_cast<e2d::Sprite*>(getChildByTag(kMaskPictureTag)),
        dynamic_cast<e2d::Sprite*>(getChildByTag(kMaskIconTag)));
}

void BuyConfirmSpr::addButton()
{
    screens::registerButton(
        btn1, [this] { closeLayerSelector(); }, "back_12.png", "back_11.png");
    screens::registerButton(
        btn2, [this] { buyItemSelector(); }, "shop_question_yes_2.png", "shop_question_yes_2.png");
}

void BuyConfirmSpr::buyItemSelector()
{
    e2d::Node* parent = getParent();
    // Counted reference: the good must outlive the opener's refresh, which may rebuild the list
    // that holds it.
    e2d::RefPtr<ShopItemDTO> dto = getItemDto();
    if (!parent || !dto) {
        e2d::log("purchase: no good or no opener; nothing is bought");
        if (parent)
            closeLayerSelector();
        return;
    }
    // The opener's rebuild and the removal below must not free the confirmation mid-call.
    menupopup::keepUntilFrameEnd(this);

    const int priceType = dto->getCommodityPriceType();
    const bool known = priceType == purchase::kGold || priceType == purchase::kDiamond;
    // The screen that holds the buttons after the purchase; null: they go back to the opener.
    e2d::Node* taker = nullptr;
    // The type is tested first, so a price type that is neither gold nor diamond never reaches
    // pay; it goes to showShortage, which opens nothing for it.
    if (known && purchase::pay(priceType, dto->getCommodityPrice())) {
        if (priceType == purchase::kDiamond)
            costDiamondSendMessage(dto.get());
        taker = deliver(dto.get());
    } else {
        taker = showShortage(priceType);
    }

    // Runs after a failed payment as well as after a purchase.
    if (auto* list = dynamic_cast<purchase::ListScreen*>(parent))
        list->refreshAfterPurchase();
    // Whatever took no buttons (a good of no known type, a prompt that could not be read)
    // leaves them with the opener rather than with the leaving confirmation.
    if (!taker)
        ZBButton::getInstance()->changeLayer(this, parent);
    // The parent is looked up again because the refresh may already have taken the confirmation
    // out.
    if (getParent())
        getParent()->removeChild(this, true);
}

// Returns the screen that now holds the buttons. Only the face mask has one; the success pop-up of
// the other goods takes no buttons, so null sends them back to the opener.
e2d::Node* BuyConfirmSpr::deliver(ShopItemDTO* dto)
{
    UserData* data = UserData::getInstance();
    MainTaskManager* tasks = MainTaskManager::getInstance();
    const long long amount = purchase::wholeAmount(dto->getCommodityNum());
    // A negative amount counts as 0, so a delivery cannot take anything away.
    const int count = amount < 0 ? 0 : static_cast<int>(amount);
    switch (dto->getCommodityType()) {
    case kGoldPack:
        purchase::credit(purchase::kGold, count);
        showSuccess(BuySuccessSpr::kGold, count);
        return nullptr;
    case kStrengthPack:
        // Reported before the success pop-up, since showSuccess is where the task progress is
        // checked.
        reportTask(10071);
        // Strength has no upper bound here: bought points pass the natural 15.
        data->setStrength(purchase::credited(data->getStrength(), count));
        // Bought points bring the moment of full strength nearer: 5 points subtract 5 ×
        // kSecondsPerPoint. The factor is widened to long long before the multiplication to keep
        // the product from overflowing an int.
        data->setStrengthFullTime(purchase::credited(
            data->getStrengthFullTime(), -static_cast<long long>(levelstart::kSecondsPerPoint) * count));
        showSuccess(BuySuccessSpr::kStrength, count);
        return nullptr;
    // For a mask the amount field holds the mask's id, not a quantity.
    case kFaceMask: return deliverMask(count);
    case kAutoSightPack:
        reportTask(10075);
        data->setAutoSightCount(purchase::credited(data->getAutoSightCount(), count));
        showSuccess(BuySuccessSpr::kAutoSight, count);
        return nullptr;
    default:
        e2d::log("purchase: good type %d is delivered by no rule; the price is taken", dto->getCommodityType());
        tasks->checkTaskProgressSelector();
        return nullptr;
    }
}

e2d::Node* BuyConfirmSpr::deliverMask(int maskId)
{
    // The mask is owned from here on, whether or not the award screen can be opened.
    UserData::getInstance()->setFaceMaskState(maskId, UserData::kMaskNew);
    reportTask(maskTask(maskId));
    e2d::Node* award = screens::openScreenFile("mask_get.sbi");
    if (award) {
        if (auto* guide = dynamic_cast<FaceMaskGetGuide*>(award))
            guide->setFaceMaskID(maskId);
        else
            e2d::log("purchase: the award screen is not the face-mask award; mask %d is not set on it", maskId);
        // The buttons move to the award before the confirmation leaves; returning the award tells
        // buyItemSelector not to give them to the opener.
        ZBButton::getInstance()->changeLayer(this, award);
        getParent()->addChild(award, kMaskAwardZ);
    }
    MainTaskManager::getInstance()->checkTaskProgressSelector();
    return award;
}

e2d::Node* BuyConfirmSpr::showShortage(int priceType)
{
    e2d::Node* parent = getParent();
    // Zero stands for no kind, so the prompt kinds used here must differ from 0.
    const int kind = priceType == purchase::kGold ? NotEnoughSpr::kShopGold
        : priceType == purchase::kDiamond         ? NotEnoughSpr::kShopDiamond
                                                  : 0;
    if (!kind) {
        // A prompt of no kind would offer no button to close it.
        e2d::log("purchase: price type %d is no currency; nothing is bought", priceType);
        return nullptr;
    }
    auto* prompt = dynamic_cast<NotEnoughSpr*>(screens::openScreenFile("not_enough.sbi"));
    if (!prompt) {
        e2d::log("purchase: \"not_enough.sbi\" holds no shortage prompt");
        return nullptr;
    }
    prompt->setBoxID(kind);
    // The prompt gets the opener, not the confirmation, because the confirmation is removed right
    // after this call.
    prompt->setLastNode(parent);
    parent->addChild(prompt, kShortageZ);
    ZBButton::getInstance()->changeLayer(this, prompt);
    // Centred in the opener: a size of 1136 × 640 gives (568, 320).
    const e2d::Size size = parent->getContentSize();
    prompt->setPosition(e2d::Vec2(0.5f * size.width, 0.5f * size.height));
    return prompt;
}

void BuyConfirmSpr::showSuccess(int boxId, int count)
{
    // Comes before the early returns, so progress is checked even when no pop-up can be shown.
    MainTaskManager::getInstance()->checkTaskProgressSelector();
    e2d::Node* opener = getParent();
    e2d::Node* beneath = opener->getParent();
    if (!beneath) {
        e2d::log("purchase: the opener lies on no screen; no success pop-up");
        return;
    }
    auto* popup = dynamic_cast<BuySuccessSpr*>(screens::openScreenFile("BuySuccess_1.sbi"));
    if (!popup) {
        e2d::log("purchase: \"BuySuccess_1.sbi\" holds no success pop-up");
        return;
    }
    popup->setBoxID(boxId);
    popup->setBoxCount(count);
    // The pop-up becomes a sibling of the opener, not its child, so removing the opener's children
    // leaves it alone. Its position is still worked out from the opener's size.
    beneath->addChild(popup, getLocalZOrder() + kSuccessZ);
    const e2d::Size size = opener->getContentSize();
    popup->setPosition(e2d::Vec2(0.5f * size.width, 0.5f * size.height));
}

// Called only for goods paid in diamonds. One pack is reported as a quantity of 1 at the full
// price, whatever number of points or coins it holds; a good of another type sends nothing.
void BuyConfirmSpr::costDiamondSendMessage(ShopItemDTO* dto)
{
    if (!dto)
        return;
    std::string item;
    switch (dto->getCommodityType()) {
    case kGoldPack: item = "购买金币"; break;
    case kStrengthPack: item = "购买体力"; break;
    case kFaceMask: item = "购买面具" + maskName(maskIdOf(dto)); break;
    case kAutoSightPack: item = "购买自动瞄准"; break;
    default: return;
    }
    TDTalkingDataManager::getInstance()->onPurchase(item.c_str(), 1, dto->getCommodityPrice());
}
