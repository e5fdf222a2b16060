#include "2d/Node.h"
#include "base/AutoreleasePool.h"

#include <gtest/gtest.h>

using namespace e2d;

namespace {

class NodeTransformTest : public ::testing::Test {
protected:
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }

    static Vec2 toParent(Node* node, const Vec2& p)
    {
        Vec3 out;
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
    hidden->addChild(DrawOrderNode::make(&log, "under hidden", 0));
    hidden->setVisible(false);
    parent->addChild(hidden);
    parent->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"back", "parent", "front"}));

    log.clear();
    DrawOrderNode* lonely = DrawOrderNode::make(&log, "lonely", 0);
    lonely->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"lonely"}));
}

TEST_F(NodeTransformTest, VisitFlagsAndModelViewFollowChanges)
{
    std::vector<std::string> log;
    DrawOrderNode* node = DrawOrderNode::make(&log, "n", 0);
    node->setPosition(10, 0);
    node->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(node->lastFlags, uint32_t(Node::FLAGS_TRANSFORM_DIRTY | Node::FLAGS_CONTENT_SIZE_DIRTY));
    EXPECT_EQ(node->getModelViewTransform().m[12], 10.0f);
    node->visit(nullptr, Mat4::IDENTITY, 0);
    EXPECT_EQ(node->lastFlags, 0u);

    node->setVisible(false);
    node->setPosition(30, 0);
    node->visit(nullptr, Mat4::IDENTITY, 0);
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
    EXPECT_EQ(child->getPosition(), Vec2(100, 50));
}
