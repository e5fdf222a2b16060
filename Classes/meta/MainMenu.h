#pragma once
// The weapon-upgrade panel (root of "menu.sbi"): one UpgradeItem row per shell skill under
// upgradeItemLayer (the row's tag is its skill id), a close button and a dark backdrop. It is
// added over the main menu, the level map or the face-mask list and takes every touch; a touch
// released on a row's info button opens that skill's info pop-up. Closing refreshes the
// banner of the screen beneath.
#include "2d/Sprite.h"
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/SavedFigures.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

class MainMenu : public ScenePanel, public e2d::extension::ScrollViewDelegate {
public:
    E2D_CREATE_FUNC(MainMenu)

    bool init() override;
    // The rows are built as the backdrop fades in.
    void onEnter() override;
    // A touch ending on a row's info button also opens its pop-up.
    void panelTouchEnded(const TouchAt& at) override;

    virtual e2d::Node* getBanner() const { return _banner; }
    virtual void setBanner(e2d::Node* banner) { _banner = banner; }
    void addButton() override;

    // The close button: plays "fadeout", whose end closes the panel.
    void layerMoveOutSelector();
    // Hands the buttons back to the parent, refreshes its banner and removes the panel.
    void closeLayerSelector();
    // Rebuilds every row for the current levels and gold: screens closing over the panel call it.
    void initUpgradeItemLayer();
    // The rows follow the saved gold, levels and guide state once a frame: a reward or a
    // purchase made over the panel shows on its prices, hands and words at once.
    void update(float dt) override;
    // Removes the node from its parent with cleanup (an action sequence's last step).
    void removeFromParent(e2d::Node* node);
    using e2d::Node::removeFromParent;

    e2d::Layer* upgradeItemLayer = nullptr;
    e2d::Sprite* closeLayerBtn = nullptr;

protected:
    MainMenu()
        : ScenePanel("MainMenu", Style::Timelined)
    {
    }

private:
    // The three members must come with the file.
    std::vector<scenemembers::Slot> members() override;
    void fadedOut() override { closeLayerSelector(); }
    // The info pop-up of the row whose info button holds the point, if any.
    void openSkillInfoAt(const e2d::Vec2& point);

    // What the rows were last built from.
    struct RowInputs {
        int gold = 0;
        int levels[4] = {};
        int normalShellState = 0;
        bool operator==(const RowInputs& other) const;
    };
    static RowInputs readRowInputs();

    e2d::Node* _banner = nullptr; // not retained: the banner belongs to the screen beneath
    SavedFigures _figures;
    RowInputs _builtFrom;
};

E2D_SCREEN_LOADER(MainMenu, LayerLoader)
