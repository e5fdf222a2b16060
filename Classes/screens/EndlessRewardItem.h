#pragma once
// One reward cell of the endless screens: shows the picture its scene file gives it and
// carries the shop good it stands for; its users set IsLock and ItemDTO. It claims every touch
// that begins on the screen without swallowing it.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "data/ShopItemDTO.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

class EndlessRewardItem : public e2d::Sprite, public scenebuilder::SBMemberVariableAssigner {
public:
    E2D_CREATE_FUNC(EndlessRewardItem)
    ~EndlessRewardItem() override;

    bool init() override;
    void onEnter() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event);
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event);
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event);
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event);

    // The cell takes no named members.
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    virtual bool getIsLock() const { return IsLock; }
    virtual void setIsLock(bool lock) { IsLock = lock; }
    // Retained.
    virtual ShopItemDTO* getItemDTO() const { return ItemDTO.get(); }
    virtual void setItemDTO(ShopItemDTO* item) { ItemDTO = item; }

protected:
    EndlessRewardItem() = default;

private:
    bool IsLock = false;
    e2d::RefPtr<ShopItemDTO> ItemDTO;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(EndlessRewardItem, SpriteLoader)
