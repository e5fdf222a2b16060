/*
 * Passes the game's account screen request to StorePlatformClient.
 */
#include "PPSDKManager.h"

#include "linux/StorePlatformClient.h"

PPSDKManager* PPSDKManager::getInstance()
{
    // The static's initialiser runs on the first call only, so init() runs once.
    static PPSDKManager* instance = [] {
        auto* manager = new PPSDKManager();
        manager->init();
        return manager; // kept for the process
    }();
    return instance;
}

void PPSDKManager::OpenPPUserCenter() { StorePlatformClient::getInstance()->showAccountCentre(); }
