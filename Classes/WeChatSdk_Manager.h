#pragma once
// The game's side of the user centre's sign-in from a messaging-service user record; it also
// signs the player out.
#include "base/Ref.h"

class WeChatSdk_Manager : public e2d::Ref {
public:
    // The one manager, made by create on first use and kept for the process.
    static WeChatSdk_Manager* getInstance();
    // A new, autoreleased manager.
    static WeChatSdk_Manager* create();
    virtual ~WeChatSdk_Manager() = default;
    virtual bool init() { return true; }

    // Signs the player out: a new empty own record, signed-out state, no own id.
    void weChatLogOutSelector();

protected:
    WeChatSdk_Manager() = default;
};
