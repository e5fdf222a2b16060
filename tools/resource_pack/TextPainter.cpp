/*
 * Finds a font file through fontconfig, loads it with FreeType and paints UTF-8 text onto a
 * Canvas. Text goes through decodeUtf8, then glyph renders each code point; measure and draw both
 * walk the text this way, so they agree on widths. label and caption try sizes from large to small
 * and draw at the first that fits. The calls share one FreeType face and its current size, so one
 * painter must not be used from several threads at once.
 */
#include "TextPainter.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdio>

namespace pack {

// Owns the FreeType handles. The face must go before the library, because closing the library also
// frees its faces. size is the pixel size now set on the face, 0 before the first; a failed change
// leaves it as it was.
struct TextPainter::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    int size = 0;
    ~Face()
    {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    bool setSize(int px)
    {
        if (px == size) return true;
        if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px)) != 0) return false;
        size = px;
        return true;
    }
};

std::vector<uint32_t> decodeUtf8(const std::string& text)
{
    std::vector<uint32_t> out;
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        const unsigned char b = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length, and 0 marks a byte that cannot start a
        // character. For C3 A9 the length is 2, the lead leaves 3, and 3 << 6 | 0x29 is U+00E9.
        const size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        bool ok = len != 0 && i + len <= n;
        uint32_t code = len == 1 ? b : b & (0x7Fu >> len);
        for (size_t k = 1; ok && k < len; ++k) {
            const unsigned char c = static_cast<unsigned char>(text[i + k]);
            ok = (c & 0xC0) == 0x80;
            code = (code << 6) | (c & 0x3Fu);
        }
        out.push_back(ok ? code : 0xFFFDu);
        // After a bad sequence only one byte is skipped, so a good character behind it survives:
        // E2 82 41 gives U+FFFD, U+FFFD, 'A'.
        i += ok ? len : 1;
    }
    return out;
}

std::unique_ptr<TextPainter> TextPainter::open(const std::string& pattern)
{
    std::string path;
    if (FcInit()) {
        FcPattern* want = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
        if (want) {
            FcConfigSubstitute(nullptr, want, FcMatchPattern);
            FcDefaultSubstitute(want);
            FcResult result = FcResultNoMatch;
            FcPattern* found = FcFontMatch(nullptr, want, &result);
            FcChar8* file = nullptr;
            // The file name belongs to the found pattern, so it is copied into path before that
            // pattern is destroyed.
            if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file)
                path = reinterpret_cast<const char*>(file);
            if (found) FcPatternDestroy(found);
            FcPatternDestroy(want);
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "pack: no font matches \"%s\"\n", pattern.c_str());
        return nullptr;
    }
    std::unique_ptr<TextPainter> painter(new TextPainter());
    painter->m_face.reset(new Face());
    painter->m_path = path;
    if (FT_Init_FreeType(&painter->m_face->library) != 0 ||
        FT_New_Face(painter->m_face->library, path.c_str(), 0, &painter->m_face->face) != 0) {
        std::fprintf(stderr, "pack: cannot load the font %s\n", path.c_str());
        return nullptr;
    }
    return painter;
}

// Defined here because destroying m_face needs the full type of Face, which the header only
// declares.
TextPainter::~TextPainter() = default;

bool TextPainter::glyph(uint32_t code, int pixelSize, Glyph& out)
{
    FT_Face face = m_face->face;
    if (!m_face->setSize(pixelSize)) return false;
    const FT_UInt index = FT_Get_Char_Index(face, code);
    // Index 0 is the font's missing-glyph shape; refusing it makes the callers skip the character.
    // On every false return, out is left untouched.
    if (index == 0 && code != ' ') return false;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    out.code = code;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.left = face->glyph->bitmap_left;
    out.top = face->glyph->bitmap_top;
    out.advance = static_cast<int>(face->glyph->advance.x >> 6);
    out.coverage.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height), 0);
    // Source rows are bm.pitch bytes apart, which may be more than the width. The copy packs them
    // tightly and outlives the next load into the same glyph slot.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<size_t>(y * out.width + x)] = bm.buffer[y * bm.pitch + x];
    return true;
}

void TextPainter::metrics(int pixelSize, int& ascender, int& descender)
{
    m_face->setSize(pixelSize);
    ascender = static_cast<int>(m_face->face->size->metrics.ascender >> 6);
    // FreeType's descender is in 1/64 pixel and negative below the baseline, so -320 comes out as
    // 5.
    descender = static_cast<int>(-(m_face->face->size->metrics.descender >> 6));
}

// Characters the font lacks add no width, just as draw skips them; the two must stay in step for
// centring to hold.
int TextPainter::measure(const std::string& utf8, int pixelSize)
{
    int width = 0;
    Glyph g;
    for (uint32_t code : decodeUtf8(utf8))
        if (glyph(code, pixelSize, g)) width += g.advance;
    return width;
}

void TextPainter::draw(Canvas& canvas, const std::string& utf8, int pixelSize, int x, int baseline,
                       const Rgba& colour)
{
    Glyph g;
    for (uint32_t code : decodeUtf8(utf8)) {
        if (!glyph(code, pixelSize, g)) continue;
        // g.top is measured upwards while rows count down: baseline 40 and top 12 start the bitmap
        // at row 28.
        canvas.blendMask(x + g.left, baseline - g.top, g.width, g.height, g.width, g.coverage.data(), colour);
        x += g.advance;
    }
}

void TextPainter::label(Canvas& canvas, const std::string& utf8, int maxSize, int minSize, const Rgba& colour)
{
    const int room = canvas.width() * 9 / 10;
    for (int size = maxSize; size >= minSize && size > 0; --size) {
        const int width = measure(utf8, size);
        if (width > room) continue;
        int ascender = 0, descender = 0;
        metrics(size, ascender, descender);
        // Centres the span from ascender to descender: height 64, ascender 30 and descender 8 give
        // baseline 43, with 13 rows free above and below.
        const int baseline = (canvas.height() + ascender - descender) / 2;
        draw(canvas, utf8, size, (canvas.width() - width) / 2, baseline, colour);
        return;
    }
}

bool TextPainter::caption(Canvas& canvas, const std::string& utf8, int x, int y, int w, int h, int maxSize,
    const Rgba& fill, const Rgba& outline, int outlineWidth)
{
    std::vector<std::string> lines;
    for (size_t start = 0;;) {
        const size_t end = utf8.find('\n', start);
        lines.push_back(utf8.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    const int count = static_cast<int>(lines.size());
    for (int size = maxSize; size >= 8; --size) {
        const int pad = outlineWidth;
        int widest = 0;
        for (const std::string& line : lines)
            widest = std::max(widest, measure(line, size));
        const int lineHeight = size * 6 / 5;
        // The outline needs its width on both sides: two lines at size 20 with a 3 pixel outline
        // take 2 * 24 + 6 = 54 rows.
        if (widest + 2 * pad > w || lineHeight * count + 2 * pad > h)
            continue;
        int ascender = 0, descender = 0;
        metrics(size, ascender, descender);
        // Every glyph's coverage into one mask, then the outline grown from it under the fill.
        Canvas mask(w, h);
        const int top = (h - lineHeight * count) / 2;
        for (int i = 0; i < count; ++i) {
            const int baseline = top + i * lineHeight + (lineHeight + ascender - descender) / 2;
            draw(mask, lines[static_cast<size_t>(i)], size, (w - measure(lines[static_cast<size_t>(i)], size)) / 2,
                baseline, Rgba{255, 255, 255, 255});
        }
        std::vector<uint8_t> cover(static_cast<size_t>(w) * static_cast<size_t>(h));
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i)
                cover[static_cast<size_t>(j * w + i)] = mask.pixel(i, j).a;
        if (outlineWidth > 0) {
            std::vector<uint8_t> grown(cover.size(), 0);
            const int r = outlineWidth;
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) {
                    uint8_t best = 0;
                    for (int dy = -r; dy <= r; ++dy)
                        for (int dx = -r; dx <= r; ++dx) {
                            // The extra r rounds the disc outwards: at radius 1 the diagonals
                            // count, giving a full 3 by 3 block; at 2, (2, 1) is in and (2, 2) is
                            // out.
                            if (dx * dx + dy * dy > r * r + r)
                                continue;
                            const int sx = i + dx, sy = j + dy;
                            if (sx < 0 || sy < 0 || sx >= w || sy >= h)
                                continue;
                            best = std::max(best, cover[static_cast<size_t>(sy * w + sx)]);
                        }
                    grown[static_cast<size_t>(j * w + i)] = best;
                }
            canvas.blendMask(x, y, w, h, w, grown.data(), outline);
        }
        canvas.blendMask(x, y, w, h, w, cover.data(), fill);
        // The marked box covers the text and its outline in canvas coordinates; the fit test above
        // keeps it inside the caption's box.
        canvas.markWords({x + (w - widest) / 2 - pad, y + top - pad, widest + 2 * pad, lineHeight * count + 2 * pad});
        return true;
    }
    return false;
}

}  // namespace pack
