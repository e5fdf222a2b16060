/*
 * Builds a ring of mask icons, tracks which one stands in the middle, and turns that pick into
 * either a paid battle or a closed offer. init fills MaskArray, onEnter lays the icons out from
 * it, and the arrows slide them while CurrentIndex and CurrentMaskID follow. An icon's tag is its
 * place in MaskArray counted from 1, and its user object holds the mask id as text. The try button
 * carries CurrentMaskID into GameConfig; the back button closes only when the "fadeout" timeline
 * reports its end, so onEnter has to register this layer as the timeline delegate.
 */
#include "screens/ComboWinTipLayer.h"

#include <cstdio>
#include <cstring>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Layer.h"
#include "2d/LayerColor.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/Touch.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/LevelStart.h"
#include "meta/MenuPopupSupport.h"
#include "meta/NotEnoughSpr.h"
#include "meta/Purchase.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

// The offered face masks, in the chooser's order.
constexpr int kOfferedMasks[] = {16, 17, 18, 19, 23};
constexpr float kComboIconScale = 0.7f;
constexpr float kComboSlideSeconds = 0.3f;

std::string comboMaskPicture(const char* format, int maskId)
{
    char name[48];
    std::snprintf(name, sizeof name, format, maskId);
    return name;
}

// Reads the id that initComboWinTipLayer stored on the icon; a null icon or one without a text
// gives 0.
int comboMaskIdOf(e2d::Node* icon)
{
    auto* text = dynamic_cast<e2d::__String*>(icon ? icon->getUserObject() : nullptr);
    return text ? text->intValue() : 0;
}

} // namespace

ComboWinTipLayer::~ComboWinTipLayer() = default;

std::array<scenemembers::Slot, 6> ComboWinTipLayer::members()
{
    using scenemembers::slot;
    return {slot("maskNameLab", maskNameLab), slot("maskLeftBtn", maskLeftBtn), slot("maskRightBtn", maskRightBtn),
        slot("btn1", btn1), slot("btn2", btn2), slot("maskmoveLayerBG", maskmoveLayerBG)};
}

bool ComboWinTipLayer::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setIsLock(false);
    setLastNode(nullptr);
    e2d::__Array* masks = e2d::__Array::create();
    for (int id : kOfferedMasks)
        masks->addObject(e2d::__String::createWithFormat("%d", id));
    setMaskArray(masks);
    CurrentIndex = 1;
    // Clears a mask lent by an earlier offer; startGameSelector writes the picked one if the
    // player pays.
    GameConfig::getInstance()->setComboWinTryFaceMask(0);
    return true;
}

bool ComboWinTipLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign("ComboWinTipLayer", members(), name, node);
}

void ComboWinTipLayer::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("ComboWinTipLayer", members());
}

void ComboWinTipLayer::visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags)
{
    _fade.visit(this, renderer, [&] { e2d::Sprite::visit(renderer, parentTransform, parentFlags); });
}

void ComboWinTipLayer::onEnter()
{
    e2d::Node::onEnter();
    listenToPanelTouches(true);
    initComboWinTipLayer();
    // The timeline manager is the root's user object. Without this delegate the end of "fadeout"
    // would not reach completedAnimationSequenceNamed and the back button would not close the
    // offer.
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->setDelegate(this);
}

void ComboWinTipLayer::onExit() { e2d::Node::onExit(); }

void ComboWinTipLayer::pickMask(int maskId)
{
    screens::showPicture(maskNameLab, comboMaskPicture("mask_name_%d.png", maskId).c_str());
    CurrentMaskID = maskId;
}

void ComboWinTipLayer::initComboWinTipLayer()
{
    if (!maskmoveLayerBG || !MaskArray)
        return;
    const e2d::Size window = maskmoveLayerBG->getContentSize();
    // onEnter can run more than once, so the icons of an earlier build are dropped before new ones
    // are added.
    maskmoveLayerBG->removeAllChildren();

    MaskScrollView = e2d::extension::ScrollView::create();
    maskmoveLayerBG->addChild(MaskScrollView);
    MaskContainer = e2d::Layer::create();
    MaskScrollView->setViewSize(window);
    MaskScrollView->setAnchorPoint(e2d::Vec2(0, 1));
    MaskScrollView->setDirection(e2d::extension::ScrollView::Direction::HORIZONTAL);
    MaskScrollView->setDelegate(this);
    // Only the arrows move the icons.
    MaskScrollView->setTouchEnabled(false);
    MaskScrollView->setContainer(MaskContainer);
    MaskScrollView->setContentSize(window);

    const int count = static_cast<int>(MaskArray->count());
    for (int k = 1; k <= count; ++k) {
        // The array counts from 0, while k, the icon tags and CurrentIndex count from 1.
        auto* text = dynamic_cast<e2d::__String*>(MaskArray->getObjectAtIndex(k - 1));
        const int id = text ? text->intValue() : 0;
        e2d::Sprite* icon = e2d::Sprite::create(comboMaskPicture("facemask_icon%d.png", id));
        if (!icon) {
            e2d::log("combo offer: no icon for face mask %d", id);
            continue;
        }
        MaskContainer->addChild(icon, 0, k);
        icon->setScale(kComboIconScale);
        icon->setUserObject(e2d::__String::createWithFormat("%d", id));
        // Places the masks as a ring around the current one, so both arrows have a neighbour to
        // bring in. With five masks and CurrentIndex 1, the offsets 0, 1, 2, 3, 4 become 0, 1, 2,
        // -2, -1: the fifth mask waits just left of the middle. The icon centres then run from
        // -1.5 to 2.5 window widths.
        int offset = k - CurrentIndex;
        if (offset < -2)
            offset += count;
        else if (offset > 2)
            offset -= count;
        icon->setPosition(e2d::Vec2((offset + 0.5f) * window.width, 0.5f * window.height));
        if (k == CurrentIndex)
            pickMask(id);
    }
}

void ComboWinTipLayer::moveMaskLayerSelector(int direction)
{
    if (!MaskContainer || !MaskArray)
        return;
    const int count = static_cast<int>(MaskArray->count());
    // The index wraps at both ends: from 5 a step of 1 leads to 1, and from 1 a step of -1 leads
    // to 5.
    int next = CurrentIndex + direction;
    if (next > count)
        next = 1;
    else if (next < 1)
        next = count;
    const float width = maskmoveLayerBG ? maskmoveLayerBG->getContentSize().width : 0.0f;
    // All icons move together, against the direction: +1 shifts them one window width to the left.
    // Each one checks for itself at the end of its slide whether it has to wrap.
    for (e2d::Node* icon : MaskContainer->getChildren())
        icon->runAction(e2d::Sequence::create(e2d::MoveBy::create(kComboSlideSeconds, e2d::Vec2(-direction * width, 0)),
            e2d::CallFuncN::create([this](e2d::Node* moved) { checkEndPos(moved); }), nullptr));
    // The pick changes as the slide starts, so the try button already takes the new mask while the
    // icons are still moving.
    if (e2d::Node* middle = MaskContainer->getChildByTag(next))
        pickMask(comboMaskIdOf(middle));
    CurrentIndex = next;
}

void ComboWinTipLayer::checkEndPos(e2d::Node* icon)
{
    if (!icon || !MaskScrollView || !MaskArray)
        return;
    const float width = MaskScrollView->getContentSize().width;
    // The ring's full length, five widths for five masks. After a step to the left, the icon at
    // -1.5 widths reaches -2.5 and is moved to 2.5, where it is next in line on the right. The
    // comparisons are strict, so icons resting exactly at -1.5 or 2.5 stay.
    const float span = static_cast<float>(MaskArray->count()) * width;
    const float x = icon->getPositionX();
    if (x < -1.5f * width)
        icon->setPositionX(x + span);
    else if (x > 2.5f * width)
        icon->setPositionX(x - span);
}

void ComboWinTipLayer::panelTouchEnded(const TouchAt& at)
{
    if (maskLeftBtn && touchreach::hits(maskLeftBtn, at.point))
        moveMaskLayerSelector(-1);
    if (maskRightBtn && touchreach::hits(maskRightBtn, at.point))
        moveMaskLayerSelector(1);
}

void ComboWinTipLayer::addButton()
{
    screens::registerButton(
        btn2, [this] { gotoBattle(); }, "try_mask_button_2.png", "try_mask_button_1.png");
    screens::registerButton(
        btn1, [this] { moveoutCloseLayer(); }, "back_12.png", "back_11.png");
}

void ComboWinTipLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void ComboWinTipLayer::gotoBattle()
{
    // Payment comes first; the battle is prepared only once the diamonds are taken.
    if (purchase::pay(purchase::kDiamond, kTrialDiamonds)) {
        startGameSelector();
        return;
    }
    // The offer gives way to the prompt, which hands the buttons back to the map.
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    // If the prompt cannot be opened, the offer stays up with its buttons instead of leaving the
    // player with neither.
    if (!levelstart::openShortagePrompt(NotEnoughSpr::kChallengeDiamond, parent, parent, this))
        return;
    menupopup::keepUntilFrameEnd(this);
    removeFromParentAndCleanup(true);
}

void ComboWinTipLayer::startGameSelector()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    CheckPointDTO* challenge = levelstart::makeOfferRecord(
        kChallengeCost, kChallengeChapter, kChallengeLevel, kChallengeDifficulty, kChallengeReward);
    GameConfig* config = GameConfig::getInstance();
    // The flag and the lent mask first: the iris's end opens the loading screen.
    config->setIsChallengeEpicMode(true);
    config->setComboWinTryFaceMask(CurrentMaskID);
    levelstart::irisIntoBattle(challenge, parent);
    // Has to precede the removal, which drops the parent's reference while this method is still
    // running on the object.
    menupopup::keepUntilFrameEnd(this);
    removeFromParentAndCleanup(true);
}

void ComboWinTipLayer::moveoutCloseLayer()
{
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->runAnimationsForSequenceNamed("fadeout");
    // Marks the fade as a request to close; completedAnimationSequenceNamed ignores a "fadeout"
    // that ends without it.
    MoveoutType = 1;
}

void ComboWinTipLayer::completedAnimationSequenceNamed(const char* name)
{
    if (name && std::strcmp(name, "fadeout") == 0 && MoveoutType == 1)
        closeLayerSelector();
}

void ComboWinTipLayer::closeLayerSelector()
{
    // LastNode is not retained, so it must still be alive here. If it is null or not the level
    // map, no buttons are handed over and the offer is just removed.
    if (auto* map = dynamic_cast<CheckPointChooseLayer*>(LastNode)) {
        ZBButton::getInstance()->changeLayer(this, map);
        menupopup::reRegisterBanner(map);
    }
    if (getParent()) {
        menupopup::keepUntilFrameEnd(this);
        removeFromParentAndCleanup(true);
    }
}
