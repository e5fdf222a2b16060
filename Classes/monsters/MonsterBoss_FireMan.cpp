/*
 * Drives a boss that does two jobs in the same move call. One is an escort plan: waveTimer
 * advances and takeDueRecords shifts the spawn records whose time has passed into
 * RefreshMonsterArray. The other is the cast cycle, whose cast callback, addMonsterSelector, asks
 * eruptionRow for a row and gives the boss one marker child per eruption. When a marker's delay
 * ends, erupt puts a BulletMagma on the play layer and removes the marker.
 */
#include "monsters/MonsterBoss_FireMan.h"

#include <cmath>
#include <cstdlib>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"
#include "battle/GameScene.h"
#include "battle/HazardBullets.h"
#include "battle/PlayLayer.h"
#include "data/GameConfig.h"
#include "monsters/BossSupport.h"
#include "waves/GameWaveInfo.h"

MonsterBoss_FireMan* MonsterBoss_FireMan::create() { return finishCreate(new MonsterBoss_FireMan()); }

bool MonsterBoss_FireMan::init()
{
    if (!MonsterBase::init())
        return false;
    isArrived = false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.0f, 0.0f));
    setIsInvincible(true);
    setBloodDic(e2d::__Dictionary::create());
    // Only the first entry is read: the walk before the first cast.
    const int difficulty = bosssupport::chosenDifficulty("MonsterBoss_FireMan");
    setSmallMonsterArray(bosssupport::textArray({difficulty == 2 || difficulty == 3 ? 4.0f : 5.0f}));
    setAddSmallWave(0);
    setMonsterArray(e2d::__Array::create());
    setRefreshMonsterArray(e2d::__Array::create());
    setMagmaPosDic(e2d::__Dictionary::create());
    return true;
}

void MonsterBoss_FireMan::setBossFrame() { bossFrame = bosssupport::addBossFrame(this); }

void MonsterBoss_FireMan::move(float dt, e2d::Node* scene)
{
    bosssupport::refreshBar(this);
    bosssupport::entrySpeed(this, 1050.0f, isArrived);
    if (getState() == kStateDying || getState() == kStateFinished)
        return;

    // The clock stands still in stage 0, the stage init sets, and a dying boss never gets this
    // far, so its plan stops with it.
    if (getStage() != 0)
        waveTimer += dt;
    takeDueRecords();

    bosssupport::CastCycle cycle;
    cycle.arm = [this] {
        bosssupport::armWalkingBoss(this, 1.2f, "move");
        // Refresh timers are compared with this clock, so it restarts together with the new plan.
        waveTimer = 0.0f;
        setMonsterRefreshInfo(
            GameConfig::getInstance()->setBossFireManRefreshInfo(bosssupport::chosenDifficulty("MonsterBoss_FireMan")));
    };
    cycle.walk = [this, dt, scene] { MonsterBase::move(dt, scene); };
    cycle.talk = [this, dt] { bosssupport::countTalkDown(this, dt); };
    cycle.startCast = [this] {
        playAnimation(0, "skill", false);
        queueAnimation(0, "move", true, 0.0f);
    };
    cycle.cast = [this, scene] { addMonsterSelector(scene); };
    bosssupport::stepCastCycle(this, dt, cycle);
}

void MonsterBoss_FireMan::takeDueRecords()
{
    auto* plan = dynamic_cast<GameWaveInfo*>(getMonsterRefreshInfo());
    e2d::__Array* records = plan ? plan->getMonsterArray() : nullptr;
    e2d::__Array* due = getRefreshMonsterArray();
    if (!records || !due)
        return;
    // Taken records are removed after the loop, because removing them inside it would shift the
    // array being walked. The RefPtr keeps each one alive meanwhile.
    std::vector<e2d::RefPtr<e2d::Ref>> taken;
    for (e2d::Ref* object : *records) {
        auto* record = dynamic_cast<CheckPointInfo*>(object);
        if (!record)
            break;
        // With the clock at 6, records timed 3, 8 and 5 yield 3 and 5, so the plan need not be
        // sorted. One timed exactly 6 waits for a later frame.
        if (record->getRefreshTimer() < waveTimer) {
            due->addObject(record);
            taken.emplace_back(record);
        }
    }
    for (const auto& record : taken)
        records->removeObject(record.get());
}

std::vector<MonsterBoss_FireMan::Eruption> MonsterBoss_FireMan::eruptionRow(float x, int difficulty)
{
    const int n = difficulty >= 1 && difficulty <= 3 ? difficulty + 3 : 4;
    std::vector<Eruption> row;
    for (int i = 0; i < n; ++i) {
        // For x 900 and n 4 the row is 620, 720, 820 and 920, whose middle is 770, or x - 130. For
        // x 600 it starts at 320, which is dropped below.
        const float at = x - 130.0f - 50.0f * static_cast<float>(n - 1) + 100.0f * static_cast<float>(i);
        if (at <= 400.0f)
            continue;
        // With n 4 the distances 1.5, 0.5, 0.5, 1.5 give waits of 0.3, 0, 0, 0.3; with n 5 the
        // waits are 0.6, 0.3, 0, 0.3, 0.6. Dropped eruptions do not change the waits of the
        // others.
        const float offCentre = std::fabs(static_cast<float>(i) - static_cast<float>(n - 1) * 0.5f);
        row.push_back({at, 0.3f * std::ceil(offCentre - 0.5f)});
    }
    return row;
}

void MonsterBoss_FireMan::addMonsterSelector(e2d::Node* scene)
{
    setAddSmallTimer(12.0f * bosssupport::fraction());
    GameScene::playBattleEffect("lava_eruption.mp3");
    const int difficulty = bosssupport::chosenDifficulty("MonsterBoss_FireMan");
    for (const Eruption& eruption : eruptionRow(getPositionX(), difficulty)) {
        e2d::Sprite* marker = e2d::Sprite::create();
        if (!marker)
            continue;
        // The marker only carries the x and the wait; its parent is the boss, which outlives
        // its action, and the battle is the boss's ancestor, so neither needs holding.
        addChild(marker);
        // This is a play-field x stored unconverted in a child of the boss; erupt reads it back as
        // it is, so the boss's own movement does not shift the eruption.
        marker->setPositionX(eruption.x);
        marker->runAction(e2d::Sequence::create(e2d::DelayTime::create(eruption.wait),
            e2d::CallFuncN::create([this, scene](e2d::Node* node) { erupt(node, scene); }), nullptr));
    }
}

void MonsterBoss_FireMan::erupt(e2d::Node* marker, e2d::Node* scene)
{
    auto* battle = dynamic_cast<GameScene*>(scene);
    PlayLayer* play = battle ? battle->getGame() : nullptr;
    if (play) {
        if (BulletMagma* magma = BulletMagma::create()) {
            play->addChild(magma);
            magma->setPosition(e2d::Vec2(marker->getPositionX(), play->monsterPointPos.y - 40.0f));
            magma->setScale(0.75f);
            magma->setLocalZOrder(getLocalZOrder() + 1);
            magma->start();
            if (e2d::__Array* balls = battle->getCannonBallArray())
                balls->addObject(magma);
        }
    }
    // Outside the checks above, so the marker goes even when no magma could be made.
    marker->removeFromParentAndCleanup(true);
}
