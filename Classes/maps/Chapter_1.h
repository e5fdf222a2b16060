#pragma once
// The volcano field (root of "Chapter1.sbi"): the map of chapter 4 and of every level key
// whose chapter has no map of its own. Its anchors tell the play field where the cannon, the
// hero, the monsters' line, the mine and the flag are; on chapter 4 it runs two timed hazards,
// volcano bursts and ground fire, whose values per level key the static getters draw.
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
class GameScene;

class Chapter_1 : public e2d::Layer,
                  public scenebuilder::SBMemberVariableAssigner,
                  public scenebuilder::NodeLoaderListener {
public:
    E2D_CREATE_FUNC(Chapter_1)
    ~Chapter_1() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    // Every anchor must have come with the file.
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    // One frame of embers and hazards while the battle runs; `battle` is the battle layer.
    void tick(float dt, e2d::Node* battle);
    using e2d::Node::removeFromParent;
    // Action callback: removes a finished node from its parent with clean-up.
    void removeFromParent(e2d::Node* node);

    // Values of the chosen level key, drawn anew at each call; 9999 outside chapter 4.
    static float getVolcanoFireTime();
    static float getGrountFireTime();
    static float getGroundFirePosX();
    // The chance that a thrown monster lands towards the hero.
    static float getGroundFireDirFront();
    static float getGroundFireHitDistance();

    // Anchors of the scene file (weak: the map's tree holds them).
    e2d::Sprite* cannonPoint = nullptr;
    e2d::Sprite* personPoint = nullptr;
    e2d::Sprite* monsterPoint = nullptr;
    e2d::Sprite* mineSprPoint = nullptr;
    e2d::Sprite* volcannoFirePoint = nullptr;
    e2d::Sprite* flag = nullptr;
    e2d::Layer* backLayer = nullptr;

    // Hazard state, set by init.
    float volcanoTimer = 0.0f;
    float groundFireTimer = 0.0f;
    float emberTimer = 0.0f;
    bool hasVolcano = false;
    bool hasGroundFire = false;

protected:
    Chapter_1() = default;

private:
    std::array<scenemembers::Slot, 7> anchors();
    // One ball of a volcano burst: it waits, then falls along its curve onto the monsters' line.
    void launchFireBall(GameScene* scene, e2d::Node* field, float csf, float line);
};

E2D_SCREEN_LOADER(Chapter_1, LayerLoader)
