#include "meta/LoginRewardLayer.h"

#include <cstring>
#include <ctime>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "data/UserData.h"
#include "meta/MainMenu.h"
#include "meta/MenuPopupSupport.h"
#include "meta/RewardItem.h"
#include "toolkit/ScreenSupport.h"

namespace {

// The local calendar day (yyyymmdd) of the last claim and of the last time the menu showed
// the pop-up.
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
    return e2d::UserDefault::getInstance()->getIntegerForKey(kClaimDayKey, 0) != today();
}

LoginRewardLayer* LoginRewardLayer::openOnMenuEntry(e2d::Node* screen)
{
    if (!screen || UserData::getInstance()->getRewardDayCount() > kRewardDays)
        return nullptr;
    e2d::UserDefault* store = e2d::UserDefault::getInstance();
    const int day = today();
    if (store->getIntegerForKey(kOpenDayKey, 0) == day)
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

LoginRewardLayer::~LoginRewardLayer() = default;

bool LoginRewardLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    _claimOpen = false;
    return true;
}

void LoginRewardLayer::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, true, E2D_SCREEN_TOUCHES(LoginRewardLayer));
    if (bg_mask) {
        bg_mask->setOpacity(0);
        bg_mask->runAction(e2d::FadeTo::create(0.2f, 255));
    }
    initRewardItem();
}

void LoginRewardLayer::onExit() { e2d::Node::onExit(); }

bool LoginRewardLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name)
        return false;
    struct Member {
        const char* name;
        e2d::Sprite** field;
    };
    const Member members[] = {
        {"bg_mask", &bg_mask}, {"menuBG", &menuBG}, {"itemLayer", &itemLayer}, {"closeLayerBtn", &closeLayerBtn}};
    for (const Member& m : members) {
        if (std::strcmp(name, m.name) != 0)
            continue;
        *m.field = dynamic_cast<e2d::Sprite*>(node);
        if (!*m.field)
            e2d::log("login rewards: the member %s is not a sprite; declined", name);
        return *m.field != nullptr;
    }
    return false;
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
    if (!closeLayerBtn)
        return;
    ZBButton::getInstance()->addButton(closeLayerBtn, e2d::CallFunc::create([this] { closeLayerSelector(); }), nullptr,
        nullptr, e2d::__String::create("back_2.png"), e2d::__String::create("back_1.png"));
}

void LoginRewardLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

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

bool LoginRewardLayer::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesBegin(convertTouchToNodeSpace(touch));
    if (_touchListener)
        _touchListener->setSwallowTouches(true);
    return true;
}

void LoginRewardLayer::onTouchMoved(e2d::Touch* touch, e2d::Event*)
{
    ZBButton::getInstance()->touchesMoved(convertTouchToNodeSpace(touch));
}

void LoginRewardLayer::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    const e2d::Vec2 point = convertTouchToNodeSpace(touch);
    ZBButton::getInstance()->touchesEnd(point);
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

void LoginRewardLayer::onTouchCancelled(e2d::Touch*, e2d::Event*) { }
