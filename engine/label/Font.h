#pragma once
// The abstract font behind a font atlas: which characters to prepare in advance, kerning of
// a text, the line height. TrueType faces, bitmap fonts and character maps derive from it.
#include <string>
#include <vector>

#include "base/Ref.h"

namespace e2d {

class FontAtlas;

enum class GlyphCollection {
    DYNAMIC = 0,
    NEHE = 1,
    ASCII = 2,
    CUSTOM = 3,
};

class Font : public Ref {
public:
    virtual ~Font();

    // A new atlas holding one reference for the caller, or null.
    virtual FontAtlas* createFontAtlas() = 0;
    // A new[] array of one kerning value (pixels) per UTF-16 unit that the caller delete[]s,
    // or null; outNumLetters receives the number of units.
    virtual int* getHorizontalKerningForTextUTF16(const std::u16string& text, int& outNumLetters) const = 0;
    // The UTF-8 characters to prepare in advance, or null.
    virtual const char* getCurrentGlyphCollection() const;
    virtual int getFontMaxHeight() const { return 0; }

    void setCurrentGlyphCollection(GlyphCollection glyphs, const char* customGlyphs = nullptr);
    GlyphCollection getUsedGlyphCollection() const { return _usedGlyphs; }

    // The printable ASCII characters and a space.
    static const char* _glyphNEHE;
    // The printable ASCII characters, U+00A1 to U+00FE and a space; the quotation mark first.
    static const char* _glyphASCII;

protected:
    GlyphCollection _usedGlyphs = GlyphCollection::ASCII;
    // Followed by two zero bytes.
    std::vector<char> _customGlyphs;
};

} // namespace e2d
