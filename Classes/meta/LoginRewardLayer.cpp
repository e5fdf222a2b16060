#include "meta/LoginRewardLayer.h"

#include <ctime>

#include "2d/Sprite.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "data/UserData.h"
#include "data/tables/ClockGuard.h"
#include "meta/MainMenu.h"
#include "meta/MaskChooseLayer.h"
#include "meta/MenuPopupSupport.h"
#include "meta/RewardItem.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

// The local calendar day (yyyymmdd) of the last claim and of the last time the menu showed
// the pop-up. Only a later day opens either: a clock set back, or moved to and fro over a
// day's turn, would otherwise pay one day's reward again.
const char* const kClaimDayKey = "loginrewardclaimday";
const char* const kOpenDayKey = "loginrewardopenday";
// The wall-clock second of the last claim, and the first midnight after it in the time zone
// of the claim: a zone moved east after a claim turns the local day sooner, but no sooner
// than that midnight. Absent in older saves (0): the day alone decides.
const char* const kClaimTimeKey = "loginrewardclaimtime";
const char* const kNextDayKey = "loginrewardnextday";
// The running seconds (plus one, so 0 is none) at which the clock was first seen reading
// before a claim or a showing. A clock once set ahead would keep the reward shut until it got
// there again; after a day of running time with the clock behind, both are forgotten.
const char* const kBehindSinceKey = "loginrewardbehindsince";
constexpr int kBehindWait = 86400;

int dayOf(std::time_t at)
{
    std::tm local{};
    localtime_r(&at, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

int today() { return dayOf(UserData::getDate_Now()); }

// The first local midnight after `at`, in the zone of now.
int nextMidnightAfter(std::time_t at)
{
    std::tm local{};
    localtime_r(&at, &local);
    local.tm_mday += 1;
    local.tm_hour = 0;
    local.tm_min = 0;
    local.tm_sec = 0;
    local.tm_isdst = -1;
    return static_cast<int>(std::mktime(&local));
}

// Forgets the claim and the showing once the clock has read before them for a day of running
// time; the wait starts anew whenever the clock reads past them again.
void forgetStampsAheadOfTheClock()
{
    e2d::UserDefault* store = e2d::UserDefault::getInstance();
    const int day = today();
    const int claimTime = store->getIntegerForKey(kClaimTimeKey, 0);
    const bool behind = day < store->getIntegerForKey(kClaimDayKey, 0) ||
        day < store->getIntegerForKey(kOpenDayKey, 0) || UserData::getDate_Now() + clockguard::kTickSlack < claimTime;
    const int since = store->getIntegerForKey(kBehindSinceKey, 0);
    if (!behind) {
        if (since != 0)
            store->setIntegerForKey(kBehindSinceKey, 0);
        return;
    }
    const long long running = static_cast<long long>(clockguard::runningNow()) + 1;
    if (since == 0 || running < since) {
        store->setIntegerForKey(kBehindSinceKey, static_cast<int>(running));
        return;
    }
    if (running - since < kBehindWait)
        return;
    e2d::log("login rewards: the clock has read before the last claim (day %d) for a day of running time; the "
             "reward opens again",
        store->getIntegerForKey(kClaimDayKey, 0));
    for (const char* key : {kClaimDayKey, kOpenDayKey, kClaimTimeKey, kNextDayKey, kBehindSinceKey})
        store->setIntegerForKey(key, 0);
}

// Whether the first midnight after the last claim, in the claim's own time zone, is to come.
bool waitsForTheClaimsMidnight()
{
    return UserData::getDate_Now() < e2d::UserDefault::getInstance()->getIntegerForKey(kNextDayKey, 0);
}

} // namespace

bool LoginRewardLayer::isClaimOpenToday()
{
    forgetStampsAheadOfTheClock();
    return today() > e2d::UserDefault::getInstance()->getIntegerForKey(kClaimDayKey, 0) && !waitsForTheClaimsMidnight();
}

LoginRewardLayer* LoginRewardLayer::openOnMenuEntry(e2d::Node* screen, e2d::Node* holder)
{
    if (!screen || UserData::getInstance()->getRewardDayCount() > kRewardDays)
        return nullptr;
    e2d::UserDefault* store = e2d::UserDefault::getInstance();
    const bool claimOpen = isClaimOpenToday();
    const int day = today();
    if (day <= store->getIntegerForKey(kOpenDayKey, 0))
        return nullptr;
    // A later day here, but not yet where the last claim was made: shown once it can pay.
    if (!claimOpen && day > store->getIntegerForKey(kClaimDayKey, 0))
        return nullptr;
    auto* popup = dynamic_cast<LoginRewardLayer*>(screens::openScreenFile("login_reward.sbi"));
    if (!popup) {
        e2d::log("login rewards: \"login_reward.sbi\" holds no login-reward pop-up");
        return nullptr;
    }
    store->setIntegerForKey(kOpenDayKey, day);
    popup->setClaimOpen(claimOpen);
    popup->_holder = holder;
    ZBButton::getInstance()->changeLayer(holder ? holder : screen, popup);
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
    e2d::UserDefault* store = e2d::UserDefault::getInstance();
    const int now = UserData::getDate_Now();
    store->setIntegerForKey(kClaimDayKey, dayOf(now));
    store->setIntegerForKey(kClaimTimeKey, now);
    store->setIntegerForKey(kNextDayKey, nextMidnightAfter(now));
}

void LoginRewardLayer::closeLayerSelector()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    // A holder the game has taken away meanwhile gives the buttons to the parent.
    const e2d::RefPtr<e2d::Node> holder = _holder && _holder->getParent() ? _holder : e2d::RefPtr<e2d::Node>(parent);
    _holder = nullptr;
    ZBButton::getInstance()->changeLayer(this, holder.get());
    if (auto* panel = dynamic_cast<MainMenu*>(holder.get()))
        panel->initUpgradeItemLayer();
    // A mask won here shows in the list at once, new.
    if (auto* masks = dynamic_cast<MaskChooseLayer*>(holder.get())) {
        masks->checkNewMaskTag();
        masks->initmoveLayer();
    }
    if (holder == parent)
        menupopup::reRegisterBanner(parent);
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

void LoginRewardLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    if (!itemLayer)
        return;
    for (e2d::Node* child : itemLayer->getChildren()) {
        auto* cell = dynamic_cast<RewardItem*>(child);
        if (!cell || cell->getIsLock() || !touchreach::hits(cell, point))
            continue;
        cell->setIsLock(true);
        getRewardSelector();
        break;
    }
}
