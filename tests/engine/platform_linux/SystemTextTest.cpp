/*
 * Checks how text becomes a bitmap, at two levels: through Device, which measures and draws a
 * string from a FontDefinition, and through SystemFont, whose layout is drawn onto a canvas the
 * test supplies. The Device tests go through draw(), which copies the result into a Bitmap, and
 * inkOf(), which finds where the drawn pixels lie. Exact glyph shapes depend on the installed
 * fonts, so expectations are relations: one drawing against another, or a bitmap against its
 * measured size. Several tests ask for DejaVu Sans by name and need it installed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "2d/FontDefinition.h"
#include "base/StringUtils.h"
#include "engine/base/IllFormedUtf8.h"
#include "platform/Device.h"
#include "platform/linux/SystemFont.h"

using namespace e2d;

namespace {

// A drawn text as RGBA rows from the top, four bytes a pixel. Empty `rgba` means nothing was
// drawn, whatever the sizes say.
struct Bitmap {
    int width = -1;
    int height = -1;
    bool premultiplied = false;
    std::vector<unsigned char> rgba;
    bool ok() const { return !rgba.empty(); }
    // No bounds check: x and y must be inside the bitmap. In a bitmap 10 wide, pixel (3, 2) starts
    // at byte (2 * 10 + 3) * 4 = 92.
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Rows and columns that hold any drawn pixel.
struct Ink {
    // Inclusive pixel positions, -1 while nothing is found. inkOf() sets all four at the first
    // drawn pixel, so any() needs to look at one only.
    int top = -1, bottom = -1, left = -1, right = -1;
    bool any() const { return top >= 0; }
};

// A zero dimension leaves that axis free: Size(200, 0) fixes the width and lets the height follow
// the text. Fields not set here, the stroke and fill among them, keep their defaults.
FontDefinition definition(const std::string& font, int size, Size dimensions = Size::ZERO)
{
    FontDefinition def;
    def._fontName = font;
    def._fontSize = size;
    def._dimensions = dimensions;
    return def;
}

// Returns an empty Bitmap when the device gives no data, so callers check ok() before reading
// pixels. The bytes are copied because `data` ends with this function.
Bitmap draw(const char* text, const FontDefinition& def, Device::TextAlign align = Device::TextAlign::TOP_LEFT)
{
    Bitmap out;
    Data data = Device::getTextureDataForText(text, def, align, out.width, out.height, out.premultiplied);
    if (!data.isNull()) {
        EXPECT_EQ(data.getSize(), static_cast<ssize_t>(out.width) * out.height * 4);
        out.rgba.assign(data.getBytes(), data.getBytes() + data.getSize());
    }
    return out;
}

// Counts pixels whose alpha is at least `minAlpha`; 255 leaves out the softened edges. Rows are
// visited downwards, so the first hit is the top and the latest is the bottom, while left and
// right have to be compared on every row.
Ink inkOf(const Bitmap& b, int minAlpha = 1)
{
    Ink ink;
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.at(x, y)[3] >= minAlpha) {
                if (ink.top < 0) ink.top = y;
                ink.bottom = y;
                if (ink.left < 0 || x < ink.left) ink.left = x;
                if (x > ink.right) ink.right = x;
            }
    return ink;
}

const char* kLatin = "Hello";
const char* kChinese = "\xE5\xBC\x80\xE5\xA7\x8B\xE6\xB8\xB8\xE6\x88\x8F";  // four ideographs

} // namespace

// The folder and the extension are dropped, but a style after a hyphen stays part of the name.
TEST(SystemText, FontNamesReduceToTheirFamily)
{
    const struct {
        const char* name;
        const char* family;
    } cases[] = {
        {"Arial", "Arial"},
        {"fonts/Marker Felt.ttf", "Marker Felt"},
        {"a/b/DejaVu Sans.otf", "DejaVu Sans"},
        {"Helvetica-Bold", "Helvetica-Bold"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Device::fontFamilyOf(c.name), c.family) << c.name;
}

TEST(SystemText, InstalledFamilyIsUsedAndAMissingOneFallsBackWithALogLine)
{
    auto dejavu = SystemFont::open("DejaVu Sans", 20);
    ASSERT_NE(dejavu, nullptr);
    EXPECT_TRUE(dejavu->isRequestedFamily());
    EXPECT_EQ(dejavu->getFamily(), "DejaVu Sans");

    // The fallback's log line goes to standard output. Each capture has to be collected before the
    // next one starts, as gtest holds one at a time.
    testing::internal::CaptureStdout();
    auto missing = SystemFont::open("No Such Family 7f3a", 20);
    const std::string logged = testing::internal::GetCapturedStdout();
    ASSERT_NE(missing, nullptr);
    EXPECT_FALSE(missing->isRequestedFamily());
    EXPECT_FALSE(missing->getFamily().empty());
    EXPECT_NE(logged.find("No Such Family 7f3a"), std::string::npos) << logged;

    // A generic family is served by the face fontconfig chooses for it, with no line.
    testing::internal::CaptureStdout();
    auto generic = SystemFont::open("sans-serif", 20);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    ASSERT_NE(generic, nullptr);
    // A generic name counts as served although the face has a family name of its own.
    EXPECT_TRUE(generic->isRequestedFamily());
    EXPECT_FALSE(generic->getFamily().empty());

    // The same text through the missing family is the system font's drawing.
    FontDefinition system = definition("No Such Family 7f3a", 20);
    FontDefinition named = definition(missing->getFamily(), 20);
    // Asking for the substitute by its own name must give the same pixels, which shows that the
    // missing name ended at that very face.
    EXPECT_EQ(draw(kLatin, system).rgba, draw(kLatin, named).rgba);
}

TEST(SystemText, UnconstrainedBitmapIsTheMeasuredSizeAndPremultiplied)
{
    FontDefinition def = definition("Arial", 24);
    def._fontFillColor = Color3B(200, 40, 0);
    const Bitmap b = draw(kLatin, def);
    ASSERT_TRUE(b.ok());
    // Measuring and drawing have to agree, or a label laid out by its measured size would not fit
    // its bitmap.
    const Size measured = Device::calculateStringSize(kLatin, "Arial", 24, Size::ZERO);
    EXPECT_EQ(b.width, static_cast<int>(measured.width));
    EXPECT_EQ(b.height, static_cast<int>(measured.height));
    EXPECT_GT(b.width, 24);
    EXPECT_GE(b.height, 24);
    EXPECT_TRUE(b.premultiplied);
    int opaque = 0;
    for (int i = 0; i < b.width * b.height; ++i) {
        const unsigned char* p = &b.rgba[static_cast<size_t>(i) * 4];
        // Premultiplied means that colour is scaled by alpha, so no channel can exceed it: a red
        // of 200 at alpha 128 is stored as about 100. The fill's blue is 0 and stays 0 at every
        // alpha.
        ASSERT_LE(p[0], p[3]);
        ASSERT_LE(p[1], p[3]);
        ASSERT_EQ(p[2], 0);
        // At full alpha the scaling changes nothing, so the fill colour must come back exactly.
        if (p[3] == 255) {
            ++opaque;
            EXPECT_EQ(p[0], 200);
            EXPECT_EQ(p[1], 40);
        }
    }
    // Without enough opaque pixels the exact colour checks above would have proved little or
    // nothing.
    EXPECT_GT(opaque, 20);
}

TEST(SystemText, ChineseTextIsDrawnWithAFontThatHasItsGlyphs)
{
    const Bitmap text = draw(kChinese, definition("Arial", 20));
    ASSERT_TRUE(text.ok());
    // Four ideographs of about one em each.
    EXPECT_GE(text.width, 4 * 18);
    // At size 20 four ems are 80 pixels; the bounds of 72 and 88 allow two pixels either way for
    // each character.
    EXPECT_LE(text.width, 4 * 22);
    // Missing glyphs would all be the same box: real ones differ.
    const Bitmap first = draw("\xE5\xBC\x80", definition("Arial", 20));
    const Bitmap second = draw("\xE6\x88\x8F", definition("Arial", 20));
    ASSERT_TRUE(first.ok());
    // Equal widths make sure that the difference below is one of shape and not of bitmap size.
    ASSERT_EQ(first.width, second.width);
    EXPECT_NE(first.rgba, second.rgba);
}

TEST(SystemText, VerticalPlacementInsideTheDimensions)
{
    const Size line = Device::calculateStringSize(kLatin, "Arial", 20, Size::ZERO);
    ASSERT_GT(line.height, 0);
    const Bitmap top = draw(kLatin, definition("Arial", 20, Size(200, 100)), Device::TextAlign::TOP_LEFT);
    ASSERT_TRUE(top.ok());
    EXPECT_EQ(top.width, 200);
    EXPECT_EQ(top.height, 100);
    // Ink starts some way below the top of its line, so the other placements are compared with
    // this one and not with the canvas edge.
    const Ink topInk = inkOf(top);
    ASSERT_TRUE(topInk.any());
    // LEFT is centred vertically, and half pixels are cut off. With a line height of 23 the shifts
    // would be 38 (from 38.5) for LEFT and 77 for BOTTOM_LEFT.
    const struct {
        Device::TextAlign align;
        int shift;
    } cases[] = {
        {Device::TextAlign::LEFT, static_cast<int>((100 - line.height) * 0.5f)},
        {Device::TextAlign::BOTTOM_LEFT, static_cast<int>(100 - line.height)},
    };
    for (const auto& c : cases) {
        const Bitmap b = draw(kLatin, definition("Arial", 20, Size(200, 100)), c.align);
        ASSERT_EQ(b.height, 100);
        const Ink ink = inkOf(b);
        EXPECT_EQ(ink.top, topInk.top + c.shift) << static_cast<int>(c.align);
        EXPECT_EQ(ink.left, topInk.left) << static_cast<int>(c.align);
    }
}

TEST(SystemText, HorizontalAlignmentInsideTheWidth)
{
    const Size line = Device::calculateStringSize(kLatin, "Arial", 20, Size::ZERO);
    const Ink left = inkOf(draw(kLatin, definition("Arial", 20, Size(200, 0)), Device::TextAlign::TOP_LEFT));
    const Ink centre = inkOf(draw(kLatin, definition("Arial", 20, Size(200, 0)), Device::TextAlign::TOP));
    const Ink right = inkOf(draw(kLatin, definition("Arial", 20, Size(200, 0)), Device::TextAlign::TOP_RIGHT));
    // Needed before the bounds: an empty drawing has left = -1, which would pass the check for at
    // most 3.
    ASSERT_TRUE(left.any() && centre.any() && right.any());
    EXPECT_LE(left.left, 3);
    EXPECT_GE(right.right, 195);
    // The same drawing moved by the room left over (within the glyphs' subpixel placement).
    EXPECT_NEAR(right.left - left.left, 200 - line.width, 1.5);
    EXPECT_NEAR(centre.left - left.left, (200 - line.width) / 2, 1.5);
    // Horizontal alignment must not move the text vertically.
    EXPECT_EQ(centre.top, left.top);
}

TEST(SystemText, WordWrapInsideTheWidth)
{
    const char* text = "Tap to start the game";
    const Size oneLine = Device::calculateStringSize(text, "Arial", 20, Size::ZERO);
    // The text has to be wider than 150 on one line, or the checks below would pass without any
    // wrapping.
    ASSERT_GT(oneLine.width, 150);
    const Size wrapped = Device::calculateStringSize(text, "Arial", 20, Size(150, 0));
    EXPECT_LE(wrapped.width, 150);
    // One pixel of slack, because a height rounded to whole pixels for one line need not double
    // exactly for two.
    EXPECT_GE(wrapped.height, 2 * oneLine.height - 1);
    const Bitmap b = draw(text, definition("Arial", 20, Size(150, 0)), Device::TextAlign::TOP_LEFT);
    ASSERT_TRUE(b.ok());
    // The bitmap takes the full requested width even where the wrapped lines are narrower; only
    // its height follows the measurement.
    EXPECT_EQ(b.width, 150);
    EXPECT_EQ(b.height, static_cast<int>(wrapped.height));
    EXPECT_LT(inkOf(b).top, static_cast<int>(oneLine.height));

    // Ideographs break between any two of them; an explicit newline always breaks.
    const Size cjk = Device::calculateStringSize(kChinese, "Arial", 20, Size(45, 0));
    // Two ideographs of about 20 pixels fit in 45 and a third does not, so the four need at least
    // two lines.
    EXPECT_LE(cjk.width, 45);
    EXPECT_GE(cjk.height, 2 * oneLine.height - 1);
    const Size twoLines = Device::calculateStringSize("a\nb", "Arial", 20, Size::ZERO);
    // A width with plenty of room adds no break to the one the newline makes.
    EXPECT_FLOAT_EQ(twoLines.height, Device::calculateStringSize("a\nb", "Arial", 20, Size(500, 0)).height);
    EXPECT_GE(twoLines.height, 2 * oneLine.height - 1);
}

TEST(SystemText, StrokeGrowsTheBitmapAndOutlinesInItsColour)
{
    FontDefinition plain = definition("Arial", 24);
    FontDefinition stroked = plain;
    stroked._stroke._strokeEnabled = true;
    stroked._stroke._strokeSize = 1.5f;
    stroked._stroke._strokeColor = Color3B(255, 0, 0);
    stroked._fontFillColor = Color3B(0, 0, 255);
    const Bitmap a = draw(kLatin, plain);
    const Bitmap b = draw(kLatin, stroked);
    ASSERT_TRUE(a.ok() && b.ok());
    // A stroke of 1.5 takes a margin of 2 whole pixels on each side, hence 4 more in both
    // directions.
    EXPECT_EQ(b.width, a.width + 4);
    EXPECT_EQ(b.height, a.height + 4);
    int red = 0, blue = 0;
    for (size_t i = 0; i < b.rgba.size(); i += 4) {
        // Strong red with little blue is outline; the thresholds leave out pixels where outline
        // and fill blend. The fill is counted only where it is pure and opaque.
        if (b.rgba[i] >= 128 && b.rgba[i + 2] < 64) ++red;
        if (b.rgba[i + 3] == 255 && b.rgba[i + 2] == 255) ++blue;
    }
    EXPECT_GT(red, 10);
    EXPECT_GT(blue, 10);
    // The fill is the plain drawing moved down by the margin.
    Ink fill;
    // Finds the first row with full blue. In premultiplied pixels that also means full alpha,
    // which is why the plain drawing is measured with a minimum alpha of 255 below.
    for (int y = 0; y < b.height; ++y)
        for (int x = 0; x < b.width; ++x)
            if (b.at(x, y)[2] == 255 && fill.top < 0) fill.top = y;
    EXPECT_NEAR(fill.top, inkOf(a, 255).top + 2, 1);
}

// Glyphs that reach past an edge of the canvas are cut there: what falls inside is exactly what
// a canvas large enough holds at that place, on each of the four sides.
TEST(SystemText, GlyphsOverTheCanvasEdgesAreCutThere)
{
    std::unique_ptr<SystemFont> font = SystemFont::open("DejaVu Sans", 30);
    ASSERT_NE(font, nullptr);
    const std::u32string text = U"jWfg\u5F00";
    // A maximum width of 0 means no wrapping, so the whole text stays on one line.
    const SystemTextLayout layout = font->layout(text, 0.0f);
    ASSERT_EQ(layout.lines.size(), 1u);
    // Room on every side for the 2-pixel outline and for glyphs that reach outside their line, so
    // that the reference drawing is not itself cut.
    const int margin = 12;
    const int wide = static_cast<int>(std::ceil(layout.width)) + 2 * margin;
    const int tall = static_cast<int>(std::ceil(layout.lineHeight)) + 2 * margin;
    SystemTextPaint paint;
    paint.stroke = true;
    paint.strokeSize = 2.0f;
    paint.fill = Color3B(20, 200, 90);
    // The whole drawing, `margin` pixels in from the left and the top.
    paint.horizontalAlignment = 2;
    // Right alignment starts the pen at boxWidth minus the line's width. With the margin added to
    // that width the pen lands at 12, wherever the text ends.
    paint.boxWidth = static_cast<float>(margin) + layout.lines[0].width;
    paint.top = static_cast<float>(margin);
    std::vector<unsigned char> whole(static_cast<size_t>(wide) * tall * 4, 0);
    font->draw(layout, paint, whole.data(), wide, tall);

    const struct {
        const char* side;
        int left, top, width, height; // the cut canvas, as a window of the whole one
    } table[] = {
        {"left", margin + 5, 0, wide - margin - 5, tall},
        {"top", 0, margin + 9, wide, tall - margin - 9},
        {"right", 0, 0, wide - margin - 7, tall},
        {"bottom", 0, 0, wide, tall - margin - 8},
        {"all four", margin + 3, margin + 6, wide / 3, tall / 4},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.side);
        SystemTextPaint moved = paint;
        // Shifts the text the opposite way to the window. For "left" the window starts at 12 + 5 =
        // 17, so the pen starts at 12 - 17 = -5 and five pixels fall outside. The shifts are whole
        // pixels: a fractional one would change the glyphs' soft edges and the bytes could not
        // match.
        moved.boxWidth = paint.boxWidth - static_cast<float>(c.left);
        moved.top = paint.top - static_cast<float>(c.top);
        std::vector<unsigned char> cut(static_cast<size_t>(c.width) * c.height * 4, 0);
        font->draw(layout, moved, cut.data(), c.width, c.height);
        int differing = 0, inked = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int k = 0; k < 4; ++k) {
                    const unsigned char got = cut[(static_cast<size_t>(y) * c.width + x) * 4 + k];
                    // Pixel (x, y) of the cut canvas is (x + left, y + top) of the whole one.
                    if (got != whole[(static_cast<size_t>(y + c.top) * wide + x + c.left) * 4 + k])
                        ++differing;
                    if (k == 3 && got)
                        ++inked;
                }
        EXPECT_EQ(differing, 0);
        // Guards against a window that holds no text, which would match trivially.
        EXPECT_GT(inked, 20);
    }
}

// Text drawn over a canvas that already holds pixels (a label's outline under its fill, glyphs
// that overlap) leaves every pixel no glyph covers exactly as it was, inside the glyphs' boxes
// as well as outside them, and hides what lay under a pixel a glyph covers wholly.
// A character's bitmap is made once for each pen fraction it falls on and each pass: lines that
// put one letter on different fractions of a pixel, outlined and not, draw exactly as each line
// drawn alone at its place (the lines do not touch, so the order of their passes does not matter).
TEST(SystemText, ARepeatedLetterDrawsAsEachOccurrenceDrawnAlone)
{
    std::unique_ptr<SystemFont> font = SystemFont::open("DejaVu Sans", 21);
    ASSERT_TRUE(font);
    // The layout is made only for its font measures; its own line is replaced by six made by hand.
    SystemTextLayout whole = font->layout(U"a", 0.0f);
    whole.lines.clear();
    // Right-aligned, each line's width puts its pen on a different part of a pixel.
    for (float shift : {0.0f, 0.25f, 0.5f, 0.75f, 0.1f, 0.0f})
        whole.lines.push_back({U"aWa", 40.0f + shift});
    const int width = 160, height = static_cast<int>(std::ceil(whole.lineHeight * 6)) + 8;
    for (bool stroke : {false, true}) {
        SCOPED_TRACE(stroke ? "outlined" : "plain");
        SystemTextPaint paint;
        paint.horizontalAlignment = 2;
        // The pen starts at 150 minus the line's width: 110, 109.75, 109.5, 109.25, 109.9 and 110
        // again. The last line repeats the first one's fraction, and each line holds the letter
        // "a" twice.
        paint.boxWidth = 150.0f;
        paint.top = 2.0f;
        paint.stroke = stroke;
        paint.strokeSize = 2.5f;
        paint.strokeColor = Color3B(255, 0, 0);
        std::vector<unsigned char> together(static_cast<size_t>(width) * height * 4, 0);
        font->draw(whole, paint, together.data(), width, height);
        // One canvas collects all the single-line drawings; it is not cleared between them.
        std::vector<unsigned char> apart(together.size(), 0);
        for (size_t n = 0; n < whole.lines.size(); ++n) {
            SystemTextLayout one = whole;
            one.lines = {whole.lines[n]};
            SystemTextPaint at = paint;
            // Puts the lone line where the stack has it: line n starts n line heights below the
            // first.
            at.top = paint.top + static_cast<float>(n) * whole.lineHeight;
            font->draw(one, at, apart.data(), width, height);
        }
        EXPECT_TRUE(together == apart);
        // Two blank canvases would be equal too, so a fair number of full bytes must be present.
        EXPECT_GT(std::count(together.begin(), together.end(), 255), 100);
    }
}

// A text of more distinct characters than a drawing keeps bitmaps of is drawn to its end.
TEST(SystemText, ATextOfThousandsOfDistinctCharactersIsDrawnWhole)
{
    std::string text;
    // Encodes 5000 consecutive code points as UTF-8 by hand. All of them take three bytes: 0x4E00
    // becomes E4 B8 80.
    for (char32_t ch = 0x4E00; ch < 0x4E00 + 5000; ++ch) {
        text += static_cast<char>(0xE0 | (ch >> 12));
        text += static_cast<char>(0x80 | ((ch >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (ch & 0x3F));
    }
    const Bitmap b = draw(text.c_str(), definition("DejaVu Sans", 10, Size(1000, 0)));
    ASSERT_TRUE(b.ok());
    // The last line, at the bottom, is drawn as the first is.
    const Ink ink = inkOf(b);
    ASSERT_TRUE(ink.any());
    // Ink in the last ten rows shows that drawing did not stop part of the way through the text,
    // which would leave the bottom blank.
    EXPECT_GT(ink.bottom, b.height - 10);
    EXPECT_LT(ink.top, 10);
}

TEST(SystemText, PixelsNoGlyphCoversKeepWhatTheCanvasHeld)
{
    std::unique_ptr<SystemFont> font = SystemFont::open("DejaVu Sans", 28);
    ASSERT_NE(font, nullptr);
    const SystemTextLayout layout = font->layout(U"Wo fi, \u5F00!", 0.0f);
    ASSERT_EQ(layout.lines.size(), 1u);
    const int wide = static_cast<int>(std::ceil(layout.width)) + 8;
    const int tall = static_cast<int>(std::ceil(layout.lineHeight)) + 8;
    const struct {
        const char* name;
        bool stroke;
    } cases[] = {{"fill", false}, {"outline and fill", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SystemTextPaint paint;
        paint.boxWidth = static_cast<float>(wide);
        paint.top = 4.0f;
        paint.fill = Color3B(30, 160, 250);
        paint.stroke = c.stroke;
        paint.strokeSize = 2.0f;
        paint.strokeColor = Color3B(250, 20, 40);
        // Drawn on a cleared canvas, the text's alpha becomes the map of coverage: 0 where no
        // glyph reaches, 255 where one covers the pixel wholly. Pixels in between are not judged.
        std::vector<unsigned char> blank(static_cast<size_t>(wide) * tall * 4, 0);
        font->draw(layout, paint, blank.data(), wide, tall);
        std::vector<unsigned char> held(blank.size());
        // Random bytes in all four channels make even a slight rewrite of an untouched pixel show.
        // The fixed seed gives the same canvas on each run.
        std::mt19937 rng(7);
        for (unsigned char& byte : held)
            byte = static_cast<unsigned char>(rng());
        const std::vector<unsigned char> before = held;
        font->draw(layout, paint, held.data(), wide, tall);
        // `changed` counts breaches of both rules, for uncovered and for covered pixels; the other
        // two show that each rule was tried often enough.
        int kept = 0, covered = 0, changed = 0;
        for (size_t i = 0; i < held.size(); i += 4) {
            const bool same = std::equal(&held[i], &held[i] + 4, &before[i]);
            if (blank[i + 3] == 0) {
                kept += same;
                changed += !same;
            } else if (blank[i + 3] == 255) {
                // Wholly covered: the colour drawn, whatever lay under it (to a rounding where
                // two glyphs or the passes each cover it in part).
                bool near = true;
                for (size_t k = i; k < i + 4; ++k)
                    near = near && std::abs(held[k] - blank[k]) <= 2;
                covered += near;
                changed += !near;
            }
        }
        EXPECT_EQ(changed, 0);
        EXPECT_GT(kept, wide * tall / 3);
        EXPECT_GT(covered, 50);
    }
}

TEST(SystemText, FailuresGiveNothingAndLeaveTheOutputsAlone)
{
    const struct {
        const char* name;
        const char* text;
        FontDefinition def;
    } cases[] = {
        {"null text", nullptr, definition("Arial", 20)},
        {"font size 0", "abc", definition("Arial", 0)},
        {"empty text", "", definition("Arial", 20)},
    };
    for (const auto& c : cases) {
        // Values that no successful call would leave here, so any write to the outputs on a
        // failure is seen. A successful drawing sets `premultiplied` to true, as the measured-size
        // test checks.
        int w = 77, h = 88;
        bool premultiplied = false;
        Data data = Device::getTextureDataForText(c.text, c.def, Device::TextAlign::CENTER, w, h, premultiplied);
        EXPECT_TRUE(data.isNull()) << c.name;
        EXPECT_EQ(w, 77) << c.name;
        EXPECT_EQ(h, 88) << c.name;
        EXPECT_FALSE(premultiplied) << c.name;
    }
}

// Ill-formed bytes draw as the U+FFFD each sequence stands for, as the atlas labels show them,
// and the well-formed characters around them as they stand: refused, the text drew nothing.
TEST(SystemText, IllFormedTextDrawsAsItsReplacements)
{
    const FontDefinition def = definition("DejaVu Sans", 16);
    // The cases come from a shared table that pairs raw bytes with the UTF-16 text they decode to.
    for (const e2dtest::Utf8Case& c : e2dtest::illFormedUtf8Cases()) {
        std::string replaced;
        ASSERT_TRUE(StringUtils::UTF16ToUTF8(u"a" + c.decoded + u"z", replaced)) << c.what;
        // The letters on both sides show whether a broken sequence swallows a neighbour: a lost
        // "a" or "z" would change the width or the pixels.
        const std::string text = "a" + c.bytes + "z";
        const Bitmap drawn = draw(text.c_str(), def);
        const Bitmap expected = draw(replaced.c_str(), def);
        // Makes sure the reference was drawn, as two empty bitmaps would compare equal.
        ASSERT_TRUE(expected.ok()) << c.what;
        EXPECT_EQ(drawn.width, expected.width) << c.what;
        EXPECT_EQ(drawn.height, expected.height) << c.what;
        EXPECT_TRUE(drawn.rgba == expected.rgba) << c.what;
        // Measuring has to treat the bad bytes as drawing does, or the text would not fit the size
        // computed for it.
        EXPECT_EQ(Device::calculateStringSize(text.c_str(), "DejaVu Sans", 16, Size::ZERO),
            Device::calculateStringSize(replaced.c_str(), "DejaVu Sans", 16, Size::ZERO))
            << c.what;
    }
}

TEST(SystemText, DensityIsAPhonesAtScaleOne) { EXPECT_EQ(Device::getDPI(), 163); }

// Texts come from game files and typing: arbitrary bytes never break the drawing.
TEST(SystemText, MutatedTextsNeverBreakTheDrawing)
{
    // The fixed seed repeats the same sequence of random numbers, so a failure can be run again.
    std::mt19937 rng(20261215);
    const std::string seeds[] = {kLatin, kChinese, "Tap to start\nthe game", "  a  b  ", "x\ty"};
    for (int i = 0; i < 2000; ++i) {
        std::string text = seeds[i % 5];
        const int edits = 1 + static_cast<int>(rng() % 4);
        // Erasing can use the text up; the loop then stops, since a position modulo a size of 0 is
        // undefined.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
            case 0: text[at] = static_cast<char>(rng() & 0xFF); break;
            // The inserted byte may be 0. The text is passed on as a C string, so it then ends
            // there.
            case 1: text.insert(at, 1, static_cast<char>(rng() & 0xFF)); break;
            default: text.erase(at, 1); break;
            }
        }
        // Sizes run from 6 to 15 and the box from 0 to 59 by 0 to 39, so a free axis and a box too
        // small for one character both come up.
        FontDefinition def = definition(i % 2 ? "Arial" : "DejaVu Sans", 6 + static_cast<int>(rng() % 10),
                                        Size(static_cast<float>(rng() % 60), static_cast<float>(rng() % 40)));
        def._stroke._strokeEnabled = rng() % 4 == 0;
        // Stroke sizes run from 0 to 2.9, so an enabled stroke of no width is tried as well.
        def._stroke._strokeSize = static_cast<float>(rng() % 30) / 10.0f;
        int w = -1, h = -1;
        bool premultiplied = false;
        // The alignment is any byte, so values that name no alignment are passed too.
        Data data = Device::getTextureDataForText(text.c_str(), def, static_cast<Device::TextAlign>(rng() & 0xFF), w,
                                                  h, premultiplied);
        // Giving nothing is an accepted answer. When there is data, its length has to match the
        // reported size exactly, four bytes a pixel.
        if (data.isNull()) continue;
        ASSERT_GT(w, 0);
        ASSERT_GT(h, 0);
        ASSERT_EQ(data.getSize(), static_cast<ssize_t>(w) * h * 4);
    }
}
