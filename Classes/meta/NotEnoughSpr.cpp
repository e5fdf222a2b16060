#include "meta/NotEnoughSpr.h"

#include <cstring>
#include <functional>

#include "2d/ActionInstant.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/UserDefault.h"
#include "meta/MenuPopupSupport.h"
#include "meta/ShopLayer.h"
#include "screens/HudLayer.h"
#include "toolkit/ScreenSupport.h"

namespace {

// What a kind shows and where its buttons lead; kinds not listed show the scene file's own
// pictures and register nothing. The route button's words name where it lands: the shop from
// outside it; inside a shop (kind 3, which turns it to its first page) the gold packs. No page
// of the shop sells diamonds, so a diamond shortage offers no route: its words say where
// diamonds come from instead (the tasks' and the login calendar's rewards).
struct ShortageKind {
    int id;
    const char* title;
    bool goldExtra;
    bool closeOnly;
    void (NotEnoughSpr::*shop)();
    const char* route;
    const char* routeHeld;
    bool routesInShop;
    const char* whereFrom;
};

constexpr const char* kToShop = "button_113.png";
constexpr const char* kToShopHeld = "button_114.png";
// Gold short in the shop: its first page sells gold.
constexpr const char* kToGoldPacks = "button_115.png";
constexpr const char* kToGoldPacksHeld = "button_116.png";
constexpr const char* kDiamondsFrom = "notenough_diamond_from.png";
// The words stand between the title and the buttons.
constexpr int kWhereFromTag = 41;

const ShortageKind kShortageKinds[] = {
    {NotEnoughSpr::kUpgradeGold, "notenough_gold.png", true, false, &NotEnoughSpr::gotoShop1Selector, kToShop,
        kToShopHeld, false, nullptr},
    {NotEnoughSpr::kStrength, "notenough_energy.png", false, false, &NotEnoughSpr::gotoShop2Selector, kToShop,
        kToShopHeld, false, nullptr},
    {NotEnoughSpr::kShopGold, "notenough_gold.png", true, false, &NotEnoughSpr::gotoShop3Selector, kToGoldPacks,
        kToGoldPacksHeld, true, nullptr},
    {NotEnoughSpr::kShopDiamond, "notenough_diamond.png", false, false, nullptr, nullptr, nullptr, false,
        kDiamondsFrom},
    {NotEnoughSpr::kDiamondCloseOnly, "notenough_diamond.png", false, true, nullptr, nullptr, nullptr, false,
        kDiamondsFrom},
    {NotEnoughSpr::kMaskGold, "notenough_gold.png", true, false, &NotEnoughSpr::gotoShop5Selector, kToShop, kToShopHeld,
        false, nullptr},
    {NotEnoughSpr::kMaskDiamond, "notenough_diamond.png", false, false, nullptr, nullptr, nullptr, false,
        kDiamondsFrom},
    {NotEnoughSpr::kChallengeDiamond, "notenough_diamond.png", false, false, nullptr, nullptr, nullptr, false,
        kDiamondsFrom},
};

const ShortageKind* shortageKind(int id)
{
    for (const ShortageKind& kind : kShortageKinds)
        if (kind.id == id)
            return &kind;
    return nullptr;
}

void moveOntoAnchor(e2d::Sprite* button, e2d::Sprite* anchor)
{
    if (button && anchor)
        button->setPosition(anchor->getPosition());
}

} // namespace

NotEnoughSpr::~NotEnoughSpr() = default;

bool NotEnoughSpr::init()
{
    if (!e2d::Sprite::init())
        return false;
    setBoxID(0);
    setIsLock(false);
    setLastNode(nullptr);
    _closeMode = kNone;
    return true;
}

void NotEnoughSpr::visit(e2d::Renderer* renderer, const e2d::Mat4& parentTransform, uint32_t parentFlags)
{
    _fade.visit(this, renderer, [&] { e2d::Sprite::visit(renderer, parentTransform, parentFlags); });
}

void NotEnoughSpr::onEnter()
{
    e2d::Node::onEnter();
    listenToPanelTouches(true);
    initNotEnoughSpr();
    // An opener that handed the buttons over before the prompt entered had them registered
    // where the file put them; a press puts a button back there, away from where it is drawn.
    if (btn1 && ZBButton::getInstance()->isRegistered(btn1)) {
        removeButton();
        addButton();
    }
    if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
        timelines->setDelegate(this);
}

void NotEnoughSpr::onExit() { e2d::Node::onExit(); }

bool NotEnoughSpr::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name)
        return false;
    struct Member {
        const char* name;
        e2d::Sprite** field;
    };
    const Member members[] = {{"titleSpr", &titleSpr}, {"btn1", &btn1}, {"btn2", &btn2}, {"btn3", &btn3},
        {"btn4", &btn4}, {"pos1", &pos1}, {"pos2", &pos2}, {"pos3", &pos3}};
    for (const Member& m : members) {
        if (std::strcmp(name, m.name) != 0)
            continue;
        *m.field = dynamic_cast<e2d::Sprite*>(node);
        if (!*m.field)
            e2d::log("not-enough prompt: the member %s is not a sprite; declined", name);
        return *m.field != nullptr;
    }
    return false;
}

bool NotEnoughSpr::hasGoldExtra() const
{
    const ShortageKind* kind = shortageKind(_boxID);
    return kind && kind->goldExtra && e2d::UserDefault::getInstance()->getIntegerForKey("userCheckPointState_231") == 1;
}

bool NotEnoughSpr::hasShopRoute() const
{
    const ShortageKind* kind = shortageKind(_boxID);
    if (!kind || !kind->shop)
        return false;
    return !kind->routesInShop || dynamic_cast<ShopLayer*>(_lastNode) != nullptr;
}

void NotEnoughSpr::initNotEnoughSpr()
{
    if (btn4)
        btn4->setVisible(false);
    const ShortageKind* kind = shortageKind(_boxID);
    if (!kind) {
        e2d::log("not-enough prompt: kind %d is not a shortage kind; the scene file's pictures stay", _boxID);
        return;
    }
    screens::showPicture(titleSpr, kind->title);
    screens::showPicture(btn1, "back_11.png");
    removeChildByTag(kWhereFromTag);
    if (kind->whereFrom)
        if (e2d::Sprite* words = e2d::Sprite::create(kind->whereFrom)) {
            // Midway between the title and the buttons.
            const float top = titleSpr ? titleSpr->getPositionY() : getContentSize().height;
            const float bottom = btn1 ? btn1->getPositionY() : 0.0f;
            words->setPosition(e2d::Vec2(0.5f * getContentSize().width, 0.5f * (top + bottom)));
            addChild(words, 1, kWhereFromTag);
        }
    // A route that would lead nowhere is not offered: the close button stands alone.
    if (!hasShopRoute()) {
        if (btn2)
            btn2->setVisible(false);
        if (!hasGoldExtra()) {
            if (btn1 && btn1->getParent())
                btn1->setPositionX(0.5f * btn1->getParent()->getContentSize().width);
            return;
        }
    } else {
        screens::showPicture(btn2, kind->route);
    }
    if (!hasGoldExtra())
        return;
    if (btn3) {
        screens::showPicture(btn3, "button_111.png");
        btn3->setVisible(true);
    }
    moveOntoAnchor(btn2, pos1);
    moveOntoAnchor(btn3, pos2);
    moveOntoAnchor(btn4, pos3);
}

void NotEnoughSpr::addButton()
{
    const ShortageKind* kind = shortageKind(_boxID);
    if (!kind)
        return;
    if (kind->closeOnly) {
        screens::registerButton(
            btn1, [this] { closeBuyAutoSightLayer(); }, "back_12.png", "back_11.png");
        return;
    }
    screens::registerButton(
        btn1, [this] { moveoutCloseLayer(); }, "back_12.png", "back_11.png");
    if (hasShopRoute()) {
        auto shop = kind->shop;
        screens::registerButton(
            btn2, [this, shop] { (this->*shop)(); }, kind->routeHeld, kind->route);
    }
    if (hasGoldExtra())
        screens::registerButton(
            btn3, [this] { gotoEndMode(); }, "button_112.png", "button_111.png");
}

void NotEnoughSpr::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void NotEnoughSpr::playFadeout(int closeMode)
{
    _closeMode = closeMode;
    auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject());
    if (timelines && timelines->getSequenceId("fadeout") >= 0) {
        timelines->runAnimationsForSequenceNamed("fadeout");
        return;
    }
    // Without the timeline the prompt would stay forever: finish at once.
    e2d::log("not-enough prompt: no \"fadeout\" timeline; closing at once");
    completedAnimationSequenceNamed("fadeout");
}

void NotEnoughSpr::completedAnimationSequenceNamed(const char* name)
{
    if (!name || std::strcmp(name, "fadeout") != 0)
        return;
    const int mode = _closeMode;
    _closeMode = kNone;
    if (mode == kRemoveOnly && getParent()) {
        menupopup::keepUntilFrameEnd(this);
        removeFromParentAndCleanup(true);
    } else if (mode == kHandBack) {
        closeLayerSelector();
    }
}

void NotEnoughSpr::moveoutCloseLayer() { playFadeout(kHandBack); }

void NotEnoughSpr::closeLayerSelector()
{
    // Over a battle (the power-up's shortage) the battle runs again with the HUD's buttons.
    if (auto* hud = dynamic_cast<HudLayer*>(_lastNode)) {
        hud->resumeBattleFrom(this);
    } else {
        ZBButton::getInstance()->changeLayer(this, _lastNode);
        if (_lastNode)
            menupopup::reRegisterBanner(_lastNode);
    }
    if (getParent()) {
        menupopup::keepUntilFrameEnd(this);
        removeFromParentAndCleanup(true);
    }
}

void NotEnoughSpr::closeBuyAutoSightLayer()
{
    // Every opener gets its buttons back, not only the auto-aim purchase screen: the other
    // screens that open this kind would be left with none.
    ZBButton::getInstance()->changeLayer(this, _lastNode);
    if (_lastNode)
        menupopup::reRegisterBanner(_lastNode);
    if (getParent()) {
        menupopup::keepUntilFrameEnd(this);
        removeFromParentAndCleanup(true);
    }
}

void NotEnoughSpr::openShopOnParent(int page)
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    e2d::Node* shop = screens::openScreenFile("shop_new.sbi");
    if (!shop)
        return;
    if (auto* layer = dynamic_cast<ShopLayer*>(shop))
        layer->setShopPage(page);
    else
        e2d::log("not-enough prompt: the shop opened is not the shop screen; page %d is not set", page);
    parent->addChild(shop);
    ZBButton::getInstance()->changeLayer(this, shop);
    playFadeout(kRemoveOnly);
}

void NotEnoughSpr::backToShopFirstPage()
{
    auto* shop = dynamic_cast<ShopLayer*>(_lastNode);
    if (!shop)
        return;
    shop->setShopPage(1);
    shop->setSavedListOffset(e2d::Vec2::ZERO);
    shop->initCommodityList();
    ZBButton::getInstance()->changeLayer(this, shop);
    playFadeout(kRemoveOnly);
}

e2d::Sprite* NotEnoughSpr::whereFromWords() const { return dynamic_cast<e2d::Sprite*>(getChildByTag(kWhereFromTag)); }

void NotEnoughSpr::gotoShop1Selector() { openShopOnParent(1); }

void NotEnoughSpr::gotoShop2Selector() { openShopOnParent(2); }

void NotEnoughSpr::gotoShop3Selector() { backToShopFirstPage(); }

void NotEnoughSpr::gotoShop4Selector() { backToShopFirstPage(); }

void NotEnoughSpr::gotoShop5Selector() { openShopOnParent(1); }

void NotEnoughSpr::gotoShop6Selector() { openShopOnParent(1); }

void NotEnoughSpr::gotoEndMode() { menupopup::openMenuThen("endless_menu.sbi"); }
