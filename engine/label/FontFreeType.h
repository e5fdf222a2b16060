#pragma once
// A TrueType face opened from a font file held in memory: glyphs rendered on demand for the
// font atlas, plain, outlined (two bytes per texel) or as distance fields, with the face's
// kerning and line metrics.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_STROKER_H

#include <string>
#include <vector>

#include "label/Font.h"
#include "math/Rect.h"

namespace e2d {

class FontFreeType : public Font {
public:
    // Texels of distance field added on each side of a glyph.
    static const int DistanceMapSpread;

    // A new font holding one reference (the atlas made from it takes it over), or null.
    static FontFreeType* create(const std::string& fontName, int fontSize, GlyphCollection glyphs,
                                const char* customGlyphs, bool distanceFieldEnabled = false, int outline = 0);
    // Closes the FreeType library; the next face opens it again.
    static void shutdownFreeType();
    static bool isFreeTypeInitialized() { return _FTInitialized; }
    // The shared copy of a font file: its user count, 0 when none is held.
    static unsigned int sharedFontDataUsers(const std::string& fontName);

    virtual ~FontFreeType();

    FontAtlas* createFontAtlas() override;
    int* getHorizontalKerningForTextUTF16(const std::u16string& text, int& outNumLetters) const override;
    int getFontMaxHeight() const override;
    virtual int getFontAscender() const;

    bool createFontObject(const std::string& fontName, int fontSize);

    // The glyph's coverage (FreeType's own buffer without an outline; with one a new
    // two-byte blend image that renderCharAt frees), or null. The rect holds the bearing
    // (y: the glyph's top below the baseline, growing downwards) and the size in pixels.
    unsigned char* getGlyphBitmap(unsigned short theChar, long& outWidth, long& outHeight, Rect& outRect,
                                  int& xAdvance);
    // A new buffer with the coverage of the stroked border, or null.
    unsigned char* getGlyphBitmapWithOutline(unsigned short theChar, FT_BBox& bbox);
    // Copies a glyph into a page of 512 × 512 texels; whatever lies outside the page is cut off.
    void renderCharAt(unsigned char* dest, int posX, int posY, unsigned char* bitmap, long bitmapWidth,
                      long bitmapHeight);

    int getHorizontalKerningForChars(unsigned short firstChar, unsigned short secondChar) const;

    bool isDistanceFieldEnabled() const { return _distanceFieldEnabled; }
    float getOutlineSize() const { return _outlineSize; }
    const std::string& getFontName() const { return _fontName; }

protected:
    FontFreeType(bool distanceFieldEnabled = false, int outline = 0);
    static FT_Library getFTLibrary();
    void releaseSharedData();

    static FT_Library _FTlibrary;
    static bool _FTInitialized;

    FT_Face _fontRef = nullptr;
    FT_Stroker _stroker = nullptr;
    std::string _fontName;
    bool _distanceFieldEnabled = false;
    float _outlineSize = 0.0f;
    bool _holdsSharedData = false;
    // The library this font's face and stroker were made with.
    FT_Library _library = nullptr;
    // A packed copy of a glyph whose rows FreeType padded.
    std::vector<unsigned char> _glyphScratch;
};

// A (width + 6) × (height + 6) signed distance field of an 8-bit coverage image; the caller
// delete[]s it.
unsigned char* makeDistanceMap(const unsigned char* img, long width, long height);

} // namespace e2d
