/*
 * Creates and tears down a reference-counted player record, which starts with no strings, no
 * picture and zero numbers and is handed out autoreleased.
 */
#include "FriendInfoDTO.h"

#include "tables/HeldRef.h"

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

FriendInfoDTO::~FriendInfoDTO()
{
    E2D_SAFE_RELEASE(m_FriendName);
    E2D_SAFE_RELEASE(m_FriendPhoneNum);
    E2D_SAFE_RELEASE(m_FriendIcon);
    // Storing null gives up the held picture, through the same helper the setter uses.
    tables::holdRef<e2d::Texture2D>(m_WeChatIcon, nullptr);
}

void FriendInfoDTO::setWeChatIcon(e2d::Texture2D* icon)
{
    tables::holdRef(m_WeChatIcon, icon);
}

bool FriendInfoDTO::init()
{
    setFriendPhoneNum(nullptr);
    setFriendName(nullptr);
    setFriendIcon(nullptr);
    setWeChatIcon(nullptr);
    setFriendID(0);
    setFriendRank(0);
    setFriendState(0);
    return true;
}
