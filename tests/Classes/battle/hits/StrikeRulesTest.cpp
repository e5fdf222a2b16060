// The kinds' strike and splash rules, case by case: a projectile on the body of one walker
// with a second walker inside its area box only, on each kind of field. Each row says what
// happens to the two, whether the projectile is spent, and what is heard, reported and sent.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "HitsFixture.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "battle/BulletMine.h"
#include "battle/BulletStone.h"
#include "battle/CannonShells.h"
#include "battle/HazardBullets.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"
#include "data/FaceMaskInfo.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterCharge.h"

namespace {

using hitstest::Boxed;
using hitstest::HitsFixture;
using statustest::raw;

// Gives the kinds' makers one common signature, so that a table can name boxed with a kind as a
// plain function pointer. The attack is the default of 10.
template <class Kind> CannonBall* boxed() { return Boxed<Kind>::make(); }

using Tasks = std::vector<std::pair<int, float>>;
using Names = std::vector<std::string>;

// One row of the tables, filled by position, so the order of the members matters: first the setup,
// then the results for the struck walker, for its neighbour, for the projectile, and last the
// three recordings.
struct Case {
    const char* what;
    CannonBall* (*make)();
    // 0 in the rows without a versus field, 1 for the local field and 2 for the mirrored one.
    int vsState;
    // Sets up the struck walker, its neighbour and the projectile placed on the first; may be null.
    void (*prepare)(MonsterBase* struck, MonsterBase* beside, CannonBall* ball);
    // Says whether blood fell, not by how much; the amounts are checked in the hit pass tests.
    bool struckHurt;
    int struckState;
    bool besideHurt;
    int besideState;
    // True when the projectile must be gone from the battle's list after the pass.
    bool spent;
    Names sounds;
    // Task and value pairs in the order they were reported. A task reported with 0 is still an
    // entry and differs from an empty list.
    Tasks tasks;
    // The senders called, by name, in order.
    Names senders;
};

// Lets both walkers be thrown. It has the signature of a row's prepare function, and the rows that
// need more setup call it from their own.
void canHitFly(MonsterBase* a, MonsterBase* b, CannonBall*)
{
    a->setIsCanHitFly(true);
    b->setIsCanHitFly(true);
}

// Holds the common stage for the tables: two walkers 60 units apart, one projectile on the first,
// one pass, and then a comparison of everything the row names.
class StrikeRules : public HitsFixture {
protected:
    void SetUp() override
    {
        // Has to come first, since it starts the battle that receives the mask below.
        HitsFixture::SetUp();
        // The worn mask's property "1" is the player's slow in percent.
        FaceMaskLevelInfo* mask = FaceMaskLevelInfo::create();
        e2d::__Dictionary* properties = e2d::__Dictionary::create();
        // 30 percent becomes a slow ratio of 0.3, which leaves a slowed monster 0.7 of its speed.
        properties->setObject(e2d::__String::create("30"), "1");
        mask->setPropertyDic(properties);
        battle->setFaceMaskLevelDTO(mask);
    }

    // Plays one row from an empty field. The order matters: the row's own setup comes after the
    // defaults so that it can override them, and the recordings are cleared after the setup so
    // that they hold nothing but the pass.
    void check(const Case& c)
    {
        SCOPED_TRACE(c.what);
        clearBattle();
        battle->setGameVSState(c.vsState);
        MonsterBase* struck = walker(700.0f);
        MonsterBase* beside = walker(760.0f);
        // Fixed numbers for the two walkers; the senders' recorded text carries them, as in the
        // slow shell's 7.
        struck->setMonsterUDID(7);
        beside->setMonsterUDID(8);
        CannonBall* ball = shoot(c.make(), bodyCentre(struck));
        // A tree form lives its init's ten seconds (its own rule ends it when none is left).
        if (auto* form = dynamic_cast<BulletTreeForm*>(ball))
            form->LiveTime = 10.0f;
        if (c.prepare)
            c.prepare(struck, beside, ball);
        // These two conditions hold the table together: the neighbour is outside the body box but
        // inside the area box. Without them a hurt neighbour could mean a direct strike, and an
        // unhurt one could mean it was out of reach. They run after the setup, since a row may
        // move the projectile.
        ASSERT_FALSE(ball->isHit(beside));
        ASSERT_TRUE(beside->isHit(ball->rangeBox()));
        const float full = struck->getBlood();
        tasks.clear();
        sounds().clear();
        RecordingOnlineSenders::shared()->clear();
        // The hit sound's draw comes first where there is one.
        GameRandom::getInstance()->script({raw(0.5)});

        battle->cannonBallCheck(1.0f / 60.0f);

        EXPECT_EQ(struck->getBlood() < full, c.struckHurt);
        // Checked in rows without damage too, because a rule may change the state and leave the
        // blood alone, as the plain ball does on the mirrored field.
        EXPECT_EQ(struck->getState(), c.struckState);
        EXPECT_EQ(beside->getBlood() < full, c.besideHurt);
        EXPECT_EQ(beside->getState(), c.besideState);
        EXPECT_EQ(listed(ball), !c.spent);
        EXPECT_EQ(sounds().effects(), c.sounds);
        EXPECT_EQ(tasks, c.tasks);
        Names sent;
        // A recorded call is the sender's name followed by its values, so cutting at the first
        // space leaves the name. A call without values has no space and is kept whole.
        for (const std::string& call : senders())
            sent.push_back(call.substr(0, call.find(' ')));
        EXPECT_EQ(sent, c.senders);
        // Rows without a hit sound leave the scripted draw unused, and it must not leak into the
        // next row.
        GameRandom::getInstance()->clearScript();
    }
};

// The plain ball strikes, splashes and stuns; the charged shot does the same without the explosion
// sound; the fragment harms only the walker it touches. On the mirrored field the plain ball still
// stuns both and is spent, but takes no blood and makes no sound.
TEST_F(StrikeRules, ThePlainShells)
{
    // One call for the strike and one for the splash, so two hurt walkers give two entries.
    const Names hit = {"bulletHitMonsterSelector", "bulletHitMonsterSelector"};
    const Case cases[] = {
        {"plain ball", boxed<CannonBall>, 0, nullptr, true, 9, true, 9, true, {"hit_5.mp3", "canon_boom.mp3"}, {}, {}},
        {"plain ball, local field", boxed<CannonBall>, 1, nullptr, true, 9, true, 9, true,
            {"hit_5.mp3", "canon_boom.mp3"}, {}, hit},
        {"plain ball, mirrored field", boxed<CannonBall>, 2, nullptr, false, 9, false, 9, true, {}, {}, {}},
        {"plain ball on the afraid", boxed<CannonBall>, 0,
            [](MonsterBase* a, MonsterBase* b, CannonBall*) {
                // Fear blocks the plain ball's stun but not its damage, so both walkers end at
                // state 2 with less blood.
                a->setIsFearState(true);
                b->setIsFearState(true);
            },
            true, 2, true, 2, true, {"hit_5.mp3", "canon_boom.mp3"}, {}, {}},
        {"charged shot", boxed<BulletBig>, 0, nullptr, true, 9, true, 9, true, {"hit_5.mp3"}, {}, {}},
        {"fragment", boxed<BulletShrapnel>, 1, nullptr, true, 2, false, 2, true, {"hit_5.mp3"}, {},
            {"bulletHitMonsterSelector"}},
        {"touching nothing it knows", boxed<CannonBall>, 0,
            [](MonsterBase*, MonsterBase*, CannonBall* ball) { ball->setHitType(3); }, false, 2, false, 2, true, {}, {},
            {}},
    };
    for (const Case& c : cases)
        check(c);
}

// The frozen shell reports how many monsters it froze, not how many it hurt. Two walkers give 2,
// one of them turned to stone gives 1, and two in the air give 0, though blood falls in all three
// cases. On the local field the damage is sent before the freeze or the slow, walker by walker.
TEST_F(StrikeRules, TheIceShells)
{
    const Case cases[] = {
        {"frozen shell", boxed<BulletFrozen>, 0, nullptr, true, 5, true, 5, true, {"icebullet_freeze.mp3"},
            {{10001, 2.0f}, {10050, 2.0f}}, {}},
        {"frozen shell, local field", boxed<BulletFrozen>, 1, nullptr, true, 5, true, 5, true, {"icebullet_freeze.mp3"},
            {{10001, 2.0f}, {10050, 2.0f}},
            {"bulletHitMonsterSelector", "bulletFrozenSelector", "bulletHitMonsterSelector", "bulletFrozenSelector"}},
        {"frozen shell, mirrored field", boxed<BulletFrozen>, 2, nullptr, false, 2, false, 2, true, {}, {}, {}},
        {"frozen shell on stone", boxed<BulletFrozen>, 0,
            [](MonsterBase* a, MonsterBase*, CannonBall*) { a->setState(MonsterBase::kStateStone); }, true, 8, true, 5,
            true, {"icebullet_freeze.mp3"}, {{10001, 1.0f}, {10050, 1.0f}}, {}},
        {"frozen shell on the thrown", boxed<BulletFrozen>, 0,
            [](MonsterBase* a, MonsterBase* b, CannonBall*) {
                // Both are in the air, so neither changes to frozen; the reports are still made,
                // with a value of 0.
                a->setState(MonsterBase::kStateInAir);
                b->setState(MonsterBase::kStateInAir);
            },
            true, 10, true, 10, true, {"icebullet_freeze.mp3"}, {{10001, 0.0f}, {10050, 0.0f}}, {}},
        {"slow shell", boxed<BulletIceSlow>, 1, nullptr, true, 2, true, 2, true, {"icebullet_freeze.mp3"}, {},
            {"bulletHitMonsterSelector", "bulletSlowSelector", "bulletHitMonsterSelector", "bulletSlowSelector"}},
        {"slow shell on the slowed", boxed<BulletIceSlow>, 0,
            [](MonsterBase* a, MonsterBase*, CannonBall*) { a->setIsbulletSlowed(true); }, false, 2, true, 2, true,
            {"icebullet_freeze.mp3"}, {}, {}},
        {"slow shell, mirrored field", boxed<BulletIceSlow>, 2, nullptr, false, 2, false, 2, true, {}, {}, {}},
    };
    for (const Case& c : cases)
        check(c);
}

// These kinds mostly stay in the list after the pass, the mine ball and the snow shot being the
// exceptions. Several rows come in pairs that differ in one condition, so that the row without an
// effect shows what the rule depends on.
TEST_F(StrikeRules, ThePiercingAndSpecialKinds)
{
    // The arrow row has two sounds and two reports because the walker in its area box counts as
    // struck in its own right. With hit type 2, its shaft, the same arrow does nothing.
    const Case cases[] = {
        {"tree seed", boxed<BulletTree>, 0, nullptr, false, 2, false, 2, false, {}, {}, {}},
        {"tree form", boxed<BulletTreeForm>, 0,
            [](MonsterBase*, MonsterBase*, CannonBall* form) { form->setPositionX(form->getPositionX() - 15.0f); },
            false, 6, false, 2, false, {}, {}, {}},
        {"tree form, monster not past it", boxed<BulletTreeForm>, 0, nullptr, false, 2, false, 2, false, {}, {}, {}},
        {"catapult bomb", boxed<BulletMCatapult>, 0, nullptr, false, 2, false, 2, false, {}, {}, {}},
        {"arrow", boxed<BulletArrow>, 1, nullptr, true, 2, true, 2, false, {"arrow_hit.caf", "arrow_hit.caf"},
            {{10014, 1.0f}, {10014, 1.0f}}, {"bulletHitMonsterSelector", "bulletHitMonsterSelector"}},
        {"arrow, mirrored field", boxed<BulletArrow>, 2, nullptr, false, 2, false, 2, false, {}, {}, {}},
        {"arrow by its shaft", boxed<BulletArrow>, 0,
            [](MonsterBase*, MonsterBase*, CannonBall* arrow) { arrow->setHitType(2); }, false, 2, false, 2, false, {},
            {}, {}},
        {"iron ball", boxed<BulletHitFly>, 1,
            [](MonsterBase* a, MonsterBase* b, CannonBall* ball) {
                // Without this the iron ball could not throw the walkers, and the expected state
                // 10 would not be reached.
                canHitFly(a, b, ball);
                // A large ground offset puts the ball on the ground by its own rule, where its
                // area does the striking. That explains the five calls: two for each of the two
                // strikes and one more for the splash.
                ball->setOnGroundOffSetY(2000.0f);
            },
            // On the ground its area strikes both; the splash then reaches the first again.
            true, 10, true, 10, true, {}, {},
            {"bulletHitMonsterSelector", "faceMask_HitFly_Skill", "bulletHitMonsterSelector", "faceMask_HitFly_Skill",
                "bulletHitMonsterSelector"}},
        {"eruption", boxed<BulletMagma>, 0,
            [](MonsterBase* a, MonsterBase* b, CannonBall* ball) {
                // The walkers may be thrown in this row and in the dying one alike, so the
                // remaining life is the one difference between them.
                canHitFly(a, b, ball);
                // With 1.0 s left the eruption still throws the walker on it; with 0.5 s left, in
                // the next row, it no longer does.
                static_cast<BulletMagma*>(ball)->LiveTime = 1.0f;
            },
            false, 10, false, 2, false, {}, {}, {}},
        {"dying eruption", boxed<BulletMagma>, 0,
            [](MonsterBase* a, MonsterBase* b, CannonBall* ball) {
                canHitFly(a, b, ball);
                static_cast<BulletMagma*>(ball)->LiveTime = 0.5f;
            },
            false, 2, false, 2, false, {}, {}, {}},
        {"armed mine ball", boxed<BulletMineBall>, 0,
            [](MonsterBase*, MonsterBase*, CannonBall* ball) { static_cast<BulletMineBall*>(ball)->IsArmed = true; },
            true, 2, true, 9, true, {}, {}, {}},
        {"snow shot, mirrored field", boxed<BulletSnow>, 2, nullptr, true, 9, true, 2, true, {}, {}, {}},
        {"snowball past one it cannot throw", boxed<BulletSnowBall>, 0,
            [](MonsterBase* a, MonsterBase* b, CannonBall*) {
                // Neither walker may be thrown, so the snowball passes without harm and rolls on
                // instead of being spent.
                a->setIsCanHitFly(false);
                b->setIsCanHitFly(false);
            },
            false, 2, false, 2, false, {}, {}, {}},
        {"sting", boxed<BulletSting>, 0, nullptr, false, 2, false, 2, false, {}, {}, {}},
    };
    for (const Case& c : cases)
        check(c);
}

// Compares what the monster really lost with what was sent to the other side; if the two differed,
// the two fields would drift apart.
TEST_F(StrikeRules, ThePlayersSlowShellSendsTheRatioItApplied)
{
    // The player's shell carries no ratio of its own: the mask's 30 % is applied and sent; a
    // shell a dying monster released slows by its own values.
    struct Shell {
        // The speed left is one minus the ratio: 1 - 0.3 = 0.7 for the player's shell, 1 - 0.5 =
        // 0.5 for the monster's. The text holds the monster's number, the time and the ratio;
        // 0.300000012 is how the float nearest to 0.3 prints with nine digits.
        bool fromMonster;
        float slowTime;
        float slowScale;
        float speedLeft;
        const char* sent;
    } cases[] = {
        {false, 3.0f, 0.0f, 0.7f, "bulletSlowSelector 7 3 0.300000012"},
        {true, 2.0f, 0.5f, 0.5f, "bulletSlowSelector 7 2 0.5"},
    };
    // The senders are called on the local field, so the test would have no text to compare in a
    // battle without one.
    battle->setGameVSState(GameScene::kVsLocalField);
    for (const Shell& c : cases) {
        SCOPED_TRACE(c.fromMonster);
        clearBattle();
        RecordingOnlineSenders::shared()->clear();
        MonsterBase* monster = walker(700.0f);
        monster->setMonsterUDID(7);
        auto* shell = shoot(Boxed<BulletIceSlow>::make(), bodyCentre(monster));
        // Decides whether the mask's ratio or the shell's own is used. In the first row the
        // shell's ratio is 0, so taking the wrong source would leave the speed at 1.
        shell->IsFromMonster = c.fromMonster;
        shell->setSlowTime(c.slowTime);
        shell->setSlowScale(c.slowScale);
        battle->cannonBallCheck(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(monster->getBulletSlowSpdScale(), c.speedLeft);
        // The damage call comes first and the slow second. The assertion also protects the index
        // in the next line.
        ASSERT_EQ(senders().size(), 2u);
        EXPECT_EQ(senders()[1], c.sent);
    }
}

// The shell lies on the middle walker with one neighbour 60 units to each side, so one is frozen
// by the strike and two by the splash.
TEST_F(StrikeRules, AFrozenShellAmongThreeWalkersFreezesAllAndCountsThree)
{
    MonsterBase* walkers[] = {walker(700.0f), walker(760.0f), walker(640.0f)};
    shoot(Boxed<BulletFrozen>::make(), bodyCentre(walkers[0]));
    battle->cannonBallCheck(1.0f / 60.0f);
    for (MonsterBase* m : walkers)
        EXPECT_EQ(m->getState(), MonsterBase::kStateFrozen);
    // A single report with the total of the strike and the splash, not one report per monster.
    EXPECT_EQ(reports(10001), std::vector<float>{3.0f});
    EXPECT_EQ(reports(10050), std::vector<float>{3.0f});
}

// Both monsters are charging, one under the shell and one in its area. Both freeze, but the task
// counts just the direct strike.
TEST_F(StrikeRules, AChargingMonsterStruckByTheFrozenShellCountsForItsTask)
{
    auto* charger = standIn<MonsterCharge>(700.0f);
    charger->setState(MonsterBase::kStateCharging);
    charger->setChargeTimer(2.0f);
    auto* splashed = standIn<MonsterCharge>(760.0f);
    splashed->setState(MonsterBase::kStateCharging);
    shoot(Boxed<BulletFrozen>::make(), bodyCentre(charger));
    battle->cannonBallCheck(1.0f / 60.0f);
    EXPECT_EQ(reports(10012), std::vector<float>{1.0f}) << "the strike counts, the splash does not";
    EXPECT_EQ(charger->getState(), MonsterBase::kStateFrozen);
    EXPECT_EQ(splashed->getState(), MonsterBase::kStateFrozen);
}

// The boat can be touched on its hull as well as on its body. The ball is placed where it meets
// the hull alone, and must then be spent without damage, splash or sound.
TEST_F(StrikeRules, APlainBallOnTheBoatBossHullHurtsNothingAndShowsOneEffect)
{
    auto* boat = standIn<MonsterBoss_Ship>(700.0f);
    const float full = boat->getBlood();
    MonsterBase* beside = walker(760.0f);
    // On the hull near its right end and under the body box: a ball touching the body too
    // would count as a body hit.
    ASSERT_NE(boat->frameSprite, nullptr);
    // Content sizes are unscaled, so they are multiplied by this before being added to a world
    // position.
    const float s = boat->getScaleY();
    const e2d::Size hull = boat->frameSprite->getContentSize();
    // An empty hull picture would put the computed place at its left edge and make the following
    // conditions meaningless.
    ASSERT_GT(hull.width, 0.0f);
    // Nine tenths along the hull and 5 units up, or half the hull's height if that is less: a hull
    // 6 units high on screen gives 3. This keeps the point within a low hull.
    const e2d::Vec2 hullAt = boat->convertToWorldSpace(boat->frameSprite->getPosition()) +
        e2d::Vec2(hull.width * s * 0.9f, std::min(5.0f, hull.height * s * 0.5f));
    CannonBall* ball = shoot(Boxed<CannonBall>::make(), field->convertToNodeSpace(hullAt));
    // Also needed for the next line, because this test is what records on the ball which part was
    // touched.
    ASSERT_TRUE(boat->isHit(ball));
    ASSERT_EQ(ball->getHitType(), 2) << "the place touches the hull only";
    // Counted with the ball on the field, so its removal and one effect cancel out; a second
    // effect would make the difference 1.
    const ssize_t before = field->getChildrenCount();
    battle->cannonBallCheck(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(boat->getBlood(), full);
    EXPECT_FLOAT_EQ(beside->getBlood(), full);
    EXPECT_TRUE(sounds().effects().empty());
    EXPECT_TRUE(ball->getIsBoom());
    EXPECT_FALSE(listed(ball));
    EXPECT_EQ(added(field, before), 0) << "the ball went, effect 27 came once";
}

// The arrow is not spent and still lies on the monster in the second pass, so the memory of whom
// it has hurt is what must keep it from striking again.
TEST_F(StrikeRules, AnArrowPassesEachMonsterOnce)
{
    MonsterBase* monster = walker(700.0f);
    const float full = monster->getBlood();
    auto* arrow = shoot(Boxed<BulletArrow>::make(), bodyCentre(monster));
    battle->cannonBallCheck(1.0f / 60.0f);
    const float once = monster->getBlood();
    EXPECT_LT(once, full);
    EXPECT_EQ(reports(10014), std::vector<float>{1.0f});
    // Cleared so that a sound in the second pass would show. The task reports are left as they
    // are, and the unchanged single entry below proves the same for them.
    sounds().clear();
    battle->cannonBallCheck(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(monster->getBlood(), once);
    EXPECT_EQ(reports(10014), std::vector<float>{1.0f});
    EXPECT_TRUE(sounds().effects().empty());
    EXPECT_TRUE(listed(arrow));
}

// A burning walker becomes afraid and runs, possibly the other way. The rows set the turn's limit
// between 0.7, which keeps the direction, and 0.71, which reverses it; the last row makes the talk
// bubble appear.
TEST_F(StrikeRules, TheVolcanoRockSetsAWalkerOnFireOnceAndMayTurnIt)
{
    struct Draws {
        double turnDraw;
        double bubbleDraw;
        int moveDir;
        bool bubble;
    } draws[] = {
        {0.7, 0.5, 1, false},
        {0.71, 0.5, -1, false},
        {0.2, 0.995, 1, true},
    };
    for (const Draws& c : draws) {
        SCOPED_TRACE(c.turnDraw);
        clearBattle();
        MonsterBase* monster = walker(700.0f);
        monster->setIsCanFear(true);
        // Read before the fire, because a walker that turns has its horizontal scale mirrored.
        const float scaleX = monster->getScaleX();
        // The flame's own ground offset, then the turn and the bubble.
        GameRandom::getInstance()->script({raw(0.5), raw(c.turnDraw), raw(c.bubbleDraw)});
        auto* rock = shoot(Boxed<BulletVolcannoFire>::make(), bodyCentre(monster));
        battle->cannonBallCheck(1.0f / 60.0f);
        // Shows that exactly these draws were used; an additional condition that skipped one would
        // leave a value over.
        EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
        EXPECT_TRUE(monster->getIsFireBurning());
        EXPECT_TRUE(monster->getIsFearState());
        EXPECT_EQ(monster->getMoveDir(), c.moveDir);
        EXPECT_FLOAT_EQ(monster->getScaleX(), scaleX * c.moveDir);
        EXPECT_FLOAT_EQ(monster->getFireAcceleratedScale(), 1.5f);
        // The speed is rebuilt from its factors: direction, base speed, acceleration, slow and the
        // fire's 1.5. A walker that turned therefore has a negative speed.
        EXPECT_FLOAT_EQ(monster->getSpeed(),
            c.moveDir * monster->getBaseSpeed() * monster->getAcceleratedScale() * monster->getBulletSlowSpdScale() *
                1.5f);
        EXPECT_EQ(monstertest::current(monster), "escape");
        EXPECT_EQ(monster->getChildByTag(MonsterBase::kTalkTag) != nullptr, c.bubble);
        EXPECT_FALSE(listed(rock));
        // A second rock finds it burning: no new flame.
        e2d::Node* flame = monster->getFireBullet();
        shoot(Boxed<BulletVolcannoFire>::make(), bodyCentre(monster));
        battle->cannonBallCheck(1.0f / 60.0f);
        // The same node as before, so the second rock neither replaced nor renewed the flame.
        EXPECT_EQ(monster->getFireBullet(), flame);
    }
}

} // namespace

namespace {

// On the mirrored field blood changes only where a rule acts on every field; nothing is heard.
TEST_F(StrikeRules, OnTheMirroredFieldOnlyTheNamedRulesTakeBlood)
{
    // A row names a projectile, whether its target is the generic boss or a walker, and whether
    // that target loses blood. The plain ball and the frozen shell appear with both targets, as
    // their result depends on it.
    struct Exception {
        const char* what;
        CannonBall* (*make)();
        bool onBoss;
        bool hurt;
    } cases[] = {
        {"plain ball on the generic boss", boxed<CannonBall>, true, true},
        {"plain ball on a walker", boxed<CannonBall>, false, false},
        {"frozen shell on the generic boss", boxed<BulletFrozen>, true, true},
        {"frozen shell on a walker", boxed<BulletFrozen>, false, false},
        {"snow shot on a walker", boxed<BulletSnow>, false, true},
        {"slow shell on the generic boss", boxed<BulletIceSlow>, true, false},
        {"charged shot on a walker", boxed<BulletBig>, false, false},
        {"arrow on a walker", boxed<BulletArrow>, false, false},
        {"armed mine ball on a walker",
            [] {
                auto* ball = Boxed<BulletMineBall>::make();
                // Armed here in the maker, since these rows have no separate setup step.
                ball->IsArmed = true;
                return static_cast<CannonBall*>(ball);
            },
            false, false},
    };
    // Set once for the whole table; clearing the battle empties its lists and does not touch this
    // state.
    battle->setGameVSState(GameScene::kVsMirroredField);
    for (const Exception& c : cases) {
        SCOPED_TRACE(c.what);
        clearBattle();
        sounds().clear();
        MonsterBase* target = nullptr;
        if (c.onBoss) {
            auto* boss = standIn<MonsterBoss>(700.0f);
            boss->setLayerBlood(1000.0f);
            // A boss is made invincible; its first frame lifts it.
            boss->setIsInvincible(false);
            target = boss;
        } else {
            target = walker(700.0f);
        }
        const float full = target->getBlood();
        shoot(c.make(), bodyCentre(target));
        battle->cannonBallCheck(1.0f / 60.0f);
        EXPECT_EQ(target->getBlood() < full, c.hurt);
        EXPECT_TRUE(sounds().effects().empty());
        // Holds for the rows with damage as well: a hit on this field is neither heard nor sent
        // on.
        EXPECT_TRUE(senders().empty());
    }
}

} // namespace

namespace {

// Three targets in one pass: a clean walker, one that is already poisoned and a boss. The bomb
// marks all three as hurt, including the two it did not poison, and so leaves them alone in the
// next pass.
TEST_F(StrikeRules, TheCatapultBombPoisonsEachMonsterOnceAndNeverABoss)
{
    MonsterBase* struck = walker(700.0f);
    MonsterBase* beside = walker(760.0f);
    auto* boss = standIn<MonsterBoss>(700.0f);
    beside->setIsSlimeDot(true);
    // Differs from the bomb's 25, so a second poisoning would be visible as an overwritten value.
    beside->setSlimeDotBlood(3.0f);
    auto* bomb = shoot(Boxed<BulletMCatapult>::make(25.0f), bodyCentre(struck));
    const ssize_t before = field->getChildrenCount();
    battle->cannonBallCheck(1.0f / 60.0f);
    EXPECT_TRUE(struck->getIsSlimeDot());
    // The bomb's attack becomes the poison's blood value.
    EXPECT_FLOAT_EQ(struck->getSlimeDotBlood(), 25.0f);
    EXPECT_FLOAT_EQ(struck->getSlimeDotTimer(), 0.1f);
    EXPECT_FLOAT_EQ(struck->getSlimeDotTime(), 2.0f);
    EXPECT_FLOAT_EQ(beside->getSlimeDotBlood(), 3.0f) << "a poisoned monster is not poisoned again";
    EXPECT_FALSE(boss->getIsSlimeDot());
    for (MonsterBase* m : {struck, beside, static_cast<MonsterBase*>(boss)})
        EXPECT_TRUE(bomb->isHurted(m));
    EXPECT_TRUE(listed(bomb)) << "it bounces on";
    const ssize_t after = field->getChildrenCount();
    EXPECT_GT(after, before);
    battle->cannonBallCheck(1.0f / 60.0f);
    EXPECT_EQ(field->getChildrenCount(), after) << "nothing more the second time";
}

// The three kinds interrupt a charge by throwing the monster or by setting it on fire. The charge
// timer must then return to 0, or the next charge would start with 2 seconds already counted.
TEST_F(StrikeRules, AChargingMonsterStruckOutOfItsChargeStartsTheNextFromNothing)
{
    struct Kind {
        const char* what;
        CannonBall* (*make)();
    } kinds[] = {
        {"iron ball",
            [] {
                auto* ball = Boxed<BulletHitFly>::make();
                // The iron ball needs the large ground offset to count as lying on the ground, as
                // in the strike table.
                ball->setOnGroundOffSetY(2000.0f);
                return static_cast<CannonBall*>(ball);
            }},
        {"eruption",
            [] {
                auto* magma = Boxed<BulletMagma>::make();
                magma->LiveTime = 1.0f;
                return static_cast<CannonBall*>(magma);
            }},
        {"burning rock", boxed<BulletVolcannoFire>},
    };
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.what);
        clearBattle();
        auto* charger = standIn<MonsterCharge>(700.0f);
        charger->setState(MonsterBase::kStateCharging);
        charger->setChargeTimer(2.0f);
        // Both permissions are given regardless of the kind: being thrown for the iron ball and
        // the eruption, being frightened for the rock.
        charger->setIsCanHitFly(true);
        charger->setIsCanFear(true);
        CannonBall* ball = k.make();
        // Placing the projectile resets its ground offset to 0, so the maker's value is kept here
        // and put back afterwards. Without that the iron ball would lose its 2000.
        const float offset = ball->getOnGroundOffSetY();
        shoot(ball, bodyCentre(charger))->setOnGroundOffSetY(offset);
        battle->cannonBallCheck(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(charger->getChargeTimer(), 0.0f);
    }
}

} // namespace
