/*
 * Creates a player record without texts or picture, with id and rank 0 and an icon state that
 * matches the empty WeChatIcon.
 */
#include "data/FriendInfoDTO.h"

FriendInfoDTO* FriendInfoDTO::create()
{
    auto* friendInfo = new FriendInfoDTO();
    if (!friendInfo->init()) {
        delete friendInfo;
        return nullptr;
    }
    friendInfo->autorelease();
    return friendInfo;
}

FriendInfoDTO::~FriendInfoDTO() = default;

bool FriendInfoDTO::init()
{
    setFriendPhoneNum(nullptr);
    setFriendName(nullptr);
    setFriendIcon(nullptr);
    setWeChatIcon(nullptr);
    setFriendID(0);
    setFriendRank(0);
    setFriendState(kIconNotLoaded);
    return true;
}
