#pragma once
// A campaign battle run by the headless runner up to its running state, at the real battle
// speed turned to 1 so that a frame is a sixtieth of a second of effect time, with monsters
// set up from their table rows, placed on its play field and in its monster list. Task
// reports are collected.
#include <memory>
#include <utility>
#include <vector>

#include "../../battle/BattleFixture.h"
#include "../MonsterTestSupport.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/SpriteFrameCache.h"
#include "battle/BattleReports.h"
#include "battle/BattleRunner.h"
#include "battle/PlayLayer.h"

namespace statustest {

class StatusFixture : public battletest::BattleFixture {
protected:
    void TearDown() override
    {
        held.clear();
        runner.reset();
        frame(); // the battle's scene leaves
        data()->setUserSkill2Level(0);
        BattleFixture::TearDown();
    }

    // The battle of the level key in its running state; its frames are runner steps.
    void startBattle(int levelKey)
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = 3;
        runner = std::make_unique<BattleRunner>(settings);
        ASSERT_TRUE(runner->start());
        for (int n = 0; n < 600 && runner->battle()->getGameState() != GameScene::kStateRunning; ++n)
            runner->step();
        ASSERT_EQ(runner->battle()->getGameState(), GameScene::kStateRunning);
        battle = runner->battle();
        field = battle->getGame();
        ASSERT_NE(field, nullptr);
        ASSERT_NE(battle->getMonsterArray(), nullptr);
        e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
        e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("chapter_2_fall_ice_spr.plist");
        // A freeze outlasts every test unless a test says otherwise.
        data()->setUserSkill2Level(9);
        tasks.clear();
        battlereports::setListener([this](float value, int udid) { tasks.emplace_back(udid, value); });
    }

    // A monster of the kind from its table row, standing on the walking line at x.
    template <class T> T* place(int id, float x)
    {
        T* monster = T::create();
        MonsterInfoDTO* row = monstertest::row(id);
        monstertest::setUpFromRow(monster, row);
        monster->setScale(row->getMonsterScale());
        monster->setPosition(e2d::Vec2(x, field->monsterPointPos.y));
        // Walking is not under test here: the battle's step leaves it standing.
        monster->isMoveStopped = true;
        field->addChild(monster, 500);
        battle->getMonsterArray()->addObject(monster);
        held.emplace_back(monster);
        return monster;
    }

    void steps(int count) { runner->run(count); }

    std::unique_ptr<BattleRunner> runner;
    // Every placed monster, held: the battle's monster pass may take one off the field while
    // a test still looks at it.
    std::vector<e2d::RefPtr<MonsterBase>> held;
    PlayLayer* field = nullptr;
    // (task, value) in report order
    std::vector<std::pair<int, float>> tasks;
};

// Raw values of the random stream that give the fraction r.
inline std::uint32_t raw(double r) { return static_cast<std::uint32_t>(r * 2147483648.0); }
// The fraction of the highest raw value, 0x7fffffff: a draw at the top end of the stream.
constexpr double kHighestDraw = 2147483647.0 / 2147483648.0;

} // namespace statustest
