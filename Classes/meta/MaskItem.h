#pragma once
// One cell of the face-mask list (a child of "maskListBG.sbi", tags 1 to 3): the mask's icon
// (plain, locked or grey), the frame of its quality, its name picture, the star row of its
// upgrade level, the worn mark and the new tag. The list fills it and does its hit test.
#include "2d/Sprite.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "data/FaceMaskInfo.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "scenebuilder/SpriteLoader.h"
#include "toolkit/ScreenLoader.h"

class MaskItem : public e2d::Sprite, public scenebuilder::SBMemberVariableAssigner {
public:
    // The saved states of a face mask; a mask is owned from kNewlyOwned on.
    static constexpr int kLocked = 1;
    static constexpr int kOnSale = 2;
    static constexpr int kNewlyOwned = 3;
    static constexpr int kSeen = 4;
    // The star groups by quality 1 to 4 are the children tagged 3 to 6.
    static constexpr int kFirstStarGroupTag = 3;
    // A child of a star group with this tag is never a star.
    static constexpr int kNotAStarTag = 99;

    E2D_CREATE_FUNC(MaskItem)
    ~MaskItem() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    virtual int getMaskID() const { return _maskID; }
    virtual void setMaskID(int id) { _maskID = id; }
    virtual bool getIsLock() const { return _isLock; }
    virtual void setIsLock(bool lock) { _isLock = lock; }
    // Stored only.
    virtual bool getIsCanUpgrade() const { return _isCanUpgrade; }
    virtual void setIsCanUpgrade(bool can) { _isCanUpgrade = can; }
    // The mask's table entry; null for a mask the table does not have.
    virtual FaceMaskInfoDTO* getItemDTO() const { return _itemDTO.get(); }
    virtual void setItemDTO(FaceMaskInfoDTO* dto) { _itemDTO = dto; }

    // Fills the cell for the mask; ItemDTO and IsLock are set first.
    void initMaskItem(int maskId);

    // The mask's entry of the face-mask table; null for an id the table does not have.
    static FaceMaskInfoDTO* maskEntry(int maskId);
    // The level row of the mask; a level without a row reads as level 1 (null when that is
    // missing too, or without an entry).
    static FaceMaskLevelInfo* levelRow(FaceMaskInfoDTO* mask, int level);
    // The saved level of the mask as the screens read it: a level without a row is level 1.
    static int shownLevel(FaceMaskInfoDTO* mask, int maskId);
    // The number of level rows of the mask (0 without an entry).
    static int levelRowCount(FaceMaskInfoDTO* mask);

    // The star group chosen by quality; null before initMaskItem or for a quality outside 1 to 4.
    e2d::Node* getStarGroup() const { return _starGroup; }
    // The icon sprite initMaskItem added.
    e2d::Sprite* getIcon() const { return _icon; }

    e2d::Sprite* isChooseSpr = nullptr;
    e2d::Sprite* newMaskTag = nullptr;
    e2d::Sprite* faceMaskQuality = nullptr;
    e2d::Sprite* faceMaskNameSpr = nullptr;

protected:
    MaskItem() = default;

private:
    int _maskID = 0;
    bool _isLock = false;
    bool _isCanUpgrade = true;
    e2d::RefPtr<FaceMaskInfoDTO> _itemDTO;
    e2d::Node* _starGroup = nullptr; // a child of the cell
    e2d::Sprite* _icon = nullptr;    // a child of the cell
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(MaskItem, SpriteLoader)
