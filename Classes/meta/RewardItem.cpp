/*
 * Fills one day cell of the login rewards from the daily reward table. Labels and sprites are
 * bound by name; initRewardItem then looks up the day, keeps its row and sets picture and amount
 * by reward type. It must run after the binding, because a label that is still null is passed over
 * and its text is not set later.
 */
#include "meta/RewardItem.h"

#include <cstdio>
#include <cstring>

#include "2d/EventDispatcher.h"
#include "base/LegacyDictionary.h"
#include "base/Log.h"
#include "data/GameConfig.h"
#include "label/Label.h"
#include "toolkit/ScreenSupport.h"

namespace {

// The longest int, -2147483648, takes 11 characters and a terminator, so 16 bytes are enough.
std::string decimal(int value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

} // namespace

RewardItem::~RewardItem() = default;

bool RewardItem::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setIsLock(false);
    setRewardInfo(nullptr);
    return true;
}

void RewardItem::onEnter()
{
    e2d::Node::onEnter();
    e2d::EventDispatcher* dispatcher = getEventDispatcher();
    // A cell can enter the tree more than once; the listener of the previous entry goes first, so
    // that they do not pile up.
    if (_touchListener)
        dispatcher->removeEventListener(_touchListener.get());
    e2d::EventListenerTouchOneByOne* listener = e2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [](e2d::Touch*, e2d::Event*) { return true; };
    // The listener owns this function, so it is captured as a plain pointer; a counted reference
    // would make the listener keep itself alive.
    listener->onTouchEnded = [listener](e2d::Touch*, e2d::Event*) { listener->setSwallowTouches(false); };
    _touchListener = listener;
    dispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void RewardItem::onExit() { e2d::Node::onExit(); }

bool RewardItem::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name)
        return false;
    // Once only these two names are let in, the first letter tells them apart: 'c' is countLab,
    // otherwise dayLab. A node of another type stores null and is declined.
    if (std::strcmp(name, "countLab") == 0 || std::strcmp(name, "dayLab") == 0) {
        e2d::Label* label = dynamic_cast<e2d::Label*>(node);
        if (!label)
            e2d::log("reward cell: the member %s is not a label; declined", name);
        (name[0] == 'c' ? countLab : dayLab) = label;
        return label != nullptr;
    }
    if (std::strcmp(name, "iconSpr") == 0 || std::strcmp(name, "rewardStateSpr") == 0) {
        e2d::Sprite* sprite = dynamic_cast<e2d::Sprite*>(node);
        if (!sprite)
            e2d::log("reward cell: the member %s is not a sprite; declined", name);
        (name[0] == 'i' ? iconSpr : rewardStateSpr) = sprite;
        return sprite != nullptr;
    }
    return false;
}

void RewardItem::initRewardItem(int day)
{
    e2d::__Dictionary* table = GameConfig::getInstance()->getDailyRewardDic();
    auto* row = table ? dynamic_cast<DailyRewardInfo*>(table->objectForKey(decimal(day))) : nullptr;
    setRewardInfo(row);
    if (!row) {
        e2d::log("reward cell: no reward for day %d", day);
        return;
    }
    // For types 2 and 3 the count is an amount and is written out. For type 5 it is the number of
    // the picture, so 4 shows facemask_icon4.png and the count label is hidden. Other types change
    // neither picture nor count, but the day is still written below.
    switch (row->getRewardType()) {
    case 2:
    case 3:
        screens::showPicture(iconSpr, row->getRewardType() == 2 ? "upgrade_gold.png" : "upgrade_diamond.png");
        if (countLab)
            countLab->setString(decimal(row->getRewardCount()));
        break;
    case 5: {
        char picture[40];
        std::snprintf(picture, sizeof picture, "facemask_icon%d.png", row->getRewardCount());
        screens::showPicture(iconSpr, picture);
        if (iconSpr)
            iconSpr->setScale(0.5f);
        if (countLab)
            countLab->setVisible(false);
        break;
    }
    default: break;
    }
    if (dayLab)
        dayLab->setString(decimal(row->getRewardID()));
}
