// The hit pass in its order: the far-out rule, every monster tested, the splash walk that
// leaves out only the last struck monster, the stun rule, projectiles made during the walk
// appended after it, spent ones removed once at the end; the ice and snowball-boss rules; the
// hit sound's draw.
#include "battle/HitPass.h"

#include <cstdint>
#include <vector>

#include "HitsFixture.h"
#include "battle/BulletStone.h"
#include "battle/CannonShells.h"
#include "battle/HazardBullets.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"
#include "data/GameConfig.h"
#include "maps/Chapter_2_Ice.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "toolkit/GameRandom.h"

namespace {

using hitstest::Boxed;
using hitstest::HitsFixture;
using statustest::raw;

// Calls the collision pass directly rather than stepping the battle, so no battle step shifts
// projectiles or monsters between their placing and the checks.
class HitPass_ : public HitsFixture {
protected:
    // Blood lost to one strike. The scale is read from the configuration at run time, so the
    // expectations hold whatever value is configured; two strikes are written as twice this.
    float damage(float attack) const { return attack * GameConfig::getInstance()->getFuryDiamondAttackScale(); }
    void pass() { battle->cannonBallCheck(1.0f / 60.0f); }
};

// Pins both edges of the field from one unit inside and one unit outside: x 1499 stays and 1501
// goes, y 1699 stays and 1701 goes. The last part shows that the removal does not come before the
// monster test.
TEST_F(HitPass_, AProjectileBeyondTheFieldIsStillTestedThatFrameAndLeavesAtItsEnd)
{
    struct Case {
        e2d::Vec2 at;
        bool removed;
    } cases[] = {
        {{1499.0f, 300.0f}, false},
        {{1501.0f, 300.0f}, true},
        {{700.0f, 1699.0f}, false},
        {{700.0f, 1701.0f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at.x);
        // An eruption: no field rule of its own ends it in its first frame, as the field's
        // bounds would end a shell beyond x 1200.
        CannonBall* ball = shoot(Boxed<BulletMagma>::make(), c.at);
        pass();
        // A removed projectile must leave both the battle's list and the scene. The fixture's own
        // reference keeps the ball alive, so its parent can still be read here.
        EXPECT_EQ(listed(ball), !c.removed);
        EXPECT_EQ(ball->getParent() != nullptr, !c.removed);
        // The rows that keep their projectile would otherwise carry it into the next row's pass,
        // so it is taken out by hand in both places.
        battle->getCannonBallArray()->removeObject(ball);
        ball->removeFromParent();
    }
    // A ball far out that still touches a monster strikes it first.
    MonsterBase* monster = walker(1600.0f);
    // The walker stands at x 1600, past the 1500 edge, and the ball is put on its body, so the
    // strike and the far-out removal fall in the same pass.
    const float full = monster->getBlood();
    CannonBall* ball = shoot(Boxed<CannonBall>::make(10.0f), bodyCentre(monster));
    pass();
    // Exactly one strike's worth: the splash leaves out the last struck monster, which here is the
    // sole one.
    EXPECT_FLOAT_EQ(monster->getBlood(), full - damage(10.0f));
    EXPECT_FALSE(listed(ball));
}

// The two walkers are entered in the bomb's hurt list by hand and stand far from it, so the
// reported 2 can come from that list and not from a touch in this pass.
TEST_F(HitPass_, AFarOutCatapultBombReportsHowManyMonstersItHurt)
{
    // x 1600 is over the edge while y 900 is well inside, so the horizontal limit alone sends the
    // bomb out.
    auto* bomb = shoot(Boxed<BulletMCatapult>::make(), e2d::Vec2(1600.0f, 900.0f));
    bomb->getHitArray()->addObject(walker(200.0f));
    bomb->getHitArray()->addObject(walker(250.0f));
    pass();
    EXPECT_EQ(reports(10016), std::vector<float>{2.0f});
    EXPECT_FALSE(listed(bomb));
}

// Both walkers share one place, so the ball touches both bodies. The second entered the monster
// list later and is therefore the last struck, which makes it the one the splash leaves out.
TEST_F(HitPass_, OneBallStrikesEveryMonsterItTouchesAndTheSplashReachesAllButTheLast)
{
    MonsterBase* first = walker(700.0f);
    MonsterBase* second = walker(700.0f);
    const float full = first->getBlood();
    shoot(Boxed<CannonBall>::make(10.0f), bodyCentre(first));
    pass();
    // One strike plus one splash for the first walker, against a single strike for the second. If
    // the splash left out every struck monster, both would lose the same.
    EXPECT_FLOAT_EQ(first->getBlood(), full - 2.0f * damage(10.0f));
    EXPECT_FLOAT_EQ(second->getBlood(), full - damage(10.0f));
    EXPECT_EQ(first->getState(), MonsterBase::kStateStunned);
    EXPECT_EQ(second->getState(), MonsterBase::kStateStunned);
}

// Runs the same fragment against a boss and a walker in both list orders. With the boss first, the
// walker's answer comes last and no splash follows; with the walker first, the boss's answer
// stands and the splash runs.
TEST_F(HitPass_, TheLastStrikeOfTheFrameDecidesTheSplash)
{
    // A fragment on the generic boss asks for the splash, on a walker it does not.
    auto* boss = standIn<MonsterBoss>(700.0f);
    boss->setLayerBlood(1000.0f);
    // Created after the boss, so it comes later in the monster list and its strike is the frame's
    // last.
    MonsterBase* struck = walker(700.0f);
    MonsterBase* beside = walker(760.0f);
    const float full = beside->getBlood();
    auto* fragment = shoot(Boxed<BulletShrapnel>::make(10.0f), bodyCentre(struck));
    // Proves the neighbour is within the splash's reach, so its untouched blood below means that
    // no splash ran and not that it stood too far away.
    ASSERT_TRUE(beside->isHit(fragment->rangeBox()));
    pass();
    EXPECT_FLOAT_EQ(beside->getBlood(), full);
    EXPECT_EQ(struck->getState(), MonsterBase::kStateWalking) << "a fragment never stuns";

    // Walker first, boss last: the splash walk runs and reaches the walker again.
    clearBattle();
    // Entered before the boss this time; swapping these two creations would turn the case back
    // into the first one.
    MonsterBase* again = walker(700.0f);
    auto* lastBoss = standIn<MonsterBoss>(700.0f);
    lastBoss->setLayerBlood(1000.0f);
    const float before = again->getBlood();
    shoot(Boxed<BulletShrapnel>::make(10.0f), bodyCentre(again));
    pass();
    // Struck once by the fragment itself and once more by the splash, since the boss, not this
    // walker, is the one left out.
    EXPECT_FLOAT_EQ(again->getBlood(), before - 2.0f * damage(10.0f));
    EXPECT_EQ(again->getState(), MonsterBase::kStateStunned) << "the splash's stun is the shells' own";
}

// Puts the same state and flags on a walker under the ball and on one 60 units to the side, then
// looks at which of them lost blood. State 5, frozen, shows that a monster that cannot walk is
// still a target.
TEST_F(HitPass_, FinishedDyingAndHiddenMonstersAreNeitherStruckNorSplashed)
{
    // The first three members are given to both walkers. The last two are the expected results:
    // one for the walker under the ball, one for its neighbour in the splash area.
    struct Case {
        int state;
        bool inGrass;
        bool invincible;
        bool struckWhenTouched;
        bool splashed;
    } cases[] = {
        {2, false, false, true, true},
        {4, false, false, false, false},
        {11, false, false, false, false},
        {2, true, false, false, false},
        {2, false, true, false, false},
        {5, false, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.state << c.inGrass << c.invincible);
        clearBattle();
        // A walker struck first keeps the splash walk going when the others are not struck.
        walker(700.0f);
        // Stands where the ball lands and is listed after the plain walker. When it can be struck
        // it is the last struck and loses blood by the strike alone; when it cannot, the splash
        // still passes over its place, so unchanged blood rules out both.
        MonsterBase* touched = walker(700.0f);
        MonsterBase* beside = walker(760.0f);
        for (MonsterBase* m : {touched, beside}) {
            m->setState(c.state);
            m->setIsInGrass(c.inGrass);
            m->setIsInvincible(c.invincible);
        }
        // One reading serves both walkers, because they are built from the same table row and
        // start with equal blood.
        const float full = touched->getBlood();
        shoot(Boxed<CannonBall>::make(10.0f), bodyCentre(touched));
        pass();
        EXPECT_EQ(touched->getBlood() < full, c.struckWhenTouched);
        EXPECT_EQ(beside->getBlood() < full, c.splashed);
    }
}

// Goes through the conditions one at a time, changing a single thing from the walking row, which
// is the one row where the stun must happen. The second part checks the snow shot, whose rule
// accepts an afraid monster but still spares a boss.
TEST_F(HitPass_, TheStunRuleSparesBossesTheUnstunnableAndMonstersNotWalking)
{
    // The plain ball asks for a stun of a walking monster that is not afraid.
    struct Case {
        // A negative stiff time, as in the row with -1.5, marks a monster that cannot be stunned;
        // the other rows use 0.4 so that something else must be what prevents it.
        const char* what;
        int state;
        float stiffTime;
        bool afraid;
        bool stunned;
    } cases[] = {
        {"walking", 2, 0.4f, false, true},
        {"already stunned", 9, 0.4f, false, false},
        {"afraid", 2, 0.4f, true, false},
        {"never stiff", 2, -1.5f, false, false},
        {"frozen", 5, 0.4f, false, false},
        {"in the air", 10, 0.4f, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clearBattle();
        MonsterBase* monster = walker(700.0f);
        monster->setState(c.state);
        monster->setStiffTime(c.stiffTime);
        monster->setIsFearState(c.afraid);
        // Set to the opposite of what a stun leaves behind, as is the timer on the next line, so
        // that a stun shows in three separate values.
        monster->setIsRunHitBackAction(true);
        monster->setStiffTimer(0.0f);
        shoot(Boxed<CannonBall>::make(), bodyCentre(monster));
        pass();
        EXPECT_EQ(monster->getState(), c.stunned ? 9 : c.state);
        // This and the timer tell a fresh stun from an old one. In the already stunned row the
        // state is 9 before and after, but the flag must stay set and the timer must stay 0.
        EXPECT_EQ(monster->getIsRunHitBackAction(), !c.stunned);
        EXPECT_FLOAT_EQ(monster->getStiffTimer(), c.stunned ? c.stiffTime : 0.0f);
    }
    // The snow shot stuns what it cannot snow over, afraid or not ("hit2" then), but never a boss.
    clearBattle();
    // The boss and the afraid walker share one place, so the single snow shot touches both and the
    // two outcomes can be compared within one pass.
    auto* boss = standIn<MonsterBoss>(700.0f);
    boss->setLayerBlood(100.0f);
    MonsterBase* afraid = walker(700.0f);
    afraid->setIsFearState(true);
    shoot(Boxed<BulletSnow>::make(), bodyCentre(boss));
    pass();
    EXPECT_EQ(boss->getState(), MonsterBase::kStateWalking);
    EXPECT_EQ(afraid->getState(), MonsterBase::kStateStunned);
    EXPECT_EQ(monstertest::current(afraid), "hit2");
}

// First shows that entering the same projectile twice keeps one entry, then follows a stone
// through its removal and the crumbling that takes its place.
TEST_F(HitPass_, SpentProjectilesLeaveOnceAndTheStoneCrumbles)
{
    CannonBall* ball = shoot(Boxed<CannonBall>::make(), e2d::Vec2(300.0f, 600.0f));
    battle->addDiedBulletArray(ball);
    battle->addDiedBulletArray(ball);
    // The same ball was added twice; a second entry would have the removal at the end of the pass
    // handle it twice.
    EXPECT_EQ(battle->getRemoveBulletArray()->count(), 1);
    // Emptied so that the next pass starts with nothing waiting and the stone is the one
    // projectile it has to remove.
    battle->getRemoveBulletArray()->removeAllObjects();

    // x 1600 is past the 1500 edge, so the far-out rule is what ends the stone here.
    auto* stone = shoot(Boxed<BulletStone>::make(), e2d::Vec2(1600.0f, 300.0f));
    const ssize_t before = field->getChildrenCount();
    pass();
    EXPECT_FALSE(listed(stone));
    EXPECT_EQ(stone->getParent(), nullptr);
    EXPECT_EQ(battle->getRemoveBulletArray()->count(), 0);
    // The count before includes the stone: one child less and one child more make 0.
    ASSERT_EQ(added(field, before), 0) << "the stone went, its crumbling came";
    // Holds a reference, since the last check reads the node after the field has let go of it.
    e2d::RefPtr<e2d::Node> crumbling(field->getChildren().back());
    EXPECT_EQ(crumbling->getPosition(), e2d::Vec2(1600.0f, 300.0f));
    EXPECT_EQ(crumbling->getLocalZOrder(), 0);
    // 16 frames of 0.05 s, then it is gone.
    steps(40);
    EXPECT_EQ(crumbling->getParent(), field);
    // The 16 frames last 0.8 s, which must run out somewhere between the fortieth and the
    // fifty-fifth step.
    steps(15);
    EXPECT_EQ(crumbling->getParent(), nullptr);
}

// A new projectile must not enter the list while the list is being walked, so the flame has to
// turn up as the last entry once the pass is over.
TEST_F(HitPass_, AFlameLitDuringTheWalkJoinsTheListAfterIt)
{
    MonsterBase* monster = walker(700.0f);
    // Without this the walker could not be set on fire and there would be no flame to look for.
    monster->setIsCanFear(true);
    GameRandom::getInstance()->script({raw(0.5), raw(0.5)});
    auto* rock = shoot(Boxed<BulletVolcannoFire>::make(), bodyCentre(monster));
    // Counted with the rock already in the list, so an unchanged count afterwards means one
    // removed and one appended.
    const ssize_t listedBefore = battle->getCannonBallArray()->count();
    pass();
    auto* flame = dynamic_cast<BulletFire*>(monster->getFireBullet());
    ASSERT_NE(flame, nullptr);
    EXPECT_TRUE(listed(flame));
    EXPECT_EQ(battle->getCannonBallArray()->getLastObject(), flame);
    EXPECT_EQ(battle->getCannonBallArray()->count(), listedBefore) << "the rock left, the flame came";
    EXPECT_FALSE(listed(rock));
    // The flame hangs on the burning monster and not on the field, although it is entered in the
    // battle's list like other projectiles.
    EXPECT_EQ(flame->getParent(), monster);
}

// Breaks one layer of a block that has two left, with four kinds of projectile. The ice rule has
// to replace the usual strike: the projectile is spent, but there is no splash, no sound and no
// task beyond those listed.
TEST_F(HitPass_, AProjectileBreaksAnIceBlockInPlaceAndReportsNoStrike)
{
    // The makers cast to the base pointer because a lambda converts to a function pointer with its
    // own return type, and the rows must share one. An own task of 0 means that the kind reports
    // none.
    struct Case {
        const char* kind;
        CannonBall* (*make)();
        int ownTask;
    } cases[] = {
        {"plain", [] { return static_cast<CannonBall*>(Boxed<CannonBall>::make()); }, 0},
        {"frozen", [] { return static_cast<CannonBall*>(Boxed<BulletFrozen>::make()); }, 10046},
        {"stone", [] { return static_cast<CannonBall*>(Boxed<BulletStone>::make()); }, 10051},
        {"missile", [] { return static_cast<CannonBall*>(Boxed<BulletMissiles>::make()); }, 10049},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        tasks.clear();
        sounds().clear();
        clearBattle();
        auto* ice = standIn<Chapter_2_Ice>(700.0f);
        ice->setIsInvincible(false);
        ice->setMaxHitCount(2);
        // With two hits left, one break leaves the block at 1 and still breakable, which keeps
        // this test apart from the last-break rule.
        ice->setHitCount(2);
        MonsterBase* beside = walker(760.0f);
        const float full = beside->getBlood();
        CannonBall* ball = shoot(c.make(), bodyCentre(ice));
        // The stone was made without its init, so its life and rolling are set by hand; the life
        // of 3 is also what the final check sees drop to 0.
        if (auto* stone = dynamic_cast<BulletStone*>(ball)) {
            stone->LiveTime = 3.0f;
            stone->IsRolling = true;
        }
        // Not splitting in this frame (its split would be heard).
        if (auto* missile = dynamic_cast<BulletMissiles*>(ball))
            missile->MissileTimer = 1.0f;
        pass();
        EXPECT_EQ(ice->getHitCount(), 1);
        EXPECT_FALSE(ice->getIsInvincible());
        EXPECT_FALSE(listed(ball));
        EXPECT_FLOAT_EQ(beside->getBlood(), full) << "no strike, no splash";
        EXPECT_TRUE(sounds().effects().empty());
        std::vector<std::pair<int, float>> expected;
        // For the plain ball the list starts directly with 10009; for the others their own task
        // comes first.
        if (c.ownTask)
            expected.emplace_back(c.ownTask, 1.0f);
        expected.emplace_back(10009, -1.0f);
        expected.emplace_back(10010, 1.0f);
        // The broken stone's life is over: its own rule ends it with what it crushed.
        if (dynamic_cast<BulletStone*>(ball)) {
            expected.emplace_back(10047, 0.0f);
            expected.emplace_back(10002, 0.0f);
        }
        // Compares the complete list, so a changed order or an additional report fails as well as
        // a missing one.
        EXPECT_EQ(tasks, expected);
        if (auto* stone = dynamic_cast<BulletStone*>(ball)) {
            EXPECT_FLOAT_EQ(stone->LiveTime, 0.0f);
        }
    }
}

// Both balls lie on the block in the same pass. The first uses up the remaining hit, and the
// second must already find the block invincible and stay in the list.
TEST_F(HitPass_, TheLastBreakMakesTheBlockInvincibleAtOnceSoLaterShotsPassThrough)
{
    auto* ice = standIn<Chapter_2_Ice>(700.0f);
    ice->setIsInvincible(false);
    ice->setHitCount(1);
    CannonBall* first = shoot(Boxed<CannonBall>::make(), bodyCentre(ice));
    CannonBall* second = shoot(Boxed<CannonBall>::make(), bodyCentre(ice));
    pass();
    EXPECT_EQ(ice->getHitCount(), 0);
    EXPECT_TRUE(ice->getIsInvincible());
    EXPECT_FALSE(listed(first));
    EXPECT_TRUE(listed(second));
    // One report for two balls: the second broke nothing.
    EXPECT_EQ(reports(10009), std::vector<float>{-1.0f});
}

// The ball stays on the boss for several passes, so what stops a second reward is the hurt list,
// not distance.
TEST_F(HitPass_, TheSnowballMeetsTheSnowballBossOnce)
{
    auto* boss = standIn<MonsterBoss_SnowBall>(700.0f);
    const float full = boss->getBlood();
    auto* snowBall = shoot(Boxed<BulletSnowBall>::make(), bodyCentre(boss));
    const ssize_t before = field->getChildrenCount();
    GameRandom::getInstance()->script({raw(0.7), raw(0.99)});
    pass();
    EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u) << "the count and the diamond are drawn";
    EXPECT_TRUE(snowBall->isHurted(boss));
    EXPECT_TRUE(listed(snowBall)) << "it rolls on";
    EXPECT_FLOAT_EQ(boss->getBlood(), full);
    // The snowball is not spent, so the added child is the effect alone, without a removal to
    // balance it.
    ASSERT_EQ(added(field, before), 1) << "the hit effect";
    e2d::Node* effect = field->getChildren().back();
    EXPECT_FLOAT_EQ(effect->getScale(), 2.0f);
    EXPECT_EQ(effect->getLocalZOrder(), snowBall->getLocalZOrder() + 1);

    // A draw is offered and must be left over, which shows that the second pass does not even
    // start the reward.
    GameRandom::getInstance()->script({raw(0.7)});
    pass();
    EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 1u) << "nothing happens a second time";
    // The unused value would otherwise be handed to the next code that draws.
    GameRandom::getInstance()->clearScript();
    // No other projectile ever strikes the snowball boss.
    shoot(Boxed<CannonBall>::make(), bodyCentre(boss));
    pass();
    EXPECT_FLOAT_EQ(boss->getBlood(), full);
}

// The reward icons of a kind (1 gold, 2 diamonds) flying from the scene to its HUD, with
// their amounts.
std::vector<int> rewardIcons(e2d::Node* scene, int kind)
{
    // An icon is recognised by its user object: an array whose first string is the kind and whose
    // second is the amount. Children without such an array are passed over, so other nodes on the
    // scene do no harm.
    std::vector<int> amounts;
    for (e2d::Node* child : scene->getChildren()) {
        auto* entries = dynamic_cast<e2d::__Array*>(child->getUserObject());
        if (!entries || entries->count() < 2)
            continue;
        auto* kindText = dynamic_cast<e2d::__String*>(entries->getObjectAtIndex(0));
        auto* amountText = dynamic_cast<e2d::__String*>(entries->getObjectAtIndex(1));
        if (kindText && amountText && kindText->intValue() == kind)
            amounts.push_back(amountText->intValue());
    }
    return amounts;
}

// The count draw gives the whole part of 2r + 2 gold icons, r in [0, 1): two or three, never
// four, whatever the raw value; the diamond comes below its chance (0.0345 at wave level 0),
// drawn after the gold icons' own draws.
TEST_F(HitPass_, TheSnowballBossDropsTwoOrThreeGoldIconsAndADiamondBelowItsChance)
{
    // The level is fixed because both the amount of 13 and the chance of 0.0345 depend on it.
    data()->setSnowBallModeWaveLevel(0);
    struct Case {
        const char* what;
        std::uint32_t countDraw, diamondDraw;
        std::size_t gold, diamonds;
    };
    // The largest 31-bit draw. A fraction rounded up to 1 would give 2 x 1 + 2 = 4 icons, so this
    // row guards the upper end; 0x40000000 is exactly a half and gives 2 x 0.5 + 2 = 3.
    const std::uint32_t top = 0x7fffffffu;
    const Case cases[] = {
        {"the lowest draws", 0u, 0u, 2, 1},
        {"a quarter, the diamond's chance just under", raw(0.25), raw(0.0344), 2, 1},
        {"exactly a half, the diamond's chance just over", 0x40000000u, raw(0.0346), 3, 0},
        {"the highest draws", top, top, 3, 0}, // r stays below 1: never a fourth
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new boss and a new snowball for each row, because a pair that has met does not react
        // again.
        auto* boss = standIn<MonsterBoss_SnowBall>(700.0f);
        auto* snowBall = shoot(Boxed<BulletSnowBall>::make(), bodyCentre(boss));
        // Icons from earlier rows may still be in flight, so the checks work on the difference.
        const std::size_t gold = rewardIcons(battle, 1).size();
        const std::size_t diamonds = rewardIcons(battle, 2).size();
        // The count, three for each gold icon's flight, then the diamond's chance.
        GameRandom::getInstance()->clearScript();
        GameRandom::getInstance()->script({c.countDraw});
        // Two icons make 1 + 6 + 1 = 8 scripted draws, three make 1 + 9 + 1 = 11. A wrong icon
        // count would shift the diamond's draw to another place in the sequence.
        for (std::size_t n = 0; n < 3 * c.gold; ++n)
            GameRandom::getInstance()->script({0u});
        GameRandom::getInstance()->script({c.diamondDraw});
        pass();
        EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
        const std::vector<int> goldAfter = rewardIcons(battle, 1);
        ASSERT_EQ(goldAfter.size() - gold, c.gold);
        for (std::size_t i = gold; i < goldAfter.size(); ++i)
            EXPECT_EQ(goldAfter[i], 13) << "the whole part of 30 x 0.4 x 1.15";
        EXPECT_EQ(rewardIcons(battle, 2).size() - diamonds, c.diamonds);
        // Taken from the two lists so that the next row's pass meets its own pair and no other.
        battle->getCannonBallArray()->removeObject(snowBall);
        battle->getMonsterArray()->removeObject(boss);
    }
    GameRandom::getInstance()->clearScript();
}

// Checks the two formulas without a battle. The chance grows by a quarter of 0.0345 per wave
// level: at level 10 it is 0.0345 x 3.5 = 0.12075, at level 40 it is 0.0345 x 11 = 0.3795.
TEST(SnowBallBossRule, GoldAndDiamondFollowTheWaveLevel)
{
    struct Case {
        int wave;
        int gold;
        float diamondBelow;
    } cases[] = {
        {0, 13, 0.0345f},
        {1, 14, 0.043125f},
        {10, 23, 0.12075f},
        {40, 50, 0.3795f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        EXPECT_EQ(HitPass::snowBallGold(c.wave), c.gold);
        // Probes just beside the limit on both sides, which avoids depending on how an exactly
        // equal float compares.
        EXPECT_TRUE(HitPass::snowBallDiamond(c.diamondBelow - 0.0001f, c.wave));
        EXPECT_FALSE(HitPass::snowBallDiamond(c.diamondBelow + 0.0001f, c.wave));
    }
}

TEST_F(HitPass_, TheHitSoundIsAnOddNumberDrawnFromTenths)
{
    struct Case {
        double r;
        const char* file;
    } cases[] = {
        {0.0, "hit_1.mp3"},
        {0.19, "hit_1.mp3"},
        {0.25, "hit_3.mp3"},
        {0.39, "hit_3.mp3"},
        {0.45, "hit_5.mp3"},
        {0.7, "hit_7.mp3"},
        {0.85, "hit_9.mp3"},
        {0.999, "hit_9.mp3"},
        // r stays below 1 at the top end.
        {statustest::kHighestDraw, "hit_9.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        sounds().clear();
        GameRandom::getInstance()->script({raw(c.r)});
        // Called directly and not through a strike, so the scripted value is sure to be the one
        // this draw takes.
        battle->playHitEft();
        EXPECT_EQ(sounds().effects(), std::vector<std::string>{c.file});
    }
}

} // namespace
