#pragma once
// The endless runs' face-mask chooser: the owned masks eight to a page, turned by two touch
// areas, the description and stars of the picked mask, putting it on or taking the worn one off
// ("facemaskID"), and the start of the next wave (battle state 13). It stands over a waiting
// battle; no screen of the game opens it (its files are "endless_mask_choose.sbi" and the
// eight-cell page "endless_mask_page.sbi").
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
class MaskItem;

class EndlessChooseMaskLayer : public ScenePanel, public e2d::extension::ScrollViewDelegate {
public:
    static constexpr int kCellsPerPage = 8;
    static constexpr float kPageMoveSeconds = 0.3f;

    E2D_CREATE_FUNC(EndlessChooseMaskLayer)
    ~EndlessChooseMaskLayer() override;

    bool init() override;
    // The list and the picked mask show, then the backdrop fades in.
    void onEnter() override;
    // A touch ending on an arrow turns the page; on a cell, picks its mask.
    void panelTouchEnded(const TouchAt& touch) override;
    // The visible cells of all pages, in list order.
    virtual e2d::__Array* getMaskItemArray() const { return MaskItemArray.get(); }
    virtual void setMaskItemArray(e2d::__Array* cells) { MaskItemArray = cells; }
    // The page shown, from 1.
    virtual int getPageCount() const { return PageCount; }
    virtual void setPageCount(int page) { PageCount = page; }
    // The mask picked in the list (0: none).
    virtual int getChoosedID() const { return ChoosedID; }
    virtual void setChoosedID(int id) { ChoosedID = id; }
    // The coming wave, shown as WaveCount + 1; the opener may set it before the chooser enters.
    virtual int getWaveCount() const { return WaveCount; }
    virtual void setWaveCount(int count) { WaveCount = count; }
    void addButton() override;

    // The list of owned masks at PageCount.
    void initmoveLayer();
    void initWaveInfo();
    // The description and stars of the picked mask (mask 1 when none is picked).
    void initMaskInfo();
    void chooseTheMaskSelector();
    void removeTheMaskSelector();
    // Hands the worn mask and the battle speed to the battle beneath, which starts its wave.
    void startGameSelector();
    void moveEnd();

    // The page total of the list built last.
    int getPageTotal() const { return _pageTotal; }
    bool getIsMoving() const { return _isMoving; }
    e2d::Layer* getPageStrip() const { return _pageStrip.get(); }

    e2d::Layer* menuBG = nullptr;
    e2d::Sprite* startGame = nullptr;
    e2d::LayerColor* moveLayerBG = nullptr;
    e2d::Sprite* chooseTheMask = nullptr;
    e2d::Sprite* leftMaskLayer = nullptr;
    e2d::Sprite* rightMaskLayer = nullptr;
    e2d::Sprite* monsterDistributionPic = nullptr;
    e2d::Sprite* recommendFaceMask = nullptr;
    e2d::Sprite* recommendReason = nullptr;
    e2d::Label* waveCountLab = nullptr;
    e2d::Layer* starLayer = nullptr;
    e2d::Sprite* faceMaskNameSpr = nullptr;
    e2d::Sprite* faceMaskIntroduction1 = nullptr;
    e2d::Sprite* faceMaskIntroduction2 = nullptr;

protected:
    // The file's timelines are left alone.
    EndlessChooseMaskLayer()
        : ScenePanel("EndlessChooseMaskLayer", Style::Bound)
    {
    }

private:
    // The fifteen members must come with the file.
    std::vector<scenemembers::Slot> members() override;
    // chooseTheMask as the take-off (true) or the put-on button.
    void makeMaskButton(bool takeOff);
    // Starts a 0.3 s page move by `step` pages.
    void turnPage(int step);
    MaskItem* cellAt(unsigned int index) const;

    e2d::RefPtr<e2d::__Array> MaskItemArray;
    int PageCount = 1;
    int ChoosedID = 0;
    int WaveCount = 0;
    int _pageTotal = 0;
    bool _isMoving = false;
    e2d::RefPtr<e2d::extension::ScrollView> _scrollView;
    e2d::RefPtr<e2d::Layer> _pageStrip;
};

E2D_SCREEN_LOADER(EndlessChooseMaskLayer, LayerLoader)
