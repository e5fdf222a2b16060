/*
 * Checks single sprites from construction to the pixels they leave. One group of tests compares
 * the quad, its corners, texture coordinates and colours, with values worked out by hand for
 * trimmed, turned, flipped and faded sprites. The other group draws one sprite over a grey or
 * black background and reads the framebuffer, the batch counter and the GL state left behind.
 * Those state checks hold because the sprite is the sole draw of its frame, so a second draw
 * before them would spoil the result. Tests share a 32 x 32 sheet texture and a trimmed frame cut
 * from it.
 */
#include "SpriteTestSupport.h"

#include "2d/Director.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

using namespace e2d;

namespace {

class SpriteTest : public e2dtest::SpriteFixture {
protected:
    // The base SetUp has to come first. The assertion stops a test before it would use a sheet
    // that failed to load.
    void SetUp() override
    {
        SpriteFixture::SetUp();
        writeSolidImage("sheet.png", 32, 32);
        sheet = Director::getInstance()->getTextureCache()->addImage("sheet.png");
        ASSERT_NE(sheet, nullptr);
    }
    // A 32 x 32 sheet frame (4, 4, 8, 6) trimmed from 12 x 10 with offset (1, -1).
    // Draws the sprite at (16, 16) as the frame's only draw over mid grey, with that opacity
    // and blend; answers the pixel under its middle.
    e2dtest::RGBA drawOverGrey(Sprite* sprite, GLubyte opacity, bool opacityModifiesRgb, const BlendFunc& blend)
    {
        // The sprite is centred on (16, 16), so the pixel read back lies under its middle whatever
        // its size.
        Renderer* renderer = director->getRenderer();
        sprite->setPosition(16, 16);
        sprite->setOpacityModifyRGB(opacityModifiesRgb);
        sprite->setOpacity(opacity);
        sprite->setBlendFunc(blend);
        // Clearing to 0.5 gives a grey of about 128 with full alpha, the destination value behind
        // the expected pixels in the blending tests.
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        sprite->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        renderer->render();
        return e2dtest::PixelBuffer::readFramebuffer(0, 0, 32, 32).at(16, 16);
    }
    // Makes a new frame on each call, so two calls give equal frames that are different objects.
    // The rectangle is given upright, 8 x 6, also when rotated is true.
    SpriteFrame* trimmedFrame(bool rotated)
    {
        return SpriteFrame::createWithTexture(sheet, Rect(4, 4, 8, 6), rotated, Vec2(1, -1), Size(12, 10));
    }
    Texture2D* sheet = nullptr;
};

void expectTex(const Tex2F& t, float u, float v, const char* what)
{
    EXPECT_FLOAT_EQ(t.u, u) << what;
    EXPECT_FLOAT_EQ(t.v, v) << what;
}

void expectPos(const Vec3& p, float x, float y, const char* what)
{
    EXPECT_FLOAT_EQ(p.x, x) << what;
    EXPECT_FLOAT_EQ(p.y, y) << what;
}

}  // namespace

TEST_F(SpriteTest, PlainSpriteShowsTheWhiteTexture)
{
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    Texture2D* white = Director::getInstance()->getTextureCache()->getTextureForKey("/e2d_2x2_white_image");
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(sprite->getTexture(), white);
    EXPECT_EQ(white->getPixelsWide(), 2);
    // The white texture is 2 x 2, but a plain sprite does not take over its size.
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    EXPECT_FALSE(sprite->isOpacityModifyRGB());
    EXPECT_EQ(sprite->getBlendFunc(), BlendFunc::ALPHA_NON_PREMULTIPLIED);
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->getDescription(),
              "<Sprite | Tag = -1, TextureID = " + std::to_string(white->getName()) + ">");

    Sprite* fromFile = Sprite::create("sheet.png");
    ASSERT_NE(fromFile, nullptr);
    EXPECT_EQ(fromFile->getContentSize(), Size(32, 32));
    EXPECT_EQ(fromFile->getTextureRect(), Rect(0, 0, 32, 32));
}

TEST_F(SpriteTest, FailuresGiveNoSpriteOrLeaveItUnchanged)
{
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("no-such-frame"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr), nullptr);

    Sprite* sprite = Sprite::createWithSpriteFrame(trimmedFrame(false));
    ASSERT_NE(sprite, nullptr);
    // A copy, not a reference: getQuad refers to the sprite's own quad, which would be compared
    // with itself.
    V3F_C4B_T2F_Quad before = sprite->getQuad();
    sprite->setSpriteFrame("no-such-frame");
    // The cast chooses the frame overload over the one that takes a frame name.
    sprite->setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
    sprite->setDisplayFrameWithAnimationName("no-such-animation", 0);
    // Compares the whole quad byte for byte, so positions, colours and texture coordinates must be
    // exactly as they were.
    EXPECT_EQ(memcmp(&before, &sprite->getQuad(), sizeof(before)), 0);
    EXPECT_EQ(sprite->getContentSize(), Size(12, 10));

    // An image that cannot be loaded shows the white texture at its own size.
    sprite->setTexture(std::string("missing.png"));
    // Unlike a missing frame, a missing image does change the sprite: the 2 x 2 white texture
    // replaces both the picture and the 12 x 10 size.
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 2);
    EXPECT_EQ(sprite->getContentSize(), Size(2, 2));
}

TEST_F(SpriteTest, TrimmedFramePlacesTheQuadAtItsOffset)
{
    struct Case {
        const char* name;
        bool flipX, flipY;
        float x1, y1;  // bottom-left corner
        float left, right, top, bottom;
    };
    // Edges of the rectangle (4, 4, 8, 6) as fractions of the 32-pixel sheet: u runs from 4 to 12
    // and v from 4 to 10.
    const float a = 4 / 32.f, b = 12 / 32.f, c = 4 / 32.f, d = 10 / 32.f;
    // (12 - 8) / 2 + 1 = 3, (10 - 6) / 2 - 1 = 1; flipping mirrors the offset.
    const Case cases[] = {
        {"plain", false, false, 3, 1, a, b, c, d},
        {"flipped x", true, false, 1, 1, b, a, c, d},
        {"flipped y", false, true, 3, 3, a, b, d, c},
    };
    // Flipped in x the corner is at (12 - 8) / 2 - 1 = 1, and flipped in y at (10 - 6) / 2 + 1 =
    // 3. The texture edges swap along the same axis, while the content size stays 12 x 10.
    for (const Case& k : cases) {
        Sprite* sprite = Sprite::createWithSpriteFrame(trimmedFrame(false));
        ASSERT_NE(sprite, nullptr);
        sprite->setFlippedX(k.flipX);
        sprite->setFlippedY(k.flipY);
        // The setter takes a state and does not toggle, so repeating it must not mirror the offset
        // back.
        if (k.flipX) sprite->setFlippedX(true);  // twice is the same as once
        EXPECT_EQ(sprite->getContentSize(), Size(12, 10)) << k.name;
        const V3F_C4B_T2F_Quad& q = sprite->getQuad();
        expectPos(q.bl.vertices, k.x1, k.y1, k.name);
        expectPos(q.tr.vertices, k.x1 + 8, k.y1 + 6, k.name);
        expectPos(q.br.vertices, k.x1 + 8, k.y1, k.name);
        expectPos(q.tl.vertices, k.x1, k.y1 + 6, k.name);
        // The bottom corners take the larger v, because v runs down the picture while y runs up
        // the screen.
        expectTex(q.bl.texCoords, k.left, k.bottom, k.name);
        expectTex(q.br.texCoords, k.right, k.bottom, k.name);
        expectTex(q.tl.texCoords, k.left, k.top, k.name);
        expectTex(q.tr.texCoords, k.right, k.top, k.name);
    }
}

TEST_F(SpriteTest, RotatedFrameTurnsTheTextureCoordinates)
{
    // Stored turned: u runs over the height (6), v over the width (8).
    const float left = 4 / 32.f, right = 10 / 32.f, top = 4 / 32.f, bottom = 12 / 32.f;
    Sprite* sprite = Sprite::createWithSpriteFrame(trimmedFrame(true));
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->isTextureRectRotated());
    const V3F_C4B_T2F_Quad& q = sprite->getQuad();
    // Moving right on screen raises v and moving up raises u, which turns the stored picture
    // upright again.
    expectTex(q.bl.texCoords, left, top, "bl");
    expectTex(q.br.texCoords, left, bottom, "br");
    expectTex(q.tl.texCoords, right, top, "tl");
    expectTex(q.tr.texCoords, right, bottom, "tr");

    // The quad is held by reference, so the checks below see the new coordinates without fetching
    // it again. Left and right on screen lie along v here, which is why a horizontal flip
    // exchanges top and bottom.
    sprite->setFlippedX(true);  // swaps v, not u
    expectTex(q.bl.texCoords, left, bottom, "flipped bl");
    expectTex(q.br.texCoords, left, top, "flipped br");
    expectTex(q.tl.texCoords, right, bottom, "flipped tl");
    expectTex(q.tr.texCoords, right, top, "flipped tr");

    // The sprite is still flipped, yet the frame it reports has the offset (1, -1) it was given
    // and not a mirrored one.
    SpriteFrame* shown = sprite->getSpriteFrame();
    EXPECT_TRUE(shown->isRotated());
    EXPECT_EQ(shown->getRectInPixels(), Rect(4, 4, 8, 6));
    EXPECT_EQ(shown->getOffsetInPixels(), Vec2(1, -1));
    // The argument is a new object, so the comparison must go by the frame's contents and not by
    // its address.
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmedFrame(true)));
    EXPECT_FALSE(sprite->isFrameDisplayed(SpriteFrame::createWithTexture(sheet, Rect(0, 0, 8, 6))));
}

TEST_F(SpriteTest, OpacityScalesTheColourWhenItModifiesRGB)
{
    struct Case {
        GLubyte opacity, red;
        GLubyte expectedRed;
    };
    // The expected red is red * opacity / 255 rounded down: 200 * 1 / 255 gives 0, and 200 * 128 /
    // 255 gives 100. At full opacity the colour is unchanged.
    const Case cases[] = {{1, 200, 0}, {1, 255, 1}, {128, 255, 128}, {128, 200, 100}, {255, 77, 77}};
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(sheet);
        sprite->setOpacityModifyRGB(true);
        sprite->setColor(Color3B(c.red, 0, 0));
        sprite->setOpacity(c.opacity);
        EXPECT_EQ(sprite->getQuad().tl.colors.r, c.expectedRed) << int(c.opacity) << " " << int(c.red);
        // Alpha carries the opacity itself in either mode; the red, green and blue values are what
        // the mode affects.
        EXPECT_EQ(sprite->getQuad().br.colors.a, c.opacity);
    }
    Sprite* plain = Sprite::createWithTexture(sheet);
    plain->setOpacityModifyRGB(false);
    plain->setColor(Color3B(200, 0, 0));
    plain->setOpacity(1);
    // The colour stays at 200 even at opacity 1, since here the blend is left to apply the alpha.
    EXPECT_EQ(plain->getQuad().tl.colors.r, 200);
}

TEST_F(SpriteTest, DrawsItselfAndSkipsWhenOffScreen)
{
    director->setProjection(Director::Projection::_2D);
    Renderer* renderer = director->getRenderer();
    writeSolidImage("red.png", 8, 8, e2dtest::RGBA{255, 0, 0, 255});
    Sprite* sprite = Sprite::create("red.png");
    ASSERT_NE(sprite, nullptr);
    sprite->setPosition(16, 16);
    // Doubled, the 8-pixel picture covers 8 to 24 on both axes, so the probes at 6 and 30 fall
    // just outside it.
    sprite->setScale(2);

    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    sprite->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    // The visit has already settled this answer, before anything is rendered.
    EXPECT_TRUE(sprite->isInsideBounds());
    renderer->render();
    auto pixels = e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(16, 16), e2dtest::RGBA{255, 0, 0, 255}));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(6, 6), e2dtest::RGBA{0, 0, 0, 255}));
    EXPECT_TRUE(e2dtest::pixelNear(pixels.at(30, 30), e2dtest::RGBA{0, 0, 0, 255}));

    sprite->setPosition(200, 200);
    sprite->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
    EXPECT_FALSE(sprite->isInsideBounds());
    // Without a transform change the last answer stands.
    sprite->draw(renderer, Mat4::IDENTITY, 0);
    EXPECT_FALSE(sprite->isInsideBounds());
    renderer->render();
}

// A sprite faded out to nothing under a blend that then leaves the pixels as they are is not
// drawn at all; where the blend would still change a pixel, it is drawn as before.
TEST_F(SpriteTest, AFadedOutSpriteIsDrawnOnlyWhereItsBlendStillChangesThePixels)
{
    director->setProjection(Director::Projection::_2D);
    Renderer* renderer = director->getRenderer();
    writeSolidImage("pink.png", 8, 8, e2dtest::RGBA{255, 128, 128, 255});
    const e2dtest::RGBA grey{128, 128, 128, 255};
    struct Case {
        const char* name;
        GLubyte opacity;
        bool opacityModifiesRgb;
        BlendFunc blend;
        bool drawn;
        e2dtest::RGBA pixel;
    };
    // One-one ignores alpha and adds the colours, so 128 + 128 clamps to 255 and grey turns white.
    // With blending off the faded sprite overwrites the pixel with zeros. At opacity 1 the change
    // is too small to see, but the sprite must still be drawn.
    const Case cases[] = {
        {"premultiplied, faded out", 0, true, BlendFunc::ALPHA_PREMULTIPLIED, false, grey},
        {"straight alpha, faded out", 0, false, BlendFunc::ALPHA_NON_PREMULTIPLIED, false, grey},
        {"additive, faded out", 0, false, BlendFunc{GL_SRC_ALPHA, GL_ONE}, false, grey},
        {"one-one, colour kept", 0, false, BlendFunc{GL_ONE, GL_ONE}, true, {255, 255, 255, 255}},
        {"blending off", 0, true, BlendFunc::DISABLE, true, {0, 0, 0, 0}},
        {"premultiplied, nearly faded out", 1, true, BlendFunc::ALPHA_PREMULTIPLIED, true, grey},
        {"premultiplied, opaque", 255, true, BlendFunc::ALPHA_PREMULTIPLIED, true, {255, 128, 128, 255}},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::create("pink.png");
        ASSERT_NE(sprite, nullptr);
        const e2dtest::RGBA pixel = drawOverGrey(sprite, c.opacity, c.opacityModifiesRgb, c.blend);
        // The pixel cannot tell a skipped sprite from a nearly invisible one, as both leave grey,
        // so the batch count decides.
        EXPECT_EQ(renderer->getDrawnBatches(), c.drawn ? 1 : 0) << c.name;
        EXPECT_TRUE(e2dtest::pixelNear(pixel, c.pixel, 3)) << c.name;
    }
}

// An opaque picture at full opacity under the usual blends is drawn with blending off (the same
// pixels, without reading the destination); any alpha left to blend keeps the sprite's blend.
TEST_F(SpriteTest, AnOpaquePictureDrawnOpaqueIsDrawnWithBlendingOff)
{
    director->setProjection(Director::Projection::_2D);
    // Three bytes to a pixel; the loop starts at the third byte and steps by three, which makes
    // the picture pure blue.
    std::vector<uint8_t> rgb(8 * 8 * 3, 0);
    for (size_t i = 2; i < rgb.size(); i += 3)
        rgb[i] = 255;
    // Built from raw RGB888 data, which has no alpha channel, so the texture counts as opaque. The
    // autorelease balances the new.
    auto* opaque = new Texture2D();
    opaque->autorelease();
    ASSERT_TRUE(
        opaque->initWithData(rgb.data(), ssize_t(rgb.size()), Texture2D::PixelFormat::RGB888, 8, 8, Size(8, 8)));
    ASSERT_TRUE(opaque->isOpaque());
    // Not one colour throughout (that would draw as a coloured quad): a corner of its own.
    writeImage("blue.png", 8, 8, [](int x, int y) {
        return x == 0 && y == 0 ? e2dtest::RGBA{0, 0, 0, 255} : e2dtest::RGBA{0, 0, 255, 255};
    });
    Texture2D* withAlpha = director->getTextureCache()->addImage("blue.png");
    ASSERT_NE(withAlpha, nullptr);
    // Every pixel of this picture has alpha 255, yet it does not count as opaque: having an alpha
    // channel is enough.
    ASSERT_FALSE(withAlpha->isOpaque());

    struct Case {
        const char* name;
        Texture2D* texture;
        GLubyte opacity;
        BlendFunc blend;
        bool blended;
        e2dtest::RGBA pixel;
    };
    // Half faded, blue is mixed at 128 / 255: grey falls from 128 to 64, blue comes to 128 + 64,
    // about 191, and alpha, blended with the same factors, also to about 191. Additive keeps the
    // grey and clamps blue at 255, so it needs the destination even at full opacity.
    const Case cases[] = {
        {"opaque picture, premultiplied", opaque, 255, BlendFunc::ALPHA_PREMULTIPLIED, false, {0, 0, 255, 255}},
        {"opaque picture, straight alpha", opaque, 255, BlendFunc::ALPHA_NON_PREMULTIPLIED, false, {0, 0, 255, 255}},
        {"opaque picture, half faded", opaque, 128, BlendFunc::ALPHA_NON_PREMULTIPLIED, true, {64, 64, 191, 191}},
        {"opaque picture, additive", opaque, 255, BlendFunc::ADDITIVE, true, {128, 128, 255, 255}},
        {"picture with alpha", withAlpha, 255, BlendFunc::ALPHA_PREMULTIPLIED, true, {0, 0, 255, 255}},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithTexture(c.texture);
        ASSERT_NE(sprite, nullptr) << c.name;
        // A source factor of GL_ONE does not multiply by alpha, so the opacity has to be scaled
        // into the colour beforehand; the other blends do that themselves.
        const e2dtest::RGBA pixel = drawOverGrey(sprite, c.opacity, c.blend.src == GL_ONE, c.blend);
        // The sprite is the frame's only draw, so the blending it left is the one it drew with.
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blended) << c.name;
        EXPECT_TRUE(e2dtest::pixelNear(pixel, c.pixel, 3)) << c.name;
    }
}

// A picture of one colour draws as a quad of that colour times the sprite's colours, with the
// plain coloured program: the same pixels as the picture drawn textured (a corner of another
// colour keeps the twin a picture), under every blend and opacity; opaque corners of an
// opaque colour draw with blending off.
TEST_F(SpriteTest, APictureOfOneColourIsDrawnAsAColouredQuad)
{
    director->setProjection(Director::Projection::_2D);
    const e2dtest::RGBA colour{0, 0, 0, 179};
    const e2dtest::RGBA opaqueColour{200, 60, 20, 255};
    // Makes a painter that gives one corner pixel white and the rest the colour. The inner lambda
    // copies c, because it outlives the call that made it. The corner stays clear of the middle
    // pixel that is compared.
    auto twin = [](e2dtest::RGBA c) {
        return [c](int x, int y) { return x == 0 && y == 0 ? e2dtest::RGBA{255, 255, 255, 255} : c; };
    };
    writeSolidImage("dim.png", 8, 8, colour);
    writeImage("dim_twin.png", 8, 8, twin(colour));
    writeSolidImage("orange.png", 8, 8, opaqueColour);
    writeImage("orange_twin.png", 8, 8, twin(opaqueColour));
    TextureCache* cache = director->getTextureCache();
    // If both pictures counted as flat, or neither did, the comparison below would set one drawing
    // path against itself and prove nothing.
    ASSERT_TRUE(cache->addImage("dim.png")->isFlatColour());
    ASSERT_FALSE(cache->addImage("dim_twin.png")->isFlatColour());
    // The GL name of the plain coloured program, to compare with the program left bound after a
    // draw.
    GLint colourProgram =
        GLint(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_COLOR_NO_MVP)
                  ->getGLProgram()
                  ->getProgram());

    struct Case {
        const char* name;
        const char* picture;
        GLubyte opacity;
        BlendFunc blend;
        Color3B tint;
        bool blended;
    };
    // The black dimmer has alpha 179, so under the premultiplied blend grey 128 becomes 128 * 76 /
    // 255, about 38. The tinted case multiplies (200, 60, 20) by (128, 255, 64) / 255, about (100,
    // 60, 5), and stays opaque.
    const Case cases[] = {
        {"dimmer, premultiplied", "dim", 255, BlendFunc::ALPHA_PREMULTIPLIED, Color3B::WHITE, true},
        {"dimmer half faded", "dim", 128, BlendFunc::ALPHA_PREMULTIPLIED, Color3B::WHITE, true},
        {"dimmer, straight alpha", "dim", 255, BlendFunc::ALPHA_NON_PREMULTIPLIED, Color3B::WHITE, true},
        {"opaque colour, premultiplied", "orange", 255, BlendFunc::ALPHA_PREMULTIPLIED, Color3B::WHITE, false},
        {"opaque colour, tinted", "orange", 255, BlendFunc::ALPHA_PREMULTIPLIED, Color3B(128, 255, 64), false},
        {"opaque colour, faded", "orange", 100, BlendFunc::ALPHA_PREMULTIPLIED, Color3B::WHITE, true},
        {"opaque colour, additive", "orange", 255, BlendFunc::ADDITIVE, Color3B::WHITE, true},
    };
    for (const Case& c : cases) {
        // Index 0 holds the pixel of the flat picture and index 1 that of its textured twin.
        e2dtest::RGBA pixels[2];
        for (int twinned = 0; twinned < 2; ++twinned) {
            Sprite* sprite = Sprite::create(std::string(c.picture) + (twinned ? "_twin.png" : ".png"));
            ASSERT_NE(sprite, nullptr) << c.name;
            sprite->setColor(c.tint);
            pixels[twinned] = drawOverGrey(sprite, c.opacity, c.blend.src == GL_ONE, c.blend);
            // The program and blending are checked right after the flat picture's draw, before the
            // twin's draw replaces that state.
            if (!twinned) {
                GLint program = 0;
                glGetIntegerv(GL_CURRENT_PROGRAM, &program);
                EXPECT_EQ(program, colourProgram) << c.name;
                EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blended) << c.name;
            }
        }
        // The expected value is the twin's pixel and not a constant; the tolerance of 1 allows for
        // rounding between the two paths.
        EXPECT_TRUE(e2dtest::pixelNear(pixels[0], pixels[1], 1)) << c.name;
    }

    // A picture of transparent black under the premultiplied blend changes nothing: not drawn.
    writeSolidImage("clear.png", 8, 8, e2dtest::RGBA{0, 0, 0, 0});
    Sprite* clear = Sprite::create("clear.png");
    ASSERT_NE(clear, nullptr);
    // The sprite is at full opacity here, so it is the picture's own zero alpha and colour that
    // make the draw needless.
    drawOverGrey(clear, 255, true, BlendFunc::ALPHA_PREMULTIPLIED);
    EXPECT_EQ(director->getRenderer()->getDrawnBatches(), 0);
}
