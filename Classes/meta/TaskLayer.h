#pragma once
// The task screen (root of "task_new.sbi"): the daily slots or the open main tasks as rows in
// a scroll view, switched by two tab pictures, and the back button. The banner opens it over
// the main menu or the level map; it closes onto that screen through its "fadeout" timeline.
#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Label;
class LayerColor;
class Sprite;
}

class TaskLayer : public e2d::Layer,
                  public scenebuilder::SBMemberVariableAssigner,
                  public ZBButtonDelegate,
                  public scenebuilder::SBAnimationManagerDelegate,
                  public e2d::extension::ScrollViewDelegate {
public:
    E2D_CREATE_FUNC(TaskLayer)
    ~TaskLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    // The shown list: 1 daily tasks, 2 main tasks.
    virtual int getShopPage() const { return _shopPage; }
    virtual void setShopPage(int page) { _shopPage = page; }
    void addButton() override;
    void removeButton() override;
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
    TaskLayer() = default;

private:
    int _shopPage = 1;
    e2d::RefPtr<e2d::extension::ScrollView> _scrollView;
    e2d::RefPtr<e2d::Layer> _container;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(TaskLayer, LayerLoader)
