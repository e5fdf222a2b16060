#pragma once
// The grass field (root of "Chapter2.sbi"): the map of chapter 1 and of the combo-win
// challenge. No timed hazard; on the normal and hard levels of chapter 1 its grass hides the
// monsters that walk through it.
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

class Chapter_2 : public e2d::Layer,
                  public scenebuilder::SBMemberVariableAssigner,
                  public scenebuilder::NodeLoaderListener {
public:
    E2D_CREATE_FUNC(Chapter_2)
    ~Chapter_2() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void onNodeLoadFinished(e2d::Node* node, scenebuilder::NodeLoader* nodeLoader) override;

    e2d::Sprite* cannonPoint = nullptr;
    e2d::Sprite* personPoint = nullptr;
    e2d::Sprite* monsterPoint = nullptr;
    e2d::Sprite* mineSprPoint = nullptr;
    e2d::Sprite* volcannoFirePoint = nullptr;
    e2d::Sprite* flag = nullptr;
    e2d::Layer* backLayer = nullptr;
    // Its children are the grass sprites.
    e2d::Layer* grassLayer = nullptr;

    // The battle hides a monster within a grass sprite while this is set.
    bool hasGrass = false;

protected:
    Chapter_2() = default;

private:
    std::array<scenemembers::Slot, 8> anchors();
};

E2D_SCREEN_LOADER(Chapter_2, LayerLoader)
