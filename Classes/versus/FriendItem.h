#pragma once
// One card of the lobby's strip and of the readiness screen ("pvp_card.sbi", and
// "pvp_card_add.sbi" for the add-friend card): a user's display name, the id under
// "VeltaID:" and a head icon. The icon is downloaded from the user's "Icon" address once per
// record, which then keeps it for every card made from it later; it is shown scaled to cover
// the placeholder and clipped to the card's head frame. Taps are the holding screen's.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "data/FriendInfoDTO.h"
#include "network/HttpClient.h"
#include "network/HttpResponse.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class Layer;
class LayerColor;
class Texture2D;
namespace extension {
class ScrollView;
}
}

class FriendItem : public e2d::Sprite, public scenebuilder::SBMemberVariableAssigner {
public:
    // Card types.
    static constexpr int kFriendCard = 1;
    static constexpr int kAddFriendCard = 2;
    static constexpr int kRandomOpponentCard = 3;
    static constexpr int kOwnUserCard = 99;

    E2D_CREATE_FUNC(FriendItem)
    ~FriendItem() override;

    void onEnter() override;
    void onExit() override;
    bool init() override;
    // Takes "nameSpr", "iconSpr", "choosedSpr" (sprites), "nameLab", "rankScoreLab",
    // "rankNumLab", "wechatName" (labels) and "headFrame" (a colour layer).
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    virtual int getMaskID() const { return _maskID; }
    virtual void setMaskID(int id) { _maskID = id; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    virtual int getCardType() const { return _cardType; }
    virtual void setCardType(int type) { _cardType = type; }
    virtual FriendInfoDTO* getItemDTO() const { return _itemDTO.get(); }
    virtual void setItemDTO(FriendInfoDTO* record) { _itemDTO = record; }

    // Shows the record and, unless the record holds its icon already, downloads it.
    void initFriendItem(FriendInfoDTO* record);
    // Each of the three may be null and then leaves its part as it is.
    void changeFriendItem(const char* name, const char* id, e2d::Texture2D* icon);
    // The icon download's answer.
    void onHttpRequestRptImg(e2d::network::HttpClient* client, e2d::network::HttpResponse* response);

    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    e2d::extension::ScrollView* getIconScrollView() const { return _iconScrollView; }
    e2d::Layer* getIconContainer() const { return _iconContainer; }

    e2d::Sprite* nameSpr = nullptr; // nodes of the scene file's tree
    e2d::Sprite* iconSpr = nullptr;
    e2d::Label* nameLab = nullptr;
    e2d::Label* rankScoreLab = nullptr;
    e2d::Label* rankNumLab = nullptr;
    e2d::Label* wechatName = nullptr;
    e2d::LayerColor* headFrame = nullptr;
    e2d::Sprite* choosedSpr = nullptr;

protected:
    FriendItem() = default;

private:
    int _maskID = 0;
    bool _isLock = false;
    int _cardType = kFriendCard;
    e2d::RefPtr<FriendInfoDTO> _itemDTO;
    // Children of headFrame (owned by the scene graph).
    e2d::extension::ScrollView* _iconScrollView = nullptr;
    e2d::Layer* _iconContainer = nullptr;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(FriendItem, SpriteLoader)
