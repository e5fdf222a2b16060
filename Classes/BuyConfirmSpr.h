#pragma once
// One purchase of a shop good (root of "shop_question.sbi" for face masks, which the player
// confirms, and of "shop_question2.sbi" for every other good, which the opener hides and buys
// at once): it takes the price in gold or diamonds, delivers the good, reports it to the main
// tasks and, for diamonds, to analytics, and shows the success pop-up, the face-mask award or
// the shortage prompt. Then the opener rebuilds its list and the confirmation leaves.
#include "2d/Sprite.h"
#include "Camera/ZBButton.h"
#include "ScreenLoader.h"
#include "ShopItemDTO.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"

class BuyConfirmSpr : public e2d::Sprite, public scenebuilder::SBMemberVariableAssigner, public ZBButtonDelegate {
public:
    // The success pop-up lies this far above the confirmation, on the screen under the opener.
    static constexpr int kSuccessZ = 1300;
    // The face-mask award over the opener.
    static constexpr int kMaskAwardZ = 999;
    // The shortage prompt over the opener.
    static constexpr int kShortageZ = 12;

    E2D_CREATE_FUNC(BuyConfirmSpr)
    ~BuyConfirmSpr() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    virtual bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    virtual void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // Set to 12 by every opener; the purchase does not read it.
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    // Stored only.
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    // Stored only; not retained.
    virtual e2d::Node* getLastNode() const { return _lastNode; }
    virtual void setLastNode(e2d::Node* node) { _lastNode = node; }
    // The good being bought.
    virtual ShopItemDTO* getItemDto() const { return _itemDto.get(); }
    virtual void setItemDto(ShopItemDTO* dto) { _itemDto = dto; }
    void addButton() override;
    void removeButton() override;

    // The question picture, and for a face mask its picture and icon (children tagged 1, 2).
    void initBuyConfirmSpr();
    // The back button: the buttons go back to the opener; nothing is bought.
    void closeLayerSelector();
    // The purchase; ends by removing the confirmation from the opener.
    void buyItemSelector();
    // The analytics report of a purchase paid with diamonds.
    void costDiamondSendMessage(ShopItemDTO* dto);

    e2d::Sprite* wordSpr = nullptr;
    e2d::Sprite* btn1 = nullptr;
    e2d::Sprite* btn2 = nullptr;

protected:
    BuyConfirmSpr() = default;

private:
    // Delivers the paid good; the screen that took the buttons (the face-mask award), or null
    // when they go back to the opener.
    e2d::Node* deliver(ShopItemDTO* dto);
    e2d::Node* deliverMask(int maskId);
    // The shortage prompt over the opener with the buttons; null when none could open.
    e2d::Node* showShortage(int priceType);
    void showSuccess(int boxId, int count);

    int _boxID = 0;
    bool _isLock = false;
    e2d::Node* _lastNode = nullptr;
    e2d::RefPtr<ShopItemDTO> _itemDto;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(BuyConfirmSpr, SpriteLoader)
