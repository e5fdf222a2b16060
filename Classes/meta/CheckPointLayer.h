#pragma once
// One page of the level map (root of "checkpointLayer.sbi"): a chapter's background, its name
// picture and its eight level icons, or, as page 5 once the campaign is cleared, the entries
// to the endless modes and the duel lobby ("bg_5.sbi"). The map walks the icons for its hit
// test; the page's own listener only forwards touches to the button manager.
#include <vector>

#include "base/RefPtr.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Label;
class Sprite;
}

class CheckPointItem;

class CheckPointLayer : public ScenePanel {
public:
    // The page of the two special modes.
    static constexpr int kModesPage = 5;

    E2D_CREATE_FUNC(CheckPointLayer)
    ~CheckPointLayer() override;

    bool init() override;
    // The timelines report to the page.
    void onEnter() override;
    virtual int getChapterID() const { return _chapterID; }
    virtual void setChapterID(int id) { _chapterID = id; }
    // The page's buttons are registered by initChapterInfo (page 5) and by the map.
    void addButton() override;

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
    // The map beneath takes the touches too: it walks the icons.
    CheckPointLayer()
        : ScenePanel("CheckPointLayer", Style::Lenient)
    {
        passTouchesOn();
    }

private:
    std::vector<scenemembers::Slot> members() override;
    // The end of "fadeout": the page leaves the map.
    void fadedOut() override;
    void fillLevelIcon(CheckPointItem* icon, int page);
    void showTryBadge(CheckPointItem* icon, int maskId);

    int _chapterID = 0;
    e2d::RefPtr<e2d::Node> _modesScene;
};

E2D_SCREEN_LOADER(CheckPointLayer, LayerLoader)
