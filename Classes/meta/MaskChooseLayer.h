#pragma once
// The face-mask list (root of "mask.sbi"): every mask of the table as a cell, three to a page
// (pages read from "maskListBG.sbi"), owned masks first, then those on sale, then the locked
// ones. Two arrows slide the pages, the page points show where the list stands, the worn mask
// is marked and a touch on a cell opens its detail ("mask_single.sbi"). It opens over the main
// menu or the level map with their buttons and closes through its "fadeout" timeline.
#include "base/LegacyArray.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

class MaskDetailedInfo;

namespace e2d {
class LayerColor;
class Sprite;
}

class MaskChooseLayer : public ScenePanel, public e2d::extension::ScrollViewDelegate {
public:
    static constexpr int kCellsPerPage = 3;
    static constexpr float kSlideSeconds = 0.3f;

    E2D_CREATE_FUNC(MaskChooseLayer)
    ~MaskChooseLayer() override;

    bool init() override;
    // The timelines report to the list, which is built as the backdrop fades in.
    void onEnter() override;
    // The arrows show pressed under a finger; a touch ending on one slides the pages, on a
    // cell opens its detail.
    void panelTouchBegan(const TouchAt& at) override;
    void panelTouchMoved(const TouchAt& at) override;
    void panelTouchEnded(const TouchAt& at) override;
    void panelTouchCancelled(const TouchAt& at) override;
    // Not retained; the list never reads it.
    virtual e2d::Node* getBanner() const { return _banner; }
    virtual void setBanner(e2d::Node* banner) { _banner = banner; }
    // Created empty; nothing fills it.
    virtual e2d::__Array* getPosArray() const { return _posArray.get(); }
    virtual void setPosArray(e2d::__Array* positions) { _posArray = positions; }
    // The page shown now, from 1.
    virtual int getPageCount() const { return _pageCount; }
    virtual void setPageCount(int page) { _pageCount = page; }
    // The visible cells (MaskItem) of all pages in list order.
    virtual e2d::__Array* getMaskItemArray() const { return _maskItemArray.get(); }
    virtual void setMaskItemArray(e2d::__Array* cells) { _maskItemArray = cells; }
    // The mask whose page the list opens on.
    virtual int getChoosedID() const { return _choosedID; }
    virtual void setChoosedID(int id) { _choosedID = id; }
    void scrollViewDidScroll(e2d::extension::ScrollView* view) override;
    void scrollViewDidZoom(e2d::extension::ScrollView* view) override;
    void addButton() override;
    // The close button is hidden while another screen has the buttons.
    void removeButton() override;

    // The page of ChoosedID among the owned masks (1 when it is not owned).
    void setPageCount();
    // ChoosedID and PageCount for the page that shows the mask, owned or not (1 for a mask
    // the list does not hold); set before the list enters.
    void setPageOfMask(int maskId);
    // The detail of the mask over the list, with the buttons; null when it cannot be read.
    MaskDetailedInfo* openDetail(int maskId);
    // Builds the whole list anew on the page PageCount.
    void initmoveLayer();
    // The page point of PageCount lit, the others dark.
    void setPagePointSpr();
    // The end of a page slide.
    void moveEnd();
    // Shows the new tag of every cell whose mask is newly obtained.
    void checkNewMaskTag();
    // The close button: plays "fadeout".
    void layerMoveOutSelector();
    // The buttons go back to the parent (and its banner), the list leaves it.
    void closeLayerSelector();

    int getPageTotal() const { return _pageTotal; }
    bool getIsMoving() const { return _isMoving; }
    e2d::extension::ScrollView* getListScrollView() const { return _listScrollView.get(); }
    e2d::Layer* getListContainer() const { return _listContainer.get(); }

    e2d::Sprite* closeLayerBtn = nullptr;
    e2d::Sprite* leftMaskLayer = nullptr;
    e2d::Sprite* rightMaskLayer = nullptr;
    e2d::LayerColor* moveLayerBG = nullptr;
    e2d::Layer* pagePointLayer = nullptr;

protected:
    // A member may be missing from the file.
    MaskChooseLayer()
        : ScenePanel("MaskChooseLayer", Style::Plain)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { closeLayerSelector(); }
    // Opens the detail of every cell under the point (the list's space).
    void openCellsAt(const e2d::Vec2& point);
    void slideBy(int pages);

    e2d::Node* _banner = nullptr;
    e2d::RefPtr<e2d::__Array> _posArray;
    int _pageCount = 1;
    e2d::RefPtr<e2d::__Array> _maskItemArray;
    int _choosedID = 0;
    int _pageTotal = 0;
    bool _isMoving = false;
    e2d::RefPtr<e2d::extension::ScrollView> _listScrollView;
    e2d::RefPtr<e2d::Layer> _listContainer;
};

E2D_SCREEN_LOADER(MaskChooseLayer, LayerLoader)
