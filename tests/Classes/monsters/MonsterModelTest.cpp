// The monster model: construction and init values, the property pairs in their virtual slots,
// the retaining setters, the kinds' own start values and the factories.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "base/AutoreleasePool.h"
#include "maps/Chapter_2_Ice.h"
#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterBomb1.h"
#include "monsters/MonsterBomb_Money.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterChick.h"
#include "monsters/MonsterDragon.h"
#include "monsters/MonsterRobot.h"
#include "monsters/MonsterShip.h"
#include "monsters/MonsterThrow.h"
#include "monsters/MonsterWizard_1.h"
#include "monsters/MonsterWizard_2.h"

#include "MonsterTestSupport.h"

using monstertest::MonsterScreen;

namespace {

// The virtual-table slot of a virtual member function (Itanium C++ ABI: the pointer holds
// 1 + the slot's byte offset).
template <class F> long slotOf(F f)
{
    // The two words are the function part and the adjustment of the object pointer. Any other
    // layout must stop the build, because the copy below would read the wrong bytes.
    static_assert(sizeof(F) == 2 * sizeof(long), "Itanium member pointer");
    // The bytes are copied because a member pointer cannot be cast to an integer. Only the first
    // word is used.
    long words[2];
    std::memcpy(words, &f, sizeof f);
    // A set low bit marks a virtual function. A failure here is only recorded, so the number
    // returned after it means nothing.
    EXPECT_EQ(words[0] & 1, 1) << "not virtual";
    // With 8-byte pointers, slot 10 is held as 81, and (81 - 1) / 8 gives 10 again.
    return (words[0] - 1) / long(sizeof(void*));
}

// Slots of the get/set pairs, in declaration order.
#define PAIR(Class, Name) slotOf(&Class::get##Name), slotOf(&Class::set##Name)

// The order of this list is the expected order of the virtual table, with each getter directly
// before its setter. A pair added, removed or moved in the class must change here in the same
// place.
std::vector<long> baseSlots()
{
    return {PAIR(MonsterBase, MonsterUDID), PAIR(MonsterBase, MonsterType), PAIR(MonsterBase, Father),
        PAIR(MonsterBase, MonsterSkeleton), PAIR(MonsterBase, IsInvincible), PAIR(MonsterBase, IsInGrass),
        PAIR(MonsterBase, IsRunHitBackAction), PAIR(MonsterBase, BaseSpeed), PAIR(MonsterBase, Speed),
        PAIR(MonsterBase, Blood), PAIR(MonsterBase, Maxblood), PAIR(MonsterBase, MonsterID),
        PAIR(MonsterBase, Scml_name), PAIR(MonsterBase, Entity_name), PAIR(MonsterBase, Animation_name),
        PAIR(MonsterBase, Skin_name), PAIR(MonsterBase, IsAirForce), PAIR(MonsterBase, IsCanFallDown),
        PAIR(MonsterBase, IsFallDownLand), PAIR(MonsterBase, IsCanOvergo), PAIR(MonsterBase, MoveDir),
        PAIR(MonsterBase, State), PAIR(MonsterBase, IsFireBurning), PAIR(MonsterBase, FireAcceleratedScale),
        PAIR(MonsterBase, FireAcceleratedAniScale), PAIR(MonsterBase, FireBullet),
        PAIR(MonsterBase, AirforceFloatSpeed), PAIR(MonsterBase, AirforceFloatAmplitude),
        PAIR(MonsterBase, FrozenTimer), PAIR(MonsterBase, IsAccelerated), PAIR(MonsterBase, AcceleratedScale),
        PAIR(MonsterBase, AcceleratedAniScale), PAIR(MonsterBase, BulletSlowSpdScale),
        PAIR(MonsterBase, BulletSlowAniScale), PAIR(MonsterBase, HotBlood), PAIR(MonsterBase, HotTime),
        PAIR(MonsterBase, HotTimer), PAIR(MonsterBase, SlimeDotBlood), PAIR(MonsterBase, SlimeDotTime),
        PAIR(MonsterBase, SlimeDotTimer), PAIR(MonsterBase, IsSlimeDot), PAIR(MonsterBase, IsbulletSlowed),
        PAIR(MonsterBase, IceSlowTimer), PAIR(MonsterBase, IsAddBlood), PAIR(MonsterBase, AddBloodAniScale),
        PAIR(MonsterBase, LurkerHitTimer), PAIR(MonsterBase, MonsterBodyProportion),
        PAIR(MonsterBase, MonsterBaseTimeScale), PAIR(MonsterBase, StiffTimer), PAIR(MonsterBase, StiffTime),
        PAIR(MonsterBase, MonsterBodyWidth), PAIR(MonsterBase, MonsterBodyHeight), PAIR(MonsterBase, MonsterHitZonePos),
        PAIR(MonsterBase, IsFearState), PAIR(MonsterBase, IsCanHitFly), PAIR(MonsterBase, IsCanFear),
        PAIR(MonsterBase, IsDrowned), PAIR(MonsterBase, IsAddCannonEnergy), PAIR(MonsterBase, IsCanFrozenBySnow),
        PAIR(MonsterBase, MonsterAddCannonEnergy), PAIR(MonsterBase, AirforceSpeedY), PAIR(MonsterBase, VsState),
        PAIR(MonsterBase, SnowLevel), PAIR(MonsterBase, SnowTimer)};
}

// Checks that the slots run upwards from first without a gap. Each entry is checked on its own, so
// a failure lists all the places that are off. An even entry is a getter and the odd one after it
// the setter: entry 7 is the setter of the fourth pair.
void expectConsecutive(const std::vector<long>& slots, long first, const char* what)
{
    for (size_t i = 0; i < slots.size(); ++i)
        EXPECT_EQ(slots[i], first + long(i)) << what << " entry " << i;
}

} // namespace

// Slot numbers are compared with each other and not with fixed values, so the test holds wherever
// the sprite's own slots end. What it fixes is the order and that nothing lies between the pairs.
TEST(MonsterSlots, TheSixtyFourPairsFollowEachOtherInOrderAndEachKindsPairsFollowThem)
{
    const std::vector<long> base = baseSlots();
    // 64 pairs of two slots each. The check comes before front and back are used, and stops the
    // test if the list has lost or gained an entry.
    ASSERT_EQ(base.size(), 128u);
    expectConsecutive(base, base.front(), "MonsterBase");
    // init and the destructor override the sprite's slots, which come before the pairs.
    EXPECT_LT(slotOf(&MonsterBase::init), base.front());
    // The slot after the last base setter. A new virtual function of a derived class goes after
    // all those of its base, so one added to MonsterBase behind the pairs would push the kinds'
    // slots up and fail the checks below.
    const long next = base.back() + 1;

    // The name only labels failures; the slots are a kind's own pairs in the order it declares
    // them.
    struct Kind {
        const char* name;
        std::vector<long> slots;
    };
    // Each list is measured from the same slot, as each kind extends the base table on its own.
    // Kinds with the same property names may still order them differently: MonsterBoss begins with
    // Stage, while MonsterBoss_Ship has IsLand and MonsterArray before it. An order must not be
    // copied from one kind to another.
    const std::vector<Kind> kinds = {
        {"MonsterCharge", {PAIR(MonsterCharge, Stage), PAIR(MonsterCharge, ChargeTimer)}},
        {"MonsterBarrier", {PAIR(MonsterBarrier, Stage), PAIR(MonsterBarrier, ChargeTimer)}},
        {"MonsterChick", {PAIR(MonsterChick, Stage), PAIR(MonsterChick, ChargeTimer)}},
        {"MonsterWizard_1",
            {PAIR(MonsterWizard_1, Stage), PAIR(MonsterWizard_1, ChargeTimer), PAIR(MonsterWizard_1, IsOnBossShip)}},
        {"MonsterWizard_2", {PAIR(MonsterWizard_2, Stage), PAIR(MonsterWizard_2, ChargeTimer)}},
        {"MonsterBoss",
            {PAIR(MonsterBoss, Stage), PAIR(MonsterBoss, AddSmallTimer), PAIR(MonsterBoss, AddSmallWave),
                PAIR(MonsterBoss, LayerMaxBlood), PAIR(MonsterBoss, LayerBlood), PAIR(MonsterBoss, BloodDic),
                PAIR(MonsterBoss, MonsterArray), PAIR(MonsterBoss, RefreshMonsterArray),
                PAIR(MonsterBoss, SmallMonsterArray)}},
        {"MonsterBoss_3",
            {PAIR(MonsterBoss_3, Stage), PAIR(MonsterBoss_3, AddSmallTimer), PAIR(MonsterBoss_3, AddSmallWave),
                PAIR(MonsterBoss_3, LayerMaxBlood), PAIR(MonsterBoss_3, LayerBlood), PAIR(MonsterBoss_3, BloodDic),
                PAIR(MonsterBoss_3, MonsterArray), PAIR(MonsterBoss_3, RefreshMonsterArray),
                PAIR(MonsterBoss_3, SmallMonsterArray), PAIR(MonsterBoss_3, IsKillAllMonster),
                PAIR(MonsterBoss_3, EachAddMonsterDelay), PAIR(MonsterBoss_3, EachAddMonsterWave)}},
        {"MonsterBoss_SnowBall",
            {PAIR(MonsterBoss_SnowBall, Stage), PAIR(MonsterBoss_SnowBall, AddSmallTimer),
                PAIR(MonsterBoss_SnowBall, AddSmallWave), PAIR(MonsterBoss_SnowBall, LayerMaxBlood),
                PAIR(MonsterBoss_SnowBall, LayerBlood), PAIR(MonsterBoss_SnowBall, BloodDic),
                PAIR(MonsterBoss_SnowBall, MonsterArray), PAIR(MonsterBoss_SnowBall, RefreshMonsterArray),
                PAIR(MonsterBoss_SnowBall, SmallMonsterArray)}},
        {"MonsterBoss_FireMan",
            {PAIR(MonsterBoss_FireMan, Stage), PAIR(MonsterBoss_FireMan, AddSmallTimer),
                PAIR(MonsterBoss_FireMan, AddSmallWave), PAIR(MonsterBoss_FireMan, LayerMaxBlood),
                PAIR(MonsterBoss_FireMan, LayerBlood), PAIR(MonsterBoss_FireMan, BloodDic),
                PAIR(MonsterBoss_FireMan, MonsterArray), PAIR(MonsterBoss_FireMan, RefreshMonsterArray),
                PAIR(MonsterBoss_FireMan, SmallMonsterArray), PAIR(MonsterBoss_FireMan, MagmaPosDic),
                PAIR(MonsterBoss_FireMan, MonsterRefreshInfo)}},
        {"MonsterBoss_Ship",
            {PAIR(MonsterBoss_Ship, IsLand), PAIR(MonsterBoss_Ship, MonsterArray), PAIR(MonsterBoss_Ship, Stage),
                PAIR(MonsterBoss_Ship, AddSmallTimer), PAIR(MonsterBoss_Ship, AddSmallWave),
                PAIR(MonsterBoss_Ship, RefreshMonsterArray), PAIR(MonsterBoss_Ship, SmallMonsterArray),
                PAIR(MonsterBoss_Ship, AddFlySmallTimer), PAIR(MonsterBoss_Ship, AddFlySmallWave),
                PAIR(MonsterBoss_Ship, SmallFlyMonsterArray)}},
        {"MonsterShip", {PAIR(MonsterShip, IsLand), PAIR(MonsterShip, MonsterArray)}},
        {"MonsterShip2", {PAIR(MonsterShip2, IsLand), PAIR(MonsterShip2, MonsterArray)}},
        {"MonsterBomb1", {PAIR(MonsterBomb1, BombType)}},
        {"MonsterThrow", {PAIR(MonsterThrow, IsLand)}},
        {"MonsterDragon",
            {PAIR(MonsterDragon, Stage), PAIR(MonsterDragon, SpeedXOffSet), PAIR(MonsterDragon, SpeedY),
                PAIR(MonsterDragon, SpeedYOffSet), PAIR(MonsterDragon, BaseStiffTimer),
                PAIR(MonsterDragon, MonsterUpTime), PAIR(MonsterDragon, MonsterDownTime),
                PAIR(MonsterDragon, MonsterUpTimer), PAIR(MonsterDragon, MonsterDownTimer),
                PAIR(MonsterDragon, SpeedXHorizontalOffSet), PAIR(MonsterDragon, MonsterHorizontalTime),
                PAIR(MonsterDragon, MonsterHorizontalTimer), PAIR(MonsterDragon, ShadowTimer)}},
        {"Chapter_2_Ice",
            {PAIR(Chapter_2_Ice, BombState), PAIR(Chapter_2_Ice, HitCount), PAIR(Chapter_2_Ice, MaxHitCount),
                PAIR(Chapter_2_Ice, LiveTimer), PAIR(Chapter_2_Ice, IsCanBomb)}},
        {"MonsterBomb_Money",
            {PAIR(MonsterBomb_Money, BombType), PAIR(MonsterBomb_Money, ChargeTimer), PAIR(MonsterBomb_Money, Stage),
                PAIR(MonsterBomb_Money, FlyRadius), PAIR(MonsterBomb_Money, CircleCenter),
                PAIR(MonsterBomb_Money, FlyAngle), PAIR(MonsterBomb_Money, FlyAngleSpeed),
                PAIR(MonsterBomb_Money, FlyCircleDir), PAIR(MonsterBomb_Money, FlyBaseAngle),
                PAIR(MonsterBomb_Money, FlyMoveDir)}},
    };
    for (const Kind& k : kinds)
        expectConsecutive(k.slots, next, k.name);
}

TEST_F(MonsterScreen, CreatedMonsterHoldsTheStartValuesAndNoChildren)
{
    GameRandom::getInstance()->script({0x40000000u}); // the phase draw: 0.5
    MonsterBase* m = MonsterBase::create();
    // The checks below all go through this pointer, so a failed creation has to stop the test
    // here.
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->getAnchorPoint(), e2d::Vec2(0.5f, 0.0f));
    EXPECT_EQ(m->getContentSize(), e2d::Size(0.0f, 0.0f));
    // create builds no parts: skeleton, blood bar, hit zone and shadow are all null. Code that
    // gets a monster straight from create must not rely on them.
    EXPECT_EQ(m->getChildrenCount(), 0);
    EXPECT_EQ(m->getMonsterSkeleton(), nullptr);
    EXPECT_EQ(m->bloodBar, nullptr);
    EXPECT_EQ(m->hitZone, nullptr);
    EXPECT_EQ(m->shadowSpr, nullptr);
    EXPECT_EQ(m->monsterScheduler, nullptr);
    EXPECT_EQ(m->monsterActionManager, nullptr);
    EXPECT_EQ(m->getFather(), nullptr);
    EXPECT_EQ(m->getFireBullet(), nullptr);
    EXPECT_EQ(m->getScml_name(), nullptr);
    EXPECT_EQ(m->getSkin_name(), nullptr);

    EXPECT_EQ(m->getState(), MonsterBase::kStateWalking);
    EXPECT_EQ(m->getMoveDir(), 1);
    EXPECT_EQ(m->getMonsterUDID(), 0);
    EXPECT_EQ(m->getVsState(), MonsterBase::kVsOwnPlan);
    EXPECT_EQ(m->getMonsterType(), 0);
    // One of the few numbers that does not start at 0, along with the talk timer of 10.
    EXPECT_FLOAT_EQ(m->getStiffTimer(), 0.1f);
    EXPECT_TRUE(m->getIsAddCannonEnergy());
    // The scripted draw arrives unscaled: 0x40000000 is half of 0x80000000, which gives 0.5.
    EXPECT_FLOAT_EQ(m->getAirforceSpeedY(), 0.5f);
    EXPECT_FLOAT_EQ(m->talkTimer, 10.0f);
    EXPECT_EQ(m->getMonsterHitZonePos(), e2d::Vec2(0.0f, 0.0f));
    // These are factors, so their neutral value is 1; a factor left at 0 would wipe out whatever
    // is multiplied by it.
    for (float factor : {m->getMonsterBaseTimeScale(), m->getAcceleratedScale(), m->getAcceleratedAniScale(),
             m->getBulletSlowSpdScale(), m->getBulletSlowAniScale(), m->getFireAcceleratedScale(),
             m->getFireAcceleratedAniScale(), m->getAddBloodAniScale()}) {
        EXPECT_FLOAT_EQ(factor, 1.0f);
    }
    // The flags that start false. The cannon energy flag is checked apart above because it starts
    // true.
    for (bool flag : {m->getIsInvincible(), m->getIsInGrass(), m->getIsRunHitBackAction(), m->getIsAirForce(),
             m->getIsCanFallDown(), m->getIsFallDownLand(), m->getIsFireBurning(), m->getIsAccelerated(),
             m->getIsSlimeDot(), m->getIsbulletSlowed(), m->getIsAddBlood(), m->getIsFearState(), m->getIsDrowned(),
             m->getIsCanFrozenBySnow(), m->isMoveStopped, m->isTalkPending, m->isPastWarningPoint}) {
        EXPECT_FALSE(flag);
    }
    // Timers, damage amounts and the like start at 0. Blood and speed are among them, so a monster
    // has neither until it is given them after creation.
    for (float number : {m->getFrozenTimer(), m->getHotBlood(), m->getHotTime(), m->getHotTimer(),
             m->getSlimeDotBlood(), m->getSlimeDotTime(), m->getSlimeDotTimer(), m->getIceSlowTimer(),
             m->getLurkerHitTimer(), m->getAirforceFloatSpeed(), m->getAirforceFloatAmplitude(), m->getSnowTimer(),
             m->getBlood(), m->getSpeed()}) {
        EXPECT_FLOAT_EQ(number, 0.0f);
    }
    EXPECT_EQ(m->getSnowLevel(), 0);

    // Each monster draws its own phase.
    MonsterBase* other = MonsterBase::create();
    // The one scripted value was used by the first monster, so the second gets a different one and
    // the two do not share a phase.
    EXPECT_NE(other->getAirforceSpeedY(), m->getAirforceSpeedY());
}

// Follows the reference counts of objects given to a monster, from the setters to the monster's
// end. Each count is compared with one read beforehand, so a reference kept too long and one given
// back twice both show up.
TEST_F(MonsterScreen, RetainingSettersKeepOneReferenceAndTheMonsterReleasesItsFatherOnce)
{
    auto* father = MonsterBoss::create();
    // The test takes its own reference, so that the father outlives the clearing of the pool and
    // can still be asked for its count at the end.
    father->retain();
    auto* name = e2d::__String::create("n");
    name->retain();
    // Gives up the references the pool holds for newly created objects. Left until later, that
    // release would fall between the two counts and hide a mistake.
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    const unsigned fatherCount = father->getReferenceCount();
    const unsigned nameCount = name->getReferenceCount();
    {
        MonsterBase* m = MonsterBase::create();
        m->retain();
        m->setFather(father);
        m->setFather(father); // the object already held: nothing changes
        // Four properties hold the same string, and each takes a reference of its own: hence the 4
        // expected below.
        m->setScml_name(name);
        m->setEntity_name(name);
        m->setAnimation_name(name);
        m->setSkin_name(name);
        EXPECT_EQ(father->getReferenceCount(), fatherCount + 1);
        EXPECT_EQ(name->getReferenceCount(), nameCount + 4);
        // Null is a valid value: the property gives up its reference, 4 becomes 3, and the getter
        // returns null.
        m->setEntity_name(nullptr);
        EXPECT_EQ(m->getEntity_name(), nullptr);
        EXPECT_EQ(name->getReferenceCount(), nameCount + 3);
        // Stored pointers are not retained.
        auto* node = e2d::Node::create();
        // The fire bullet is held as a bare pointer. Whoever sets it has to keep the node alive
        // for as long as the monster may use it.
        const unsigned nodeCount = node->getReferenceCount();
        m->setFireBullet(node);
        EXPECT_EQ(node->getReferenceCount(), nodeCount);
        // This gives back the test's reference; the pool's is the last one, so the monster is
        // destroyed in the clear that follows.
        m->release();
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // The father was set twice but is released once. The destructor also gives back the three
    // names still held and copes with the one set to null.
    EXPECT_EQ(father->getReferenceCount(), fatherCount);
    EXPECT_EQ(name->getReferenceCount(), nameCount);
    father->release();
    name->release();
}

// The same rule for the lists and dictionaries of the derived kinds. One array and one dictionary
// are shared by all the setters, so a single count shows whether each setter retained and each
// destructor released.
TEST_F(MonsterScreen, KindsRetainTheirArraysAndDictionaries)
{
    auto* array = e2d::__Array::create();
    array->retain();
    auto* dic = e2d::__Dictionary::create();
    dic->retain();
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    const unsigned arrayCount = array->getReferenceCount();
    const unsigned dicCount = dic->getReferenceCount();
    {
        // A boss already has a refresh list from its creation, so that setter also replaces an
        // object and does not just fill an empty place.
        MonsterBoss* boss = MonsterBoss::create();
        boss->retain();
        boss->setMonsterArray(array);
        boss->setRefreshMonsterArray(array);
        boss->setSmallMonsterArray(array);
        boss->setBloodDic(dic);
        // Setting the dictionary already held must not add a reference.
        boss->setBloodDic(dic);
        MonsterBoss_Ship* ship = MonsterBoss_Ship::create();
        ship->retain();
        ship->setSmallFlyMonsterArray(array);
        MonsterShip2* boat = MonsterShip2::create();
        boat->retain();
        boat->setMonsterArray(array);
        MonsterBoss_FireMan* fire = MonsterBoss_FireMan::create();
        fire->retain();
        fire->setMonsterRefreshInfo(array);
        fire->setMagmaPosDic(dic);
        // Three arrays in the boss and one each in the ship, the boat and the fire boss make 6.
        // The boss and the fire boss hold the dictionary once each, which makes 2.
        EXPECT_EQ(array->getReferenceCount(), arrayCount + 6);
        EXPECT_EQ(dic->getReferenceCount(), dicCount + 2);
        // The four have different classes, so they are released through their common base. The
        // clear after the loop drops the pool's references and destroys them.
        for (e2d::Ref* r : std::vector<e2d::Ref*>{boss, ship, boat, fire})
            r->release();
        e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    }
    // Back to the first counts: each destructor has released what its setters retained.
    EXPECT_EQ(array->getReferenceCount(), arrayCount);
    EXPECT_EQ(dic->getReferenceCount(), dicCount);
    array->release();
    dic->release();
}

TEST_F(MonsterScreen, KindsStartWithTheirOwnValues)
{
    // Each 5-to-10 s countdown is 5 + 5r of one draw; the phase draw of the base comes first.
    GameRandom::getInstance()->script({0, 0x40000000u});
    // The first scripted value, 0, goes to the base's phase. The second is 0.5, so the countdown
    // is 5 + 5 * 0.5 = 7.5. Another draw before the countdown would shift the script and break
    // these numbers.
    MonsterCharge* charge = MonsterCharge::create();
    EXPECT_EQ(charge->getStage(), 0);
    EXPECT_FLOAT_EQ(charge->getChargeTimer(), 7.5f);
    EXPECT_FLOAT_EQ(charge->shadowTimer, 0.07f);
    EXPECT_EQ(charge->getAnchorPoint(), e2d::Vec2(0.5f, 0.0f));

    // Two zeros give the low end of the range: 5 + 5 * 0 = 5.
    GameRandom::getInstance()->script({0, 0});
    MonsterWizard_1* w1 = MonsterWizard_1::create();
    EXPECT_FLOAT_EQ(w1->getChargeTimer(), 5.0f);
    EXPECT_TRUE(w1->isCanCastSelf);
    EXPECT_FALSE(w1->getIsOnBossShip());
    // The wizards move the anchor to the corner, whereas the base and the charger have it at the
    // middle of the bottom edge. Anything placed relative to a monster has to allow for both.
    EXPECT_EQ(w1->getAnchorPoint(), e2d::Vec2(0.0f, 0.0f));
    // 0x60000000 is three quarters of 0x80000000, so the countdown is 5 + 5 * 0.75 = 8.75.
    GameRandom::getInstance()->script({0, 0x60000000u});
    MonsterWizard_2* w2 = MonsterWizard_2::create();
    EXPECT_FLOAT_EQ(w2->getChargeTimer(), 8.75f);
    EXPECT_EQ(w2->getAnchorPoint(), e2d::Vec2(0.0f, 0.0f));

    EXPECT_EQ(MonsterChick::create()->getAnchorPoint(), e2d::Vec2(0.0f, 0.0f));
    // The barrier keeps the base's anchor, unlike the chick just above.
    EXPECT_EQ(MonsterBarrier::create()->getAnchorPoint(), e2d::Vec2(0.5f, 0.0f));
    EXPECT_FALSE(MonsterThrow::create()->getIsLand());
    EXPECT_FALSE(MonsterShip::create()->getIsLand());
    EXPECT_FALSE(MonsterShip2::create()->getIsLand());

    MonsterBomb1* bomb = MonsterBomb1::create();
    EXPECT_EQ(bomb->getBombType(), 0);
    EXPECT_FLOAT_EQ(bomb->liveTimer, 15.0f);
    EXPECT_EQ(bomb->bombSpr, nullptr);

    MonsterBomb_Money* money = MonsterBomb_Money::create();
    EXPECT_EQ(money->getStage(), 0);
    // A fixed second here, not a drawn countdown like the charger's or the wizards'.
    EXPECT_FLOAT_EQ(money->getChargeTimer(), 1.0f);
    EXPECT_FLOAT_EQ(money->getFlyRadius(), 0.0f);
    EXPECT_FLOAT_EQ(money->getFlyAngleSpeed(), 10.0f);
    EXPECT_EQ(money->getFlyCircleDir(), 1);
    EXPECT_EQ(money->BombSprite, nullptr);

    MonsterDragon* dragon = MonsterDragon::create();
    EXPECT_EQ(dragon->getAnchorPoint(), e2d::Vec2(0.0f, 0.0f));
    // The dragon has usable values straight after creation; the call below overwrites them with
    // those of its row.
    EXPECT_FLOAT_EQ(dragon->getMonsterUpTimer(), 5.0f);
    EXPECT_FLOAT_EQ(dragon->getMonsterDownTime(), 10.0f);
    EXPECT_FLOAT_EQ(dragon->getSpeedYOffSet(), -5.0f);
    EXPECT_FLOAT_EQ(dragon->getShadowTimer(), 0.2f);
    // The row's order: x offset, y speed, y offset, up, down, level time, level x offset.
    dragon->initDragonInfo(1, 2, 3, 4, 5, 6, 7);
    // The arguments are 1 to 7, all different, so two that were swapped on the way to their fields
    // would show.
    EXPECT_FLOAT_EQ(dragon->getSpeedXOffSet(), 1);
    EXPECT_FLOAT_EQ(dragon->getSpeedY(), 2);
    EXPECT_FLOAT_EQ(dragon->getSpeedYOffSet(), 3);
    EXPECT_FLOAT_EQ(dragon->getMonsterUpTime(), 4);
    // One argument fills both the time and its running timer, so each phase starts with its full
    // length: 4 up, 5 down and 6 level.
    EXPECT_FLOAT_EQ(dragon->getMonsterUpTimer(), 4);
    EXPECT_FLOAT_EQ(dragon->getMonsterDownTimer(), 5);
    EXPECT_FLOAT_EQ(dragon->getMonsterHorizontalTime(), 6);
    EXPECT_FLOAT_EQ(dragon->getMonsterHorizontalTimer(), 6);
    EXPECT_FLOAT_EQ(dragon->getSpeedXHorizontalOffSet(), 7);
    // Not among the seven arguments, so it remains 0.
    EXPECT_FLOAT_EQ(dragon->getBaseStiffTimer(), 0);

    // The ice is a monster by class but not in its values: it starts invincible, with 1 blood, and
    // gives no cannon energy, where the base starts open to harm, with 0 blood, and gives it.
    Chapter_2_Ice* ice = Chapter_2_Ice::create();
    EXPECT_EQ(ice->getHitCount(), 3);
    EXPECT_EQ(ice->getMaxHitCount(), 1);
    EXPECT_FLOAT_EQ(ice->getLiveTimer(), 1.0f);
    EXPECT_FLOAT_EQ(ice->getBlood(), 1.0f);
    EXPECT_TRUE(ice->getIsInvincible());
    EXPECT_FALSE(ice->getIsAddCannonEnergy());
    // Called directly, and its effect is there at once: the blood goes below zero without a frame
    // being run.
    ice->dieAnimation(ice);
    EXPECT_FLOAT_EQ(ice->getBlood(), -1.0f);

    // The one boss checked here for starting invincible. Its delay of -1 lies outside the range of
    // a real waiting time, so it cannot be mistaken for one that has run down to 0.
    MonsterBoss_3* boss3 = MonsterBoss_3::create();
    EXPECT_TRUE(boss3->getIsInvincible());
    EXPECT_FLOAT_EQ(boss3->getEachAddMonsterDelay(), -1.0f);
    EXPECT_EQ(boss3->getAnchorPoint(), e2d::Vec2(0.0f, 0.0f));
    MonsterBoss_Ship* ship = MonsterBoss_Ship::create();
    EXPECT_FLOAT_EQ(ship->getAddSmallTimer(), 2.5f);
    // Every boss starts with empty lists for the battle to collect from.
    for (e2d::__Array* list : {MonsterBoss::create()->getRefreshMonsterArray(), boss3->getRefreshMonsterArray(),
             MonsterBoss_SnowBall::create()->getRefreshMonsterArray(),
             MonsterBoss_FireMan::create()->getRefreshMonsterArray(), ship->getRefreshMonsterArray()}) {
        // The list must exist before it can be counted, so a missing one stops the test here. An
        // empty list and a null one are not the same: code may add to the first without a check.
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 0);
    }
}

namespace {

// Counts the destructor runs of the failing kinds. It lives outside them, because a destroyed
// object can no longer be asked, and they all share it, so users compare it with its value
// beforehand.
int g_destroyed = 0;

// A kind whose init fails, as when the sprite cannot be initialised.
template <class Kind> struct Failing : Kind {
    // The kind's own init never runs, so the destructor meets only what the constructors set. A
    // member that gets its value in init alone would show up here.
    bool init() override { return false; }
    ~Failing() override { ++g_destroyed; }
};

// Checks the failing branch of the shared finishCreate: it returns null, destroys the object
// itself and leaves nothing in the pool. The caller must not delete the object afterwards.
template <class Kind> void expectRefusedAndFreed(const char* name)
{
    auto* pool = e2d::PoolManager::getInstance()->getCurrentPool();
    const int before = g_destroyed;
    // Created with plain new, as finishCreate takes over an object that has not been initialised
    // yet.
    auto* object = new Failing<Kind>();
    EXPECT_EQ(MonsterBase::finishCreate(object), nullptr) << name;
    EXPECT_EQ(g_destroyed, before + 1) << name;
    // The object is gone by now, and its pointer may only be compared, never followed. Had it been
    // left in the pool, the next clear would release freed memory.
    EXPECT_FALSE(pool->contains(object)) << name;
}

// Tests both branches for one kind: the real factory, then a refusal through Failing. The name is
// passed in because a failure inside a template would not otherwise say which kind it was.
template <class Kind> void expectMade(const char* name)
{
    Kind* m = Kind::create();
    // A fatal check leaves only this helper, so the test goes on to the next kind.
    ASSERT_NE(m, nullptr) << name;
    // The pool holds the only reference the caller can count on. Whoever wants to keep the monster
    // past the next clear must retain it or add it to a parent.
    EXPECT_TRUE(e2d::PoolManager::getInstance()->getCurrentPool()->contains(m)) << name;
    // The base's start values must hold for each kind, whatever its own init adds, so a kind that
    // leaves out the base's init can be caught here.
    EXPECT_EQ(m->getState(), MonsterBase::kStateWalking) << name;
    EXPECT_EQ(m->getMonsterUDID(), 0) << name;
    EXPECT_FALSE(m->isTalkPending) << name;
    // The refusal goes through finishCreate and not through the kind's create, which makes its own
    // object and cannot be told to use Failing.
    expectRefusedAndFreed<Kind>(name);
}

} // namespace

// Each kind needs its own line, since the templates are instantiated by class; a new kind is not
// tested until it is added here. MonsterRobot has no pairs or start values checked above, so this
// is its only test in the model tests.
TEST_F(MonsterScreen, EveryFactoryMakesAnAutoreleasedMonsterOrNothing)
{
    expectMade<MonsterBase>("MonsterBase");
    expectMade<MonsterCharge>("MonsterCharge");
    expectMade<MonsterBarrier>("MonsterBarrier");
    expectMade<MonsterChick>("MonsterChick");
    expectMade<MonsterWizard_1>("MonsterWizard_1");
    expectMade<MonsterWizard_2>("MonsterWizard_2");
    expectMade<MonsterBoss>("MonsterBoss");
    expectMade<MonsterBoss_3>("MonsterBoss_3");
    expectMade<MonsterBoss_SnowBall>("MonsterBoss_SnowBall");
    expectMade<MonsterBoss_FireMan>("MonsterBoss_FireMan");
    expectMade<MonsterBoss_Ship>("MonsterBoss_Ship");
    expectMade<MonsterShip>("MonsterShip");
    expectMade<MonsterShip2>("MonsterShip2");
    expectMade<MonsterBomb1>("MonsterBomb1");
    expectMade<MonsterBomb_Money>("MonsterBomb_Money");
    expectMade<MonsterThrow>("MonsterThrow");
    expectMade<MonsterDragon>("MonsterDragon");
    expectMade<Chapter_2_Ice>("Chapter_2_Ice");
    expectMade<MonsterRobot>("MonsterRobot");
}
