/*
 * Runs the answer dialog from creation to closing. init starts the full answer time, the scene
 * file's nodes are bound by name, and onEnter writes the inviter's line, makes the countdown label
 * and schedules tick. A button press or the end of the time closes it: each path first tells the
 * session, then calls closeOntoLobby, which hands the buttons over and removes the dialog. Refusal
 * and lapse share declineInvite, so both leave the same state in GameConfig. The inviter's record
 * must be set before onEnter, which reads it.
 */
#include "versus/PVP_InviteAgreeLayer.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "2d/EventDispatcher.h"
#include "2d/Node.h"
#include "accounts/AccountAlert.h"
#include "base/EventListenerTouch.h"
#include "base/LegacyString.h"
#include "data/FriendInfoDTO.h"
#include "data/GameConfig.h"
#include "label/Label.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"
#include "versus/OnlineSession.h"

namespace {
// One table of names and fields serves both the binding of nodes and the check after loading, so a
// member added here is covered by both.
std::array<scenemembers::Slot, 3> answerMembers(PVP_InviteAgreeLayer* dialog)
{
    using scenemembers::slot;
    return {slot("agreeBtn", dialog->agreeBtn), slot("refuseBtn", dialog->refuseBtn),
        slot("inviteName", dialog->inviteName)};
}

// For a moment the places of the dialog's buttons on its parent swallow the presses that begin
// there: a press meant for a button that has just gone.
void shieldAnswerButtons(e2d::Node* parent, const std::vector<e2d::Rect>& places, int zOrder)
{
    e2d::Node* shield = e2d::Node::create();
    parent->addChild(shield, zOrder);
    auto* listener = e2d::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The places are copied into the lambda because the caller's vector is gone when a touch
    // arrives. Returning true claims the touch and, with swallowing on, keeps it from listeners
    // beneath; a press elsewhere passes through.
    listener->onTouchBegan = [places](e2d::Touch* touch, e2d::Event*) {
        for (const e2d::Rect& place : places)
            if (place.containsPoint(touch->getLocation()))
                return true;
        return false;
    };
    shield->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, shield);
    screens::removeAfter(shield, PVP_InviteAgreeLayer::kLatePressSeconds, false);
}
} // namespace

PVP_InviteAgreeLayer::~PVP_InviteAgreeLayer() = default;

bool PVP_InviteAgreeLayer::init()
{
    if (!e2d::Sprite::init())
        return false;
    setOtherInfo(nullptr);
    setIsLock(false);
    _answer.start(onlinewaits::kAnswer);
    return true;
}

void PVP_InviteAgreeLayer::onEnter()
{
    e2d::Sprite::onEnter();
    listenToPanelTouches(true);
    auto* inviter = dynamic_cast<FriendInfoDTO*>(getOtherInfo());
    // Without a stored number, a FriendInfoDTO record or the label, the text already on the label
    // stays.
    if (GameConfig::getInstance()->getOtherUserPhoneNum() && inviter && inviteName) {
        e2d::__String* name = inviter->getFriendName();
        e2d::__String* number = inviter->getFriendPhoneNum();
        const std::string line =
            std::string(name ? name->getCString() : "") + "(VeltaID:" + (number ? number->getCString() : "") + ")";
        inviteName->setString(line);
    }
    // Made once, so entering again reuses the label. It shares the name label's parent because the
    // position is copied from there: at font size 20 it sits 32 units lower.
    if (!countdown && inviteName) {
        countdown = e2d::Label::createWithSystemFont("", "sans-serif", inviteName->getSystemFontSize());
        countdown->setColor(inviteName->getColor());
        countdown->setPosition(inviteName->getPosition() - e2d::Vec2(0.0f, inviteName->getSystemFontSize() * 1.6f));
        inviteName->getParent()->addChild(countdown, inviteName->getLocalZOrder());
    }
    showCountdown();
    schedule(E2D_SCHEDULE_SELECTOR(PVP_InviteAgreeLayer::tick));
}

void PVP_InviteAgreeLayer::onExit() { e2d::Sprite::onExit(); }

bool PVP_InviteAgreeLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign("PVP_InviteAgreeLayer", answerMembers(this), name, node);
}

void PVP_InviteAgreeLayer::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("PVP_InviteAgreeLayer", answerMembers(this));
}

void PVP_InviteAgreeLayer::addButton()
{
    screens::registerButton(
        refuseBtn, [this] { refuseInviteSelector(); }, "pvp_button_refuse_friend_2.png",
        "pvp_button_refuse_friend_1.png");
    screens::registerButton(
        agreeBtn, [this] { agreeInviteSelector(); }, "pvp_button_agree_friend_2.png", "pvp_button_agree_friend_1.png");
}

void PVP_InviteAgreeLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void PVP_InviteAgreeLayer::tick(float dt)
{
    // Tested before the time advances, so the tick that uses up the last of it still updates the
    // countdown, and a later tick closes the dialog.
    if (!_answer.ranOut()) {
        _answer.advance(dt);
        showCountdown();
        return;
    }
    unschedule(E2D_SCHEDULE_SELECTOR(PVP_InviteAgreeLayer::tick));
    if (e2d::Node* parent = getParent()) {
        // Measured while the dialog is still in the tree, since closing takes the buttons away
        // with it.
        std::vector<e2d::Rect> buttons;
        for (e2d::Sprite* button : {agreeBtn, refuseBtn})
            if (button)
                buttons.push_back(screens::worldBox(button));
        shieldAnswerButtons(parent, buttons, getLocalZOrder());
    }
    // Nobody refused: the inviter hears that the invitation went unanswered.
    lapseInvite();
    closeOntoLobby();
    AccountAlert::notice(onlinewaits::kAnswer.words);
}

std::string PVP_InviteAgreeLayer::countdownWords(float secondsLeft)
{
    // The small slack absorbs float error: 3.00005 gives 3 where a plain ceil would give 4, while
    // 2.3 still gives 3. Zero or less gives 0.
    const int whole = secondsLeft > 0.0f ? static_cast<int>(std::ceil(secondsLeft - 1e-4f)) : 0;
    return std::to_string(whole) + "秒后自动拒绝";
}

void PVP_InviteAgreeLayer::showCountdown()
{
    if (countdown)
        countdown->setString(countdownWords(_answer.secondsLeft()));
}

void PVP_InviteAgreeLayer::refuseInvite() { declineInvite(&OnlineSession::refusePVPInvite); }

void PVP_InviteAgreeLayer::lapseInvite() { declineInvite(&OnlineSession::letPVPInviteLapse); }

// The member pointer is the only difference between a refusal and a lapse. The message goes out
// before the other player's number is cleared.
void PVP_InviteAgreeLayer::declineInvite(void (OnlineSession::*send)())
{
    (OnlineSession::get()->*send)();
    GameConfig* config = GameConfig::getInstance();
    config->setGameReadyState(GameConfig::kInLobby);
    config->setGameLostConnectState(GameConfig::kConnected);
    config->setOtherUserPhoneNum(nullptr);
}

void PVP_InviteAgreeLayer::refuseInviteSelector()
{
    refuseInvite();
    closeOntoLobby();
}

void PVP_InviteAgreeLayer::agreeInviteSelector()
{
    if (GameConfig::getInstance()->getGameLostConnectState() == GameConfig::kConnectionLost)
        refuseInvite();
    else
        OnlineSession::get()->agreePVPInvite();
    closeOntoLobby();
}

void PVP_InviteAgreeLayer::closeOntoLobby()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    // The stored holder counts only while it is still a child of the same parent. That parent also
    // keeps it alive once _buttonsBack is cleared.
    e2d::Node* back = _buttonsBack && _buttonsBack->getParent() == parent ? _buttonsBack.get() : parent;
    _buttonsBack = nullptr;
    ZBButton::getInstance()->changeLayer(this, back);
    // Removal may drop the last outside reference, so this one keeps the dialog alive until the
    // method returns. Callers must not touch members afterwards.
    e2d::RefPtr<PVP_InviteAgreeLayer> self(this);
    parent->removeChild(this, true);
}
