/*
 * Checks that sprites under a batch node share one texture atlas whose quads follow the scene
 * tree. Small blue tiles are added to a batch, and visiting the batch sorts the descendants,
 * recomputes their quads and queues the draw, which the renderer then carries out. Tags identify
 * the tiles, so an order can be compared as a list of numbers. Checks on sorted order or on quad
 * contents therefore come after a visit, and checks on pixels come after a render as well. The
 * last tests read the framebuffer and the renderer's counters to see how many draws a batch costs.
 */
#include "SpriteTestSupport.h"

#include "2d/Director.h"
#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "renderer/QuadPieces.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"

using namespace e2d;

namespace {

class SpriteBatchNodeTest : public e2dtest::SpriteFixture {
protected:
    // The base SetUp runs first, since the image is written and loaded through what it prepares. A
    // fatal failure here keeps the test body from running, so tests can use texture without
    // checking it.
    void SetUp() override
    {
        SpriteFixture::SetUp();
        writeSolidImage("tiles.png", 16, 16, e2dtest::RGBA{0, 0, 255, 255});
        texture = Director::getInstance()->getTextureCache()->addImage("tiles.png");
        ASSERT_NE(texture, nullptr);
    }
    // The tag is the sprite's identity in the order checks. The 4 x 4 rectangle puts the centre
    // anchor at (2, 2), which is where the 2s in the position sums come from.
    Sprite* tile(int tag)
    {
        Sprite* s = Sprite::createWithTexture(texture, Rect(0, 0, 4, 4));
        s->setTag(tag);
        return s;
    }
    // Returns the tags in descendant order and checks on the way that each sprite's atlas index
    // equals its place in that list. EXPECT is used because ASSERT cannot return from a function
    // that gives back a value.
    static std::vector<int> atlasOrder(SpriteBatchNode* batch)
    {
        std::vector<int> tags;
        for (size_t i = 0; i < batch->getDescendants().size(); ++i) {
            Sprite* s = batch->getDescendants()[i];
            EXPECT_EQ(s->getAtlasIndex(), ssize_t(i)) << "tag " << s->getTag();
            tags.push_back(s->getTag());
        }
        return tags;
    }
    Texture2D* texture = nullptr;
};

}  // namespace

TEST_F(SpriteBatchNodeTest, AtlasGrowsByAThird)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), 29);
    EXPECT_EQ(SpriteBatchNode::createWithTexture(texture, 0)->getTextureAtlas()->getCapacity(), 29);
    // A full atlas keeps its size until one more sprite arrives, then grows to (capacity + 1) * 4
    // / 3, rounded down: 29 gives 40, 40 gives 54, 54 gives 73 and 73 gives 98.
    const std::pair<int, int> steps[] = {{29, 29}, {30, 40}, {40, 40}, {41, 54}, {55, 73}, {74, 98}};
    int added = 0;
    // The count carries over from step to step, so the same batch keeps growing, and it doubles as
    // the tag of the next tile.
    for (const auto& step : steps) {
        while (added < step.first) batch->addChild(tile(added++));
        EXPECT_EQ(batch->getTextureAtlas()->getCapacity(), step.second) << step.first << " sprites";
        EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), step.first);
    }
    EXPECT_EQ(batch->getDescription(), "<SpriteBatchNode | tag = -1>");
}

TEST_F(SpriteBatchNodeTest, SortingPutsParentsBetweenTheirNegativeAndPositiveChildren)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    Sprite* first = tile(1);
    Sprite* parent = tile(2);
    batch->addChild(first, 0);
    batch->addChild(parent, 1);
    parent->addChild(tile(3), 1);
    parent->addChild(tile(4), -1);
    // Adding appends without sorting: tag 4 is still last here in spite of its z order of -1. The
    // visit below does the sorting.
    EXPECT_EQ(atlasOrder(batch), (std::vector<int>{1, 2, 3, 4}));

    batch->visit(director->getRenderer(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    EXPECT_EQ(atlasOrder(batch), (std::vector<int>{1, 4, 2, 3}));

    // Moving tag 1 from z 0 to 5 puts it behind the parent at z 1, and the parent's subtree moves
    // forward as a block with its own order kept.
    batch->reorderChild(first, 5);
    batch->visit(director->getRenderer(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    EXPECT_EQ(atlasOrder(batch), (std::vector<int>{4, 2, 3, 1}));
    director->getRenderer()->render();
}

TEST_F(SpriteBatchNodeTest, RemovingASpriteTakesItsSubtreeOut)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    Sprite* parent = tile(1);
    batch->addChild(parent);
    parent->addChild(tile(2));
    parent->addChild(tile(3));
    Sprite* last = tile(4);
    batch->addChild(last);
    ASSERT_EQ(last->getAtlasIndex(), 3);

    // Without this reference the batch's removal could destroy the parent, and the checks below
    // still read its index and batch node.
    parent->retain();
    batch->removeChild(parent, true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 1);
    // The parent and its two children held indices 0 to 2; with those quads gone, the last sprite
    // slides from 3 to 0.
    EXPECT_EQ(last->getAtlasIndex(), 0);
    EXPECT_EQ(parent->getAtlasIndex(), -1);
    EXPECT_EQ(parent->getBatchNode(), nullptr);
    EXPECT_EQ(atlasOrder(batch), (std::vector<int>{4}));
    parent->release();

    batch->removeAllChildrenWithCleanup(true);
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), 0);
    EXPECT_TRUE(batch->getDescendants().empty());
}

TEST_F(SpriteBatchNodeTest, BatchedSpritesComputeTheirQuadsInBatchSpace)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    Sprite* parent = tile(1);
    parent->setPosition(10, 20);
    Sprite* child = tile(2);
    child->setPosition(1, 1);
    batch->addChild(parent);
    parent->addChild(child);
    batch->visit(director->getRenderer(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    director->getRenderer()->render();

    // Parent anchored at its centre: (10 - 2, 20 - 2); the child's origin is the parent's lower-left.
    V3F_C4B_T2F_Quad* quads = batch->getTextureAtlas()->getQuads();
    EXPECT_FLOAT_EQ(quads[0].bl.vertices.x, 8);
    EXPECT_FLOAT_EQ(quads[0].bl.vertices.y, 18);
    // The child's centre is at (1, 1) from the parent's lower-left corner (8, 18), so its quad
    // starts at (7, 17) and ends 4 further on, at (11, 21).
    EXPECT_FLOAT_EQ(quads[1].bl.vertices.x, 8 + 1 - 2);
    EXPECT_FLOAT_EQ(quads[1].tr.vertices.y, 18 + 1 - 2 + 4);

    // A hidden parent hides the child's quad; showing it again restores it.
    parent->setVisible(false);
    // No transform flag is passed, so the change of visibility alone has to bring about the new
    // quads.
    batch->visit(director->getRenderer(), Mat4::IDENTITY, 0);
    for (int i = 0; i < 2; ++i) {
        // A hidden sprite keeps its slot in the atlas with its corners collapsed to one point, so
        // it covers no pixels and other indices stay put.
        EXPECT_EQ(quads[i].tl.vertices, Vec3(0, 0, 0));
        EXPECT_EQ(quads[i].br.vertices, Vec3(0, 0, 0));
    }
    parent->setVisible(true);
    batch->visit(director->getRenderer(), Mat4::IDENTITY, 0);
    EXPECT_FLOAT_EQ(quads[1].bl.vertices.x, 7);
    director->getRenderer()->render();

    // A batched sprite keeps the batch texture.
    Texture2D* before = child->getTexture();
    // The cast picks the texture overload, because setTexture also accepts a file name.
    child->setTexture(static_cast<Texture2D*>(nullptr));
    EXPECT_EQ(child->getTexture(), before);
}

// The node-to-batch transform is taken on request from the ancestors' current transforms: after
// an ancestor moves, turns or scales, every descendant's quad and transform follow it.
TEST_F(SpriteBatchNodeTest, BatchedDescendantsFollowAMovedAncestor)
{
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    Sprite* top = tile(1);
    Sprite* middle = tile(2);
    Sprite* leaf = tile(3);
    top->setPosition(30, 40);
    middle->setPosition(3, 1);
    middle->setScale(2);
    leaf->setPosition(1, 2);
    batch->addChild(top);
    top->addChild(middle);
    middle->addChild(leaf);

    struct Step {
        const char* change;
        Vec2 position;
        float rotation;
        float scale;
    };
    const Step steps[] = {
        {"as placed", Vec2(30, 40), 0, 1},
        {"moved", Vec2(-5, 12), 0, 1},
        {"turned a quarter", Vec2(-5, 12), 90, 1},
        {"scaled and turned", Vec2(100, 0), 30, 0.5f},
    };
    // Taken once for all steps: three sprites stay far below the starting capacity of 29, so the
    // atlas has no need to move its quads to a larger array.
    V3F_C4B_T2F_Quad* quads = batch->getTextureAtlas()->getQuads();
    for (const Step& step : steps) {
        // Only the top sprite is changed; the middle and the leaf must follow without being
        // touched themselves.
        top->setPosition(step.position);
        top->setRotation(step.rotation);
        top->setScale(step.scale);
        batch->visit(director->getRenderer(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        director->getRenderer()->render();

        // The outermost ancestor stands on the left, so a leaf point passes through the leaf's
        // transform first and the top's last.
        const Mat4 expected =
            top->getNodeToParentTransform() * middle->getNodeToParentTransform() * leaf->getNodeToParentTransform();
        const Mat4 toBatch = leaf->getTransformToBatch();
        for (int i = 0; i < 16; ++i)
            EXPECT_NEAR(toBatch.m[i], expected.m[i], 1e-4f) << step.change << ", element " << i;
        // The leaf's quad corners are its 4 x 4 rectangle through that transform.
        Vec3 bl, tr;
        // As placed, the top's origin is (28, 38), the doubled middle's is (27, 35) and the leaf's
        // is (25, 35). The leaf's 4 x 4 rectangle also doubles, so its quad ends at (33, 43).
        expected.transformPoint(Vec3(0, 0, 0), &bl);
        expected.transformPoint(Vec3(4, 4, 0), &tr);
        const V3F_C4B_T2F_Quad& quad = quads[leaf->getAtlasIndex()];
        EXPECT_NEAR(quad.bl.vertices.x, bl.x, 1e-3f) << step.change;
        EXPECT_NEAR(quad.bl.vertices.y, bl.y, 1e-3f) << step.change;
        EXPECT_NEAR(quad.tr.vertices.x, tr.x, 1e-3f) << step.change;
        EXPECT_NEAR(quad.tr.vertices.y, tr.y, 1e-3f) << step.change;
    }
}

TEST_F(SpriteBatchNodeTest, DrawsAllSpritesInOneBatch)
{
    director->setProjection(Director::Projection::_2D);
    Renderer* renderer = director->getRenderer();
    SpriteBatchNode* batch = SpriteBatchNode::create("tiles.png");
    ASSERT_NE(batch->getTexture(), nullptr);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    // The empty batch must leave this count unchanged, and three sprites together must raise it by
    // one.
    ssize_t batches = renderer->getDrawnBatches();
    batch->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), batches);  // empty: no command

    for (int i = 0; i < 3; ++i) {
        // Centres at x = 10, 30 and 50 with tiles 4 wide leave background between them, which the
        // probe at x = 20 relies on.
        Sprite* s = tile(i);
        s->setPosition(10 + 20 * i, 10);
        batch->addChild(s);
    }
    batch->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), batches + 1);
    auto pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(e2dtest::pixelNear(pixels.at(10 + 20 * i, 10), e2dtest::RGBA{0, 0, 255, 255})) << i;
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(20, 10), e2dtest::RGBA{0, 0, 0, 255}));

    // An image that cannot be loaded leaves a batch node that draws nothing, safely.
    SpriteBatchNode* broken = SpriteBatchNode::create("missing.png");
    EXPECT_EQ(broken->getTexture(), nullptr);
    broken->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    renderer->render();
}

TEST_F(SpriteBatchNodeTest, DrawsEverySpriteOfABatchLargerThanOneDrawReaches)
{
    // 16-bit indices reach 10 922 quads and a draw takes kQuadsPerPiece: 20 000 sprites take
    // that many pieces, and the sprites at the edges of the index range (and past the 16 384
    // that indices could ever name) are on screen. The others stand outside the view.
    director->setProjection(Director::Projection::_2D);
    Renderer* renderer = director->getRenderer();
    const int total = 20000;
    // Quad 16383 is the last whose corners a 16-bit index can name: 16383 * 4 + 3 = 65535. The
    // probes sit on both sides of each limit, and at both ends of the batch.
    const int probes[] = {0, 10921, 10922, 16383, 16384, total - 1};
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture);
    for (int i = 0; i < total; ++i) {
        Sprite* s = tile(i);
        s->setPosition(-100, -100);
        batch->addChild(s);
    }
    // Lays the probes out four to a row on a 16-pixel grid, so the sixth lands at (24, 24). They
    // are moved after being added, so the visit has to pick up the new positions.
    for (int p = 0; p < 6; ++p)
        batch->getDescendants()[size_t(probes[p])]->setPosition(8 + 16 * (p % 4), 8 + 16 * (p / 4));

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    batch->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    renderer->render();
    EXPECT_EQ(batch->getTextureAtlas()->getTotalQuads(), total);
    // The division rounds up, so a last piece that is only partly full still counts as a draw.
    EXPECT_EQ(renderer->getDrawnBatches(), (total + kQuadsPerPiece - 1) / kQuadsPerPiece);
    // Six vertices for each quad, with the sprites outside the view included: a batch does not
    // cull single sprites.
    EXPECT_EQ(renderer->getDrawnVertices(), total * 6);
    auto pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    for (int p = 0; p < 6; ++p)
        EXPECT_TRUE(e2dtest::pixelNear(pixels.at(8 + 16 * (p % 4), 8 + 16 * (p / 4)), e2dtest::RGBA{0, 0, 255, 255}))
            << "sprite " << probes[p];
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(56, 56), e2dtest::RGBA{0, 0, 0, 255}));
}
