#pragma once
// What the engine asks of the device: the screen's density, the accelerometer switch and
// system-font text drawn into an RGBA bitmap (what system-font labels show).
#include <string>

#include "base/Data.h"
#include "math/Size.h"

namespace e2d {

struct FontDefinition;

class Device {
public:
    // Low four bits: horizontal (2 right, 3 centre, otherwise left); the next four:
    // vertical (1 top, 3 centre, otherwise bottom).
    enum class TextAlign {
        CENTER = 0x33,
        TOP = 0x13,
        TOP_RIGHT = 0x12,
        RIGHT = 0x32,
        BOTTOM_RIGHT = 0x22,
        BOTTOM = 0x23,
        BOTTOM_LEFT = 0x21,
        LEFT = 0x31,
        TOP_LEFT = 0x11,
    };

    // Dots per inch: the screen scale times 132 on a tablet, 163 on a phone; computed once.
    static int getDPI();

    static void setAccelerometerEnabled(bool isEnabled);
    static void setAccelerometerInterval(float interval);

    // The text drawn with the definition's font name, size, dimensions, fill colour and
    // stroke: premultiplied RGBA, rows top first, one pixel per point. On failure an
    // empty Data, and the outputs are left alone.
    static Data getTextureDataForText(const char* text, const FontDefinition& textDefinition, TextAlign align,
                                      int& width, int& height, bool& hasPremultipliedAlpha);

    // The family a font name stands for: its last path component without its extension.
    static std::string fontFamilyOf(const std::string& fontName);
    // The text's size drawn with the font at the size in points, word-wrapped inside the
    // constraint (a side of 0 or less is unbounded), both sides rounded up. Zero when the
    // text cannot be measured.
    static Size calculateStringSize(const char* text, const std::string& fontName, int fontSize,
                                    const Size& constraint);

private:
    Device() = delete;
};

} // namespace e2d
