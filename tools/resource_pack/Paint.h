#pragma once
// Anti-aliased vector drawing on a canvas: shapes described by their signed distance, filled
// with a plain colour or a gradient, grown for outlines, and blended source-over.
#include <functional>
#include <vector>

#include "Canvas.h"

namespace pack {

struct Point {
    float x = 0, y = 0;
};

constexpr float kTau = 6.28318530718f;
constexpr Rgba kWhite{255, 255, 255, 255};
// The dark brown of outlines, eyes and marks.
constexpr Rgba kInk{40, 28, 20, 255};

// A colour by position: plain, a linear gradient between two points, or a radial one.
struct Brush {
    enum class Kind { Plain, Linear, Radial };
    Kind kind = Kind::Plain;
    Rgba from, to;
    Point a, b; // linear: from a to b; radial: a is the centre, b.x the radius

    static Brush plain(const Rgba& c);
    static Brush vertical(const Rgba& top, const Rgba& bottom, float y0, float y1);
    static Brush linear(const Rgba& start, const Rgba& end, Point from, Point to);
    static Brush radial(const Rgba& centre, const Rgba& edge, Point at, float radius);
    Rgba at(float x, float y) const;
};

// A region: its signed distance (negative inside, in pixels) and the box that holds it.
struct Region {
    std::function<float(float, float)> distance;
    float left = 0, top = 0, right = 0, bottom = 0;

    static Region circle(float cx, float cy, float r);
    static Region ellipse(float cx, float cy, float rx, float ry);
    static Region roundRect(float x, float y, float w, float h, float radius);
    static Region capsule(Point a, Point b, float radius);
    static Region polygon(std::vector<Point> points);
    // A star or a burst of `points` spikes, the first pointing up.
    static Region star(float cx, float cy, float outer, float inner, int points, float turn = 0);
    // The area between two x-extents under a curve: y = top(x) down to the bottom edge `floor`.
    static Region below(std::function<float(float)> top, float x0, float x1, float floor);
};

Rgba mix(const Rgba& a, const Rgba& b, float t);
Rgba lighter(const Rgba& c, float amount);
Rgba darker(const Rgba& c, float amount);
Rgba withAlpha(const Rgba& c, uint8_t alpha);

// Blends the brush over the shape grown by `grow` pixels (an outline is the shape grown,
// painted before the shape itself).
void paint(Canvas& canvas, const Region& shape, const Brush& brush, float grow = 0);
// The shape with a dark outline, a gradient from a lighter top to a darker bottom and a
// soft gloss on its upper half: the house look of every solid thing.
void paintSolid(Canvas& canvas, const Region& shape, const Rgba& colour, float outline);

// A small deterministic random source for scattered details (stars, stones, grass).
class Scatter {
public:
    explicit Scatter(uint32_t seed)
        : m_state(seed ? seed : 1u)
    {
    }
    float next(); // in [0, 1)
    float between(float lo, float hi) { return lo + (hi - lo) * next(); }

private:
    uint32_t m_state;
};

uint32_t hashText(const std::string& text);

} // namespace pack
