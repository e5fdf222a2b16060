#pragma once
// The main menu (root of "menu_new.sbi", the only child of its scene): the banner on top, the
// campaign, endless and lobby entries, the campaign and face-mask progress bars and the
// carousel of the five hero looks. Its touch listener swallows and forwards a release to the
// button manager only within 10 points of its press.
#include "2d/Layer.h"
#include "2d/ProgressTimer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "extension/ScrollView.h"
#include "math/Vec2.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/SavedFigures.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Label;
class LayerColor;
class Sprite;
}

class MenuScene_1 : public e2d::Layer,
                    public PanelTouches,
                    public scenebuilder::SBMemberVariableAssigner,
                    public ZBButtonDelegate,
                    public e2d::extension::ScrollViewDelegate,
                    public scenebuilder::SBAnimationManagerDelegate {
public:
    E2D_CREATE_FUNC(MenuScene_1)
    ~MenuScene_1() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    virtual e2d::Node* getBanner() const { return _banner.get(); }
    virtual void setBanner(e2d::Node* banner) { _banner = banner; }
    void addButton() override;
    void removeButton() override;
    virtual int getFaceMaskID() const { return _faceMaskID; }
    virtual void setFaceMaskID(int id) { _faceMaskID = id; }
    virtual bool getIsFromGame() const { return _isFromGame; }
    virtual void setIsFromGame(bool fromGame) { _isFromGame = fromGame; }
    virtual bool getIsAddBanner() const { return _isAddBanner; }
    virtual void setIsAddBanner(bool add) { _isAddBanner = add; }
    // A screen added over the menu before it enters (the defeat panel's way to the upgrades or
    // the masks): it holds the buttons, so the login rewards take them from it and hand them
    // back to it.
    void setScreenOver(e2d::Node* screen) { _screenOver = screen; }

    void addBanner();
    // The two progress bars.
    void initInfo();
    // Once a frame: the bars again when a saved value changed (a mask bought over the menu).
    void update(float elapsed) override;
    // The hero-look carousel.
    void initPersonLayer();

    void startCheckPointSelector();
    void openEndlessLayerSelector();
    void checkConnectState();

    // Turns the carousel one place: dir -1 (left arrow) or +1 (right arrow).
    void movePersonLayerSelector(int dir);
    void checkEndPos(e2d::Node* icon);
    void changePicActive(e2d::Node* icon);

    // Members of the scene file's tree, bound by name.
    e2d::Sprite* checkPointBg = nullptr;
    e2d::Sprite* startCheckPoint = nullptr;
    e2d::Sprite* openEndLessBtn = nullptr;
    e2d::Sprite* openRankList = nullptr;
    e2d::Sprite* trySpr = nullptr;
    e2d::Sprite* progressBG1 = nullptr;
    e2d::Sprite* progressBG2 = nullptr;
    e2d::Label* percentLab1 = nullptr;
    e2d::Label* percentLab2 = nullptr;
    e2d::Layer* menuLayer = nullptr;
    e2d::LayerColor* personmoveLayerBG = nullptr;
    e2d::Sprite* personLeftBtn = nullptr;
    e2d::Sprite* personRightBtn = nullptr;

    e2d::ProgressTimer* getCampaignBar() const { return _campaignBar.get(); }
    e2d::ProgressTimer* getMaskBar() const { return _maskBar.get(); }
    e2d::extension::ScrollView* getPersonScrollView() const { return _personScroll.get(); }
    e2d::Node* getPersonContainer() const { return _personContainer.get(); }
    e2d::Node* getEndlessHint() const { return _endlessHint.get(); }

    // The tag of the endless hint.
    static constexpr int kHintTag = 99;

protected:
    MenuScene_1()
        : PanelTouches(this, Space::InPanel)
    {
    }
    // The person arrows show their pressed pictures while a touch is on them and turn the page
    // on their release; a swipe presses no button.
    void panelTouchBegan(const TouchAt& at) override;
    void panelTouchMoved(const TouchAt& at) override;
    bool releasesButtons(const TouchAt& at) override;
    void panelTouchEnded(const TouchAt& at) override;
    void panelTouchCancelled(const TouchAt& at) override;

private:
    void openIris();
    void openEndlessHint();
    // Removes the endless entry's hint and cancels one still to come.
    void closeEndlessHint();
    e2d::ProgressTimer* addBar(e2d::Sprite* frame, float percentage);
    // Reads a screen, adds it to the menu and hands it the menu's buttons.
    e2d::Node* openOverMenu(const char* fileName);

    e2d::RefPtr<e2d::Node> _banner;
    int _faceMaskID = 0;
    bool _isFromGame = false;
    bool _isAddBanner = true;
    e2d::RefPtr<e2d::Node> _screenOver;
    e2d::RefPtr<e2d::ProgressTimer> _campaignBar;
    e2d::RefPtr<e2d::ProgressTimer> _maskBar;
    e2d::RefPtr<e2d::extension::ScrollView> _personScroll;
    e2d::RefPtr<e2d::Layer> _personContainer;
    e2d::RefPtr<e2d::Node> _endlessHint;
    e2d::RefPtr<e2d::Node> _endlessHintDelay;
    e2d::Vec2 _touchStart;
    SavedFigures _figures;
};

E2D_SCREEN_LOADER(MenuScene_1, LayerLoader)
