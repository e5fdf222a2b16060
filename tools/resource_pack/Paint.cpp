/*
 * Draws anti-aliased shapes by asking, for each pixel, how far its centre lies from the shape's
 * edge. Region builders pair a signed distance function with a bounding box, and brushes give a
 * colour for a position. paint joins the two on a canvas, visiting only the pixels near the box,
 * so a box that is too small cuts the shape off. paintSolid layers several such passes, and a
 * repeatable number source and a text hash complete the set.
 */
#include "Paint.h"

#include <algorithm>
#include <cmath>

namespace pack {
namespace {

// Works in float so that b may be smaller than a, and rounds to nearest: 10 to 20 at 0.25 is 12.5,
// giving 13. t must lie in 0 to 1, or the result may not fit a byte.
uint8_t lerpByte(uint8_t a, uint8_t b, float t)
{
    return static_cast<uint8_t>(
        std::lround(static_cast<float>(a) + (static_cast<float>(b) - static_cast<float>(a)) * t));
}

// Projects the point onto the line and clamps to the segment's ends. From (0,0) to (10,0), the
// point (13,4) gives t = 1.3, clamped to 1, and distance 5. If both ends coincide, t stays 0 and
// the distance is to that point.
float segmentDistance(float px, float py, Point a, Point b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    float t = len2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = px - (a.x + t * dx), ey = py - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

Brush Brush::plain(const Rgba& c)
{
    Brush b;
    b.from = b.to = c;
    return b;
}

Brush Brush::vertical(const Rgba& top, const Rgba& bottom, float y0, float y1)
{
    // Both points have x 0, so the colour depends on y alone.
    return linear(top, bottom, {0, y0}, {0, y1});
}

Brush Brush::linear(const Rgba& start, const Rgba& end, Point from, Point to)
{
    Brush b;
    b.kind = Kind::Linear;
    b.from = start;
    b.to = end;
    b.a = from;
    b.b = to;
    return b;
}

Brush Brush::radial(const Rgba& centre, const Rgba& edge, Point at, float radius)
{
    Brush b;
    b.kind = Kind::Radial;
    b.from = centre;
    b.to = edge;
    b.a = at;
    // The radius travels in b.x; the small minimum keeps at() from dividing by zero.
    b.b = {std::max(radius, 0.001f), 0};
    return b;
}

Rgba Brush::at(float x, float y) const
{
    float t = 0;
    if (kind == Kind::Linear) {
        const float dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        t = len2 > 0 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0;
    } else if (kind == Kind::Radial) {
        t = std::hypot(x - a.x, y - a.y) / b.x;
    } else {
        return from;
    }
    // Positions beyond either end take that end's colour. The clamp also keeps t in the range that
    // lerpByte needs.
    return mix(from, to, std::clamp(t, 0.0f, 1.0f));
}

Region Region::circle(float cx, float cy, float r)
{
    return {[=](float x, float y) { return std::hypot(x - cx, y - cy) - r; }, cx - r, cy - r, cx + r, cy + r};
}

Region Region::ellipse(float cx, float cy, float rx, float ry)
{
    // The minimum of half a pixel keeps the divisions below away from zero.
    rx = std::max(rx, 0.5f);
    ry = std::max(ry, 0.5f);
    // Distance scaled by the nearer radius: close enough for edges a pixel wide.
    const float k = std::min(rx, ry);
    // With radii 20 and 10, a point 22 to the right of the centre gives (1.1 - 1) * 10 = 1, though
    // it is really 2 away; the sign and the zero line are exact.
    return {[=](float x, float y) {
                const float nx = (x - cx) / rx, ny = (y - cy) / ry;
                return (std::sqrt(nx * nx + ny * ny) - 1.0f) * k;
            },
        cx - rx, cy - ry, cx + rx, cy + ry};
}

Region Region::roundRect(float x, float y, float w, float h, float radius)
{
    // A radius over half the shorter side would make the inner box negative; at the limit a square
    // becomes a circle.
    radius = std::clamp(radius, 0.0f, std::min(w, h) / 2);
    const float cx = x + w / 2, cy = y + h / 2, hx = w / 2 - radius, hy = h / 2 - radius;
    return {[=](float px, float py) {
                // Measures from an inner box shrunk by the radius. For a 100 by 40 rectangle at
                // the origin with radius 10, the point (105,20) gives qx 15 and qy -10, so 15 + 0
                // - 10 = 5 outside. The second term counts only inside the inner box.
                const float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
                const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
                return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
            },
        x, y, x + w, y + h};
}

Region Region::capsule(Point a, Point b, float radius)
{
    return {[=](float x, float y) { return segmentDistance(x, y, a, b) - radius; }, std::min(a.x, b.x) - radius,
        std::min(a.y, b.y) - radius, std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
}

Region Region::polygon(std::vector<Point> points)
{
    Region s;
    if (points.size() < 3) {
        // Fewer than three points enclose nothing: the huge distance gives zero coverage
        // everywhere.
        s.distance = [](float, float) { return 1e9f; };
        return s;
    }
    s.left = s.right = points[0].x;
    s.top = s.bottom = points[0].y;
    for (const Point& p : points) {
        s.left = std::min(s.left, p.x);
        s.right = std::max(s.right, p.x);
        s.top = std::min(s.top, p.y);
        s.bottom = std::max(s.bottom, p.y);
    }
    // The points move into the function, so the box has to be worked out before this.
    s.distance = [pts = std::move(points)](float x, float y) {
        float best = 1e9f;
        bool inside = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            best = std::min(best, segmentDistance(x, y, pts[j], pts[i]));
            // Each edge crossed by a ray to the right flips the state, so doubly enclosed areas
            // count as outside. The first test passes only when the ends lie on different sides of
            // y, so the division cannot be by zero.
            if ((pts[i].y > y) != (pts[j].y > y) &&
                x < (pts[j].x - pts[i].x) * (y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
                inside = !inside;
        }
        return inside ? -best : best;
    };
    return s;
}

Region Region::star(float cx, float cy, float outer, float inner, int points, float turn)
{
    std::vector<Point> pts;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 ? inner : outer;
        // Starts a quarter turn back, which is up because y grows downwards. Five spikes make ten
        // corners, 36 degrees apart, alternating between the outer and the inner radius.
        const float a = -kTau / 4 + turn + static_cast<float>(i) * kTau / 2 / static_cast<float>(points);
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return polygon(std::move(pts));
}

Region Region::below(std::function<float(float)> top, float x0, float x1, float floor)
{
    // Looks at the curve every 4 pixels to find the box's top; the 2 pixels added below leave room
    // for a crest between samples.
    float highest = floor;
    for (float x = x0; x <= x1; x += 4)
        highest = std::min(highest, top(x));
    return {[=](float x, float y) {
                const float d = top(x) - y;
                // The largest of the four values is negative only where all limits hold. The
                // distance to the curve is measured straight down, not at right angles to it.
                return std::max({d, x0 - x, x - x1, y - floor});
            },
        x0, highest - 2, x1, floor};
}

Rgba mix(const Rgba& a, const Rgba& b, float t)
{
    return {lerpByte(a.r, b.r, t), lerpByte(a.g, b.g, t), lerpByte(a.b, b.b, t), lerpByte(a.a, b.a, t)};
}

Rgba lighter(const Rgba& c, float amount) { return mix(c, Rgba{255, 255, 255, c.a}, amount); }

Rgba darker(const Rgba& c, float amount) { return mix(c, Rgba{0, 0, 0, c.a}, amount); }

Rgba withAlpha(const Rgba& c, uint8_t alpha) { return {c.r, c.g, c.b, alpha}; }

void paint(Canvas& canvas, const Region& shape, const Brush& brush, float grow)
{
    // The extra pixel leaves room for the soft edge, and the limits keep the loop on the canvas.
    const int x0 = std::max(0, static_cast<int>(std::floor(shape.left - grow - 1)));
    const int y0 = std::max(0, static_cast<int>(std::floor(shape.top - grow - 1)));
    const int x1 = std::min(canvas.width() - 1, static_cast<int>(std::ceil(shape.right + grow + 1)));
    const int y1 = std::min(canvas.height() - 1, static_cast<int>(std::ceil(shape.bottom + grow + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            // A pixel centre on the edge is half covered; half a pixel further in it is full, half
            // a pixel further out empty. Growing by 3 moves that edge 3 pixels outwards.
            const float coverage = std::clamp(0.5f - (shape.distance(px, py) - grow), 0.0f, 1.0f);
            if (coverage > 0)
                canvas.blend(x, y, brush.at(px, py), coverage);
        }
    }
}

void paintSolid(Canvas& canvas, const Region& shape, const Rgba& colour, float outline)
{
    // Painted first, so that the body covers its middle and only the rim shows.
    if (outline > 0)
        paint(canvas, shape, Brush::plain(withAlpha(darker(colour, 0.6f), colour.a)), outline);
    paint(canvas, shape, Brush::vertical(lighter(colour, 0.25f), darker(colour, 0.2f), shape.top, shape.bottom));
    // The gloss: a lighter band over the upper part, inside the shape.
    const float h = shape.bottom - shape.top;
    Region gloss = shape;
    const auto inner = shape.distance;
    const float cut = shape.top + h * 0.45f;
    // Adding 2 insets the gloss by two pixels, and the maximum keeps only what lies above the cut:
    // for a shape 100 high, the upper 45. The original distance is copied first because this
    // assignment replaces the one in gloss.
    gloss.distance = [inner, cut](float x, float y) { return std::max(inner(x, y) + 2.0f, y - cut); };
    gloss.bottom = cut;
    paint(canvas, gloss,
        Brush::vertical(
            withAlpha(Rgba{255, 255, 255, 255}, 90), withAlpha(Rgba{255, 255, 255, 255}, 10), shape.top, cut));
}

float Scatter::next()
{
    // xorshift32: the same sequence on every machine.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 17;
    m_state ^= m_state << 5;
    // Dropping 8 bits leaves 24, which a float holds exactly, so the quotient stays below 1. The
    // state must not be zero, since the shifts would keep it there; the constructor turns a zero
    // seed into 1.
    return static_cast<float>(m_state >> 8) / 16777216.0f;
}

uint32_t hashText(const std::string& text)
{
    uint32_t h = 2166136261u;
    // Reading bytes as unsigned gives the same hash whether char is signed or not, which matters
    // for non-ASCII text. The multiplication wraps at 32 bits by design.
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

} // namespace pack
