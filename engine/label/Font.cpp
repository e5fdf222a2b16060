/*
 * Keeps the choice of characters a font prepares in advance, either a built-in string or a private
 * copy of the caller's text. The setter records the choice and the getter turns it into a string,
 * with a stored copy taking precedence over the enum value.
 */
#include "label/Font.h"

#include <cstring>

namespace e2d {

const char* Font::_glyphNEHE = "!\042#$%&'()*+,-./0123456789:;<=>\077@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\134]^_`abcdefghijklmnopqrstuvwxyz{|}~ ";

const char* Font::_glyphASCII = "\042!#$%&'()*+,-./0123456789:;<=>\077@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\134]^_`abcdefghijklmnopqrstuvwxyz{|}~\302\241\302\242\302\243\302\244\302\245\302\246\302\247\302\250\302\251\302\252\302\253\302\254\302\255\302\256\302\257\302\260\302\261\302\262\302\263\302\264\302\265\302\266\302\267\302\270\302\271\302\272\302\273\302\274\302\275\302\276\302\277\303\200\303\201\303\202\303\203\303\204\303\205\303\206\303\207\303\210\303\211\303\212\303\213\303\214\303\215\303\216\303\217\303\220\303\221\303\222\303\223\303\224\303\225\303\226\303\227\303\230\303\231\303\232\303\233\303\234\303\235\303\236\303\237\303\240\303\241\303\242\303\243\303\244\303\245\303\246\303\247\303\250\303\251\303\252\303\253\303\254\303\255\303\256\303\257\303\260\303\261\303\262\303\263\303\264\303\265\303\266\303\267\303\270\303\271\303\272\303\273\303\274\303\275\303\276 ";

Font::~Font() = default;

void Font::setCurrentGlyphCollection(GlyphCollection glyphs, const char* customGlyphs)
{
    // Dropped first, since a leftover copy would still win in the getter after a switch to a
    // built-in set.
    _customGlyphs.clear();
    if ((glyphs == GlyphCollection::DYNAMIC || glyphs == GlyphCollection::CUSTOM) && customGlyphs) {
        // Two terminating zeros, as the glyph walkers read one past the end.
        const size_t length = std::strlen(customGlyphs);
        _customGlyphs.assign(customGlyphs, customGlyphs + length);
        _customGlyphs.resize(length + 2, 0);
    }
    _usedGlyphs = glyphs;
}

// DYNAMIC or CUSTOM set without text gives null, but an empty text gives an empty string. A
// pointer into the copy is good only until the next setter call.
const char* Font::getCurrentGlyphCollection() const
{
    if (!_customGlyphs.empty())
        return _customGlyphs.data();
    switch (_usedGlyphs) {
    case GlyphCollection::NEHE: return _glyphNEHE;
    case GlyphCollection::ASCII: return _glyphASCII;
    default: return nullptr;
    }
}

} // namespace e2d
