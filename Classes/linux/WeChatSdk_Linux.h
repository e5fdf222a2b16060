#pragma once
// The platform holder of a sign-in through the messaging app itself. There is no such app
// here and nothing starts that sign-in: its operations do nothing and its fields stay empty.
// The game signs in through WeChatSdk_Manager instead.
#include <string>

class WeChatSdk_Linux {
public:
    static WeChatSdk_Linux* getInstance();

    void WeChatLoginSel() { }
    void sendAuthRequest() { }
    void registerApp() { }

    std::string weChatToken;
    std::string weChatIcon;
    std::string weChatName;
    std::string weChatUserOpenid;
};
