/*
 * Defines the conversions and comparisons that need more than one colour type, then the named
 * constants of each type. The byte and float constants are written out separately instead of being
 * converted from each other.
 */
#include "math/Color.h"

namespace e2d {

Color3B::Color3B(const Color4B& color) : r(color.r), g(color.g), b(color.b) {}

bool Color3B::operator==(const Color4B& o) const
{
    return r == o.r && g == o.g && b == o.b && o.a == 255;
}

bool Color3B::operator!=(const Color4B& o) const
{
    return !(*this == o);
}

// Nothing is clamped, so components must lie in 0..1; a product that does not fit a byte has no
// defined conversion. Truncation turns 0.5 into 127 (from 127.5).
Color4B::Color4B(const Color4F& color)
    : r(static_cast<uint8_t>(color.r * 255))
    , g(static_cast<uint8_t>(color.g * 255))
    , b(static_cast<uint8_t>(color.b * 255))
    , a(static_cast<uint8_t>(color.a * 255))
{
}

const Color3B Color3B::WHITE(255, 255, 255);
const Color3B Color3B::YELLOW(255, 255, 0);
const Color3B Color3B::GREEN(0, 255, 0);
const Color3B Color3B::BLUE(0, 0, 255);
const Color3B Color3B::RED(255, 0, 0);
const Color3B Color3B::MAGENTA(255, 0, 255);
const Color3B Color3B::BLACK(0, 0, 0);
const Color3B Color3B::ORANGE(255, 127, 0);
// Converting the float GRAY gives 165 (0.65 x 255 = 165.75, truncated), not the 166 used here, so
// the two do not compare equal.
const Color3B Color3B::GRAY(166, 166, 166);

const Color4B Color4B::WHITE(255, 255, 255, 255);
const Color4B Color4B::YELLOW(255, 255, 0, 255);
const Color4B Color4B::GREEN(0, 255, 0, 255);
const Color4B Color4B::BLUE(0, 0, 255, 255);
const Color4B Color4B::RED(255, 0, 0, 255);
const Color4B Color4B::MAGENTA(255, 0, 255, 255);
const Color4B Color4B::BLACK(0, 0, 0, 255);
const Color4B Color4B::ORANGE(255, 127, 0, 255);
const Color4B Color4B::GRAY(166, 166, 166, 255);

const Color4F Color4F::WHITE(1, 1, 1, 1);
const Color4F Color4F::YELLOW(1, 1, 0, 1);
const Color4F Color4F::GREEN(0, 1, 0, 1);
const Color4F Color4F::BLUE(0, 0, 1, 1);
const Color4F Color4F::RED(1, 0, 0, 1);
const Color4F Color4F::MAGENTA(1, 0, 1, 1);
const Color4F Color4F::BLACK(0, 0, 0, 1);
const Color4F Color4F::ORANGE(1, 0.5f, 0, 1);
const Color4F Color4F::GRAY(0.65f, 0.65f, 0.65f, 1);

// The older names take their values from the constants above.
const Color3B e2dWHITE = Color3B::WHITE;
// These copies must stay below the constants they read, because initialisation within one source
// file follows the order of definition.
const Color3B e2dYELLOW = Color3B::YELLOW;
const Color3B e2dGREEN = Color3B::GREEN;
const Color3B e2dBLUE = Color3B::BLUE;
const Color3B e2dRED = Color3B::RED;
const Color3B e2dMAGENTA = Color3B::MAGENTA;
const Color3B e2dBLACK = Color3B::BLACK;
const Color3B e2dORANGE = Color3B::ORANGE;
const Color3B e2dGRAY = Color3B::GRAY;

} // namespace e2d
