// The reference-holding handle: what each operation does to the count, and that the
// object it last holds dies exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "TestObjects.h"
#include "base/RefPtr.h"

using e2d::RefPtr;
using e2dtest::DeathLog;
using e2dtest::Probe;

namespace {

class RefPtrTest : public ::testing::Test {
protected:
    void SetUp() override { DeathLog::get().clear(); }
    static int deaths(int tag) { return static_cast<int>(std::count(DeathLog::get().begin(), DeathLog::get().end(), tag)); }
};

TEST_F(RefPtrTest, CopyRetainsMoveHandsOverResetReleases)
{
    Probe* p = new Probe(1);  // count 1, the test's own
    {
        RefPtr<Probe> a(p);
        EXPECT_EQ(p->getReferenceCount(), 2u);
        RefPtr<Probe> b = a;
        EXPECT_EQ(p->getReferenceCount(), 3u);
        RefPtr<Probe> c = std::move(b);
        EXPECT_EQ(p->getReferenceCount(), 3u);
        EXPECT_FALSE(b);
        EXPECT_TRUE(c == a);
        EXPECT_TRUE(c == p);
        c.reset();
        EXPECT_EQ(p->getReferenceCount(), 2u);
        EXPECT_TRUE(c == nullptr);
        a = nullptr;
        EXPECT_EQ(p->getReferenceCount(), 1u);
    }
    EXPECT_EQ(p->getReferenceCount(), 1u);
    p->release();
    EXPECT_EQ(deaths(1), 1);
}

TEST_F(RefPtrTest, SelfAssignmentKeepsTheCount)
{
    RefPtr<Probe> a(Probe::create(2));
    Probe* p = a.get();
    e2dtest::drainPool();
    ASSERT_EQ(p->getReferenceCount(), 1u);
    RefPtr<Probe>& alias = a;
    a = alias;
    EXPECT_EQ(p->getReferenceCount(), 1u);
    a = std::move(alias);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    a.reset(p);
    EXPECT_EQ(p->getReferenceCount(), 1u);
    EXPECT_EQ(deaths(2), 0);
}

TEST_F(RefPtrTest, LastHolderFreesTheObjectOnceAndOnlyItself)
{
    RefPtr<Probe> a(Probe::create(3));
    e2dtest::drainPool();
    RefPtr<Probe> b(Probe::create(4));
    e2dtest::drainPool();
    a = b;  // 3 had only a's reference
    EXPECT_EQ(deaths(3), 1);
    EXPECT_EQ(b->getReferenceCount(), 2u);
    a.reset();
    b.reset();
    EXPECT_EQ(deaths(4), 1);
    EXPECT_EQ(DeathLog::get().size(), 2u);
}

TEST_F(RefPtrTest, ResetToAnObjectOnlyTheOldOneHoldsKeepsItAlive)
{
    // The new object is retained before the old is released, so a chain where the old one
    // owns the next is safe to walk with one handle.
    struct Link : Probe {
        explicit Link(int t) : Probe(t) {}
        RefPtr<Probe> next;
    };
    Link* head = new Link(5);
    head->next = RefPtr<Probe>(Probe::create(6));
    e2dtest::drainPool();
    RefPtr<Probe> cursor(head);
    head->release();
    cursor = head->next;
    EXPECT_EQ(deaths(5), 1);
    EXPECT_EQ(deaths(6), 0);
    EXPECT_EQ(cursor->tag, 6);
}

} // namespace
