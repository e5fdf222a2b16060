// The mirrored opponent field: its set-up from the opponent's record, the opening it passes
// twice while records wait, the eased cannon, the fourteen queues replayed in their fixed
// order and matched by spawn number, the god-ghost power from the opponent's mask level, and
// what it never does (report tasks, spend saved values, raise events, go on after its defeat).
#include <cmath>
#include <functional>

#include "2d/Director.h"
#include "MirrorFixture.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/CannonShells.h"
#include "battle/PlayLayer.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterChick.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"
#include "skel/Bone.h"

namespace {

using mirrortest::kCharger;
using mirrortest::kHealWizard;
using mirrortest::kSpeedWizard;
using mirrortest::kWalker;
using GO = GameConfig_Opponent;

// Each test queues records by hand in the opponent's queues and steps frames, then reads the
// mirror's own getters. The fixture's TearDown removes the mirror and resets the opponent, so a
// test may stop at a failed assertion without cleaning up.
class MirrorFieldTest : public mirrortest::MirrorFixture {
protected:
    // Frames until the mirror stands in the state (at most `limit`); false when it never did.
    bool until(int state, int limit = 120)
    {
        // The state is looked at before each frame, so a mirror already in the state costs no
        // frame. The check after the loop covers the state reached by the last of the `limit`
        // frames.
        for (int n = 0; n < limit; ++n) {
            if (mirror->getGameState() == state)
                return true;
            frame();
        }
        return mirror->getGameState() == state;
    }
    int projectiles() const { return static_cast<int>(mirror->getCannonBallArray()->count()); }
};

TEST_F(MirrorFieldTest, TheSetUpTakesTheOpponentsLevelsAndTheWaveCountLagsTwoBehindTheSavedOne)
{
    // Two are taken off the saved count and the result stops at 0: 9 gives 7 and 3 gives 1, while
    // 2, 1 and 0 give 0.
    const struct {
        int saved;
        int waveCount;
    } counts[] = {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {9, 7}};
    for (const auto& c : counts) {
        SCOPED_TRACE(c.saved);
        data()->setEndLessWaveCount(c.saved);
        // Creation alone has to set the count, on the field as well as in the shared GameConfig.
        // These fields are not added to the scene and get no frame.
        GameScene_Battle_2P* field = GameScene_Battle_2P::create();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->getWaveCount(), c.waveCount);
        EXPECT_EQ(GameConfig::getInstance()->getEndlessWaveCount(), c.waveCount);
        EXPECT_TRUE(field->getIsEndlessMode());
    }

    // Four different levels, so that two skills swapped in the set-up would show. The player's own
    // level 9 matches none of them, so a mix-up of the two records would show as well.
    opponent()->setSkill1Level(4);
    opponent()->setSkill2Level(3);
    opponent()->setSkill3Level(2);
    opponent()->setSkill4Level(1);
    data()->setUserSkill1Level(9);
    createMirror();
    ASSERT_TRUE(until(GameScene::kStateGuideStart));
    EXPECT_EQ(mirror->getGameVSState(), GameScene::kVsMirroredField);
    EXPECT_EQ(mirror->getSkill1Level(), 4) << "the opponent's levels, not the player's";
    EXPECT_EQ(mirror->getSkill2Level(), 3);
    EXPECT_EQ(mirror->getSkill3Level(), 2);
    EXPECT_EQ(mirror->getSkill4Level(), 1);
    EXPECT_EQ(mirror->getHud(), nullptr);
}

// Steps 120 frames, two seconds, and notes the state only when it changes. The test thus pins the
// order of the states without pinning how many frames each one lasts.
TEST_F(MirrorFieldTest, RecordsArrivingBeforeEitherRunningStartWaitAndAreReplayedOnlyInStateTwo)
{
    // One spawn is queued before the mirror's first update, one during its second opening.
    spawn(1, kWalker);
    createMirror();
    // The list starts with the state at creation, before any frame, which is why the expected
    // order begins with 1.
    std::vector<int> states{mirror->getGameState()};
    int runs = 0;
    bool secondQueued = false;
    // The reference keeps the first plan alive after the mirror lets go of it. Without it a new
    // plan could be given the same address, and the pointer comparison at the end would prove
    // nothing.
    e2d::RefPtr<GameWaveInfo> firstPlan;
    for (int n = 0; n < 120; ++n) {
        frame();
        const int state = mirror->getGameState();
        if (state != states.back()) {
            states.push_back(state);
            // The comparison counts as 1 or 0, so runs goes up once for each entry into the
            // running state and not for each frame spent in it.
            runs += state == GameScene::kStateRunning;
            if (runs == 1 && state == GameScene::kStateRunning)
                firstPlan = mirror->getMonsterRefreshInfo();
        }
        // True in the first frame seen outside the running state after the first run, that is, in
        // the second opening. The flag keeps the spawn from being queued again in the frames that
        // follow.
        if (runs == 1 && state != GameScene::kStateRunning && !secondQueued) {
            spawn(2, kWalker);
            secondQueued = true;
        }
        // Outside the running state one record waits: spawn 1 before the first run, spawn 2 in the
        // second opening. The monsters on the field stay as they were, none before the first run
        // and number 1 alone after it.
        if (state != GameScene::kStateRunning) {
            EXPECT_EQ(waiting(&GO::getRefreshMonsterArray), secondQueued ? 1 : runs == 0 ? 1 : 0) << "frame " << n;
            EXPECT_EQ(numbers().size(), runs == 0 ? 0u : 1u) << "frame " << n;
        }
    }
    // The opening callback of the battle layer sets 7 on the mirror about 0.6 s after its
    // creation, after its own set-up has already run it through 7, 13 and 10 once; the
    // callback's 7 is taken within the same frame, so the frames show 13 next.
    EXPECT_EQ(states, (std::vector<int>{1, 7, 13, 10, 2, 13, 10, 2}));
    EXPECT_NE(mirror->getMonsterRefreshInfo(), firstPlan.get()) << "the second 7 set the plan up again";
    // Number 1 is still there after the second opening, so setting the plan up again does not
    // clear monsters already on the field.
    EXPECT_EQ(numbers(), (std::vector<int>{1, 2}));
    EXPECT_EQ(waiting(&GO::getRefreshMonsterArray), 0);
}

// Measures the gap to the target frame by frame and checks the ratio of neighbouring gaps, which
// does not depend on how far the cannon had to go.
TEST_F(MirrorFieldTest, TheCannonEasesATenthOfTheRemainingWayTowardsTheOpponentsAngleEachFrame)
{
    runningMirror();
    Cannon* cannon = mirror->getCannon();
    ASSERT_NE(cannon, nullptr);
    ASSERT_NE(cannon->getGunBone(), nullptr);
    const float target = cannon->getAngle() + 30.0f;
    opponent()->setCannonAngle(target);
    // One frame goes by before the first reading, so the gaps compared are all taken while the
    // cannon is already on its way to the new target.
    frame();
    std::vector<double> gaps;
    for (int n = 0; n < 4; ++n) {
        frame();
        gaps.push_back(cannon->getAngle() - target);
    }
    // A tenth of the way leaves nine tenths of the gap: 30 degrees would shrink to 27, then 24.3,
    // then 21.87. A fixed step per frame would give a ratio that changes from frame to frame.
    for (size_t i = 1; i < gaps.size(); ++i)
        EXPECT_NEAR(gaps[i] / gaps[i - 1], 0.9, 1e-3) << "frame " << i;
    EXPECT_LT(gaps.back(), 0.0) << "from below, towards the target";
    // Two seconds are 120 frames, and 0.9 to the power of 120 leaves less than a thousandth of a
    // degree of the 30, well inside the tolerance of 0.05.
    seconds(2.0f);
    EXPECT_NEAR(cannon->getAngle(), target, 0.05);
}

// Works with walkers of one kind: number 5 is never hit and serves as the measure of full blood
// for numbers 3 and 8.
TEST_F(MirrorFieldTest, QueuesReplayInTheFixedOrderEachInArrivalOrderAndEmptyAfterwards)
{
    runningMirror();
    // Spawns go first, so a hit of the same frame finds its monster; queue order holds within
    // a queue.
    spawn(5, kWalker);
    // Number 3 is queued after number 5 on purpose. An array sorted by spawn number would read 3,
    // 5 and fail the check on arrival order.
    spawn(3, kWalker);
    HitMonsterObj* hit = about(3);
    hit->setBulletID(1);
    hit->setHitBlood(7.0f);
    hit->setMonsterPosX(640.0f);
    queue(&GO::getHitMonsterArray, hit);
    frame();
    ASSERT_EQ(numbers(), (std::vector<int>{5, 3}));
    EXPECT_FLOAT_EQ(numbered(3)->getBlood(), numbered(5)->getBlood() - 7.0f) << "only the monster named";
    EXPECT_NEAR(numbered(3)->getPositionX(), 640.0f, 2.0f) << "placed where the opponent had it, then one step";

    // A hit before its monster's spawn is dropped: the monster comes unhurt.
    HitMonsterObj* early = about(8);
    early->setBulletID(1);
    early->setHitBlood(7.0f);
    queue(&GO::getHitMonsterArray, early);
    frame();
    EXPECT_EQ(waiting(&GO::getHitMonsterArray), 0) << "dropped with its queue";
    spawn(8, kWalker);
    frame();
    EXPECT_FLOAT_EQ(numbered(8)->getBlood(), numbered(5)->getBlood());

    // Chicks come last: a hit of the same frame misses the chick, the next frame's finds it.
    HitMonsterObj* chick = about(20);
    chick->setMonsterPosX(500.0f);
    chick->setMonsterPosY(200.0f);
    queue(&GO::getFaceMaskAddChickArray, chick);
    HitMonsterObj* sameFrame = about(20);
    sameFrame->setBulletID(1);
    sameFrame->setHitBlood(1.0f);
    queue(&GO::getHitMonsterArray, sameFrame);
    frame();
    // The cast gives null both when number 20 is absent and when it is a monster of another type,
    // so the one assertion below covers both.
    auto* hatched = dynamic_cast<MonsterChick*>(numbered(20));
    ASSERT_NE(hatched, nullptr);
    const float full = hatched->getBlood();
    HitMonsterObj* nextFrame = about(20);
    nextFrame->setBulletID(1);
    nextFrame->setHitBlood(1.0f);
    queue(&GO::getHitMonsterArray, nextFrame);
    frame();
    EXPECT_FLOAT_EQ(hatched->getBlood(), full - 1.0f);
}

// Runs a table of cases on one mirror. Each case spawns five monsters of its own, queues a single
// record and compares the outcome after one frame; the record must leave its queue even when it
// matched nothing.
TEST_F(MirrorFieldTest, EachRecordActsOnTheMonsterOfItsSpawnNumberAndOnNoOther)
{
    runningMirror();
    // Per case: a walker b+1, a charger b+2, the speed wizard b+3, the healing wizard b+4.
    struct Case {
        // The record is built by a function because the spawn numbers depend on the case's base b,
        // which is known only in the loop. The check gets the same b after the frame that replays
        // the record.
        const char* what;
        mirrortest::Queue queue;
        std::function<e2d::Ref*(int b)> record;
        std::function<void(int b)> check;
    };
    // The check for records that must have no effect. The walker b+1 is compared with b+5, a
    // second walker spawned in the same frame that no record names, so changes that come from the
    // battle step alone do not count. The casts rely on the loop's spawn order, as a wrong kind
    // would give null.
    auto untouched = [this](int b) {
        MonsterBase* walker = numbered(b + 1);
        EXPECT_EQ(walker->getState(), numbered(b + 5)->getState());
        EXPECT_FLOAT_EQ(walker->getBlood(), numbered(b + 5)->getBlood());
        EXPECT_FALSE(walker->getIsbulletSlowed());
        EXPECT_FALSE(walker->getIsFearState());
        EXPECT_EQ(dynamic_cast<MonsterCharge*>(numbered(b + 2))->getStage(), 0);
        EXPECT_EQ(dynamic_cast<MonsterWizard_1*>(numbered(b + 3))->getStage(), 0);
        EXPECT_EQ(dynamic_cast<MonsterWizard_2*>(numbered(b + 4))->getStage(), 0);
    };
    auto hitBy = [](int udid, int bullet, float attack) {
        HitMonsterObj* r = about(udid);
        r->setBulletID(bullet);
        r->setHitBlood(attack);
        r->setMonsterPosX(700.0f);
        return r;
    };
    // In a wizard's record the spawn number is the caster's, and the bullet id field carries the
    // spawn number of the target.
    auto cast = [](int wizard, int target) {
        HitMonsterObj* r = about(wizard);
        r->setBulletID(target);
        return r;
    };
    // Most effects are paired with a case that must do nothing. The twenty cases use bases 10 to
    // 200, so spawn numbers run from 11 to 205 and neither 0 nor 999 ever names a monster. The
    // lambdas hold hitBy and cast by reference, so both have to outlive this table.
    const Case cases[] = {
        {"hit", &GO::getHitMonsterArray, [&](int b) { return hitBy(b + 1, 1, 6.0f); },
            [this](int b) { EXPECT_FLOAT_EQ(numbered(b + 1)->getBlood(), numbered(b + 5)->getBlood() - 6.0f); }},
        {"hit by a kind without a projectile", &GO::getHitMonsterArray, [&](int b) { return hitBy(b + 1, 4, 6.0f); },
            untouched},
        {"hit of an unknown number", &GO::getHitMonsterArray, [&](int) { return hitBy(999, 1, 6.0f); }, untouched},
        {"hit of number 0", &GO::getHitMonsterArray, [&](int) { return hitBy(0, 1, 6.0f); }, untouched},
        {"death", &GO::getDeadMonsterArray, [](int b) { return about(b + 1); },
            [this](int b) { EXPECT_EQ(numbered(b + 1)->getState(), MonsterBase::kStateDying); }},
        {"death of an unknown number", &GO::getDeadMonsterArray, [](int) { return about(999); }, untouched},
        {"charge", &GO::getMonsterChargeSkillArray, [](int b) { return about(b + 2); },
            [this](int b) {
                // Stage 1 starts the charge, which the same frame's battle step carries on.
                EXPECT_GE(dynamic_cast<MonsterCharge*>(numbered(b + 2))->getStage(), 1);
            }},
        {"charge of a walker", &GO::getMonsterChargeSkillArray, [](int b) { return about(b + 1); }, untouched},
        {"speed-up", &GO::getMonsterWizard_1SkillArray, [&](int b) { return cast(b + 3, b + 1); },
            [this](int b) { EXPECT_EQ(dynamic_cast<MonsterWizard_1*>(numbered(b + 3))->getStage(), 2); }},
        {"speed-up of a missing target", &GO::getMonsterWizard_1SkillArray, [&](int b) { return cast(b + 3, 999); },
            untouched},
        {"speed-up by the healer", &GO::getMonsterWizard_1SkillArray, [&](int b) { return cast(b + 4, b + 1); },
            untouched},
        {"healing", &GO::getMonsterWizard_2SkillArray, [&](int b) { return cast(b + 4, b + 1); },
            [this](int b) { EXPECT_EQ(dynamic_cast<MonsterWizard_2*>(numbered(b + 4))->getStage(), 2); }},
        {"healing of a missing target", &GO::getMonsterWizard_2SkillArray, [&](int b) { return cast(b + 4, 999); },
            untouched},
        {"freeze", &GO::getBulletFrozenMonsterArray, [](int b) { return about(b + 1); },
            [this](int b) { EXPECT_EQ(numbered(b + 1)->getState(), MonsterBase::kStateFrozen); }},
        {"freeze of an unknown number", &GO::getBulletFrozenMonsterArray, [](int) { return about(999); }, untouched},
        {"slow with the sender's ratio", &GO::getBulletSlowMonsterArray,
            [](int b) {
                HitMonsterObj* r = about(b + 1);
                // The scale sent is the share taken off the speed: 0.3 leaves a speed scale of 1 -
                // 0.3 = 0.7.
                r->setSlowScale(0.3f);
                r->setSlowTimer(2.0f);
                return r;
            },
            [this](int b) {
                MonsterBase* m = numbered(b + 1);
                EXPECT_TRUE(m->getIsbulletSlowed());
                EXPECT_FLOAT_EQ(m->getBulletSlowSpdScale(), 0.7f);
                // The tolerance leaves room for the frame that replays the record, which may
                // already have taken a sixtieth of a second, about 0.017, off the timer.
                EXPECT_NEAR(m->getIceSlowTimer(), 2.0f, 0.05f);
            }},
        {"fear", &GO::getFaceMaskFearArray, [](int b) { return about(b + 1); },
            [this](int b) { EXPECT_TRUE(numbered(b + 1)->getIsFearState()); }},
        {"fear of an unknown number", &GO::getFaceMaskFearArray, [](int) { return about(999); }, untouched},
        {"knocked into the air", &GO::getFaceMaskHitFlyArray,
            [](int b) {
                HitMonsterObj* r = about(b + 1);
                r->setHitBlood(300.0f);
                return r;
            },
            [this](int b) { EXPECT_EQ(numbered(b + 1)->getState(), MonsterBase::kStateInAir); }},
        {"knocked into the air, unknown number", &GO::getFaceMaskHitFlyArray, [](int) { return about(999); },
            untouched},
    };
    int b = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Monsters of earlier cases may still be on the field, since the mirror is not made anew.
        // A fresh block of ten numbers keeps this case's record from naming one of them.
        b += 10;
        spawn(b + 1, kWalker);
        spawn(b + 2, kCharger);
        spawn(b + 3, kSpeedWizard);
        spawn(b + 4, kHealWizard);
        spawn(b + 5, kWalker);
        // The spawns get a frame of their own, so the five monsters stand on the field before the
        // record that names them is queued.
        frame();
        for (int k = 1; k <= 5; ++k)
            ASSERT_NE(numbered(b + k), nullptr) << k;
        queue(c.queue, c.record(b));
        frame();
        EXPECT_EQ(waiting(c.queue), 0);
        c.check(b);
    }
}

// Fires one shot of each kind in turn at the same mirror, including kinds that add no projectile,
// and checks the cannon's turn for both sorts.
TEST_F(MirrorFieldTest, ShotsFireByTheirKindAndAlwaysTurnTheCannon)
{
    runningMirror();
    Cannon* cannon = mirror->getCannon();
    ASSERT_NE(cannon, nullptr);
    const struct {
        int bulletId;
        bool fires;
    } kinds[] = {{1, true}, {2, true}, {3, true}, {6, true}, {9, true}, {13, true}, {4, false}, {5, false}, {7, false},
        {0, false}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.bulletId);
        // Balls of earlier shots may still be flying, so the count is taken anew for each kind.
        // Only a rise is asked for, not how many projectiles a kind adds.
        const int before = projectiles();
        // The angle differs from kind to kind, from 20 for kind 0 to 33 for kind 13. A kind that
        // failed to turn the cannon would leave the previous angle and be caught.
        const float angle = 20.0f + static_cast<float>(k.bulletId);
        queue(&GO::getReceiveFireBulletArray, shotOf(k.bulletId, angle));
        frame();
        EXPECT_EQ(projectiles() > before, k.fires);
        // The bone's rotation is the complement of the shot's angle: for kind 13 the angle 33
        // gives a rotation of 57.
        EXPECT_FLOAT_EQ(cannon->getGunBone()->rotation, 90.0f - angle);
        EXPECT_FLOAT_EQ(opponent()->getCannonAngle(), cannon->getAngle())
            << "the easing aims where the shots left the cannon";
    }
}

TEST_F(MirrorFieldTest, AKindTwoShotFiresAsTheOpponentsChargedShot)
{
    // Face mask 4's charged shot: the effect-active flag makes the cannon fire the big ball.
    opponent()->setFaceMaskID(4);
    opponent()->setFaceMaskLevel(1);
    runningMirror();
    const int before = projectiles();
    queue(&GO::getReceiveFireBulletArray, shotOf(2));
    frame();
    // This has to stop the test on failure: with an empty array the next line would ask for index
    // -1.
    ASSERT_GT(projectiles(), before);
    e2d::Ref* last = mirror->getCannonBallArray()->getObjectAtIndex(projectiles() - 1);
    EXPECT_NE(dynamic_cast<BulletBig*>(last), nullptr);
    EXPECT_FALSE(mirror->getMaskSkillActive()) << "spent by the shot";
}

// The record's bullet id field carries the skill number. Skill 10 raises the attack scale, skill
// 11 starts a skill but leaves that scale at 1, and 12 and 0 start nothing.
TEST_F(MirrorFieldTest, FaceMaskSkillRecordsStartTheGodOrTheGhostSkillAndNothingElse)
{
    const struct {
        int mask;
        int skill;
        bool active;
        bool god;
    } cases[] = {{16, 10, true, true}, {17, 11, true, false}, {16, 12, false, false}, {17, 0, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.mask) + " " + std::to_string(c.skill));
        opponent()->setFaceMaskID(c.mask);
        opponent()->setFaceMaskLevel(1);
        runningMirror();
        queue(&GO::getFaceMaskSkillArray, shotOf(c.skill));
        frame();
        EXPECT_EQ(waiting(&GO::getFaceMaskSkillArray), 0);
        EXPECT_EQ(mirror->getMaskSkillActive(), c.active);
        EXPECT_EQ(mirror->getGodAttackScale() != 1.0f, c.god) << "the god skill's share of the opponent's level";
        // Each case gets a new mirror, so an active skill cannot leak into the next one. The
        // pointer is cleared because TearDown would otherwise remove the same mirror a second
        // time.
        mirror->removeFromParentAndCleanup(true);
        mirror = nullptr;
        frame();
    }
}

// Crosses two mask levels with the two modes. Level 99 is still taken over as the mirror's level
// but has no table record, and without a record the mode's record is used up with no effect.
TEST_F(MirrorFieldTest, TheGodGhostPowerTakesTheOpponentsMaskLevelAndNoneWithoutItsRecord)
{
    const struct {
        int level;
        int mode;
        bool power;
    } cases[] = {{1, 1, true}, {1, 2, true}, {99, 1, false}, {99, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.mode));
        opponent()->setFaceMaskID(12);
        opponent()->setFaceMaskLevel(c.level);
        runningMirror();
        EXPECT_EQ(mirror->getFaceMaskLevel(), c.level);
        EXPECT_EQ(mirror->getFaceMaskLevelDTO() != nullptr, c.power);
        queue(&GO::getFaceMaskGodGhostArray, shotOf(c.mode));
        frame();
        EXPECT_EQ(waiting(&GO::getFaceMaskGodGhostArray), 0);
        EXPECT_EQ(mirror->getMaskSkillActive(), c.power);
        EXPECT_EQ(mirror->getFaceGod_Ghost_State(), c.power ? c.mode : 0);
        // Mode 1 raises the attack by property 1 in percent, and mode 2 shortens the cool-down by
        // property 2 in percent. A property of 20 would give 1.2 and 0.8. The scale of the mode
        // not chosen stays at 1.
        const float attack = c.power && c.mode == 1 ? mirror->faceMaskProperty(1) / 100.0f + 1.0f : 1.0f;
        const float coolDown = c.power && c.mode == 2 ? 1.0f - mirror->faceMaskProperty(2) / 100.0f : 1.0f;
        EXPECT_FLOAT_EQ(mirror->getGodAttackScale(), attack);
        EXPECT_FLOAT_EQ(mirror->getGhostCoolDownScale(), coolDown);
        if (c.power) {
            // One of the two factors is 1, so the product is the share of the chosen mode. If the
            // table held 0 there, the two checks above would pass without any power at work.
            EXPECT_NE(attack * coolDown, 1.0f) << "the table's level has shares";
            EXPECT_GT(mirror->getMaskSkillTimeLeft(), 0.0f) << "property 3, counted down since";
        }
        mirror->removeFromParentAndCleanup(true);
        mirror = nullptr;
        frame();
    }
}

// Replays three waves with shots, effects and a kill, then compares the player's saved values, the
// task reports and the recorded sender calls with what they were before.
TEST_F(MirrorFieldTest, NothingTheMirrorReplaysReportsTasksSpendsSavedValuesOrRaisesEvents)
{
    data()->setUserMoney(500);
    data()->setUserDiamond(40);
    data()->setMineCount(2);
    data()->setAutoSightCount(3);
    runningMirror();
    // Clears what the set-up may have reported, so that only the replay is judged.
    reports.clear();
    int udid = 0;
    for (int wave = 0; wave < 3; ++wave) {
        // Even n gives walkers and odd n chargers, so the first wave is walker 1, charger 2,
        // walker 3 and charger 4. The records below freeze 1, frighten 2, and hit and kill 3,
        // while 4 is left alone.
        for (int n = 0; n < 4; ++n)
            spawn(++udid, n % 2 ? kCharger : kWalker);
        frame();
        for (int bullet : {1, 3, 6, 9, 13})
            queue(&GO::getReceiveFireBulletArray, shotOf(bullet, 30.0f));
        queue(&GO::getBulletFrozenMonsterArray, about(udid - 3));
        queue(&GO::getFaceMaskFearArray, about(udid - 2));
        HitMonsterObj* hit = about(udid - 1);
        hit->setBulletID(3);
        hit->setHitBlood(10000.0f);
        queue(&GO::getHitMonsterArray, hit);
        queue(&GO::getDeadMonsterArray, about(udid - 1));
        // Gives the projectiles time to fly and the death time to play out, as rewards or reports
        // could come later than the frame of the replay.
        seconds(1.5f);
    }
    // The message is built only when the check fails, so front() is not called on an empty list.
    // The same holds for the first call in the line below.
    EXPECT_TRUE(reports.empty()) << reports.size() << " task reports, the first for " << reports.front().first;
    EXPECT_TRUE(RecordingOnlineSenders::shared()->calls().empty()) << RecordingOnlineSenders::shared()->calls()[0];
    EXPECT_EQ(data()->getUserMoney(), 500);
    EXPECT_EQ(data()->getUserDiamond(), 40);
    EXPECT_EQ(data()->getMineCount(), 2);
    EXPECT_EQ(data()->getAutoSightCount(), 3);
}

// Brings about the defeat by moving a monster, then fills three queues and lets a second pass.
// Full queues and an unmoved monster show that neither the replay nor the battle step ran.
TEST_F(MirrorFieldTest, AfterItsOwnDefeatTheMirrorStandsStillWhileItsQueuesFill)
{
    runningMirror();
    spawn(1, kWalker);
    frame();
    // The monster crosses the mirror's own defeat line.
    numbered(1)->setPositionX(mirror->getGame()->deathLinePos.x - 10.0f);
    frame();
    ASSERT_EQ(mirror->getGameState(), GameScene::kStateLost);
    // Taken after the frame of the defeat, as that frame may still have moved the monster.
    const float x = numbered(1)->getPositionX();
    spawn(2, kWalker);
    // This would kill the monster already on the field if it were replayed, so the array still
    // holding number 1 is a second sign that the queue was left alone.
    queue(&GO::getDeadMonsterArray, about(1));
    queue(&GO::getReceiveFireBulletArray, shotOf(1));
    seconds(1.0f);
    EXPECT_EQ(mirror->getGameState(), GameScene::kStateLost) << "no defeat panel, no ending of its own";
    EXPECT_EQ(waiting(&GO::getRefreshMonsterArray), 1);
    EXPECT_EQ(waiting(&GO::getDeadMonsterArray), 1);
    EXPECT_EQ(waiting(&GO::getReceiveFireBulletArray), 1);
    EXPECT_EQ(numbers(), std::vector<int>{1});
    EXPECT_FLOAT_EQ(numbered(1)->getPositionX(), x) << "no battle step";
    for (e2d::Node* child : mirror->getChildren())
        EXPECT_NE(child->getLocalZOrder(), GameScene::kFailPanelZ);
}

// Uses the same signs as the defeat test, a waiting spawn and an unmoved monster, but the stop
// comes from the shared connection state and not from the mirror's own.
TEST_F(MirrorFieldTest, ALostConnectionFreezesTheMirrorForGood)
{
    runningMirror();
    spawn(1, kWalker);
    frame();
    GameConfig::getInstance()->setGameLostConnectState(GameConfig::kConnectionLost);
    // The mirror gets one frame to take notice of the lost connection; the position to compare
    // with is read only after it.
    frame();
    const float x = numbered(1)->getPositionX();
    spawn(2, kWalker);
    seconds(0.5f);
    EXPECT_EQ(waiting(&GO::getRefreshMonsterArray), 1) << "its update no longer runs";
    EXPECT_EQ(numbers(), std::vector<int>{1});
    EXPECT_FLOAT_EQ(numbered(1)->getPositionX(), x) << "the monster pass stands still";
}

TEST_F(MirrorFieldTest, ATouchOnTheMirrorIsClaimedAndNeitherAimsNorFires)
{
    runningMirror();
    // A monster is on the field, so the touch meets a running battle with something to aim at.
    spawn(1, kWalker);
    seconds(0.5f);
    const int before = projectiles();
    touch(true, 700, 300);
    frame();
    touch(false, 700, 300);
    // A shot on release could need a frame or more to appear, so the projectiles are counted three
    // frames after the touch ends.
    frames(3);
    EXPECT_EQ(projectiles(), before);
    EXPECT_EQ(mirror->getPointArray()->count(), 0);
    EXPECT_FLOAT_EQ(mirror->getSlowActionScale(), 1.0f) << "no slow motion of aiming";
}

} // namespace
