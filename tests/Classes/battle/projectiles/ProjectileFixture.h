#pragma once
// A campaign battle run by the headless runner (no drawing) at a fixed step, in its running
// state, with the scheduler's time scale set back to 1 so that a launch runs on the step
// itself. Projectiles are placed on its play field and launched by hand; they are not entered
// in the battle's projectile list, so the hit pass leaves them alone.
#include <memory>
#include <vector>

#include "../BattleFixture.h"
#include "battle/BattleRunner.h"
#include "battle/CDBulletFireAction.h"
#include "battle/CannonBall.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"

namespace projectiletest {

// A kind made without its init (whose picture is not made yet), autoreleased: enough to fly.
template <class Kind> Kind* made()
{
    auto* kind = new Kind();
    kind->autorelease();
    return kind;
}

class ProjectileFixture : public battletest::BattleFixture {
protected:
    void TearDown() override
    {
        // A projectile's spin holds it in the action manager until its actions stop: one that
        // never joined the field is let go here.
        for (const auto& ball : kept)
            ball->stopAllActions();
        kept.clear();
        runner.reset();
        frame(); // the battle's scene leaves
        GameConfig::getInstance()->setIsChallengeEpicMode(false);
        GameConfig::getInstance()->setGameSetFPS(60.0f);
        BattleFixture::TearDown();
    }

    // Starts level 111 at the step and frame-rate setting and runs it to its running state.
    void startBattle(float step = 0.025f, int fps = 60)
    {
        BattleRunSettings settings;
        settings.levelKey = 111;
        settings.seed = 7;
        settings.step = step;
        settings.fps = fps;
        runner = std::make_unique<BattleRunner>(settings);
        ASSERT_TRUE(runner->start());
        for (int n = 0; n < 400 && runner->battle()->getGameState() != GameScene::kStateRunning; ++n)
            runner->step();
        ASSERT_EQ(runner->battle()->getGameState(), GameScene::kStateRunning);
        director->getScheduler()->setTimeScale(1.0f);
    }

    PlayLayer* field() const { return runner->battle()->getGame(); }

    // Puts the projectile on the play field at the place.
    template <class Ball> Ball* place(Ball* ball, e2d::Vec2 at = e2d::Vec2(200.0f, 300.0f))
    {
        EXPECT_NE(ball, nullptr);
        if (!ball)
            return nullptr;
        field()->addChild(ball);
        ball->setPosition(at);
        return ball;
    }

    // A projectile the test keeps off the field.
    template <class Ball> Ball* keep(Ball* ball)
    {
        if (ball)
            kept.emplace_back(ball);
        return ball;
    }

    static CDBulletFireAction* arcOf(e2d::Node* ball)
    {
        return dynamic_cast<CDBulletFireAction*>(ball->getActionByTag(CannonBall::kFlightTag));
    }
    static CDBulletFireFuryAction* lineOf(e2d::Node* ball)
    {
        return dynamic_cast<CDBulletFireFuryAction*>(ball->getActionByTag(CannonBall::kFlightTag));
    }

    std::unique_ptr<BattleRunner> runner;
    std::vector<e2d::RefPtr<CannonBall>> kept;
};

} // namespace projectiletest
