#pragma once
// The shore field (root of "Chapter3.sbi"): the map of chapter 2 and of the air-force mode.
// No hazard; its extra anchor `landPoint` marks the shore, whose world x boats, thrown
// monsters, dropped money and projectiles compare their positions with.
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

class Chapter_3 : public e2d::Layer,
                  public scenebuilder::SBMemberVariableAssigner,
                  public scenebuilder::NodeLoaderListener {
public:
    E2D_CREATE_FUNC(Chapter_3)
    ~Chapter_3() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    e2d::Sprite* cannonPoint = nullptr;
    e2d::Sprite* personPoint = nullptr;
    e2d::Sprite* monsterPoint = nullptr;
    e2d::Sprite* mineSprPoint = nullptr;
    e2d::Sprite* landPoint = nullptr;
    e2d::Sprite* flag = nullptr;

protected:
    Chapter_3() = default;

private:
    std::array<scenemembers::Slot, 6> anchors();
};

E2D_SCREEN_LOADER(Chapter_3, LayerLoader)
