// The two wizards: their stage machines, the choice of a target on screen, the speed spell's
// products, the heal from the heal table, face mask 14's curses and the online reports.
#include <gtest/gtest.h>

#include "2d/ProgressTimer.h"
#include "KindsFixture.h"
#include "base/LegacyDictionary.h"
#include "base/Scheduler.h"
#include "data/GameConfig.h"
#include "data/RewardRecords.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"
#include "skel/SkeletonAnimation.h"

namespace {

using kindstest::fractionOf;
using kindstest::kFrame;
using statustest::kHighestDraw;
using statustest::raw;

// These ids pick the row each monster is set up from. The heal id also serves as the key healRow
// writes, which is how the healer placed with it finds its heal.
constexpr int kSpeedWizard = 89;
constexpr int kHealWizard = 90;
constexpr int kWizardTarget = 1101;

// Gives each test a battle with an empty monster array, and afterwards puts back the two settings
// these tests change outside their own monsters: the configuration's heal table and the battle's
// face mask.
class WizardTest : public kindstest::KindsFixture {
protected:
    void SetUp() override
    {
        // The base comes first because it starts the battle whose array is emptied next.
        KindsFixture::SetUp();
        battle->getMonsterArray()->removeAllObjects(); // only the test's monsters are candidates
        // Held by a counted reference, so the table outlives its replacement by healRow.
        realHeals = GameConfig::getInstance()->getWizard_Hot_InfoDic();
    }
    void TearDown() override
    {
        // The game's own table comes back for the tests that follow in this process.
        GameConfig::getInstance()->setWizard_Hot_InfoDic(realHeals.get());
        // Let go only after the configuration has been handed the table again.
        realHeals.reset();
        if (battle)
            battle->setFaceMaskID(0);
        KindsFixture::TearDown();
    }
    // Replaces the whole heal table with one holding a single row, keyed by the id as decimal
    // text. A healer with another id therefore finds no row.
    void healRow(int wizardId, float hotTime, float hotBlood)
    {
        auto* heals = e2d::__Dictionary::create();
        Wizard_Hot_Info* info = Wizard_Hot_Info::create();
        info->setMonsterID(wizardId);
        info->setHotTime(hotTime);
        info->setHotBlood(hotBlood);
        heals->setObject(info, std::to_string(wizardId));
        GameConfig::getInstance()->setWizard_Hot_InfoDic(heals);
    }
    e2d::RefPtr<e2d::__Dictionary> realHeals;
    // A plain target at x, added at the end of the monster array. It is put in the walking state,
    // so a test that needs another state sets it afterwards.
    MonsterBase* monster(float x = 500.0f)
    {
        MonsterBase* m = place<MonsterBase>(kWizardTarget, x);
        m->setState(MonsterBase::kStateWalking);
        return m;
    }
    // A speed wizard about to choose (Stage 4) in the walking state.
    MonsterWizard_1* choosingWizard(float x = 700.0f)
    {
        // Starting at Stage 4 skips the countdown and the wait, so a single move call makes the
        // choice and casts.
        auto* w = place<MonsterWizard_1>(kSpeedWizard, x);
        w->setState(MonsterBase::kStateWalking);
        w->setStage(4);
        return w;
    }
};

// The draw is scaled by the number of candidates less one, and the wizard stands last in the
// array, so it can pick itself only when nobody else qualifies. With three others and a draw of
// 0.70, floor(3 * 0.70) = 2 gives k = 3, which is index 2.
TEST_F(WizardTest, TheTargetIsTheKthCandidateOnScreenAndTheLastOnlyWhenAlone)
{
    struct Case {
        int others; // walkers before the wizard in the array
        double u;
        int expected; // index in the array; -1 the wizard itself
    } cases[] = {
        {0, 0.99, -1}, // alone: itself
        {1, 0.99, 0},  // two candidates: always the first
        {2, 0.99, 1},  // k = 1 + floor(2 * 0.99) = 2
        {2, 0.49, 0},
        {3, 0.70, 2},
        // The draw's ends: the lowest takes the first, the highest never the last.
        {3, 0.0, 0},
        {1, kHighestDraw, 0},
        {3, kHighestDraw, 2},
    };
    for (const Case& c : cases) {
        // The walkers of the previous case would otherwise still count as candidates and shift k.
        battle->getMonsterArray()->removeAllObjects();
        std::vector<MonsterBase*> walkers;
        for (int i = 0; i < c.others; ++i)
            walkers.push_back(monster(300.0f + 40.0f * i));
        // Made after the walkers, so that it is the last entry and the expected indices match the
        // walkers' own.
        MonsterWizard_1* w = choosingWizard();
        GameRandom::getInstance()->script({raw(c.u)});
        w->move(kFrame, battle);
        MonsterBase* chosen = c.expected < 0 ? w : walkers[c.expected];
        EXPECT_TRUE(chosen->getIsAccelerated()) << c.others << " " << c.u;
        EXPECT_EQ(w->getStage(), 2);
        // A cast made through move leaves 1.0 on the timer, while a direct call of
        // castSkillAddSpeed leaves 0.8.
        EXPECT_FLOAT_EQ(w->getChargeTimer(), 1.0f);
    }
}

TEST_F(WizardTest, OnlyMonstersOnScreenFreeAndUnspelledAreCandidates)
{
    MonsterBase* afraid = monster();
    afraid->setIsFearState(true);
    MonsterBase* spelled = monster();
    spelled->setIsAccelerated(true);
    for (int state : {MonsterBase::kStateDying, MonsterBase::kStateFinished, MonsterBase::kStateFrozen})
        monster()->setState(state);
    // The right edge itself already counts as off screen.
    MonsterBase* offScreen = monster(winWidth());
    // The boss stands on screen at 400 and is in the array, so its position is not what keeps it
    // out.
    auto* boss = MonsterBoss::create();
    monstertest::setUpFromRow(boss, monstertest::row(kWizardTarget));
    boss->setPosition(e2d::Vec2(400.0f, 200.0f));
    field->addChild(boss);
    battle->getMonsterArray()->addObject(boss);
    // The only valid target comes after all the barred ones. If one of those were let in, this one
    // would be the last of several candidates, which the draw never takes.
    MonsterBase* free = monster(300.0f);

    MonsterWizard_1* w = choosingWizard();
    // Without this the wizard would be a candidate too, and in the second half, being alone, it
    // would cast on itself instead of starting a new interval.
    w->isCanCastSelf = false;
    GameRandom::getInstance()->script({raw(0.99)});
    w->move(kFrame, battle);
    EXPECT_TRUE(free->getIsAccelerated());
    EXPECT_FALSE(afraid->getIsAccelerated());
    EXPECT_FALSE(offScreen->getIsAccelerated());
    EXPECT_FALSE(boss->getIsAccelerated());
    EXPECT_FALSE(w->getIsAccelerated());

    // Nobody left: no spell, a new interval of 10 to 25 s.
    free->setIsAccelerated(true);
    w->setStage(4);
    GameRandom::getInstance()->script({raw(0.5)});
    w->move(kFrame, battle);
    EXPECT_EQ(w->getStage(), 0);
    // The same fraction that was scripted sets the interval: 0.5 gives about 10 + 7.5 = 17.5 s.
    EXPECT_FLOAT_EQ(w->getChargeTimer(), 10.0f + 15.0f * fractionOf(raw(0.5)));
}

// On land the factor is 2 and the speed becomes 30 * 2 * 0.5 * 1.2 = 36 times the direction; on
// the boss ship it is 2.5 and gives 45. The skeleton gets the factor divided by 1.5, then the
// slow's 0.5 and the fire's 1.1, about 0.73 on land. The target's base time scale of 3 does not
// enter.
TEST_F(WizardTest, TheSpeedSpellMultipliesTheCurrentSpeedAndTakesTheSlowsSpeedFactorForTheSkeleton)
{
    struct Case {
        bool onShip;
        float factor;
        bool bubble;
    } cases[] = {{false, 2.0f, true}, {true, 2.5f, false}};
    for (const Case& c : cases) {
        MonsterWizard_1* w = place<MonsterWizard_1>(kSpeedWizard, 700.0f);
        w->setIsOnBossShip(c.onShip);
        MonsterBase* t = monster();
        t->setSpeed(30.0f);
        t->setBulletSlowSpdScale(0.5f);
        // Differs from the speed factor so that a mix-up shows: with 0.25 the skeleton's scale
        // would come out at half the expected value.
        t->setBulletSlowAniScale(0.25f);
        t->setFireAcceleratedScale(1.2f);
        t->setFireAcceleratedAniScale(1.1f);
        t->setMonsterBaseTimeScale(3.0f);
        w->castSkillAddSpeed(battle, t);
        EXPECT_FLOAT_EQ(w->getChargeTimer(), 0.8f);
        EXPECT_TRUE(t->getIsAccelerated());
        EXPECT_FLOAT_EQ(t->getAcceleratedScale(), c.factor);
        EXPECT_FLOAT_EQ(t->getAcceleratedAniScale(), c.factor / 1.5f);
        EXPECT_FLOAT_EQ(t->getSpeed(), 30.0f * c.factor * 0.5f * 1.2f * static_cast<float>(t->getMoveDir()));
        EXPECT_FLOAT_EQ(t->getMonsterSkeleton()->getTimeScale(), c.factor / 1.5f * 1.0f * 0.5f * 1.1f);
        EXPECT_EQ(monstertest::current(w), "castspell");
        EXPECT_EQ(w->getChildByTag(MonsterBase::kTalkTag) != nullptr, c.bubble) << c.onShip;

        // A second cast on the same target changes nothing but the timer.
        t->setSpeed(30.0f);
        // The speed was put back to 30 first, so a second multiplication would show. The target's
        // accelerated flag is already set by the first cast.
        w->castSkillAddSpeed(battle, t);
        EXPECT_FLOAT_EQ(t->getSpeed(), 30.0f);
    }
}

// A healer without a row still marks its target and still changes its time scale and size; only
// the heal's timer, interval and amount stay at zero.
TEST_F(WizardTest, TheHealComesFromTheHealTableAndAHealerWithoutARowHealsNothing)
{
    healRow(kHealWizard, 2.0f, 15.0f);
    struct Case {
        bool hasRow;
        float hotTimer, hotTime, hotBlood;
    } cases[] = {{true, 0.1f, 2.0f, 15.0f}, {false, 0.0f, 0.0f, 0.0f}};
    for (const Case& c : cases) {
        auto* w = place<MonsterWizard_2>(kHealWizard, 700.0f);
        if (!c.hasRow)
            w->setMonsterID(12345);
        // Set on the caster alone, so the product below tells whose fire factor is used: 1.5 * 0.8
        // * 0.5 * 2 = 1.2.
        w->setFireAcceleratedAniScale(2.0f);
        MonsterBase* t = monster();
        t->setMonsterBaseTimeScale(1.5f);
        t->setBulletSlowSpdScale(0.5f);
        const float scale = t->getScaleY();
        w->castSkillAddBlood(battle, t);
        EXPECT_TRUE(t->getIsAddBlood());
        EXPECT_FLOAT_EQ(t->getHotTimer(), c.hotTimer);
        EXPECT_FLOAT_EQ(t->getHotTime(), c.hotTime);
        EXPECT_FLOAT_EQ(t->getHotBlood(), c.hotBlood);
        EXPECT_FLOAT_EQ(t->getAddBloodAniScale(), 0.8f);
        // The caster's fire factor, the target's others.
        EXPECT_FLOAT_EQ(t->getMonsterSkeleton()->getTimeScale(), 1.5f * 1.0f * 0.8f * 0.5f * 2.0f);
        // The growth to one and a half times the size runs as an action, so it needs battle
        // frames; 40 of them are about 0.67 s.
        steps(40);
        EXPECT_NEAR(t->getScaleY(), scale * 1.5f, 1e-4f);
    }
}

TEST_F(WizardTest, UnderFaceMaskFourteenTheSpeedSpellPetrifiesAndTheHealShrinks)
{
    battle->setFaceMaskID(14);
    auto* speed = place<MonsterWizard_1>(kSpeedWizard, 700.0f);
    MonsterBase* stoned = monster();
    stoned->setSpeed(30.0f);
    speed->castSkillAddSpeed(battle, stoned);
    EXPECT_TRUE(stoned->getIsAccelerated());
    EXPECT_EQ(stoned->getState(), MonsterBase::kStateStone);
    EXPECT_FLOAT_EQ(stoned->getAcceleratedScale(), 1.0f);

    // The row offers 15, so the zero below comes from the mask and not from a missing row.
    healRow(kHealWizard, 2.0f, 15.0f);
    auto* heal = place<MonsterWizard_2>(kHealWizard, 700.0f);
    MonsterBase* shrunk = monster();
    const float scale = shrunk->getScaleY();
    heal->castSkillAddBlood(battle, shrunk);
    EXPECT_TRUE(shrunk->getIsAddBlood());
    EXPECT_FLOAT_EQ(shrunk->getHotBlood(), 0.0f);
    EXPECT_FLOAT_EQ(shrunk->getAddBloodAniScale(), 1.5f);
    // The same product as for an ordinary heal, with 1.5 in the place of 0.8.
    EXPECT_FLOAT_EQ(shrunk->monsterScheduler->getTimeScale(),
        shrunk->getMonsterBaseTimeScale() * 1.0f * 1.5f * 1.0f * heal->getFireAcceleratedAniScale());
    steps(40);
    EXPECT_NEAR(shrunk->getScaleY(), scale * 0.66f, 1e-4f);
}

TEST_F(WizardTest, TheSpeedWizardsStagesWaitForTheWalkingStateAndReportTheCastOnline)
{
    battle->setGameVSState(GameScene::kVsLocalField);
    MonsterBase* t = monster(300.0f);
    t->setMonsterUDID(7);
    auto* w = walker<MonsterWizard_1>(kSpeedWizard, 700.0f);
    w->setMonsterUDID(8);
    w->setState(MonsterBase::kStateWalking);
    // Less than one frame's time: the first move still walks while the timer runs out, and only
    // the second one sees it spent and enters Stage 1.
    w->setChargeTimer(0.01f);
    const float x0 = w->getPositionX();
    w->move(kFrame, battle); // counts down and walks
    EXPECT_LT(w->getPositionX(), x0);
    w->move(kFrame, battle);
    EXPECT_EQ(w->getStage(), 1);
    EXPECT_FLOAT_EQ(w->getChargeTimer(), 0.0f);

    w->setState(MonsterBase::kStateStunned); // stunned: stands and waits
    const float x1 = w->getPositionX();
    w->move(kFrame, battle);
    EXPECT_EQ(w->getStage(), 1);
    EXPECT_FLOAT_EQ(w->getPositionX(), x1);
    w->setState(MonsterBase::kStateWalking);
    // Leaving Stage 1 takes a frame of its own; the choice and the cast follow in the next move.
    w->move(kFrame, battle);
    EXPECT_EQ(w->getStage(), 4);

    GameRandom::getInstance()->script({raw(0.0)});
    w->move(kFrame, battle);
    EXPECT_TRUE(t->getIsAccelerated());
    ASSERT_EQ(online().size(), 1u);
    // The caster's id comes first, then the target's.
    EXPECT_EQ(online()[0], "monsterWizard_1Skill 8 7");

    // Stage 2 lasts the 1.0 s set by the cast, about 60 frames; the limit of 70 leaves room for
    // rounding and ends the loop if the stage never changes.
    for (int n = 0; n < 70 && w->getStage() == 2; ++n)
        w->move(kFrame, battle);
    EXPECT_EQ(w->getStage(), 0);
    EXPECT_EQ(monstertest::current(w), "move");
    // This draw is not scripted, so only the range of the new interval can be checked.
    EXPECT_GE(w->getChargeTimer(), 10.0f);
    EXPECT_LT(w->getChargeTimer(), 25.0f);
}

// A walking wizard waits (Stage 1) from the frame its charge is at 0 or below; above 0 it
// counts down and walks on.
TEST_F(WizardTest, AChargeOfZeroEndsTheWalkInThatFrame)
{
    struct Case {
        float charge;
        bool walks;
        int stage;
    };
    const Case cases[] = {{0.01f, true, 0}, {0.0f, false, 1}, {-0.5f, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charge);
        auto* w = walker<MonsterWizard_1>(kSpeedWizard, 700.0f);
        w->setState(MonsterBase::kStateWalking);
        w->setStage(0);
        w->setChargeTimer(c.charge);
        const float x0 = w->getPositionX();
        w->move(kFrame, battle);
        EXPECT_EQ(w->getPositionX() < x0, c.walks);
        EXPECT_EQ(w->getStage(), c.stage);
        // A negative charge is brought up to zero, so no overshoot is carried into the wait.
        if (!c.walks) {
            EXPECT_FLOAT_EQ(w->getChargeTimer(), 0.0f);
        }
    }
}

// The heal wizard has no separate choosing stage: in the walking state it picks and casts straight
// from Stage 1. On the mirrored field it does not cast by itself; it stays in Stage 1, keeps
// walking and sends nothing.
TEST_F(WizardTest, TheHealWizardCastsInStageOneAndTheMirrorWalksOnUntilAReport)
{
    battle->setGameVSState(GameScene::kVsLocalField);
    MonsterBase* t = monster(300.0f);
    t->setMonsterUDID(3);
    auto* w = walker<MonsterWizard_2>(kHealWizard, 700.0f);
    w->setMonsterUDID(4);
    w->setState(MonsterBase::kStateWalking);
    w->setStage(1);
    w->setChargeTimer(0.0f);
    GameRandom::getInstance()->script({raw(0.0)});
    w->move(kFrame, battle);
    EXPECT_TRUE(t->getIsAddBlood());
    EXPECT_EQ(w->getStage(), 2);
    ASSERT_EQ(online().size(), 1u);
    EXPECT_EQ(online()[0], "monsterWizard_2Skill 4 3");

    battle->setGameVSState(GameScene::kVsMirroredField);
    auto* mirror = walker<MonsterWizard_2>(kHealWizard, 700.0f);
    mirror->setState(MonsterBase::kStateWalking);
    mirror->setStage(1);
    mirror->setChargeTimer(0.0f);
    const float x0 = mirror->getPositionX();
    for (int n = 0; n < 5; ++n)
        mirror->move(kFrame, battle);
    EXPECT_EQ(mirror->getStage(), 1);
    EXPECT_LT(mirror->getPositionX(), x0);
    // Still the single report of the first wizard.
    EXPECT_EQ(online().size(), 1u);
}

TEST_F(WizardTest, TheBloodBarShowsBelowFullBlood)
{
    auto* w = place<MonsterWizard_2>(kHealWizard, 700.0f);
    w->setState(MonsterBase::kStateWalking);
    // Long enough to keep the wizard walking through both frames, so no cast comes in between. The
    // bar is refreshed by move, which is why each blood value is followed by one.
    w->setChargeTimer(5.0f);
    w->move(kFrame, battle);
    EXPECT_FALSE(w->bloodBar->getParent()->isVisible());
    w->setBlood(w->getMaxblood() / 2.0f);
    w->move(kFrame, battle);
    EXPECT_TRUE(w->bloodBar->getParent()->isVisible());
    EXPECT_FLOAT_EQ(w->bloodBar->getPercentage(), 50.0f);
}

} // namespace
