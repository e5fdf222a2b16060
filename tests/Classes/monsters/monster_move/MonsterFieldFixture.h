#pragma once
// Monsters on the play field of a headless battle: the runner opens the level, and a test
// places monsters set up from their table rows in the battle's monster array.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../../battle/BattleFixture.h"
#include "../MonsterTestSupport.h"
#include "2d/Director.h"
#include "battle/BattleRunner.h"
#include "battle/PlayLayer.h"
#include "harness/CapturedOutput.h"

namespace monstermove {

// A raw value of the random stream that reads as the fraction f.
inline std::uint32_t rawFor(double f) { return static_cast<std::uint32_t>(f * 2147483648.0); }

class MonsterField : public battletest::BattleFixture {
protected:
    void TearDown() override
    {
        held.clear();
        runner.reset();
        frame(); // the battle's scene leaves with the fixture's
        GameConfig::getInstance()->setFuryDiamondAttackScale(1.0f);
        BattleFixture::TearDown();
    }

    // Opens the level and runs it through its start until the battle runs: the start path
    // runs at real time, so action times are counted at the battle's speed from there on.
    void startBattle(int levelKey = 111)
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = 3;
        runner = std::make_unique<BattleRunner>(settings);
        ASSERT_TRUE(runner->start());
        for (int n = 0; n < 240 && game()->getGameState() != GameScene::kStateRunning; ++n)
            runner->step();
        ASSERT_NE(field(), nullptr);
        ASSERT_EQ(game()->getGameState(), GameScene::kStateRunning);
    }

    GameScene* game() const { return runner->battle(); }
    PlayLayer* field() const { return game()->getGame(); }

    // A monster of the kind set up from the row, at `at` on the play field and in the
    // battle's monster array.
    template <class T> T* place(int row, e2d::Vec2 at, int z = 500)
    {
        T* monster = T::create();
        monstertest::setUpFromRow(monster, monstertest::row(row));
        monster->setPosition(at);
        field()->addChild(monster, z);
        game()->getMonsterArray()->addObject(monster);
        held.emplace_back(monster);
        return monster;
    }

    // Enough frames for `seconds` of action time at the battle's speed.
    void runFor(float actionSeconds)
    {
        const float scale = e2d::Director::getInstance()->getScheduler()->getTimeScale();
        runner->run(static_cast<int>(std::ceil(actionSeconds * 60.0f / scale)) + 1);
    }

    // The children of the play field that `before` did not have.
    std::vector<e2d::Node*> newChildren(const std::vector<e2d::Node*>& before) const
    {
        std::vector<e2d::Node*> out;
        for (e2d::Node* child : field()->getChildren()) {
            bool known = false;
            for (e2d::Node* old : before)
                known = known || old == child;
            if (!known)
                out.push_back(child);
        }
        return out;
    }
    std::vector<e2d::Node*> children() const
    {
        std::vector<e2d::Node*> out;
        for (e2d::Node* child : field()->getChildren())
            out.push_back(child);
        return out;
    }

    std::unique_ptr<BattleRunner> runner;
    // Every placed monster, held: the battle's monster pass may take one off the field while
    // a test still looks at it.
    std::vector<e2d::RefPtr<MonsterBase>> held;
};

using CapturedOutput = e2dtest::CapturedOutput;

} // namespace monstermove
