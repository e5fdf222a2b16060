/*
 * Hands out one process-wide manager, whose sign-out resets the player's state in GameConfig.
 */
#include "WeChatSdk_Manager.h"

#include "FriendInfoDTO.h"
#include "GameConfig.h"

WeChatSdk_Manager* WeChatSdk_Manager::getInstance()
{
    // The initialiser runs once, so a null from create would be kept as well. The retain outlasts
    // the autorelease that create has queued.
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
    config->setUserSelfDto(FriendInfoDTO::create());
    config->setUserCenterLoginState(0);
    config->setSelfUserPhoneNum(nullptr);
}
