#pragma once
// The local field of an online battle played by the headless runner over the pack, as the
// loading screen opens it (the readiness screen's level record, the match reset), with the
// session's scripted stand-in playing the other side and the senders' recorder keeping what
// the field tells the opponent.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../../ScreenChecks.h"
#include "../../screens/panels/PanelFixture.h"
#include "base/LegacyArray.h"
#include "battle/PlayLayer.h"
#include "monsters/MonsterBase.h"
#include "toolkit/NodeSupport.h"
#include "versus/GameConfig_Opponent.h"
#include "versus/GameScene_Battle_1P.h"
#include "versus/GameScene_Battle_2P.h"
#include "versus/HudLayer_Battle_1P.h"
#include "versus/OnlineSenders.h"
#include "versus/OnlineSession.h"
#include "versus/RefreshMonsterObj.h"

namespace pvplocal {

class PvpLocalFixture : public panelstest::PanelFixture {
protected:
    void SetUp() override
    {
        PanelFixture::SetUp();
        GameConfig* config = GameConfig::getInstance();
        config->resetGameData();
        GameConfig_Opponent::getInstance()->resetGameData();
        config->setGameReadyState(GameConfig::kOpponentLevels);
        session()->reset();
        session()->connect();
        senders()->clear();
    }
    void TearDown() override
    {
        senders()->onCall = nullptr;
        runner.reset();
        stepper = nullptr;
        frame();
        GameConfig* config = GameConfig::getInstance();
        config->setGameResultState(GameConfig::kResultNone);
        config->setRefreshMonsterUDID(0);
        config->setVsGamePutMonsterArray(nullptr);
        config->setEndlessWaveCount(0);
        GameConfig_Opponent::getInstance()->setDeadLine(0.0f);
        session()->reset();
        PanelFixture::TearDown();
    }

    static ScriptedOnlineSession* session() { return ScriptedOnlineSession::shared(); }
    static RecordingOnlineSenders* senders() { return RecordingOnlineSenders::shared(); }

    // The field opened as the loading screen opens it, in its first state.
    void openField()
    {
        BattleRunSettings settings;
        settings.gameType = 2;
        settings.seed = 3;
        runner = std::make_unique<BattleRunner>(settings);
        ASSERT_TRUE(runner->start());
        battlesound::setEngine(&sounds);
        battlereports::setListener([this](float value, int udid) { reports.emplace_back(udid, value); });
        stepper = [this] { runner->step(); };
        ASSERT_NE(field(), nullptr);
    }
    // Opened and run up to the state (2 running).
    void startField(int untilState = 2)
    {
        openField();
        for (int n = 0; n < 600 && field()->getGameState() != untilState; ++n)
            frame();
        ASSERT_EQ(field()->getGameState(), untilState);
    }

    GameScene_Battle_1P* field() const { return dynamic_cast<GameScene_Battle_1P*>(runner->battle()); }
    HudLayer_Battle_1P* onlineHud() const { return dynamic_cast<HudLayer_Battle_1P*>(field()->getHud()); }

    // The recorded calls of one sender, without the sender's name.
    static std::vector<std::string> sent(const std::string& sender)
    {
        std::vector<std::string> out;
        for (const std::string& call : senders()->calls())
            if (call.compare(0, sender.size() + 1, sender + " ") == 0)
                out.push_back(call.substr(sender.size() + 1));
        return out;
    }

    // A monster the opponent sent, queued as the session queues event 17.
    static void queueSentMonster(int monsterId)
    {
        GameConfig* config = GameConfig::getInstance();
        RefreshMonsterObj* record = RefreshMonsterObj::create();
        record->setMonsterID(monsterId);
        config->getVsGamePutMonsterArray()->addObject(record);
    }

    // The field's monsters, in order.
    std::vector<MonsterBase*> monsters() const
    {
        std::vector<MonsterBase*> out;
        if (e2d::__Array* list = field()->getMonsterArray())
            for (e2d::Ref* object : *list)
                if (auto* monster = dynamic_cast<MonsterBase*>(object))
                    out.push_back(monster);
        return out;
    }
    // Every monster leaves the field (the plan's as well).
    void clearMonsters()
    {
        for (MonsterBase* monster : monsters())
            monster->removeFromParentAndCleanup(true);
        field()->getMonsterArray()->removeAllObjects();
    }
    // A plain monster of the first plan's kind at x on the field (not numbered).
    MonsterBase* placeMonster(float x, int id = 80602)
    {
        field()->addMonster(1, id, 0);
        MonsterBase* monster = monsters().back();
        monster->setPositionX(x);
        return monster;
    }
    float deathLine() const { return field()->getGame()->deathLinePos.x; }
    static float winWidth() { return e2d::Director::getInstance()->getWinSize().width; }

    int childrenTagged(int tag) const { return static_cast<int>(screenchecks::childrenTagged(field(), tag).size()); }
    template <class T> T* fieldChild() const { return nodes::firstChildOf<T>(field()); }
};

} // namespace pvplocal
