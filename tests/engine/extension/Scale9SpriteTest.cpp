// The nine-patch sprite: how the image is cut, how the slices are placed for a size, and
// that a frame stored rotated in its sheet draws like the same image stored upright.
#include "engine/sprites/SpriteTestSupport.h"

#include <GLES2/gl2.h>

#include "2d/Director.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "extension/Scale9Sprite.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

using namespace e2d;
using e2d::extension::Scale9Sprite;

namespace {

// Lets the tests see the slices and run the layout without drawing.
class Probe : public Scale9Sprite {
public:
    // Makes a probe with an image, or an empty one when frame is null. The result belongs to the
    // autorelease pool, and null comes back if the set-up fails.
    static Probe* make(SpriteFrame* frame)
    {
        Probe* p = new Probe();
        if (frame ? !p->initWithSpriteFrame(frame) : !p->init()) {
            // The object is not in the pool yet at this point, so it is deleted directly.
            delete p;
            return nullptr;
        }
        p->autorelease();
        return p;
    }
    // Gives null while the sprite has no image. Fetch a slice again after a change of insets or
    // frame, since the cut is rebuilt then.
    Sprite* slice(Slice s) const { return _slices[s]; }
    // Places and scales the slices for the current size. The tests call it after a size change and
    // before they look at positions or scales.
    void layout() { updatePositions(); }
    using Scale9Sprite::Slice;
    using Scale9Sprite::BOTTOM;
    using Scale9Sprite::BOTTOM_LEFT;
    using Scale9Sprite::BOTTOM_RIGHT;
    using Scale9Sprite::CENTRE;
    using Scale9Sprite::LEFT;
    using Scale9Sprite::RIGHT;
    using Scale9Sprite::TOP;
    using Scale9Sprite::TOP_LEFT;
    using Scale9Sprite::TOP_RIGHT;
};

// One colour per 10 × 10 cell of a 30 × 30 image: cell (col, row), row 0 at the top.
e2dtest::RGBA cellColour(int col, int row)
{
    // Red tells the column and green the row, as 40, 140 or 240, so the nine colours all differ.
    // Blue marks the diagonal: cell (2, 0) is (240, 40, 0) and cell (1, 1) is (140, 140, 255).
    return e2dtest::RGBA{uint8_t(40 + col * 100), uint8_t(40 + row * 100), uint8_t(col == row ? 255 : 0), 255};
}

class Scale9SpriteTest : public e2dtest::SpriteFixture {
protected:
    void SetUp() override
    {
        SpriteFixture::SetUp();
        writeImage("grid.png", 30, 30, [](int x, int y) { return cellColour(x / 10, y / 10); });
        // The same image a quarter turn clockwise, as a sheet stores a rotated frame.
        writeImage("grid-rotated.png", 30, 30, [](int x, int y) { return cellColour(y / 10, (29 - x) / 10); });
        grid = director->getTextureCache()->addImage("grid.png");
        rotatedGrid = director->getTextureCache()->addImage("grid-rotated.png");
        // A fatal failure here keeps the test body from running, so the tests can use both
        // textures without checking them.
        ASSERT_NE(grid, nullptr);
        ASSERT_NE(rotatedGrid, nullptr);
    }
    // A new upright frame over the whole image on each call.
    SpriteFrame* frame() { return SpriteFrame::createWithTexture(grid, Rect(0, 0, 30, 30)); }

    Texture2D* grid = nullptr;
    // The top-left cell of the upright image sits at the top right here: pixel (29, 0) takes the
    // colour of cell (0, 0).
    Texture2D* rotatedGrid = nullptr;
};

} // namespace

TEST_F(Scale9SpriteTest, DefaultInsetsCutThirdsAndStretchTheMiddle)
{
    Probe* s9 = Probe::make(frame());
    ASSERT_NE(s9, nullptr);
    EXPECT_EQ(s9->getOriginalSize(), Size(30, 30));
    EXPECT_EQ(s9->getContentSize(), Size(30, 30));
    // The insets read as zero although the cut below is in thirds. Zero stands for the default and
    // is not replaced by the computed rectangle.
    EXPECT_EQ(s9->getCapInsets(), Rect::ZERO);
    EXPECT_EQ(s9->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(s9->isCascadeColorEnabled());
    const struct {
        Probe::Slice slice;
        Rect rect;  // in the texture, y down
    } cuts[] = {
        {Probe::TOP_LEFT, Rect(0, 0, 10, 10)},     {Probe::TOP, Rect(10, 0, 10, 10)},
        {Probe::TOP_RIGHT, Rect(20, 0, 10, 10)},   {Probe::LEFT, Rect(0, 10, 10, 10)},
        {Probe::CENTRE, Rect(10, 10, 10, 10)},     {Probe::RIGHT, Rect(20, 10, 10, 10)},
        {Probe::BOTTOM_LEFT, Rect(0, 20, 10, 10)}, {Probe::BOTTOM, Rect(10, 20, 10, 10)},
        {Probe::BOTTOM_RIGHT, Rect(20, 20, 10, 10)},
    };
    for (const auto& c : cuts) {
        ASSERT_NE(s9->slice(c.slice), nullptr);
        EXPECT_EQ(s9->slice(c.slice)->getTextureRect(), c.rect) << c.slice;
        EXPECT_EQ(s9->slice(c.slice)->getParent(), s9);
    }
    // The centre lies lowest, the edges above it and the corners on top; one slice of each kind is
    // checked.
    EXPECT_EQ(s9->slice(Probe::CENTRE)->getLocalZOrder(), 0);
    EXPECT_EQ(s9->slice(Probe::TOP)->getLocalZOrder(), 1);
    EXPECT_EQ(s9->slice(Probe::BOTTOM_RIGHT)->getLocalZOrder(), 2);

    // The corners keep 10 by 10, which leaves 80 by 20 for the middle. Its image is 10 by 10, so
    // it is scaled by 8 and 2.
    s9->setPreferredSize(Size(100, 40));
    EXPECT_EQ(s9->getPreferredSize(), Size(100, 40));
    s9->layout();
    Sprite* centre = s9->slice(Probe::CENTRE);
    EXPECT_FLOAT_EQ(centre->getScaleX(), 8);
    EXPECT_FLOAT_EQ(centre->getScaleY(), 2);
    // Positions count y upwards, unlike the texture rectangles above: the top row, cut at y 0, is
    // placed at y 30.
    const struct {
        Probe::Slice slice;
        Vec2 position;
        float scaleX, scaleY;
    } places[] = {
        {Probe::BOTTOM_LEFT, Vec2(0, 0), 1, 1},  {Probe::BOTTOM, Vec2(10, 0), 8, 1},
        {Probe::BOTTOM_RIGHT, Vec2(90, 0), 1, 1}, {Probe::LEFT, Vec2(0, 10), 1, 2},
        {Probe::CENTRE, Vec2(10, 10), 8, 2},      {Probe::RIGHT, Vec2(90, 10), 1, 2},
        {Probe::TOP_LEFT, Vec2(0, 30), 1, 1},    {Probe::TOP, Vec2(10, 30), 8, 1},
        {Probe::TOP_RIGHT, Vec2(90, 30), 1, 1},
    };
    for (const auto& p : places) {
        Sprite* slice = s9->slice(p.slice);
        EXPECT_EQ(slice->getPosition(), p.position) << p.slice;
        EXPECT_FLOAT_EQ(slice->getScaleX(), p.scaleX) << p.slice;
        EXPECT_FLOAT_EQ(slice->getScaleY(), p.scaleY) << p.slice;
        // With the anchor at the lower left corner a position is that corner itself, which the
        // table above relies on for stretched slices too.
        EXPECT_EQ(slice->getAnchorPoint(), Vec2(0, 0));
    }

    // Smaller than the two corner columns: the middle is mirrored, the corners keep their size.
    s9->setContentSize(Size(16, 30));
    s9->layout();
    // 16 less the two columns of 10 is -4, and over the image width of 10 that is -0.4.
    EXPECT_FLOAT_EQ(centre->getScaleX(), -0.4f);
    // The right column starts at 10 - 4 = 6 and so overlaps the left one. The height of 30 puts
    // the top row at 20.
    EXPECT_EQ(s9->slice(Probe::TOP_RIGHT)->getPosition(), Vec2(6, 20));
    EXPECT_FLOAT_EQ(s9->slice(Probe::TOP_RIGHT)->getScaleX(), 1);
}

TEST_F(Scale9SpriteTest, InsetsCapInsetsAndFramesRebuildTheCut)
{
    Probe* s9 = Probe::make(frame());
    s9->setContentSize(Size(80, 50));
    // One inset that is not zero ends the thirds: the other three now count as real zeros. The
    // centre becomes 30 - 4 = 26 wide and 30 high, and the right, top and bottom slices shrink to
    // nothing.
    s9->setInsetLeft(4);
    EXPECT_EQ(s9->getInsetLeft(), 4);
    EXPECT_EQ(s9->getCapInsets(), Rect(4, 0, 26, 30));
    EXPECT_EQ(s9->getContentSize(), Size(80, 50)) << "new insets keep the size";
    EXPECT_EQ(s9->slice(Probe::CENTRE)->getTextureRect(), Rect(4, 0, 26, 30));
    EXPECT_EQ(s9->slice(Probe::RIGHT)->getTextureRect().size.width, 0);
    EXPECT_EQ(s9->slice(Probe::TOP)->getTextureRect().size.height, 0);
    EXPECT_EQ(s9->slice(Probe::BOTTOM)->getTextureRect().size.height, 0);
    s9->layout();
    EXPECT_EQ(s9->slice(Probe::CENTRE)->getPosition(), Vec2(4, 0));
    // Of the width of 80, 4 go to the left column and none to the right, so 76 are filled from 26.
    EXPECT_FLOAT_EQ(s9->slice(Probe::CENTRE)->getScaleX(), 76.0f / 26.0f);

    s9->setInsetTop(5);
    s9->setInsetRight(6);
    s9->setInsetBottom(7);
    // The width is 30 - 4 - 6 = 20 and the height 30 - 5 - 7 = 18.
    EXPECT_EQ(s9->getCapInsets(), Rect(4, 5, 20, 18));
    s9->setInsetLeft(0);
    s9->setInsetTop(0);
    s9->setInsetRight(0);
    s9->setInsetBottom(0);
    EXPECT_EQ(s9->getCapInsets(), Rect::ZERO) << "all four zero: the thirds again";

    s9->setCapInsets(Rect(2, 2, 26, 26));
    EXPECT_EQ(s9->getContentSize(), Size(80, 50));
    // Leaves an inset that is not zero, so that the check for 0 after the new frame means
    // something.
    s9->setInsetLeft(3);
    SpriteFrame* small = SpriteFrame::createWithTexture(grid, Rect(0, 0, 20, 10));
    // The new frame replaces the size of 80 by 50 with its own and clears the cap rectangle and
    // the insets. Set them again after a change of frame.
    s9->setSpriteFrame(small);
    EXPECT_EQ(s9->getContentSize(), Size(20, 10)) << "a new frame brings its own size";
    EXPECT_EQ(s9->getCapInsets(), Rect::ZERO);
    EXPECT_EQ(s9->getInsetLeft(), 0);
    // A null frame is ignored, and the sprite keeps the image and size it had.
    s9->setSpriteFrame(nullptr);
    EXPECT_EQ(s9->getContentSize(), Size(20, 10));
}

TEST_F(Scale9SpriteTest, EmptySpriteIgnoresColourUntilAndAfterAnImage)
{
    Probe* s9 = Probe::make(nullptr);
    ASSERT_NE(s9, nullptr);
    EXPECT_EQ(s9->getChildrenCount(), 0);
    EXPECT_EQ(s9->slice(Probe::CENTRE), nullptr);
    // With no slices to colour, both values are dropped and not stored for later, as the getters
    // below show.
    s9->setColor(Color3B(255, 0, 0));
    s9->setOpacity(10);
    EXPECT_EQ(s9->getColor(), Color3B::WHITE);
    EXPECT_EQ(s9->getOpacity(), 255);
    s9->setCapInsets(Rect(1, 1, 1, 1));  // no image: stays empty
    EXPECT_EQ(s9->getChildrenCount(), 0);
    // The slices are all null here; the layout has to return without touching them.
    s9->layout();

    s9->setSpriteFrame(frame());
    EXPECT_EQ(s9->getColor(), Color3B::WHITE) << "the earlier colour is not applied";
    s9->setColor(Color3B(255, 0, 0));
    EXPECT_EQ(s9->slice(Probe::TOP)->getDisplayedColor(), Color3B(255, 0, 0));
    // Changing an inset rebuilds the cut, so the colour must be carried over to the slices that
    // result.
    s9->setInsetLeft(5);  // a rebuild keeps colour and opacity
    EXPECT_EQ(s9->slice(Probe::TOP)->getDisplayedColor(), Color3B(255, 0, 0));

    // The failed creation also prints a message. Standard output is captured around this one call
    // to compare the exact text.
    testing::internal::CaptureStdout();
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "e2d: Scale9Sprite needs a sprite frame\n");
    Scale9Sprite* byName = Scale9Sprite::create();
    // An unknown frame name gives false, while the object itself still belongs to the pool.
    EXPECT_FALSE(byName->initWithSpriteFrameName("no-such-frame"));
}

TEST_F(Scale9SpriteTest, RotatedFrameDrawsLikeTheUprightImage)
{
    director->setProjection(Director::Projection::_2D);
    Renderer* renderer = director->getRenderer();
    auto draw = [&](SpriteFrame* f) {
        Scale9Sprite* s9 = Scale9Sprite::createWithSpriteFrame(f);
        s9->setAnchorPoint(Vec2(0, 0));
        s9->setPosition(Vec2(2, 2));
        s9->setPreferredSize(Size(60, 50));
        // The background is black, which no cell is, so a gap between slices at a sampled point
        // would fail the comparison.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        // The visit only queues the drawing, and render() carries it out, so both must come before
        // the pixels are read. The dirty flag has the transforms worked out for this first visit.
        s9->visit(renderer, Mat4::IDENTITY, Node::FLAGS_TRANSFORM_DIRTY);
        renderer->render();
        return e2dtest::PixelBuffer::readFramebuffer(0, 0, 64, 64);
    };
    // Each picture is read back before the next is drawn, as both use the same framebuffer.
    const e2dtest::PixelBuffer upright = draw(frame());
    const e2dtest::PixelBuffer turned =
        draw(SpriteFrame::createWithTexture(rotatedGrid, Rect(0, 0, 30, 30), true, Vec2::ZERO, Size(30, 30)));
    // Cell centres on screen: columns 10 | 40 | 10 wide, rows 10 | 30 | 10 high from the bottom.
    const int xs[3] = {2 + 5, 2 + 10 + 20, 2 + 55};
    // The framebuffer counts rows from the bottom. The sprite starts at 2 and is 50 high, so the
    // top row covers 42 to 52 and its centre is 47 = 2 + 45.
    const int ys[3] = {2 + 45, 2 + 25, 2 + 5};  // top row first
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 3; col++) {
            // Both pictures are held against the expected colour and not against each other, so
            // the same mistake in both is still caught. Points in the middle of a cell stay clear
            // of blending at the edges.
            EXPECT_TRUE(e2dtest::pixelNear(upright.at(xs[col], ys[row]), cellColour(col, row))) << col << "," << row;
            EXPECT_TRUE(e2dtest::pixelNear(turned.at(xs[col], ys[row]), cellColour(col, row))) << col << "," << row;
        }
    }
}
