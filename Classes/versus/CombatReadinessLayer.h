#pragma once
// The readiness screen (root of "pvp2_menu.sbi"), opened over the lobby once both players are
// in their private room: the two player cards, the owned face masks eight to a page behind two
// arrows, and the dress button that equips the selected one. After a 10 s countdown of frame
// time it stores the battle's level record and closes an iris into the loading screen of the
// online battle; a lost connection stops the countdown and keeps the loading screen from starting.
#include <vector>

#include "base/LegacyArray.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class LayerColor;
class Sprite;
}
class FaceMaskInfoDTO;
class FriendItem;

class CombatReadinessLayer : public ScenePanel, public e2d::extension::ScrollViewDelegate {
public:
    static constexpr float kCountdownSeconds = 10.0f;
    static constexpr int kSlotsPerPage = 8;
    // The tag of a slot's mask icon, and of a star slot's filled star.
    static constexpr int kIconTag = 1;

    E2D_CREATE_FUNC(CombatReadinessLayer)
    ~CombatReadinessLayer() override;

    bool init() override;
    void onEnter() override;
    // The arrows show pressed under a finger; a touch ending on one turns the page, on a slot
    // selects its mask.
    void panelTouchBegan(const TouchAt& at) override;
    void panelTouchMoved(const TouchAt& at) override;
    void panelTouchEnded(const TouchAt& at) override;
    void panelTouchCancelled(const TouchAt& at) override;
    void addButton() override;
    // The slots that hold a mask icon, in grid order.
    virtual e2d::__Array* getMaskItemArray() const { return _maskItemArray.get(); }
    virtual void setMaskItemArray(e2d::__Array* slots) { _maskItemArray = slots; }
    // The selected mask's table record (a FaceMaskInfoDTO).
    virtual e2d::Ref* getChoosedItemDTO() const { return _choosedItemDTO.get(); }
    virtual void setChoosedItemDTO(e2d::Ref* record) { _choosedItemDTO = record; }
    // The page shown, from 1 (0 is the space before the first page).
    virtual int getPageCount() const { return _pageCount; }
    virtual void setPageCount(int page) { _pageCount = page; }
    virtual int getChoosedID() const { return _choosedID; }
    virtual void setChoosedID(int id) { _choosedID = id; }
    virtual int getWaveCount() const { return _waveCount; }
    virtual void setWaveCount(int count) { _waveCount = count; }

    // The dress button: the selected mask becomes the equipped one.
    void chooseMaskSelector();
    // The selected mask's name picture and stars.
    void setMaskInfoSelector();
    void tick(float dt);
    void moveEnd();
    // Builds the mask grid and the two cards.
    void initmoveLayer();
    void initPersonInfo();

    // The owned face masks (state 3 or more) in the list order of the table.
    static std::vector<FaceMaskInfoDTO*> ownedMasks();

    float getCountdownTime() const { return _countdownTime; }
    int getMaxPageCount() const { return _maxPageCount; }
    bool getIsPageMoving() const { return _isPageMoving; }
    e2d::Layer* getScrollContainer() const { return _scrollContainer.get(); }

    e2d::Label* timingLab = nullptr; // nodes of the scene file's tree
    e2d::LayerColor* moveLayerBG = nullptr;
    e2d::Sprite* leftMaskLayer = nullptr;
    e2d::Sprite* rightMaskLayer = nullptr;
    e2d::Sprite* chooseTheMask = nullptr;
    FriendItem* selfItem = nullptr;
    FriendItem* otherItem = nullptr;
    e2d::Sprite* faceMaskQualitySpr = nullptr;
    e2d::Layer* starLayer = nullptr;
    e2d::Sprite* faceMaskNameSpr = nullptr;

protected:
    // The file's timelines and backdrop are left alone.
    CombatReadinessLayer()
        : ScenePanel("CombatReadinessLayer", Style::Bound)
    {
    }

private:
    // Every member must be in the file, of its class.
    std::vector<scenemembers::Slot> members() override;
    void showCountdown();
    // Starts a page move by one page (+1 right, -1 left) unless one runs or there is no page.
    void turnPage(int step);
    // The countdown's end: the level record, the iris, then the loading screen.
    void startLoading();

    float _countdownTime = 0.0f;
    e2d::RefPtr<e2d::extension::ScrollView> _scrollView;
    e2d::RefPtr<e2d::Layer> _scrollContainer;
    e2d::RefPtr<e2d::__Array> _maskItemArray;
    e2d::RefPtr<e2d::Ref> _choosedItemDTO;
    int _pageCount = 1;
    int _maxPageCount = 1;
    int _choosedID = 0;
    int _waveCount = 0;
    bool _isPageMoving = false;
};

E2D_SCREEN_LOADER(CombatReadinessLayer, LayerLoader)
