/*
 * Turns a saved skill level and the player's gold into a row's look and into three flags: live,
 * short of gold, at top level. initUpgradeItemInfo is the one place that derives them from the
 * tables, and the touch handlers read them to choose between buying, a shortage prompt, a
 * top-level notice and silence. A purchase changes the saved data first and then runs
 * initUpgradeItemInfo again on the sibling rows, so that method must stay repeatable on a row that
 * is already built.
 */
#include "meta/UpgradeItem.h"

#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/SpriteFrameCache.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/MainTaskItemInfo.h"
#include "data/UserData.h"
#include "data/tables/WeaponPictures.h"
#include "label/Label.h"
#include "meta/MainMenu.h"
#include "meta/MainTaskManager.h"
#include "meta/NotEnoughSpr.h"
#include "meta/Purchase.h"
#include "meta/SkillUpgrade_Spr.h"
#include "toolkit/BattleSound.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

// Marks the weapon picture so that a rebuild can find and remove the previous one.
constexpr int kUpgradePictureTag = 1;
constexpr float kUpgradePictureWidth = 80.0f;
constexpr int kUpgradeHandZ = 100;
constexpr int kUpgradeShortageZ = 12;
constexpr int kUpgradeTopNoticeZ = 20;
// The first-upgrade main task and the weapon-upgrade daily task.
constexpr int kFirstNormalShellTask = 10057;
constexpr int kDefenceBallUpgradeTask = 10073;
constexpr int kWeaponUpgradeDailyTask = 997;

// Ids outside 1 to 4 store nothing, while savedSkillLevel answers 1 for them; a new skill needs a
// case in both switches.
void setSavedSkillLevel(int skillId, int level)
{
    UserData* data = UserData::getInstance();
    switch (skillId) {
    case 1: data->setUserSkill1Level(level); break;
    case 2: data->setUserSkill2Level(level); break;
    case 3: data->setUserSkill3Level(level); break;
    case 4: data->setUserSkill4Level(level); break;
    default: break;
    }
}

std::string upgradeText(const char* format, int value)
{
    // Longer text would be cut at 47 characters. The longest use, the level picture's name, needs
    // at most 27 even with an eleven-character number.
    char text[48];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The result is in the node's own space, so it suits children of that node and not its siblings.
e2d::Vec2 upgradeCentreOf(e2d::Node* node)
{
    const e2d::Size size = node->getContentSize();
    return e2d::Vec2(size.width * 0.5f, size.height * 0.5f);
}

} // namespace

int UpgradeItem::savedSkillLevel(int skillId)
{
    UserData* data = UserData::getInstance();
    switch (skillId) {
    case 1: return data->getUserSkill1Level();
    case 2: return data->getUserSkill2Level();
    case 3: return data->getUserSkill3Level();
    case 4: return data->getUserSkill4Level();
    default: return 1;
    }
}

UpgradeItem::~UpgradeItem() = default;

bool UpgradeItem::init()
{
    if (!e2d::Sprite::init())
        return false;
    // canUpgrade is not reset here and keeps its initial true until initUpgradeItemInfo gets as
    // far as deciding it.
    _itemDto = nullptr;
    _menuLayer = nullptr;
    isNotEnoughGold = false;
    _skillMaxLevel = 0;
    isTouched = false;
    isMaxLevel = false;
    return true;
}

std::array<scenemembers::Slot, 9> UpgradeItem::members()
{
    using scenemembers::slot;
    return {slot("itemIcon", itemIcon), slot("upgradeBtn", upgradeBtn), slot("goldLab", goldLab),
        slot("priceNumLab", priceNumLab), slot("skillNameLab", skillNameLab), slot("levelLayer", levelLayer),
        slot("skillNamePNG", skillNamePNG), slot("showSkillInfoBtn", showSkillInfoBtn),
        slot("skillLevelSpr", skillLevelSpr)};
}

bool UpgradeItem::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    // Names meant for another owner are declined, so the loader does not take them as assigned
    // here.
    return target == this && scenemembers::assign("UpgradeItem", members(), name, node);
}

void UpgradeItem::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("UpgradeItem", members());
}

void UpgradeItem::onEnter()
{
    e2d::Node::onEnter();
    screens::listenToTouches(this, _touchListener, false, E2D_SCREEN_TOUCHES(UpgradeItem));
}

void UpgradeItem::onExit() { e2d::Node::onExit(); }

void UpgradeItem::initUpgradeItemInfo(int tag, e2d::Node* menuLayer)
{
    // The locked and top-level branches below do not touch this flag. A value left from an earlier
    // build would make a tap on a topped row show the shortage prompt instead of the top-level
    // notice.
    isNotEnoughGold = false;
    e2d::__Array* weapons = GameConfig::getInstance()->getSkillDtoArray();
    // The outer array is indexed by skill id less one, and each entry is an array with one record
    // per level. Leaving early here keeps the row's former pictures, flags and record.
    auto* table = weapons && tag >= 1 && tag <= weapons->count()
        ? dynamic_cast<e2d::__Array*>(weapons->getObjectAtIndex(tag - 1))
        : nullptr;
    if (!table || table->count() < 1) {
        e2d::log("upgrade row: skill %d has no upgrade table; the row is left as it is", tag);
        return;
    }
    _skillMaxLevel = static_cast<int>(table->count());
    int level = savedSkillLevel(tag);
    _menuLayer = menuLayer;
    // A stored level outside the table never indexes past it: below 0 is locked, above the
    // table its top level, which buys nothing.
    if (level < 0) {
        e2d::log("upgrade row: skill %d has the stored level %d; shown locked", tag, level);
        level = 0;
    } else if (level > _skillMaxLevel) {
        e2d::log(
            "upgrade row: skill %d has the stored level %d; shown at its top level %d", tag, level, _skillMaxLevel);
        level = _skillMaxLevel;
    }
    // Level 3 reads index 2. A locked row, level 0, borrows the first record for its picture and
    // name.
    auto* record = dynamic_cast<UpgradeItemDTO*>(table->getObjectAtIndex(level == 0 ? 0 : level - 1));
    if (!record) {
        e2d::log("upgrade row: skill %d level %d has no record", tag, level);
        return;
    }

    // Rows are rebuilt after each purchase, so without the removal the pictures would pile up.
    nodes::removeTagged(itemIcon, kUpgradePictureTag);
    if (record->getSkillPNGName()) {
        if (e2d::Sprite* picture = e2d::Sprite::create(record->getSkillPNGName()->getCString())) {
            picture->setPosition(upgradeCentreOf(itemIcon));
            // Scales by width alone, keeping the proportions: a picture 160 wide gets 0.5. The
            // test avoids a division by zero.
            if (picture->getContentSize().width > 0.0f)
                picture->setScale(kUpgradePictureWidth / picture->getContentSize().width);
            itemIcon->addChild(picture, 0, kUpgradePictureTag);
        }
    }
    priceNumLab->setString(upgradeText("%d", record->getLevelUpCost()));
    skillNameLab->setString(record->getSkillName() ? record->getSkillName()->getCString() : "");
    // The name is shown by the picture set next; the label holds the text but stays hidden.
    skillNameLab->setVisible(false);
    screens::showPicture(skillNamePNG, tables::weaponNamePicture(tag).c_str());

    // All marks are hidden first because a rebuild may start from any earlier state. Marks tagged
    // 1 to level - 1 are then shown: level 4 shows marks 1, 2 and 3 with skill_level_3.png, while
    // levels 0 and 1 show no mark and skill_level_0.png.
    for (e2d::Node* mark : levelLayer->getChildren())
        mark->setVisible(false);
    screens::showPicture(skillLevelSpr, upgradeText("skill_level_%d.png", level == 0 ? 0 : level - 1).c_str());
    for (int mark = 1; mark <= level - 1; ++mark)
        if (e2d::Node* shown = levelLayer->getChildByTag(mark))
            shown->setVisible(true);

    // The coin stands only beside a price: a locked, guide-held or topped row shows neither.
    bool priced = false;
    if (level == 0) {
        canUpgrade = false;
        isMaxLevel = false;
        screens::showPicture(upgradeBtn, "upgrade_5.png");
    } else if (level == _skillMaxLevel) {
        screens::showPicture(upgradeBtn, "upgrade_3.png");
        canUpgrade = false;
        isMaxLevel = true;
    } else {
        isMaxLevel = false;
        screens::showPicture(upgradeBtn, "upgrade_1.png");
        // The cost in the current level's record is the price of leaving that level, and upgrade
        // charges the same number.
        const bool affordable = purchase::canPay(purchase::kGold, record->getLevelUpCost());
        canUpgrade = affordable;
        isNotEnoughGold = !affordable;
        priced = true;
    }

    // The guide's hold applies to skill 1 alone. It is tested after the branches above so that it
    // overrides a button they made live.
    const bool guideHeld = tag == 1 && UserData::getInstance()->getNormalBulletUpgradeState() == 1;
    upgradeBtn->setColor(guideHeld ? e2d::Color3B::GRAY : e2d::Color3B::WHITE);
    if (guideHeld) {
        canUpgrade = false;
        priced = false;
    }
    priceNumLab->setVisible(priced);
    goldLab->setVisible(priced);

    if (tag == 1) {
        // Both are removed before the choice below, so a row never shows the hand and the gold
        // words together, nor two of either.
        nodes::removeTagged(this, kEarnGoldTag);
        nodes::removeTagged(this, kHandTag);
        // The first upgrade's guide points only at a button that upgrades now; short of gold
        // the row says where the gold comes from instead.
        if (level == 1) {
            if (canUpgrade)
                addGuideHand(this, convertToNodeSpace(nodes::worldPosition(upgradeBtn)), HandAt::kRowButton);
            else if (isNotEnoughGold)
                showEarnGoldWords();
        }
    }

    // The row keeps its own copy, so writing the level does not alter the shared table. The level
    // stored is the corrected one: a locked row holds 0 although its other values come from the
    // first record.
    UpgradeItemDTO* copy = UpgradeItemDTO::create();
    copy->setLevelUpCost(record->getLevelUpCost());
    copy->setSkillID(record->getSkillID());
    copy->setSkillName(record->getSkillName());
    copy->setSkillPNGName(record->getSkillPNGName());
    copy->setSkillLevel(level);
    setItemDto(copy);
}

void UpgradeItem::addGuideHand(e2d::Node* node, const e2d::Vec2& point, HandAt at)
{
    e2d::Sprite* hand = e2d::Sprite::create("target_hand_1.png");
    if (!hand || !node)
        return;
    const e2d::Size size = hand->getContentSize();
    // Cancels the row's scale for a hand added to the row: at a row scale of 0.8 the factor is
    // 1.25, and the hand appears at its normal size. A scale of zero falls back to 1.
    const float unscaled = getScale() != 0.0f ? 1.0f / getScale() : 1.0f;
    if (at == HandAt::kRowButton) {
        // Whole within its row, its finger on the button's left: a larger hand below the button
        // would lie on the row beneath.
        hand->setPosition(e2d::Vec2(point.x - 0.75f * size.width, point.y - 0.15f * size.height));
        hand->setScale(unscaled);
    } else {
        // From beside the panel, below and right of the close button, pointing up and left: from
        // the left it would lie on the top row's button.
        hand->setFlippedX(true);
        hand->setPosition(e2d::Vec2(point.x + 0.6f * size.width, point.y - 0.6f * size.height));
        hand->setScale(1.5f * unscaled);
    }
    // The tag is what later removes the hand; its animation repeats forever and has no end of its
    // own.
    node->addChild(hand, kUpgradeHandZ, kHandTag);
    hand->runAction(e2d::RepeatForever::create(screens::guideHandFrames(1)));
}

void UpgradeItem::showEarnGoldWords()
{
    e2d::Sprite* words = e2d::Sprite::create("upgrade_earn_gold.png");
    if (!words || !skillNamePNG || !goldLab)
        return;
    // Above the level marks, between the name on its left and the price on its right.
    const float left = skillNamePNG->getBoundingBox().getMaxX(), right = goldLab->getBoundingBox().getMinX();
    // Halfway between the two facing edges: a name ending at x 200 and a coin starting at x 300
    // put the words at 250.
    words->setPosition(e2d::Vec2(0.5f * (left + right), skillNamePNG->getPositionY()));
    addChild(words, kUpgradeHandZ, kEarnGoldTag);
}

bool UpgradeItem::onButton(const e2d::Vec2& point) const { return touchreach::hitsInParent(upgradeBtn, point); }

bool UpgradeItem::onTouchBegan(e2d::Touch* touch, e2d::Event*)
{
    const e2d::Vec2 point = convertTouchToNodeSpace(touch);
    // Cleared first so that a press elsewhere cannot inherit the mark of an earlier press on the
    // button.
    isTouched = false;
    if (canUpgrade && onButton(point))
        screens::showPicture(upgradeBtn, "upgrade_2.png");
    // Also a press on a button that is not live: its release shows why.
    isTouched = onButton(point);
    // Every touch is claimed, also one beside the button, so the move and end handlers run for it;
    // isTouched remembers where it began.
    return true;
}

void UpgradeItem::onTouchMoved(e2d::Touch* touch, e2d::Event*)
{
    // The picture follows the finger wherever the press began, but a release buys only if the
    // press also began on the button.
    if (canUpgrade)
        screens::showPicture(upgradeBtn, onButton(convertTouchToNodeSpace(touch)) ? "upgrade_2.png" : "upgrade_1.png");
}

void UpgradeItem::onTouchEnded(e2d::Touch* touch, e2d::Event*)
{
    const e2d::Vec2 point = convertTouchToNodeSpace(touch);
    if (canUpgrade) {
        screens::showPicture(upgradeBtn, "upgrade_1.png");
        // A row whose set-up returned early can still have canUpgrade true but holds no record,
        // and the last test keeps it from buying.
        if (onButton(point) && isTouched && _itemDto) {
            upgrade();
            return;
        }
    } else if (onButton(point) && isTouched) {
        // A locked row has neither flag set, so a tap on it shows nothing.
        if (isNotEnoughGold)
            showShortage();
        else if (isMaxLevel)
            showTopLevelNotice();
    }
    isTouched = false;
}

void UpgradeItem::onTouchCancelled(e2d::Touch*, e2d::Event*)
{
    // The press is over without a release: the button shows unpressed and does nothing.
    if (canUpgrade)
        screens::showPicture(upgradeBtn, "upgrade_1.png");
    isTouched = false;
}

void UpgradeItem::upgrade()
{
    // The record is the row's own: a rebuild below replaces it.
    e2d::RefPtr<UpgradeItemDTO> dto = _itemDto;
    UserData* data = UserData::getInstance();
    const int cost = dto->getLevelUpCost();
    // Tested again at the moment of buying, because the flags date from the last build and the
    // gold may have changed since.
    if (!purchase::canPay(purchase::kGold, cost) || dto->getSkillLevel() >= _skillMaxLevel)
        return;
    const int skill = dto->getSkillID();
    MainTaskManager* tasks = MainTaskManager::getInstance();
    int newLevel = 0;
    if (skill >= 1 && skill <= 4) {
        if (skill == 1)
            tasks->updateTaskProgressSelector(1.0f, kFirstNormalShellTask);
        else if (skill == 3)
            tasks->updateTaskProgressSelector(1.0f, kDefenceBallUpgradeTask);
        // Counts up from the stored level and reads it back, so newLevel is what the save really
        // holds and not the row's copy.
        setSavedSkillLevel(skill, savedSkillLevel(skill) + 1);
        newLevel = savedSkillLevel(skill);
    }
    // Runs once the task progress is counted and the new level is saved.
    tasks->checkTaskProgressSelector();
    purchase::pay(purchase::kGold, cost);

    // The icon's position is in its parent's space, so the burst must be added to that same
    // parent.
    if (itemIcon)
        showUpgradeAnimation(itemIcon->getPosition(), 2.0f, itemIcon->getParent());
    nodes::removeTagged(this, kHandTag);

    // True just once per save in normal play, on the step of skill 1 from level 1 to 2. Later
    // upgrades skip the whole guide block.
    if (newLevel == 2 && skill == 1) {
        if (e2d::__Array* open = tasks->getExistTaskArr()) {
            e2d::__Dictionary* table = GameConfig::getInstance()->getMainTaskInfoDic();
            // The open tasks are listed as id strings, which serve as keys into the task table.
            // The guide state moves from 0 to 1 only while the first-upgrade task is still open,
            // and a state already further on is left alone.
            for (e2d::Ref* entry : *open) {
                auto* id = dynamic_cast<e2d::__String*>(entry);
                auto* task = id && table
                    ? dynamic_cast<MainTaskItemInfo*>(table->objectForKey(upgradeText("%d", id->intValue())))
                    : nullptr;
                if (!task || task->getTaskUDID() != kFirstNormalShellTask)
                    continue;
                if (data->getMainTask_10057_guideState() == 0)
                    data->setMainTask_10057_guideState(1);
                break;
            }
        }
        // When the panel is not a MainMenu, or has no close button, the upgrade goes on without
        // the second hand.
        auto* panel = dynamic_cast<MainMenu*>(_menuLayer);
        if (panel && panel->closeLayerBtn)
            addGuideHand(
                panel, panel->convertToNodeSpace(nodes::worldPosition(panel->closeLayerBtn)), HandAt::kCloseButton);
    }
    bookDailyUpgrade();

    if (_menuLayer) {
        if (auto* result = dynamic_cast<SkillUpgrade_Spr*>(screens::openScreenFile("skill_upgrade_1.sbi"))) {
            // Skill and level are handed over before the pop-up joins the panel, so they are set
            // by the time it enters the scene.
            result->setBoxID(skill);
            result->setBoxLevel(newLevel);
            result->setOpacity(220);
            result->setPosition(upgradeCentreOf(_menuLayer));
            _menuLayer->addChild(result);
        }
    }

    if (e2d::Node* rows = getParent()) {
        // Every row is rebuilt, not just this one, because the payment can make others too dear:
        // with 500 gold, paying 300 here leaves 200, and a neighbour priced at 250 stops being
        // live. The loop runs over a copy of the child list, so a change to the list cannot upset
        // it.
        const e2d::Vector<e2d::Node*> all = rows->getChildren();
        for (e2d::Node* child : all)
            if (auto* row = dynamic_cast<UpgradeItem*>(child))
                row->initUpgradeItemInfo(row->getTag(), _menuLayer);
    }
}

void UpgradeItem::bookDailyUpgrade() { UserData::bookDailyTask(kWeaponUpgradeDailyTask); }

void UpgradeItem::showShortage()
{
    // The prompt is attached to the panel, so without one there is nowhere to show it.
    if (!_menuLayer)
        return;
    auto* prompt = dynamic_cast<NotEnoughSpr*>(screens::openScreenFile("not_enough.sbi"));
    if (!prompt) {
        e2d::log("upgrade row: \"not_enough.sbi\" holds no shortage prompt");
        return;
    }
    prompt->setBoxID(NotEnoughSpr::kUpgradeGold);
    prompt->setLastNode(_menuLayer);
    prompt->setLocalZOrder(kUpgradeShortageZ);
    _menuLayer->addChild(prompt, kUpgradeShortageZ);
    // Done after the prompt is on the panel; from here the registered buttons belong to the prompt
    // instead of the panel.
    ZBButton::getInstance()->changeLayer(_menuLayer, prompt);
    prompt->setPosition(upgradeCentreOf(_menuLayer));
}

void UpgradeItem::showTopLevelNotice()
{
    e2d::Node* notice = screens::openScreenFile("prompt26.sbi");
    if (!notice)
        return;
    // A fifth of the button's height below its position: a button 50 high at y 40 gives y 30.
    notice->setPosition(
        e2d::Vec2(upgradeBtn->getPositionX(), upgradeBtn->getPositionY() - 0.2f * upgradeBtn->getContentSize().height));
    addChild(notice, kUpgradeTopNoticeZ);
    // Must follow the placing and adding, since where the notice falls on the screen depends on
    // the row that holds it.
    screens::keepInsideDesignArea(notice);
    screens::removeWhenRead(notice);
}

void UpgradeItem::showUpgradeAnimation(const e2d::Vec2& position, float scale, e2d::Node* parent)
{
    screens::playCoinBurst(parent, position, scale, e2d::Node::INVALID_TAG);
}

void UpgradeItem::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}
