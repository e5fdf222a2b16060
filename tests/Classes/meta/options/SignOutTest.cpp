// Signing out of the user centre: whatever a sign-in left in the session state is gone, and
// the own record is a new, empty one.
#include <gtest/gtest.h>

#include "accounts/WeChatSdk_Manager.h"
#include "base/AutoreleasePool.h"
#include "base/LegacyString.h"
#include "data/FriendInfoDTO.h"
#include "data/GameConfig.h"

namespace {

TEST(SignOut, ClearsTheOwnIdStateAndRecord)
{
    e2d::AutoreleasePool pool("sign-out");
    ASSERT_EQ(WeChatSdk_Manager::getInstance(), WeChatSdk_Manager::getInstance());
    GameConfig* config = GameConfig::getInstance();
    FriendInfoDTO* signedIn = FriendInfoDTO::create();
    signedIn->setFriendName(e2d::__String::create("player"));
    signedIn->setFriendPhoneNum(e2d::__String::create("4711"));
    config->setUserSelfDto(signedIn);
    config->setSelfUserPhoneNum(e2d::__String::create("4711"));
    config->setUserCenterLoginState(GameConfig::kSignedIn);

    for (int round = 0; round < 2; ++round) { // signing out twice is harmless
        WeChatSdk_Manager::getInstance()->weChatLogOutSelector();
        EXPECT_EQ(config->getUserCenterLoginState(), GameConfig::kSignedOut);
        EXPECT_EQ(config->getSelfUserPhoneNum(), nullptr);
        FriendInfoDTO* own = config->getUserSelfDto();
        ASSERT_NE(own, nullptr);
        EXPECT_NE(own, signedIn);
        EXPECT_EQ(own->getFriendName(), nullptr);
        EXPECT_EQ(own->getFriendPhoneNum(), nullptr);
        EXPECT_EQ(own->getFriendID(), 0);
        EXPECT_EQ(own->getFriendState(), FriendInfoDTO::kIconNotLoaded);
    }
}

} // namespace
