#pragma once
// Draws text with FreeType from a font that fontconfig finds on this machine.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Canvas.h"

namespace pack {

struct Glyph {
    uint32_t code = 0;
    int width = 0, height = 0;    // bitmap size in pixels
    int left = 0, top = 0;        // bearing: bitmap's left edge and top above the baseline
    int advance = 0;              // pen advance in pixels
    std::vector<uint8_t> coverage;  // width * height bytes
};

class TextPainter {
public:
    // Opens the best match of the fontconfig pattern (for instance "sans-serif"); null
    // (with a message) when none can be loaded.
    static std::unique_ptr<TextPainter> open(const std::string& pattern);
    ~TextPainter();

    const std::string& fontPath() const { return m_path; }
    // Rendered glyph at a pixel size; false when the font cannot render the character.
    bool glyph(uint32_t code, int pixelSize, Glyph& out);
    // Ascender and descender (positive down) of the face at a pixel size.
    void metrics(int pixelSize, int& ascender, int& descender);
    // Width of a line of text.
    int measure(const std::string& utf8, int pixelSize);
    // Draws one line with its baseline at y, starting at x.
    void draw(Canvas& canvas, const std::string& utf8, int pixelSize, int x, int baseline, const Rgba& colour);
    // Draws the text centred in the canvas at the largest size (up to maxSize) that fits
    // within 90 % of its width; nothing when even minSize does not fit.
    void label(Canvas& canvas, const std::string& utf8, int maxSize, int minSize, const Rgba& colour);

    // Draws the lines (split at "\n") centred in the box at the largest size up to maxSize that
    // fits, each glyph in `fill` over an outline of `outlineWidth` pixels; false when even
    // the smallest legible size does not fit.
    bool caption(Canvas& canvas, const std::string& utf8, int x, int y, int w, int h, int maxSize, const Rgba& fill,
        const Rgba& outline, int outlineWidth);

private:
    TextPainter() = default;
    struct Face;
    std::unique_ptr<Face> m_face;
    std::string m_path;
};

// Code points of a UTF-8 text; invalid bytes become U+FFFD.
std::vector<uint32_t> decodeUtf8(const std::string& text);

}  // namespace pack
