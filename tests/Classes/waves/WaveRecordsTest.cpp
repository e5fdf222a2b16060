// The spawn record and the plan base: start values, list ownership, the record maker, and
// GameConfig holding its plan by one reference.
#include <gtest/gtest.h>

#include "base/AutoreleasePool.h"
#include "data/GameConfig.h"
#include "waves/GameWaveInfo.h"

namespace {

// Checks the start values and the reference counting that plans and their holder rely on. Every
// test opens an AutoreleasePool first, so what create() and addmonster() return stays alive until
// that pool's scope ends, and the counts read inside include the pool's share. Where an object has
// to outlive its pool, the test retains it and releases it by hand. The setter tests follow one
// pattern: note a base count, store the object, store it again, replace it, and compare with the
// base after each step.
TEST(WaveRecord, StartsAtZeroAndCreateRunsNoInit)
{
    e2d::AutoreleasePool pool("record");
    CheckPointInfo* r = CheckPointInfo::create();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getRefreshTimer(), 0.0f);
    EXPECT_EQ(r->getMonsterID(), 0);
    EXPECT_EQ(r->getMonsterType(), 0);
    EXPECT_EQ(r->getAddPosX(), 0.0f);
    EXPECT_EQ(r->getaddPosY(), 0.0f);
    // Autoreleased: the pool's reference is the only one.
    EXPECT_EQ(r->getReferenceCount(), 1u);
    r->setAddPosX(3.5f);
    r->setaddPosY(-1.0f);
    EXPECT_EQ(r->getAddPosX(), 3.5f);
    EXPECT_EQ(r->getaddPosY(), -1.0f);
    EXPECT_TRUE(r->init());
}

TEST(WavePlanBase, ConstructionLeavesNullListsAndInitGivesTwoFreshEmptyOnes)
{
    e2d::AutoreleasePool pool("plan base");
    // Made with new rather than create(), so the state before init() can be seen. No pool owns it:
    // the test holds the single reference and has to release it below.
    auto* bare = new GameWaveInfo();
    EXPECT_EQ(bare->getMonsterArray(), nullptr);
    EXPECT_EQ(bare->getBossArray(), nullptr);
    ASSERT_TRUE(bare->init());
    ASSERT_NE(bare->getMonsterArray(), nullptr);
    ASSERT_NE(bare->getBossArray(), nullptr);
    EXPECT_NE(bare->getMonsterArray(), bare->getBossArray());
    EXPECT_EQ(bare->getMonsterArray()->count(), 0);
    EXPECT_EQ(bare->getBossArray()->count(), 0);
    // Kept without a retain, purely to compare addresses; it must not be dereferenced after the
    // second init().
    e2d::__Array* firstList = bare->getMonsterArray();
    bare->init();
    EXPECT_NE(bare->getMonsterArray(), firstList) << "init gives a new list each time";
    bare->release();

    GameWaveInfo* made = GameWaveInfo::create();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->getMonsterArray()->count(), 0);
    EXPECT_EQ(made->getBossArray()->count(), 0);
}

TEST(WavePlanBase, ListSettersHoldOneReference)
{
    e2d::AutoreleasePool pool("setters");
    GameWaveInfo* plan = GameWaveInfo::create();
    e2d::__Array* a = e2d::__Array::create();
    e2d::__Array* b = e2d::__Array::create();
    // The test's own references keep both arrays alive while the setters take and drop theirs, so
    // the counts can be read after every step.
    a->retain();
    b->retain();
    using Getter = e2d::__Array* (GameWaveInfo::*)() const;
    using Setter = void (GameWaveInfo::*)(e2d::__Array*);
    // Pairs of member pointers let the same sequence run on both lists, so a setter that counts
    // differently from its twin shows up under its name in the trace.
    const struct {
        const char* name;
        Getter get;
        Setter set;
    } lists[] = {{"MonsterArray", &GameWaveInfo::getMonsterArray, &GameWaveInfo::setMonsterArray},
        {"BossArray", &GameWaveInfo::getBossArray, &GameWaveInfo::setBossArray}};
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        // Read from a but also used for b: both arrays were created and retained alike, and each
        // round ends with both back at this count.
        const unsigned base = a->getReferenceCount();
        (plan->*list.set)(a);
        EXPECT_EQ(a->getReferenceCount(), base + 1);
        (plan->*list.set)(a); // the array already held: unchanged
        EXPECT_EQ(a->getReferenceCount(), base + 1);
        EXPECT_EQ((plan->*list.get)(), a);
        (plan->*list.set)(b);
        EXPECT_EQ(a->getReferenceCount(), base);
        EXPECT_EQ(b->getReferenceCount(), base + 1);
        (plan->*list.set)(nullptr);
        // Storing null has to give up the held list, not just forget the pointer.
        EXPECT_EQ(b->getReferenceCount(), base);
        EXPECT_EQ((plan->*list.get)(), nullptr);
    }
    a->release();
    b->release();
}

TEST(WavePlanBase, DestructionReleasesBothListsAndTheirRecords)
{
    // Declared outside the block because they are still used after the pool inside it has drained.
    GameWaveInfo* plan = nullptr;
    CheckPointInfo* record = nullptr;
    e2d::__Array* bosses = nullptr;
    {
        e2d::AutoreleasePool pool("building");
        plan = GameWaveInfo::create();
        // Without this retain the pool would take the last reference, and the release further down
        // would act on a destroyed plan.
        plan->retain();
        record = plan->addmonster(7, 1.5f, 1);
        record->retain();
        plan->getMonsterArray()->addObject(record);
        bosses = plan->getBossArray();
        bosses->retain();
    }
    // Only the plan's lists and this test hold them now.
    EXPECT_EQ(record->getReferenceCount(), 2u);
    EXPECT_EQ(bosses->getReferenceCount(), 2u);
    // This drops the last reference, so the plan is destroyed here. Both counts go from 2 to 1;
    // the record's drop shows that the list let go of its contents too.
    plan->release();
    EXPECT_EQ(record->getReferenceCount(), 1u);
    EXPECT_EQ(bosses->getReferenceCount(), 1u);
    bosses->release();
    record->release();
}

TEST(WavePlanBase, AddmonsterMakesARecordAndAppendsItNowhere)
{
    e2d::AutoreleasePool pool("addmonster");
    GameWaveInfo* plan = GameWaveInfo::create();
    CheckPointInfo* r = plan->addmonster(1107, 0.2f, 1);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getMonsterID(), 1107);
    EXPECT_EQ(r->getRefreshTimer(), 0.2f);
    EXPECT_EQ(r->getMonsterType(), 1);
    EXPECT_EQ(r->getAddPosX(), 0.0f);
    EXPECT_EQ(plan->getMonsterArray()->count(), 0);
    EXPECT_EQ(plan->getBossArray()->count(), 0);
    // Only the pool holds the new record, so a caller has to add it to a list or retain it before
    // the pool drains.
    EXPECT_EQ(r->getReferenceCount(), 1u);
    // r is still alive during this call, so a different address proves a different object and not
    // reused memory.
    EXPECT_NE(plan->addmonster(1107, 0.2f, 1), r) << "a new record per call";
}

TEST(WavePlanHolder, GameConfigHoldsItsPlanByOneReference)
{
    // The outer pool keeps both plans alive while the inner one destroys the GameConfig; that
    // makes the release done on its destruction visible in b's count.
    e2d::AutoreleasePool outer("plans");
    GameWaveInfo* a = GameWaveInfo::create();
    GameWaveInfo* b = GameWaveInfo::create();
    const unsigned base = a->getReferenceCount();
    {
        e2d::AutoreleasePool pool("holder");
        GameConfig* c = GameConfig::create();
        c->setMonsterRefreshInfo(a);
        EXPECT_EQ(a->getReferenceCount(), base + 1);
        // Storing the plan already held must leave the count at base + 1, neither adding a
        // reference nor losing the one held.
        c->setMonsterRefreshInfo(a);
        EXPECT_EQ(a->getReferenceCount(), base + 1);
        EXPECT_EQ(c->getMonsterRefreshInfo(), a);
        c->setMonsterRefreshInfo(b);
        EXPECT_EQ(a->getReferenceCount(), base);
        EXPECT_EQ(b->getReferenceCount(), base + 1);
    }
    // The holder is gone and has let its plan go.
    EXPECT_EQ(b->getReferenceCount(), base);
}

} // namespace
