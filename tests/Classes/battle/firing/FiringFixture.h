#pragma once
// A campaign battle brought to its running state by the headless runner (no drawing, fixed
// step), with monsters of the monster kinds placed by hand in its list.
#include <memory>

#include "../BattleFixture.h"
#include "battle/BattleRunner.h"
#include "battle/Cannon.h"
#include "battle/PlayLayer.h"
#include "monsters/MonsterBase.h"
#include "skel/Bone.h"
#include "skel/SkeletonAnimation.h"

namespace firingtest {

class FiringFixture : public battletest::BattleFixture {
protected:
    void TearDown() override
    {
        runner.reset();
        frame(); // the battle's scene leaves with the fixture's
        data()->setGuideLineState(1);
        BattleFixture::TearDown();
    }

    GameScene* runningBattle(int levelKey = 111)
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = 7;
        runner = std::make_unique<BattleRunner>(settings);
        EXPECT_TRUE(runner->start());
        for (int n = 0; n < 240 && runner->battle()->getGameState() != GameScene::kStateRunning; ++n)
            runner->step();
        EXPECT_EQ(runner->battle()->getGameState(), GameScene::kStateRunning);
        battle = runner->battle();
        return battle;
    }

    Cannon* cannon() const { return battle->getCannon(); }
    // A running frame's energy step ends a fury that has no energy: set it after the frame.
    void setFury(bool on) { cannon()->setCannonMode(on ? 1 : 0); }

    // Turns the gun bone and lets the skeleton work out its world transform.
    void aimAt(float angle)
    {
        cannon()->setAngle(90.0f - angle);
        runner->step();
    }

    MonsterBase* addMonster(float x, float y, bool flier = false)
    {
        MonsterBase* monster = MonsterBase::create();
        monster->setPosition(e2d::Vec2(x, y));
        monster->setIsAirForce(flier);
        battle->getMonsterArray()->addObject(monster);
        return monster;
    }

    std::unique_ptr<BattleRunner> runner;
};

} // namespace firingtest
