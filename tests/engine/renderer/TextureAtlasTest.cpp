// Quad bookkeeping of the texture atlas, and one draw through a batch command.
#include <gtest/gtest.h>

#include "engine/GLFixture.h"
#include "harness/Pixels.h"
#include "renderer/BatchCommand.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramCache.h"
#include "renderer/QuadPieces.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"

using namespace e2d;

namespace {

// Checks how TextureAtlas keeps its quads through updates, inserts, removals and resizes, then
// draws from it and reads the framebuffer. The bookkeeping tests mark each quad with a number in
// the x of its top-left vertex and follow that number to see where the quad went. The drawing
// tests use an opaque blue 1 x 1 texture on a black background, so one pixel tells whether a quad
// was drawn. The fixture creates the texture and an atlas of capacity 10 for each test and
// releases both afterwards.
V3F_C4B_T2F_Quad tagged(float x) {
    V3F_C4B_T2F_Quad q;
    q.tl.vertices = Vec3(x, 0, 0);
    return q;
}

class TextureAtlasTest : public e2dtest::GLTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because creating the texture and atlas needs the GL
        // context.
        GLTest::SetUp();
        // Opaque blue: multiplied by white vertex colours it stays (0, 0, 255, 255), the value the
        // drawing tests look for.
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
    // Goes through getQuads, which marks the atlas dirty, so it must not be called between
    // setDirty(false) and a check of isDirty.
    float tagAt(ssize_t i) { return atlas->getQuads()[i].tl.vertices.x; }
    Texture2D* texture = nullptr;
    TextureAtlas* atlas = nullptr;
};

TEST_F(TextureAtlasTest, UpdateInsertRemoveKeepTheQuadsInOrder) {
    V3F_C4B_T2F_Quad q = tagged(5);
    // Writing index 5 of an empty atlas raises the count to 5 + 1 = 6, even though quads 0 to 4
    // were never set.
    atlas->updateQuad(&q, 5);
    EXPECT_EQ(atlas->getTotalQuads(), 6);
    atlas->removeAllQuads();
    for (int i = 0; i < 3; ++i) {
        V3F_C4B_T2F_Quad t = tagged(float(i + 1));
        atlas->updateQuad(&t, i);
    }
    V3F_C4B_T2F_Quad first = tagged(9);
    // Inserting at 0 moves the others up: 1, 2, 3 becomes 9, 1, 2, 3.
    atlas->insertQuad(&first, 0);
    EXPECT_EQ(atlas->getTotalQuads(), 4);
    EXPECT_EQ(tagAt(0), 9);
    EXPECT_EQ(tagAt(1), 1);
    EXPECT_EQ(tagAt(3), 3);
    // Removal closes the gap and keeps the order, leaving 9, 2, 3.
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
    // Asking for the current capacity succeeds and leaves the dirty flag clear.
    EXPECT_TRUE(atlas->resizeCapacity(10));
    EXPECT_FALSE(atlas->isDirty());
    // Shrinking from 7 quads to 4 places drops the last three and lowers the count with the
    // capacity.
    EXPECT_TRUE(atlas->resizeCapacity(4));
    EXPECT_EQ(atlas->getCapacity(), 4);
    EXPECT_EQ(atlas->getTotalQuads(), 4);
    EXPECT_EQ(tagAt(3), 3);
    EXPECT_TRUE(atlas->resizeCapacity(20));
    // The slots added by growing must read as zero.
    EXPECT_EQ(atlas->getQuads()[19].tl.vertices.x, 0);
    atlas->setDirty(false);
    // The caller may write through the returned pointer, so merely fetching it has to mark the
    // atlas dirty.
    atlas->getQuads();
    EXPECT_TRUE(atlas->isDirty());
    // Past what 16-bit indices address in one draw the atlas still grows; a negative size never.
    EXPECT_TRUE(atlas->resizeCapacity(20000));
    EXPECT_EQ(atlas->getCapacity(), 20000);
    EXPECT_EQ(tagAt(3), 3);
    // A refused resize must leave the capacity as it was.
    EXPECT_FALSE(atlas->resizeCapacity(-1));
    EXPECT_EQ(atlas->getCapacity(), 20000);
}

// Quads far past what one draw's 16-bit indices reach are drawn, from any start: each probe
// quad fills a cell of its own, every other quad is empty.
TEST_F(TextureAtlasTest, RangesPastTheIndexLimitDrawTheirOwnQuads)
{
    const ssize_t total = 25000;
    ASSERT_TRUE(atlas->resizeCapacity(total));
    // Both sides of the first piece boundary, of the index limit and of the 16-bit range.
    const ssize_t probes[] = {0, kQuadsPerPiece - 1, kQuadsPerPiece, 10921, 10922, 16383, 16384, 21844, 24999};
    const int probeCount = 9;
    const Color4B white(255, 255, 255, 255);
    // Places a quad in a grid of cells half a unit wide in clip space, four to a row from the
    // bottom left. Cell 5 has its lower left corner at (-0.5, -0.5).
    auto cellQuad = [&](int cell) {
        const float x0 = -1.0f + 0.5f * float(cell % 4), y0 = -1.0f + 0.5f * float(cell / 4);
        V3F_C4B_T2F_Quad q;
        q.tl = {Vec3(x0, y0 + 0.5f, 0), white, Tex2F(0, 0)};
        q.bl = {Vec3(x0, y0, 0), white, Tex2F(0, 1)};
        q.tr = {Vec3(x0 + 0.5f, y0 + 0.5f, 0), white, Tex2F(1, 0)};
        q.br = {Vec3(x0 + 0.5f, y0, 0), white, Tex2F(1, 1)};
        return q;
    };
    V3F_C4B_T2F_Quad empty;
    for (ssize_t i = 0; i < total; ++i)
        atlas->updateQuad(&empty, i);
    for (int p = 0; p < probeCount; ++p) {
        V3F_C4B_T2F_Quad q = cellQuad(p);
        // Overwrites an existing quad, so the total stays at 25000.
        atlas->updateQuad(&q, probes[p]);
    }
    ASSERT_EQ(atlas->getTotalQuads(), total);
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR);
    program->use();
    // The identity matrix leaves the vertex positions as clip-space coordinates, as cellQuad
    // assumes.
    program->setUniformsForBuiltins(Mat4::IDENTITY);

    struct Range {
        ssize_t start, count;
        const char* lit; // one mark per probe: x drawn, . not
    };
    // The range of 9000 from 16000 starts inside the data and ends exactly at quad 24999. The one
    // of 10000 from 20000 runs past the end, and only the quads that exist may be drawn.
    const Range ranges[] = {
        {0, total, "xxxxxxxxx"},
        {0, kQuadsPerPiece, "xx......."},
        {kQuadsPerPiece, 1, "..x......"},
        {16000, 9000, ".....xxxx"},
        {10921, 2, "...xx...."},
        {1, 21844, ".xxxxxxx."},
        {20000, 10000, ".......xx"},
        {24999, 1, "........x"},
    };
    for (const Range& r : ranges) {
        glClearColor(0, 0, 0, 1);
        // Each range starts from black, so cells lit by the previous one cannot count.
        glClear(GL_COLOR_BUFFER_BIT);
        // The count comes first and the start second, the reverse of their order in Range.
        atlas->drawNumberOfQuads(r.count, r.start);
        auto pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
        for (int p = 0; p < probeCount; ++p) {
            const e2dtest::RGBA expected =
                r.lit[p] == 'x' ? e2dtest::RGBA{0, 0, 255, 255} : e2dtest::RGBA{0, 0, 0, 255};
            // A cell covers 16 x 16 of the 64 x 64 pixels and is sampled at its centre: probe 5 at
            // (24, 24).
            EXPECT_TRUE(e2dtest::pixelNear(pixels.at(8 + 16 * (p % 4), 8 + 16 * (p / 4)), expected))
                << "quads " << r.start << " + " << r.count << ", probe " << probes[p];
        }
    }
}

TEST_F(TextureAtlasTest, BatchCommandDrawsTheAtlasInOneCall) {
    Renderer renderer;
    renderer.initGLView();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    V3F_C4B_T2F_Quad q;
    const Color4B white(255, 255, 255, 255);
    // The quad covers x from -1 to 0, the left half of the view, so pixel 16 is inside it and
    // pixel 48 outside.
    q.tl = {Vec3(-1, 1, 0), white, Tex2F(0, 0)};
    q.bl = {Vec3(-1, -1, 0), white, Tex2F(0, 1)};
    q.tr = {Vec3(0, 1, 0), white, Tex2F(1, 0)};
    q.br = {Vec3(0, -1, 0), white, Tex2F(1, 1)};
    atlas->updateQuad(&q, 0);
    // The command is handed over by address, so it must stay alive until render has run.
    BatchCommand command;
    // With blending disabled, the quad's colour replaces the background.
    command.init(0, GLProgramCache::getInstance()->getGLProgram(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR),
                 BlendFunc::DISABLE, atlas, Mat4::IDENTITY);
    renderer.addCommand(&command);
    renderer.render();
    auto pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(16, 32), e2dtest::RGBA{0, 0, 255, 255}));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(48, 32), e2dtest::RGBA{0, 0, 0, 255}));
    // Nothing to draw after the quads are gone.
    atlas->removeAllQuads();
    // Drawing an empty atlas only has to return normally; no pixels are checked.
    atlas->drawQuads();
}

}  // namespace
