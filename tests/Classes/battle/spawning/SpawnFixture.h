#pragma once
// A running campaign battle whose plan a test replaces, stepped a frame at a time with the
// automatic fire held back (no shot, no early end of the frame), and what it tells the
// opponent and the task manager. Include from another folder as "../spawning/SpawnFixture.h".
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "../BattleFixture.h"
#include "battle/BattleReports.h"
#include "battle/PlayLayer.h"
#include "monsters/MonsterBase.h"
#include "toolkit/BattleSound.h"
#include "versus/OnlineSenders.h"
#include "waves/GameWaveInfo.h"

namespace spawntest {

struct Record {
    int id;
    float time;
    int type = 1;
};

class SpawnFixture : public battletest::BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        battlesound::setEngine(&sounds);
        battlereports::setListener([this](float value, int udid) { reports.emplace_back(udid, value); });
        RecordingOnlineSenders::shared()->clear();
        GameConfig::getInstance()->setRefreshMonsterUDID(0);
        GameConfig::getInstance()->setEndlessWaveCount(0);
    }
    void TearDown() override
    {
        if (battle)
            battle->removeFromParentAndCleanup(true);
        frame();
        battlesound::setEngine(nullptr);
        battlereports::setListener(nullptr);
        RecordingOnlineSenders::shared()->clear();
        GameConfig::getInstance()->setRefreshMonsterUDID(0);
        GameConfig::getInstance()->setEndlessWaveCount(0);
        BattleFixture::TearDown();
    }

    // The level's battle in its running state, with a plan of one record that never comes due.
    GameScene* runningBattle(int chapter = 1, int checkPoint = 1, int difficulty = 1)
    {
        choose(chapter, checkPoint, difficulty);
        openBattle();
        // Until the opening iris has led into the start path (an unlock or a guide may wait there).
        for (int n = 0; n < 120 &&
             (battle->getGameState() == GameScene::kStateSetUp ||
                 battle->getGameState() == GameScene::kStateWaitingForIris);
             ++n)
            frame();
        EXPECT_NE(battle->getGameState(), GameScene::kStateWaitingForIris);
        battle->setGameState(GameScene::kStateRunning);
        director->getScheduler()->setTimeScale(battle->getSlowActionScale() * battle->getGameSpeedScale());
        usePlan({{1107, 1.0e6f}});
        return battle;
    }

    GameWaveInfo* usePlan(std::initializer_list<Record> records, std::initializer_list<Record> bosses = {})
    {
        GameWaveInfo* plan = GameWaveInfo::create();
        for (const Record& r : records)
            plan->getMonsterArray()->addObject(plan->addmonster(r.id, r.time, r.type));
        for (const Record& r : bosses)
            plan->getBossArray()->addObject(plan->addmonster(r.id, r.time, r.type));
        battle->setMonsterRefreshInfo(plan);
        return plan;
    }

    // One running frame without a shot.
    void tick()
    {
        battle->setAutoFireTimer(1.0f);
        frame();
    }
    void ticks(int count)
    {
        for (int n = 0; n < count; ++n)
            tick();
    }

    std::vector<MonsterBase*> monsters() const
    {
        std::vector<MonsterBase*> out;
        for (e2d::Ref* object : *battle->getMonsterArray())
            out.push_back(dynamic_cast<MonsterBase*>(object));
        return out;
    }
    std::vector<int> monsterIds() const
    {
        std::vector<int> out;
        for (MonsterBase* monster : monsters())
            out.push_back(monster ? monster->getMonsterID() : -1);
        return out;
    }
    static const std::vector<std::string>& sent() { return RecordingOnlineSenders::shared()->calls(); }

    battlesound::RecordingEngine sounds;
    std::vector<std::pair<int, float>> reports;
};

} // namespace spawntest
