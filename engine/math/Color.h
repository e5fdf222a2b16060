/*
 * Defines three plain colour structs: bytes without alpha, bytes with alpha, and floats with
 * alpha. Byte colours map to floats by dividing by 255 and back by multiplying and truncating. The
 * single-argument conversions between types are explicit, so a change of precision or a lost alpha
 * has to be written out by the caller.
 */
#pragma once
// Byte and float colours.
#include <cstdint>

namespace e2d {

// Color3B refers to Color4B before that type is complete, so the members that read its fields are
// defined in Color.cpp.
struct Color4B;
struct Color4F;

struct Color3B {
    uint8_t r;
    uint8_t g;
    uint8_t b;

    Color3B() : r(0), g(0), b(0) {}
    Color3B(uint8_t rr, uint8_t gg, uint8_t bb) : r(rr), g(gg), b(bb) {}
    // Drops the alpha without blending it into r, g or b.
    explicit Color3B(const Color4B& color);

    bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    bool operator!=(const Color3B& o) const { return !(*this == o); }
    // Against a Color4B: equal only when r, g, b match and its alpha is 255.
    bool operator==(const Color4B& o) const;
    // Also true for matching r, g, b when the alpha is below 255: red differs from (255, 0, 0,
    // 128).
    bool operator!=(const Color4B& o) const;

    // Static members take no space in the objects, which hold just their component bytes.
    static const Color3B WHITE;
    static const Color3B YELLOW;
    static const Color3B BLUE;
    static const Color3B GREEN;
    static const Color3B RED;
    static const Color3B MAGENTA;
    static const Color3B BLACK;
    static const Color3B ORANGE;
    static const Color3B GRAY;
};

struct Color4B {
    uint8_t r;
    uint8_t g;
    uint8_t b;
    uint8_t a;

    // The default is fully transparent black, with alpha 0, unlike BLACK, whose alpha is 255.
    Color4B() : r(0), g(0), b(0), a(0) {}
    Color4B(uint8_t rr, uint8_t gg, uint8_t bb, uint8_t aa) : r(rr), g(gg), b(bb), a(aa) {}
    Color4B(const Color3B& color, uint8_t aa) : r(color.r), g(color.g), b(color.b), a(aa) {}
    // Each component x 255, truncated.
    explicit Color4B(const Color4F& color);

    bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE;
    static const Color4B YELLOW;
    static const Color4B BLUE;
    static const Color4B GREEN;
    static const Color4B RED;
    static const Color4B MAGENTA;
    static const Color4B BLACK;
    static const Color4B ORANGE;
    static const Color4B GRAY;
};

// Components run from 0 to 1 by convention; the constructors store what they are given without
// clamping.
struct Color4F {
    float r;
    float g;
    float b;
    float a;

    Color4F() : r(0.0f), g(0.0f), b(0.0f), a(0.0f) {}
    Color4F(float rr, float gg, float bb, float aa) : r(rr), g(gg), b(bb), a(aa) {}
    // Dividing by 255.0f forces float arithmetic; an integer division would give 0 for everything
    // below 255.
    Color4F(const Color3B& c, float aa) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(aa) {}
    explicit Color4F(const Color4B& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    // Compares exactly, with no tolerance: a byte of 127 becomes about 0.498 and so differs from
    // 0.5.
    bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const Color4F& o) const { return !(*this == o); }

    static const Color4F WHITE;
    static const Color4F YELLOW;
    static const Color4F BLUE;
    static const Color4F GREEN;
    static const Color4F RED;
    static const Color4F MAGENTA;
    static const Color4F BLACK;
    static const Color4F ORANGE;
    static const Color4F GRAY;
};

// Older names of the Color3B constants.
extern const Color3B e2dWHITE;
// extern is needed because a const at namespace scope is otherwise private to each source file;
// the single definitions are in Color.cpp.
extern const Color3B e2dYELLOW;
extern const Color3B e2dBLUE;
extern const Color3B e2dGREEN;
extern const Color3B e2dRED;
extern const Color3B e2dMAGENTA;
extern const Color3B e2dBLACK;
extern const Color3B e2dORANGE;
extern const Color3B e2dGRAY;

} // namespace e2d
