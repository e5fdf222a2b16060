#pragma once
// How a system-font text is drawn: the record labels fill and the texture's text path
// (Texture2D::initWithString, then Device::getTextureDataForText) reads.
#include <string>

#include "math/Color.h"
#include "math/Size.h"

namespace e2d {

enum class TextHAlignment {
    LEFT = 0,
    CENTER = 1,
    RIGHT = 2,
};

enum class TextVAlignment {
    TOP = 0,
    CENTER = 1,
    BOTTOM = 2,
};

// Literal defaults: a definition may be built during static initialisation.
struct FontShadow {
    bool _shadowEnabled = false;
    Size _shadowOffset;
    float _shadowBlur = 0.0f;
    float _shadowOpacity = 0.0f;
};

struct FontStroke {
    bool _strokeEnabled = false;
    Color3B _strokeColor{0, 0, 0};
    float _strokeSize = 0.0f;
};

struct FontDefinition {
    std::string _fontName;
    // Points.
    int _fontSize = 0;
    TextHAlignment _alignment = TextHAlignment::CENTER;
    TextVAlignment _vertAlignment = TextVAlignment::TOP;
    // The box the text is laid out in; a zero side is as large as the text.
    Size _dimensions;
    Color3B _fontFillColor{255, 255, 255};
    FontShadow _shadow;
    FontStroke _stroke;
};

} // namespace e2d
