// Tile counts, colour premultiplication, blending and drawing of the atlas node.
#include <gtest/gtest.h>

#include <vector>

#include "2d/AtlasNode.h"
#include "engine/GLFixture.h"
#include "renderer/Image.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

using namespace e2d;

namespace {

// Exercises an atlas node on a GL context: how many tiles fit its texture, how opacity and colour
// combine, which blend function it picks, and what its draw hands to the renderer. The fixture
// makes white textures and nodes through two helpers, records what they made and releases it in
// teardown, nodes before textures. The small subclass gives the tests a public default
// constructor.
class TestAtlas : public AtlasNode {
public:
    TestAtlas() = default;
};

class AtlasNodeTest : public e2dtest::GLTest {
protected:
    // Every byte is 255, so the pixels are the same premultiplied or straight; only the flag
    // differs between the tests.
    Texture2D* texture(int w, int h, bool premultiplied) {
        std::vector<unsigned char> pixels(size_t(w * h * 4), 255);
        Image image;
        EXPECT_TRUE(image.initWithRawData(pixels.data(), ssize_t(pixels.size()), w, h, 8, premultiplied));
        Texture2D* t = new Texture2D();
        EXPECT_TRUE(t->initWithImage(&image));
        textures.push_back(t);
        return t;
    }
    TestAtlas* node(Texture2D* t, int tw, int th, int items) {
        TestAtlas* n = new TestAtlas();
        EXPECT_TRUE(n->initWithTexture(t, tw, th, items));
        nodes.push_back(n);
        return n;
    }
    void TearDown() override {
        for (auto* n : nodes) n->release();
        for (auto* t : textures) t->release();
    }
    std::vector<Texture2D*> textures;
    std::vector<TestAtlas*> nodes;
};

TEST_F(AtlasNodeTest, TilesPerRowAndColumnAreTruncated) {
    Texture2D* t = texture(256, 64, true);
    // A partial tile does not count: 256 / 15 gives 17 and 64 / 30 gives 2. A tile wider than the
    // texture gives 0 per row, not an error.
    struct Case {
        int tw, th, row, column;
    } cases[] = {{16, 32, 16, 2}, {15, 30, 17, 2}, {256, 64, 1, 1}, {300, 10, 0, 6}};
    for (const Case& c : cases) {
        TestAtlas* n = node(t, c.tw, c.th, 4);
        EXPECT_EQ(n->getItemsPerRow(), c.row) << c.tw;
        EXPECT_EQ(n->getItemsPerColumn(), c.column) << c.th;
        EXPECT_EQ(n->getQuadsToDraw(), 4);
        EXPECT_EQ(n->getTextureAtlas()->getCapacity(), 4);
        EXPECT_EQ(n->getTexture(), t);
    }
}

TEST_F(AtlasNodeTest, PremultipliedTexturesScaleTheColourByOpacity) {
    TestAtlas* n = node(texture(32, 32, true), 16, 16, 1);
    EXPECT_TRUE(n->isOpacityModifyRGB());
    EXPECT_EQ(n->getBlendFunc(), BlendFunc::ALPHA_PREMULTIPLIED);
    n->setOpacity(128);
    n->setColor(Color3B(255, 128, 0));
    // The qualified call reads the base node's colour, which holds the scaled value, while
    // getColor() on the node returns the colour as set. 128 * 128 / 255 is 64.25, kept as 64.
    EXPECT_EQ(n->Node::getColor(), Color3B(128, 64, 0));
    EXPECT_EQ(n->getColor(), Color3B(255, 128, 0));
    n->setOpacity(0);
    EXPECT_EQ(n->Node::getColor(), Color3B(0, 0, 0));
    // Opacity 0 turned the scaled colour black, so coming back depends on the unscaled colour
    // being kept separately.
    n->setOpacity(255);
    EXPECT_EQ(n->Node::getColor(), Color3B(255, 128, 0));
    n->setOpacityModifyRGB(false);
    n->setOpacity(128);
    EXPECT_EQ(n->getColor(), Color3B(255, 128, 0));
}

TEST_F(AtlasNodeTest, StraightAlphaTexturesKeepTheirColourAndBlend) {
    TestAtlas* n = node(texture(32, 32, false), 16, 16, 1);
    EXPECT_FALSE(n->isOpacityModifyRGB());
    EXPECT_EQ(n->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    n->setOpacity(100);
    n->setColor(Color3B(200, 100, 50));
    EXPECT_EQ(n->Node::getColor(), Color3B(200, 100, 50));
    // A premultiplied texture later does not switch the blend function back.
    n->setTexture(texture(32, 32, true));
    EXPECT_EQ(n->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_TRUE(n->isOpacityModifyRGB());
}

TEST_F(AtlasNodeTest, DrawHandsAllTilesToTheRendererAsOneCommand) {
    Renderer renderer;
    renderer.initGLView();
    TestAtlas* n = node(texture(32, 32, true), 16, 16, 3);
    V3F_C4B_T2F_Quad* quads = n->getTextureAtlas()->getQuads();
    for (int i = 0; i < 3; ++i) {
        quads[i].tl.vertices = Vec3(-1, 1, 0);
        quads[i].bl.vertices = Vec3(-1, -1, 0);
        quads[i].tr.vertices = Vec3(1, 1, 0);
        quads[i].br.vertices = Vec3(1, -1, 0);
    }
    n->getTextureAtlas()->increaseTotalQuadsWith(3);
    n->setQuadsToDraw(2);
    n->draw(&renderer, Mat4::IDENTITY, 0);
    renderer.render();
    EXPECT_EQ(renderer.getDrawnBatches(), 1);
    // Three quads are in the atlas but two are asked for: 2 quads of 6 vertices make 12.
    EXPECT_EQ(renderer.getDrawnVertices(), 12);
}

}  // namespace
