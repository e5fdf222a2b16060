/*
 * Checks that a protected node keeps a second list of children which is drawn, entered and tinted
 * with the node but left out of ordinary lookups and removals, and that a scene is found from
 * below and scales about its centre. Drawing is observed through subclasses that write a name to a
 * log instead of rendering, so a visit needs no renderer. Nodes are autoreleased and stay alive
 * until the fixture clears the pool, which lets a test go on using a child after it has been
 * removed.
 */
#include "2d/ProtectedNode.h"
#include "2d/Scene.h"
#include "base/AutoreleasePool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace e2d;

namespace {

class ProtectedNodeTest : public ::testing::Test {
protected:
    // Each test starts with an empty pool, so no node is carried over from the previous one.
    void TearDown() override { PoolManager::getInstance()->getCurrentPool()->clear(); }
};

// Its draw only records the name, so the order of the log is the draw order. The renderer argument
// is never touched, which is why a null one can be passed to visit.
class DrawLog : public Node {
public:
    static DrawLog* make(std::vector<std::string>* log, const std::string& name)
    {
        DrawLog* node = new DrawLog();
        node->autorelease();
        node->_log = log;
        node->setName(name);
        return node;
    }
    void draw(Renderer*, const Mat4&, uint32_t) override { _log->push_back(getName()); }

private:
    std::vector<std::string>* _log = nullptr;
};

// The protected counterpart logs a fixed "self", marking where the node's own drawing falls
// between its two lists.
class DrawLogProtected : public ProtectedNode {
public:
    static DrawLogProtected* make(std::vector<std::string>* log)
    {
        DrawLogProtected* node = new DrawLogProtected();
        node->autorelease();
        node->_log = log;
        return node;
    }
    void draw(Renderer*, const Mat4&, uint32_t) override { _log->push_back("self"); }

private:
    std::vector<std::string>* _log = nullptr;
};

} // namespace

TEST_F(ProtectedNodeTest, VisitInterleavesBothListsAroundTheNode)
{
    std::vector<std::string> log;
    DrawLogProtected* node = DrawLogProtected::make(&log);
    // Both lists are filled with the higher z first, so the expected order only comes out if the
    // visit sorts each of them.
    node->addChild(DrawLog::make(&log, "child+1"), 1);
    node->addProtectedChild(DrawLog::make(&log, "protected+1"), 1);
    node->addProtectedChild(DrawLog::make(&log, "protected-1"), -1);
    node->addChild(DrawLog::make(&log, "child-1"), -1);
    node->setOrderOfArrival(42);
    node->visit(nullptr, Mat4::IDENTITY, 0);
    // Negative z is drawn before the node and the rest after it. At equal z the protected children
    // lie closer to the node: child-1 comes before protected-1, but child+1 comes after
    // protected+1.
    EXPECT_EQ(log, (std::vector<std::string>{"child-1", "protected-1", "self", "protected+1", "child+1"}));
    // The visit also resets the node's arrival number, from the 42 set above to 0.
    EXPECT_EQ(node->getOrderOfArrival(), 0);
}

TEST_F(ProtectedNodeTest, ProtectedChildrenAreHiddenFromTheOrdinaryTreeOperations)
{
    ProtectedNode* node = ProtectedNode::create();
    Node* inner = Node::create();
    inner->setTag(3);
    node->addProtectedChild(inner);
    Node* outer = Node::create();
    node->addChild(outer);
    // The ordinary lookup and count ignore the protected child, yet it still has the node as its
    // parent.
    EXPECT_EQ(node->getChildByTag(3), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 1);
    EXPECT_EQ(node->getProtectedChildByTag(3), inner);
    EXPECT_EQ(inner->getParent(), node);

    node->removeAllChildren();
    EXPECT_EQ(node->getProtectedChildByTag(3), inner);
    // The outer child was taken out by removeAllChildren but is still held by the pool, so it can
    // be added again to test the opposite direction: clearing the protected list leaves the
    // ordinary one alone.
    node->addChild(outer);
    node->removeAllProtectedChildren();
    EXPECT_EQ(node->getProtectedChildByTag(3), nullptr);
    EXPECT_EQ(node->getChildrenCount(), 1);
    EXPECT_EQ(inner->getParent(), nullptr);
}

TEST_F(ProtectedNodeTest, LifecycleReachesProtectedChildren)
{
    ProtectedNode* node = ProtectedNode::create();
    Node* inner = Node::create();
    node->addProtectedChild(inner);
    node->onEnter();
    EXPECT_TRUE(inner->isRunning());
    // Added to a node that is already running, so it has to enter at once and leave again on
    // removal, without any further call on the node.
    Node* late = Node::create();
    node->addProtectedChild(late);
    EXPECT_TRUE(late->isRunning());
    node->removeProtectedChild(late);
    EXPECT_FALSE(late->isRunning());
    node->onExit();
    EXPECT_FALSE(inner->isRunning());
}

TEST_F(ProtectedNodeTest, CascadeReachesBothListsAndOpacityResetSparesProtected)
{
    ProtectedNode* node = ProtectedNode::create();
    Node* ordinary = Node::create();
    Node* inner = Node::create();
    node->addChild(ordinary);
    node->addProtectedChild(inner);
    node->setCascadeOpacityEnabled(true);
    node->setCascadeColorEnabled(true);
    node->setOpacity(128);
    node->setColor(Color3B(0, 255, 0));
    // Both children have full opacity of their own, so 255 * 128 / 255 shows 128 in either list.
    EXPECT_EQ(ordinary->getDisplayedOpacity(), 128);
    EXPECT_EQ(inner->getDisplayedOpacity(), 128);
    EXPECT_EQ(inner->getDisplayedColor(), Color3B(0, 255, 0));

    node->setCascadeOpacityEnabled(false);
    // The ordinary child returns to its own 255, whereas the protected one keeps the 128 it was
    // last given.
    EXPECT_EQ(ordinary->getDisplayedOpacity(), 255);
    EXPECT_EQ(inner->getDisplayedOpacity(), 128);
    // The colour reset differs from the opacity reset: it covers both lists, so both children are
    // white again.
    node->setCascadeColorEnabled(false);
    EXPECT_EQ(ordinary->getDisplayedColor(), Color3B::WHITE);
    EXPECT_EQ(inner->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(ProtectedNodeTest, SceneIsTheAnswerOfGetSceneBelowIt)
{
    Scene* scene = Scene::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    scene->addChild(a);
    a->addChild(b);
    b->addChild(c);
    // The answer is found three levels up, through plain nodes; a node with no scene above it gets
    // null.
    EXPECT_EQ(c->getScene(), scene);
    EXPECT_EQ(Node::create()->getScene(), nullptr);
    // The anchor lies in the middle but is ignored for positioning: the scene is placed by its
    // corner, yet scales and rotates about its centre.
    EXPECT_TRUE(scene->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(scene->getAnchorPoint(), Vec2(0.5f, 0.5f));
    scene->setTag(3);
    EXPECT_EQ(scene->getDescription(), "<Scene | tag = 3>");
}

TEST_F(ProtectedNodeTest, ScalingASceneKeepsTheWindowCentre)
{
    Scene* scene = Scene::create();
    scene->setContentSize(Size(1136, 640));
    scene->setScale(0.5f);
    // The point is the middle of the 1136 by 640 content and coincides with the anchor, so it has
    // to stay put at half scale. Scaling about the corner would move it to (284, 160).
    Vec2 centre = scene->convertToWorldSpace(Vec2(568, 320));
    // Compared with a small tolerance, as the result comes from floating-point matrix arithmetic.
    EXPECT_NEAR(centre.x, 568, 1e-3f);
    EXPECT_NEAR(centre.y, 320, 1e-3f);
}
