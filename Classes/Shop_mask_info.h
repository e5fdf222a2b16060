#pragma once
// The pop-up the shop opens on the row of a face mask the player owns (root of
// "shop_maskInfo.sbi"): the mask's description picture and icon, and one button that closes
// it. Nothing is bought or changed.
#include "2d/Sprite.h"
#include "Camera/ZBButton.h"
#include "ScreenLoader.h"
#include "ShopItemDTO.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"

class Shop_mask_info : public e2d::Sprite, public scenebuilder::SBMemberVariableAssigner, public ZBButtonDelegate {
public:
    E2D_CREATE_FUNC(Shop_mask_info)
    ~Shop_mask_info() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // The shop sets 12; not read.
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    // Stored only.
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    // Stored only; not retained.
    virtual e2d::Node* getLastNode() const { return _lastNode; }
    virtual void setLastNode(e2d::Node* node) { _lastNode = node; }
    // The face mask's shop record.
    virtual ShopItemDTO* getItemDto() const { return _itemDto.get(); }
    virtual void setItemDto(ShopItemDTO* dto) { _itemDto = dto; }
    void addButton() override;
    void removeButton() override;

    // The mask's description picture and icon.
    void initShop_mask_info();
    // The close button: the buttons go back to the shop and the pop-up leaves.
    void closeLayerSelector();

    e2d::Sprite* wordSpr = nullptr;
    e2d::Sprite* iconSpr = nullptr;
    e2d::Sprite* btn2 = nullptr;

protected:
    Shop_mask_info() = default;

private:
    int _boxID = 0;
    bool _isLock = false;
    e2d::Node* _lastNode = nullptr;
    e2d::RefPtr<ShopItemDTO> _itemDto;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(Shop_mask_info, SpriteLoader)
