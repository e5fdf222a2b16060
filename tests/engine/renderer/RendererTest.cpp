// Batching, ordering and drawing of the renderer, with pixels read back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "2d/Director.h"
#include "engine/GLFixture.h"
#include "harness/Pixels.h"
#include "renderer/Configuration.h"
#include "renderer/CustomCommand.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/GLStateCache.h"
#include "renderer/GroupCommand.h"
#include "renderer/QuadCommand.h"
#include "renderer/QuadPieces.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

using namespace e2d;
using e2dtest::PixelBuffer;
using e2dtest::RGBA;

namespace {

// A quad covering [x0, x1] x [y0, y1] in clip space (the projection is the identity here).
V3F_C4B_T2F_Quad quad(float x0, float y0, float x1, float y1, Color4B colour = Color4B(255, 255, 255, 255)) {
    // Texture v runs downwards: the upper corners, at y1, take v 0 and the lower ones, at y0, take
    // v 1.
    V3F_C4B_T2F_Quad q;
    q.tl = {Vec3(x0, y1, 0), colour, Tex2F(0, 0)};
    q.bl = {Vec3(x0, y0, 0), colour, Tex2F(0, 1)};
    q.tr = {Vec3(x1, y1, 0), colour, Tex2F(1, 0)};
    q.br = {Vec3(x1, y0, 0), colour, Tex2F(1, 1)};
    return q;
}

// A single opaque texel, so any texture coordinate gives the same colour. The caller owns the
// reference and has to release it.
Texture2D* solidTexture(uint8_t r, uint8_t g, uint8_t b) {
    const uint8_t pixel[4] = {r, g, b, 255};
    Texture2D* t = new Texture2D();
    EXPECT_TRUE(t->initWithData(pixel, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1)));
    return t;
}

// Gives each test a renderer of its own and a framebuffer cleared to opaque black, so a pixel
// nothing was drawn on reads 0, 0, 0, 255. The two textures are owned here and released in
// teardown; the program state comes from the shared getter and is not.
class RendererTest : public e2dtest::GLTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the texture uploads and clear calls below need
        // a current GL context.
        GLTest::SetUp();
        renderer = new Renderer();
        renderer->initGLView();
        state = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP);
        red = solidTexture(255, 0, 0);
        green = solidTexture(0, 255, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    void TearDown() override {
        delete renderer;
        red->release();
        green->release();
    }
    // Clip space -1 to 1 spans 64 pixels, so clip -0.5 falls at pixel 16 and 0 at pixel 32. Rows
    // count up from the bottom. The whole area is read again on each call, so call it after
    // render().
    RGBA pixelAt(int x, int y) { return PixelBuffer::readFramebuffer(0, 0, 64, 64).at(x, y); }

    Renderer* renderer = nullptr;
    GLProgramState* state = nullptr;
    Texture2D* red = nullptr;
    Texture2D* green = nullptr;
};

TEST_F(RendererTest, EqualMaterialsMergeIntoOneDraw) {
    V3F_C4B_T2F_Quad quads[3] = {quad(-1, -1, -0.5f, 1), quad(-0.5f, -1, 0, 1), quad(0, -1, 0.5f, 1)};
    // The renderer is handed pointers, so the commands and their quads have to stay alive until
    // render() returns.
    QuadCommand commands[3];
    for (int i = 0; i < 3; ++i) {
        commands[i].init(0, red->getName(), state, BlendFunc::DISABLE, &quads[i], 1, Mat4::IDENTITY);
        renderer->addCommand(&commands[i]);
    }
    renderer->render();
    EXPECT_EQ(renderer->getDrawnBatches(), 1);
    // Merging saves draws, not vertices: 3 quads of 6 vertices are still 18.
    EXPECT_EQ(renderer->getDrawnVertices(), 18);
    EXPECT_TRUE(e2dtest::pixelNear(pixelAt(8, 32), RGBA{255, 0, 0, 255}));
    EXPECT_TRUE(e2dtest::pixelNear(pixelAt(40, 32), RGBA{255, 0, 0, 255}));
    // The three strips end at clip 0.5, which is pixel 48, so pixel 56 keeps the clear colour.
    EXPECT_TRUE(e2dtest::pixelNear(pixelAt(56, 32), RGBA{0, 0, 0, 255}));
}

TEST_F(RendererTest, BreaksInTheRunSplitTheDraws) {
    // Red, green, red breaks twice and takes 3 draws. A custom command after the first quad leaves
    // that quad alone and the other two together, so 2. With user uniforms all three commands
    // share one state, yet each is drawn by itself, so 3.
    struct Case {
        const char* name;
        int middle;  // 0 same texture, 1 other texture, 2 custom command between, 3 user-uniform state
        ssize_t batches;
    } cases[] = {{"different texture", 1, 3}, {"custom command", 2, 2}, {"user uniform", 3, 3}};
    GLProgramState* withUniform = GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_LABEL_NORMAL);
    for (const Case& c : cases) {
        V3F_C4B_T2F_Quad quads[3] = {quad(-1, -1, -0.5f, 1), quad(-0.5f, -1, 0, 1), quad(0, -1, 0.5f, 1)};
        QuadCommand commands[3];
        CustomCommand custom;
        for (int i = 0; i < 3; ++i) {
            GLuint texture = (i == 1 && c.middle == 1) ? green->getName() : red->getName();
            GLProgramState* s = (c.middle == 3) ? withUniform : state;
            commands[i].init(0, texture, s, BlendFunc::DISABLE, &quads[i], 1, Mat4::IDENTITY);
            renderer->addCommand(&commands[i]);
            if (i == 0 && c.middle == 2) {
                // No function is set on it: its mere place in the queue has to end the run.
                custom.init(0);
                renderer->addCommand(&custom);
            }
        }
        if (c.middle == 3) {
            // Id 0 marks a command that must not be merged, even with one that looks equal,
            // because its state carries user uniforms.
            EXPECT_EQ(commands[0].getMaterialID(), 0u);
        }
        renderer->render();
        EXPECT_EQ(renderer->getDrawnBatches(), c.batches) << c.name;
        EXPECT_EQ(renderer->getDrawnVertices(), 18) << c.name;
    }
}

TEST_F(RendererTest, GlobalZOrdersNegativeZeroInArrivalThenPositive) {
    std::vector<int> order;
    const float zs[5] = {5, -1, 0, 0, -3};
    CustomCommand commands[5];
    for (int i = 0; i < 5; ++i) {
        commands[i].init(zs[i]);
        commands[i].func = [&order, i] { order.push_back(i); };
        renderer->addCommand(&commands[i]);
    }
    renderer->render();
    // Sorted by z this is -3, -1, 0, 0, 5, which are commands 4, 1, 2, 3 and 0. The two at zero
    // keep the order in which they were added.
    EXPECT_EQ(order, (std::vector<int>{4, 1, 2, 3, 0}));
    // Nothing survives into the next frame; an empty frame draws nothing.
    order.clear();
    renderer->render();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(renderer->getDrawnBatches(), 0);
    EXPECT_EQ(renderer->getDrawnVertices(), 0);
}

TEST_F(RendererTest, LaterZDrawsOnTop) {
    V3F_C4B_T2F_Quad back = quad(-1, -1, 1, 1), front = quad(-1, -1, 0, 1);
    QuadCommand b, f;
    f.init(2, green->getName(), state, BlendFunc::DISABLE, &front, 1, Mat4::IDENTITY);
    b.init(1, red->getName(), state, BlendFunc::DISABLE, &back, 1, Mat4::IDENTITY);
    // The one with the higher z is added first, so drawing in arrival order would bury it under
    // the red quad and fail the test.
    renderer->addCommand(&f);
    renderer->addCommand(&b);
    renderer->render();
    EXPECT_TRUE(e2dtest::pixelNear(pixelAt(10, 32), RGBA{0, 255, 0, 255}));
    EXPECT_TRUE(e2dtest::pixelNear(pixelAt(50, 32), RGBA{255, 0, 0, 255}));
}

TEST_F(RendererTest, QuadsArePlacedByTheirModelView) {
    // The quad fills the lower left quarter. Moved by 1 in x and y it fills the upper right one,
    // so pixel 48, 48 is green and 16, 16 stays clear.
    V3F_C4B_T2F_Quad q = quad(-1, -1, 0, 0);
    Mat4 moveRight;
    moveRight.translate(1, 1, 0);
    QuadCommand c;
    c.init(0, green->getName(), state, BlendFunc::DISABLE, &q, 1, moveRight);
    renderer->addCommand(&c);
    renderer->render();
    EXPECT_TRUE(e2dtest::pixelNear(pixelAt(48, 48), RGBA{0, 255, 0, 255}));
    EXPECT_TRUE(e2dtest::pixelNear(pixelAt(16, 16), RGBA{0, 0, 0, 255}));
    // The caller's quads stay in node space.
    EXPECT_FLOAT_EQ(q.tl.vertices.x, -1.0f);
}

TEST_F(RendererTest, AFullBufferIsDrawnBeforeMoreQuadsAreCopied) {
    // Both commands have the same material and would normally merge, so only the limit of the
    // buffer keeps them apart.
    std::vector<V3F_C4B_T2F_Quad> many(6000, quad(-1, -1, 1, 1));
    QuadCommand a, b;
    a.init(0, red->getName(), state, BlendFunc::DISABLE, many.data(), 6000, Mat4::IDENTITY);
    b.init(0, red->getName(), state, BlendFunc::DISABLE, many.data(), 6000, Mat4::IDENTITY);
    renderer->addCommand(&a);
    renderer->addCommand(&b);
    renderer->render();
    // Each command's 6 000 quads are one run, drawn in pieces.
    const ssize_t pieces = (6000 + kQuadsPerPiece - 1) / kQuadsPerPiece;
    // The piece count is rounded up for each command separately, since a run ends when the buffer
    // is drawn. One merged run of 12 000 quads could need fewer draws.
    EXPECT_EQ(renderer->getDrawnBatches(), 2 * pieces);
    EXPECT_EQ(renderer->getDrawnVertices(), 12000 * 6);
}

TEST_F(RendererTest, ARunLongerThanAPieceDrawsEveryQuad)
{
    // The quads on both sides of each piece boundary (and the run's last) land in cells of
    // their own; the rest stay off screen. A second material's run starts mid-piece.
    const ssize_t total = 3 * kQuadsPerPiece + 10;
    // The first quad, the last of piece one, the first of piece two, the first of piece three, and
    // the very last quad, which lies in the short fourth piece.
    const ssize_t probes[] = {0, kQuadsPerPiece - 1, kQuadsPerPiece, 2 * kQuadsPerPiece, total - 1};
    // These fill-ins lie between 2 and 3, outside the clip range, so they leave no pixels but
    // still count as drawn vertices.
    std::vector<V3F_C4B_T2F_Quad> quads(size_t(total), quad(2, 2, 3, 3));
    for (int p = 0; p < 5; ++p) {
        // Cells are 0.5 wide, four to a row from the bottom left. Probe 3 starts at 0.5, -1 and
        // probe 4 wraps to the next row at -1, -0.5.
        const float x0 = -1.0f + 0.5f * float(p % 4), y0 = -1.0f + 0.5f * float(p / 4);
        quads[size_t(probes[p])] = quad(x0, y0, x0 + 0.5f, y0 + 0.5f);
    }
    V3F_C4B_T2F_Quad other = quad(0.5f, 0.5f, 1, 1);
    QuadCommand first, second;
    first.init(0, red->getName(), state, BlendFunc::DISABLE, quads.data(), total, Mat4::IDENTITY);
    second.init(0, green->getName(), state, BlendFunc::DISABLE, &other, 1, Mat4::IDENTITY);
    renderer->addCommand(&first);
    renderer->addCommand(&second);
    renderer->render();
    // Three full pieces and one of 10 quads make 4 draws; the green quad has another material and
    // adds 1.
    EXPECT_EQ(renderer->getDrawnBatches(), 4 + 1);
    EXPECT_EQ(renderer->getDrawnVertices(), (total + 1) * 6);
    for (int p = 0; p < 5; ++p)
        EXPECT_TRUE(e2dtest::pixelNear(pixelAt(8 + 16 * (p % 4), 8 + 16 * (p / 4)), RGBA{255, 0, 0, 255}))
            << "quad " << probes[p];
    // Green in the top right corner shows that the second run read its own quad, although it
    // starts behind the 10 left over from the first.
    EXPECT_TRUE(e2dtest::pixelNear(pixelAt(56, 56), RGBA{0, 255, 0, 255}));
    // The third cell of the second row belongs to no probe, so colour there would mean a quad
    // drawn with wrong corners.
    EXPECT_TRUE(e2dtest::pixelNear(pixelAt(40, 24), RGBA{0, 0, 0, 255}));
}

TEST_F(RendererTest, TheSoftwareFlushCountStartsAgainWithEveryFrame)
{
    // Frames just short of a flush each: were the count carried over, the second would flush
    // in its middle and leave fewer quads counted.
    Configuration* configuration = Configuration::getInstance();
    // The configuration is shared by the whole process, so the detected value is kept and put back
    // at the end for later tests.
    const bool detected = configuration->rasterisesInSoftware();
    // Forced on, so that the counting is tested whatever driver the tests run on.
    configuration->setRasterisesInSoftware(true);
    const ssize_t total = kQuadsPerSoftwareFlush - 1;
    std::vector<V3F_C4B_T2F_Quad> quads(size_t(total), quad(2, 2, 3, 3));
    for (int frame = 0; frame < 2; ++frame) {
        QuadCommand command;
        command.init(0, red->getName(), state, BlendFunc::DISABLE, quads.data(), total, Mat4::IDENTITY);
        renderer->addCommand(&command);
        renderer->render();
        // The count still holds this frame's quads after render() returns, so it cannot be cleared
        // at the end of a frame; the next one has to start it afresh.
        EXPECT_EQ(quadsSinceSoftwareFlush(), total) << "frame " << frame;
    }
    configuration->setRasterisesInSoftware(detected);
}

TEST_F(RendererTest, ACommandLargerThanTheBufferIsClamped) {
    // VBO_SIZE counts quads here, so this command is five too long for an empty buffer, and
    // drawing earlier contents first would not help.
    std::vector<V3F_C4B_T2F_Quad> many(Renderer::VBO_SIZE + 5, quad(-1, -1, 1, 1));
    QuadCommand a;
    a.init(0, red->getName(), state, BlendFunc::DISABLE, many.data(), ssize_t(many.size()), Mat4::IDENTITY);
    renderer->addCommand(&a);
    // Captured around render() because the overflow is noticed there, not when the command is
    // added.
    testing::internal::CaptureStdout();
    renderer->render();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("exceeds the batch buffer"), std::string::npos);
    // Nothing is rounded up, so this holds only while VBO_SIZE is a whole multiple of
    // kQuadsPerPiece.
    EXPECT_EQ(renderer->getDrawnBatches(), Renderer::VBO_SIZE / kQuadsPerPiece);
    // The five surplus quads are dropped, not carried into a second buffer.
    EXPECT_EQ(renderer->getDrawnVertices(), Renderer::VBO_SIZE * 6);
}

TEST_F(RendererTest, MaterialIdFollowsTextureBlendAndProgram) {
    V3F_C4B_T2F_Quad q = quad(-1, -1, 1, 1);
    QuadCommand a, b;
    a.init(0, red->getName(), state, BlendFunc::ALPHA_PREMULTIPLIED, &q, 1, Mat4::IDENTITY);
    b.init(0, red->getName(), state, BlendFunc::ALPHA_PREMULTIPLIED, &q, 1, Mat4::IDENTITY);
    EXPECT_EQ(a.getMaterialID(), b.getMaterialID());
    // Two zero ids would be equal as well, so the id must also be non-zero, or the commands would
    // not merge.
    EXPECT_NE(a.getMaterialID(), 0u);
    // Only b is set up again; a stays as the reference for both comparisons.
    b.init(0, red->getName(), state, BlendFunc::ADDITIVE, &q, 1, Mat4::IDENTITY);
    EXPECT_NE(a.getMaterialID(), b.getMaterialID());
    b.init(0, green->getName(), state, BlendFunc::ALPHA_PREMULTIPLIED, &q, 1, Mat4::IDENTITY);
    EXPECT_NE(a.getMaterialID(), b.getMaterialID());
}

// Two commands side by side over a blue field that differ in one part of their state only: each
// gets an id of its own and is drawn with its own state; equal ones share the id and one draw.
TEST_F(RendererTest, CommandsDifferingInOnePartOfTheirStateGetTheirOwnIdAndState)
{
    GLProgramState* colourOnly =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP);
    // A state with user uniforms would get id 0, and the comparison of programs below would then
    // prove nothing.
    ASSERT_EQ(colourOnly->getUniformCount(), 0);
    const BlendFunc replace = BlendFunc::DISABLE; // one, zero
    const BlendFunc black{GL_ZERO, GL_ZERO};
    // Zero times the source plus one times the destination leaves the framebuffer as it was, so
    // this side shows the blue field.
    const BlendFunc keep{GL_ZERO, GL_ONE};
    struct Side {
        GLProgramState* program;
        bool greenTexture;
        BlendFunc blend;
        RGBA drawn;
    };
    const RGBA redPixel{255, 0, 0, 255}, greenPixel{0, 255, 0, 255}, whitePixel{255, 255, 255, 255},
        blackPixel{0, 0, 0, 0}, bluePixel{0, 0, 255, 255}; // zero, zero clears alpha too
    // Each pair after the first changes one field. For the blend rows, one-zero against zero-zero
    // differs in the source factor only, and zero-zero against zero-one in the destination factor
    // only. The program that uses no texture shows the quad's white vertex colour.
    struct Case {
        const char* name;
        Side left, right;
    } cases[] = {
        {"equal", {state, false, replace, redPixel}, {state, false, replace, redPixel}},
        {"program only", {state, false, replace, redPixel}, {colourOnly, false, replace, whitePixel}},
        {"texture only", {state, false, replace, redPixel}, {state, true, replace, greenPixel}},
        {"blend source only", {state, false, replace, redPixel}, {state, false, black, blackPixel}},
        {"blend destination only", {state, false, black, blackPixel}, {state, false, keep, bluePixel}},
    };
    for (const Case& c : cases) {
        // Cleared for each case, since the framebuffer still holds the last one. Blue is none of
        // the colours the quads write, so a kept background cannot be mistaken for a drawn side.
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        V3F_C4B_T2F_Quad quads[2] = {quad(-1, -1, 0, 1), quad(0, -1, 1, 1)};
        QuadCommand commands[2];
        const Side* sides[2] = {&c.left, &c.right};
        for (int i = 0; i < 2; ++i) {
            const GLuint texture = sides[i]->greenTexture ? green->getName() : red->getName();
            commands[i].init(0, texture, sides[i]->program, sides[i]->blend, &quads[i], 1, Mat4::IDENTITY);
            renderer->addCommand(&commands[i]);
        }
        // The expected result hangs on this name, so renaming the first case changes what the test
        // demands.
        const bool equal = std::string(c.name) == "equal";
        EXPECT_NE(commands[0].getMaterialID(), 0u) << c.name;
        EXPECT_EQ(commands[0].getMaterialID() == commands[1].getMaterialID(), equal) << c.name;
        renderer->render();
        EXPECT_EQ(renderer->getDrawnBatches(), equal ? 1 : 2) << c.name;
        // Pixels 16 and 48 are the middles of the left and right halves, away from the shared edge
        // at 32.
        EXPECT_TRUE(e2dtest::pixelNear(pixelAt(16, 32), c.left.drawn)) << c.name << " left";
        EXPECT_TRUE(e2dtest::pixelNear(pixelAt(48, 32), c.right.drawn)) << c.name << " right";
    }
    // The context is the binary's: blending off again for the tests after this one.
    GL::blendFunc(GL_ONE, GL_ZERO);
}

// A command set up again with one part of its state changed takes a new id, and back again
// its first one.
TEST_F(RendererTest, ACommandInitialisedAgainFollowsItsNewState)
{
    GLProgramState* colourOnly =
        GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP);
    V3F_C4B_T2F_Quad q = quad(-1, -1, 1, 1);
    // The reference is set up once and never touched again, so each later id is compared with a
    // fixed one.
    QuadCommand reference, command;
    reference.init(0, red->getName(), state, BlendFunc::DISABLE, &q, 1, Mat4::IDENTITY);
    command.init(0, red->getName(), state, BlendFunc::DISABLE, &q, 1, Mat4::IDENTITY);
    const struct {
        const char* name;
        GLuint texture;
        GLProgramState* program;
        BlendFunc blend;
    } changes[] = {
        {"program", red->getName(), colourOnly, BlendFunc::DISABLE},
        {"texture", green->getName(), state, BlendFunc::DISABLE},
        {"blend source", red->getName(), state, BlendFunc{GL_ZERO, GL_ZERO}},
        {"blend destination", red->getName(), state, BlendFunc{GL_ONE, GL_ONE}},
    };
    for (const auto& change : changes) {
        command.init(0, change.texture, change.program, change.blend, &q, 1, Mat4::IDENTITY);
        EXPECT_NE(command.getMaterialID(), reference.getMaterialID()) << change.name;
        // The getters are checked too, because a new id with an old blend, program or texture
        // behind it would draw the wrong thing.
        EXPECT_EQ(command.getBlendType(), change.blend) << change.name;
        EXPECT_EQ(command.getGLProgramState(), change.program) << change.name;
        EXPECT_EQ(command.getTextureID(), change.texture) << change.name;
        command.init(0, red->getName(), state, BlendFunc::DISABLE, &q, 1, Mat4::IDENTITY);
        // The id depends on the state alone, not on how often the command was set up or what it
        // held in between.
        EXPECT_EQ(command.getMaterialID(), reference.getMaterialID()) << change.name;
    }
}

TEST(RenderQueueTest, IndexCountsThroughTheThreeParts) {
    CustomCommand c[4];
    const float zs[4] = {1, 0, -1, 0};
    RenderQueue queue;
    for (int i = 0; i < 4; ++i) {
        c[i].init(zs[i]);
        queue.push_back(&c[i]);
    }
    // Sorted, the z values run -1, 0, 0, 1: command 2, then 1 and 3 as they arrived, then 0.
    queue.sort();
    EXPECT_EQ(queue.size(), 4);
    EXPECT_EQ(queue[0], &c[2]);
    EXPECT_EQ(queue[1], &c[1]);
    EXPECT_EQ(queue[2], &c[3]);
    EXPECT_EQ(queue[3], &c[0]);
    // An index one past the end gives null instead of reading outside the three parts.
    EXPECT_EQ(queue[4], nullptr);
}

TEST(RendererWithoutGL, RenderBeforeTheViewOnlyCleans) {
    // initGLView() is deliberately not called, so render() has no buffers to draw with and must
    // drop the command without running its function.
    Renderer renderer;
    int calls = 0;
    CustomCommand c;
    c.init(0);
    c.func = [&calls] { ++calls; };
    renderer.addCommand(&c);
    renderer.render();
    EXPECT_EQ(calls, 0);
    renderer.render();
    EXPECT_EQ(calls, 0);
}

}  // namespace

namespace {

// Uses the renderer the Director owns, so the test neither creates nor deletes one.
class DirectorRendererTest : public e2dtest::GLTest {};

TEST_F(DirectorRendererTest, GroupChildrenRunAtTheGroupsPlaceInTheirOwnOrder) {
    Renderer* renderer = Director::getInstance()->getRenderer();
    ASSERT_NE(renderer, nullptr);
    renderer->initGLView();
    std::vector<int> order;
    CustomCommand before, after, inner[3];
    GroupCommand group;
    before.init(-1);
    before.func = [&order] { order.push_back(0); };
    after.init(1);
    after.func = [&order] { order.push_back(9); };
    group.init(0);
    ASSERT_GT(group.getRenderQueueID(), 0);
    renderer->addCommand(&after);
    renderer->addCommand(&group);
    // From here until popGroup() added commands go to the group's queue. The one added after the
    // pop lands in the outer queue again and so can run before the group.
    renderer->pushGroup(group.getRenderQueueID());
    const float zs[3] = {2, -2, 0};
    for (int i = 0; i < 3; ++i) {
        inner[i].init(zs[i]);
        inner[i].func = [&order, i] { order.push_back(i + 1); };
        renderer->addCommand(&inner[i]);
    }
    renderer->popGroup();
    renderer->addCommand(&before);
    renderer->render();
    // The inner functions record 1, 2, 3 for z 2, -2, 0, so they run as 2, 3, 1. The inner z of -2
    // does not overtake the outer command at -1, because z counts only within its own queue.
    EXPECT_EQ(order, (std::vector<int>{0, 2, 3, 1, 9}));

    // A group command re-initialised every frame keeps reusing a free queue.
    const int id = group.getRenderQueueID();
    group.init(0);
    EXPECT_EQ(group.getRenderQueueID(), id);
    GroupCommand second;
    // The first group still holds its id, so another group alive at the same time must not be
    // given the same one.
    EXPECT_NE(second.getRenderQueueID(), id);
}

}  // namespace
