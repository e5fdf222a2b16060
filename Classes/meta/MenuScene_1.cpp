/*
 * Runs the main menu: its banner, two progress bars, a ring of hero looks and the entries to the
 * level map, the endless mode and the duel. onEnter builds these parts in order and opens waiting
 * pop-ups last, since they take the buttons over. After that, update redraws the bars when the
 * figures change, the touch handlers turn the ring, and the button callbacks open other screens.
 * The chosen look and the hint states live in UserData, so they outlast the menu. Screens opened
 * over the menu receive its buttons through ZBButton::changeLayer.
 */
#include "meta/MenuScene_1.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ClippingNode.h"
#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "2d/ProgressTimer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "audio/SimpleAudioEngine.h"
#include "base/EventListenerTouch.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/LoginRewardLayer.h"
#include "meta/MenuPopupSupport.h"
#include "meta/RoundUnlockLayer.h"
#include "screens/Banner_Up.h"
#include "screens/BattleExit.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace {

// Campaign levels: 4 chapters x 8 levels x 3 difficulties.
constexpr float kCampaignLevels = 96.0f;
// The mask bar counts masks 1 to 21 against 13: past 13 masks the label passes 100 %.
constexpr int kBarMaskCount = 21;
constexpr float kMaskBarTarget = 13.0f;
// Looks have the ids 1 to 5. The ring places them 0.35 of the width apart, so the wrap distance of
// 1.75 widths in checkEndPos is 5 times 0.35 and must change along with this count.
constexpr int kLookCount = 5;
// A release counts as a tap within this distance of its press.
constexpr float kTapDistance = 10.0f;
// Float steps of the moves must not wrap an icon that stands exactly on a ring end.
constexpr float kRingSlack = 1e-3f;

// A hero look's icon: state 1 is the chosen look's picture.
std::string lookPicture(int id, int state)
{
    return e2d::StringUtils::format(state == 1 ? "person_icon_id_%d_state_1.png" : "person_icon_id_%d_state_0.png", id);
}

void playMenuClick()
{
    SoundKit::SimpleAudioEngine::getInstance()->playEffect("UI_click.mp3", false, 1.0f, 0.0f, 1.0f);
}

bool inside(e2d::Node* node, const e2d::Vec2& point) { return node && touchreach::hits(node, point); }

// Fades the background and every sprite and label beneath it out as the level map comes in.
void fadeOutTree(e2d::Node* node)
{
    if (!node)
        return;
    node->runAction(e2d::FadeTo::create(0.6f, 0));
    // The walk goes down through sprites and labels alone, so whatever hangs under another kind of
    // node is not faded.
    for (e2d::Node* child : node->getChildren())
        if (dynamic_cast<e2d::Sprite*>(child) || dynamic_cast<e2d::Label*>(child))
            fadeOutTree(child);
}

} // namespace

MenuScene_1::~MenuScene_1() = default;

bool MenuScene_1::init()
{
    if (!e2d::Layer::init())
        return false;
    _faceMaskID = 0;
    _isFromGame = false;
    // The defaults hold until a caller changes them between creation and entry, as openMenuThen
    // does with the banner flag.
    _isAddBanner = true;
    return true;
}

void MenuScene_1::onEnter()
{
    e2d::Node::onEnter();
    listenToPanelTouches(true);

    auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject());
    if (timelines)
        timelines->setDelegate(this);

    addBanner();

    // After a game the iris opens first and starts "fadein" when it is done. Clearing the flag
    // makes a later entry of the same menu take the plain path.
    if (_isFromGame) {
        _isFromGame = false;
        openIris();
    } else if (timelines) {
        timelines->runAnimationsForSequenceNamed("fadein");
    }

    UserData* data = UserData::getInstance();
    screens::showPicture(
        checkPointBg, e2d::StringUtils::format("checkPoint_bg_%d.jpeg", data->getUserChapterBGCount()).c_str());
    initInfo();
    // The answer is dropped because initInfo has just drawn the bars; update asks again on later
    // frames.
    _figures.changed();
    scheduleUpdate();
    initPersonLayer();

    bool popupOpened = menupopup::openTryOutOffer(this);

    if (data->getNewRoundUnlockState() == 2) {
        // The state moves on before the notice is opened, so a notice that cannot be read is not
        // tried again at the next entry.
        data->setNewRoundUnlockState(3);
        if (e2d::Node* notice = screens::openScreenFile("round_2_unlock.sbi")) {
            popupOpened = true;
            if (auto* unlock = dynamic_cast<RoundUnlockLayer*>(notice))
                unlock->setBoxID(1);
            ZBButton::getInstance()->changeLayer(this, notice);
            addChild(notice, 999);
        }
    }

    // After the banner's new-day check; a pop-up that took the buttons on this entry keeps
    // them, and the login rewards wait for the next entry.
    e2d::RefPtr<e2d::Node> over = std::move(_screenOver);
    // Moving _screenOver out makes it count for this entry alone, and the local reference keeps
    // the screen alive through the call. It is passed on just when it is still a child of this
    // menu.
    if (!popupOpened)
        LoginRewardLayer::openOnMenuEntry(this, over && over->getParent() == this ? over.get() : nullptr);

    if (trySpr)
        trySpr->setVisible(false);
}

void MenuScene_1::onExit() { e2d::Node::onExit(); }

// Answers true when the node was stored. A known name with a node of the wrong type leaves its
// field null and answers false, which is why the rest of the menu checks these fields before use.
bool MenuScene_1::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    if (target != this || !name)
        return false;
    struct SpriteMember {
        const char* name;
        e2d::Sprite** field;
    };
    const SpriteMember sprites[] = {{"checkPointBg", &checkPointBg}, {"startCheckPoint", &startCheckPoint},
        {"openEndLessBtn", &openEndLessBtn}, {"openRankList", &openRankList}, {"trySpr", &trySpr},
        {"progressBG1", &progressBG1}, {"progressBG2", &progressBG2}, {"personLeftBtn", &personLeftBtn},
        {"personRightBtn", &personRightBtn}};
    for (const SpriteMember& m : sprites) {
        if (std::strcmp(name, m.name) != 0)
            continue;
        *m.field = dynamic_cast<e2d::Sprite*>(node);
        if (!*m.field)
            e2d::log("main menu: the member %s is not a sprite; declined", name);
        return *m.field != nullptr;
    }
    struct LabelMember {
        const char* name;
        e2d::Label** field;
    };
    for (const LabelMember& m : {LabelMember{"percentLab1", &percentLab1}, LabelMember{"percentLab2", &percentLab2}}) {
        if (std::strcmp(name, m.name) != 0)
            continue;
        *m.field = dynamic_cast<e2d::Label*>(node);
        if (!*m.field)
            e2d::log("main menu: the member %s is not a label; declined", name);
        return *m.field != nullptr;
    }
    if (std::strcmp(name, "menuLayer") == 0) {
        menuLayer = dynamic_cast<e2d::Layer*>(node);
        return menuLayer != nullptr;
    }
    if (std::strcmp(name, "personmoveLayerBG") == 0) {
        personmoveLayerBG = dynamic_cast<e2d::LayerColor*>(node);
        if (!personmoveLayerBG)
            e2d::log("main menu: the member %s is not a colour layer; declined", name);
        return personmoveLayerBG != nullptr;
    }
    return false;
}

void MenuScene_1::completedAnimationSequenceNamed(const char*) { }

void MenuScene_1::addBanner()
{
    auto* banner = dynamic_cast<BannerUp_Layer1*>(screens::openScreenFile("Hud_Up_1.sbi"));
    if (!banner) {
        e2d::log("main menu: \"Hud_Up_1.sbi\" holds no banner; the menu has none");
        return;
    }
    // With the flag off the banner is still shown, but its buttons are not registered, because
    // another screen is about to open over the menu.
    if (_isAddBanner)
        banner->addButton();
    // menupopup::bannerOf finds the banner through this value when a pop-up closes.
    setBanner(banner);
    addChild(banner);
    // The menu offers no way back to itself.
    if (banner->backToMenu) {
        // This has to follow addButton above, which could otherwise register the button again
        // after its removal.
        banner->backToMenu->setVisible(false);
        ZBButton::getInstance()->removeButton(banner->backToMenu);
    }
}

void MenuScene_1::openIris()
{
    battleexit::openIris(this, [this] {
        // The timelines are looked up when the iris is done, not captured at its start.
        if (auto* timelines = dynamic_cast<scenebuilder::SBAnimationManager*>(getUserObject()))
            timelines->runAnimationsForSequenceNamed("fadein");
    });
}

// Lays a fill over the middle of the frame and answers it, or null when the frame or the picture
// is missing. Callers store the answer and test it before they remove the bar.
e2d::ProgressTimer* MenuScene_1::addBar(e2d::Sprite* frame, float percentage)
{
    if (!frame)
        return nullptr;
    e2d::Sprite* fill = e2d::Sprite::create("menu_flame_4.png");
    if (!fill)
        return nullptr;
    e2d::ProgressTimer* bar = e2d::ProgressTimer::create(fill);
    bar->setType(e2d::ProgressTimer::Type::BAR);
    // The midpoint at the left edge and a change rate along x alone make the bar grow from left to
    // right: at 25 the left quarter shows.
    bar->setMidpoint(e2d::Vec2(0, 0.5f));
    bar->setBarChangeRate(e2d::Vec2(1, 0));
    bar->setPercentage(percentage);
    const e2d::Size size = frame->getContentSize();
    bar->setPosition(e2d::Vec2(size.width / 2, size.height / 2));
    frame->addChild(bar);
    return bar;
}

void MenuScene_1::initInfo()
{
    UserData* data = UserData::getInstance();
    // 24 cleared levels of 96 give 25 %. The label cuts the fraction off, so 95 levels (98.96)
    // read 98 % and 100 % appears at 96.
    const float campaign = static_cast<float>(data->getUserCheckPointWaveCount()) / kCampaignLevels * 100.0f;
    if (percentLab1)
        percentLab1->setString(e2d::StringUtils::format("%d%%", static_cast<int>(campaign)));
    // The bar is built anew on each call, so the old one must go first or the two would lie over
    // each other.
    if (_campaignBar)
        _campaignBar->removeFromParentAndCleanup(true);
    _campaignBar = addBar(progressBG1, campaign);

    int collected = 0;
    for (int id = 1; id <= kBarMaskCount; ++id)
        if (data->getFaceMaskState(id) >= UserData::kMaskNew)
            ++collected;
    // 13 masks give 100 and 16 give 123 after the cut.
    const float masks = static_cast<float>(collected) / kMaskBarTarget * 100.0f;
    if (percentLab2)
        percentLab2->setString(e2d::StringUtils::format("%d%%", static_cast<int>(masks)));
    if (_maskBar)
        _maskBar->removeFromParentAndCleanup(true);
    _maskBar = addBar(progressBG2, masks);
}

void MenuScene_1::update(float)
{
    // Without this test both bars would be rebuilt on each frame.
    if (_figures.changed())
        initInfo();
}

// Builds the ring of look icons around the chosen one. The icons hang in the container of a scroll
// view, which movePersonLayerSelector and checkEndPos later use for the width and the children.
void MenuScene_1::initPersonLayer()
{
    if (!personmoveLayerBG)
        return;
    // This drops an earlier ring; the two pointers to it are replaced below.
    personmoveLayerBG->removeAllChildren();
    const e2d::Size area = personmoveLayerBG->getContentSize();
    e2d::extension::ScrollView* scroll = e2d::extension::ScrollView::create();
    e2d::Layer* container = e2d::Layer::create();
    scroll->setContainer(container);
    scroll->setViewSize(area);
    scroll->setContentSize(area);
    scroll->setAnchorPoint(e2d::Vec2(0, 1));
    scroll->setDirection(e2d::extension::ScrollView::Direction::HORIZONTAL);
    scroll->setDelegate(this);
    // Dragging is off because the arrows move the icons themselves, not the container.
    scroll->setTouchEnabled(false);
    personmoveLayerBG->addChild(scroll);
    _personScroll = scroll;
    _personContainer = container;

    const e2d::Size size = scroll->getContentSize();
    const int chosen = UserData::getInstance()->getChoosedPersonSkin();
    for (int id = 1; id <= kLookCount; ++id) {
        e2d::Sprite* icon = e2d::Sprite::create(lookPicture(id, 0));
        if (!icon)
            continue;
        // The tag is the look's id; the moves and picture changes find the look by it.
        icon->setTag(id);
        container->addChild(icon);
        if (id == chosen) {
            icon->setScale(1.5f);
            screens::showPicture(icon, lookPicture(id, 1).c_str());
        }
        // k is the icon's place relative to the chosen look, brought into -2 to 2 by the shorter
        // way round. With look 5 chosen, look 1 starts at -4 and becomes 1, which puts it at 0.85
        // of the width, just right of the centre. The five places are -0.2, 0.15, 0.5, 0.85 and
        // 1.2 widths.
        int k = id - chosen;
        if (k < -2)
            k += kLookCount;
        if (k > 2)
            k -= kLookCount;
        icon->setPosition(e2d::Vec2((0.5f + 0.35f * k) * size.width, 0.5f * size.height));
    }
}

// Turns the ring by one place. With dir 1 the icons move left and the next id comes to the centre;
// with -1 they move right. The wrap of the id below copes with single steps only.
void MenuScene_1::movePersonLayerSelector(int dir)
{
    if (!_personContainer || !_personScroll)
        return;
    const float width = _personScroll->getContentSize().width;
    UserData* data = UserData::getInstance();
    const int chosen = data->getChoosedPersonSkin();
    for (e2d::Node* icon : _personContainer->getChildren()) {
        icon->runAction(e2d::Sequence::create(e2d::MoveBy::create(0.3f, e2d::Vec2(-dir * width * 0.35f, 0)),
            e2d::CallFuncN::create([this](e2d::Node* n) { checkEndPos(n); }), nullptr));
        if (icon->getTag() == chosen)
            icon->runAction(e2d::ScaleTo::create(0.3f, 1.0f));
    }
    // Look 5 plus 1 gives 6, which becomes 1; look 1 minus 1 gives 0, which becomes 5.
    int next = chosen + dir;
    if (next == kLookCount + 1)
        next = 1;
    if (next == 0)
        next = kLookCount;
    // The choice is saved at once, before the 0.3 s move has ended.
    data->setChoosedPersonSkin(next);
    // This icon also runs the move above, which takes the same 0.3 s and ends in checkEndPos
    // setting the plain picture. Starting this sequence second lets the chosen picture be set
    // after that one.
    if (e2d::Node* icon = _personContainer->getChildByTag(next))
        icon->runAction(e2d::Sequence::create(e2d::ScaleTo::create(0.3f, 1.5f),
            e2d::CallFuncN::create([this](e2d::Node* n) { changePicActive(n); }), nullptr));
}

// Runs for each icon at the end of its move and sends one that left the ring to the other end.
// After a step left, the icon from -0.2 widths stands at -0.55 and goes to 1.2; after a step
// right, 1.55 goes to -0.2.
void MenuScene_1::checkEndPos(e2d::Node* icon)
{
    if (!_personScroll)
        return;
    const float width = _personScroll->getContentSize().width;
    const float x = icon->getPositionX();
    const float slack = kRingSlack * width;
    if (x < -0.2f * width - slack) {
        icon->setPositionX(x + 1.75f * width);
    } else if (x > 1.2f * width + slack) {
        icon->setPositionX(x - 1.75f * width);
    }
    // Each icon returns to its plain picture here, which also takes the chosen picture off the
    // look just left. The cast relies on the container holding nothing but the sprites added by
    // initPersonLayer.
    screens::showPicture(static_cast<e2d::Sprite*>(icon), lookPicture(icon->getTag(), 0).c_str());
}

void MenuScene_1::changePicActive(e2d::Node* icon)
{
    screens::showPicture(static_cast<e2d::Sprite*>(icon), lookPicture(icon->getTag(), 1).c_str());
}

void MenuScene_1::addButton()
{
    screens::registerButton(
        startCheckPoint, [this] { startCheckPointSelector(); }, "menu_button_point_2.png", "menu_button_point_1.png");
    if (e2d::UserDefault::getInstance()->getIntegerForKey("userCheckPointState_231") != 1) {
        // Level 2-3 easy not cleared: both entries stay inert.
        screens::showPicture(openEndLessBtn, "menu_button_endless_0.png");
        screens::showPicture(openRankList, "button_lj_0.png");
        return;
    }
    screens::registerButton(
        openEndLessBtn, [this] { openEndlessLayerSelector(); }, "menu_button_endless_2.png",
        "menu_button_endless_1.png");
    // addButton may run many times while the menu is up, so a hint that is open or already waiting
    // stops a second one.
    if (UserData::getInstance()->getEnterEndlessState() == 1 && !_endlessHint && !_endlessHintDelay && openEndLessBtn) {
        e2d::Sprite* delay = e2d::Sprite::create();
        addChild(delay);
        _endlessHintDelay = delay;
        // The longer wait applies while _isFromGame is still set, that is, before onEnter has
        // cleared it.
        delay->runAction(e2d::Sequence::create(e2d::DelayTime::create(_isFromGame ? 1.3f : 0.3f),
            e2d::CallFunc::create([this] { openEndlessHint(); }), nullptr));
    }
    screens::showPicture(openRankList, "button_lj_1.png");
    screens::registerButton(
        openRankList, [this] { checkConnectState(); }, "button_lj_2.png", "button_lj_1.png");
}

// The end of the delay. The conditions are tested again because they may have changed while it
// ran.
void MenuScene_1::openEndlessHint()
{
    if (_endlessHintDelay) {
        // The delay node has done its work, and a null pointer lets a later addButton start a new
        // one.
        _endlessHintDelay->removeFromParentAndCleanup(true);
        _endlessHintDelay = nullptr;
    }
    if (_endlessHint || !openEndLessBtn || UserData::getInstance()->getEnterEndlessState() != 1)
        return;
    auto* hint = dynamic_cast<PromptBoxSpr*>(screens::openScreenFile("prompt19.sbi"));
    if (!hint)
        return;
    hint->setBoxID(1);
    e2d::Node* parent = openEndLessBtn->getParent();
    // The button's position counts in its parent's space, while the hint becomes a child of the
    // menu, so the point goes through world space. A button 100 high puts the hint 24 above the
    // button's position.
    const e2d::Vec2 at =
        parent ? parent->convertToWorldSpace(openEndLessBtn->getPosition()) : openEndLessBtn->getPosition();
    hint->setPosition(e2d::Vec2(at.x, at.y + 0.24f * openEndLessBtn->getContentSize().height));
    addChild(hint, 0, kHintTag);
    screens::keepInsideDesignArea(hint);
    // The button now refers to the hint as well, so closeEndlessHint has to clear this link along
    // with the member.
    openEndLessBtn->setUserObject(hint);
    _endlessHint = hint;
}

void MenuScene_1::removeButton()
{
    // A screen over the menu takes its buttons: the hint at one of them would stand over it.
    closeEndlessHint();
    ZBButton::getInstance()->removeAllbutton();
}

// Covers both stages of the hint, still waiting or already shown, and does nothing when there is
// neither.
void MenuScene_1::closeEndlessHint()
{
    if (_endlessHintDelay) {
        _endlessHintDelay->removeFromParentAndCleanup(true);
        _endlessHintDelay = nullptr;
    }
    if (_endlessHint) {
        _endlessHint->removeFromParentAndCleanup(true);
        if (openEndLessBtn)
            openEndLessBtn->setUserObject(nullptr);
        _endlessHint = nullptr;
    }
}

// Answers null when the file cannot be read, and the menu then keeps its buttons. Callers test the
// answer before they change any saved state.
e2d::Node* MenuScene_1::openOverMenu(const char* fileName)
{
    e2d::Node* screen = screens::openScreenFile(fileName);
    if (!screen)
        return nullptr;
    ZBButton::getInstance()->changeLayer(this, screen);
    addChild(screen);
    return screen;
}

void MenuScene_1::startCheckPointSelector()
{
    // The map is read before anything else changes, so on failure the menu stays as it is.
    e2d::Node* map = screens::openScreenFile("map.sbi");
    if (!map)
        return;
    e2d::Scene* scene = e2d::Scene::create();
    scene->addChild(map);
    ZBButton::getInstance()->changeLayer(this, map);
    e2d::Director::getInstance()->replaceScene(scene);
    fadeOutTree(checkPointBg);
}

void MenuScene_1::openEndlessLayerSelector()
{
    if (!openOverMenu("endless_menu.sbi"))
        return;
    UserData* data = UserData::getInstance();
    if (data->getEnterEndlessState() != 1)
        return;
    // State 1 is what lets the hint appear, so moving to 2 ends it for later entries. This happens
    // after the screen has opened, and a failed opening leaves the hint due.
    data->setEnterEndlessState(2);
    closeEndlessHint();
}

// Opens the duel screen over the menu. The saved state goes from 1 to 2 once that screen is up;
// other values stay.
void MenuScene_1::checkConnectState()
{
    if (!openOverMenu("pvp_menu.sbi"))
        return;
    UserData* data = UserData::getInstance();
    if (data->getEnterVSBattleState() == 1)
        data->setEnterVSBattleState(2);
}

void MenuScene_1::panelTouchBegan(const TouchAt& at)
{
    // releasesButtons measures the release against this point.
    _touchStart = at.point;
    if (inside(personLeftBtn, at.point)) {
        screens::showPicture(personLeftBtn, "left_2.png");
        playMenuClick();
    }
    if (inside(personRightBtn, at.point)) {
        screens::showPicture(personRightBtn, "right_2.png");
        playMenuClick();
    }
}

void MenuScene_1::panelTouchMoved(const TouchAt& at)
{
    screens::showPageArrowsUnder(personLeftBtn, personRightBtn, at.point);
}

// A press at (100, 100) released at (106, 107) has moved about 9.2 and counts as a tap; a release
// at (100, 110) has moved exactly 10 and does not.
bool MenuScene_1::releasesButtons(const TouchAt& at) { return at.point.distance(_touchStart) < kTapDistance; }

// The ring turns on release, and the release point alone picks the arrow; a release elsewhere
// leaves the look unchanged.
void MenuScene_1::panelTouchEnded(const TouchAt& at)
{
    if (inside(personLeftBtn, at.point)) {
        screens::showPicture(personLeftBtn, "left.png");
        movePersonLayerSelector(-1);
    } else if (inside(personRightBtn, at.point)) {
        screens::showPicture(personRightBtn, "right.png");
        movePersonLayerSelector(1);
    }
}

// A cancelled touch lets go of the arrows without turning the ring.
void MenuScene_1::panelTouchCancelled(const TouchAt&) { screens::releasePageArrows(personLeftBtn, personRightBtn); }
