// Quad bookkeeping of the texture atlas, and one draw through a batch command.
#include <gtest/gtest.h>

#include "engine/GLFixture.h"
#include "harness/Pixels.h"
#include "renderer/BatchCommand.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

using namespace e2d;

namespace {

V3F_C4B_T2F_Quad tagged(float x) {
    V3F_C4B_T2F_Quad q;
    q.tl.vertices = Vec3(x, 0, 0);
    return q;
}

class TextureAtlasTest : public e2dtest::GLTest {
protected:
    void SetUp() override {
        GLTest::SetUp();
        const unsigned char pixel[4] = {0, 0, 255, 255};
        texture = new Texture2D();
        ASSERT_TRUE(texture->initWithData(pixel, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
        atlas = new TextureAtlas();
        ASSERT_TRUE(atlas->initWithTexture(texture, 10));
    }
    void TearDown() override {
        atlas->release();
        texture->release();
    }
    float tagAt(ssize_t i) { return atlas->getQuads()[i].tl.vertices.x; }
    Texture2D* texture = nullptr;
    TextureAtlas* atlas = nullptr;
};

TEST_F(TextureAtlasTest, UpdateInsertRemoveKeepTheQuadsInOrder) {
    V3F_C4B_T2F_Quad q = tagged(5);
    atlas->updateQuad(&q, 5);
    EXPECT_EQ(atlas->getTotalQuads(), 6);
    atlas->removeAllQuads();
    for (int i = 0; i < 3; ++i) {
        V3F_C4B_T2F_Quad t = tagged(float(i + 1));
        atlas->updateQuad(&t, i);
    }
    V3F_C4B_T2F_Quad first = tagged(9);
    atlas->insertQuad(&first, 0);
    EXPECT_EQ(atlas->getTotalQuads(), 4);
    EXPECT_EQ(tagAt(0), 9);
    EXPECT_EQ(tagAt(1), 1);
    EXPECT_EQ(tagAt(3), 3);
    atlas->removeQuadAtIndex(1);
    EXPECT_EQ(atlas->getTotalQuads(), 3);
    EXPECT_EQ(tagAt(1), 2);
    // Out-of-range indices change nothing.
    atlas->updateQuad(&q, 10);
    atlas->removeQuadAtIndex(7);
    EXPECT_EQ(atlas->getTotalQuads(), 3);
    EXPECT_EQ(atlas->getDescription(), "<TextureAtlas | totalQuads = 3>");
}

TEST_F(TextureAtlasTest, ResizingKeepsTheFrontAndTheDirtyFlag) {
    for (int i = 0; i < 7; ++i) {
        V3F_C4B_T2F_Quad t = tagged(float(i));
        atlas->updateQuad(&t, i);
    }
    atlas->setDirty(false);
    EXPECT_TRUE(atlas->resizeCapacity(10));
    EXPECT_FALSE(atlas->isDirty());
    EXPECT_TRUE(atlas->resizeCapacity(4));
    EXPECT_EQ(atlas->getCapacity(), 4);
    EXPECT_EQ(atlas->getTotalQuads(), 4);
    EXPECT_EQ(tagAt(3), 3);
    EXPECT_TRUE(atlas->resizeCapacity(20));
    EXPECT_EQ(atlas->getQuads()[19].tl.vertices.x, 0);
    atlas->setDirty(false);
    atlas->getQuads();
    EXPECT_TRUE(atlas->isDirty());
    // 16-bit indices cannot address more.
    EXPECT_FALSE(atlas->resizeCapacity(20000));
    EXPECT_EQ(atlas->getCapacity(), 20);
}

TEST_F(TextureAtlasTest, BatchCommandDrawsTheAtlasInOneCall) {
    Renderer renderer;
    renderer.initGLView();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    V3F_C4B_T2F_Quad q;
    const Color4B white(255, 255, 255, 255);
    q.tl = {Vec3(-1, 1, 0), white, Tex2F(0, 0)};
    q.bl = {Vec3(-1, -1, 0), white, Tex2F(0, 1)};
    q.tr = {Vec3(0, 1, 0), white, Tex2F(1, 0)};
    q.br = {Vec3(0, -1, 0), white, Tex2F(1, 1)};
    atlas->updateQuad(&q, 0);
    BatchCommand command;
    command.init(0, GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR),
                 BlendFunc::DISABLE, atlas, Mat4::IDENTITY);
    renderer.addCommand(&command);
    renderer.render();
    auto pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(16, 32), e2dtest::RGBA{0, 0, 255, 255}));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(48, 32), e2dtest::RGBA{0, 0, 0, 255}));
    // Nothing to draw after the quads are gone.
    atlas->removeAllQuads();
    atlas->drawQuads();
}

}  // namespace
