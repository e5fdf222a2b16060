// Set-up of a monster from its table row: the stats, the blood bar, hit zone and shadow, the
// skeleton with its skin and time scale, the monster's own clock; every row of the table; a
// row whose skeleton the kit refuses; freeing monsters while the director keeps ticking.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "base/AutoreleasePool.h"
#include "base/LegacyArray.h"
#include "monsters/MonsterBomb_Money.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "monsters/MonsterShip.h"
#include "skel/Skeleton.h"
#include "skel/Skin.h"

#include "MonsterTestSupport.h"

using monstertest::current;
using monstertest::MonsterScreen;
using monstertest::row;
using monstertest::setUpFromRow;

namespace {

// Fixes fourteen of the eighteen arguments, so a test names just the four it checks or varies.
// Monsters made here are ground ones with id 3, and the refused-skeleton test looks for that id in
// the log.
void setUp(MonsterBase* m, float speed, float blood, float height, float proportion)
{
    m->setMonsterProperty(speed, blood, 3, 1, false, 1.0f, e2d::Size(50, 115), 0.4f, 140, height, proportion, true,
        e2d::Vec2(5, 10), true, false, 12.0f, 0.2f, 3.0f);
}

} // namespace

TEST_F(MonsterScreen, SetMonsterPropertyTakesItsEighteenArgumentsInOrder)
{
    MonsterBase* m = MonsterBase::create();
    // An earlier slow and turn do not survive set-up.
    m->setBulletSlowSpdScale(0.5f);
    // These values differ from what set-up must leave behind, so a set-up that skipped a reset
    // would show up in the checks below.
    m->setAcceleratedScale(2.0f);
    m->setFireAcceleratedScale(1.5f);
    m->setMoveDir(-1);
    m->setBulletSlowAniScale(0.5f);
    // One argument can feed two fields: speed 42.5 must land in both the base and the current
    // speed, and blood 120 in both the current blood and its maximum.
    m->setMonsterProperty(42.5f, 120.0f, 1101, 7, true, 0.6f, e2d::Size(80, 115), 0.6f, 140, 115, 0.5f, true,
        e2d::Vec2(3, 4), true, false, 10.0f, 0.25f, 2.5f);
    EXPECT_FLOAT_EQ(m->getBaseSpeed(), 42.5f);
    EXPECT_FLOAT_EQ(m->getSpeed(), 42.5f);
    EXPECT_EQ(m->getMoveDir(), 1);
    // Four of these seven factors were changed above and must be back at 1. The other three were
    // not touched here and must simply still read 1.
    for (float f : {m->getAcceleratedScale(), m->getBulletSlowSpdScale(), m->getFireAcceleratedScale(),
             m->getAcceleratedAniScale(), m->getBulletSlowAniScale(), m->getFireAcceleratedAniScale(),
             m->getAddBloodAniScale()}) {
        EXPECT_FLOAT_EQ(f, 1.0f);
    }
    EXPECT_FLOAT_EQ(m->getBlood(), 120.0f);
    EXPECT_FLOAT_EQ(m->getMaxblood(), 120.0f);
    EXPECT_EQ(m->getMonsterID(), 1101);
    EXPECT_EQ(m->getMonsterType(), 7);
    EXPECT_TRUE(m->getIsAirForce());
    EXPECT_FLOAT_EQ(m->getStiffTime(), 0.6f);
    EXPECT_FLOAT_EQ(m->getStiffTimer(), 0.6f);
    EXPECT_FLOAT_EQ(m->getMonsterBodyWidth(), 140);
    EXPECT_FLOAT_EQ(m->getMonsterBodyHeight(), 115);
    EXPECT_FLOAT_EQ(m->getMonsterBodyProportion(), 0.5f);
    EXPECT_TRUE(m->getIsCanOvergo());
    EXPECT_EQ(m->getMonsterHitZonePos(), e2d::Vec2(3, 4));
    EXPECT_TRUE(m->getIsCanHitFly());
    EXPECT_FALSE(m->getIsCanFear());
    EXPECT_FLOAT_EQ(m->getMonsterAddCannonEnergy(), 10.0f);
    EXPECT_FLOAT_EQ(m->getAirforceFloatSpeed(), 0.25f);
    EXPECT_FLOAT_EQ(m->getAirforceFloatAmplitude(), 2.5f);
    // The body scale sets nothing.
    EXPECT_FLOAT_EQ(m->getScale(), 1.0f);
}

// Goes through the three nodes set-up hangs on the monster. The proportion of 0.5 makes scaled
// parts easy to tell from unscaled ones: it shrinks the bar and the shadow, but not the hit zone's
// size or position.
TEST_F(MonsterScreen, SetUpBuildsTheHiddenBarTheHitZoneAndTheShadowAtTheFeet)
{
    MonsterBase* m = MonsterBase::create();
    setUp(m, 20, 300, 115, 0.5f);
    ASSERT_NE(m->bloodBar, nullptr);
    e2d::Node* background = m->bloodBar->getParent();
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getParent(), m);
    EXPECT_EQ(background->getLocalZOrder(), 10);
    EXPECT_FALSE(background->isVisible());
    // The bar's background takes the body proportion times its own factor: 0.5 * 0.4 = 0.2. The
    // shadow works the same way with 0.7, giving 0.35.
    EXPECT_FLOAT_EQ(background->getScale(), 0.5f * 0.4f);
    const float csf = e2d::Director::getInstance()->getContentScaleFactor();
    // The body height is divided by the content scale factor before it places the bar: at a factor
    // of 2 the height 115 puts it at y 57.5.
    EXPECT_EQ(background->getPosition(), e2d::Vec2(0, 115 / csf));
    // The bar starts empty as well as hidden, although the monster's blood is at its full 300.
    EXPECT_FLOAT_EQ(m->bloodBar->getPercentage(), 0.0f);
    EXPECT_EQ(m->bloodBar->getType(), e2d::ProgressTimer::Type::BAR);
    // A midpoint at the left edge together with a change rate of (1, 0) makes the bar grow from
    // left to right and keep its full height.
    EXPECT_EQ(m->bloodBar->getMidpoint(), e2d::Vec2(0, 0.5f));
    EXPECT_EQ(m->bloodBar->getBarChangeRate(), e2d::Vec2(1, 0));
    const e2d::Size bg = background->getContentSize();
    // The bar is a child of its background, whose origin is the lower left corner, so half the
    // background's size puts it in the middle.
    EXPECT_EQ(m->bloodBar->getPosition(), e2d::Vec2(bg.width / 2, bg.height / 2));

    ASSERT_NE(m->hitZone, nullptr);
    EXPECT_EQ(m->hitZone->getParent(), m);
    // With the anchor at the middle of the lower edge, the position (5, 10) is where the zone
    // stands. At 50 by 115 it spans x from -20 to 30 and y from 10 to 125 in the monster's space.
    EXPECT_EQ(m->hitZone->getAnchorPoint(), e2d::Vec2(0.5f, 0));
    EXPECT_EQ(m->hitZone->getContentSize(), e2d::Size(50, 115));
    EXPECT_EQ(m->hitZone->getPosition(), e2d::Vec2(5, 10));

    ASSERT_NE(m->shadowSpr, nullptr);
    EXPECT_EQ(m->shadowSpr->getParent(), m);
    EXPECT_EQ(m->shadowSpr->getPosition(), e2d::Vec2(0, 0));
    EXPECT_FLOAT_EQ(m->shadowSpr->getScale(), 0.5f * 0.7f);
    // The three are the bar's background, the hit zone and the shadow. The bar itself counts under
    // its background, and the skeleton joins only with setSpriterAnimate.
    EXPECT_EQ(m->getChildrenCount(), 3);
}

TEST_F(MonsterScreen, SkeletonPlaysMoveAtTheOriginWithItsSkinAndTheFiveFactorsAsTimeScale)
{
    MonsterBase* m = MonsterBase::create();
    m->setAcceleratedAniScale(2.0f); // set-up does not reset this one
    m->setFireAcceleratedAniScale(1.5f);
    m->setSpriterAnimate("humanoid1.json", "humanoid2.atlas", 0.5f, e2d::__String::create("renxingguai_fu"));
    skel::SkeletonAnimation* s = m->getMonsterSkeleton();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getParent(), m);
    EXPECT_EQ(s->getLocalZOrder(), 0);
    EXPECT_EQ(s->getPosition(), e2d::Vec2(0, 0));
    EXPECT_FLOAT_EQ(s->getScale(), 1.0f);
    EXPECT_EQ(current(m), "move");
    EXPECT_TRUE(s->getCurrent(0)->loop);
    ASSERT_NE(s->getSkeleton()->getSkin(), nullptr);
    EXPECT_EQ(s->getSkeleton()->getSkin()->name, "renxingguai_fu");
    EXPECT_FLOAT_EQ(m->getMonsterBaseTimeScale(), 0.5f);
    // The base scale 0.5 is multiplied by both factors set above: 0.5 * 2 * 1.5 = 1.5. The
    // remaining factors are still 1 and change nothing.
    EXPECT_FLOAT_EQ(s->getTimeScale(), 0.5f * 2.0f * 1.5f);
    // Because the skeleton uses the monster's own action manager, its actions follow the monster's
    // clock; the next test measures that.
    EXPECT_EQ(s->getActionManager(), m->monsterActionManager.get());

    // A null skin name is allowed and leaves the skeleton without a chosen skin.
    MonsterBase* plain = MonsterBase::create();
    plain->setSpriterAnimate("humanoid1.json", "humanoid2.atlas", 1.0f, nullptr);
    EXPECT_EQ(plain->getMonsterSkeleton()->getSkeleton()->getSkin(), nullptr);
}

TEST_F(MonsterScreen, SkeletonActionsRunOnTheMonstersOwnClock)
{
    MonsterBase* slow = spawn<MonsterBase>(3);
    MonsterBase* normal = spawn<MonsterBase>(3);
    slow->monsterScheduler->setTimeScale(0.5f);
    slow->getMonsterSkeleton()->runAction(e2d::MoveBy::create(1.0f, e2d::Vec2(100, 0)));
    normal->getMonsterSkeleton()->runAction(e2d::MoveBy::create(1.0f, e2d::Vec2(100, 0)));
    // Thirty frames should cover about half of the one-second move of 100, hence the window from
    // 40 to 52. The slowed monster is compared with the distance really moved, not with a fixed
    // 25, so the exact frame length does not matter.
    for (int i = 0; i < 30; ++i)
        frame();
    const float moved = normal->getMonsterSkeleton()->getPositionX();
    EXPECT_GT(moved, 40.0f);
    EXPECT_LT(moved, 52.0f);
    EXPECT_NEAR(slow->getMonsterSkeleton()->getPositionX(), moved / 2, 2.0f);
    // The director's action manager does not run them.
    EXPECT_NE(normal->getMonsterSkeleton()->getActionManager(), director->getActionManager());
}

TEST_F(MonsterScreen, EveryRowOfTheTableSetsUpFromItsOwnFilesWithoutALogLine)
{
    e2d::__Array* keys = GameConfig::getInstance()->getMonsterDtoDic()->allKeys();
    ASSERT_NE(keys, nullptr);
    std::vector<int> ids;
    for (ssize_t i = 0; i < keys->count(); ++i) {
        ids.push_back(std::stoi(static_cast<e2d::__String*>(keys->getObjectAtIndex(i))->getCString()));
    }
    // Sorting gives a fixed order of rows, whatever order the dictionary hands out its keys.
    std::sort(ids.begin(), ids.end());
    // Keeps the loop from passing on an empty or badly shortened table.
    ASSERT_GT(ids.size(), 500u);
    int made = 0;
    for (int id : ids) {
        MonsterInfoDTO* r = row(id);
        ASSERT_NE(r, nullptr) << id;
        MonsterBase* m = nullptr;
        // The class is chosen by id first and by type only afterwards. Row 9912, for instance,
        // becomes a MonsterBoss_FireMan before its type is looked at.
        if (id == 991 || id == 9912 || id == 9913) {
            m = MonsterBoss_FireMan::create();
        } else if (id == 992 || id == 9922 || id == 9923) {
            m = MonsterBoss::create();
        } else if (id == 993 || id == 9932 || id == 9933) {
            m = MonsterBoss_Ship::create();
        } else if (id == 994 || id == 9942 || id == 9943) {
            m = MonsterBoss_3::create();
        } else if (id == 995) {
            m = MonsterBoss_SnowBall::create();
        } else if (r->getMonsterType() == 101) {
            m = MonsterShip::create();
        } else if (r->getMonsterType() == 102) {
            m = MonsterShip2::create();
        } else if (id >= 99988 && id <= 99999) {
            m = MonsterBomb_Money::create();
        } else {
            m = MonsterBase::create();
        }
        // The capture encloses set-up alone, so output from the frames run below cannot count
        // against a row.
        testing::internal::CaptureStdout();
        setUpFromRow(m, r);
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log, "") << id;
        EXPECT_NE(m->getMonsterSkeleton(), nullptr) << id;
        EXPECT_NE(m->bloodBar, nullptr) << id;
        EXPECT_NE(m->shadowSpr, nullptr) << id;
        EXPECT_EQ(current(m), "move") << id;
        // Rows without a skin name skip this check, since they have no name to compare with.
        if (e2d::__String* skin = r->getMonsterSkinFileName()) {
            ASSERT_NE(m->getMonsterSkeleton()->getSkeleton()->getSkin(), nullptr) << id;
            EXPECT_EQ(m->getMonsterSkeleton()->getSkeleton()->getSkin()->name, skin->getCString()) << id;
        }
        scene->addChild(m);
        ++made;
        // Free the set-up monsters as the battle does, a few at a time, while frames run.
        if (made % 40 == 0) {
            frame();
            scene->removeAllChildren();
            frame();
        }
    }
    frame();
}

TEST_F(MonsterScreen, ARowWhoseSkeletonIsRefusedPlaysWithoutOneAndStillDies)
{
    MonsterBase* walker = MonsterBase::create();
    setUp(walker, 20, 100, 115, 1);
    testing::internal::CaptureStdout();
    walker->setSpriterAnimate("no_such_monster.json", "no_such_monster.atlas", 1.0f, e2d::__String::create("fs1"));
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("monster 3"), std::string::npos) << log;
    EXPECT_NE(log.find("no_such_monster.json"), std::string::npos) << log;
    EXPECT_EQ(walker->getMonsterSkeleton(), nullptr);
    // The monster's own clock must exist even when the skeleton was refused.
    EXPECT_NE(walker->monsterScheduler, nullptr);
    scene->addChild(walker);
    // A death's animation finishes at once.
    walker->setState(MonsterBase::kStateDying);
    // Without a skeleton no animation can report its end, so playAnimation itself has to move the
    // dying monster on; otherwise it would stay in the dying state.
    walker->playAnimation(0, "dead", false);
    EXPECT_EQ(walker->getState(), MonsterBase::kStateFinished);

    MonsterBase* flier = MonsterBase::create();
    // The fifth argument makes this one an air monster, whose death takes two steps: "dead" only
    // allows the fall and leaves it dying, and "dead_end" finishes it.
    flier->setMonsterProperty(
        20, 100, 4, 1, true, 1, e2d::Size(50, 80), 0.4f, 140, 115, 1, false, e2d::Vec2(0, 10), false, false, 0, 0, 0);
    testing::internal::CaptureStdout();
    flier->setSpriterAnimate("", "", 1.0f);
    // The captured text is dropped; the capture only keeps the expected message out of the test
    // output.
    testing::internal::GetCapturedStdout();
    flier->setState(MonsterBase::kStateDying);
    flier->playAnimation(0, "dead", false);
    EXPECT_TRUE(flier->getIsCanFallDown());
    EXPECT_EQ(flier->getState(), MonsterBase::kStateDying);
    flier->queueAnimation(0, "dead_end", false, 0);
    EXPECT_EQ(flier->getState(), MonsterBase::kStateFinished);
    // A looping animation never ends by itself.
    MonsterBase* idle = MonsterBase::create();
    idle->playAnimation(0, "dead", true);
    // No state was set on this monster, so walking is simply its starting state, which the looping
    // call must leave alone.
    EXPECT_EQ(idle->getState(), MonsterBase::kStateWalking);
    frame();
}

TEST_F(MonsterScreen, FreedMonstersAreNoLongerTickedByTheDirector)
{
    std::vector<MonsterBase*> monsters;
    for (int i = 0; i < 6; ++i)
        monsters.push_back(spawn<MonsterBase>(1101));
    frame();
    // One is freed from inside an action of its own skeleton, run by its own clock.
    MonsterBase* self = monsters[0];
    // This is the hard case: the removal happens while the monster's own clock is still in the
    // middle of its tick, so that tick must be able to return after its owner has left the scene.
    self->getMonsterSkeleton()->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.05f),
        e2d::CallFunc::create([self]() { self->removeFromParentAndCleanup(true); }), nullptr));
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(scene->getChildrenCount(), 5);
    // The rest go at once; the director keeps ticking.
    scene->removeAllChildren();
    // A director that still held one of the freed clocks would call into freed memory during these
    // frames. The pointers in the vector are stale from here on and must not be used.
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(scene->getChildrenCount(), 0);
}

TEST_F(MonsterScreen, SnowballEndHidesTheMonsterAndFinishesItAfterItsDelay)
{
    MonsterBase* m = spawn<MonsterBase>(1101);
    m->setState(MonsterBase::kStateSnowFrozen);
    // The action runs on the monster itself and not on its skeleton.
    m->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.1f),
        e2d::CallFuncN::create(m, E2D_CALLFUNCN_SELECTOR(MonsterBase::snowBallEnd)), nullptr));
    // One frame of this length must end before the 0.1 second delay does, so nothing may have
    // changed yet. The four that follow must carry the action past it.
    frame(50000);
    EXPECT_TRUE(m->isVisible());
    EXPECT_EQ(m->getState(), MonsterBase::kStateSnowFrozen);
    for (int i = 0; i < 4; ++i)
        frame(50000);
    EXPECT_FALSE(m->isVisible());
    EXPECT_EQ(m->getState(), MonsterBase::kStateFinished);
}
