#pragma once
// The start-over question (root of "reset_confirm.sbi"). "No" closes it onto the screen
// beneath; "yes" wipes the progress but gold and diamonds, signs the player out and, after a
// second in which no button works, shows the opening comic again.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "data/ShopItemDTO.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

class ResetConfirmSpr : public e2d::Sprite,
                        public PanelTouches,
                        public scenebuilder::SBMemberVariableAssigner,
                        public ZBButtonDelegate {
public:
    E2D_CREATE_FUNC(ResetConfirmSpr)
    ~ResetConfirmSpr() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // Kept for the opener; the question itself reads none of them.
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    virtual e2d::Node* getLastNode() const { return _lastNode; }
    virtual void setLastNode(e2d::Node* node) { _lastNode = node; }
    virtual ShopItemDTO* getItemDto() const { return _itemDto.get(); }
    virtual void setItemDto(ShopItemDTO* dto);
    void addButton() override;
    void removeButton() override;

    // "No": the buttons go back to the screen beneath, which removes the question.
    void closeLayerSelector();
    // "Yes": the start-over.
    void gotoShop1Selector();

    e2d::Sprite* wordSpr = nullptr;
    e2d::Sprite* btn2 = nullptr;
    e2d::Sprite* btn1 = nullptr;

protected:
    ResetConfirmSpr()
        : PanelTouches(this, Space::OnScreen)
    {
    }

private:
    void showOpeningComic();

    int _boxID = 0;
    bool _isLock = false;
    e2d::Node* _lastNode = nullptr; // not retained
    e2d::RefPtr<ShopItemDTO> _itemDto;
};

E2D_SCREEN_LOADER(ResetConfirmSpr, SpriteLoader)
