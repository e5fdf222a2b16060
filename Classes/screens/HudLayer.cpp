/*
 * Shows the battle's controls and counts, and turns touches on them into changes of speed,
 * auto-fire and power-up. A touch notes its control in touchedBtn when it begins, and the release
 * acts on it. Screens over the battle open through openOverBattle, which pauses the battle, and
 * resumeBattleFrom sets it going again; both find the battle as the HUD's parent. Gold and
 * diamonds gained in a run are counted apart from the saved sums and are only added for display.
 * The scene file's members must be assigned before initElements uses them.
 */
#include "screens/HudLayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "base/StringUtils.h"
#include "battle/BattleReports.h"
#include "battle/GameScene.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/NotEnoughSpr.h"
#include "meta/Purchase.h"
#include "meta/ShopLayer.h"
#include "toolkit/BattleSound.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

static_assert(HudLayer::kOverBattleZ > GameScene::kHudZ, "the HUD's screens open over the HUD");

namespace {

// A bar progress timer on a sprite of the picture, filling from the left, at the frame's centre.
e2d::ProgressTimer* addBar(e2d::Sprite* frame, e2d::Sprite* picture, float percentage)
{
    e2d::ProgressTimer* bar = e2d::ProgressTimer::create(picture);
    bar->setType(e2d::ProgressTimer::Type::BAR);
    // The fill grows from x = 0, and the change rate lets only the width follow the percentage;
    // the height is always full.
    bar->setMidpoint(e2d::Vec2(0, 0));
    bar->setBarChangeRate(e2d::Vec2(1, 0));
    bar->setPercentage(percentage);
    // Without a frame the bar gets no parent, and a caller that wants to keep it has to hold it.
    if (frame) {
        const e2d::Size size = frame->getContentSize();
        bar->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
        frame->addChild(bar);
    }
    return bar;
}

// The node's bounding box in its parent's space holds the point, and the node is drawn there.
bool inBox(e2d::Node* node, const e2d::Vec2& point) { return touchreach::hitsInParent(node, point); }

// The node's bounding box with its origin taken to world space (size kept).
bool inWorldBox(e2d::Node* node, const e2d::Vec2& worldPoint) { return node && touchreach::hits(node, worldPoint); }

// A control's own picture in world space.
e2d::Rect worldFace(const e2d::Node* node)
{
    // Two opposite corners are converted and then sorted, because a mirrored node swaps them: x
    // values of 100 and 40 give an origin of 40 and a width of 60. The rectangle fits nodes that
    // are not rotated.
    const e2d::Vec2 a = node->convertToWorldSpace(e2d::Vec2::ZERO);
    const e2d::Vec2 b = node->convertToWorldSpace(e2d::Vec2(node->getContentSize()));
    return e2d::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// The room left between a hint and the controls it is placed beside.
constexpr float kHintGap = 4.0f;

// This is the scheduler's speed for the whole program, screens over the battle included, so they
// set it to 1 while they are open.
void setTimeScale(float scale) { e2d::Director::getInstance()->getScheduler()->setTimeScale(scale); }

// Pauses or resumes every projectile and monster of the battle; each walk stops at the first
// entry that is not a node.
void walkBattleArrays(GameScene* battle, void (e2d::Node::*step)())
{
    if (!battle)
        return;
    for (e2d::__Array* array : {battle->getCannonBallArray(), battle->getMonsterArray()}) {
        if (!array)
            continue;
        for (e2d::Ref* object : *array) {
            auto* node = dynamic_cast<e2d::Node*>(object);
            if (!node)
                break;
            (node->*step)();
        }
    }
}

} // namespace

HudLayer::~HudLayer() = default;

// The one table that ties names in the scene file to fields; both the assignment and the check
// after loading read it. A new member needs a slot here, and the array's size has to grow with it.
std::array<scenemembers::Slot, 22> HudLayer::members()
{
    using scenemembers::slot;
    return {slot("skilItem1", skilItem1), slot("skilItem2", skilItem2), slot("skilItem3", skilItem3),
        slot("skilItem4", skilItem4), slot("progressBG", progressBG), slot("progressPoint", progressPoint),
        slot("gameSpeedBtn", gameSpeedBtn), slot("autofireOpenEft", autofireOpenEft),
        slot("autoFireButtonOn", autoFireButtonOn), slot("skillIconLayer", skillIconLayer), slot("quitGame", quitGame),
        slot("moneyLab", moneyLab), slot("diamondLab", diamondLab), slot("snowBall_progressBG", snowBall_progressBG),
        slot("snowBall_progressIcon", snowBall_progressIcon), slot("autoFireCountLab", autoFireCountLab),
        slot("autoFireBtn", autoFireBtn), slot("cannonEnergyIcon", cannonEnergyIcon),
        slot("cannonEnergyBG", cannonEnergyBG), slot("violentFire", violentFire), slot("powerUpBtn", powerUpBtn),
        slot("powerUpCostNum", powerUpCostNum)};
}

bool HudLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    SkillBtnArray = e2d::__Array::create();
    isAutoFireBought = false;
    // Starts as already warned; prepareEndlessRun clears it for a timed run.
    modeTimeWarned = true;
    touchedBtn = nullptr;
    PowerUpCostDiamond = 2;
    return true;
}

void HudLayer::onEnter()
{
    e2d::Layer::onEnter();
    listenToPanelTouches(false);
    addButton();
}

void HudLayer::onExit() { e2d::Layer::onExit(); }

bool HudLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    // Variables meant for another target are refused here, so names are looked up only for the HUD
    // itself.
    return target == this && scenemembers::assign("HudLayer", members(), name, node);
}

void HudLayer::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("HudLayer", members());
}

// ZBButton runs the pause action, which is why panelTouchEnded has no branch for quitGame. The
// action keeps a bare pointer to the HUD and must not run after the HUD is gone.
void HudLayer::addButton()
{
    ZBButton::getInstance()->addButton(quitGame, e2d::CallFunc::create([this] { closeGame(); }), nullptr, nullptr,
        e2d::__String::create("pause_2.png"), e2d::__String::create("pause_1.png"));
}

void HudLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

// Must run once, after the scene file is loaded: most members are used here without a null test,
// and a second call would add a second set of bars.
void HudLayer::initElements(int)
{
    progressBar = addBar(progressBG, e2d::Sprite::create("strip_3.png"), 0);
    // The bar is added after the point, so without the higher order it could be drawn over it.
    progressPoint->setLocalZOrder(progressBar->getLocalZOrder() + 1);
    // This bar counts down and starts full, while the progress bar above starts empty.
    snowBall_progressBar = addBar(snowBall_progressBG, e2d::Sprite::create("duobao_1_countdown_strip.png"), 100);

    // Taken before any slide moves the button; slideInPowerUp always returns to this place.
    powerUpHome = powerUpBtn->getPosition();
    showPowerUpCost();

    UserData* data = UserData::getInstance();
    AddGold = 0;
    AddDiamond = 0;
    showCount(moneyLab, data->getUserMoney() + AddGold);

    // Only state 1 hides the button. A press needs state 2 as well, as panelTouchEnded checks.
    autoFireBtn->setVisible(data->getAutofireUnlockGuideState() != 1);
    autoFireButtonOn->setVisible(false);
    autoFireCountLab->setString(e2d::StringUtils::format("x%d", data->getAutoSightCount()));

    e2d::Node* furyGroup = cannonEnergyBG->getParent();
    const bool furyShown = data->getCannonFurySkillState() == 2;
    if (furyGroup)
        furyGroup->setVisible(furyShown);
    if (furyShown && data->getUserChapter() == 1 && data->getUserCheckPoint() == 4 && data->getUserDifficulty() == 1) {
        // Above the fury bar, clear of it and of the skill row beside it.
        const e2d::Rect bar = worldFace(cannonEnergyBG);
        // Zero seconds sets no timer, and without the hint tag removeHints passes it by;
        // closeAllHints still takes it if it is a prompt box.
        if (e2d::Node* prompt = addPrompt(
                "prompt23.sbi", convertToNodeSpace(nodes::worldPosition(cannonEnergyBG)), 0, e2d::Node::INVALID_TAG)) {
            // With the bar's top at 90 and the skill row's at 110 the floor is 114; a prompt whose
            // lower edge is at 95 moves up by 19. The check against the design area comes last and
            // may move it again.
            const float floor = std::max(bar.getMaxY(), skillRowTop()) + kHintGap;
            screens::shiftInWorld(prompt, e2d::Vec2(0.0f, floor - screens::shownExtent(prompt).getMinY()));
            screens::keepInsideDesignArea(prompt);
        }
    }

    cannonEnergySpr = e2d::Sprite::create("violent_strip.png");
    cannonEnergyBar = addBar(cannonEnergyBG, cannonEnergySpr.get(), 0);

    violentFire->setVisible(false);
    // The loop also runs while the sprite is hidden, so showing it takes no more than setVisible.
    violentFire->runAction(screens::loopPictureFrames("violent_fire_%d.png", 1, 3, 0.1f));
}

void HudLayer::powerUpBtnBlinkSelector(e2d::Node* button)
{
    if (!button)
        return;
    // An older blink is stopped first, or two loops would set the button's picture against each
    // other. The tag also lets a paid power-up end the blinking.
    button->stopActionByTag(kPowerUpBlinkTag);
    e2d::Action* blink = screens::loopPictureFrames("POW_UP_%d.png", 1, 2, 1.0f / 6);
    blink->setTag(kPowerUpBlinkTag);
    button->runAction(blink);
}

// Each new appearance starts at a price of 2 again, whatever the last purchases raised it to.
void HudLayer::slideInPowerUp()
{
    setPowerUpCostDiamond(2);
    showPowerUpCost();
    if (!powerUpBtn)
        return;
    // From its place, not from where it stands: a slide cut short would start the next one off
    // its place.
    powerUpBtn->stopActionByTag(kPowerUpSlideTag);
    // With its place at (400, 60) the button starts at (100, 80) and slides home in 0.2 seconds.
    // The blinking begins only when the slide has ended.
    powerUpBtn->setPosition(powerUpHome + e2d::Vec2(-300.0f, 20.0f));
    powerUpBtn->setVisible(true);
    e2d::Action* slide = e2d::Sequence::create(e2d::MoveTo::create(0.2f, powerUpHome),
        e2d::CallFuncN::create([this](e2d::Node* node) { powerUpBtnBlinkSelector(node); }), nullptr);
    slide->setTag(kPowerUpSlideTag);
    powerUpBtn->runAction(slide);
}

void HudLayer::showPowerUpCost()
{
    if (!powerUpCostNum)
        return;
    powerUpCostNum->setString(e2d::StringUtils::format("%d", PowerUpCostDiamond));
    e2d::Node* button = powerUpCostNum->getParent();
    e2d::Node* diamond = nullptr;
    // The diamond is found by type, as a sprite among the button's children beside the price; if
    // there are several, the last one is taken.
    for (e2d::Node* child : button ? button->getChildren() : e2d::Vector<e2d::Node*>())
        if (child != powerUpCostNum && dynamic_cast<e2d::Sprite*>(child))
            diamond = child;
    if (!diamond)
        return;
    // The diamond and the price side by side, the pair in the middle of the button.
    constexpr float kMargin = 4.0f, kGap = 2.0f;
    const float width = button->getContentSize().width;
    const float icon = diamond->getContentSize().width * diamond->getScaleX();
    // The price is shrunk first, so that the width measured next is the one shown. A button 100
    // wide with an icon of 20 leaves it 100 - 8 - 20 - 2 = 70.
    screens::fitWidth(powerUpCostNum, width - 2 * kMargin - icon - kGap);
    const float price = powerUpCostNum->getContentSize().width * powerUpCostNum->getScaleX();
    // With a width of 100, an icon of 20 and a price of 30, left is 24: the diamond's centre goes
    // to 34 and the price runs from 46 to 76, with 24 free on either side.
    const float left = (width - icon - kGap - price) / 2;
    const float y = powerUpCostNum->getPositionY();
    diamond->setPosition(left + icon / 2, y);
    // Anchored at its left edge, the price can be placed by where it begins.
    powerUpCostNum->setAnchorPoint(e2d::Vec2(0.0f, 0.5f));
    powerUpCostNum->setPosition(left + icon + kGap, y);
}

void HudLayer::placeHintUnder(e2d::Node* hint, e2d::Node* control) const
{
    if (!hint || !hint->getParent() || !control)
        return;
    const e2d::Rect face = worldFace(control);
    const e2d::Rect shown = screens::shownExtent(hint);
    // The hint is centred on its control, but its top goes below the whole band of top controls,
    // so it covers none of them. With the band ending at 560 and the hint's top at 600 it moves by
    // 560 - 4 - 600 = -44.
    screens::shiftInWorld(
        hint, e2d::Vec2(face.getMidX() - shown.getMidX(), topBandBottom() - kHintGap - shown.getMaxY()));
    screens::keepInsideDesignArea(hint);
}

e2d::Node* HudLayer::addHintUnder(const char* file, e2d::Node* control, float seconds, int tag)
{
    // The control must not be null, since its position is read before placeHintUnder tests it. No
    // time is passed on here; the removal is set once, after the hint is placed, and zero seconds
    // leaves it standing.
    e2d::Node* hint = addPrompt(file, convertToNodeSpace(nodes::worldPosition(control)), 0, tag);
    if (!hint)
        return nullptr;
    placeHintUnder(hint, control);
    if (seconds > 0)
        screens::removeAfter(hint, seconds, true);
    return hint;
}

// The point is in the HUD's own space. Null comes back when the file cannot be opened; otherwise
// the prompt is already a child of the HUD.
e2d::Node* HudLayer::addPrompt(const char* file, const e2d::Vec2& point, float seconds, int tag)
{
    e2d::Node* prompt = screens::openScreenFile(file);
    if (!prompt)
        return nullptr;
    if (auto* box = dynamic_cast<PromptBoxSpr*>(prompt))
        box->setBoxID(2);
    prompt->setPosition(point);
    if (tag != e2d::Node::INVALID_TAG)
        prompt->setTag(tag);
    addChild(prompt);
    // Done after the prompt has its parent, since its place on the screen depends on it.
    screens::keepInsideDesignArea(prompt);
    if (seconds > 0)
        screens::removeAfter(prompt, seconds, true);
    return prompt;
}

void HudLayer::removeHints()
{
    // Several hints can stand at once, because each press on a locked control adds another, so the
    // loop goes on until none carries the tag.
    while (e2d::Node* hint = getChildByTag(kHintTag))
        hint->removeFromParentAndCleanup(true);
}

void HudLayer::closeAllHints()
{
    removeHints();
    // The prompts are collected first, since removing a child changes the very list that is being
    // walked.
    std::vector<e2d::Node*> hints;
    for (e2d::Node* child : getChildren())
        if (dynamic_cast<PromptBoxSpr*>(child))
            hints.push_back(child);
    for (e2d::Node* hint : hints)
        hint->removeFromParentAndCleanup(true);
}

// A speed level other than 1 or 2 leaves the picture as it is.
void HudLayer::showSpeedFrame(bool pressed)
{
    if (GameSpeedLevel == 1)
        screens::showPicture(gameSpeedBtn, pressed ? "speedup_1_2.png" : "speedup_1_1.png");
    else if (GameSpeedLevel == 2)
        screens::showPicture(gameSpeedBtn, pressed ? "speedup_2_2.png" : "speedup_2_1.png");
}

// Null while the HUD has no parent or one that is not a GameScene, so callers test the result
// before they use it.
GameScene* HudLayer::game() { return dynamic_cast<GameScene*>(getParent()); }

void HudLayer::panelTouchBegan(const TouchAt& at)
{
    const e2d::Vec2 world = at.touch->getLocation();
    const e2d::Vec2& point = at.point;
    // The tests below do not exclude each other: where two controls overlap, the later one keeps
    // the touch. A touch that hits none is not swallowed.
    touchedBtn = nullptr;
    if (inBox(quitGame, point)) {
        swallowTouches(true);
        touchedBtn = quitGame;
    }
    if (inBox(gameSpeedBtn, point) && gameSpeedBtn->isVisible()) {
        battlesound::playEffect("UI_click.mp3", false, 1.0f, 0.0f, 1.0f);
        touchedBtn = gameSpeedBtn;
        swallowTouches(true);
        showSpeedFrame(true);
    }
    if (inWorldBox(autoFireBtn, world)) {
        touchedBtn = autoFireBtn;
        swallowTouches(true);
    }
}

// The pressed picture follows the finger by position alone, wherever the touch began; the speed
// still changes only if touchedBtn was set to this button.
void HudLayer::panelTouchMoved(const TouchAt& at) { showSpeedFrame(inBox(gameSpeedBtn, at.point)); }

void HudLayer::panelTouchEnded(const TouchAt& touch)
{
    const e2d::Vec2 world = touch.touch->getLocation();
    const e2d::Vec2& point = touch.point;
    GameScene* battle = game();
    UserData* data = UserData::getInstance();

    // The touch has to begin and end on the button. In guide state 2 it switches between level 1
    // at scale 1.5 and level 2 at scale 2.2; in other states it only brings up a hint for one
    // second.
    if (inBox(gameSpeedBtn, point) && touchedBtn == gameSpeedBtn) {
        if (data->getGameSpeedLevelGuideState() == 2) {
            removeHints();
            if (GameSpeedLevel == 1) {
                GameSpeedLevel = 2;
                if (battle)
                    battle->setGameSpeedScale(2.2f);
                screens::showPicture(gameSpeedBtn, "speedup_2_1.png");
            } else if (GameSpeedLevel == 2) {
                GameSpeedLevel = 1;
                if (battle)
                    battle->setGameSpeedScale(1.5f);
                screens::showPicture(gameSpeedBtn, "speedup_1_1.png");
            }
            data->setGameSpeedLevel(GameSpeedLevel);
            // A slow-down in force is kept: with a slow scale of 0.5 and the new scale of 2.2 the
            // scheduler runs at 1.1.
            if (battle)
                setTimeScale(battle->getSlowActionScale() * battle->getGameSpeedScale());
        } else {
            screens::showPicture(gameSpeedBtn, "speedup_1_1.png");
            addHintUnder("prompt7.sbi", gameSpeedBtn, 1.0f, kHintTag);
        }
    } else {
        // A release elsewhere puts back the unpressed picture that began or moved may have
        // changed.
        showSpeedFrame(false);
    }

    // A press can only turn auto-fire on, never off, since isAutoFire must be false here; opening
    // a screen over the battle is what clears it.
    if (battle && inWorldBox(autoFireBtn, world) && touchedBtn == autoFireBtn &&
        data->getAutofireUnlockGuideState() == 2 && autoFireBtn->isVisible() &&
        battle->getGameState() == GameScene::kStateRunning && !battle->isAutoFire) {
        removeHints();
        // Without a charge the purchase screen opens. This also pauses the battle, so the power-up
        // test further down fails for the same touch.
        if (!isAutoFireBought && data->getAutoSightCount() < 1) {
            showBuyAutoSightLayerSelector();
        } else if (!isAutoFireBought) {
            // The first use spends a charge, so x3 becomes x2. From then on the last branch turns
            // auto-fire on again without spending another, for instance after a pause.
            isAutoFireBought = true;
            battle->isAutoFire = true;
            data->setAutoSightCount(data->getAutoSightCount() - 1);
            autoFireCountLab->setString(e2d::StringUtils::format("x%d", data->getAutoSightCount()));
            autoFireCountLab->setVisible(false);
            autoFireButtonOn->setVisible(true);
            screens::showPicture(autoFireButtonOn, "automitic_button_on.png");
            showAutoFireGlow();
            // After the glow: the hint keeps clear of it.
            addHintUnder("prompt25.sbi", autoFireBtn, 5.0f, kHintTag);
            // The tasks count only this paid start, not the free restarts.
            for (int udid : {10036, 10037, 10038, 10039, 10063})
                battle->reportTaskProgress(1.0f, udid);
        } else {
            battle->isAutoFire = true;
            addHintUnder("prompt25.sbi", autoFireBtn, 5.0f, kHintTag);
            screens::showPicture(autoFireButtonOn, "automitic_button_on.png");
            // White takes away the grey tint that closeGame gives the glow.
            autofireOpenEft->setColor(e2d::Color3B::WHITE);
        }
    }

    // touchedBtn plays no part here: a touch that ends on the button counts wherever it began. The
    // state is asked anew because the auto-fire branch may just have paused the battle.
    if (battle && battle->isPowerUpShown && !battle->getIsPowerUp() &&
        battle->getGameState() == GameScene::kStateRunning && inWorldBox(powerUpBtn, world)) {
        if (purchase::pay(purchase::kDiamond, PowerUpCostDiamond)) {
            powerUpBtn->stopActionByTag(kPowerUpBlinkTag);
            screens::showPicture(powerUpBtn, "POW_UP_1.png");
            // Raised only after the payment went through, so the price shown was the one charged
            // and the new one applies to the next purchase.
            PowerUpCostDiamond = nextPowerUpCost(PowerUpCostDiamond);
            showPowerUpCost();
            GameConfig::getInstance()->setFuryDiamondAttackScale(2.0f);
            battle->setIsPowerUp(true);
            battle->setPowerUpTimer(10.0f);
            if (e2d::Sprite* hero = battle->getPerson()) {
                if (e2d::Sprite* flame = e2d::Sprite::create("powerup_flame_1.png")) {
                    flame->setTag(kPowerUpFlameTag);
                    flame->setScale(1.2f);
                    flame->setPosition(
                        e2d::Vec2(hero->getContentSize().width * 0.41f, flame->getContentSize().height * 0.53f));
                    // The negative order draws the flame behind the hero's own picture.
                    hero->addChild(flame, -2);
                    flame->runAction(screens::loopPictureFrames("powerup_flame_%d.png", 1, 3, 1.0f / 12));
                }
            }
        } else {
            showDiamondShortage();
        }
    }

    // Swallowing is switched on for one touch at a time; left on, it would keep later touches from
    // whatever lies below the HUD.
    swallowTouches(false);
    touchedBtn = nullptr;
}

void HudLayer::panelTouchCancelled(const TouchAt&)
{
    showSpeedFrame(false);
    swallowTouches(false);
    touchedBtn = nullptr;
}

void HudLayer::closeGame()
{
    if (UserData::getInstance()->getGameBeginGuideState() < 3) {
        addHintUnder("prompt18.sbi", quitGame, 1.0f, kHintTag);
        return;
    }
    setTimeScale(1.0f);
    GameScene* battle = game();
    if (!battle || battle->getGameState() != GameScene::kStateRunning)
        return;
    // Read before the screen opens, because openOverBattle clears the flag.
    const bool autoFire = battle->isAutoFire;
    // If the pause screen fails to open, the battle runs on and the auto-fire pictures must stay
    // as they are.
    if (!openOverBattle("pause.sbi"))
        return;
    if (autoFire) {
        screens::showPicture(autoFireButtonOn, "automitic_button_off.png");
        autofireOpenEft->setVisible(false);
        autofireOpenEft->setColor(e2d::Color3B::GRAY);
    }
}

void HudLayer::showBuyAutoSightLayerSelector() { openOverBattle("automitic_buy.sbi"); }

void HudLayer::showShopLayerSelector()
{
    // Null when the battle is not running, the file cannot be opened or its root is no ShopLayer.
    auto* shop = dynamic_cast<ShopLayer*>(openOverBattle("shop_new.sbi"));
    if (!shop)
        return;
    // Over a battle only the gold page can be shown.
    for (e2d::Sprite* tab : {shop->pageTag2, shop->pageTag3, shop->pageTag4})
        if (tab)
            tab->setVisible(false);
    shop->setSavedListOffset(e2d::Vec2::ZERO);
    shop->initCommodityList();
}

void HudLayer::showDiamondShortage()
{
    // The shop sells no diamonds: the prompt says where they come from, and its close lets the
    // battle go on.
    openOverBattle("not_enough.sbi", [this](e2d::Node* screen) {
        if (auto* prompt = dynamic_cast<NotEnoughSpr*>(screen)) {
            prompt->setBoxID(NotEnoughSpr::kShopDiamond);
            prompt->setLastNode(this);
        }
        // In the middle of the window, wherever the battle layer stands.
        const e2d::Size window = e2d::Director::getInstance()->getWinSize();
        // The screen becomes a child of the battle, so the window's centre is converted to the
        // battle's space: in a window of 960 by 640, with the battle shifted right by 50, it is
        // (430, 320).
        if (GameScene* battle = game())
            screen->setPosition(battle->convertToNodeSpace(e2d::Vec2(0.5f * window.width, 0.5f * window.height)));
    });
}

// The battle must be running, which also keeps a second screen from opening over the first. The
// screen is loaded before anything is changed, so a null result leaves the time scale, hints,
// buttons and state untouched.
e2d::Node* HudLayer::openOverBattle(const char* file, const std::function<void(e2d::Node*)>& prepare)
{
    GameScene* battle = game();
    if (!battle || battle->getGameState() != GameScene::kStateRunning)
        return nullptr;
    // Nothing would resume a battle paused under a screen that never opened.
    e2d::Node* screen = screens::openScreenFile(file);
    if (!screen) {
        e2d::log("hud: \"%s\" cannot be opened; the battle runs on", file);
        return nullptr;
    }
    // Runs before the screen joins the battle, so its values are set by the time it enters.
    if (prepare)
        prepare(screen);
    // At the battle's raised speed the screen's own animations would run too fast.
    setTimeScale(1.0f);
    closeAllHints();
    ZBButton::getInstance()->changeLayer(this, screen);
    battle->addChild(screen, kOverBattleZ);
    battle->setGameState(GameScene::kStatePaused);
    pauseBattleArrays();
    if (battle->isAutoFire)
        battle->isAutoFire = false;
    return screen;
}

// Undoes openOverBattle in part: speed, buttons, state and paused nodes come back, but auto-fire
// stays off until the player presses again. The overlay is not removed here; that is left to the
// caller.
void HudLayer::resumeBattleFrom(e2d::Node* overlay)
{
    GameScene* battle = game();
    if (!battle)
        return;
    setTimeScale(battle->getSlowActionScale() * battle->getGameSpeedScale());
    ZBButton::getInstance()->changeLayer(overlay, this);
    battle->setGameState(GameScene::kStateRunning);
    walkBattleArrays(battle, &e2d::Node::resume);
}

// The paused state alone would not stop the nodes' own actions and timers, so each node is paused
// too.
void HudLayer::pauseBattleArrays() { walkBattleArrays(game(), &e2d::Node::pause); }

void HudLayer::showCount(e2d::Label* label, int value)
{
    if (!label)
        return;
    label->setString(e2d::StringUtils::format("%d", value));
    // The fit follows the new text, since the width depends on its digits.
    screens::fitWidth(label, kCountWidth);
}

float HudLayer::topBandBottom() const
{
    // Starts at the window's top and drops to the lowest edge found: with controls ending at 580,
    // 572 and 560 the result is 560, and a visible glow reaching down to 540 makes it 540. A
    // hidden control still counts.
    float bottom = e2d::Director::getInstance()->getWinSize().height;
    for (const e2d::Node* control : {static_cast<e2d::Node*>(quitGame), static_cast<e2d::Node*>(gameSpeedBtn),
             static_cast<e2d::Node*>(autoFireBtn), static_cast<e2d::Node*>(progressBG)})
        if (control)
            bottom = std::min(bottom, worldFace(control).getMinY());
    // The auto-fire glow reaches below its button while it shows.
    if (autofireOpenEft && autofireOpenEft->isVisible())
        bottom = std::min(bottom, worldFace(autofireOpenEft).getMinY());
    return bottom;
}

void HudLayer::showAutoFireGlow()
{
    if (!autofireOpenEft)
        return;
    // The full scale is set first, because the fit below is measured from the glow at that size.
    autofireOpenEft->setScale(kAutoFireGlowScale);
    autofireOpenEft->setVisible(true);
    // The glow is drawn about its button, which stands near the top edge: it shrinks about its
    // centre until it lies whole inside the design area, still around the button.
    const e2d::Rect face = worldFace(autofireOpenEft);
    const e2d::Size area = e2d::Director::getInstance()->getWinSize();
    if (face.size.width <= 0 || face.size.height <= 0)
        return;
    const float roomX = std::min(face.getMidX(), area.width - face.getMidX());
    const float roomY = std::min(face.getMidY(), area.height - face.getMidY());
    // Twice the distance to the nearer edge is the largest size that fits about the centre. A glow
    // 200 high whose centre is 60 below the top edge gets 2 * 60 / 200 = 0.6 of its scale. The 1
    // keeps it from growing, and a centre outside the area leaves the full scale.
    const float fit = std::min({1.0f, 2 * roomX / face.size.width, 2 * roomY / face.size.height});
    if (fit > 0)
        autofireOpenEft->setScale(kAutoFireGlowScale * fit);
}

float HudLayer::skillRowTop() const
{
    // The result is the highest upper edge of the four places in world space, or 0 when none is
    // set.
    float top = 0.0f;
    for (const e2d::Node* place : {skilItem1, skilItem2, skilItem3, skilItem4})
        if (place)
            top = std::max(top, worldFace(place).getMaxY());
    return top;
}

void HudLayer::addGain(int kind, int amount)
{
    // An ended battle's result has paid what was counted: a coin that lands later would show
    // gold that is never paid.
    if (GameScene* battle = game(); battle && battle->getGameState() == GameScene::kStateEnded)
        return;
    UserData* data = UserData::getInstance();
    // Kind 2 adds diamonds and kind 1 gold; any other kind is ignored. Only the run's own counts
    // change here, and the label shows them on top of the saved sum.
    if (kind == 2) {
        setAddDiamond(getAddDiamond() + amount);
        showCount(diamondLab, data->getUserDiamond() + getAddDiamond());
    } else if (kind == 1) {
        setAddGold(getAddGold() + amount);
        showCount(moneyLab, data->getUserMoney() + getAddGold());
    }
}
