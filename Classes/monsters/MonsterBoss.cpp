/*
 * Runs a boss that walks and stops by a schedule to throw monsters. Init fills the blood layers
 * and the list of waits from tables chosen by difficulty. Each move call then wires callbacks into
 * a CastCycle and passes it to stepCastCycle; the cast callback leads to addMonsterSelector and,
 * when an entry is due, on to addSmallMonster. AddSmallWave and AddSmallTimer carry the place in
 * the schedule from one cast to the next, so init must come before the first move.
 */
#include "monsters/MonsterBoss.h"

#include "2d/Director.h"
#include "base/LegacyString.h"
#include "battle/CDBulletFireAction.h"
#include "monsters/BossSupport.h"
#include "monsters/MonsterThrow.h"

namespace {

constexpr float kWalkerEntryLine = 1050.0f;

// Difficulty 1 and any value other than 2 or 3 share the row 1109.
int walkerThrowerId(int difficulty)
{
    switch (difficulty) {
    case 2: return 1210;
    case 3: return 1310;
    default: return 1109;
    }
}

} // namespace

MonsterBoss* MonsterBoss::create() { return finishCreate(new MonsterBoss()); }

bool MonsterBoss::init()
{
    if (!MonsterBase::init())
        return false;
    isEntered = false;
    hasTalked = false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.0f, 0.0f));
    setIsInvincible(true);

    const int difficulty = bosssupport::chosenDifficulty("generic boss");
    e2d::__Dictionary* layers = e2d::__Dictionary::create();
    const bosssupport::Numbers& blood = bosssupport::bloodLayers().pick(difficulty);
    e2d::__Array* texts = bosssupport::textArray(blood);
    // Three keys allow at most three layers in a difficulty's list; a longer list needs more keys
    // here.
    const char* keys[] = {"1", "2", "3"};
    for (ssize_t i = 0; i < texts->count(); ++i)
        layers->setObject(texts->getObjectAtIndex(i), keys[i]);
    setBloodDic(layers);
    setSmallMonsterArray(bosssupport::textArray(bosssupport::pushSchedules().pick(difficulty)));
    setAddSmallWave(0);

    auto* first = dynamic_cast<e2d::__String*>(getBloodDic()->objectForKey("1"));
    const float layer = first ? first->floatValue() : 0.0f;
    setLayerBlood(layer);
    setLayerMaxBlood(layer);

    setMonsterArray(e2d::__Array::create());
    setRefreshMonsterArray(e2d::__Array::create());
    return true;
}

void MonsterBoss::setBossFrame() { bossFrame = bosssupport::addBossFrame(this); }

void MonsterBoss::move(float dt, e2d::Node* scene)
{
    // No look at State: the routine runs on while the boss dies.
    bosssupport::refreshBar(this);
    bosssupport::entrySpeed(this, kWalkerEntryLine, isEntered);

    bosssupport::CastCycle cycle;
    cycle.arm = [this] { bosssupport::armWalkingBoss(this, 1.5f, "run_normal"); };
    cycle.walk = [this, dt, scene] { MonsterBase::move(dt, scene); };
    cycle.talk = [this, dt] {
        if (talkTimer > 0.0f) {
            talkTimer -= dt;
        } else if (!hasTalked) {
            hasTalked = true;
            bosssupport::showBossBubble(this, "talk_boss1_1.sbi");
        }
    };
    cycle.startCast = [this] {
        playAnimation(0, "01_push_01", false);
        queueAnimation(0, "01_push_02", false, 0.0f);
        queueAnimation(0, "run_normal", true, 0.0f);
    };
    cycle.cast = [this, scene] { addMonsterSelector(scene); };
    bosssupport::stepCastCycle(this, dt, cycle);
}

void MonsterBoss::addMonsterSelector(e2d::Node* scene)
{
    int wave = getAddSmallWave();
    float delay = getAddSmallTimer();
    const bool due = bosssupport::takeScheduleEntry(getSmallMonsterArray(), wave, delay);
    // Both values are stored before the throw, so the schedule moves on even when nothing is
    // thrown.
    setAddSmallTimer(delay);
    setAddSmallWave(wave);
    if (due)
        addSmallMonster(scene);
}

void MonsterBoss::addSmallMonster(e2d::Node* scene)
{
    bosssupport::ThrowSetup setup;
    setup.rowId = walkerThrowerId(bosssupport::chosenDifficulty("generic boss"));
    setup.bone = "guai";
    setup.boneOffset = e2d::Vec2(5.0f, 15.0f);
    MonsterThrow* thrown = bosssupport::throwMonster(this, scene, setup, getMonsterArray(), getRefreshMonsterArray());
    if (!thrown)
        return;
    // The division comes first: with a window 960 wide and the boss at x 480, 960 / 480 * 0.5 - 10
    // gives -9, and at x 48 it gives 0. The angle grows as the boss nears the left edge, and x
    // must not be 0.
    const float angle = e2d::Director::getInstance()->getWinSize().width / getPositionX() * 0.5f - 10.0f;
    bosssupport::launch(thrown,
        bosssupport::throwFlight(angle, angle, e2d::Vec2(720.0f, 700.0f), e2d::Vec2(-20.0f, 280.0f)), "blow", true);
}

void MonsterBoss::onHurt(e2d::Node* projectile) { MonsterBase::onHurt(projectile); }

bool MonsterBoss::isHit(e2d::Node* projectile) { return MonsterBase::isHit(projectile); }

void MonsterBoss::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}
