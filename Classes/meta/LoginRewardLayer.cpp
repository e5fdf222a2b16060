#include "meta/LoginRewardLayer.h"

#include <ctime>

#include "2d/Sprite.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "data/UserData.h"
#include "meta/MainMenu.h"
#include "meta/MenuPopupSupport.h"
#include "meta/RewardItem.h"
#include "toolkit/ScreenSupport.h"

namespace {

// The local calendar day (yyyymmdd) of the last claim and of the last time the menu showed
// the pop-up. Only a later day opens either: a clock set back, or moved to and fro over a
// day's turn, would otherwise pay one day's reward again.
const char* const kClaimDayKey = "loginrewardclaimday";
const char* const kOpenDayKey = "loginrewardopenday";

int today()
{
    const std::time_t now = UserData::getDate_Now();
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

} // namespace

bool LoginRewardLayer::isClaimOpenToday()
{
    return today() > e2d::UserDefault::getInstance()->getIntegerForKey(kClaimDayKey, 0);
}

LoginRewardLayer* LoginRewardLayer::openOnMenuEntry(e2d::Node* screen)
{
    if (!screen || UserData::getInstance()->getRewardDayCount() > kRewardDays)
        return nullptr;
    e2d::UserDefault* store = e2d::UserDefault::getInstance();
    const int day = today();
    if (day <= store->getIntegerForKey(kOpenDayKey, 0))
        return nullptr;
    auto* popup = dynamic_cast<LoginRewardLayer*>(screens::openScreenFile("login_reward.sbi"));
    if (!popup) {
        e2d::log("login rewards: \"login_reward.sbi\" holds no login-reward pop-up");
        return nullptr;
    }
    store->setIntegerForKey(kOpenDayKey, day);
    popup->setClaimOpen(isClaimOpenToday());
    ZBButton::getInstance()->changeLayer(screen, popup);
    screen->addChild(popup, 999);
    return popup;
}

bool LoginRewardLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    _claimOpen = false;
    return true;
}

void LoginRewardLayer::onEnter()
{
    ScenePanel::onEnter();
    if (bg_mask)
        fadeIn(bg_mask);
    initRewardItem();
}

std::vector<scenemembers::Slot> LoginRewardLayer::members()
{
    using scenemembers::slot;
    return {slot("bg_mask", bg_mask), slot("menuBG", menuBG), slot("itemLayer", itemLayer),
        slot("closeLayerBtn", closeLayerBtn)};
}

void LoginRewardLayer::initRewardItem()
{
    if (!itemLayer)
        return;
    const int next = UserData::getInstance()->getRewardDayCount();
    for (e2d::Node* child : itemLayer->getChildren()) {
        auto* cell = dynamic_cast<RewardItem*>(child);
        if (!cell)
            continue;
        const int day = cell->getTag();
        cell->initRewardItem(day);
        e2d::Sprite* mark = cell->rewardStateSpr;
        if (mark)
            mark->setVisible(true);
        if (day < next) {
            screens::showPicture(mark, "login_collected.png");
            cell->setIsLock(true);
        } else if (day == next && _claimOpen) {
            screens::showPicture(mark, "login_uncollected.png");
            cell->setIsLock(false);
        } else {
            if (mark)
                mark->setVisible(false);
            cell->setIsLock(true);
            const DailyRewardInfo* row = cell->getRewardInfo();
            if (row && row->getRewardType() == 3)
                screens::showPicture(cell->iconSpr, "login_diamond.png");
            else if (row && row->getRewardType() == 2)
                screens::showPicture(cell->iconSpr, "login_gold.png");
        }
    }
}

void LoginRewardLayer::addButton()
{
    screens::registerButton(
        closeLayerBtn, [this] { closeLayerSelector(); }, "back_2.png", "back_1.png");
}

void LoginRewardLayer::getRewardSelector()
{
    if (!_claimOpen)
        return;
    UserData* data = UserData::getInstance();
    const int day = data->getRewardDayCount();
    RewardItem* cell = itemLayer ? dynamic_cast<RewardItem*>(itemLayer->getChildByTag(day)) : nullptr;
    if (cell)
        screens::showPicture(cell->rewardStateSpr, "login_collected.png");
    if (const DailyRewardInfo* row = cell ? cell->getRewardInfo() : nullptr) {
        switch (row->getRewardType()) {
        case 2: data->setUserMoney(data->getUserMoney() + row->getRewardCount()); break;
        case 3: data->setUserDiamond(data->getUserDiamond() + row->getRewardCount()); break;
        case 5: data->setFaceMaskState(row->getRewardCount(), UserData::kMaskNew); break;
        default: break;
        }
    }
    data->setRewardDayCount(day + 1);
    data->setLastOpenGameTime(UserData::getDate_Now());
    e2d::UserDefault::getInstance()->setIntegerForKey(kClaimDayKey, today());
}

void LoginRewardLayer::closeLayerSelector()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(this, parent);
    if (auto* panel = dynamic_cast<MainMenu*>(parent))
        panel->initUpgradeItemLayer();
    menupopup::reRegisterBanner(parent);
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

void LoginRewardLayer::onTouchEnded(e2d::Touch* touch, e2d::Event* event)
{
    const e2d::Vec2 point = touchPoint(touch);
    ScenePanel::onTouchEnded(touch, event);
    if (!itemLayer)
        return;
    for (e2d::Node* child : itemLayer->getChildren()) {
        auto* cell = dynamic_cast<RewardItem*>(child);
        if (!cell || cell->getIsLock() || !screens::worldBox(cell).containsPoint(point))
            continue;
        cell->setIsLock(true);
        getRewardSelector();
        break;
    }
}
