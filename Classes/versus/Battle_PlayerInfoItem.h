#pragma once
// A card node the online-battle scene files may use as a root: it binds its named parts and
// holds a small record; it has no behaviour of its own. Its touch listener claims every touch
// without swallowing it, so the screen behind the card gets every touch as if it were not there.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
}
class ShopItemDTO;

class Battle_PlayerInfoItem : public e2d::Sprite,
                              public scenebuilder::SBMemberVariableAssigner,
                              public scenebuilder::NodeLoaderListener {
public:
    E2D_CREATE_FUNC(Battle_PlayerInfoItem)
    ~Battle_PlayerInfoItem() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    // Takes the eight parts below, each of its class; all must be in the file.
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;
    virtual int getMaskID() const { return _maskID; }
    virtual void setMaskID(int id) { _maskID = id; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    virtual bool getNotEnoughMoney() const { return _notEnoughMoney; }
    virtual void setNotEnoughMoney(bool shortOfMoney) { _notEnoughMoney = shortOfMoney; }
    virtual ShopItemDTO* getItemDTO() const;
    virtual void setItemDTO(ShopItemDTO* record);

    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    e2d::Sprite* nameSpr = nullptr; // nodes of the scene file's tree
    e2d::Sprite* buySpr = nullptr;
    e2d::Sprite* priceTypeSpr = nullptr;
    e2d::Sprite* iconSpr = nullptr;
    e2d::Label* priceLab = nullptr;
    e2d::Label* nameLab = nullptr;
    e2d::Sprite* alreadyGetSpr = nullptr;
    e2d::Sprite* Battle_PlayerInfoItemLockSpr = nullptr;

protected:
    Battle_PlayerInfoItem() = default;

private:
    int _maskID = 0;
    bool _isLock = false;
    bool _notEnoughMoney = false;
    e2d::RefPtr<e2d::Ref> _itemDTO;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(Battle_PlayerInfoItem, SpriteLoader)
