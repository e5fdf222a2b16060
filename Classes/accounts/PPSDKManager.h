#pragma once
// The game's side of the store platform's account client: signs the platform user the account
// bridge confirmed in to the user centre, through the WeChat-style sign-in, and opens the
// platform's own account screen over the game.
#include "accounts/ReplyWait.h"
#include "base/Ref.h"

class PPSDKManager : public e2d::Ref {
public:
    // The one manager, made on first use and kept for the process.
    static PPSDKManager* getInstance();
    virtual ~PPSDKManager() = default;
    virtual bool init() { return true; }

    // Sets the platform user's name as the own record's display name and sends the user-info
    // object ("openid" "pp_" + the platform user id, "nickname" the name). With no confirmed
    // platform user it sends nothing and the game goes on. The answer is the wait's.
    void BattleLogIn(ReplyWaitRef wait = nullptr);
    // The platform's account screen; the caller uses no result.
    void OpenPPUserCenter();

protected:
    PPSDKManager() = default;
};
