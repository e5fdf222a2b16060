#pragma once
// Demonstration 3 (root of "GuideLayer3.sbi"): automatic fire and fury. After one drag without
// a shot the hero fires by himself at the leftmost monster on a countdown of his own; once a
// monster walks past the fury line he fires faster and harder, plays "violent", smoke rises
// behind and in front of him and the tip picture is swapped. The script ends at step 4.
#include "base/Macros.h"
#include "scenebuilder/LayerLoader.h"
#include "toolkit/ScreenLoader.h"
#include "tutorials/Guide_Base.h"

namespace e2d {
class SpriteBatchNode;
}

class Guide_3 : public Guide_Base {
public:
    E2D_CREATE_FUNC(Guide_3)

    static constexpr int kEndStep = 4;
    // The smoke puffs' tag.
    static constexpr int kPuffTag = 4;

    bool init() override;
    // The step, the pass with its fury test, the smoke and the automatic-fire countdown.
    void tick(float dt) override;
    // One automatic shot, in steps 2 and 3 only.
    void autoFire(float dt);
    // One shot at the leftmost monster, harder in fury.
    void cannonFire() override;
    // Action callback: the tip shows its second picture and fades in.
    void changeTipSpr();

    e2d::Sprite* furyLine = nullptr;
    e2d::Vec2 furyLinePos;
    e2d::Sprite* tipSpr = nullptr;
    float autoFireTimer = 0.8f;
    float autoFireTime = 0.8f;
    e2d::SpriteBatchNode* backSmokeBatch = nullptr;
    e2d::SpriteBatchNode* frontSmokeBatch = nullptr;
    float smokeTimer = 0.04f;
    bool isFury = false;
    bool tipChanged = false;

protected:
    Guide_3();
    const char* className() const override { return "Guide_3"; }
    std::vector<scenemembers::Slot> memberSlots() override;
    void afterHero() override;
    void afterShotConstants() override;
    void addMonsters() override;
    void afterLandingMark() override;
    void runStep(float dt) override;
    void battlePass(float dt) override;
    void afterWalk(MonsterBase* monster, float dt) override;

private:
    void startFury();
    void addSmoke(float dt);
    void addPuff(e2d::SpriteBatchNode* batch, float spread, float rise, float fade);
    // Whether a monster stood beyond the fury line in this tick's pass.
    bool m_BeyondLine = false;
};

E2D_SCREEN_LOADER(Guide_3, LayerLoader)
