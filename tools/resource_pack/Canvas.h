#pragma once
// An RGBA8 picture in memory with its basic fills and blends.
#include <cstdint>
#include <string>
#include <vector>

namespace pack {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// "#rrggbb" or "#rrggbbaa"; false for anything else.
bool parseColour(const std::string& text, Rgba& out);
// A stable, fairly saturated colour chosen from the name, so that each file looks different.
Rgba colourForName(const std::string& name);
// Black or white, whichever reads better on the given colour.
Rgba labelColourOn(const Rgba& background);

// A rectangle of a picture in pixels, top-down.
struct WordBox {
    int x = 0, y = 0, w = 0, h = 0;
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    const std::vector<uint8_t>& pixels() const { return m_pixels; }

    void fill(const Rgba& c);
    void fillRect(int x, int y, int w, int h, const Rgba& c);
    void fillEllipse(int x, int y, int w, int h, const Rgba& c);
    void fillRoundRect(int x, int y, int w, int h, int radius, const Rgba& c);
    void strokeRect(int x, int y, int w, int h, const Rgba& c);
    // Blends colour c through an 8-bit coverage mask placed with its top-left at (x, y).
    void blendMask(int x, int y, int w, int h, int pitch, const uint8_t* coverage, const Rgba& c);
    // Copies another canvas in (no blending), clipped to this one.
    void paste(const Canvas& from, int x, int y);
    // Source-over of one pixel at a coverage from 0 to 1.
    void blend(int x, int y, const Rgba& c, float coverage);
    // Source-over of a whole canvas placed at (x, y).
    void compose(const Canvas& from, int x, int y);
    Rgba pixel(int x, int y) const;

    // Where words were written on the picture: the layout checks of the scenes read them.
    void markWords(const WordBox& box) { m_words.push_back(box); }
    const std::vector<WordBox>& wordBoxes() const { return m_words; }

private:
    void put(int x, int y, const Rgba& c);
    int m_width, m_height;
    std::vector<uint8_t> m_pixels;
    std::vector<WordBox> m_words;
};

// Whether the picture is one flat colour: its pixels of at least half opacity (where a shape's
// soft edge does not count) all have the same red, green and blue. A clear picture has none.
bool isFlat(const Canvas& canvas);
// Whether no pixel of the picture reaches half opacity.
bool isClear(const Canvas& canvas);

}  // namespace pack
