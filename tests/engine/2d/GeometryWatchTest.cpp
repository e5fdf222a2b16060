/*
 * Checks the counts that geometrywatch keeps for groups of watched nodes: once a node is watched
 * under a group number, a change of its place raises that group's count by one. The fixture holds
 * one pass open around each test body, and some tests nest or restart passes inside it, keeping
 * opens and closes balanced for the teardown. Counts are compared with a value read just before
 * the change, so nothing depends on where a count starts.
 */
#include "2d/GeometryWatch.h"
#include "2d/Node.h"
#include "base/AutoreleasePool.h"

#include <cstdint>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

using namespace e2d;

namespace {

class GeometryWatchTest : public ::testing::Test {
protected:
    void SetUp() override { geometrywatch::open(); }
    void TearDown() override
    {
        // The pass closes before the pool lets go of the test's remaining nodes, so their
        // destruction happens with no pass open.
        geometrywatch::close();
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
};

} // namespace

TEST_F(GeometryWatchTest, EveryChangeOfAWatchedNodesPlaceAdvancesItsGroupsCountOnce)
{
    struct Case {
        const char* name;
        std::function<void(Node*)> change;
    };
    const Case cases[] = {
        {"position", [](Node* n) { n->setPosition(Vec2(5, 6)); }},
        {"scale", [](Node* n) { n->setScaleX(-1.0f); }},
        {"rotation", [](Node* n) { n->setRotation(30.0f); }},
        {"skew", [](Node* n) { n->setSkewX(10.0f); }},
        {"size", [](Node* n) { n->setContentSize(Size(10, 20)); }},
        {"anchor", [](Node* n) { n->setAnchorPoint(Vec2(0.5f, 0.5f)); }},
        {"matrix", [](Node* n) { n->setNodeToParentTransform(Mat4::IDENTITY); }},
        {"parent", [](Node* n) { Node::create()->addChild(n); }},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        // The anchor offset is the anchor times the size, so with an empty size the anchor case
        // would move nothing and count nothing.
        node->setContentSize(Size(1, 1));
        ASSERT_TRUE(geometrywatch::watch(node, 1)) << c.name;
        // Both counts are read after the watch call, so only the change itself can make the
        // difference.
        const std::uint64_t watched = geometrywatch::count(1);
        const std::uint64_t other = geometrywatch::count(0);
        c.change(node);
        EXPECT_EQ(geometrywatch::count(1), watched + 1) << c.name;
        EXPECT_EQ(geometrywatch::count(0), other) << c.name << ": a group that does not watch the node";
    }
}

TEST_F(GeometryWatchTest, OnlyWatchedNodesCountAndAValueSetAgainIsNoChange)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    geometrywatch::watch(child, 0);
    const std::uint64_t before = geometrywatch::count(0);

    // The parent moves the child in the world, but only a watched node counts: a pass that
    // keeps world boxes watches every node above them.
    parent->setPosition(Vec2(100, 0));
    EXPECT_EQ(geometrywatch::count(0), before);
    child->setPosition(Vec2::ZERO);
    EXPECT_EQ(geometrywatch::count(0), before) << "the same position again";

    // The child stays in group 0 while it also joins group 1. The two moves below therefore add 2
    // to group 0, one from the parent and one from the child.
    geometrywatch::watch(parent, 0);
    geometrywatch::watch(child, 1);
    parent->setPosition(Vec2(200, 0));
    child->setPosition(Vec2(1, 1));
    EXPECT_EQ(geometrywatch::count(0), before + 2);
}

TEST_F(GeometryWatchTest, AWatchedChildWhoseParentGoesAwayCounts)
{
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    // This extra reference keeps the child alive when clearing the pool destroys its parent.
    child->retain();
    geometrywatch::watch(child, 0);
    const std::uint64_t before = geometrywatch::count(0);
    PoolManager::getInstance()->getCurrentPool()->clear();
    EXPECT_EQ(geometrywatch::count(0), before + 1);
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

TEST_F(GeometryWatchTest, ClosingTheLastPassForgetsTheWatchedNodes)
{
    Node* node = Node::create();
    // This nests inside the fixture's pass, so the first close leaves one pass open and the second
    // ends the last.
    geometrywatch::open();
    geometrywatch::watch(node, 0);
    geometrywatch::close();
    std::uint64_t before = geometrywatch::count(0);
    node->setPosition(Vec2(1, 0));
    EXPECT_EQ(geometrywatch::count(0), before + 1) << "an inner pass leaves the outer one's nodes";

    geometrywatch::close();
    EXPECT_FALSE(geometrywatch::watch(node, 0)) << "no pass is open";
    before = geometrywatch::count(0);
    node->setPosition(Vec2(2, 0));
    EXPECT_EQ(geometrywatch::count(0), before);
    // Besides testing a fresh pass, this open gives the fixture's teardown a pass to close.
    geometrywatch::open();
    node->setPosition(Vec2(3, 0));
    EXPECT_EQ(geometrywatch::count(0), before) << "a new pass starts with nothing watched";
}

TEST_F(GeometryWatchTest, ManyWatchedNodesAreAllFound)
{
    // More nodes than the first table holds: every one is still found after it grows.
    std::vector<Node*> nodes;
    for (int i = 0; i < 3000; ++i) {
        nodes.push_back(Node::create());
        geometrywatch::watch(nodes.back(), i % 2);
    }
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t before = geometrywatch::count(i % 2);
        // The offset of one matters for node 0: moving it to x = 0 would repeat its starting
        // position and count as no change.
        nodes[static_cast<size_t>(i)]->setPosition(Vec2(static_cast<float>(i + 1), 0));
        ASSERT_EQ(geometrywatch::count(i % 2), before + 1) << i;
    }
}

TEST_F(GeometryWatchTest, APassAfterOneThatGrewTheTableStartsWithNothingWatched)
{
    // The first pass grows the table several times over; its close must forget the nodes moved
    // at every growth as well as those watched after the last one.
    std::vector<Node*> nodes;
    for (int i = 0; i < 3000; ++i) {
        nodes.push_back(Node::create());
        geometrywatch::watch(nodes.back(), 0);
    }
    // Ends the fixture's pass, the only one open, and the next line starts the pass that the
    // teardown will close.
    geometrywatch::close();
    geometrywatch::open();
    const std::uint64_t before = geometrywatch::count(0);
    for (int i = 0; i < 3000; ++i)
        nodes[static_cast<size_t>(i)]->setPosition(Vec2(static_cast<float>(i + 1), 0));
    EXPECT_EQ(geometrywatch::count(0), before);
    // Watched anew, each counts once: no slot left over from the last pass stands for it.
    for (int i = 0; i < 3000; i += 7)
        geometrywatch::watch(nodes[static_cast<size_t>(i)], 1);
    for (int i = 0; i < 3000; ++i) {
        const std::uint64_t was = geometrywatch::count(1);
        nodes[static_cast<size_t>(i)]->setPosition(Vec2(0, static_cast<float>(i + 1)));
        // Only indexes 0, 7, 14 and so on were watched again. The new position lies on the y axis
        // while the old one lay on the x axis, so each node really moves, and an unwatched one
        // must still add 0.
        ASSERT_EQ(geometrywatch::count(1), was + (i % 7 == 0 ? 1 : 0)) << i;
    }
}
