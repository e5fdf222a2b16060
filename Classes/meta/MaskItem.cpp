/*
 * Turns one face mask's table entry and saved state into the pictures of a list cell. The owner
 * stores the entry and the lock flag on the cell, then calls initMaskItem, which reads them back,
 * replaces the icon and sets the quality frame, name and stars. The static lookups need no cell
 * and work on the entry alone, so other code can share the same fallback to level 1. Children from
 * the scene file may be missing, so the fields are checked before the cell uses them directly.
 */
#include "meta/MaskItem.h"

#include <string>

#include "base/LegacyDictionary.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr float kCellIconScale = 0.6f;
constexpr int kChosenMarkZ = 10;
constexpr int kNewTagZ = 11;

const char* const kQualityFrames[] = {
    "icon_mask_green.png", "icon_mask_blue.png", "icon_mask_purple.png", "icon_mask_orange.png"};

} // namespace

MaskItem::~MaskItem() = default;

bool MaskItem::init()
{
    if (!e2d::Sprite::init())
        return false;
    setIsLock(false);
    setItemDTO(nullptr);
    setIsCanUpgrade(true);
    _starGroup = nullptr;
    return true;
}

void MaskItem::onEnter()
{
    e2d::Sprite::onEnter();
    // The cell takes no touch of its own: the list does the hit test.
    screens::listenToTouches(
        this, _touchListener, false,
        [this](e2d::Touch* touch, e2d::Event*) {
            convertTouchToNodeSpace(touch);
            return true;
        },
        [this](e2d::Touch* touch, e2d::Event*) { convertTouchToNodeSpace(touch); },
        [this](e2d::Touch* touch, e2d::Event*) {
            convertTouchToNodeSpace(touch);
            if (_touchListener)
                _touchListener->setSwallowTouches(false);
        },
        [](e2d::Touch*, e2d::Event*) {});
}

void MaskItem::onExit() { e2d::Sprite::onExit(); }

bool MaskItem::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    using scenemembers::slot;
    const scenemembers::Slot members[] = {slot("isChooseSpr", isChooseSpr), slot("newMaskTag", newMaskTag),
        slot("faceMaskQuality", faceMaskQuality), slot("faceMaskNameSpr", faceMaskNameSpr)};
    // A request for another target is declined before the name is looked up.
    return target == this && scenemembers::assign("MaskItem", members, name, node);
}

FaceMaskInfoDTO* MaskItem::maskEntry(int maskId)
{
    e2d::__Dictionary* table = GameConfig::getInstance()->getFaceMaskInfoDic();
    // The table is keyed by the id as decimal text. An unknown id and an entry of another type
    // both come back as null.
    return table ? dynamic_cast<FaceMaskInfoDTO*>(table->objectForKey(std::to_string(maskId))) : nullptr;
}

FaceMaskLevelInfo* MaskItem::levelRow(FaceMaskInfoDTO* mask, int level)
{
    e2d::__Dictionary* rows = mask ? mask->getFaceMaskLevelDic() : nullptr;
    if (!rows)
        return nullptr;
    // With rows 1 to 5, a level of 7 finds nothing here and falls through to row "1".
    if (auto* row = dynamic_cast<FaceMaskLevelInfo*>(rows->objectForKey(std::to_string(level))))
        return row;
    return dynamic_cast<FaceMaskLevelInfo*>(rows->objectForKey("1"));
}

int MaskItem::shownLevel(FaceMaskInfoDTO* mask, int maskId)
{
    const int level = UserData::getInstance()->getFaceMaskLevel(maskId);
    e2d::__Dictionary* rows = mask ? mask->getFaceMaskLevelDic() : nullptr;
    // This is the same fallback as in levelRow, so the level number and the row used for it stay
    // in step.
    if (rows && rows->objectForKey(std::to_string(level)))
        return level;
    return 1;
}

int MaskItem::levelRowCount(FaceMaskInfoDTO* mask)
{
    e2d::__Dictionary* rows = mask ? mask->getFaceMaskLevelDic() : nullptr;
    return rows ? static_cast<int>(rows->count()) : 0;
}

void MaskItem::initMaskItem(int maskId)
{
    setMaskID(maskId);
    FaceMaskInfoDTO* mask = getItemDTO();
    // Row 1 is read whatever the saved level is: it supplies the quality, the name and the star
    // count, while the saved level decides just how many stars are lit.
    FaceMaskLevelInfo* row = mask
        ? dynamic_cast<FaceMaskLevelInfo*>(
              mask->getFaceMaskLevelDic() ? mask->getFaceMaskLevelDic()->objectForKey("1") : nullptr)
        : nullptr;
    // A mask the table does not know shows as locked and nothing more.
    const bool locked = getIsLock() || !row;

    // The cell can be filled again, and without this the old icon would stay under the new one.
    if (_icon)
        _icon->removeFromParentAndCleanup(true);
    _icon = e2d::Sprite::create(
        e2d::StringUtils::format(locked ? "facemask_icon%d_lock.png" : "facemask_icon%d.png", maskId));
    if (!_icon)
        _icon = e2d::Sprite::create("facemask_icon1_lock.png");
    if (_icon) {
        if (!locked && UserData::getInstance()->getFaceMaskState(maskId) == kOnSale)
            screens::showPicture(_icon, e2d::StringUtils::format("facemask_icon%d_gray.png", maskId).c_str());
        addChild(_icon);
        const e2d::Size size = getContentSize();
        _icon->setPosition(e2d::Vec2(0.5f * size.width, 0.46f * size.height));
        _icon->setScale(kCellIconScale);
    }
    if (isChooseSpr) {
        // The icon is added anew at z-order 0, so the marks need higher values to stay above it.
        // The worn mark is hidden on each fill, so it has to be shown after this call.
        isChooseSpr->setLocalZOrder(kChosenMarkZ);
        isChooseSpr->setVisible(false);
    }
    if (newMaskTag)
        newMaskTag->setLocalZOrder(kNewTagZ);
    if (!row) {
        e2d::log("mask cell: mask %d has no level row 1; it shows as locked", maskId);
        return;
    }

    const int quality = row->getMaskQuality();
    _starGroup = nullptr;
    if (quality >= 1 && quality <= 4) {
        screens::showPicture(faceMaskQuality, kQualityFrames[quality - 1]);
        // Quality 2, for example, takes the frame at index 1 and the star group tagged 4.
        _starGroup = getChildByTag(kFirstStarGroupTag + quality - 1);
        if (_starGroup)
            _starGroup->setVisible(true);
    }
    screens::showPicture(faceMaskNameSpr, e2d::StringUtils::format("mask_name_%d.png", row->getMaskID()).c_str());
    if (!_starGroup)
        return;
    // Level 1 is the unstarred state, so level 4 lights three stars.
    const int lit = shownLevel(mask, maskId) - 1;
    for (e2d::Node* child : _starGroup->getChildren()) {
        const int t = child->getTag();
        if (t == kNotAStarTag)
            continue;
        // The tag is the star's place in the row. With a star count of 5 and level 4, stars 1 to 3
        // are lit, 4 and 5 are unlit, and a star tagged 6 is hidden.
        child->setVisible(t <= row->getMaskStarCOunt());
        if (auto* star = dynamic_cast<e2d::Sprite*>(child))
            screens::showPicture(star, t <= lit ? "icon_mask_star_1.png" : "icon_mask_star_2.png");
    }
}
