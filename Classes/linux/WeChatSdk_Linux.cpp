/*
 * Hands out one shared instance, built on the first call.
 */
#include "linux/WeChatSdk_Linux.h"

WeChatSdk_Linux* WeChatSdk_Linux::getInstance()
{
    static WeChatSdk_Linux instance;
    return &instance;
}
