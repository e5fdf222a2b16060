/*
 * Runs the online lobby: a strip of player cards, the sign-in, invitations sent and received, and
 * the way into the readiness screen. GameConfig's ready state carries the control: tick lets the
 * invitation watch and then the match-room watch act on it, then reads it again for an invitation
 * received or both players in the room. Replies from the user centre come back through callbacks
 * that hold the lobby alive and first ask whether it is still open. The buttons belong to one
 * screen at a time, so a dialog takes them when it opens and a closing wait sprite passes them on.
 */
#include "versus/Battle_MenuLayer.h"
#include "toolkit/ScreenFlow.h"

#include <array>
#include <cstring>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "accounts/AccountAlert.h"
#include "accounts/PPSDKManager.h"
#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreProtocol.h"
#include "accounts/UserCentreReplies.h"
#include "accounts/WeChatSdk_Manager.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "data/FriendInfoDTO.h"
#include "data/GameConfig.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "meta/MenuPopupSupport.h"
#include "toolkit/GameRandom.h"
#include "toolkit/LoadingMaskLayer.h"
#include "toolkit/LoadingMaskSprite.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"
#include "tutorials/HelpInfoLayer.h"
#include "versus/FriendItem.h"
#include "versus/GameInviteLayer.h"
#include "versus/LostConnectLayer.h"
#include "versus/OnlineSession.h"
#include "versus/PVP_InviteAgreeLayer.h"

namespace {

// The first-use guide's states ("pvpguidestate").
constexpr int kGuideAtHelp = 1;
// Opening the help page moves the guide from 1 to 2, and a press on the own card moves it from 2
// to 3. The state is kept in UserData, so addButton can pick the right buttons whenever it runs.
constexpr int kGuideAtOwnCard = 2;
constexpr int kGuideOver = 3;
// The gap between two cards and before the first.
constexpr float kCardGap = 30.0f;
// What the next lobby says in its first frame; empty for nothing.
std::string gLobbyOpeningWords;

// Null both when the file gives no node and when its root is of another class; callers check for
// it.
FriendItem* readLobbyCard(const char* fileName)
{
    auto* card = dynamic_cast<FriendItem*>(screens::openScreenFile(fileName));
    if (!card)
        e2d::log("online lobby: \"%s\" holds no card", fileName);
    return card;
}

// An unset number reads as an empty string, so the comparisons below need no null checks.
std::string lobbyNumberText(e2d::__String* text) { return text ? text->getCString() : ""; }

// The first entry of the list with that phone number (the walk stops at a null entry).
FriendInfoDTO* findLobbyPlayer(e2d::__Array* list, const std::string& number)
{
    if (!list)
        return nullptr;
    // The cast also gives null for an entry of another class, so such an entry ends the walk too,
    // and records after it are not found.
    for (e2d::Ref* object : *list) {
        auto* record = dynamic_cast<FriendInfoDTO*>(object);
        if (!record)
            break;
        if (record->getFriendPhoneNum() && number == record->getFriendPhoneNum()->getCString())
            return record;
    }
    return nullptr;
}

FriendInfoDTO* lobbyRecordOf(const usercentre::UserRecord& user)
{
    FriendInfoDTO* record = FriendInfoDTO::create();
    record->setFriendName(e2d::__String::create(user.name));
    record->setFriendPhoneNum(e2d::__String::create(user.phoneNum));
    record->setFriendIcon(e2d::__String::create(user.icon));
    return record;
}

} // namespace

// openRankListSelector registers the lobby with the WeChat manager. The destructor, onExit and
// closeShop each take it back, and just when the registered lobby is this one, so a newer lobby's
// registration survives the end of an older one.
Battle_MenuLayer::~Battle_MenuLayer()
{
    if (WeChatSdk_Manager::getInstance()->lobbyLayer == this)
        WeChatSdk_Manager::getInstance()->lobbyLayer = nullptr;
}

bool Battle_MenuLayer::init()
{
    if (!e2d::Layer::init())
        return false;
    _shopPage = 1;
    _choosedItemID = 0;
    // Zero stands for no press: panelTouchEnded ignores a release while x is 0.
    _touchBeganPos = e2d::Vec2::ZERO;
    setChooseItemDTO(nullptr);
    _randomInviteDelay = -1.0f;
    _isRandomInvitePending = false;
    return true;
}

std::vector<scenemembers::Slot> Battle_MenuLayer::members()
{
    using scenemembers::slot;
    return {slot("closeShopLayer", closeShopLayer), slot("bg_mask", bg_mask), slot("menuBG", menuBG),
        slot("moveLayerBG", moveLayerBG), slot("pageTag1", pageTag1), slot("pageTag2", pageTag2),
        slot("pageTag3", pageTag3), slot("inviteBattle", inviteBattle), slot("openRankList", openRankList),
        slot("prompt", prompt), slot("pvpGuide", pvpGuide)};
}

// A pending reply holds a reference to the lobby, so the object can outlive its screen. Callbacks
// ask this first: _closed is set by closeShop, and isRunning() covers a lobby that left the scene
// in another way.
bool Battle_MenuLayer::isOpen() const { return !_closed && isRunning(); }

bool Battle_MenuLayer::isSignedIn() const
{
    return GameConfig::getInstance()->getUserCenterLoginState() != GameConfig::kSignedOut;
}

void Battle_MenuLayer::onEnter()
{
    ScenePanel::onEnter();
    initCommodityList();
    if (openRankList) {
        openRankList->setCardType(FriendItem::kOwnUserCard);
        if (isSignedIn()) {
            // The name, number and icon may each be missing and are then passed as null. When
            // signed out the card is left without player data, and initCommodityList has already
            // put the sign-in words on it.
            GameConfig* config = GameConfig::getInstance();
            FriendInfoDTO* own = config->getUserSelfDto();
            e2d::__String* name = own ? own->getFriendName() : nullptr;
            e2d::__String* number = config->getSelfUserPhoneNum();
            openRankList->changeFriendItem(name ? name->getCString() : nullptr, number ? number->getCString() : nullptr,
                own ? own->getWeChatIcon() : nullptr);
        }
    }
    enterGamePublicRoom();
}

void Battle_MenuLayer::onExit()
{
    if (WeChatSdk_Manager::getInstance()->lobbyLayer == this)
        WeChatSdk_Manager::getInstance()->lobbyLayer = nullptr;
    e2d::Node::onExit();
}

void Battle_MenuLayer::enterGamePublicRoom()
{
    OnlineSession::get()->connect();
    GameConfig* config = GameConfig::getInstance();
    // Both states are reset before tick is scheduled. A ready state left from an earlier match
    // would otherwise be acted on in the first frame, and a lost-connection state would make tick
    // return early.
    config->setGameReadyState(GameConfig::kInLobby);
    config->setGameLostConnectState(GameConfig::kConnected);
    schedule(E2D_SCHEDULE_SELECTOR(Battle_MenuLayer::tick));
}

// Part of the delegate interface that setDelegate(this) relies on; the lobby has nothing to do
// when the strip scrolls.
void Battle_MenuLayer::scrollViewDidScroll(e2d::extension::ScrollView*) { }

FriendItem* Battle_MenuLayer::getOwnUserCard() { return openRankList; }

e2d::Node* Battle_MenuLayer::getSignInPrompt() { return prompt; }

// Rebuilds the strip from nothing: the n friends in list order, then the random opponent, then the
// card that adds a friend. Signed out, the scroll view is still made but stays without cards. It
// runs on entering and again after a friend list has come, so it must cope with an old strip still
// in place.
void Battle_MenuLayer::initCommodityList()
{
    if (!moveLayerBG)
        return;
    // A rebuild from a card's own reply must not free the card while it answers.
    if (_scrollView)
        menupopup::keepUntilFrameEnd(_scrollView.get());
    moveLayerBG->removeAllChildrenWithCleanup(true);
    _scrollView = e2d::extension::ScrollView::create();
    moveLayerBG->addChild(_scrollView.get());
    _scrollContainer = e2d::Layer::create();
    const e2d::Size area = moveLayerBG->getContentSize();
    _scrollView->setViewSize(area);
    _scrollView->setAnchorPoint(e2d::Vec2(0, 1));
    _scrollContainer->setPosition(e2d::Vec2::ZERO);
    _scrollView->setDirection(e2d::extension::ScrollView::Direction::HORIZONTAL);
    _scrollView->setDelegate(this);
    _scrollView->setTouchEnabled(true);
    _scrollView->setContainer(_scrollContainer.get());

    // Read for its width alone and not added to the strip: the content size is needed before the
    // first card is placed.
    FriendItem* measure = readLobbyCard("pvp_card.sbi");
    const float w = measure ? measure->getContentSize().width : 0.0f;
    e2d::__Array* friends = GameConfig::getInstance()->getFriendInfoDtoArray();
    int n = 0;
    if (friends)
        for (e2d::Ref* object : *friends) {
            // Counting ends at the first null, so the indexes 0 to n - 1 used below all lead to an
            // entry.
            if (!object)
                break;
            ++n;
        }
    screens::showPicture(pageTag1, "pvp_button_word_1.png");
    screens::showPicture(pageTag2, "pvp_button_word_8.png");
    screens::showPicture(pageTag3, "pvp_button_word_7.png");
    // Room for n + 2 cards, a gap before each and one after the last. With 3 friends and cards 200
    // wide that is 5 * 230 + 30 = 1180.
    _scrollView->setContentSize(e2d::Size((n + 2) * (w + kCardGap) + kCardGap, area.height));

    if (!isSignedIn()) {
        if (openRankList && openRankList->nameLab)
            openRankList->nameLab->setString("使用帐号登陆");
        _choosedItemID = 0;
        return;
    }
    const float y = _scrollContainer->getContentSize().height / 2;
    for (int i = 0; i < n + 2; ++i) {
        FriendItem* card = readLobbyCard(i == n + 1 ? "pvp_card_add.sbi" : "pvp_card.sbi");
        // A card that cannot be read ends the building; the cards already placed stay.
        if (!card)
            break;
        _scrollContainer->addChild(card);
        // No card is chosen yet: the chosen card's rays would glow through a dialog's dim.
        if (card->choosedSpr)
            card->choosedSpr->setVisible(false);
        if (i < n) {
            card->setCardType(FriendItem::kFriendCard);
            card->initFriendItem(static_cast<FriendInfoDTO*>(friends->getObjectAtIndex(i)));
        } else if (i == n) {
            card->setCardType(FriendItem::kRandomOpponentCard);
            showRandomOpponent(card);
        } else {
            card->setCardType(FriendItem::kAddFriendCard);
        }
        const float wi = card->getContentSize().width;
        // The half width puts the position in the middle of the card's slot. With cards 200 wide,
        // card 0 sits at 30 + 100 = 130 and card 1 at 60 + 300 = 360, a step of 230 that leaves
        // the gap of 30 between them.
        card->setPosition(e2d::Vec2(kCardGap * (i + 1) + (i + 0.5f) * wi, y));
    }
    _choosedItemID = 0;
}

// Cards fetched for earlier inviters come first, then the friends; null when neither list has the
// number. onInviterCard fills the first list, so a second invitation from the same stranger needs
// no new request.
FriendInfoDTO* Battle_MenuLayer::findPlayer(const std::string& phoneNumber)
{
    GameConfig* config = GameConfig::getInstance();
    if (FriendInfoDTO* fetched = findLobbyPlayer(config->getPvpUserInfoDtoArray(), phoneNumber))
        return fetched;
    return findLobbyPlayer(config->getFriendInfoDtoArray(), phoneNumber);
}

void Battle_MenuLayer::showRandomOpponent(FriendItem* card)
{
    if (!card)
        return;
    if (e2d::Label* name = card->nameLab) {
        if (e2d::Sprite* random = e2d::Sprite::create("pvp_card_add_random.png")) {
            random->setPosition(name->getPosition());
            if (name->getParent())
                name->getParent()->addChild(random);
        }
        name->setVisible(false);
    }
    if (card->wechatName)
        card->wechatName->setString("???");
}

void Battle_MenuLayer::addButton()
{
    screens::registerButton(
        closeShopLayer, [this] { moveoutLayerAction(); }, "shop_back_2.png", "shop_back_1.png");
    screens::registerButton(
        pvpGuide, [this] { openPVPGuide(); }, "button_PVP_question_2.png", "button_PVP_question_1.png");
    // The own card acts as a button in two cases: while signed out, to start the sign-in, and in
    // guide state 2, where the guide asks for a press on it even from a signed-in player.
    auto registerOwnCard = [this] {
        screens::registerButton(
            openRankList, [this] { openRankListSelector(); }, "pvp_card_0.png", "pvp_card_0.png");
    };
    if (isSignedIn()) {
        if (prompt)
            prompt->setVisible(false);
    } else {
        registerOwnCard();
    }
    const int guide = UserData::getInstance()->getPvpGuideState();
    // In guide states 1 and 2 the registry is emptied again and one button put back, so the player
    // can do nothing but the guide's next step. In state 1 the hand is not placed here but at the
    // end of "fadein"; in state 2 it is placed right away. The old hand goes first, since
    // addButton may run several times in one state.
    if (guide == kGuideAtHelp) {
        removeGuideHand();
        ZBButton::getInstance()->removeAllbutton();
        screens::registerButton(
            pvpGuide, [this] { openPVPGuide(); }, "button_PVP_question_2.png", "button_PVP_question_1.png");
    } else if (guide == kGuideAtOwnCard) {
        removeGuideHand();
        placeGuideHand(openRankList);
        ZBButton::getInstance()->removeAllbutton();
        registerOwnCard();
    }
}

void Battle_MenuLayer::removeButton()
{
    ZBButton::getInstance()->removeAllbutton();
    // The buttons go to a screen over the lobby (or away with it): a press under way began
    // before that screen and is no tap on the card its release lands on, beneath the screen.
    _touchBeganPos = e2d::Vec2::ZERO;
}

void Battle_MenuLayer::removeGuideHand() { nodes::removeTagged(this, kGuideHandTag); }

void Battle_MenuLayer::placeGuideHand(e2d::Node* target)
{
    if (!target)
        return;
    e2d::Sprite* hand = e2d::Sprite::create("target_hand_1.png");
    if (!hand)
        return;
    // The target may sit deep in the scene, so its place goes through world coordinates into the
    // lobby's own. The hand is then moved left and down by 0.4 of its size: a hand of 100 by 80
    // for a target at (300, 200) is placed at (260, 168).
    const e2d::Vec2 at = convertToNodeSpace(nodes::worldPosition(target));
    const e2d::Size size = hand->getContentSize();
    hand->setPosition(e2d::Vec2(at.x - 0.4f * size.width, at.y - 0.4f * size.height));
    // Cancels the lobby's own scale: at a lobby scale of 0.75 the hand gets 2, which shows as 1.5.
    hand->setScale(1.5f / getScale());
    hand->setTag(kGuideHandTag);
    addChild(hand);
    hand->runAction(e2d::RepeatForever::create(e2d::Sequence::create(screens::guideHandFrames(2), nullptr)));
}

// The second half of both transitions. The close button starts "fadeout" and the lobby is taken
// down when it has ended; the guide's hand waits for the end of "fadein", when the help button has
// reached its place.
void Battle_MenuLayer::completedAnimationSequenceNamed(const char* name)
{
    if (!name)
        return;
    if (std::strcmp(name, "fadeout") == 0)
        closeShop();
    else if (std::strcmp(name, "fadein") == 0 && UserData::getInstance()->getPvpGuideState() == kGuideAtHelp)
        placeGuideHand(pvpGuide);
}

// Starts the close and no more: the connection and tick last until "fadeout" has ended and
// closeShop runs.
void Battle_MenuLayer::moveoutLayerAction()
{
    if (bg_mask)
        fadeOut(bg_mask);
    playFadeout();
}

// Order matters here. The tick and the session end and _closed is set first, so a reply that comes
// later finds the lobby shut even when there is no parent. The buttons go to the parent while
// getParent() still gives it, and the lobby is kept until the frame ends because its own method is
// still running when it is removed.
void Battle_MenuLayer::closeShop()
{
    unschedule(E2D_SCHEDULE_SELECTOR(Battle_MenuLayer::tick));
    OnlineSession::get()->disconnect();
    _closed = true;
    if (WeChatSdk_Manager::getInstance()->lobbyLayer == this)
        WeChatSdk_Manager::getInstance()->lobbyLayer = nullptr;
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(this, parent);
    menupopup::reviveBanner(parent);
    menupopup::keepUntilFrameEnd(this);
    parent->removeChild(this, true);
}

void Battle_MenuLayer::openPVPGuide()
{
    UserData* data = UserData::getInstance();
    // The guide moves on when the page is asked for, not when it closes, so the next addButton
    // already finds state 2 and points at the own card.
    if (data->getPvpGuideState() == kGuideAtHelp)
        data->setPvpGuideState(kGuideAtOwnCard);
    removeGuideHand();
    auto* page = dynamic_cast<HelpInfoLayer*>(screens::openScreenFile("HelpLayer.sbi"));
    if (!page) {
        e2d::log("online lobby: \"HelpLayer.sbi\" holds no help page");
        return;
    }
    // The hand-over comes before addChild, because the page registers its close button as it
    // enters. guideIndex is set before it for the same reason: onEnter picks the demonstration by
    // it.
    ZBButton::getInstance()->changeLayer(this, page);
    page->guideIndex = HelpInfoLayer::kVersusIndex;
    addChild(page);
}

// Starts one sign-in try. The request goes out with a fresh ReplyWait, an overlay covers the
// lobby, and a timer bounds the wait. The try ends by the timer, by signInFailed, or for the
// overlay by the first friend-list reply, which removes it.
void Battle_MenuLayer::openRankListSelector()
{
    // One wait at a time: an earlier try's answer no longer counts.
    if (_signInWait)
        _signInWait->close();
    _signInWait = ReplyWait::open();
    _friendListAwaited = false;
    PPSDKManager::getInstance()->BattleLogIn(_signInWait);
    WeChatSdk_Manager::getInstance()->lobbyLayer = this;
    UserData* data = UserData::getInstance();
    if (data->getPvpGuideState() == kGuideAtOwnCard)
        data->setPvpGuideState(kGuideOver);
    // Registers the buttons afresh for the guide state just set. In state 2 the own card was the
    // one button; from state 3 the close and help buttons are back as well.
    removeButton();
    addButton();
    removeGuideHand();
    if (auto* mask = dynamic_cast<LoadingMaskLayer*>(screens::openScreenFile("shop_loading.sbi"))) {
        mask->setTag(kSignInMaskTag);
        mask->maskMode = 1;
        mask->setLocalZOrder(kOverLobbyZ);
        addChild(mask);
    }
    // One wait at a time: a try after a failed one has its own ten seconds.
    if (_signInTimer)
        _signInTimer->removeFromParentAndCleanup(true);
    _signInPending = true;
    // An empty sprite that carries the delay. Removing this child cancels the time limit without
    // touching other actions that run on the lobby.
    e2d::Sprite* timer = e2d::Sprite::create();
    _signInTimer = timer;
    addChild(timer);
    timer->runAction(e2d::Sequence::create(e2d::DelayTime::create(onlinewaits::kSignIn.seconds),
        e2d::CallFunc::create([this, timer] {
            _signInWait->close();
            nodes::removeTagged(this, kSignInMaskTag);
            // Cleared before signInFailed can run, which would otherwise remove the timer while
            // its callback is still executing. The captured pointer removes it as the last step.
            _signInTimer = nullptr;
            // A user centre that has not answered by now leaves the player signed out.
            if (!isSignedIn()) {
                signInFailed();
            } else if (_friendListAwaited) {
                // Signed in before an empty strip: said, and asked again; that answer is taken
                // whenever it comes.
                _friendListAwaited = false;
                if (AccountAlert* notice = AccountAlert::notice(kFriendListLateNotice))
                    _friendListRetryNotice = notice->weakSelf();
                requestFriendList();
            }
            // Cleared after signInFailed, not before: that method returns at once when no sign-in
            // is pending, and the notice would not appear.
            _signInPending = false;
            timer->removeFromParentAndCleanup(true);
        }),
        nullptr));
}

// Ends the current try as refused, either from the timer or ahead of it. The first call clears
// _signInPending, so one try gives at most one notice however many failures are reported.
void Battle_MenuLayer::signInFailed()
{
    if (!_signInPending || !isOpen())
        return;
    _signInPending = false;
    if (_signInWait)
        _signInWait->close();
    if (_signInTimer) {
        // Called ahead of the time limit, the timer is still counting and would later run its
        // callback against a try that is over.
        _signInTimer->stopAllActions();
        _signInTimer->removeFromParentAndCleanup(true);
        _signInTimer = nullptr;
    }
    nodes::removeTagged(this, kSignInMaskTag);
    auto* notice = dynamic_cast<LostConnectLayer*>(screens::openScreenFile("lostConnectLayer.sbi"));
    if (!notice)
        return;
    // The notice of a refused sign-in: its button closes it and hands the buttons back here.
    notice->setBoxType(LostConnectLayer::kSignInRefused);
    notice->setLocalZOrder(kOverLobbyZ);
    ZBButton::getInstance()->changeLayer(this, notice);
    addChild(notice);
}

// Opens a dialog of the lobby in its middle and gives it the buttons. If the file gives no node
// the result is null and the lobby keeps its buttons.
e2d::Node* Battle_MenuLayer::openDialog(const char* fileName)
{
    e2d::Node* dialog = screens::openScreenFile(fileName);
    if (!dialog)
        return nullptr;
    ZBButton::getInstance()->changeLayer(this, dialog);
    // Over what the lobby still shows (a word of the last search), under what comes after it.
    addChild(dialog, kOverLobbyZ);
    dialog->setPosition(e2d::Vec2(getContentSize().width / 2, getContentSize().height / 2));
    return dialog;
}

// Finds which screen has the buttons by the first registered one: from that button it climbs to
// the node directly under the lobby. A button inside an open dialog leads to the dialog; one of
// the lobby's own leads to a plain node that is no ZBButtonDelegate, so the lobby is returned. An
// empty registry or a button outside the lobby gives the lobby too.
e2d::Node* Battle_MenuLayer::buttonsHolder()
{
    e2d::__Array* registered = ZBButton::getInstance()->getButtonArray();
    auto* entry = registered && registered->count() > 0
        ? dynamic_cast<ButtonConfigDTO*>(registered->getObjectAtIndex(0))
        : nullptr;
    e2d::Node* node = entry ? entry->getButton() : nullptr;
    while (node && node->getParent() != this)
        node = node->getParent();
    return dynamic_cast<ZBButtonDelegate*>(node) ? node : this;
}

void Battle_MenuLayer::openAnswerDialog(FriendInfoDTO* inviter, float answerSecondsLeft)
{
    auto* dialog = dynamic_cast<PVP_InviteAgreeLayer*>(screens::openScreenFile("PVP_agree.sbi"));
    if (!dialog) {
        e2d::log("online lobby: \"PVP_agree.sbi\" holds no answer dialog");
        return;
    }
    dialog->setOtherInfo(inviter);
    // Less than the full time when the inviter's card had to be fetched first, since that wait
    // counts against the answer.
    dialog->setAnswerTimeLeft(answerSecondsLeft);
    // An invitation may come while a dialog of the lobby is open: the answer takes the buttons
    // from that dialog and gives them back to it. The lobby, its parent, gets them back anyway
    // and is not kept: a dialog holding its parent would keep both alive once the scene ends.
    e2d::Node* holder = buttonsHolder();
    dialog->setButtonsBack(holder != this ? holder : nullptr);
    ZBButton::getInstance()->changeLayer(holder, dialog);
    addChild(dialog, kOverLobbyZ);
    dialog->setPosition(e2d::Vec2(getContentSize().width / 2, getContentSize().height / 2));
}

void Battle_MenuLayer::panelTouchBegan(const TouchAt& at) { _touchBeganPos = at.point; }

void Battle_MenuLayer::panelTouchEnded(const TouchAt& at)
{
    const e2d::Vec2 point = at.point;
    // A release counts as a tap when it is close to its press; a longer move was a scroll of the
    // strip and opens nothing.
    if (_touchBeganPos.distance(point) >= kDragDistance || _touchBeganPos.x == 0 || !_scrollContainer)
        return;
    // The dialogs opened below rebuild nothing, but a copy keeps the walk independent of them.
    const e2d::Vector<e2d::Node*> cards = _scrollContainer->getChildren();
    for (e2d::Node* node : cards) {
        auto* card = dynamic_cast<FriendItem*>(node);
        if (!card)
            continue;
        // Done before the hit test, so the rays go out on cards the tap missed as well.
        if (card->choosedSpr)
            card->choosedSpr->setVisible(false);
        if (!touchreach::hits(card, point))
            continue;
        // A card with a record is a player to invite. The random and add cards carry no record and
        // are told apart by their type.
        if (FriendInfoDTO* record = card->getItemDTO()) {
            setChooseItemDTO(record);
            openDialog("PVP_send_game.sbi");
        } else if (card->getCardType() == FriendItem::kAddFriendCard) {
            openDialog("PVP_send.sbi");
            setChooseItemDTO(nullptr);
        } else if (card->getCardType() == FriendItem::kRandomOpponentCard) {
            startRandomInvitation();
        }
    }
}

// True means the caller must give up: the connection is being made again and the player has been
// told, but nothing is kept to send later, so the player has to tap again.
bool Battle_MenuLayer::sayIfNotConnected()
{
    OnlineSession* session = OnlineSession::get();
    if (session->canSend())
        return false;
    e2d::log(
        "online lobby: no connection to the realtime server; the invitation is not sent, the lobby connects again");
    session->connect();
    AccountAlert::notice(onlinewaits::kNoConnectionWords);
    return true;
}

void Battle_MenuLayer::startRandomInvitation()
{
    if (sayIfNotConnected())
        return;
    FriendInfoDTO* random = FriendInfoDTO::create();
    random->setFriendPhoneNum(e2d::__String::create(OnlineSession::kRandomOpponentNumber));
    setChooseItemDTO(random);
    // The sending is held back for a moment while the search already shows: a fraction of 0.5
    // gives 1 + 1.5 = 2.5 s. tick counts this down and then sends.
    _randomInviteDelay = 1.0f + 3.0f * GameRandom::getInstance()->fraction();
    _isRandomInvitePending = true;
    // The search is under way from the tap: its sprite says so, and an invitation that comes
    // meanwhile is not taken behind it.
    GameConfig* config = GameConfig::getInstance();
    config->setGameReadyState(GameConfig::kInviteSent);
    // The same number is given to armInvitation below. watchInvitation compares the two and drops
    // the wait if they differ.
    config->setOtherUserPhoneNum(e2d::__String::create(OnlineSession::kRandomOpponentNumber));
    LoadingMaskSprite* sprite = GameInviteLayer::showSentWait(this, this, "pvp_word_send_random.png");
    armInvitation(onlinewaits::kRandomSearch, OnlineSession::kRandomOpponentNumber, sprite);
}

void Battle_MenuLayer::invitationSent(const std::string& number, LoadingMaskSprite* waitSprite)
{
    armInvitation(onlinewaits::kInvitation, number, waitSprite);
}

// Starts the time limit that watchInvitation follows. By the next tick the ready state must be
// kInviteSent and the other user's number must equal this one: a state still at kInLobby would be
// read as a declined invitation, and another number would end the wait without a word.
void Battle_MenuLayer::armInvitation(const TimedWait& wait, const std::string& number, LoadingMaskSprite* waitSprite)
{
    _invitation.start(wait);
    // An answer left from an invitation before this one is not this one's.
    OnlineSession::takeDeclinedAnswer();
    _invitedNumber = number;
    _waitSprite = waitSprite;
}

// Takes down whichever wait sprite is showing and passes its buttons on. The members are copied
// and cleared first, so the sprite and holder stay alive through the removal and a repeated call
// finds nothing to do.
void Battle_MenuLayer::closeWaitSprite()
{
    if (!_waitSprite)
        return;
    e2d::RefPtr<LoadingMaskSprite> sprite = _waitSprite;
    e2d::RefPtr<e2d::Node> holder = _waitSpriteHolder;
    _waitSprite = nullptr;
    _waitSpriteHolder = nullptr;
    // A sprite that has already left the lobby no longer has buttons to give back.
    if (sprite->getParent() != this)
        return;
    // The buttons return to the dialog they came from if it is still a child of the lobby,
    // otherwise to the lobby.
    ZBButton::getInstance()->changeLayer(sprite.get(), holder && holder->getParent() == this ? holder.get() : this);
    removeChild(sprite.get(), true);
}

// The common end of an invitation that brought no match. A picture goes before words: when one is
// named the words are not shown. With both null the wait ends silently, as for a wait that
// something newer has replaced.
void Battle_MenuLayer::endInvitation(const char* words, const char* picture)
{
    _invitation.stop();
    _isRandomInvitePending = false;
    closeWaitSprite();
    if (picture) {
        if (e2d::Sprite* word = e2d::Sprite::create(picture)) {
            word->setPosition(e2d::Vec2(getContentSize().width / 2, getContentSize().height / 2));
            addChild(word, kOverLobbyZ);
            screens::removeAfter(word, kNoOpponentWordSeconds, true);
        }
    } else if (words) {
        AccountAlert::notice(words);
    }
}

void Battle_MenuLayer::watchInvitation(float dt)
{
    // The checks below go from the states that end the wait to the passing of time, so an answer
    // that arrives in the last frame counts before the time limit does.
    if (!_invitation.running())
        return;
    GameConfig* config = GameConfig::getInstance();
    const int ready = config->getGameReadyState();
    const std::string other = lobbyNumberText(config->getOtherUserPhoneNum());
    // Accepted: the match room's wait takes over.
    if (ready == GameConfig::kAccepted || ready >= GameConfig::kBothInRoom) {
        // The sprite is left for later in the same tick: watchMatchRoom replaces it when the
        // invitation is accepted, and tick closes it when both players are in the room.
        _invitation.stop();
        return;
    }
    // An invitation sent since, or a state this wait did not leave, is not this wait's.
    if (ready != GameConfig::kInviteSent && ready != GameConfig::kInLobby) {
        endInvitation(nullptr, nullptr);
        return;
    }
    if (ready == GameConfig::kInviteSent && other != _invitedNumber) {
        endInvitation(nullptr, nullptr);
        return;
    }
    // Back in the lobby before its end: the answer was no agreement, and says which.
    if (ready == GameConfig::kInLobby) {
        // Taking the answer also uses it up, so it cannot be mistaken for the answer to the next
        // invitation.
        const int answer = OnlineSession::takeDeclinedAnswer();
        endInvitation(answer == OnlineSession::kAnswerUnanswered ? onlinewaits::kInvitation.words
                : answer == OnlineSession::kAnswerBusy           ? onlinewaits::kBusyWords
                                                                 : onlinewaits::kRefusedWords,
            nullptr);
        return;
    }
    _invitation.advance(dt);
    if (!_invitation.ranOut())
        return;
    // Withdrawn: an answer that comes later finds the lobby open to invitations again.
    config->setGameReadyState(GameConfig::kInLobby);
    config->setOtherUserPhoneNum(nullptr);
    // Read before endInvitation, which stops the wait. The pointer leads to the description passed
    // to armInvitation, not to the running timer, so its words and picture can still be used.
    const TimedWait* ended = _invitation.wait();
    e2d::log("online lobby: %s ended unanswered after %.0f s", ended->name, ended->seconds);
    endInvitation(ended->words, ended->picture);
}

// Follows the time between an accepted invitation and the match room. The first frame in kAccepted
// shows the waiting word and starts the limit, and later frames count it down. It ends when the
// state changes, when the room proves overfull, or when time runs out; the last two send the
// player back to the public room.
void Battle_MenuLayer::watchMatchRoom(float dt)
{
    GameConfig* config = GameConfig::getInstance();
    if (config->getGameReadyState() != GameConfig::kAccepted) {
        // Left by other means (the match room reached, or a reset): its sprite says nothing now.
        if (_matchRoom.running())
            closeWaitSprite();
        _matchRoom.stop();
        return;
    }
    if (!_matchRoom.running()) {
        // Whichever wait showed, the screen now says that the match room is being entered.
        closeWaitSprite();
        // Drops an overfull report left from an earlier room, which would end this wait in its
        // next frame.
        OnlineSession::takeRoomOverfull();
        _matchRoom.start(onlinewaits::kMatchRoom);
        // Agreed over a dialog of the lobby: the buttons go back to it if no match comes. The
        // lobby is not kept as its own holder: that would keep it alive once its scene ends.
        e2d::Node* holder = buttonsHolder();
        // The holder is looked up after closeWaitSprite has passed the old sprite's buttons on;
        // earlier it could have been the sprite that is about to go.
        _waitSpriteHolder = holder != this ? holder : nullptr;
        _waitSprite = GameInviteLayer::showSentWait(this, holder, kEnteringRoomWord);
        return;
    }
    // Read in each frame of the wait, before the time check. If both happen in one frame, the
    // player is told that the room is full.
    const bool full = OnlineSession::takeRoomOverfull();
    _matchRoom.advance(dt);
    if (!full && !_matchRoom.ranOut())
        return;
    e2d::log("online lobby: %s",
        full ? "the match room holds more than the two players" : "the other player did not come to the match room");
    _matchRoom.stop();
    closeWaitSprite();
    // Back to the public room, open to invitations.
    OnlineSession::get()->connect();
    // The state leaves kAccepted here, so the next frame does not start the match-room wait again.
    config->setGameReadyState(GameConfig::kInLobby);
    config->setGameLostConnectState(GameConfig::kConnected);
    config->setOtherUserPhoneNum(nullptr);
    AccountAlert::notice(full ? onlinewaits::kRoomFullWords : onlinewaits::kMatchRoom.words);
}

// The words are kept outside the class because the lobby that will say them need not exist yet. A
// later call replaces the earlier words, and null takes them back.
void Battle_MenuLayer::sayOnOpening(const char* words) { gLobbyOpeningWords = words ? words : ""; }

void Battle_MenuLayer::tick(float dt)
{
    // Said once the lobby's scene runs: a notice presented on the screen it replaced would go
    // with that screen.
    if (!gLobbyOpeningWords.empty()) {
        // Emptied before the notice is shown, so the words are said once. The clear() is needed
        // because a moved-from string has no guaranteed content.
        const std::string words = std::move(gLobbyOpeningWords);
        gLobbyOpeningWords.clear();
        AccountAlert::notice(words);
    }
    GameConfig* config = GameConfig::getInstance();
    // With the connection lost, the invitation and match-room waits stand still, and no state is
    // acted on.
    if (config->getGameLostConnectState() == GameConfig::kConnectionLost)
        return;
    // The random search sends once its delay is over, while it is still this search.
    if (_isRandomInvitePending && _invitation.wait() == &onlinewaits::kRandomSearch) {
        // With a delay of 2.5 s the frames count it down, and the first frame that finds it at or
        // below 0 sends. The flag is cleared with the sending, so the number goes out once per
        // search.
        if (_randomInviteDelay > 0) {
            _randomInviteDelay -= dt;
        } else {
            _isRandomInvitePending = false;
            OnlineSession::get()->sendSelfPhoneNum(
                lobbyNumberText(config->getSelfUserPhoneNum()).c_str(), OnlineSession::kRandomOpponentNumber);
        }
    }
    watchInvitation(dt);
    watchMatchRoom(dt);
    // Read after both watches, since either may just have put the lobby back to kInLobby.
    const int ready = config->getGameReadyState();
    if (ready == GameConfig::kInviteReceived) {
        // Moved on before the dialog opens or the card is asked for; otherwise the next frame
        // would handle the same invitation again.
        config->setGameReadyState(GameConfig::kAnswering);
        FriendInfoDTO* known = findPlayer(lobbyNumberText(config->getOtherUserPhoneNum()));
        if (known)
            openAnswerDialog(known, PVP_InviteAgreeLayer::kAnswerSeconds);
        else
            requestPvPInfo();
    } else if (ready == GameConfig::kBothInRoom) {
        config->setGameReadyState(GameConfig::kReadinessOpen);
        // The lobby's part ends here: both waits are over and no later frame may open a second
        // readiness screen.
        unschedule(E2D_SCHEDULE_SELECTOR(Battle_MenuLayer::tick));
        _matchRoom.stop();
        closeWaitSprite();
        e2d::Node* readiness = screens::openScreenFile("pvp2_menu.sbi");
        if (!readiness) {
            e2d::log("online lobby: \"pvp2_menu.sbi\" cannot be read; the readiness screen does not open");
            return;
        }
        readiness->setLocalZOrder(kOverLobbyZ);
        ZBButton::getInstance()->changeLayer(this, readiness);
        addChild(readiness);
    }
}

void Battle_MenuLayer::requestFriendList()
{
    const std::string own = lobbyNumberText(GameConfig::getInstance()->getSelfUserPhoneNum());
    e2d::RefPtr<Battle_MenuLayer> self(this);
    // Asked for under the sign-in's overlay, the list is part of that wait.
    const bool waited = _signInWait && _signInWait->isOpen() && getChildByTag(kSignInMaskTag);
    // Kept set once a request under the overlay is out, so a further request outside it does not
    // make the timer forget the first.
    _friendListAwaited = _friendListAwaited || waited;
    const auto reply = [self, waited](e2d::network::HttpClient*, e2d::network::HttpResponse* response) {
        self->onFriendList(response, waited);
    };
    // Under the sign-in the reply is tied to that wait and lapses with it. Without one, null lets
    // the reply through however late it comes. The captured reference keeps the lobby alive until
    // then.
    usercentre::post(usercentre::kWeChatGetFriendsPath, usercentre::kTagRequestFriend, usercentre::phoneBody(own),
        reply, waited ? _signInWait : nullptr);
}

void Battle_MenuLayer::onFriendList(e2d::network::HttpResponse* response, bool awaited)
{
    if (!isOpen())
        return;
    nodes::removeTagged(this, kSignInMaskTag);
    if (awaited)
        _friendListAwaited = false;
    // Tells a player without friends from an answer that could not be read. An empty but readable
    // list still rebuilds the strip; a missing body leaves this false and gives the notice.
    bool listed = false;
    std::vector<usercentre::UserRecord> friends;
    if (usercentre::hasBody(response)) {
        const std::vector<char>& body = *response->getResponseData();
        friends = usercentre::readFriends(body.data(), body.size(), &listed);
    }
    // The strip stays as it was, and the player knows why no friend came.
    if (!listed) {
        AccountAlert::notice(kFriendListFailedNotice);
        return;
    }
    // The notice may have been closed by the player in the meantime, so it is held weakly and
    // dismissed if it still exists.
    if (const std::shared_ptr<PresentedScreen*> notice = _friendListRetryNotice.lock())
        (*notice)->dismiss();
    _friendListRetryNotice.reset();
    e2d::__Array* list = GameConfig::getInstance()->getFriendInfoDtoArray();
    // Adds the new numbers and removes none. The search covers records added in this loop too, so
    // a number that comes twice in one reply gets one card.
    for (const usercentre::UserRecord& user : friends)
        if (!findLobbyPlayer(list, user.phoneNum))
            list->addObject(lobbyRecordOf(user));
    initCommodityList();
}

void Battle_MenuLayer::requestPvPInfo()
{
    // Remembered because the other user's number may change before the reply;
    // inviterCardStillWanted compares the two.
    _inviterCardNumber = lobbyNumberText(GameConfig::getInstance()->getOtherUserPhoneNum());
    // One card at a time: the reply to an earlier one no longer counts. Counted in frames
    // whatever the connection: a leave in ready state 3 stops the rest of the lobby's tick.
    ReplyWaitRef wait = _inviterCardWait.start(onlinewaits::kInviterCard, [this] {
        if (!isOpen() || !inviterCardStillWanted())
            return;
        e2d::log("online lobby: %s did not come in %.0f s; the invitation is refused", onlinewaits::kInviterCard.name,
            onlinewaits::kInviterCard.seconds);
        endInviterCard();
    });
    e2d::RefPtr<Battle_MenuLayer> self(this);
    usercentre::post(
        usercentre::kWeChatGetUserInfoPath, usercentre::kTagRequestFriend, usercentre::phoneBody(_inviterCardNumber),
        [self](e2d::network::HttpClient*, e2d::network::HttpResponse* response) { self->onInviterCard(response); },
        std::move(wait));
}

// Answers whether the invitation being looked up is still the one on the table. It also has an
// effect: when the state or the number has moved on, it stops the wait, so a late reply is
// dropped.
bool Battle_MenuLayer::inviterCardStillWanted()
{
    GameConfig* config = GameConfig::getInstance();
    if (config->getGameReadyState() == GameConfig::kAnswering &&
        lobbyNumberText(config->getOtherUserPhoneNum()) == _inviterCardNumber)
        return true;
    _inviterCardWait.stop();
    return false;
}

void Battle_MenuLayer::endInviterCard()
{
    _inviterCardWait.stop();
    // The inviter hears at once that nobody answered, and this lobby takes invitations again.
    PVP_InviteAgreeLayer::lapseInvite();
    AccountAlert::notice(onlinewaits::kInviterCard.words);
}

void Battle_MenuLayer::onInviterCard(e2d::network::HttpResponse* response)
{
    // Three reasons to drop the reply: the lobby is shut, the time ran out and the invitation is
    // already refused, or another invitation has taken its place.
    if (!isOpen() || !_inviterCardWait.isWaiting() || !inviterCardStillWanted())
        return;
    usercentre::UserRecord user;
    const bool read = usercentre::hasBody(response) &&
        usercentre::readUserInfo(response->getResponseData()->data(), response->getResponseData()->size(), &user);
    // A readable card of another number is refused like an unreadable one, so the dialog cannot
    // show the wrong player as the inviter.
    if (!read || user.phoneNum != _inviterCardNumber) {
        e2d::log("online lobby: the answer to \"%s\" holds no card of the inviter; the invitation is refused",
            usercentre::kWeChatGetUserInfoPath);
        endInviterCard();
        return;
    }
    // Worked out before stop(), while the remaining time can still be asked for. A card that took
    // 2 s to come leaves the player 2 s less than kAnswerSeconds.
    const float waited = onlinewaits::kInviterCard.seconds - _inviterCardWait.secondsLeft();
    _inviterCardWait.stop();
    FriendInfoDTO* record = lobbyRecordOf(user);
    // Stored for findPlayer, which then opens the next invitation from this player without a
    // request.
    GameConfig::getInstance()->getPvpUserInfoDtoArray()->addObject(record);
    openAnswerDialog(record, PVP_InviteAgreeLayer::kAnswerSeconds - waited);
}
