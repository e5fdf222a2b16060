// What a layout draws: its children only inside its rectangle, clipped by the stencil buffer
// or the scissor test (a nested clipping layout to the overlap of both rectangles), and its
// solid, gradient and image backgrounds beneath its children.
#include "engine/sprites/SpriteTestSupport.h"

#include <GLES2/gl2.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "harness/DrawProbe.h"
#include "renderer/Renderer.h"
#include "renderer/TextureCache.h"
#include "ui/UILayout.h"

using namespace e2d;
using namespace e2d::ui;
using e2dtest::RGBA;
using Clip = Layout::ClippingType;

namespace {

using e2dtest::kBlack;
using e2dtest::kBlue;
using e2dtest::kGreen;
using e2dtest::kRed;

const char* name(Clip type) { return type == Clip::STENCIL ? "stencil" : "scissor"; }

// The stencil test a draw in a probe's place runs under.
struct StencilSeen {
    GLint layer = -2, func = 0, ref = 0, mask = 0;
};

e2dtest::DrawProbe* stencilProbe(StencilSeen* seen)
{
    return e2dtest::DrawProbe::create([seen]() {
        seen->layer = Layout::currentStencilLayer();
        glGetIntegerv(GL_STENCIL_FUNC, &seen->func);
        glGetIntegerv(GL_STENCIL_REF, &seen->ref);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &seen->mask);
    });
}

class LayoutDrawingTest : public e2dtest::SpriteFixture {
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        director->setProjection(Director::Projection::_2D);
    }
    static Layout* layout(Node* parent, const Rect& frame)
    {
        Layout* l = Layout::create();
        l->setPosition(frame.origin);
        l->setContentSize(frame.size);
        if (parent) parent->addChild(l);
        return l;
    }
    static Layout* clippingLayout(Node* parent, const Rect& frame, Clip type)
    {
        Layout* l = layout(parent, frame);
        l->setClippingType(type);
        l->setClippingEnabled(true);
        return l;
    }
    // A layer of colour c over the screen rectangle `area`, added to a parent whose world
    // origin is `parentOrigin`.
    static LayerColor* paint(Node* parent, const Vec2& parentOrigin, const Rect& area, RGBA c, int z = 0)
    {
        LayerColor* layer = LayerColor::create(Color4B(c.r, c.g, c.b, c.a), area.size.width, area.size.height);
        layer->setPosition(area.origin - parentOrigin);
        parent->addChild(layer, z);
        return layer;
    }

    // Draws the tree over black and reads the screen back. The stencil state set before
    // must be the one found after.
    e2dtest::PixelBuffer render(Node* root)
    {
        glClearColor(0, 0, 0, 1);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        glDisable(GL_STENCIL_TEST);
        glDisable(GL_SCISSOR_TEST);
        glStencilFunc(GL_LEQUAL, 5, 0x0F);
        glStencilOp(GL_INCR, GL_DECR, GL_INVERT);
        glStencilMask(0xF0);

        root->visit(director->getRenderer(), Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        director->getRenderer()->render();

        EXPECT_EQ(Layout::currentStencilLayer(), -1);
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
        struct Saved {
            GLenum name;
            GLint value;
        };
        const Saved saved[] = {{GL_STENCIL_FUNC, GL_LEQUAL},        {GL_STENCIL_REF, 5},
                               {GL_STENCIL_VALUE_MASK, 0x0F},       {GL_STENCIL_FAIL, GL_INCR},
                               {GL_STENCIL_PASS_DEPTH_FAIL, GL_DECR}, {GL_STENCIL_PASS_DEPTH_PASS, GL_INVERT},
                               {GL_STENCIL_WRITEMASK, 0xF0}};
        for (const Saved& s : saved) {
            GLint v = 0;
            glGetIntegerv(s.name, &v);
            EXPECT_EQ(v, s.value) << std::hex << s.name;
        }
        glStencilMask(0xFF);
        return e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    }

    // Every pixel of the screen against expected(x, y), colour channels only; no value means
    // either outcome is right. Reports the count and the first misses.
    static ::testing::AssertionResult matches(const e2dtest::PixelBuffer& pixels,
                                              const std::function<std::optional<RGBA>(int, int)>& expected)
    {
        int misses = 0;
        std::string first;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const std::optional<RGBA> want = expected(x, y);
                if (!want) continue;
                RGBA p = pixels.at(x, y);
                if (e2dtest::pixelNear(RGBA{p.r, p.g, p.b, 255}, RGBA{want->r, want->g, want->b, 255})) continue;
                if (++misses <= 3)
                    first += " (" + std::to_string(x) + "," + std::to_string(y) + ")=" + std::to_string(p.r) + "/" +
                             std::to_string(p.g) + "/" + std::to_string(p.b);
            }
        if (misses == 0) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << misses << " pixels differ:" << first;
    }
    static bool inside(const Rect& r, int x, int y)
    {
        return x >= r.getMinX() && x < r.getMaxX() && y >= r.getMinY() && y < r.getMaxY();
    }

    enum class At { IN, OUT, EDGE };
    // Where pixel (x, y) falls against a layout clipping to r. The scissor cuts at r; the
    // stencil shape has a soft edge half a unit wide all round, so the ring of pixels whose
    // centres lie on its outer border may go either way.
    static At clippedBy(const Rect& r, Clip type, int x, int y) { return clippedBy(r, type == Clip::STENCIL, x, y); }
    static At clippedBy(const Rect& r, bool softEdge, int x, int y)
    {
        if (inside(r, x, y)) return At::IN;
        const Rect ring(r.origin.x - 1, r.origin.y - 1, r.size.width + 2, r.size.height + 2);
        return softEdge && inside(ring, x, y) ? At::EDGE : At::OUT;
    }
};

}  // namespace

TEST_F(LayoutDrawingTest, ChildrenDrawOnlyInsideTheClippingRectangle)
{
    // A layout whose children paint the screen red behind (z -1) and its right half green in
    // front; inside a plain node, so the rectangle is found in world space.
    struct Case {
        bool clipping;
        Clip type;
    };
    const Case cases[] = {{false, Clip::STENCIL}, {true, Clip::STENCIL}, {true, Clip::SCISSOR}};
    const Rect frame(16, 12, 32, 40);
    const Rect screen(0, 0, 64, 64), rightHalf(32, 0, 32, 64);
    for (const Case& c : cases) {
        Node* root = Node::create();
        root->setPosition(6, 2);
        Layout* l = layout(root, Rect(10, 10, 32, 40));
        l->setClippingType(c.type);
        l->setClippingEnabled(c.clipping);
        paint(l, frame.origin, screen, kRed, -1);
        paint(l, frame.origin, rightHalf, kGreen, 1);
        auto pixels = render(root);
        EXPECT_TRUE(matches(pixels, [&](int x, int y) -> std::optional<RGBA> {
            const At at = c.clipping ? clippedBy(frame, c.type, x, y) : At::IN;
            if (at == At::EDGE) return std::nullopt;
            if (at == At::OUT) return kBlack;
            return x >= 32 ? kGreen : kRed;
        })) << c.clipping << " " << name(c.type);
    }
}

TEST_F(LayoutDrawingTest, NestedClippingLayoutsDrawInTheOverlapOfBothRectangles)
{
    // The outer layout covers (8, 8)-(40, 40); the inner one sticks out past two of its sides.
    // Its child paints the screen green; a child of the outer drawn after the inner one paints
    // a strip above the outer rectangle, which must stay hidden.
    const Rect outerFrame(8, 8, 32, 32);
    struct Placement {
        Vec2 at;       // in the outer layout
        Rect overlap;  // on the screen: the scissor rectangle of the inner one
    };
    const Placement placements[] = {
        {Vec2(16, -8), Rect(24, 8, 16, 24)},   // past the right and bottom sides
        {Vec2(-16, 16), Rect(8, 24, 16, 16)},  // past the left and top sides
    };
    for (Clip outerType : {Clip::STENCIL, Clip::SCISSOR})
        for (Clip innerType : {Clip::STENCIL, Clip::SCISSOR})
            for (const Placement& p : placements) {
                Layout* outer = clippingLayout(nullptr, outerFrame, outerType);
                Layout* inner = clippingLayout(outer, Rect(p.at, Size(32, 32)), innerType);
                paint(inner, outerFrame.origin + p.at, Rect(0, 0, 64, 64), kGreen);
                paint(outer, outerFrame.origin, Rect(0, 48, 64, 16), kRed, 1);
                if (outerType == Clip::SCISSOR && innerType == Clip::SCISSOR) {
                    EXPECT_EQ(inner->getClippingRect(), p.overlap);
                }
                const Rect innerFrame(outerFrame.origin + p.at, Size(32, 32));
                auto pixels = render(outer);
                EXPECT_TRUE(matches(pixels, [&](int x, int y) -> std::optional<RGBA> {
                    const At a = clippedBy(outerFrame, outerType, x, y), b = clippedBy(innerFrame, innerType, x, y);
                    if (a == At::OUT || b == At::OUT) return kBlack;
                    if (a == At::EDGE || b == At::EDGE) return std::nullopt;
                    return kGreen;
                }))
                    << "outer " << name(outerType) << ", inner " << name(innerType) << " at " << p.at.x << ","
                    << p.at.y;
            }
}

TEST_F(LayoutDrawingTest, NestedStencilLayoutsUseOneBitEachAndTestEveryOuterBit)
{
    Layout* outer = clippingLayout(nullptr, Rect(0, 0, 64, 64), Clip::STENCIL);
    Layout* inner = clippingLayout(outer, Rect(8, 8, 32, 32), Clip::STENCIL);
    StencilSeen inInner, inOuter;
    inner->addChild(stencilProbe(&inInner));
    outer->addChild(stencilProbe(&inOuter), 1); // drawn after the inner layout is done
    render(outer);
    struct Case {
        const char* where;
        const StencilSeen* seen;
        GLint layer, bits;
    };
    for (const Case& c : {Case{"inner", &inInner, 1, 3}, Case{"outer", &inOuter, 0, 1}}) {
        EXPECT_EQ(c.seen->layer, c.layer) << c.where;
        EXPECT_EQ(c.seen->func, GL_EQUAL) << c.where;
        EXPECT_EQ(c.seen->ref, c.bits) << c.where;
        EXPECT_EQ(c.seen->mask, c.bits) << c.where;
    }
}

TEST_F(LayoutDrawingTest, ClippingNodesAndStencilLayoutsNestOnSeparateBits)
{
    // One of the pair clips to the left half of the screen, the other, inside it, to the
    // bottom half; the inner one's child paints the screen green, and a child of the outer one
    // drawn after it paints a strip across the top red. Sharing a bit, the inner one would wipe
    // the outer one's shape.
    const Rect leftHalf(0, 0, 32, 64), bottomHalf(0, 0, 64, 32);
    auto node = [](const Rect& r) {
        ClippingNode* n = ClippingNode::create();
        n->setStencil(LayerColor::create(Color4B(255, 255, 255, 255), r.size.width, r.size.height));
        n->getStencil()->setPosition(r.origin);
        return n;
    };
    for (bool layoutOutside : {false, true}) {
        Node* outer = layoutOutside ? static_cast<Node*>(clippingLayout(nullptr, leftHalf, Clip::STENCIL))
                                    : node(leftHalf);
        Node* inner = layoutOutside ? static_cast<Node*>(node(bottomHalf))
                                    : clippingLayout(nullptr, bottomHalf, Clip::STENCIL);
        outer->addChild(inner);
        paint(inner, Vec2::ZERO, Rect(0, 0, 64, 64), kGreen);
        paint(outer, Vec2::ZERO, Rect(0, 48, 64, 16), kRed, 1);
        auto pixels = render(outer);
        EXPECT_EQ(ClippingNode::currentStencilLayer(), -1);
        // Only the layout's shape has a soft edge.
        EXPECT_TRUE(matches(pixels, [&](int x, int y) -> std::optional<RGBA> {
            const At o = clippedBy(leftHalf, layoutOutside, x, y), i = clippedBy(bottomHalf, !layoutOutside, x, y);
            if (o == At::EDGE) return std::nullopt;
            if (o == At::OUT) return kBlack;
            if (y >= 48) return kRed;
            if (i == At::EDGE) return std::nullopt;
            return i == At::IN ? kGreen : kBlack;
        })) << (layoutOutside ? "layout outside" : "clipping node outside");
    }
}

TEST_F(LayoutDrawingTest, BackgroundsDrawBeneathTheChildren)
{
    // A 32 x 32 layout at (16, 16); images are 16 x 16 (white, or blue).
    writeSolidImage("white.png", 16, 16);
    writeSolidImage("blue.png", 16, 16, kBlue);
    Texture2D* blue = director->getTextureCache()->addImage("blue.png");
    ASSERT_NE(blue, nullptr);
    SpriteFrameCache::getInstance()->addSpriteFramesWithDictionary(
        ValueMap{{"frames", e2dtest::map({{"blue-frame", e2dtest::map({{"frame", Value("{{0,0},{16,16}}")},
                                                                      {"offset", Value("{0,0}")},
                                                                      {"sourceSize", Value("{16,16}")}})}})},
                 {"metadata", e2dtest::map({{"format", Value(2)}})}},
        blue);

    const Rect frame(16, 16, 32, 32), image(24, 24, 16, 16);
    // Gradient from red at the top to blue at the bottom: the share of red at row y.
    auto gradient = [&](int y) {
        float t = (y + 0.5f - frame.getMinY()) / frame.size.height;
        return RGBA{uint8_t(255 * t + 0.5f), 0, uint8_t(255 * (1 - t) + 0.5f), 255};
    };
    struct Case {
        const char* what;
        std::function<void(Layout*)> set;
        std::function<RGBA(int x, int y)> inFrame;
    };
    const Case cases[] = {
        {"solid colour",
         [](Layout* l) {
             l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
             l->setBackGroundColor(Color3B(255, 0, 0));
         },
         [](int, int) { return kRed; }},
        {"solid colour at half opacity",
         [](Layout* l) {
             l->setBackGroundColor(Color3B(255, 0, 0));
             l->setBackGroundColorOpacity(128);
             l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
         },
         [](int, int) { return RGBA{128, 0, 0, 255}; }},
        {"gradient",
         [](Layout* l) {
             l->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
             l->setBackGroundColor(Color3B(255, 0, 0), Color3B(0, 0, 255));
         },
         [&](int, int y) { return gradient(y); }},
        {"gradient after a solid colour",
         [](Layout* l) {
             l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
             l->setBackGroundColor(Color3B(0, 255, 0));
             l->setBackGroundColor(Color3B(255, 0, 0), Color3B(0, 0, 255));
             l->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
         },
         [&](int, int y) { return gradient(y); }},
        {"colour type back to none",
         [](Layout* l) {
             l->setBackGroundColorType(Layout::BackGroundColorType::GRADIENT);
             l->setBackGroundColorType(Layout::BackGroundColorType::NONE);
         },
         [](int, int) { return kBlack; }},
        {"image file, centred",
         [](Layout* l) { l->setBackGroundImage("blue.png"); },
         [&](int x, int y) { return inside(image, x, y) ? kBlue : kBlack; }},
        {"image from a sprite frame name",
         [](Layout* l) { l->setBackGroundImage("blue-frame", Widget::TextureResType::PLIST); },
         [&](int x, int y) { return inside(image, x, y) ? kBlue : kBlack; }},
        {"image tinted by the image colour",
         [](Layout* l) {
             l->setBackGroundImageColor(Color3B(0, 255, 0));
             l->setBackGroundImage("white.png");
         },
         [&](int x, int y) { return inside(image, x, y) ? kGreen : kBlack; }},
        {"nine-patch image stretched to the layout",
         [](Layout* l) {
             l->setBackGroundImageScale9Enabled(true);
             l->setBackGroundImage("blue.png");
         },
         [](int, int) { return kBlue; }},
        {"image switched to nine-patch after it was set",
         [](Layout* l) {
             l->setBackGroundImage("blue.png");
             l->setBackGroundImageScale9Enabled(true);
         },
         [](int, int) { return kBlue; }},
        {"image above the colour",
         [](Layout* l) {
             l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
             l->setBackGroundColor(Color3B(255, 0, 0));
             l->setBackGroundImage("blue.png");
         },
         [&](int x, int y) { return inside(image, x, y) ? kBlue : kRed; }},
        {"empty image name changes nothing",
         [](Layout* l) { l->setBackGroundImage(""); },
         [](int, int) { return kBlack; }},
    };
    for (const Case& c : cases) {
        Layout* l = layout(nullptr, frame);
        c.set(l);
        auto pixels = render(l);
        EXPECT_TRUE(matches(pixels, [&](int x, int y) -> std::optional<RGBA> {
            return inside(frame, x, y) ? c.inFrame(x, y) : kBlack;
        })) << c.what;
    }
}

TEST_F(LayoutDrawingTest, ChildrenBehindTheLayoutDrawUnderItsBackground)
{
    // Children with a negative z-order draw before the background layers, the others after,
    // with and without clipping.
    const Rect frame(16, 16, 32, 32);
    for (bool clipping : {false, true}) {
        Layout* l = layout(nullptr, frame);
        l->setClippingEnabled(clipping);
        l->setBackGroundColorType(Layout::BackGroundColorType::SOLID);
        l->setBackGroundColor(Color3B(255, 0, 0));
        paint(l, frame.origin, Rect(0, 0, 64, 64), kGreen, -1);
        paint(l, frame.origin, Rect(40, 0, 24, 64), kBlue, 0);
        auto pixels = render(l);
        EXPECT_TRUE(matches(pixels, [&](int x, int y) -> std::optional<RGBA> {
            const At at = clipping ? clippedBy(frame, Clip::STENCIL, x, y) : At::IN;
            if (at == At::EDGE) return std::nullopt;
            if (at == At::OUT) return kBlack;
            if (x >= 40) return kBlue;
            return inside(frame, x, y) ? kRed : kGreen;
        })) << clipping;
    }
}
