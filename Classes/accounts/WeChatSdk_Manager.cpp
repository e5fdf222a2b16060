/*
 * Signs the player in with a user-info object and carries the result to the lobby.
 * weChatGetUDIDSelector posts the object; an answer with an id is stored in GameConfig, from which
 * changeIconSelector then brings the lobby up to date, and any other answer it receives is
 * reported to the lobby as a failure. lobbyLayer is read when the answer arrives, not when the
 * request leaves, so it must be null or point to a living layer at that time. weChatLogOutSelector
 * resets the stored state.
 */
#include "accounts/WeChatSdk_Manager.h"

#include <string>

#include "2d/Layer.h"
#include "accounts/UserCentreClient.h"
#include "accounts/UserCentreLobby.h"
#include "accounts/UserCentreProtocol.h"
#include "accounts/UserCentreReplies.h"
#include "base/LegacyArray.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "base/RefPtr.h"
#include "data/FriendInfoDTO.h"
#include "data/GameConfig.h"
#include "toolkit/ZBButton.h"
#include "versus/FriendItem.h"

WeChatSdk_Manager* WeChatSdk_Manager::getInstance()
{
    // The function runs once. A null from a failed create is kept as well and returned by later
    // calls, so there is no second attempt.
    static WeChatSdk_Manager* instance = [] {
        WeChatSdk_Manager* manager = create();
        if (manager)
            manager->retain(); // kept for the process
        return manager;
    }();
    return instance;
}

WeChatSdk_Manager* WeChatSdk_Manager::create()
{
    auto* manager = new WeChatSdk_Manager();
    if (!manager->init()) {
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

void WeChatSdk_Manager::weChatLogOutSelector()
{
    GameConfig* config = GameConfig::getInstance();
    // The player's record is replaced by a fresh one, while the friend array is emptied in place,
    // so whoever holds that array sees it empty.
    config->setUserSelfDto(FriendInfoDTO::create());
    config->setUserCenterLoginState(GameConfig::kSignedOut);
    config->setSelfUserPhoneNum(nullptr);
    if (e2d::__Array* friends = config->getFriendInfoDtoArray())
        friends->removeAllObjects();
}

// A null userInfoJson sends an empty body. If `wait` closes before the response, the function
// below does not run, so neither the sign-in nor signInFailed follows from here and the closing
// side must tell the player.
void WeChatSdk_Manager::weChatGetUDIDSelector(const char* userInfoJson, ReplyWaitRef wait)
{
    e2d::RefPtr<WeChatSdk_Manager> self(this);
    usercentre::post(usercentre::kLoginWeChatPath, usercentre::kTagAddFriend, userInfoJson ? userInfoJson : "",
        [self](e2d::network::HttpClient*, e2d::network::HttpResponse* response) {
            std::string id;
            if (!usercentre::hasBody(response) ||
                !usercentre::readWeChatId(
                    response->getResponseData()->data(), response->getResponseData()->size(), &id)) {
                e2d::log("user centre: the sign-in got no answer that signs the player in%s",
                    usercentre::hasBody(response) ? "" : " (no reply)");
                if (auto* lobby = dynamic_cast<UserCentreLobby*>(self->lobbyLayer))
                    lobby->signInFailed();
                return;
            }
            GameConfig* config = GameConfig::getInstance();
            config->setSelfUserPhoneNum(e2d::__String::create(id));
            if (FriendInfoDTO* own = config->getUserSelfDto())
                own->setFriendPhoneNum(e2d::__String::create(id));
            config->setUserCenterLoginState(GameConfig::kSignedIn);
            // Comes after the id is stored, because changeIconSelector reads it back from
            // GameConfig for the card.
            self->changeIconSelector(nullptr);
        },
        wait);
}

void WeChatSdk_Manager::changeIconSelector(e2d::Texture2D* icon)
{
    auto* lobby = dynamic_cast<UserCentreLobby*>(lobbyLayer);
    // Without a lobby there is nothing to draw; the sign-in already stored in GameConfig is
    // unaffected.
    if (!lobby)
        return;
    GameConfig* config = GameConfig::getInstance();
    FriendItem* card = lobby->getOwnUserCard();
    // A lobby without a card still has its prompt hidden and its friend list requested.
    if (card) {
        FriendInfoDTO* own = config->getUserSelfDto();
        e2d::__String* name = own ? own->getFriendName() : nullptr;
        e2d::__String* id = config->getSelfUserPhoneNum();
        // A missing name or id is passed on as null, not as an empty text.
        card->changeFriendItem(name ? name->getCString() : nullptr, id ? id->getCString() : nullptr, icon);
    }
    if (e2d::Node* prompt = lobby->getSignInPrompt())
        prompt->setVisible(false);
    lobby->requestFriendList();
    if (card)
        ZBButton::getInstance()->removeButton(card);
}
