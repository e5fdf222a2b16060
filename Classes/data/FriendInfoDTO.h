#pragma once
// One player of the user centre: the signed-in player, a friend or a versus opponent.
#include "base/LegacyString.h"
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"
#include "renderer/Texture2D.h"

class FriendInfoDTO : public e2d::Ref {
public:
    // The values of FriendState: whether WeChatIcon holds the downloaded head icon.
    enum IconState : int {
        kIconNotLoaded = 0,
        kIconLoaded = 1,
    };

    static FriendInfoDTO* create();
    virtual ~FriendInfoDTO();

    GAME_FIELD(int, FriendID)
    GAME_FIELD(int, FriendRank)
    GAME_FIELD_RETAIN(e2d::__String*, FriendName)
    GAME_FIELD_RETAIN(e2d::__String*, FriendPhoneNum)
    GAME_FIELD_RETAIN(e2d::__String*, FriendIcon)
    // The loaded picture; the record keeps it alive while it holds it.
    GAME_FIELD_RETAIN(e2d::Texture2D*, WeChatIcon)

    GAME_FIELD(int, FriendState)

    virtual bool init();

protected:
    FriendInfoDTO() = default;
};
