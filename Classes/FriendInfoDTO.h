#pragma once
// One player of the user centre: the signed-in player, a friend or a versus opponent.
#include "base/LegacyString.h"
#include "base/Ref.h"
#include "tables/RecordProperty.h"

namespace e2d {
class Texture2D;
}

class FriendInfoDTO : public e2d::Ref {
public:
    static FriendInfoDTO* create();
    virtual ~FriendInfoDTO();

    GAME_FIELD(int, FriendID)
    GAME_FIELD(int, FriendRank)
    GAME_FIELD_RETAIN(e2d::__String*, FriendName)
    GAME_FIELD_RETAIN(e2d::__String*, FriendPhoneNum)
    GAME_FIELD_RETAIN(e2d::__String*, FriendIcon)

protected:
    e2d::Texture2D* m_WeChatIcon = nullptr;

public:
    // The loaded picture; the record keeps it alive while it holds it.
    virtual e2d::Texture2D* getWeChatIcon() const { return m_WeChatIcon; }
    virtual void setWeChatIcon(e2d::Texture2D* icon);

    GAME_FIELD(int, FriendState)

    virtual bool init();

protected:
    FriendInfoDTO() = default;
};
