#pragma once
// One page of the level map (root of "checkpointLayer.sbi"): a chapter's background, its name
// picture and its eight level icons, or, as page 5 once the campaign is cleared, the entries
// to the endless modes and the duel lobby ("bg_5.sbi"). The map walks the icons for its hit
// test; the page's own listener only forwards touches to the button manager.
#include <vector>

#include "2d/Layer.h"
#include "base/EventListenerTouch.h"
#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBAnimationManager.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

namespace e2d {
class Label;
class Sprite;
}

class CheckPointItem;

class CheckPointLayer : public e2d::Layer,
                        public scenebuilder::SBMemberVariableAssigner,
                        public ZBButtonDelegate,
                        public scenebuilder::SBAnimationManagerDelegate {
public:
    // The page of the two special modes.
    static constexpr int kModesPage = 5;

    E2D_CREATE_FUNC(CheckPointLayer)
    ~CheckPointLayer() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchMoved(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchEnded(e2d::Touch* touch, e2d::Event* event) override;
    void onTouchCancelled(e2d::Touch* touch, e2d::Event* event) override;

    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void completedAnimationSequenceNamed(const char* name) override;
    virtual int getChapterID() const { return _chapterID; }
    virtual void setChapterID(int id) { _chapterID = id; }
    // The page's buttons are registered by initChapterInfo (page 5) and by the map.
    void addButton() override;
    void removeButton() override;

    // Fills the page for page 1 to 4 (a chapter) or 5 (the special modes).
    void initChapterInfo(int page);
    // Page 5 registers its two mode buttons (nothing on the chapter pages).
    void addModeButtons();
    // True when page 5's buttons exist (they are registered while the page shows).
    bool hasModeButtons() const { return endlessButton || pvpButton; }
    // Unregisters page 5's buttons.
    void removeModeButtons();

    // The level icons in child order (the children of checkPointItemLayer).
    std::vector<CheckPointItem*> levelIcons() const;
    // The icon of the level number, null when the page has none.
    CheckPointItem* levelIcon(int level) const;
    // Plays one of the page's timelines ("fadein", "fadeout").
    void playTimeline(const char* name);

    void gotoEndlessSelector();
    void gotoPVPSelector();

    e2d::Sprite* endlessButton = nullptr;
    e2d::Sprite* pvpButton = nullptr;
    e2d::Sprite* checkPointBg = nullptr;
    e2d::Layer* checkPointItemLayer = nullptr;
    e2d::Label* checkPointName = nullptr;
    e2d::Sprite* checkPointNameSpr = nullptr;

protected:
    CheckPointLayer() = default;

private:
    void fillLevelIcon(CheckPointItem* icon, int page);
    void showTryBadge(CheckPointItem* icon, int maskId);

    int _chapterID = 0;
    e2d::RefPtr<e2d::Node> _modesScene;
    e2d::RefPtr<e2d::EventListenerTouchOneByOne> _touchListener;
};

E2D_SCREEN_LOADER(CheckPointLayer, LayerLoader)
