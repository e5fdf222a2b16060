/*
 * Passes each device question on to the platform bridge; getDeviceFPS calls a static function
 * there, the others go through the bridge's single instance.
 */
#include "shell/QLSDK_Manager.h"

#include "linux/QLSDK_Linux.h"

QLSDK_Manager* QLSDK_Manager::getInstance()
{
    static QLSDK_Manager* instance = [] {
        QLSDK_Manager* manager = create();
        // Balances the autorelease in create(), so the manager outlives the next pool drain.
        manager->retain();
        return manager;
    }();
    return instance;
}

QLSDK_Manager* QLSDK_Manager::create()
{
    auto* manager = new QLSDK_Manager();
    manager->autorelease();
    return manager;
}

float QLSDK_Manager::getDeviceFPS()
{
    return QLSDK_Linux::deviceString();
}

int QLSDK_Manager::getSystemOpenTime()
{
    return QLSDK_Linux::getInstance()->getSystemOpenTime();
}

void QLSDK_Manager::closeRankView() { QLSDK_Linux::getInstance()->resetMenuLayerButton(); }
