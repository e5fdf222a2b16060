/*
 * Checks that the engine's Vector and Map retain what they store and release what they drop.
 * Probes start out owned by the autorelease pool; draining it leaves the containers as sole
 * owners, so that each later removal shows up in the death log at once and in order. Reference
 * counts are compared where a copy or move would leave no death to see.
 */
#include <gtest/gtest.h>

#include "TestObjects.h"
#include "base/Map.h"
#include "base/Vector.h"

using namespace e2d;
using e2dtest::DeathLog;
using e2dtest::Probe;

namespace {
class VectorMapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Drain before clearing: leftover probes log their deaths while the pool empties, and
        // those must not count towards this test.
        e2dtest::drainPool();
        DeathLog::get().clear();
    }
    void TearDown() override { e2dtest::drainPool(); }
};
} // namespace

TEST_F(VectorMapTest, VectorRetainsOnStoreAndReleasesOnDrop)
{
    Probe* a = Probe::create(1);
    Probe* b = Probe::create(2);
    Probe* c = Probe::create(3);
    {
        Vector<Probe*> v;
        v.pushBack(a);
        v.pushBack(b);
        v.insert(0, c);
        // One reference is the pool's, the other the vector's.
        EXPECT_EQ(a->getReferenceCount(), 2u);
        EXPECT_EQ(v.size(), 3);
        EXPECT_EQ(v.at(0), c);
        EXPECT_EQ(v.getIndex(b), 2);
        EXPECT_EQ(v.getIndex(nullptr), -1);
        EXPECT_TRUE(v.contains(a));

        e2dtest::drainPool();
        EXPECT_TRUE(DeathLog::get().empty()) << "the vector keeps its elements alive";

        v.eraseObject(c);
        EXPECT_EQ(DeathLog::get(), std::vector<int>{3});
        EXPECT_FALSE(v.contains(c));

        Probe* d = new Probe(4);
        v.replace(0, d);
        // Gives up the reference from new, leaving the vector as d's only owner. The vector now
        // holds d and b, hence the final deaths 4, 2.
        d->release();
        EXPECT_EQ(DeathLog::get(), (std::vector<int>{3, 1})) << "replace releases the old element";
        EXPECT_EQ(v.at(0), d);
    }
    EXPECT_EQ(DeathLog::get(), (std::vector<int>{3, 1, 4, 2})) << "destruction clears first to last";
}

TEST_F(VectorMapTest, VectorEraseVariantsKeepOrder)
{
    Vector<Probe*> v;
    for (int i = 1; i <= 5; ++i) v.pushBack(Probe::create(i));
    e2dtest::drainPool();
    v.erase(1);                      // drops 2
    v.erase(v.begin());              // drops 1
    v.popBack();                     // drops 5
    EXPECT_EQ(DeathLog::get(), (std::vector<int>{2, 1, 5}));
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v.at(0)->tag, 3);
    EXPECT_EQ(v.at(1)->tag, 4);

    Probe* same = v.at(0);
    v.pushBack(same);
    // With true every occurrence goes: 3, 4, 3 becomes 4.
    v.eraseObject(same, true);
    EXPECT_EQ(v.size(), 1);
    EXPECT_EQ(v.at(0)->tag, 4);
}

TEST_F(VectorMapTest, VectorCopyAndAssignShareWithRetains)
{
    Probe* a = Probe::create(1);
    Vector<Probe*> v1;
    v1.pushBack(a);
    {
        Vector<Probe*> v2(v1);
        EXPECT_EQ(a->getReferenceCount(), 3u);
        Vector<Probe*> v3;
        v3 = v1;
        const Vector<Probe*>& same = v3;
        // Self-assignment must neither lose the element nor retain it twice. The four references
        // are the pool's and those of v1, v2 and v3; the move below hands v3's over without adding
        // one.
        v3 = same;
        EXPECT_EQ(a->getReferenceCount(), 4u);
        Vector<Probe*> moved(std::move(v3));
        EXPECT_EQ(a->getReferenceCount(), 4u);
        EXPECT_TRUE(v3.empty());
    }
    EXPECT_EQ(a->getReferenceCount(), 2u);
}

TEST_F(VectorMapTest, MapInsertReplacesAndReleases)
{
    Map<std::string, Probe*> m;
    Probe* a = Probe::create(1);
    Probe* b = Probe::create(2);
    m.insert("k", a);
    m.insert("other", b);
    e2dtest::drainPool();
    EXPECT_EQ(m.at("k"), a);
    EXPECT_EQ(m.at("missing"), nullptr);

    Probe* c = new Probe(3);
    m.insert("k", c);
    c->release();
    EXPECT_EQ(DeathLog::get(), std::vector<int>{1});
    EXPECT_EQ(m.at("k"), c);
    EXPECT_EQ(m.size(), 2);

    // The map holds the last reference to c here, so releasing the old value before retaining the
    // new one would destroy it.
    m.insert("k", c);
    EXPECT_EQ(c->getReferenceCount(), 1u) << "re-inserting the same object keeps one reference";

    EXPECT_EQ(m.erase("other"), 1u);
    EXPECT_EQ(m.erase("other"), 0u);
    EXPECT_EQ(DeathLog::get(), (std::vector<int>{1, 2}));
    m.clear();
    EXPECT_EQ(DeathLog::get(), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(m.empty());
}

TEST_F(VectorMapTest, MapKeysAndCopies)
{
    Map<int, Probe*> m;
    Probe* a = Probe::create(1);
    m.insert(10, a);
    m.insert(20, a);
    EXPECT_EQ(m.keys().size(), 2u);
    EXPECT_EQ(m.keys(a).size(), 2u);
    {
        Map<int, Probe*> copy(m);
        // References are counted per entry, not per object: one from the pool, two from m and two
        // from its copy.
        EXPECT_EQ(a->getReferenceCount(), 5u);
    }
    EXPECT_EQ(a->getReferenceCount(), 3u);
}
