#include "platform/linux/SystemFont.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>
#include <map>
#include <utility>

#include "base/Log.h"
#include "base/NoFuzzCoverage.h"

namespace e2d {

// The faces one family draws with: its own, and for characters it lacks the closest
// installed fonts that have them (looked up once per character).
class SystemFontFaces {
public:
    ~SystemFontFaces()
    {
        if (_sorted) FcFontSetDestroy(_sorted);
        if (_pattern) FcPatternDestroy(_pattern);
    }

    FT_Face primary = nullptr;
    std::string family;
    bool exact = false;
    // The request as fontconfig completed it; the fallback fonts are sorted against it.
    FcPattern* _pattern = nullptr;
    FcFontSet* _sorted = nullptr;
    bool _sortedTried = false;
    std::map<char32_t, FT_Face> _fallback;
};

namespace {

// One FreeType library and every face opened, shared by all families; freed at exit.
struct FontRegistry {
    FT_Library library = nullptr;
    bool fontconfigReady = false;
    std::map<std::pair<std::string, int>, FT_Face> faces;
    std::map<std::string, std::shared_ptr<SystemFontFaces>> families;

    FontRegistry()
    {
        if (FT_Init_FreeType(&library) != 0) {
            library = nullptr;
            log("cannot start FreeType: no system-font text");
        }
        fontconfigReady = FcInit() == FcTrue;
        if (!fontconfigReady) log("cannot read the fontconfig configuration: no system-font text");
    }

    ~FontRegistry()
    {
        families.clear();
        for (auto& entry : faces)
            if (entry.second) FT_Done_Face(entry.second);
        if (library) FT_Done_FreeType(library);
    }

    // A face of the file, opened once; null (and remembered so) when FreeType refuses it.
    FT_Face face(const std::string& file, int index)
    {
        auto key = std::make_pair(file, index);
        auto found = faces.find(key);
        if (found != faces.end()) return found->second;
        FT_Face face = nullptr;
        if (FT_New_Face(library, file.c_str(), index, &face) != 0) {
            log("cannot open the font file %s (face %d)", file.c_str(), index);
            face = nullptr;
        }
        faces[key] = face;
        return face;
    }

    FT_Face faceOf(FcPattern* font)
    {
        FcChar8* file = nullptr;
        int index = 0;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) return nullptr;
        FcPatternGetInteger(font, FC_INDEX, 0, &index);
        return face(reinterpret_cast<const char*>(file), index);
    }

    static FontRegistry& instance()
    {
        static FontRegistry registry;
        return registry;
    }
};

bool familyMatches(FcPattern* font, const std::string& family)
{
    // A generic family names no installed face: whatever fontconfig chose for it is the family
    // asked for, not a stand-in.
    for (const char* generic : {"sans-serif", "sans", "serif", "monospace"})
        if (strcasecmp(family.c_str(), generic) == 0)
            return true;
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i)
        if (name && strcasecmp(reinterpret_cast<const char*>(name), family.c_str()) == 0) return true;
    return false;
}

std::string firstFamily(FcPattern* font)
{
    FcChar8* name = nullptr;
    if (FcPatternGetString(font, FC_FAMILY, 0, &name) == FcResultMatch && name)
        return reinterpret_cast<const char*>(name);
    return std::string();
}

// The best installed match for a family name, completed as fontconfig completes requests.
// The name is set as a value, never parsed, so no character in it changes the query.
FcPattern* matchFamily(const std::string& family, FcPattern** request)
{
    FcPattern* pattern = FcPatternCreate();
    if (!pattern) return nullptr;
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* font = FcFontMatch(nullptr, pattern, &result);
    if (font && request) {
        *request = pattern;
    } else {
        FcPatternDestroy(pattern);
    }
    return font;
}

std::shared_ptr<SystemFontFaces> resolveFamily(const std::string& requested)
{
    FontRegistry& registry = FontRegistry::instance();
    auto cached = registry.families.find(requested);
    if (cached != registry.families.end()) return cached->second;

    std::shared_ptr<SystemFontFaces> faces;
    if (registry.library && registry.fontconfigReady) {
        FcPattern* request = nullptr;
        FcPattern* font = requested.empty() ? nullptr : matchFamily(requested, &request);
        bool exact = font && familyMatches(font, requested);
        if (!exact) {
            // Not installed: the system font of the same size stands in.
            if (font) FcPatternDestroy(font);
            if (request) FcPatternDestroy(request);
            request = nullptr;
            font = matchFamily("sans-serif", &request);
        }
        FT_Face primary = font ? registry.faceOf(font) : nullptr;
        if (primary) {
            faces = std::make_shared<SystemFontFaces>();
            faces->primary = primary;
            faces->family = firstFamily(font);
            faces->exact = exact;
            faces->_pattern = request;
            request = nullptr;
            if (!exact)
                log("no font \"%s\" installed; drawing with the system font \"%s\"", requested.c_str(),
                    faces->family.c_str());
        } else {
            log("no font to draw \"%s\" with", requested.c_str());
        }
        if (font) FcPatternDestroy(font);
        if (request) FcPatternDestroy(request);
    }
    // Failures are remembered too: the log line comes once per family.
    registry.families[requested] = faces;
    return faces;
}

bool setSize(FT_Face face, int pixelSize) { return FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize)) == 0; }

// The face that draws the character: the family's own when it has the glyph, else the
// closest installed font that has it, else the family's own (its missing-glyph box).
FT_Face faceFor(SystemFontFaces& faces, char32_t ch)
{
    if (FT_Get_Char_Index(faces.primary, ch) != 0) return faces.primary;
    auto known = faces._fallback.find(ch);
    if (known != faces._fallback.end()) return known->second;
    FT_Face chosen = faces.primary;
    if (!faces._sortedTried) {
        faces._sortedTried = true;
        FcResult result = FcResultNoMatch;
        if (faces._pattern) faces._sorted = FcFontSort(nullptr, faces._pattern, FcFalse, nullptr, &result);
    }
    if (faces._sorted) {
        for (int i = 0; i < faces._sorted->nfont; ++i) {
            FcPattern* font = faces._sorted->fonts[i];
            FcCharSet* charset = nullptr;
            if (FcPatternGetCharSet(font, FC_CHARSET, 0, &charset) != FcResultMatch || !charset) continue;
            if (!FcCharSetHasChar(charset, ch)) continue;
            FT_Face face = FontRegistry::instance().faceOf(font);
            if (face && FT_Get_Char_Index(face, ch) != 0) {
                chosen = face;
                break;
            }
        }
    }
    faces._fallback[ch] = chosen;
    return chosen;
}

bool isSpace(char32_t ch) { return ch == U' ' || ch == U'\t' || ch == 0x3000 || ch == 0xA0; }

bool isCJK(char32_t ch)
{
    return (ch >= 0x2E80 && ch <= 0x9FFF) || (ch >= 0xAC00 && ch <= 0xD7AF) || (ch >= 0xF900 && ch <= 0xFAFF) ||
           (ch >= 0xFE30 && ch <= 0xFE4F) || (ch >= 0xFF00 && ch <= 0xFFEF) || (ch >= 0x20000 && ch <= 0x2FFFF);
}

// v / 255 for the sums a blend makes (at most 255 × 255 + 127), without a division.
inline unsigned divideBy255(unsigned v) { return (v + 1 + (v >> 8)) >> 8; }

// Composites a coverage bitmap in one colour over premultiplied RGBA. The part inside the
// canvas is found once per glyph, not tested at every pixel.
E2D_NO_FUZZ_COVERAGE void blend(
    const FT_Bitmap& bitmap, int left, int top, const Color3B& color, unsigned char* rgba, int width, int height)
{
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return;
    const long rows = static_cast<long>(bitmap.rows), cols = static_cast<long>(bitmap.width);
    const long firstRow = std::max(0L, -static_cast<long>(top));
    const long endRow = std::min(rows, static_cast<long>(height) - top);
    const long firstCol = std::max(0L, -static_cast<long>(left));
    const long endCol = std::min(cols, static_cast<long>(width) - left);
    if (firstCol >= endCol)
        return;
    const unsigned char solid[4] = {color.r, color.g, color.b, 255};
    for (long row = firstRow; row < endRow; ++row) {
        const unsigned char* src = bitmap.buffer + row * bitmap.pitch;
        unsigned char* dst = rgba + ((top + row) * static_cast<long>(width) + left + firstCol) * 4;
        for (long col = firstCol; col < endCol; ++col, dst += 4) {
            const unsigned a = src[col];
            if (a == 0)
                continue;
            if (a == 255) {
                // What the formula gives for full coverage, and most of a large glyph's pixels.
                std::memcpy(dst, solid, 4);
                continue;
            }
            const unsigned keep = 255 - a;
            dst[0] = static_cast<unsigned char>(divideBy255(color.r * a + dst[0] * keep + 127));
            dst[1] = static_cast<unsigned char>(divideBy255(color.g * a + dst[1] * keep + 127));
            dst[2] = static_cast<unsigned char>(divideBy255(color.b * a + dst[2] * keep + 127));
            dst[3] = static_cast<unsigned char>(divideBy255(255 * a + dst[3] * keep + 127));
        }
    }
}

constexpr FT_Int32 kLoadFlags = FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT;

} // namespace

std::unique_ptr<SystemFont> SystemFont::open(const std::string& family, int pixelSize)
{
    if (pixelSize < 1) {
        log("font size %d cannot be drawn", pixelSize);
        return nullptr;
    }
    std::shared_ptr<SystemFontFaces> faces = resolveFamily(family);
    if (!faces) return nullptr;
    if (!setSize(faces->primary, pixelSize)) {
        log("the font \"%s\" has no size %d", faces->family.c_str(), pixelSize);
        return nullptr;
    }
    std::unique_ptr<SystemFont> font(new SystemFont());
    font->_faces = std::move(faces);
    font->_family = font->_faces->family;
    font->_exact = font->_faces->exact;
    font->_pixelSize = pixelSize;
    return font;
}

struct SystemFontGlyph {
    float advance = 0.0f;
    // Null for a space, or when FreeType gives no glyph to draw.
    FT_Glyph outline = nullptr;
};

// Loaded for the layout, the glyphs were loaded and hinted again for each pass of the drawing:
// two or three loads of every character of a text.
class SystemFontGlyphs {
public:
    ~SystemFontGlyphs()
    {
        for (auto& entry : loaded)
            if (entry.second.outline)
                FT_Done_Glyph(entry.second.outline);
    }
    // A character that cannot be loaded is absent from `loaded` and listed here.
    std::map<char32_t, SystemFontGlyph> loaded;
    std::map<char32_t, bool> failed;
};

SystemFont::~SystemFont() = default;

const SystemFontGlyph* SystemFont::glyphOf(char32_t drawn)
{
    if (!_glyphs)
        _glyphs.reset(new SystemFontGlyphs());
    auto found = _glyphs->loaded.find(drawn);
    if (found != _glyphs->loaded.end())
        return &found->second;
    if (_glyphs->failed.count(drawn))
        return nullptr;
    FT_Face face = faceFor(*_faces, drawn);
    if (!setSize(face, _pixelSize) || FT_Load_Char(face, drawn, kLoadFlags) != 0) {
        _glyphs->failed[drawn] = true;
        return nullptr;
    }
    SystemFontGlyph glyph;
    glyph.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    if (!isSpace(drawn) && FT_Get_Glyph(face->glyph, &glyph.outline) != 0)
        glyph.outline = nullptr;
    return &(_glyphs->loaded[drawn] = glyph);
}

float SystemFont::advance(char32_t ch)
{
    if (ch < 0x20 && ch != U'\t') return 0.0f;
    const SystemFontGlyph* glyph = glyphOf(ch == U'\t' ? U' ' : ch);
    return glyph ? glyph->advance : 0.0f;
}

SystemTextLayout SystemFont::layout(const std::u32string& text, float maxWidth)
{
    SystemTextLayout out;
    FT_Face primary = _faces->primary;
    setSize(primary, _pixelSize);
    out.ascender = static_cast<float>(primary->size->metrics.ascender) / 64.0f;
    out.lineHeight = static_cast<float>(primary->size->metrics.height) / 64.0f;
    const bool bounded = maxWidth > 0.0f;
    // A little slack so that a line exactly as wide as the box stays whole.
    const float limit = maxWidth + 0.01f;

    size_t start = 0;
    while (true) {
        size_t end = text.find(U'\n', start);
        if (end == std::u32string::npos) end = text.size();

        SystemTextLine line;
        float pen = 0.0f;  // with trailing spaces
        auto pushLine = [&]() {
            out.width = std::max(out.width, line.width);
            out.lines.push_back(std::move(line));
            line = SystemTextLine();
            pen = 0.0f;
        };
        size_t i = start;
        while (i < end) {
            // One piece that stays whole: a word (or a single CJK character) and the
            // spaces after it.
            size_t wordEnd = i;
            if (isCJK(text[i])) {
                wordEnd = i + 1;
            } else {
                while (wordEnd < end && !isSpace(text[wordEnd]) && !isCJK(text[wordEnd])) ++wordEnd;
            }
            size_t pieceEnd = wordEnd;
            while (pieceEnd < end && isSpace(text[pieceEnd])) ++pieceEnd;

            std::vector<float> advances;
            float wordWidth = 0.0f;
            for (size_t k = i; k < pieceEnd; ++k) {
                advances.push_back(advance(text[k]));
                if (k < wordEnd) wordWidth += advances.back();
            }

            if (bounded && !line.text.empty() && pen + wordWidth > limit) pushLine();
            if (bounded && line.text.empty() && wordWidth > limit) {
                // Wider than a whole line: broken between characters, one at least per line.
                for (size_t k = i; k < wordEnd; ++k) {
                    const float w = advances[k - i];
                    if (!line.text.empty() && pen + w > limit) pushLine();
                    line.text.push_back(text[k]);
                    pen += w;
                    line.width = pen;
                }
            } else {
                for (size_t k = i; k < wordEnd; ++k) line.text.push_back(text[k]);
                pen += wordWidth;
                line.width = pen;
            }
            for (size_t k = wordEnd; k < pieceEnd; ++k) {
                line.text.push_back(text[k]);
                pen += advances[k - i];
            }
            i = pieceEnd;
        }
        pushLine();
        if (end >= text.size()) break;
        start = end + 1;
    }
    return out;
}

namespace {

// One pass's glyph bitmaps by outline and pen fraction (in 64ths of a pixel, as FreeType places
// them): a character that recurs on the same fraction is rasterised, and stroked, once. Past
// kMaxKept bitmaps (a label needs far fewer) a pass keeps only the last one it drew, so a text of
// thousands of distinct characters does not hold a bitmap of each.
class RenderedGlyphs {
public:
    RenderedGlyphs() = default;
    RenderedGlyphs(const RenderedGlyphs&) = delete;
    RenderedGlyphs& operator=(const RenderedGlyphs&) = delete;
    ~RenderedGlyphs()
    {
        for (auto& entry : _kept)
            if (entry.second)
                FT_Done_Glyph(entry.second);
        if (_last)
            FT_Done_Glyph(_last);
    }

    // Null when FreeType cannot stroke or render it.
    FT_BitmapGlyph of(FT_Glyph outline, FT_Pos fraction, FT_Stroker stroker)
    {
        const Key key{outline, fraction};
        auto found = _kept.find(key);
        if (found != _kept.end())
            return reinterpret_cast<FT_BitmapGlyph>(found->second);
        FT_Glyph glyph = render(outline, fraction, stroker);
        if (_kept.size() < kMaxKept) {
            _kept.emplace(key, glyph);
        } else {
            if (_last)
                FT_Done_Glyph(_last);
            _last = glyph;
        }
        return reinterpret_cast<FT_BitmapGlyph>(glyph);
    }

private:
    using Key = std::pair<FT_Glyph, FT_Pos>;
    static constexpr size_t kMaxKept = 1024;

    static FT_Glyph render(FT_Glyph outline, FT_Pos fraction, FT_Stroker stroker)
    {
        FT_Glyph glyph = nullptr;
        if (FT_Glyph_Copy(outline, &glyph) != 0)
            return nullptr;
        FT_Vector origin{fraction, 0};
        if ((stroker && FT_Glyph_Stroke(&glyph, stroker, 1) != 0) ||
            FT_Glyph_To_Bitmap(&glyph, FT_RENDER_MODE_NORMAL, &origin, 1) != 0) {
            FT_Done_Glyph(glyph);
            return nullptr;
        }
        return glyph;
    }

    std::map<Key, FT_Glyph> _kept;
    FT_Glyph _last = nullptr;
};

} // namespace

void SystemFont::draw(const SystemTextLayout& layout, const SystemTextPaint& paint, unsigned char* rgba, int width,
                      int height)
{
    FontRegistry& registry = FontRegistry::instance();
    FT_Stroker stroker = nullptr;
    if (paint.stroke && paint.strokeSize > 0.0f) {
        if (FT_Stroker_New(registry.library, &stroker) == 0) {
            // The outline is centred on the glyph's edge, as a line of that width would be.
            FT_Stroker_Set(stroker, static_cast<FT_Fixed>(paint.strokeSize * 0.5f * 64.0f), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
        } else {
            stroker = nullptr;
        }
    }

    // The outline of every line first, then the fill over it.
    for (int pass = stroker ? 0 : 1; pass < 2; ++pass) {
        const Color3B& color = pass == 0 ? paint.strokeColor : paint.fill;
        RenderedGlyphs rendered;
        for (size_t n = 0; n < layout.lines.size(); ++n) {
            const SystemTextLine& line = layout.lines[n];
            float pen = 0.0f;
            if (paint.horizontalAlignment == 1) pen = (paint.boxWidth - line.width) * 0.5f;
            else if (paint.horizontalAlignment == 2) pen = paint.boxWidth - line.width;
            const int baseline =
                static_cast<int>(std::lround(paint.top + static_cast<float>(n) * layout.lineHeight + layout.ascender));
            for (char32_t ch : line.text) {
                if (ch < 0x20 && ch != U'\t') continue;
                const SystemFontGlyph* loaded = glyphOf(ch == U'\t' ? U' ' : ch);
                if (!loaded)
                    continue;
                const float step = loaded->advance;
                if (loaded->outline) {
                    const float whole = std::floor(pen);
                    const FT_Pos fraction = static_cast<FT_Pos>((pen - whole) * 64.0f);
                    if (FT_BitmapGlyph bitmapGlyph =
                            rendered.of(loaded->outline, fraction, pass == 0 ? stroker : nullptr))
                        blend(bitmapGlyph->bitmap, static_cast<int>(whole) + bitmapGlyph->left,
                            baseline - bitmapGlyph->top, color, rgba, width, height);
                }
                pen += step;
            }
        }
    }
    if (stroker) FT_Stroker_Done(stroker);
}

} // namespace e2d
