#pragma once
// The campaign level map (root of "map.sbi", the only content of its scene): one chapter page
// at a time under the menu banner, two arrows to page through the chapters (and page 5, the
// special modes, once the campaign is cleared), the level pop-up for an unlocked icon and a
// few start-up pop-ups on entering. Entered from a battle it opens an iris over the page, and
// after the player's first defeat it opens the task screen once.
#include "base/RefPtr.h"
#include "math/Vec2.h"
#include "meta/CheckPointLayer.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class CheckPointChooseLayer : public ScenePanel {
public:
    // The tag of the lock prompt on the map.
    static constexpr int kLockPromptTag = 1024;
    // The tag of the guide hands the map takes away before the level pop-up opens.
    static constexpr int kHandTag = 99;
    // Seconds after entering or a page step before level icons take touches.
    static constexpr float kReadySeconds = 2.0f;

    E2D_CREATE_FUNC(CheckPointChooseLayer)
    ~CheckPointChooseLayer() override;

    bool init() override;
    void onEnter() override;
    // A touch ending on an unlocked level icon opens its pop-up.
    void panelTouchEnded(const TouchAt& at) override;

    virtual e2d::Node* getBanner() const { return _banner.get(); }
    virtual void setBanner(e2d::Node* banner) { _banner = banner; }
    // The two arrows, and page 5's mode buttons while page 5 shows.
    void addButton() override;
    virtual bool getIsFromGame() const { return _isFromGame; }
    virtual void setIsFromGame(bool fromGame) { _isFromGame = fromGame; }

    // The page to show and the guide to level 1, set by an opener before the map enters.
    int getCurrentPage() const { return _currentPage; }
    void setCurrentPage(int page) { _currentPage = page; }
    bool getIsGuideToFirstLevel() const { return _isGuideToFirstLevel; }
    void setIsGuideToFirstLevel(bool guide) { _isGuideToFirstLevel = guide; }
    bool getIsPageReady() const { return _isPageReady; }
    CheckPointLayer* getCurrentPageLayer() const { return _currentPageLayer.get(); }
    e2d::Vec2 getRightArrowPos() const { return _rightArrowPos; }

    // The page shown fills its level icons again (after a screen over the map changed what
    // they show: a claimed task, a renewed daily slot).
    void refreshLevelIcons();

    void addBanner();
    // Builds the first page.
    void addCheckPoint();
    void changeCheckPointLeft();
    void changeCheckPointRight();
    // Stops the parent's actions, reads the page of CurrentPage and adds it to the parent.
    void newLayerFadeIn(e2d::Node* parent);

    // Fades a subtree to the opacity: a label or progress timer is faded and not descended
    // into; otherwise the children first, then the node itself when it is a sprite.
    static void runChildOpacityAction(e2d::Node* node, int opacity, float seconds);
    // The same walk with an immediate opacity; only labels stop the descent.
    static void setChildOpacity(e2d::Node* node, int opacity);
    // Closes a pop-up that lies on the map or on the main menu: the buttons go back to the
    // parent and its banner, the parent removes the pop-up.
    static void removeFromParent(e2d::Node* popup);
    using e2d::Node::removeFromParent;

    e2d::Sprite* rightMaskLayer = nullptr;
    e2d::Sprite* leftMaskLayer = nullptr;

protected:
    CheckPointChooseLayer()
        : ScenePanel("CheckPointChooseLayer", Style::Lenient)
    {
    }

private:
    std::vector<scenemembers::Slot> members() override;
    void startReadyDelay();
    void openIrisOver(CheckPointLayer* page);
    void openStartupPopups(bool fromGame);
    void stepPage(int next);
    void registerArrow(e2d::Sprite* arrow);
    void hideArrow(e2d::Sprite* arrow);
    void levelHitTest(const e2d::Vec2& point);

    e2d::RefPtr<e2d::Node> _banner;
    bool _isPageReady = false;
    bool _isGuideToFirstLevel = false;
    int _currentPage = 1;
    e2d::Vec2 _rightArrowPos;
    e2d::RefPtr<CheckPointLayer> _currentPageLayer;
    bool _isFromGame = false;
    e2d::RefPtr<e2d::Node> _readyDelay;
};

E2D_SCREEN_LOADER(CheckPointChooseLayer, LayerLoader)
