#pragma once
// A pop-up of one shop good over the screen that opened it (the roots of "shop_question.sbi",
// "shop_question2.sbi" and "shop_maskInfo.sbi"): the good's record, every touch passed to the
// buttons it took from the opener, and the close that hands them back. Each kind shows its
// own pictures as it enters and registers its own buttons.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "data/ShopItemDTO.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ZBButton.h"

class ShopGoodPopup : public e2d::Sprite,
                      public PanelTouches,
                      public scenebuilder::SBMemberVariableAssigner,
                      public ZBButtonDelegate {
public:
    ~ShopGoodPopup() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Set to 12 by every opener; not read.
    virtual int getBoxID() const { return _boxID; }
    virtual void setBoxID(int id) { _boxID = id; }
    // Stored only.
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    // Stored only; not retained.
    virtual e2d::Node* getLastNode() const { return _lastNode; }
    virtual void setLastNode(e2d::Node* node) { _lastNode = node; }
    // The good.
    virtual ShopItemDTO* getItemDto() const { return _itemDto.get(); }
    virtual void setItemDto(ShopItemDTO* dto) { _itemDto = dto; }
    void removeButton() override;

    // The buttons go back to the opener and the pop-up leaves it.
    void closeLayerSelector();

    // The face mask of a mask good: its record's amount, truncated.
    static int maskIdOf(const ShopItemDTO* dto);
    // A face mask's description picture and icon (a missing sprite shows nothing).
    static void showMaskPictures(int maskId, e2d::Sprite* description, e2d::Sprite* icon);

protected:
    ShopGoodPopup()
        : PanelTouches(this, Space::OnScreen)
    {
    }
    // Shows the good's pictures: run as the pop-up enters, once it listens to touches.
    virtual void fill() = 0;

private:
    int _boxID = 0;
    bool _isLock = false;
    e2d::Node* _lastNode = nullptr;
    e2d::RefPtr<ShopItemDTO> _itemDto;
};
