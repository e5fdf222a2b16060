/*
 * Offers mines before a battle starts, one at a time at a price set by the number owned, then
 * starts the battle with them. setMineCountLab is the hub: it corrects the stored count, picks
 * price and currency, and swaps the buttons when nothing can be bought; it runs on entry and after
 * each purchase attempt. The saved guide state can make the first mine free and block the start
 * button until it is bought. startGameSelector hands the count, a mine object and the buttons to
 * the GameScene above and removes this panel.
 */
#include "screens/BuyMineLayer.h"

#include <cstdio>
#include <string>

#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "base/Scheduler.h"
#include "battle/BulletMine.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "label/LabelBMFont.h"
#include "meta/MenuPopupSupport.h"
#include "meta/Purchase.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace {

// The face mask that brings one more mine into every battle.
constexpr int kExtraMineMask = 9;
constexpr float kMineCountRaise = 30.0f;
constexpr float kMineCountScale = 0.4f;

// `type` is kGold or kDiamonds of this class; currency() translates it for the purchase functions.
struct NextMinePrice {
    int price;
    int type;
    const char* icon;
};

// The price of the next mine by the number owned (0 to 2).
const NextMinePrice kNextMinePrices[] = {
    {500, BuyMineLayer::kGold, "upgrade_gold.png"},
    {4, BuyMineLayer::kDiamonds, "upgrade_diamond.png"},
    {10, BuyMineLayer::kDiamonds, "upgrade_diamond.png"},
};

std::string mineCountText(int count)
{
    char text[24];
    std::snprintf(text, sizeof text, "x%d", count);
    return text;
}

} // namespace

std::vector<scenemembers::Slot> BuyMineLayer::members()
{
    using scenemembers::slot;
    return {slot("startGame", startGame), slot("buyBtn", buyBtn), slot("countLab", countLab),
        slot("minePriceLab", minePriceLab), slot("maxWord", maxWord), slot("priceIcon", priceIcon),
        slot("bg_mask", bg_mask), slot("menuBG", menuBG)};
}

// All four saved values must match. buyMineSelector ends the guide by moving its state from 1 to
// 2.
bool BuyMineLayer::isGuideActive()
{
    UserData* data = UserData::getInstance();
    return data->getMineBuyGuideState() == 1 && data->getUserChapter() == 1 && data->getUserCheckPoint() == 3 &&
        data->getUserDifficulty() == 1;
}

// Any type other than kDiamonds is paid in gold.
int BuyMineLayer::currency() const { return minePriceType == kDiamonds ? purchase::kDiamond : purchase::kGold; }

// The mask's mine is added on top and never stored: 2 owned mines with mask 9 give 3 in battle,
// while limit and price still go by the 2.
int BuyMineLayer::battleMines()
{
    UserData* data = UserData::getInstance();
    return data->getMineCount() + (data->getFaceMaskID() == kExtraMineMask ? 1 : 0);
}

void BuyMineLayer::onEnter()
{
    ScenePanel::onEnter();
    // Comes before the guide branch, because it may register buttons of its own, which the guide
    // then replaces with the buy button alone.
    setMineCountLab();
    if (isGuideActive()) {
        startGame->setColor(e2d::Color3B::GRAY);
        registerButtons(Start::None, Buy::Buys);
        if (e2d::Node* prompt = screens::openScreenFile("prompt5.sbi")) {
            prompt->setTag(kPromptTag);
            // Prompt and button share a parent, so the button's position can be used directly: at
            // y = 100 with a height of 80 the prompt sits at 84.
            prompt->setPosition(
                e2d::Vec2(buyBtn->getPositionX(), buyBtn->getPositionY() - 0.2f * buyBtn->getContentSize().height));
            if (e2d::Node* parent = buyBtn->getParent()) {
                parent->addChild(prompt);
                screens::keepInsideDesignArea(prompt);
            }
        }
    }
}

void BuyMineLayer::addButton() { addButtons(Start::Fadeout, Buy::Buys); }

// Clears the whole button manager first, so neither button keeps an earlier callback beside the
// new one; buttons registered by others go too.
void BuyMineLayer::registerButtons(Start start, Buy buy)
{
    ZBButton::getInstance()->removeAllbutton();
    addButtons(start, buy);
}

// None registers nothing and leaves that button dead. AtOnce calls startGameSelector directly,
// where Fadeout plays the closing animation first.
void BuyMineLayer::addButtons(Start start, Buy buy)
{
    if (start == Start::Fadeout)
        screens::registerButton(
            startGame, [this] { moveoutLayerAction(); }, "icon_11_2.png", "icon_11.png");
    else if (start == Start::AtOnce)
        screens::registerButton(
            startGame, [this] { startGameSelector(); }, "icon_11_2.png", "icon_11.png");
    if (buy == Buy::Buys)
        screens::registerButton(
            buyBtn, [this] { buyMineSelector(); }, "buy_3.png", "buy_4.png");
    else if (buy == Buy::Refuses)
        screens::registerButton(
            buyBtn, [this] { showCanNotBuyAlert(); }, "cannot_buy.png", "cannot_buy.png");
}

// Does more than set the label: it also decides what the buttons do. When the price can be paid
// the buttons are left alone, so an earlier registration, such as AtOnce after the guide,
// survives.
void BuyMineLayer::setMineCountLab()
{
    UserData* data = UserData::getInstance();
    int count = data->getMineCount();
    // A negative count would index in front of the price table, so it is corrected in the save as
    // well.
    if (count < 0) {
        e2d::log("mine offer: the stored mine count %d is below 0; taken as 0", count);
        count = 0;
        data->setMineCount(0);
    }
    if (count >= kMostMines) {
        data->setMineCount(kMostMines);
        screens::showPicture(buyBtn, "cannot_buy.png");
        registerButtons(Start::Fadeout, Buy::None);
        if (e2d::Node* group = minePriceLab->getParent())
            group->setVisible(false);
        maxWord->setVisible(true);
    } else {
        const NextMinePrice& next = kNextMinePrices[count];
        // The guide makes just the first mine free: with none owned the price is 0 instead of 500
        // gold, while with one owned it is 4 diamonds either way.
        minePrice = count == 0 && isGuideActive() ? 0 : next.price;
        minePriceType = next.type;
        screens::showPicture(priceIcon, next.icon);
        minePriceLab->setString(std::to_string(minePrice));
        // The button still answers when the price is out of reach, but shows a prompt instead of
        // buying.
        if (!purchase::canPay(currency(), minePrice)) {
            screens::showPicture(buyBtn, "cannot_buy.png");
            registerButtons(Start::Fadeout, Buy::Refuses);
        }
    }
    // Shows the battle's number, with the mask's mine: 2 stored and mask 9 read "x3".
    countLab->setString(mineCountText(battleMines()));
}

void BuyMineLayer::buyMineSelector()
{
    UserData* data = UserData::getInstance();
    // The button buys only while the price can be paid; a balance that changed since is
    // refused rather than handing out a mine for nothing.
    if (data->getMineCount() >= kMostMines || !purchase::pay(currency(), minePrice)) {
        e2d::log("mine offer: the price %d can no longer be paid; nothing bought", minePrice);
        setMineCountLab();
        return;
    }
    data->setMineCount(data->getMineCount() + 1);
    // Tested before the state changes, because from state 2 on isGuideActive is false. A guide
    // purchase from 0 mines thus costs 0, and the setMineCountLab call at the end already asks 4
    // diamonds for the second.
    if (isGuideActive()) {
        data->setMineBuyGuideState(2);
        nodes::removeTagged(buyBtn->getParent(), kPromptTag);
        startGame->setColor(e2d::Color3B::WHITE);
        // Must precede setMineCountLab, which replaces these buttons if the next price can't be
        // paid or the maximum is reached; the other way round the buy button would be live again.
        registerButtons(Start::AtOnce, Buy::Buys);
    }
    setMineCountLab();
}

void BuyMineLayer::showCanNotBuyAlert()
{
    // An earlier prompt is removed first, so repeated taps don't stack them.
    nodes::removeTagged(this, kPromptTag);
    e2d::Node* prompt = screens::openScreenFile("prompt.sbi");
    if (!prompt)
        return;
    prompt->setTag(kPromptTag);
    // This prompt hangs on the panel, not on the button's parent, so the button's position is
    // converted by way of world coordinates.
    e2d::Vec2 at = convertToNodeSpace(nodes::worldPosition(buyBtn));
    at.y += 0.4f * buyBtn->getContentSize().height;
    prompt->setPosition(at);
    addChild(prompt);
    screens::keepInsideDesignArea(prompt);
    screens::removeAfter(prompt, 1.0f, true);
}

void BuyMineLayer::moveoutLayerAction() { playFadeout(); }

void BuyMineLayer::startGameSelector()
{
    auto* battle = dynamic_cast<GameScene*>(getParent());
    if (!battle) {
        e2d::log("mine offer: not over a battle; nothing to go on with");
        return;
    }
    // The two factors multiply: a slow-motion scale of 0.5 at game speed 2 runs the scheduler at
    // 1.
    e2d::Director::getInstance()->getScheduler()->setTimeScale(
        battle->getSlowActionScale() * battle->getGameSpeedScale());
    const int mines = battleMines();
    battle->setMineCount(mines);
    PlayLayer* field = battle->getGame();
    // With no mines the battle gets its count of 0 but no mine object, and its mine label is left
    // untouched.
    if (mines > 0 && field) {
        if (BulletMine* mine = BulletMine::create()) {
            mine->setPosition(field->mineSprPointPos);
            field->addChild(mine, kMineZ);
            // The mine is also entered in the battle's array of shots, besides being a child of
            // the field.
            if (e2d::__Array* shots = battle->getCannonBallArray())
                shots->addObject(mine);
        }
        if (e2d::LabelBMFont* label = battle->getMineCountLabel()) {
            label->setPosition(field->mineSprPointPos + e2d::Vec2(0.0f, kMineCountRaise));
            label->setScale(kMineCountScale);
        }
        battle->showMinesLeft();
    }
    battle->setGameState(GameScene::kStateBeforeStart);
    // The buttons go to the HUD while this panel still exists. The panel is then held to the end
    // of the frame, because its removal happens inside one of its own methods.
    ZBButton::getInstance()->changeLayer(this, battle->getHud());
    menupopup::keepUntilFrameEnd(this);
    removeFromParentAndCleanup(true);
}
