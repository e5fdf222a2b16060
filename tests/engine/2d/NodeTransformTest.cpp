/*
 * Checks how a node's position, anchor, scale, rotation and skew become matrices, how those
 * combine along a chain of parents, and in which order a visit draws. Plain nodes cover the
 * transform arithmetic, and DrawOrderNode records draws and their flags. The later tests compare
 * kept world transforms bit for bit with a fresh walk up the parents and use the transform clock
 * to ask whether a node has moved since a stamp. Nodes are autoreleased and dropped by the
 * fixture's teardown.
 */
#include "2d/Node.h"
#include "base/AutoreleasePool.h"

#include <cstring>
#include <functional>

#include <gtest/gtest.h>

using namespace e2d;

namespace {

class NodeTransformTest : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

    static Vec2 toParent(Node* node, const Vec2& p)
    {
        Vec3 out;
        // The fourth component is 1, so the translation applies to the point; with 0 it would be
        // treated as a direction. The z result is dropped.
        node->getNodeToParentTransform().transformVector(p.x, p.y, 0, 1, &out);
        return Vec2(out.x, out.y);
    }
};

void expectNear(const Vec2& actual, const Vec2& expected, const char* what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

} // namespace

TEST_F(NodeTransformTest, PositionAnchorScaleAndIgnoreAnchor)
{
    struct Case {
        const char* name;
        bool ignoreAnchor;
        float scale;
        Vec2 local;
        Vec2 expected;
    };
    // The anchor lies at (20, 10) in the 40 x 20 node. Anchored at scale 2, the origin lands at
    // 100 - 2 * 20 = 60 and 50 - 2 * 10 = 30, and the far corner 80 and 40 further on. Ignoring
    // the anchor adds its unscaled offset back, 60 + 20 = 80 and 30 + 10 = 40, so scaling still
    // happens about the anchor; at scale 1 the offsets cancel and the origin is the position
    // itself.
    const Case cases[] = {
        {"anchored origin", false, 2, Vec2(0, 0), Vec2(60, 30)},
        {"anchored corner", false, 2, Vec2(40, 20), Vec2(140, 70)},
        {"ignore anchor, scale 2", true, 2, Vec2(0, 0), Vec2(80, 40)},
        {"ignore anchor, scale 1", true, 1, Vec2(0, 0), Vec2(100, 50)},
    };
    for (const Case& c : cases) {
        Node* node = Node::create();
        node->setPosition(100, 50);
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setContentSize(Size(40, 20));
        node->setScale(c.scale);
        node->ignoreAnchorPointForPosition(c.ignoreAnchor);
        expectNear(toParent(node, c.local), c.expected, c.name);
    }
}

TEST_F(NodeTransformTest, RotationIsClockwiseAndSkewFeedsTheOtherAxis)
{
    Node* rotated = Node::create();
    rotated->setRotation(90);
    expectNear(toParent(rotated, Vec2(1, 0)), Vec2(0, -1), "rotation 90");

    // The tangent of 45 degrees is 1, so skewX tilts the x axis to (1, 1) and leaves the y axis
    // alone. The skewY case below does the reverse.
    Node* skewX = Node::create();
    skewX->setSkewX(45);
    expectNear(toParent(skewX, Vec2(1, 0)), Vec2(1, 1), "skewX (1,0)");
    expectNear(toParent(skewX, Vec2(0, 1)), Vec2(0, 1), "skewX (0,1)");

    Node* skewY = Node::create();
    skewY->setSkewY(45);
    expectNear(toParent(skewY, Vec2(0, 1)), Vec2(1, 1), "skewY (0,1)");
    expectNear(toParent(skewY, Vec2(1, 0)), Vec2(1, 0), "skewY (1,0)");
}

TEST_F(NodeTransformTest, RotationSetterComparesOnlyTheXComponent)
{
    Node* node = Node::create();
    node->setRotationSkewX(30);
    // The x component already equals 30, so the setter treats the call as no change and the y
    // component stays at 0.
    node->setRotation(30);
    EXPECT_EQ(node->getRotationSkewY(), 0.0f);
}

TEST_F(NodeTransformTest, WorldConversionsRoundTripThroughAChain)
{
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    root->setPosition(10, 20);
    root->setScale(2);
    mid->setRotation(30);
    mid->setAnchorPoint(Vec2(0.5f, 0.5f));
    mid->setContentSize(Size(50, 50));
    leaf->setPosition(5, 7);
    leaf->setSkewX(10);

    Vec2 p(3, 4);
    expectNear(leaf->convertToNodeSpace(leaf->convertToWorldSpace(p)), p, "round trip");
    // Only a translation and a scale between root and world: easy to check by hand.
    expectNear(root->convertToWorldSpace(Vec2(1, 1)), Vec2(12, 22), "root to world");

    // The affine chain agrees with the matrix chain.
    Vec2 viaAffine = PointApplyAffineTransform(p, leaf->getNodeToWorldAffineTransform());
    expectNear(viaAffine, leaf->convertToWorldSpace(p), "affine world");
    expectNear(PointApplyAffineTransform(viaAffine, leaf->getWorldToNodeAffineTransform()), p, "affine back");
}

TEST_F(NodeTransformTest, BoundingBoxEnclosesTheTransformedCorners)
{
    Node* node = Node::create();
    node->setContentSize(Size(10, 20));
    node->setPosition(5, 5);
    node->setRotation(90);
    // A clockwise quarter turn sends (x, y) to (y, -x), so the 10 x 20 node spans x 0 to 20 and y
    // -10 to 0 about its origin. Moved by (5, 5), the box starts at (5, -5) and measures 20 x 10.
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.origin.x, 5, 1e-4f);
    EXPECT_NEAR(box.origin.y, -5, 1e-4f);
    EXPECT_NEAR(box.size.width, 20, 1e-4f);
    EXPECT_NEAR(box.size.height, 10, 1e-4f);
}

TEST_F(NodeTransformTest, PositionZSetsTheGlobalZOrder)
{
    Node* node = Node::create();
    node->setPositionZ(5);
    EXPECT_EQ(node->getGlobalZOrder(), 5.0f);
}

namespace {

// Draws nothing: it appends its name to a borrowed log, so the log shows the visit order. It
// doesn't touch the renderer, which lets the tests visit with a null one.
class DrawOrderNode : public Node {
public:
    static DrawOrderNode* make(std::vector<std::string>* log, const std::string& name, int z)
    {
        DrawOrderNode* node = new DrawOrderNode();
        node->init();
        node->autorelease();
        node->_log = log;
        node->setName(name);
        node->setLocalZOrder(z);
        return node;
    }
    void draw(Renderer*, const Mat4&, uint32_t flags) override
    {
        _log->push_back(getName());
        lastFlags = flags;
    }
    // Holds the flags of the latest draw only, and keeps the old value while the node is hidden
    // and not drawn.
    uint32_t lastFlags = 0;

private:
    std::vector<std::string>* _log = nullptr;
};

} // namespace

TEST_F(NodeTransformTest, VisitDrawsNegativeChildrenFirstAndSkipsInvisibleSubtrees)
{
    std::vector<std::string> log;
    DrawOrderNode* parent = DrawOrderNode::make(&log, "parent", 0);
    parent->addChild(DrawOrderNode::make(&log, "front", 1));
    parent->addChild(DrawOrderNode::make(&log, "back", -1));
    DrawOrderNode* hidden = DrawOrderNode::make(&log, "hidden", 2);
    // This child is visible itself, so its absence from the log shows that hiding a node skips
    // everything below it.
    hidden->addChild(DrawOrderNode::make(&log, "under hidden", 0));
    hidden->setVisible(false);
    parent->addChild(hidden);
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"back", "parent", "front"}));

    log.clear();
    // A node without children must still draw itself, exactly once.
    DrawOrderNode* lonely = DrawOrderNode::make(&log, "lonely", 0);
    lonely->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"lonely"}));
}

// The draw order the checks read is the frame's: the lower global z-orders first, the visit's
// order within each; a node raised by its global z-order is drawn over siblings added later,
// its children (of global z-order 0) where the visit reaches them.
TEST_F(NodeTransformTest, TheDrawOrderPutsTheHigherGlobalZOrdersLast)
{
    std::vector<std::string> log;
    DrawOrderNode* parent = DrawOrderNode::make(&log, "parent", 0);
    DrawOrderNode* raised = DrawOrderNode::make(&log, "raised", -1);
    raised->setGlobalZOrder(1);
    raised->addChild(DrawOrderNode::make(&log, "under raised", 0));
    parent->addChild(raised);
    parent->addChild(DrawOrderNode::make(&log, "front", 1));
    DrawOrderNode* lowered = DrawOrderNode::make(&log, "lowered", 2);
    lowered->setGlobalZOrder(-1);
    parent->addChild(lowered);
    std::vector<Node*> order;
    parent->appendDrawOrder(order);
    std::vector<std::string> names;
    for (Node* node : order)
        names.push_back(node->getName());
    // The visit alone would give raised, under raised, parent, front, lowered. Sorting by global
    // z-order moves lowered (-1) to the start and raised (1) to the end, while the three nodes at
    // 0 keep their visit order.
    EXPECT_EQ(names, (std::vector<std::string>{"lowered", "under raised", "parent", "front", "raised"}));
}

TEST_F(NodeTransformTest, VisitFlagsAndModelViewFollowChanges)
{
    std::vector<std::string> log;
    DrawOrderNode* node = DrawOrderNode::make(&log, "n", 0);
    node->setPosition(10, 0);
    node->visit(nullptr, Mat4::IDENTITY, 0);
    // The first visit reports both the transform and the size as changed. The second visit, with
    // nothing touched in between, must report 0.
    EXPECT_EQ(node->lastFlags, uint32_t(Node::FLAGS_TRANSFORM_DIRTY | Node::FLAGS_CONTENT_SIZE_DIRTY));
    // Element 12 is the x translation, as the matrix is stored column by column.
    EXPECT_EQ(node->getModelViewTransform().m[12], 10.0f);
    node->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(node->lastFlags, 0u);

    node->setVisible(false);
    node->setPosition(30, 0);
    node->visit(nullptr, Mat4::IDENTITY, 0);
    // A hidden node isn't updated, so its model-view keeps the old 10. The change isn't lost: the
    // first visit after it is shown again brings in 30.
    EXPECT_EQ(node->getModelViewTransform().m[12], 10.0f);
    node->setVisible(true);
    node->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(node->getModelViewTransform().m[12], 30.0f);
}

TEST_F(NodeTransformTest, NormalizedPositionResolvesOnAContentSizeVisit)
{
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Node* child = Node::create();
    parent->addChild(child);
    child->setNormalizedPosition(Vec2(0.5f, 0.5f));
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    // The position is a share of the parent's size, worked out during the visit: 0.5 * 200 = 100
    // and 0.5 * 100 = 50.
    EXPECT_EQ(child->getPosition(), Vec2(100, 50));
}

namespace {

// The world matrix as a walk up the chain gives it, multiplied in the same order.
Mat4 walkedWorld(const Node* node)
{
    Mat4 t = node->getNodeToParentTransform();
    for (const Node* p = node->getParent(); p != nullptr; p = p->getParent())
        t = p->getNodeToParentTransform() * t;
    return t;
}

// Compares exact bits with no tolerance. Floating-point products depend on the order of
// multiplication, so this holds only if the engine multiplies the chain in the same order as
// walkedWorld.
bool sameBits(const Mat4& a, const Mat4& b) { return std::memcmp(a.m, b.m, sizeof a.m) == 0; }

} // namespace

TEST_F(NodeTransformTest, AKeptWorldTransformFollowsEveryChangeOnItsChain)
{
    struct Case {
        const char* name;
        // 0 the node, 1 its parent, 2 the root.
        int at;
        std::function<void(Node*)> change;
    };
    const Case cases[] = {
        {"position", 0, [](Node* n) { n->setPosition(Vec2(5.3f, 6.1f)); }},
        {"parent's scale", 1, [](Node* n) { n->setScaleX(-0.7f); }},
        {"root's rotation", 2, [](Node* n) { n->setRotation(33.0f); }},
        {"parent's skew", 1, [](Node* n) { n->setSkewX(10.0f); }},
        {"size with an anchor", 0, [](Node* n) { n->setContentSize(Size(13, 7)); }},
        {"root's anchor", 2, [](Node* n) { n->setAnchorPoint(Vec2(0.25f, 0.75f)); }},
        {"parent's matrix", 1, [](Node* n) { n->setNodeToParentTransform(Mat4::IDENTITY); }},
        {"3D rotation", 0, [](Node* n) { n->setRotation3D(Vec3(10, 20, 30)); }},
    };
    for (const Case& c : cases) {
        Node* root = Node::create();
        Node* parent = Node::create();
        Node* node = Node::create();
        root->addChild(parent);
        parent->addChild(node);
        // The sizes and anchors set here give later cases something to change: with an empty root
        // its anchor case would move nothing, and without the node's centred anchor its size case
        // would leave the matrix as it was.
        root->setContentSize(Size(8, 8));
        root->setPosition(Vec2(100.1f, 50.7f));
        root->setRotation(17.0f);
        parent->setPosition(Vec2(-3.3f, 9.9f));
        parent->setScale(1.3f);
        node->setAnchorPoint(Vec2(0.5f, 0.5f));
        node->setContentSize(Size(40, 20));

        // Reading the world matrix before the change gives the node a kept result, which would
        // show up as stale below if the change went unnoticed.
        const Mat4 before = node->getNodeToWorldTransform();
        ASSERT_TRUE(sameBits(before, walkedWorld(node))) << c.name;
        // A stamp marks this moment on a clock shared by the nodes, and movedSince answers whether
        // the node or one above it changed later than that.
        const std::uint64_t stamp = Node::transformClock();
        EXPECT_FALSE(node->movedSince(stamp)) << c.name;
        // The same value again is no change.
        node->setPosition(node->getPosition());
        parent->setScale(parent->getScale());
        EXPECT_FALSE(node->movedSince(stamp)) << c.name;

        Node* changed = c.at == 0 ? node : c.at == 1 ? parent : root;
        c.change(changed);
        EXPECT_TRUE(node->movedSince(stamp)) << c.name;
        // Movement passes down the chain and not up, so the root reports it only in the cases that
        // change the root itself.
        EXPECT_EQ(root->movedSince(stamp), c.at == 2) << c.name << ": a change below does not move the root";
        const Mat4 after = node->getNodeToWorldTransform();
        EXPECT_TRUE(sameBits(after, walkedWorld(node))) << c.name;
        // Guards the case table: a change that left the matrix alone would make the checks above
        // prove nothing.
        EXPECT_FALSE(sameBits(after, before)) << c.name;
        // The inverse of a changed node's own matrix is taken again too.
        const Mat4 product = changed->getNodeToParentTransform() * changed->getParentToNodeTransform();
        // The inverse is rounded, so the product is compared with the identity within a tolerance
        // and not by bits.
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(product.m[i], Mat4::IDENTITY.m[i], 1e-4f) << c.name << " element " << i;
    }
}

TEST_F(NodeTransformTest, AKeptWorldTransformFollowsItsNodeToAnotherParentAndOut)
{
    Node* left = Node::create();
    Node* right = Node::create();
    Node* node = Node::create();
    left->setPosition(Vec2(10, 0));
    right->setPosition(Vec2(0, 30));
    node->setPosition(Vec2(1, 1));
    left->addChild(node);
    EXPECT_EQ(node->convertToWorldSpace(Vec2::ZERO), Vec2(11, 1));

    std::uint64_t stamp = Node::transformClock();
    // Holds the node across the move, so that removal from the first parent can't end its life
    // before the second one takes it.
    node->retain();
    left->removeChild(node, false);
    EXPECT_TRUE(node->movedSince(stamp)) << "taken out";
    EXPECT_EQ(node->convertToWorldSpace(Vec2::ZERO), Vec2(1, 1));
    right->addChild(node);
    node->release();
    // The node keeps its own position (1, 1) through the moves: (11, 1) under left, (1, 1) alone,
    // and (1, 31) under right.
    EXPECT_EQ(node->convertToWorldSpace(Vec2::ZERO), Vec2(1, 31));

    // A node made later counts as changed since any earlier stamp.
    stamp = Node::transformClock();
    EXPECT_TRUE(Node::create()->movedSince(stamp));

    // A child whose parent is destroyed has no parent any more.
    Node* holder = Node::create();
    Node* orphan = Node::create();
    // Both nodes need a reference beyond the pool's: the clear below must leave the holder alive,
    // so that it is destroyed exactly at its release, and the orphan must outlive it.
    holder->retain();
    orphan->retain();
    holder->setPosition(Vec2(500, 500));
    holder->addChild(orphan);
    EXPECT_EQ(orphan->convertToWorldSpace(Vec2::ZERO), Vec2(500, 500));
    PoolManager::getInstance()->getCurrentPool()->clear();
    // Taken after the pool is cleared, so the only later event that can count as a move is the
    // holder's destruction.
    stamp = Node::transformClock();
    holder->release();
    EXPECT_TRUE(orphan->movedSince(stamp));
    // The orphan sits at the origin with no parent, so its world and local coordinates agree, and
    // the holder's offset of 500 must be gone in both directions.
    EXPECT_EQ(orphan->convertToWorldSpace(Vec2::ZERO), Vec2::ZERO);
    EXPECT_EQ(orphan->convertToNodeSpace(Vec2(3, 4)), Vec2(3, 4));
    orphan->release();
}
