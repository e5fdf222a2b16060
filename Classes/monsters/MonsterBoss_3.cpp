#include "monsters/MonsterBoss_3.h"

#include "base/LegacyDictionary.h"
#include "monsters/BossSupport.h"
#include "monsters/MonsterThrow.h"

namespace {

// Walking time before the first cast, then after each throw. The normal and hard lists are the
// push schedules of the generic boss; the easy one is this boss's own.
const bosssupport::Numbers& waitList(int difficulty)
{
    static const bosssupport::Numbers easy =
        bosssupport::numberList({5, -1, -1, 10, 15, 5, 4, 15, 7, 9, 6, 10, 8}, {{13, 4}, {5, 2}});
    if (difficulty == 2 || difficulty == 3)
        return bosssupport::pushSchedules().pick(difficulty);
    return easy;
}

} // namespace

MonsterBoss_3* MonsterBoss_3::create() { return finishCreate(new MonsterBoss_3()); }

int MonsterBoss_3::throwerId(int difficulty)
{
    switch (difficulty) {
    case 1: return 3110;
    case 2: return 3210;
    case 3: return 3310;
    default: return 1110;
    }
}

bool MonsterBoss_3::init()
{
    if (!MonsterBase::init())
        return false;
    setEachAddMonsterDelay(-1.0f);
    setEachAddMonsterWave(0);
    setIsKillAllMonster(false);
    isArrived = false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.0f, 0.0f));
    setIsInvincible(true);
    setBloodDic(e2d::__Dictionary::create());
    setSmallMonsterArray(bosssupport::textArray(waitList(bosssupport::chosenDifficulty("MonsterBoss_3"))));
    setAddSmallWave(0);
    setMonsterArray(e2d::__Array::create());
    setRefreshMonsterArray(e2d::__Array::create());
    return true;
}

void MonsterBoss_3::setBossFrame() { bossFrame = bosssupport::addBossFrame(this); }

void MonsterBoss_3::move(float dt, e2d::Node* scene)
{
    bosssupport::refreshBar(this);
    if (getState() == kStateDying || getState() == kStateFinished)
        return;
    bosssupport::entrySpeed(this, 1050.0f, isArrived);

    // The throw a cast booked comes after its own delay, whatever the stage is by then.
    if (getEachAddMonsterWave() >= 1) {
        if (getEachAddMonsterDelay() > 0.0f) {
            setEachAddMonsterDelay(getEachAddMonsterDelay() - dt);
        } else {
            addSmallMonster(scene);
            setEachAddMonsterWave(getEachAddMonsterWave() - 1);
        }
    }

    bosssupport::CastCycle cycle;
    cycle.arm = [this] { bosssupport::armWalkingBoss(this, 1.5f, "run"); };
    cycle.walk = [this, dt, scene] { MonsterBase::move(dt, scene); };
    cycle.talk = [this, dt] { bosssupport::countTalkDown(this, dt); };
    cycle.startCast = [this] {
        playAnimation(0, "skill", false);
        queueAnimation(0, "run", true, 0.0f);
    };
    cycle.cast = [this, scene] { addMonsterSelector(scene); };
    bosssupport::stepCastCycle(this, dt, cycle);
}

void MonsterBoss_3::addMonsterSelector(e2d::Node* /*scene*/)
{
    int wave = getAddSmallWave();
    float wait = 0.0f;
    const bool due = bosssupport::takeScheduleEntry(getSmallMonsterArray(), wave, wait);
    setAddSmallWave(wave);
    setAddSmallTimer(wait);
    if (!due)
        return;
    // One throw (two only when the draw comes out as exactly 1), after a delay below a second.
    setEachAddMonsterWave(1 + static_cast<int>(bosssupport::fractionToOne()));
    setEachAddMonsterDelay(bosssupport::fractionToOne());
}

void MonsterBoss_3::addSmallMonster(e2d::Node* scene)
{
    bosssupport::ThrowSetup setup;
    setup.rowId = throwerId(bosssupport::chosenDifficulty("MonsterBoss_3"));
    MonsterThrow* thrown = bosssupport::throwMonster(this, scene, setup, getMonsterArray(), getRefreshMonsterArray());
    if (!thrown)
        return;
    // The first draw only feeds the angle the flight is made with, which the re-aim replaces.
    const float createAngle = 20.0f + 5.0f * bosssupport::fraction();
    const float angle = (bosssupport::fraction() - 0.5f) * 20.0f;
    bosssupport::launch(thrown,
        bosssupport::throwFlight(createAngle, angle, e2d::Vec2(720.0f, 400.0f), e2d::Vec2(-20.0f, 280.0f)), "move",
        true);
}
