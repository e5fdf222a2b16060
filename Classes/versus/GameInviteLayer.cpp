/*
 * Runs the dialog that invites the friend chosen in the lobby to a battle. Its two buttons either
 * close it or send the invitation, and sending replaces the dialog with a waiting sprite that
 * removes itself after a fixed time. The buttons are kept in the shared ZBButton, so each step
 * hands them to the next layer with changeLayer before the old layer leaves the tree.
 */
#include "versus/GameInviteLayer.h"

#include <array>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "data/FriendInfoDTO.h"
#include "data/GameConfig.h"
#include "toolkit/LoadingMaskSprite.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenSupport.h"
#include "versus/Battle_MenuLayer.h"
#include "versus/OnlineSession.h"

namespace {
// Both the assignment by name and the completeness check after loading use this one table, so a
// new member is added here once, with the array size raised to match.
std::array<scenemembers::Slot, 2> inviteMembers(GameInviteLayer* dialog)
{
    using scenemembers::slot;
    return {slot("closeBtn", dialog->closeBtn), slot("sendInviteBtn", dialog->sendInviteBtn)};
}
} // namespace

GameInviteLayer::~GameInviteLayer() = default;

bool GameInviteLayer::init()
{
    if (!e2d::Sprite::init())
        return false;
    setIsLock(false);
    return true;
}

void GameInviteLayer::onEnter()
{
    e2d::Sprite::onEnter();
    listenToPanelTouches(true);
}

void GameInviteLayer::onExit() { e2d::Sprite::onExit(); }

bool GameInviteLayer::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign("GameInviteLayer", inviteMembers(this), name, node);
}

void GameInviteLayer::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("GameInviteLayer", inviteMembers(this));
}

void GameInviteLayer::addButton()
{
    // The callbacks capture a bare this and do not keep the dialog alive, so they must not be
    // called after it is gone.
    screens::registerButton(
        closeBtn, [this] { closeLayerSelector(); }, "back_12.png", "back_11.png");
    screens::registerButton(
        sendInviteBtn, [this] { sendGameInviteSelector(); }, "pvp_button_add_game_2.png", "pvp_button_add_game_1.png");
}

void GameInviteLayer::removeButton() { ZBButton::getInstance()->removeAllbutton(); }

void GameInviteLayer::closeLayerSelector()
{
    e2d::Node* parent = getParent();
    if (!parent)
        return;
    ZBButton::getInstance()->changeLayer(this, parent);
    // Removal from the parent may drop the last reference while this method is still running; the
    // local one keeps the dialog until it returns.
    e2d::RefPtr<GameInviteLayer> self(this);
    parent->removeChild(this, true);
}

void GameInviteLayer::sendGameInviteSelector()
{
    GameConfig* config = GameConfig::getInstance();
    e2d::__String* own = config->getSelfUserPhoneNum();
    // The choice is read from the parent, so the dialog must be a direct child of the lobby. With
    // another parent, no chosen friend or no own number, the tap does nothing and the dialog stays
    // open.
    auto* lobby = dynamic_cast<Battle_MenuLayer*>(getParent());
    auto* chosen = lobby ? dynamic_cast<FriendInfoDTO*>(lobby->getChooseItemDTO()) : nullptr;
    if (!own || !chosen)
        return;
    if (!OnlineSession::get()->canSend()) {
        // The dialog goes first: the notice takes the lobby's buttons, not the dialog's.
        e2d::RefPtr<Battle_MenuLayer> keep(lobby);
        // The dialog may be destroyed when this call returns, so only the local reference to the
        // lobby is used afterwards.
        closeLayerSelector();
        keep->sayIfNotConnected();
        return;
    }
    e2d::__String* friendNumber = chosen->getFriendPhoneNum();
    config->setGameReadyState(GameConfig::kInviteSent);
    OnlineSession::get()->sendSelfPhoneNum(own->getCString(), friendNumber ? friendNumber->getCString() : "");
    config->setOtherUserPhoneNum(friendNumber);

    e2d::RefPtr<GameInviteLayer> self(this);
    lobby->invitationSent(friendNumber ? friendNumber->getCString() : "", showSentWait(lobby, this, nullptr));
    // The dialog is removed directly, not through closeLayerSelector, which would hand the buttons
    // to the lobby; showSentWait passes them to the waiting sprite.
    lobby->removeChild(this, true);
}

// Opens the waiting sprite centred over parent and moves the buttons to it from the given layer. A
// null word keeps the picture from the scene file; the result is null if the file holds no such
// sprite.
LoadingMaskSprite* GameInviteLayer::showSentWait(e2d::Node* parent, e2d::Node* from, const char* word)
{
    auto* wait = dynamic_cast<LoadingMaskSprite*>(screens::openScreenFile("PVP_game_send_success.sbi"));
    if (!wait) {
        e2d::log("online lobby: \"PVP_game_send_success.sbi\" holds no waiting sprite");
        return nullptr;
    }
    wait->setLocalZOrder(12);
    ZBButton::getInstance()->changeLayer(from, wait);
    parent->addChild(wait);
    if (word)
        screens::showPicture(wait->wordSpr, word);
    const e2d::Size area = parent->getContentSize();
    wait->setPosition(e2d::Vec2(area.width / 2, area.height / 2));
    // The timer runs on the waiting sprite itself, so it ends with that sprite if something else
    // removes it with cleanup first. That is why the callback can capture a bare pointer.
    wait->runAction(e2d::Sequence::create(e2d::DelayTime::create(kWaitSeconds), e2d::CallFunc::create([wait] {
        e2d::Node* holder = wait->getParent();
        if (!holder)
            return;
        ZBButton::getInstance()->changeLayer(wait, holder);
        // Removing the sprite also stops the action that is running this callback, so a reference
        // holds the sprite until the removal is done.
        e2d::RefPtr<LoadingMaskSprite> keep(wait);
        holder->removeChild(wait, true);
    }),
        nullptr));
    return wait;
}
