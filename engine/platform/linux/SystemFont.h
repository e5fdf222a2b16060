#pragma once
// System-font text on Linux: a font family found through fontconfig and drawn with
// FreeType. Characters the family lacks (Chinese texts in a Latin family) are drawn with
// the closest installed font that has them.
#include <memory>
#include <string>
#include <vector>

#include "math/Color.h"

namespace e2d {

class SystemFontFaces;
class SystemFontGlyphs;
struct SystemFontGlyph;

// One laid-out line: its characters and its width in pixels (trailing spaces not counted).
struct SystemTextLine {
    std::u32string text;
    float width = 0.0f;
};

struct SystemTextLayout {
    std::vector<SystemTextLine> lines;
    float width = 0.0f;       // the widest line
    float lineHeight = 0.0f;  // the font's line spacing
    float ascender = 0.0f;    // from a line's top to its baseline
};

// Where and how a layout is drawn into a premultiplied RGBA canvas (rows top first).
struct SystemTextPaint {
    // 0 left, 1 centre, 2 right: each line inside [0, boxWidth).
    int horizontalAlignment = 0;
    float boxWidth = 0.0f;
    // The first line's top, in rows from the canvas's top.
    float top = 0.0f;
    Color3B fill{255, 255, 255};
    // An outline of this width (pixels) drawn under the fill when enabled.
    bool stroke = false;
    Color3B strokeColor{0, 0, 0};
    float strokeSize = 0.0f;
};

class SystemFont {
public:
    // The family at a size in pixels; a family that is not installed is replaced by the
    // system font (one log line per family). Null, with a log line, when there is no font.
    static std::unique_ptr<SystemFont> open(const std::string& family, int pixelSize);
    ~SystemFont();

    // The family actually drawn with.
    const std::string& getFamily() const { return _family; }
    bool isRequestedFamily() const { return _exact; }

    // Word-wrapped lines no wider than maxWidth (0 or less: unbounded); "\n" breaks a line.
    // Breaks fall after spaces and around CJK characters; a word wider than the line is
    // broken between characters.
    SystemTextLayout layout(const std::u32string& text, float maxWidth);

    void draw(const SystemTextLayout& layout, const SystemTextPaint& paint, unsigned char* rgba, int width,
              int height);

private:
    SystemFont() = default;
    float advance(char32_t ch);
    // The character's glyph at the font's size, loaded once for the layout and every pass of
    // the drawing; null when it cannot be loaded.
    const SystemFontGlyph* glyphOf(char32_t drawn);

    std::shared_ptr<SystemFontFaces> _faces;
    std::unique_ptr<SystemFontGlyphs> _glyphs;
    std::string _family;
    bool _exact = false;
    int _pixelSize = 0;
};

} // namespace e2d
