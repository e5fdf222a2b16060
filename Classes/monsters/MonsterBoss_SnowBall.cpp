/*
 * Runs a boss that stands still and throws small monsters on a repeating cast cycle. At each step
 * move builds the callbacks of that cycle and hands them to bosssupport::stepCastCycle, which
 * decides when they run. A cast goes to addMonsterSelector, which books the next wait first, then
 * to addSmallMonster, which launches a monster on a random arc. AddSmallTimer and AddSmallWave
 * carry the schedule from step to step.
 */
#include "monsters/MonsterBoss_SnowBall.h"

#include <string>

#include "monsters/BossSupport.h"
#include "monsters/MonsterThrow.h"

MonsterBoss_SnowBall* MonsterBoss_SnowBall::create() { return finishCreate(new MonsterBoss_SnowBall()); }

bool MonsterBoss_SnowBall::init()
{
    if (!MonsterBase::init())
        return false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.0f, 0.0f));
    setIsInvincible(true);
    setBloodDic(e2d::__Dictionary::create());
    // The generic boss's blood layers and push schedules, kept though this boss reads neither.
    const int difficulty = bosssupport::chosenDifficulty("MonsterBoss_SnowBall");
    e2d::__Array* layers = bosssupport::textArray(bosssupport::bloodLayers().pick(difficulty));
    // Keys count from 1, so index 0 is stored under "1", the key read back below. With an empty
    // list that key is absent and LayerBlood becomes 0.
    for (ssize_t i = 0; i < layers->count(); ++i)
        getBloodDic()->setObject(layers->getObjectAtIndex(i), std::to_string(i + 1));
    setSmallMonsterArray(bosssupport::textArray(bosssupport::pushSchedules().pick(difficulty)));
    auto* first = dynamic_cast<e2d::__String*>(getBloodDic()->objectForKey("1"));
    setLayerBlood(first ? first->floatValue() : 0.0f);
    setLayerMaxBlood(getLayerBlood());
    setMonsterArray(e2d::__Array::create());
    setRefreshMonsterArray(e2d::__Array::create());
    return true;
}

void MonsterBoss_SnowBall::setBossFrame() { bossFrame = bosssupport::addBossFrame(this); }

void MonsterBoss_SnowBall::move(float dt, e2d::Node* scene)
{
    bosssupport::refreshBar(this);
    bosssupport::CastCycle cycle;
    cycle.arm = [this] {
        setAddSmallTimer(0.0f);
        // The cast to int cuts the fraction off: a draw of 0.7 gives 1.7 and so a wave of 1.
        setAddSmallWave(static_cast<int>(1.0f + bosssupport::fraction()));
        bosssupport::armTalk(this);
        bosssupport::placeBar(this, 1.5f);
    };
    cycle.talk = [this, dt] { talkStep(dt); };
    cycle.startCast = [this] {
        playAnimation(0, "01_push_01", false);
        queueAnimation(0, "01_push_02", false, 0.0f);
    };
    cycle.cast = [this, scene] { addMonsterSelector(scene); };
    bosssupport::stepCastCycle(this, dt, cycle);
}

void MonsterBoss_SnowBall::talkStep(float dt)
{
    if (talkTimer > 0.0f) {
        talkTimer -= dt;
        return;
    }
    // Read afresh at every step, so its timeline starts over each time.
    bosssupport::showBossBubble(this, "talk_boss1_1.sbi");
}

void MonsterBoss_SnowBall::addMonsterSelector(e2d::Node* scene)
{
    setAddSmallWave(getAddSmallWave() - 1);
    // A wave of 1 drops to 0 here and takes the other branch, where a draw of 0.5 books a wait of
    // 6.5. A wave of 2 drops to 1 and sets the timer to 0 instead.
    if (getAddSmallWave() >= 1) {
        setAddSmallTimer(0.0f);
    } else {
        setAddSmallTimer(4.0f + 5.0f * bosssupport::fraction());
        setAddSmallWave(static_cast<int>(1.0f + bosssupport::fraction()));
    }
    addSmallMonster(scene);
}

void MonsterBoss_SnowBall::addSmallMonster(e2d::Node* scene)
{
    bosssupport::ThrowSetup setup;
    setup.rowId = kThrowerId;
    setup.bone = "guai";
    setup.boneOffset = e2d::Vec2(5.0f, 15.0f);
    MonsterThrow* thrown = bosssupport::throwMonster(this, scene, setup, getMonsterArray(), getRefreshMonsterArray());
    if (!thrown)
        return;
    thrown->setIsCanFrozenBySnow(true);
    // Drawn into locals one by one because C++ does not fix the order in which arguments are
    // evaluated; drawing inside the call could swap the values between the parameters.
    const float u1 = bosssupport::fraction();
    const float u2 = bosssupport::fraction();
    const float u3 = bosssupport::fraction();
    const float u4 = bosssupport::fraction();
    const float u5 = bosssupport::fraction();
    const float angle = -5.0f - 10.0f * u5;
    bosssupport::launch(thrown,
        bosssupport::throwFlight(angle, angle, e2d::Vec2(250.0f + 500.0f * u1, 300.0f + 400.0f * u2),
            e2d::Vec2(-80.0f - 70.0f * u3, 250.0f + 70.0f * u4)),
        "blow", false);
}
