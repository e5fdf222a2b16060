/*
 * Opens font faces through FreeType from font files held in memory and turns characters into
 * coverage images for the pages of a font atlas. create() runs the constructor, which makes the
 * stroker for an outline, and then createFontObject, which loads the bytes and opens the face.
 * After that a glyph goes from getGlyphBitmap to renderCharAt, which copies it into a page and
 * frees it when there is an outline. File bytes are shared by font name and counted, and each
 * FreeType library is counted by the fonts using it, so neither goes away under a living face.
 */
#include "label/FontFreeType.h"

#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_BITMAP_H

#include <algorithm>
#include <cstring>
#include <map>
#include <unordered_map>

#include "2d/Director.h"
#include "base/Data.h"
#include "base/Log.h"
#include "base/StringUtils.h"
#include "label/FontAtlas.h"
#include "platform/FileUtils.h"

namespace e2d {

// A glyph of 10 x 12 pixels takes 16 x 18 texels as a distance field, 3 more on every side.
const int FontFreeType::DistanceMapSpread = 3;
FT_Library FontFreeType::_FTlibrary = nullptr;
bool FontFreeType::_FTInitialized = false;

namespace {

struct SharedFontData {
    // FT_New_Memory_Face reads from these bytes without copying them, so they must outlive every
    // face opened on them.
    Data data;
    unsigned int referenceCount = 0;
};

std::unordered_map<std::string, SharedFontData>& cacheFontData()
{
    static std::unordered_map<std::string, SharedFontData> s_cacheFontData;
    return s_cacheFontData;
}

// Faces and strokers belong to the library they were made with: a library closed while some
// are alive stays open until the last of them is gone.
struct LibraryUsers {
    // One count for each font object, whether it has a face, a stroker or both.
    std::map<FT_Library, int> users;
    // Set by shutdownFreeType; a library without this mark stays open even when it has no users.
    std::map<FT_Library, bool> retired;
};

LibraryUsers& libraryUsers()
{
    static LibraryUsers s_users;
    return s_users;
}

// Closes the library only when it is both retired and without users, so shutdownFreeType and the
// last font's destructor can come in either order. Both entries are erased because a library
// opened later may get the same address and must not start out as retired.
void closeLibraryIfUnused(FT_Library library)
{
    LibraryUsers& registry = libraryUsers();
    if (registry.users[library] > 0 || !registry.retired[library]) return;
    FT_Done_FreeType(library);
    registry.users.erase(library);
    registry.retired.erase(library);
}

} // namespace

// Opens the library on first use. A failed start leaves _FTInitialized false, so the next call
// tries again.
FT_Library FontFreeType::getFTLibrary()
{
    if (!_FTInitialized) {
        if (FT_Init_FreeType(&_FTlibrary) != 0) return nullptr;
        _FTInitialized = true;
    }
    return _FTlibrary;
}

void FontFreeType::shutdownFreeType()
{
    if (!_FTInitialized) return;
    libraryUsers().retired[_FTlibrary] = true;
    closeLibraryIfUnused(_FTlibrary);
    // Cleared even when living fonts keep the old library open: they hold it in their own
    // _library, while the next font gets a new one.
    _FTlibrary = nullptr;
    _FTInitialized = false;
}

unsigned int FontFreeType::sharedFontDataUsers(const std::string& fontName)
{
    // Looked up with find, since operator[] would add an empty entry for a name that was only
    // asked about.
    auto found = cacheFontData().find(fontName);
    return found == cacheFontData().end() ? 0 : found->second.referenceCount;
}

FontFreeType* FontFreeType::create(const std::string& fontName, int fontSize, GlyphCollection glyphs,
                                   const char* customGlyphs, bool distanceFieldEnabled, int outline)
{
    FontFreeType* font = new FontFreeType(distanceFieldEnabled, outline);
    font->setCurrentGlyphCollection(glyphs, customGlyphs);
    if (!font->createFontObject(fontName, fontSize)) {
        // The destructor gives back whatever the failed steps had already taken: stroker, face,
        // shared bytes and library count.
        delete font;
        return nullptr;
    }
    return font;
}

FontFreeType::FontFreeType(bool distanceFieldEnabled, int outline)
    : _distanceFieldEnabled(distanceFieldEnabled), _outlineSize(static_cast<float>(outline))
{
    // The outline is scaled to pixels first and then given to the stroker in 26.6 fixed point: an
    // outline of 2 at content scale 2 is 4 pixels, a radius of 256. The round caps and joins keep
    // corners from growing spikes.
    if (_outlineSize > 0) {
        _outlineSize *= contentScaleFactor();
        FT_Library library = getFTLibrary();
        if (library && FT_Stroker_New(library, &_stroker) == 0) {
            _library = library;
            ++libraryUsers().users[library];
            FT_Stroker_Set(_stroker, static_cast<int>(_outlineSize * 64), FT_STROKER_LINECAP_ROUND,
                           FT_STROKER_LINEJOIN_ROUND, 0);
        } else {
            _stroker = nullptr;
        }
    }
}

bool FontFreeType::createFontObject(const std::string& fontName, int fontSize)
{
    _fontName = fontName;
    auto& cache = cacheFontData();
    auto found = cache.find(fontName);
    if (found == cache.end()) {
        Data data = FileUtils::getInstance()->getDataFromFile(fontName);
        if (data.isNull()) return false;
        SharedFontData& shared = cache[fontName];
        shared.data = data;
        shared.referenceCount = 1;
        found = cache.find(fontName);
    } else {
        ++found->second.referenceCount;
    }
    // Set before the steps that can still fail, so that releaseSharedData takes back the count
    // added above when one of them does.
    _holdsSharedData = true;

    FT_Library library = getFTLibrary();
    if (!library) return false;
    // The stroker from the constructor and the face must come from one library. They differ when
    // the library was shut down in between, and the font is then refused.
    if (_library && _library != library) return false;

    FT_Face face = nullptr;
    const Data& bytes = found->second.data;
    if (FT_New_Memory_Face(library, bytes.getBytes(), static_cast<FT_Long>(bytes.getSize()), 0, &face) != 0)
        return false;
    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0) {
        FT_Done_Face(face);
        return false;
    }
    // The size is in 26.6 fixed point, and at 72 dpi a point is a pixel: size 24 at content scale
    // 2 gives 3072, which is 48 pixels per em.
    const FT_F26Dot6 size = static_cast<FT_F26Dot6>(64.0f * fontSize * contentScaleFactor());
    if (FT_Set_Char_Size(face, size, size, 72, 72) != 0) {
        FT_Done_Face(face);
        return false;
    }
    _fontRef = face;
    // A font with a stroker was already counted in the constructor. Counting it again would keep
    // the library open for good, as the destructor takes off only one.
    if (!_library) {
        _library = library;
        ++libraryUsers().users[library];
    }
    return true;
}

void FontFreeType::releaseSharedData()
{
    // The flag makes a second call harmless and keeps a font that never got the bytes from
    // lowering the count of the others.
    if (!_holdsSharedData) return;
    _holdsSharedData = false;
    auto& cache = cacheFontData();
    auto found = cache.find(_fontName);
    if (found == cache.end()) return;
    if (--found->second.referenceCount == 0) cache.erase(found);
}

// The order matters: the face still refers to the shared bytes and to the library, so it is closed
// before the bytes are released, and the library may close only after both stroker and face are
// gone.
FontFreeType::~FontFreeType()
{
    if (_stroker) FT_Stroker_Done(_stroker);
    if (_fontRef) FT_Done_Face(_fontRef);
    releaseSharedData();
    if (_library) {
        --libraryUsers().users[_library];
        closeLibraryIfUnused(_library);
    }
}

FontAtlas* FontFreeType::createFontAtlas()
{
    FontAtlas* atlas = new FontAtlas(*this);
    // A fixed collection has its letters prepared here, at once. A DYNAMIC atlas starts without
    // any and gets them when a text asks for them.
    if (_usedGlyphs != GlyphCollection::DYNAMIC) {
        const char* glyphs = getCurrentGlyphCollection();
        std::u16string utf16;
        if (glyphs && StringUtils::UTF8ToUTF16(glyphs, utf16)) atlas->prepareLetterDefinitions(utf16);
    }
    // The atlas keeps the font alive from here on.
    release();
    return atlas;
}

int* FontFreeType::getHorizontalKerningForTextUTF16(const std::u16string& text, int& outNumLetters) const
{
    if (!_fontRef) return nullptr;
    outNumLetters = static_cast<int>(text.length());
    if (!outNumLetters) return nullptr;

    // The caller takes over the array. Entry c is the shift between letters c - 1 and c, so entry
    // 0 stays 0; a text without kerning still gets an array of zeros, and only an empty one gets
    // null.
    int* sizes = new int[outNumLetters];
    std::fill(sizes, sizes + outNumLetters, 0);
    if (FT_HAS_KERNING(_fontRef) && outNumLetters > 1) {
        for (int c = 1; c < outNumLetters; ++c) sizes[c] = getHorizontalKerningForChars(text[c - 1], text[c]);
    }
    return sizes;
}

int FontFreeType::getHorizontalKerningForChars(unsigned short firstChar, unsigned short secondChar) const
{
    if (!_fontRef) return 0;
    const FT_UInt left = FT_Get_Char_Index(_fontRef, firstChar);
    // Glyph index 0 stands for a character the face does not have, which has no kerning with
    // anything.
    if (!left) return 0;
    const FT_UInt right = FT_Get_Char_Index(_fontRef, secondChar);
    if (!right) return 0;
    FT_Vector kerning;
    if (FT_Get_Kerning(_fontRef, left, right, FT_KERNING_DEFAULT, &kerning) != 0) return 0;
    // From 26.6 fixed point to whole pixels: -128 becomes -2.
    return static_cast<int>(kerning.x >> 6);
}

int FontFreeType::getFontMaxHeight() const
{
    return _fontRef ? static_cast<int>(_fontRef->size->metrics.height >> 6) : 0;
}

int FontFreeType::getFontAscender() const
{
    return _fontRef ? static_cast<int>(_fontRef->size->metrics.ascender >> 6) : 0;
}

namespace {

// A glyph no larger than an atlas page, which could never show a larger one whole; said when not.
bool fitsAPage(const FT_BBox& box, unsigned short theChar)
{
    // The box is in 26.6 units, 64 to a pixel. The division drops fractions, so 32800 units count
    // as 512 pixels.
    const FT_Pos width = (box.xMax - box.xMin) / 64;
    const FT_Pos height = (box.yMax - box.yMin) / 64;
    if (width <= FontAtlas::CacheTextureWidth && height <= FontAtlas::CacheTextureHeight)
        return true;
    log("font glyph of U+%04X is %ld x %ld pixels, larger than a glyph page: not drawn", theChar,
        static_cast<long>(width), static_cast<long>(height));
    return false;
}

} // namespace

unsigned char* FontFreeType::getGlyphBitmap(unsigned short theChar, long& outWidth, long& outHeight,
                                            Rect& outRect, int& xAdvance)
{
    // Clears the size and the advance, so a character that cannot be drawn takes no room in the
    // line. outWidth and outHeight are left as they are.
    auto fail = [&]() -> unsigned char* {
        outRect.size.width = 0;
        outRect.size.height = 0;
        xAdvance = 0;
        return nullptr;
    };
    if (!_fontRef) return fail();
    const FT_UInt glyphIndex = FT_Get_Char_Index(_fontRef, theChar);
    if (!glyphIndex) return fail();
    FT_Int32 flags = FT_LOAD_DEFAULT;
    // Distance field glyphs are shown at other sizes than the one rendered here, so fitting them
    // to this pixel grid would only bend their shapes.
    if (_distanceFieldEnabled) flags |= FT_LOAD_NO_HINTING | FT_LOAD_NO_AUTOHINT;
    if (FT_Load_Glyph(_fontRef, glyphIndex, flags) != 0) return fail();

    const FT_GlyphSlot slot = _fontRef->glyph;
    // Measured before it is drawn: a damaged face's glyph of tens of thousands of pixels a side
    // took hundreds of megabytes to render, only to be cut to a page.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The control box holds all points of the outline, including those off the curve, so it is
        // quick to get and never smaller than the drawn shape.
        FT_BBox box;
        FT_Outline_Get_CBox(&slot->outline, &box);
        if (!fitsAPage(box, theChar))
            return fail();
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0)
        return fail();
    // FreeType measures the bearing upwards from the baseline, while the rect grows downwards: a
    // top 20 pixels above the baseline gives y = -20.
    outRect.origin.x = static_cast<float>(slot->metrics.horiBearingX >> 6);
    outRect.origin.y = static_cast<float>(-(slot->metrics.horiBearingY >> 6));
    outRect.size.width = static_cast<float>(slot->metrics.width >> 6);
    outRect.size.height = static_cast<float>(slot->metrics.height >> 6);
    xAdvance = static_cast<int>(slot->metrics.horiAdvance >> 6);
    outWidth = slot->bitmap.width;
    outHeight = slot->bitmap.rows;

    if (_outlineSize <= 0) {
        // The buffer belongs to the face's glyph slot and lasts only until the next glyph is
        // loaded. For a blank such as a space it can be null while the advance stays set, unlike
        // the null from fail().
        if (!slot->bitmap.buffer || slot->bitmap.pitch == static_cast<int>(slot->bitmap.width))
            return slot->bitmap.buffer;
        // Rows padded (or stored bottom-up): hand out a tightly packed copy.
        _glyphScratch.resize(static_cast<size_t>(outWidth) * outHeight);
        const int pitch = slot->bitmap.pitch;
        for (long row = 0; row < outHeight; ++row) {
            const unsigned char* source =
                pitch > 0 ? slot->bitmap.buffer + row * pitch : slot->bitmap.buffer + (outHeight - 1 - row) * -pitch;
            std::memcpy(_glyphScratch.data() + row * outWidth, source, outWidth);
        }
        return _glyphScratch.data();
    }

    const long glyphWidth = outWidth;
    const long glyphRows = outHeight;
    const size_t glyphBytes = static_cast<size_t>(glyphWidth) * glyphRows;
    // The copy is needed because getGlyphBitmapWithOutline loads the glyph again into the same
    // slot, which replaces this bitmap.
    unsigned char* copy = new unsigned char[glyphBytes ? glyphBytes : 1];
    // FreeType's rows may be padded: copy them by pitch.
    for (long row = 0; row < glyphRows; ++row)
        std::memcpy(copy + row * glyphWidth, slot->bitmap.buffer + row * slot->bitmap.pitch, glyphWidth);

    FT_BBox bbox;
    unsigned char* border = getGlyphBitmapWithOutline(theChar, bbox);
    if (!border) {
        delete[] copy;
        return fail();
    }
    const long borderWidth = (bbox.xMax - bbox.xMin) >> 6;
    const long borderRows = (bbox.yMax - bbox.yMin) >> 6;
    const long blendWidth = std::max(glyphWidth, borderWidth);
    const long blendRows = std::max(glyphRows, borderRows);
    // Two bytes per texel: the first holds the border's coverage, the second the glyph's own.
    const size_t blendBytes = static_cast<size_t>(blendWidth) * blendRows * 2;
    unsigned char* blend = new unsigned char[blendBytes ? blendBytes : 1];
    std::memset(blend, 0, blendBytes ? blendBytes : 1);

    const long borderX = (blendWidth - borderWidth) / 2;
    const long borderY = (blendRows - borderRows) / 2;
    for (long y = 0; y < borderRows; ++y)
        for (long x = 0; x < borderWidth; ++x)
            blend[2 * ((borderY + y) * blendWidth + borderX + x)] = border[y * borderWidth + x];
    // The smaller image is centred in the larger: a glyph 10 wide under a border 14 wide starts at
    // column 2, so its first texel goes to byte 2 * 2 + 1 = 5 of its row.
    const long glyphX = (blendWidth - glyphWidth) / 2;
    const long glyphY = (blendRows - glyphRows) / 2;
    for (long y = 0; y < glyphRows; ++y)
        for (long x = 0; x < glyphWidth; ++x)
            blend[2 * ((glyphY + y) * blendWidth + glyphX + x) + 1] = copy[y * glyphWidth + x];

    // The border reaches further out than the glyph, so position and size now come from it instead
    // of the plain metrics set above.
    outRect.origin.x = static_cast<float>(bbox.xMin >> 6);
    outRect.origin.y = static_cast<float>(-(bbox.yMax >> 6));
    outRect.size.width = static_cast<float>(blendWidth);
    outRect.size.height = static_cast<float>(blendRows);
    // Room for the border on both sides: an advance of 12 with an outline of 4 pixels becomes 20.
    xAdvance = static_cast<int>(xAdvance + 2 * _outlineSize);
    outWidth = blendWidth;
    outHeight = blendRows;

    delete[] copy;
    delete[] border;
    return blend;
}

unsigned char* FontFreeType::getGlyphBitmapWithOutline(unsigned short theChar, FT_BBox& bbox)
{
    if (!_fontRef || !_stroker) return nullptr;
    const FT_UInt glyphIndex = FT_Get_Char_Index(_fontRef, theChar);
    // Embedded bitmaps are passed over, since the stroker works only on outlines.
    if (FT_Load_Glyph(_fontRef, glyphIndex, FT_LOAD_NO_BITMAP) != 0) return nullptr;
    if (_fontRef->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return nullptr;

    FT_Glyph glyph = nullptr;
    if (FT_Get_Glyph(_fontRef->glyph, &glyph) != 0) return nullptr;
    unsigned char* buffer = nullptr;
    // The arguments 0 and 1 ask for the outer border and for the old glyph to be destroyed once
    // replaced. On failure glyph is still the unstroked one, so FT_Done_Glyph below is right in
    // both cases.
    if (FT_Glyph_StrokeBorder(&glyph, _stroker, 0, 1) == 0 && glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline* outline = &reinterpret_cast<FT_OutlineGlyph>(glyph)->outline;
        // Grid fitting widens the box to whole pixels but keeps it in 26.6 units, so the shifts by
        // 6 below lose nothing.
        FT_Glyph_Get_CBox(glyph, FT_GLYPH_BBOX_GRIDFIT, &bbox);
        if (!fitsAPage(bbox, theChar)) {
            FT_Done_Glyph(glyph);
            return nullptr;
        }
        const long width = (bbox.xMax - bbox.xMin) >> 6;
        const long rows = (bbox.yMax - bbox.yMin) >> 6;
        const size_t bytes = static_cast<size_t>(width) * rows;
        buffer = new unsigned char[bytes ? bytes : 1];
        std::memset(buffer, 0, bytes ? bytes : 1);

        FT_Bitmap bitmap;
        FT_Bitmap_Init(&bitmap);
        bitmap.buffer = buffer;
        bitmap.width = static_cast<unsigned int>(width);
        bitmap.rows = static_cast<unsigned int>(rows);
        // A positive pitch puts the top row first, the order the blending in getGlyphBitmap
        // expects.
        bitmap.pitch = static_cast<int>(width);
        bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
        bitmap.num_grays = 256;

        FT_Raster_Params params;
        std::memset(&params, 0, sizeof(params));
        params.source = outline;
        params.target = &bitmap;
        params.flags = FT_RASTER_FLAG_AA;
        // The bitmap starts at the origin, so the outline is moved until the box's lower left
        // corner lies at (0, 0); otherwise parts left of the origin or below the baseline would be
        // cut off.
        FT_Outline_Translate(outline, -bbox.xMin, -bbox.yMin);
        if (bytes && FT_Outline_Render(_library, outline, &params) != 0) {
            delete[] buffer;
            buffer = nullptr;
        }
    }
    FT_Done_Glyph(glyph);
    return buffer;
}

void FontFreeType::renderCharAt(unsigned char* dest, int posX, int posY, unsigned char* bitmap, long bitmapWidth,
                                long bitmapHeight)
{
    const long pageWidth = FontAtlas::CacheTextureWidth;
    const long pageHeight = FontAtlas::CacheTextureHeight;
    // With an outline the bitmap is the blend image made for this call.
    const bool ownsBitmap = _outlineSize > 0;
    // The blend image is freed on every way out, this one included, so the caller must not use the
    // bitmap after the call when there is an outline.
    if (!dest || !bitmap || posX < 0 || posY < 0) {
        if (ownsBitmap) delete[] bitmap;
        return;
    }

    if (_distanceFieldEnabled) {
        unsigned char* field = makeDistanceMap(bitmap, bitmapWidth, bitmapHeight);
        const long width = bitmapWidth + 2 * DistanceMapSpread;
        const long rows = bitmapHeight + 2 * DistanceMapSpread;
        // Clipped at the page's edge: a field 26 wide at posX 500 copies 12 columns. Beyond the
        // edge the width turns negative, and the loop's test keeps it from reaching memcpy as a
        // huge size.
        const long copyWidth = std::min(width, pageWidth - posX);
        const long copyRows = std::min(rows, pageHeight - posY);
        for (long row = 0; row < copyRows && copyWidth > 0; ++row)
            std::memcpy(dest + (posY + row) * pageWidth + posX, field + row * width, copyWidth);
        delete[] field;
        if (ownsBitmap) delete[] bitmap;
        return;
    }

    const long copyWidth = std::min(bitmapWidth, pageWidth - posX);
    const long copyRows = std::min(bitmapHeight, pageHeight - posY);
    if (ownsBitmap) {
        // Page and bitmap both hold two bytes per texel here, so offsets and lengths are doubled.
        for (long row = 0; row < copyRows && copyWidth > 0; ++row)
            std::memcpy(dest + 2 * ((posY + row) * pageWidth + posX), bitmap + 2 * row * bitmapWidth, 2 * copyWidth);
        delete[] bitmap;
        return;
    }
    for (long row = 0; row < copyRows && copyWidth > 0; ++row)
        std::memcpy(dest + (posY + row) * pageWidth + posX, bitmap + row * bitmapWidth, copyWidth);
}

} // namespace e2d
