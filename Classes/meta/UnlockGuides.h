#pragma once
// The three stand-alone unlock notices of one design (roots of scene files that name them;
// no screen of the game opens one): over a battle, an icon fades in (and for double speed and
// auto-fire shrinks on its way to its HUD button), two captions fade in and out, and a timer
// hands the battle back with state 16, the buttons to the HUD, and removes the notice. They
// read and write no saved flag: those belong to the battle's level start.
#include "2d/Sprite.h"
#include "extension/ScrollView.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScenePanel.h"
#include "toolkit/ScreenLoader.h"

class GameScene;
class HudLayer;

// What the three share: the four members, the swallowed touches, the backdrop's fade and the end.
class UnlockNotice : public ScenePanel, public e2d::extension::ScrollViewDelegate {
public:
    // The backdrop fades in over 0.2 s, then the notice's own presentation starts.
    void onEnter() override;
    void addButton() override;
    // Nothing: the notice registers no buttons and unregisters none.
    void removeButton() override;

    // The pictures and the timed presentation, which ends in skillGetEnd.
    virtual void initSkillInfo() = 0;
    // The battle goes on with its level start (state 16), the HUD takes the buttons, the notice goes.
    virtual void skillGetEnd();

    e2d::Sprite* skill_GetIcon = nullptr;
    e2d::Sprite* unlockSpr = nullptr;
    e2d::Sprite* unlockWordSpr = nullptr;

protected:
    // `owner` names the class in log lines. The file's timelines are left alone.
    explicit UnlockNotice(const char* owner)
        : ScenePanel(owner, Style::Bound)
    {
    }
    // The battle beneath, or null (logged) when the parent is something else.
    GameScene* battle();
    // The battle's HUD when it is a HudLayer, else null.
    HudLayer* battleHud();
    // Runs skillGetEnd on the notice after the delay.
    void endAfter(float seconds);
    // Between the hand-over and the removal.
    virtual void onHandedBack(GameScene* scene);

private:
    std::vector<scenemembers::Slot> members() override;
};

// The mines: the mine icon shows in place while both captions show, 4.5 s.
class MineUnlockGuide : public UnlockNotice {
public:
    E2D_CREATE_FUNC(MineUnlockGuide)
    void initSkillInfo() override;

protected:
    MineUnlockGuide()
        : UnlockNotice("MineUnlockGuide")
    {
    }
};

// The double speed: the speed icon flies to the HUD's speed button (its own coordinates), 4.0 s.
class DoubleSpeedUnlockGuide : public UnlockNotice {
public:
    E2D_CREATE_FUNC(DoubleSpeedUnlockGuide)
    void initSkillInfo() override;

protected:
    DoubleSpeedUnlockGuide()
        : UnlockNotice("DoubleSpeedUnlockGuide")
    {
    }
};

// The auto-fire button with its first "x3" uses: the icon flies to the HUD's auto-fire
// button, 3.0 s; the end also shows the real count and button on the HUD.
class AutoFireUnlockGuide : public UnlockNotice {
public:
    E2D_CREATE_FUNC(AutoFireUnlockGuide)
    void initSkillInfo() override;

protected:
    AutoFireUnlockGuide()
        : UnlockNotice("AutoFireUnlockGuide")
    {
    }
    void onHandedBack(GameScene* scene) override;
};

E2D_SCREEN_LOADER(MineUnlockGuide, LayerLoader)
E2D_SCREEN_LOADER(DoubleSpeedUnlockGuide, LayerLoader)
E2D_SCREEN_LOADER(AutoFireUnlockGuide, LayerLoader)
