#pragma once
// The settings of a TrueType label; the font atlas cache keys its atlases by them.
#include <string>

#include "label/Font.h"

namespace e2d {

// Distance-field atlases are rendered at this size and scaled by the label.
const int kDistanceFieldFontSize = 50;

typedef struct _ttfConfig {
    std::string fontFilePath;
    // Points.
    int fontSize;
    GlyphCollection glyphs;
    const char* customGlyphs;
    bool distanceFieldEnabled;
    // Pixels; 0 for none.
    int outlineSize;

    _ttfConfig(const char* filePath = "", int size = 12, const GlyphCollection& glyphCollection = GlyphCollection::DYNAMIC,
               const char* customGlyphCollection = nullptr, bool useDistanceField = false, int outline = 0)
        : fontFilePath(filePath), fontSize(size), glyphs(glyphCollection), customGlyphs(customGlyphCollection),
          distanceFieldEnabled(useDistanceField), outlineSize(outline)
    {
    }
} TTFConfig;

} // namespace e2d
