#pragma once
// The task screen (root of "task_new.sbi"): the daily slots or the open main tasks as rows in
// a scroll view, switched by two tab pictures, and the back button. The banner opens it over
// the main menu or the level map; it closes onto that screen through its "fadeout" timeline.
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

class TaskLayer : public ScenePanel, public e2d::extension::ScrollViewDelegate {
public:
    E2D_CREATE_FUNC(TaskLayer)

    bool init() override;
    void onEnter() override;
    // A touch ending on a tab shows its page.
    void panelTouchEnded(const TouchAt& at) override;
    // The shown list: 1 daily tasks, 2 main tasks.
    virtual int getShopPage() const { return _shopPage; }
    virtual void setShopPage(int page) { _shopPage = page; }
    void addButton() override;
    void scrollViewDidScroll(e2d::extension::ScrollView* view) override;

    // Builds the list of the shown page anew.
    void initCommodityList();
    // The back button: plays "fadeout", whose end closes the screen.
    void moveoutLayerAction();
    // Gives the buttons back to the screen beneath, refreshes it and leaves it.
    void closeLayerSelector();

    e2d::extension::ScrollView* getScrollView() const { return _scrollView.get(); }
    e2d::Layer* getContainer() const { return _container.get(); }

    e2d::Label* dailyTaskLeaveCount = nullptr;
    e2d::LayerColor* moveLayerBG = nullptr;
    e2d::Sprite* pageTag1 = nullptr;
    e2d::Sprite* pageTag2 = nullptr;
    e2d::Sprite* backToMenuBtn = nullptr;

protected:
    // A member may be missing; the timelines report to the screen from its entry on.
    TaskLayer()
        : ScenePanel("TaskLayer", Style::Plain)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { closeLayerSelector(); }

    int _shopPage = 1;
    e2d::RefPtr<e2d::extension::ScrollView> _scrollView;
    e2d::RefPtr<e2d::Layer> _container;
};

E2D_SCREEN_LOADER(TaskLayer, LayerLoader)
