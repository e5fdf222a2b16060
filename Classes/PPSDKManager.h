#pragma once
// The game's side of the store platform's account client: opens the platform's own account
// screen over the game.
#include "base/Ref.h"

class PPSDKManager : public e2d::Ref {
public:
    // The one manager, made on first use and kept for the process.
    static PPSDKManager* getInstance();
    virtual ~PPSDKManager() = default;
    virtual bool init() { return true; }

    // The platform's account screen; the caller uses no result.
    void OpenPPUserCenter();

protected:
    PPSDKManager() = default;
};
