#pragma once
// A real campaign battle on the headless runner, with the real HUD and play field, over which
// the unlock presentation and the notices are the pack's own: the battle opens them and they
// end themselves, or a test lays a notice over the battle as a scene file naming it would.
#include <string>
#include <vector>

#include "../upgrade/BattlePurchaseFixture.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "battle/BattleRunner.h"
#include "battle/GameScene.h"
#include "meta/SkillGetGuide.h"
#include "platform/GLView.h"
#include "screens/HudLayer.h"

namespace unlocktest {

class UnlockFixture : public upgradetest::BattlePurchaseFixture {
protected:
    // The start screens a test does not look at (the demonstration, the mine offer) closed as
    // the player would, until the battle runs.
    void playToTheBattle()
    {
        for (int n = 0; n < 6 && battle()->getGameState() != GameScene::kStateRunning; ++n) {
            BattleRunner::endStartScreen(battle());
            runUntilRunning();
        }
    }
    void frontier(int chapter, int checkPoint, int difficulty)
    {
        data()->setUserChapter(chapter);
        data()->setUserCheckPoint(checkPoint);
        data()->setUserDifficulty(difficulty);
    }
    // Frames while the battle is in the state, at most `limit`.
    void runWhile(int state, int limit = 600)
    {
        for (int n = 0; n < limit && battle()->getGameState() == state; ++n)
            frame();
    }
    SkillGetGuide* presentation() const { return onBattle<SkillGetGuide>(); }
    int overHud() const { return battle()->overHudZ(); }

    // The battle's child that shows the picture, else null.
    e2d::Sprite* childShowing(const char* picture) const
    {
        for (e2d::Node* child : battle()->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child))
                if (shows(sprite, picture))
                    return sprite;
        return nullptr;
    }
    // The child of the parent that shows the picture, else null; `besides` is passed over.
    static e2d::Sprite* showing(e2d::Node* parent, const char* picture, e2d::Node* besides = nullptr)
    {
        for (e2d::Node* child : parent->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child))
                if (sprite != besides && shows(sprite, picture))
                    return sprite;
        return nullptr;
    }
    // Frames for this long on the battle's clock, which runs at the scheduler's time scale.
    void battleSeconds(float length) { frames(static_cast<int>(length * 60.0f / speed() + 0.5f)); }
    static e2d::Vec2 world(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

    // A tap at the HUD's speed button: the HUD toggles the game speed when it gets the touch.
    void tapSpeedButton()
    {
        const e2d::Vec2 at = world(hud()->gameSpeedBtn);
        touch(true, at.x, at.y);
        touch(false, at.x, at.y);
        frame();
    }
};

} // namespace unlocktest
