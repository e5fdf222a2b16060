/*
 * Follows reference counts and the autorelease pool through an object's life. Autoreleasing adds
 * an entry to the current pool without touching the count, and clearing the pool releases once per
 * entry, in order of entry. Small objects write their tag to a list when they die, so a test can
 * tell both when and in which order that happened. The pool manager is shared by the whole
 * process, hence the clearing before and after each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/AutoreleasePool.h"
#include "base/Ref.h"

using namespace e2d;

namespace {

// Records the order in which tracked objects die.
std::vector<int>* g_deaths = nullptr;

class Tracked : public Ref {
public:
    explicit Tracked(int id)
        : tag(id)
    {
    }
    ~Tracked() override
    {
        // The list exists only while a test runs; objects dying outside one are not recorded.
        if (g_deaths) g_deaths->push_back(tag);
    }
    // Leaves the only reference to the current pool, so the object dies at the next clear unless
    // somebody retains it first.
    static Tracked* create(int tag)
    {
        Tracked* t = new Tracked(tag);
        t->autorelease();
        return t;
    }
    int tag;
};

// Autoreleases a fresh object from its destructor, as a destructor run by a clear may.
class Reautoreleasing : public Ref {
public:
    ~Reautoreleasing() override { Tracked::create(99); }
};

class RefPoolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Leftovers die before the list is attached, so their tags do not appear in this test.
        PoolManager::getInstance()->getCurrentPool()->clear();
        g_deaths = &deaths;
    }
    void TearDown() override
    {
        // The reverse order of the setup: the last objects still write to a living list, and only
        // then is the pointer dropped, before the list itself goes away.
        PoolManager::getInstance()->getCurrentPool()->clear();
        g_deaths = nullptr;
    }
    std::vector<int> deaths;
};

} // namespace

TEST_F(RefPoolTest, DefaultPoolExistsWithItsName)
{
    AutoreleasePool* pool = PoolManager::getInstance()->getCurrentPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->getName(), "e2d autorelease pool");
}

TEST_F(RefPoolTest, CountsFollowRetainAndRelease)
{
    Tracked* t = new Tracked(1);
    EXPECT_EQ(t->getReferenceCount(), 1u);
    t->retain();
    EXPECT_EQ(t->getReferenceCount(), 2u);
    EXPECT_EQ(t->autorelease(), t);
    EXPECT_EQ(t->getReferenceCount(), 2u) << "autorelease leaves the count alone";
    t->release();
    EXPECT_EQ(t->getReferenceCount(), 1u);
    EXPECT_TRUE(deaths.empty());
    // The pool's entry takes the last reference. The count went 1, 2, stayed 2 on autorelease,
    // fell to 1 on release and reaches 0 here.
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(deaths, std::vector<int>{1});
}

TEST_F(RefPoolTest, FrameDrainKillsUnclaimedAndKeepsRetained)
{
    Tracked* unclaimed = Tracked::create(1);
    Tracked* kept = Tracked::create(2);
    (void)unclaimed;
    kept->retain();
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(deaths, std::vector<int>{1});
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, (std::vector<int>{1, 2}));
}

TEST_F(RefPoolTest, TwiceAutoreleasedIsReleasedTwiceInOrderOfEntry)
{
    Tracked* a = Tracked::create(1);
    Tracked::create(2);
    Tracked::create(3);
    // The extra reference pays for the second entry. The clear lowers the first object to 1, kills
    // 2 and 3, and then kills the first at its second entry.
    a->retain();
    a->autorelease();
    EXPECT_EQ(PoolManager::getInstance()->getCurrentPool()->getObjectCount(), 4u);
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(deaths, (std::vector<int>{2, 3, 1})) << "a dies at its second entry, after 2 and 3";
}

TEST_F(RefPoolTest, ObjectIdsStrictlyIncrease)
{
    Tracked* a = Tracked::create(1);
    Tracked* b = Tracked::create(2);
    Tracked* c = Tracked::create(3);
    EXPECT_LT(a->_ID, b->_ID);
    EXPECT_LT(b->_ID, c->_ID);
    EXPECT_GE(a->_ID, 1u);
    EXPECT_EQ(a->_scriptID, 0);
    EXPECT_EQ(a->_scriptObject, nullptr);
}

TEST_F(RefPoolTest, AutoreleaseDuringClearWaitsForNextClear)
{
    AutoreleasePool* pool = PoolManager::getInstance()->getCurrentPool();
    (new Reautoreleasing())->autorelease();
    Tracked::create(1);
    // The first entry's destructor adds object 99 while the clear is running. That entry must
    // wait, or a clear could go on for as long as destructors keep adding objects.
    pool->clear();
    EXPECT_EQ(deaths, std::vector<int>{1}) << "the entry added during the clear is not released by it";
    EXPECT_EQ(pool->getObjectCount(), 1u);
    pool->clear();
    EXPECT_EQ(deaths, (std::vector<int>{1, 99}));
}

TEST_F(RefPoolTest, NestedPoolBecomesCurrentAndDrainsOnDestruction)
{
    AutoreleasePool* outer = PoolManager::getInstance()->getCurrentPool();
    {
        // Constructing a pool makes it the current one, and leaving the block drains it and hands
        // the role back to the outer pool.
        AutoreleasePool inner("inner");
        EXPECT_EQ(PoolManager::getInstance()->getCurrentPool(), &inner);
        Tracked::create(5);
        EXPECT_TRUE(deaths.empty());
    }
    EXPECT_EQ(deaths, std::vector<int>{5});
    EXPECT_EQ(PoolManager::getInstance()->getCurrentPool(), outer);
}

TEST_F(RefPoolTest, DestroyInstanceReleasesRemainingObjectsAndRecreates)
{
    Tracked::create(7);
    // Objects still pooled die with the manager. The next getInstance builds a new one with its
    // default pool, which the teardown relies on too.
    PoolManager::destroyInstance();
    EXPECT_EQ(deaths, std::vector<int>{7});
    AutoreleasePool* pool = PoolManager::getInstance()->getCurrentPool();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->getName(), "e2d autorelease pool");
}
