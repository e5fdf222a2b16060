#pragma once
// A registered screen class with no screen of its own: a scene file naming it reads into a
// plain layer with no named children and no buttons.
#include "2d/Layer.h"
#include "base/Macros.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/SBMemberVariableAssigner.h"
#include "toolkit/ScreenLoader.h"
#include "toolkit/ZBButton.h"

class RechargeRewardLayer : public e2d::Layer, public scenebuilder::SBMemberVariableAssigner, public ZBButtonDelegate {
public:
    E2D_CREATE_FUNC(RechargeRewardLayer)
    ~RechargeRewardLayer() override;

    bool init() override;
    // Takes no member: every name is left to the reader.
    bool onAssignSBMemberVariable(e2d::Ref* target, const char* memberVariableName, e2d::Node* node) override;
    void addButton() override;
    void removeButton() override;

protected:
    RechargeRewardLayer() = default;
};

E2D_SCREEN_LOADER(RechargeRewardLayer, LayerLoader)
