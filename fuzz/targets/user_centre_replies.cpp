// The replies of the user centre and of the account bridge.
#include "FuzzTarget.h"
#include "accounts/UserCentreReplies.h"

#include <string>

E2D_FUZZ_TARGET(user_centre_replies)
{
    const char* body = reinterpret_cast<const char*>(data);
    usercentre::readFlags(body, size);
    std::string id;
    usercentre::readWeChatId(body, size, &id);
    usercentre::readFriends(body, size);
    usercentre::UserRecord user;
    usercentre::readUserInfo(body, size, &user);
    usercentre::readBridgeVerdict(body, size);
    return 0;
}
