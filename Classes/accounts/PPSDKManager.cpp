/*
 * Passes the store platform's confirmed user to the user centre as a sign-in, and forwards the
 * request for the platform's own account screen.
 */
#include "accounts/PPSDKManager.h"

#include "accounts/UserCentreClient.h"
#include "accounts/WeChatSdk_Manager.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "data/FriendInfoDTO.h"
#include "data/GameConfig.h"
#include "linux/PPSDKManager_Linux.h"

PPSDKManager* PPSDKManager::getInstance()
{
    static PPSDKManager* instance = [] {
        auto* manager = new PPSDKManager();
        manager->init();
        return manager; // kept for the process
    }();
    return instance;
}

void PPSDKManager::BattleLogIn(ReplyWaitRef wait)
{
    PPSDKManager_Linux* platform = PPSDKManager_Linux::getInstance();
    const char* name = platform->GetUserNameSel();
    const char* id = platform->GetUserIDSel();
    // Both texts are needed for the body. On this return wait has been passed to nobody, so no
    // answer will come through it.
    if (!name || !id) {
        e2d::log("store platform: no confirmed platform user; the user-centre sign-in is not sent");
        return;
    }
    // The own record is optional: without one only the display name is skipped, and the sign-in is
    // still sent.
    if (FriendInfoDTO* own = GameConfig::getInstance()->getUserSelfDto())
        own->setFriendName(e2d::__String::create(name));
    WeChatSdk_Manager::getInstance()->weChatGetUDIDSelector(usercentre::storeUserInfoBody(id, name).c_str(), wait);
}

void PPSDKManager::OpenPPUserCenter() { PPSDKManager_Linux::getInstance()->showPPUserCenter(); }
