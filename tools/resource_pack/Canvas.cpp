/*
 * Keeps a picture as one row-major byte vector, four bytes a pixel, and draws into it pixel by
 * pixel. The fills and paste go through put, which replaces the old pixel, alpha included, while
 * blendMask and compose go through blend, which mixes with what is there. Both drop pixels outside
 * the picture, so a shape may hang over its edges. The free functions turn text into colours and
 * judge a finished picture by its bytes.
 */
#include "Canvas.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace pack {

// Walks the digit pairs after the '#': for "#ff8000" i is 0, 2 and 4, giving 255, 128 and 0, and
// alpha keeps its preset 255. out is written only after every digit has been read, so a failed
// call leaves it as it was.
bool parseColour(const std::string& text, Rgba& out)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned byte = 0;
        for (size_t k = 1; k <= 2; ++k) {
            char ch = text[i + k];
            int d = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                                                      : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10 : -1;
            if (d < 0) return false;
            byte = byte * 16 + static_cast<unsigned>(d);
        }
        v[i / 2] = byte;
    }
    out = {static_cast<uint8_t>(v[0]), static_cast<uint8_t>(v[1]), static_cast<uint8_t>(v[2]),
           static_cast<uint8_t>(v[3])};
    return true;
}

Rgba colourForName(const std::string& name)
{
    uint32_t h = 2166136261u;  // FNV-1a: stable across runs and machines
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    // Hue from the hash, fixed saturation and value.
    const float hue = static_cast<float>(h % 360u) / 60.0f;
    // hue runs from 0 to just under 6, so sector is 0 to 5. A hash remainder of 90 gives hue 1.5,
    // sector 1 and f 0.5, and from them the bytes 151, 216 and 86.
    const int sector = static_cast<int>(hue);
    const float f = hue - static_cast<float>(sector);
    const float v = 0.85f, s = 0.6f;
    const float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    float r = v, g = t, b = p;
    switch (sector % 6) {
    case 0: r = v; g = t; b = p; break;
    case 1: r = q; g = v; b = p; break;
    case 2: r = p; g = v; b = t; break;
    case 3: r = p; g = q; b = v; break;
    case 4: r = t; g = p; b = v; break;
    default: r = v; g = p; b = q; break;
    }
    return {static_cast<uint8_t>(r * 255), static_cast<uint8_t>(g * 255), static_cast<uint8_t>(b * 255), 255};
}

Rgba labelColourOn(const Rgba& c)
{
    // The weights add up to 1000, so luma stays within 0 to 255: pure green gives 149 and a black
    // label, pure red 76 and a white one.
    const int luma = (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
    return luma > 140 ? Rgba{0, 0, 0, 255} : Rgba{255, 255, 255, 255};
}

// A size below 1 becomes 1, so there is at least one pixel, and all start transparent. m_pixels is
// sized from the two clamped members, which must stay declared before it.
Canvas::Canvas(int width, int height)
    : m_width(width > 0 ? width : 1), m_height(height > 0 ? height : 1),
      m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4, 0)
{
}

void Canvas::put(int x, int y, const Rgba& c)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

void Canvas::fill(const Rgba& c) { fillRect(0, 0, m_width, m_height, c); }

void Canvas::fillRect(int x, int y, int w, int h, const Rgba& c)
{
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) put(i, j, c);
}

void Canvas::fillEllipse(int x, int y, int w, int h, const Rgba& c)
{
    const double rx = w / 2.0, ry = h / 2.0, cx = x + rx, cy = y + ry;
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            // Measured at pixel centres: in a 4 by 4 box the corner gives 0.5625 + 0.5625, over 1,
            // and is left out, while its neighbour gives 0.0625 + 0.5625 and is drawn.
            const double dx = (i + 0.5 - cx) / rx, dy = (j + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) put(i, j, c);
        }
    }
}

void Canvas::fillRoundRect(int x, int y, int w, int h, int radius, const Rgba& c)
{
    radius = std::min(radius, std::min(w, h) / 2);
    for (int j = y; j < y + h; ++j) {
        for (int i = x; i < x + w; ++i) {
            // The nearest corner centre, or the pixel itself between them. With x 0, w 10 and
            // radius 3, column 0 is measured from 3 and column 9 from 6.
            const int cx = i < x + radius ? x + radius : i >= x + w - radius ? x + w - radius - 1 : i;
            const int cy = j < y + radius ? y + radius : j >= y + h - radius ? y + h - radius - 1 : j;
            const int dx = i - cx, dy = j - cy;
            if (dx * dx + dy * dy <= radius * radius) put(i, j, c);
        }
    }
}

void Canvas::strokeRect(int x, int y, int w, int h, const Rgba& c)
{
    fillRect(x, y, w, 1, c);
    fillRect(x, y + h - 1, w, 1, c);
    fillRect(x, y, 1, h, c);
    fillRect(x + w - 1, y, 1, h, c);
}

void Canvas::blendMask(int x, int y, int w, int h, int pitch, const uint8_t* coverage, const Rgba& c)
{
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            blend(x + i, y + j, c, static_cast<float>(coverage[j * pitch + i]) / 255.0f);
}

// Clear source pixels are copied too and wipe out what lies beneath; compose skips them.
void Canvas::paste(const Canvas& from, int x, int y)
{
    for (int j = 0; j < from.height(); ++j) {
        for (int i = 0; i < from.width(); ++i) {
            const uint8_t* s = &from.m_pixels[(static_cast<size_t>(j) * static_cast<size_t>(from.width()) + static_cast<size_t>(i)) * 4];
            put(x + i, y + j, Rgba{s[0], s[1], s[2], s[3]});
        }
    }
}

void Canvas::blend(int x, int y, const Rgba& c, float coverage)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0)
        return;
    const unsigned a = static_cast<unsigned>(std::min(1.0f, coverage) * static_cast<float>(c.a) + 0.5f);
    if (a == 0)
        return;
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    // With a and da both 128, outA is 128 + 63 = 191. A channel of 255 over 0 then comes to 170,
    // because the sum is divided by outA again: the stored colours are not premultiplied.
    const unsigned da = p[3], outA = a + da * (255 - a) / 255;
    // outA is rounded down, so a full channel over a full one can come to 256: held at 255.
    auto over = [&](uint8_t src, uint8_t dst) {
        return static_cast<uint8_t>(outA ? std::min(255u, (src * a + dst * da * (255 - a) / 255) / outA) : 0);
    };
    p[0] = over(c.r, p[0]);
    p[1] = over(c.g, p[1]);
    p[2] = over(c.b, p[2]);
    p[3] = static_cast<uint8_t>(outA);
}

void Canvas::compose(const Canvas& from, int x, int y)
{
    for (int j = 0; j < from.height(); ++j)
        for (int i = 0; i < from.width(); ++i) {
            const Rgba c = from.pixel(i, j);
            if (c.a)
                blend(x + i, y + j, c, 1.0f);
        }
}

Rgba Canvas::pixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return {0, 0, 0, 0};
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

bool isFlat(const Canvas& canvas)
{
    const std::vector<uint8_t>& p = canvas.pixels();
    bool seen = false;
    uint8_t r = 0, g = 0, b = 0;
    for (size_t i = 0; i + 3 < p.size(); i += 4) {
        if (p[i + 3] < 128)
            continue;
        if (!seen) {
            seen = true;
            r = p[i];
            g = p[i + 1];
            b = p[i + 2];
        } else if (p[i] != r || p[i + 1] != g || p[i + 2] != b) {
            return false;
        }
    }
    return seen;
}

bool isClear(const Canvas& canvas)
{
    const std::vector<uint8_t>& p = canvas.pixels();
    for (size_t i = 3; i < p.size(); i += 4)
        if (p[i] >= 128)
            return false;
    return true;
}

}  // namespace pack
