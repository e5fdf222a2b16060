#pragma once
// The ice field (root of "Chapter4.sbi"): the map of chapter 3. It drops falling ice blocks
// onto the monsters' line at times and places drawn within ranges set per level key; the
// static getters draw them for the chosen level.
#include <array>

#include "2d/Layer.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/NodeLoaderListener.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/SceneMembers.h"
#include "toolkit/ScreenLoader.h"

namespace e2d {
class Sprite;
}

class Chapter_4 : public e2d::Layer,
                  public scenebuilder::SBMemberVariableAssigner,
                  public scenebuilder::NodeLoaderListener {
public:
    E2D_CREATE_FUNC(Chapter_4)
    ~Chapter_4() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    // The ice hazard's step while the battle runs; `battle` is the battle layer.
    void tick(float dt, e2d::Node* battle);

    // Values of the chosen level key, drawn anew at each call; 9999 outside chapter 3.
    static float geticeShootTime();
    static float getIceDropPosX();

    e2d::Sprite* cannonPoint = nullptr;
    e2d::Sprite* personPoint = nullptr;
    e2d::Sprite* monsterPoint = nullptr;
    e2d::Sprite* mineSprPoint = nullptr;
    e2d::Sprite* flag = nullptr;
    e2d::Layer* backLayer = nullptr;

    // Hazard state, set by init from the chosen level key.
    float iceCountdown = 0.0f;
    bool hasIceFall = false;
    // Hit points of every ice block of this battle.
    int iceHitCount = 0;

protected:
    Chapter_4() = default;

private:
    std::array<scenemembers::Slot, 6> anchors();
};

E2D_SCREEN_LOADER(Chapter_4, LayerLoader)
