#pragma once
// The mirrored opponent field on its own over the resource pack: the opponent's record and
// queues reset as the opponent's level event resets them, records queued as the session's
// receipt queues them, frames a sixtieth of a second.
#include <string>
#include <vector>

#include "../../BattleScreenFixture.h"
#include "monsters/MonsterBase.h"
#include "versus/BulletFireObj.h"
#include "versus/GameConfig_Opponent.h"
#include "versus/GameScene_Battle_2P.h"
#include "versus/HitMonsterObj.h"
#include "versus/OnlineSession.h"
#include "versus/RefreshMonsterObj.h"

namespace mirrortest {

// Monster ids of the online plan: a walker, a charger and the two wizards.
constexpr int kWalker = 80601;
constexpr int kCharger = 80607;
constexpr int kSpeedWizard = 80653;
constexpr int kHealWizard = 80654;

using Queue = e2d::__Array* (GameConfig_Opponent::*)() const;

class MirrorFixture : public battlescreens::BattleScreenFixture {
protected:
    void SetUp() override
    {
        BattleScreenFixture::SetUp();
        resetOpponent();
        opponent()->resetGameData();
        ScriptedOnlineSession::shared()->reset();
    }
    void TearDown() override
    {
        if (mirror)
            mirror->removeFromParentAndCleanup(true);
        mirror = nullptr;
        frame();
        resetOpponent();
        ScriptedOnlineSession::shared()->reset();
        GameConfig::getInstance()->setEndlessWaveCount(0);
        BattleScreenFixture::TearDown();
    }
    static void resetOpponent()
    {
        GameConfig_Opponent* o = opponent();
        o->init();
        for (auto set : {&GameConfig_Opponent::setSkill1Level, &GameConfig_Opponent::setSkill2Level,
                 &GameConfig_Opponent::setSkill3Level, &GameConfig_Opponent::setSkill4Level,
                 &GameConfig_Opponent::setFaceMaskID, &GameConfig_Opponent::setFaceMaskLevel,
                 &GameConfig_Opponent::setBulletUDID})
            (o->*set)(0);
        o->setCannonAngle(0.0f);
    }
    static GameConfig_Opponent* opponent() { return GameConfig_Opponent::getInstance(); }

    // The mirror on the running scene, created but not yet updated (state 1).
    GameScene_Battle_2P* createMirror()
    {
        mirror = GameScene_Battle_2P::create();
        EXPECT_NE(mirror, nullptr);
        scene->addChild(mirror);
        return mirror;
    }
    // The mirror past both passes through its opening, running (state 2).
    GameScene_Battle_2P* runningMirror()
    {
        createMirror();
        seconds(1.0f);
        for (int n = 0; n < 120 && mirror->getGameState() != GameScene::kStateRunning; ++n)
            frame();
        EXPECT_EQ(mirror->getGameState(), GameScene::kStateRunning);
        return mirror;
    }

    // Records as the session's receipt queues them.
    static void queue(Queue which, e2d::Ref* record) { (opponent()->*which)()->addObject(record); }
    static void spawn(int udid, int monsterId, int vsType = 0)
    {
        RefreshMonsterObj* r = RefreshMonsterObj::create();
        r->setMonsterUDID(udid);
        r->setMonsterID(monsterId);
        r->setVsType(vsType);
        queue(&GameConfig_Opponent::getRefreshMonsterArray, r);
    }
    static HitMonsterObj* about(int udid)
    {
        HitMonsterObj* r = HitMonsterObj::create();
        r->setMonsterUDID(udid);
        return r;
    }
    static BulletFireObj* shotOf(int bulletId, float angle = 0.0f)
    {
        BulletFireObj* r = BulletFireObj::create();
        r->setBulletID(bulletId);
        r->setCannonAngle(angle);
        return r;
    }
    static ssize_t waiting(Queue which) { return (opponent()->*which)()->count(); }

    // The mirror's monsters' spawn numbers in their array's order.
    std::vector<int> numbers() const
    {
        std::vector<int> out;
        if (e2d::__Array* monsters = mirror->getMonsterArray())
            for (e2d::Ref* object : *monsters)
                if (auto* monster = dynamic_cast<MonsterBase*>(object))
                    out.push_back(monster->getMonsterUDID());
        return out;
    }
    MonsterBase* numbered(int udid) const { return mirror->monsterNumbered(udid); }

    GameScene_Battle_2P* mirror = nullptr;
};

} // namespace mirrortest
