// Controls, words, panels, icons, pictograms and the forty face masks.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Looks.h"

namespace pack {
namespace {

// Rows a list panel names below its title.
constexpr size_t kListRows = 4;

// The canvas sides are taken as floats so that layout fractions such as w * 0.08f are not cut to
// whole pixels before they are combined.
float fw(const Canvas& c) { return static_cast<float>(c.width()); }
float fh(const Canvas& c) { return static_cast<float>(c.height()); }

// Builds the coin from the rim inwards, each layer smaller than the one below: dark edge, shaded
// disc at 0.9 of r, a dark groove between 0.66 and 0.58, the inner face and a star. Swapping the
// layers would hide the inner ones.
void coin(Canvas& c, float cx, float cy, float r)
{
    const Rgba gold{240, 190, 40, 255};
    paint(c, Region::circle(cx, cy, r), Brush::plain(darker(gold, 0.55f)));
    paint(c, Region::circle(cx, cy, r * 0.9f),
        Brush::radial(lighter(gold, 0.5f), darker(gold, 0.15f), {cx - r * 0.3f, cy - r * 0.3f}, r * 1.3f));
    paint(c, Region::circle(cx, cy, r * 0.66f), Brush::plain(darker(gold, 0.3f)));
    paint(c, Region::circle(cx, cy, r * 0.58f), Brush::radial(lighter(gold, 0.3f), gold, {cx, cy - r * 0.2f}, r));
    paint(c, Region::star(cx, cy, r * 0.42f, r * 0.18f, 5), Brush::plain(lighter(gold, 0.7f)));
}

void gem(Canvas& c, float cx, float cy, float w, float h, const Rgba& base)
{
    const float top = cy - h / 2, mid = cy - h * 0.12f, bottom = cy + h / 2;
    const std::vector<Point> outer = {
        {cx - w * 0.3f, top}, {cx + w * 0.3f, top}, {cx + w / 2, mid}, {cx, bottom}, {cx - w / 2, mid}};
    // The darkened outline is painted first with an extra width that does not fall below 1 pixel,
    // then the same polygon is filled over it. The two facets come last and share the corner
    // points at mid, so they meet without a gap.
    paint(c, Region::polygon(outer), Brush::plain(darker(base, 0.6f)), std::max(1.0f, w / 30));
    paint(c, Region::polygon(outer), Brush::vertical(lighter(base, 0.45f), darker(base, 0.25f), top, bottom));
    paint(c,
        Region::polygon({{cx - w * 0.3f, top}, {cx + w * 0.3f, top}, {cx + w * 0.16f, mid}, {cx - w * 0.16f, mid}}),
        Brush::plain(withAlpha(lighter(base, 0.75f), 220)));
    paint(c, Region::polygon({{cx - w * 0.16f, mid}, {cx + w * 0.16f, mid}, {cx, bottom}}),
        Brush::plain(withAlpha(lighter(base, 0.3f), 200)));
}

void bolt(Canvas& c, float cx, float cy, float s, const Rgba& fill)
{
    // Corners are listed in order round the outline, as fractions of s from the centre. They run
    // from -0.5 to 0.5 vertically, so s is the bolt's full height.
    const std::vector<Point> p = {{cx + 0.10f * s, cy - 0.50f * s}, {cx - 0.30f * s, cy + 0.08f * s},
        {cx - 0.02f * s, cy + 0.08f * s}, {cx - 0.12f * s, cy + 0.50f * s}, {cx + 0.30f * s, cy - 0.10f * s},
        {cx + 0.02f * s, cy - 0.10f * s}};
    paint(c, Region::polygon(p), Brush::plain(darker(fill, 0.6f)), std::max(1.0f, s / 24));
    paint(c, Region::polygon(p), Brush::vertical(lighter(fill, 0.4f), fill, cy - s / 2, cy + s / 2));
}

void starShape(Canvas& c, float cx, float cy, float r, const Rgba& fill)
{
    // A dark star with a width of a tenth of r lies under the lit one. Both calls must keep the
    // same radii and point count, or the rim turns uneven.
    paint(c, Region::star(cx, cy, r, r * 0.45f, 5), Brush::plain(darker(fill, 0.55f)), std::max(1.0f, r / 10));
    paint(c, Region::star(cx, cy, r, r * 0.45f, 5),
        Brush::vertical(lighter(fill, 0.45f), darker(fill, 0.1f), cy - r, cy + r));
}

// Draws the shackle first and the body after it, so the body hides the lower ends of the two legs.
// The keyhole goes on last.
void padlock(Canvas& c, float cx, float cy, float s, const Rgba& body)
{
    // Used as a radius for the legs, so each is twice this thick. The floor of 1.5 keeps the
    // shackle visible on a small lock.
    const float lw = std::max(1.5f, s * 0.09f);
    paint(c, Region::capsule({cx - s * 0.2f, cy - s * 0.05f}, {cx - s * 0.2f, cy - s * 0.22f}, lw),
        Brush::plain(Rgba{200, 200, 210, 255}));
    paint(c, Region::capsule({cx + s * 0.2f, cy - s * 0.05f}, {cx + s * 0.2f, cy - s * 0.22f}, lw),
        Brush::plain(Rgba{200, 200, 210, 255}));
    // The shackle's arch.
    Region arch = Region::circle(cx, cy - s * 0.22f, s * 0.2f + lw);
    // A copy of the full disc's distance is kept, since the replacement assigned next calls it
    // twice.
    const auto outer = arch.distance;
    arch.distance = [=](float x, float y) {
        // The largest of three distances keeps what satisfies all of them: inside the outer
        // circle, outside the hole, and above the circle's centre. For s = 100, lw is 9, so the
        // arch runs from radius 11 to 29, exactly the span of the legs centred 20 to each side.
        return std::max({outer(x, y), -(outer(x, y) + 2 * lw), y - (cy - s * 0.22f)});
    };
    paint(c, arch, Brush::plain(Rgba{200, 200, 210, 255}));
    paintSolid(c, Region::roundRect(cx - s * 0.34f, cy - s * 0.08f, s * 0.68f, s * 0.52f, s * 0.08f), body,
        std::max(1.0f, s / 30));
    paint(c, Region::circle(cx, cy + s * 0.12f, s * 0.07f), Brush::plain(kInk));
    paint(c, Region::capsule({cx, cy + s * 0.14f}, {cx, cy + s * 0.28f}, s * 0.03f), Brush::plain(kInk));
}

} // namespace

// Paints a pictogram centred on (cx, cy), with s as the size its fractions refer to. The ink tints
// only some symbols; others, such as gold, diamond, strength and fire, keep their own colours
// whatever is passed. An unknown name returns false and paints nothing, and drawInterface does not
// check that result, so a misspelt name shows up as an empty badge.
bool drawSymbol(Canvas& c, const std::string& name, float cx, float cy, float s, const Rgba& ink)
{
    // Line width is 0.08 of s but at least 1.5: s = 100 gives 8, while s = 10 would give 0.8 and
    // is raised. Most uses halve it, because a capsule takes a radius.
    const float lw = std::max(1.5f, s * 0.08f);
    const Rgba dark = darker(ink, 0.7f);
    if (name == "missile") {
        // The two ends of the body, a at the tail and b at the nose, lie on a diagonal that points
        // up and right. The nose cone, fins and exhaust are all placed relative to them, so moving
        // an end carries its parts along.
        const Point a{cx - s * 0.36f, cy + s * 0.36f}, b{cx + s * 0.3f, cy - s * 0.3f};
        paint(c, Region::capsule(a, b, s * 0.12f), Brush::plain(ink));
        paint(c,
            Region::polygon({{b.x + s * 0.14f, b.y - s * 0.14f}, {b.x - s * 0.12f, b.y - s * 0.02f},
                {b.x + s * 0.02f, b.y + s * 0.12f}}),
            Brush::plain(Rgba{230, 60, 40, 255}));
        paint(c,
            Region::polygon({{a.x - s * 0.08f, a.y - s * 0.22f}, {a.x + s * 0.1f, a.y - s * 0.08f},
                {a.x - s * 0.14f, a.y + s * 0.02f}}),
            Brush::plain(ink));
        paint(c,
            Region::polygon({{a.x + s * 0.22f, a.y + s * 0.08f}, {a.x + s * 0.08f, a.y - s * 0.1f},
                {a.x - s * 0.02f, a.y + s * 0.14f}}),
            Brush::plain(ink));
        paint(c, Region::circle(a.x - s * 0.06f, a.y + s * 0.06f, s * 0.1f), Brush::plain(Rgba{255, 170, 40, 255}));
    } else if (name == "stone") {
        paint(c,
            Region::polygon({{cx - s * 0.4f, cy + s * 0.1f}, {cx - s * 0.2f, cy - s * 0.32f},
                {cx + s * 0.18f, cy - s * 0.38f}, {cx + s * 0.42f, cy - s * 0.04f}, {cx + s * 0.3f, cy + s * 0.34f},
                {cx - s * 0.24f, cy + s * 0.38f}}),
            Brush::vertical(ink, darker(ink, 0.35f), cy - s * 0.4f, cy + s * 0.4f));
        paint(c, Region::capsule({cx - s * 0.1f, cy - s * 0.1f}, {cx + s * 0.12f, cy + s * 0.06f}, lw / 2),
            Brush::plain(dark));
    } else if (name == "ice") {
        // Three bars through the centre, 60 degrees apart, make the six arms of the flake.
        for (int i = 0; i < 3; ++i) {
            const float a = static_cast<float>(i) * kTau / 6;
            const Point p{cx + std::cos(a) * s * 0.44f, cy + std::sin(a) * s * 0.44f},
                q{cx - std::cos(a) * s * 0.44f, cy - std::sin(a) * s * 0.44f};
            paint(c, Region::capsule(p, q, lw / 2), Brush::plain(ink));
        }
        // Each of the six arms gets two twigs, starting at 0.28 of s and leaning 0.6 radians to
        // either side. The arms end at 0.44, so the twigs sit partway along them.
        for (int i = 0; i < 6; ++i) {
            const float a = static_cast<float>(i) * kTau / 6;
            const Point m{cx + std::cos(a) * s * 0.28f, cy + std::sin(a) * s * 0.28f};
            for (float side : {-0.6f, 0.6f}) {
                const Point t{m.x + std::cos(a + side) * s * 0.14f, m.y + std::sin(a + side) * s * 0.14f};
                paint(c, Region::capsule(m, t, lw / 3), Brush::plain(ink));
            }
        }
    } else if (name == "fire") {
        // The last two corners cut a notch to the left of the tip, which makes the flame lean. The
        // outline is therefore not convex, and the corners must stay in this order.
        const std::vector<Point> flame = {{cx, cy - s * 0.46f}, {cx + s * 0.3f, cy - s * 0.02f},
            {cx + s * 0.3f, cy + s * 0.22f}, {cx + s * 0.14f, cy + s * 0.42f}, {cx - s * 0.14f, cy + s * 0.42f},
            {cx - s * 0.3f, cy + s * 0.22f}, {cx - s * 0.26f, cy - s * 0.08f}, {cx - s * 0.1f, cy + s * 0.02f}};
        paint(c, Region::polygon(flame),
            Brush::vertical(Rgba{255, 230, 90, 255}, Rgba{240, 80, 20, 255}, cy - s / 2, cy + s / 2));
        paint(c, Region::ellipse(cx, cy + s * 0.22f, s * 0.12f, s * 0.18f), Brush::plain(Rgba{255, 250, 200, 255}));
    } else if (name == "bolt") {
        bolt(c, cx, cy, s, Rgba{255, 230, 60, 255});
    } else if (name == "mine") {
        // The spikes start at the centre and are painted before the ball, which covers them out to
        // 0.3 of s. About 0.12 of s is left showing, plus the rounded ends.
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * kTau / 8;
            paint(c, Region::capsule({cx, cy}, {cx + std::cos(a) * s * 0.42f, cy + std::sin(a) * s * 0.42f}, lw / 2),
                Brush::plain(dark));
        }
        paint(c, Region::circle(cx, cy, s * 0.3f),
            Brush::radial(Rgba{120, 120, 130, 255}, Rgba{40, 40, 48, 255}, {cx - s * 0.1f, cy - s * 0.1f}, s * 0.4f));
        paint(c, Region::circle(cx, cy, s * 0.08f), Brush::plain(Rgba{240, 60, 40, 255}));
    } else if (name == "shield") {
        const std::vector<Point> p = {{cx - s * 0.36f, cy - s * 0.36f}, {cx, cy - s * 0.46f},
            {cx + s * 0.36f, cy - s * 0.36f}, {cx + s * 0.3f, cy + s * 0.1f}, {cx, cy + s * 0.46f},
            {cx - s * 0.3f, cy + s * 0.1f}};
        paint(c, Region::polygon(p), Brush::vertical(lighter(ink, 0.2f), darker(ink, 0.2f), cy - s / 2, cy + s / 2));
        paint(c, Region::capsule({cx, cy - s * 0.3f}, {cx, cy + s * 0.3f}, lw / 2), Brush::plain(dark));
    } else if (name == "auto") {
        // Two arrows chasing round a circle.
        Region ring = Region::circle(cx, cy, s * 0.34f);
        const auto d = ring.distance;
        // Subtracting lw / 2 from the absolute distance leaves a ring lw thick in all, centred on
        // the circle's edge.
        ring.distance = [=](float x, float y) { return std::fabs(d(x, y)) - lw / 2; };
        paint(c, ring, Brush::plain(ink));
        // This head sits on the right of the ring and points down, and the next sits on the left
        // and points up. With y downwards both follow the ring clockwise.
        paint(c,
            Region::polygon({{cx + s * 0.34f - s * 0.14f, cy - s * 0.06f}, {cx + s * 0.34f + s * 0.14f, cy - s * 0.06f},
                {cx + s * 0.34f, cy + s * 0.14f}}),
            Brush::plain(ink));
        paint(c,
            Region::polygon({{cx - s * 0.34f - s * 0.14f, cy + s * 0.06f}, {cx - s * 0.34f + s * 0.14f, cy + s * 0.06f},
                {cx - s * 0.34f, cy - s * 0.14f}}),
            Brush::plain(ink));
        paint(c, Region::capsule({cx - s * 0.1f, cy}, {cx + s * 0.1f, cy}, lw / 2), Brush::plain(ink));
        paint(c, Region::capsule({cx, cy - s * 0.1f}, {cx, cy + s * 0.1f}, lw / 2), Brush::plain(ink));
    } else if (name == "fury") {
        paint(c, Region::star(cx, cy, s * 0.46f, s * 0.22f, 8),
            Brush::radial(Rgba{255, 240, 120, 255}, Rgba{240, 70, 20, 255}, {cx, cy}, s * 0.46f));
        paint(c,
            Region::polygon(
                {{cx - s * 0.18f, cy - s * 0.08f}, {cx - s * 0.02f, cy - s * 0.02f}, {cx - s * 0.18f, cy + s * 0.02f}}),
            Brush::plain(kInk));
        paint(c,
            Region::polygon(
                {{cx + s * 0.18f, cy - s * 0.08f}, {cx + s * 0.02f, cy - s * 0.02f}, {cx + s * 0.18f, cy + s * 0.02f}}),
            Brush::plain(kInk));
        paint(c, Region::ellipse(cx, cy + s * 0.14f, s * 0.12f, s * 0.06f), Brush::plain(kInk));
    } else if (name == "arrow") {
        paint(c, Region::capsule({cx - s * 0.38f, cy + s * 0.38f}, {cx + s * 0.26f, cy - s * 0.26f}, lw / 2),
            Brush::plain(Rgba{160, 110, 60, 255}));
        paint(c,
            Region::polygon(
                {{cx + s * 0.42f, cy - s * 0.42f}, {cx + s * 0.14f, cy - s * 0.3f}, {cx + s * 0.3f, cy - s * 0.14f}}),
            Brush::plain(ink));
        paint(c,
            Region::polygon({{cx - s * 0.42f, cy + s * 0.2f}, {cx - s * 0.28f, cy + s * 0.28f},
                {cx - s * 0.2f, cy + s * 0.42f}, {cx - s * 0.34f, cy + s * 0.34f}}),
            Brush::plain(Rgba{230, 60, 60, 255}));
    } else if (name == "tree") {
        paint(c, Region::roundRect(cx - s * 0.07f, cy + s * 0.05f, s * 0.14f, s * 0.4f, s * 0.03f),
            Brush::plain(Rgba{130, 80, 40, 255}));
        paint(c,
            Region::polygon({{cx, cy - s * 0.46f}, {cx + s * 0.34f, cy + s * 0.1f}, {cx - s * 0.34f, cy + s * 0.1f}}),
            Brush::vertical(Rgba{120, 220, 90, 255}, Rgba{40, 140, 40, 255}, cy - s / 2, cy));
    } else if (name == "chick") {
        paint(c, Region::circle(cx, cy + s * 0.08f, s * 0.32f),
            Brush::radial(Rgba{255, 245, 140, 255}, Rgba{240, 200, 40, 255}, {cx - s * 0.1f, cy}, s * 0.4f));
        paint(c, Region::circle(cx + s * 0.1f, cy - s * 0.24f, s * 0.2f), Brush::plain(Rgba{255, 235, 100, 255}));
        paint(c, Region::circle(cx + s * 0.16f, cy - s * 0.28f, s * 0.04f), Brush::plain(kInk));
        paint(c,
            Region::polygon(
                {{cx + s * 0.28f, cy - s * 0.26f}, {cx + s * 0.44f, cy - s * 0.2f}, {cx + s * 0.28f, cy - s * 0.14f}}),
            Brush::plain(Rgba{240, 120, 30, 255}));
    } else if (name == "heal") {
        paint(c, Region::roundRect(cx - s * 0.12f, cy - s * 0.38f, s * 0.24f, s * 0.76f, s * 0.04f), Brush::plain(ink));
        paint(c, Region::roundRect(cx - s * 0.38f, cy - s * 0.12f, s * 0.76f, s * 0.24f, s * 0.04f), Brush::plain(ink));
    } else if (name == "ghost") {
        // The outline climbs the left side, rounds the head and comes down the right. The last
        // corners alternate between 0.4 and 0.28 below the centre, giving a hem with three points.
        const std::vector<Point> body = {{cx - s * 0.3f, cy + s * 0.4f}, {cx - s * 0.3f, cy - s * 0.1f},
            {cx - s * 0.2f, cy - s * 0.36f}, {cx, cy - s * 0.44f}, {cx + s * 0.2f, cy - s * 0.36f},
            {cx + s * 0.3f, cy - s * 0.1f}, {cx + s * 0.3f, cy + s * 0.4f}, {cx + s * 0.15f, cy + s * 0.28f},
            {cx, cy + s * 0.4f}, {cx - s * 0.15f, cy + s * 0.28f}};
        paint(c, Region::polygon(body),
            Brush::vertical(Rgba{250, 250, 255, 255}, Rgba{190, 190, 230, 255}, cy - s / 2, cy + s / 2));
        paint(c, Region::ellipse(cx - s * 0.1f, cy - s * 0.12f, s * 0.05f, s * 0.08f), Brush::plain(kInk));
        paint(c, Region::ellipse(cx + s * 0.1f, cy - s * 0.12f, s * 0.05f, s * 0.08f), Brush::plain(kInk));
    } else if (name == "god") {
        // Twelve rays, 30 degrees apart, start at 0.28 of s, outside the disc's radius of 0.22, so
        // a gap stays between the disc and its rays.
        for (int i = 0; i < 12; ++i) {
            const float a = static_cast<float>(i) * kTau / 12;
            paint(c,
                Region::capsule({cx + std::cos(a) * s * 0.28f, cy + std::sin(a) * s * 0.28f},
                    {cx + std::cos(a) * s * 0.46f, cy + std::sin(a) * s * 0.46f}, lw / 2),
                Brush::plain(Rgba{255, 230, 120, 255}));
        }
        paint(
            c, Region::circle(cx, cy, s * 0.22f), Brush::radial(kWhite, Rgba{255, 210, 80, 255}, {cx, cy}, s * 0.24f));
    } else if (name == "poison") {
        paint(c, Region::ellipse(cx, cy + s * 0.1f, s * 0.3f, s * 0.3f),
            Brush::radial(Rgba{180, 255, 120, 255}, Rgba{60, 160, 40, 255}, {cx - s * 0.1f, cy}, s * 0.4f));
        paint(c,
            Region::polygon({{cx - s * 0.14f, cy - s * 0.12f}, {cx, cy - s * 0.46f}, {cx + s * 0.14f, cy - s * 0.12f}}),
            Brush::plain(Rgba{100, 200, 60, 255}));
        paint(c, Region::circle(cx - s * 0.1f, cy + s * 0.06f, s * 0.06f), Brush::plain(Rgba{30, 80, 20, 255}));
        paint(c, Region::circle(cx + s * 0.1f, cy + s * 0.06f, s * 0.06f), Brush::plain(Rgba{30, 80, 20, 255}));
    } else if (name == "fear" || name == "skull") {
        // Both names share this drawing; the one difference is the eye sockets, violet for fear
        // and ink for skull.
        paint(c, Region::circle(cx, cy - s * 0.06f, s * 0.32f),
            Brush::vertical(kWhite, Rgba{210, 210, 200, 255}, cy - s * 0.4f, cy + s * 0.26f));
        paint(c, Region::roundRect(cx - s * 0.18f, cy + s * 0.14f, s * 0.36f, s * 0.24f, s * 0.05f),
            Brush::plain(Rgba{220, 220, 210, 255}));
        paint(c, Region::circle(cx - s * 0.12f, cy - s * 0.06f, s * 0.09f),
            Brush::plain(name == "fear" ? Rgba{120, 40, 160, 255} : kInk));
        paint(c, Region::circle(cx + s * 0.12f, cy - s * 0.06f, s * 0.09f),
            Brush::plain(name == "fear" ? Rgba{120, 40, 160, 255} : kInk));
        paint(c,
            Region::polygon({{cx, cy + s * 0.04f}, {cx + s * 0.05f, cy + s * 0.13f}, {cx - s * 0.05f, cy + s * 0.13f}}),
            Brush::plain(kInk));
    } else if (name == "robot") {
        paint(c, Region::roundRect(cx - s * 0.3f, cy - s * 0.3f, s * 0.6f, s * 0.5f, s * 0.08f),
            Brush::vertical(Rgba{200, 210, 225, 255}, Rgba{120, 130, 150, 255}, cy - s * 0.3f, cy + s * 0.2f));
        paint(c, Region::circle(cx - s * 0.12f, cy - s * 0.08f, s * 0.07f), Brush::plain(Rgba{60, 200, 255, 255}));
        paint(c, Region::circle(cx + s * 0.12f, cy - s * 0.08f, s * 0.07f), Brush::plain(Rgba{60, 200, 255, 255}));
        paint(c, Region::capsule({cx, cy - s * 0.3f}, {cx, cy - s * 0.44f}, lw / 2), Brush::plain(ink));
        paint(c, Region::circle(cx, cy - s * 0.46f, s * 0.05f), Brush::plain(Rgba{240, 60, 40, 255}));
        paint(
            c, Region::roundRect(cx - s * 0.14f, cy + s * 0.06f, s * 0.28f, s * 0.06f, s * 0.02f), Brush::plain(kInk));
        paint(c, Region::roundRect(cx - s * 0.22f, cy + s * 0.24f, s * 0.44f, s * 0.2f, s * 0.05f),
            Brush::plain(Rgba{150, 160, 180, 255}));
    } else if (name == "sting") {
        for (int i = 0; i < 5; ++i) {
            // Five spikes stand 0.18 of s apart, from -0.36 to 0.36 about the centre. Each base is
            // 0.14 wide, so 0.04 stays open between neighbours, and the odd spikes are 0.16
            // shorter.
            const float x = cx - s * 0.36f + static_cast<float>(i) * s * 0.18f;
            paint(c,
                Region::polygon({{x - s * 0.07f, cy + s * 0.36f},
                    {x, cy - s * 0.36f + static_cast<float>(i % 2) * s * 0.16f}, {x + s * 0.07f, cy + s * 0.36f}}),
                Brush::vertical(kWhite, Rgba{120, 200, 60, 255}, cy - s * 0.4f, cy + s * 0.4f));
        }
    } else if (name == "speed") {
        // Two triangles point right. The first covers -0.32 to 0 of s and the second -0.02 to 0.3,
        // so the tip of one just touches the back of the next.
        for (float dx : {-0.16f, 0.14f})
            paint(c,
                Region::polygon({{cx + (dx - 0.16f) * s, cy - s * 0.3f}, {cx + (dx + 0.16f) * s, cy},
                    {cx + (dx - 0.16f) * s, cy + s * 0.3f}}),
                Brush::plain(ink));
    } else if (name == "pause") {
        paint(c, Region::roundRect(cx - s * 0.26f, cy - s * 0.3f, s * 0.18f, s * 0.6f, s * 0.04f), Brush::plain(ink));
        paint(c, Region::roundRect(cx + s * 0.08f, cy - s * 0.3f, s * 0.18f, s * 0.6f, s * 0.04f), Brush::plain(ink));
    } else if (name == "plus") {
        paint(c, Region::roundRect(cx - s * 0.08f, cy - s * 0.32f, s * 0.16f, s * 0.64f, s * 0.04f), Brush::plain(ink));
        paint(c, Region::roundRect(cx - s * 0.32f, cy - s * 0.08f, s * 0.64f, s * 0.16f, s * 0.04f), Brush::plain(ink));
    } else if (name == "close") {
        paint(c, Region::capsule({cx - s * 0.24f, cy - s * 0.24f}, {cx + s * 0.24f, cy + s * 0.24f}, s * 0.08f),
            Brush::plain(ink));
        paint(c, Region::capsule({cx + s * 0.24f, cy - s * 0.24f}, {cx - s * 0.24f, cy + s * 0.24f}, s * 0.08f),
            Brush::plain(ink));
    } else if (name == "tick") {
        paint(c, Region::capsule({cx - s * 0.3f, cy}, {cx - s * 0.08f, cy + s * 0.24f}, s * 0.08f), Brush::plain(ink));
        paint(c, Region::capsule({cx - s * 0.08f, cy + s * 0.24f}, {cx + s * 0.32f, cy - s * 0.26f}, s * 0.08f),
            Brush::plain(ink));
    } else if (name == "question") {
        Region hook = Region::circle(cx, cy - s * 0.14f, s * 0.2f);
        // Copied before the distance is replaced, as the new function still needs the plain
        // circle.
        const auto d = hook.distance;
        // The upper half of a ring and its right side down to the stem.
        hook.distance = [=](float x, float y) {
            // The first term keeps a ring 0.12 of s thick. The minimum is positive only below the
            // centre and left of it, so the larger of the two removes just the lower-left quarter,
            // leaving an open hook that ends above the stem.
            return std::max(std::fabs(d(x, y)) - s * 0.06f, std::min(y - (cy - s * 0.14f), cx - x));
        };
        paint(c, hook, Brush::plain(ink));
        paint(c, Region::capsule({cx, cy + s * 0.06f}, {cx, cy + s * 0.14f}, s * 0.06f), Brush::plain(ink));
        paint(c, Region::circle(cx, cy + s * 0.32f, s * 0.07f), Brush::plain(ink));
    } else if (name == "target") {
        // Rings at 0.42, 0.28 and 0.14 of s are evenly spaced, and each is lw thick because its
        // distance is turned into a band about the circle's edge.
        for (float r : {0.42f, 0.28f, 0.14f}) {
            Region ring = Region::circle(cx, cy, s * r);
            const auto d = ring.distance;
            ring.distance = [=](float x, float y) { return std::fabs(d(x, y)) - lw / 2; };
            paint(c, ring, Brush::plain(ink));
        }
    } else if (name == "gold") {
        coin(c, cx, cy, s * 0.42f);
    } else if (name == "diamond") {
        gem(c, cx, cy, s * 0.86f, s * 0.74f, Rgba{80, 170, 250, 255});
    } else if (name == "strength") {
        bolt(c, cx, cy, s * 0.9f, Rgba{120, 230, 80, 255});
    } else {
        return false;
    }
    return true;
}

// Derives every feature from the number alone, so a number gives the same face at any size. The
// features use different divisors and therefore change at different rates. Number 7 gives ears (7
// % 5 = 2), a rounded box (7 / 5 = 1), cheeks (7 / 2 = 3), narrow eyes (7 / 3 = 2) and fangs (7 /
// 4 = 1). Negative numbers draw mask 0. Changing a divisor changes the look of existing numbers.
void drawFaceMask(Canvas& c, int number, float x, float y, float w, float h)
{
    // Each number is its own mix of face shape, colour, eyes, mouth and ornament.
    const int n = std::max(0, number);
    Scatter pick(static_cast<uint32_t>(n) * 2654435761u + 97u);
    // Stepping by the golden angle sets neighbouring numbers far apart in hue. Dividing by 60
    // turns degrees into sixths of the colour circle, from 0 up to 6: number 1 gives 2.29, number
    // 2 gives 4.58 and number 3 wraps round to 0.88.
    const float hue = std::fmod(static_cast<float>(n) * 137.508f, 360.0f) / 60.0f;
    // Converts hue, saturation and value to an opaque colour. The hue is counted in sixths of the
    // circle and must not be negative; saturation and value lie between 0 and 1, so the channels
    // fit in a byte.
    auto fromHue = [](float hh, float sat, float val) {
        const int sector = static_cast<int>(hh) % 6;
        // Here f is the position within the sixth, p the lowest channel, q one that falls as f
        // grows, and t one that rises. Mask 1 has hue 2.29, saturation 0.65 and value 0.9, giving
        // p = 0.315 and t = 0.486; sector 2 then yields about (80, 229, 123), a green.
        const float f = hh - std::floor(hh), p = val * (1 - sat), q = val * (1 - sat * f),
                    t = val * (1 - sat * (1 - f));
        float r = val, g = t, b = p;
        // In each sixth one channel stays at val, one at p, and the third moves between them.
        // Neighbouring sectors meet without a jump: sector 0 ends with t at val, and sector 1
        // begins with q at val.
        switch (sector) {
        case 0:
            r = val;
            g = t;
            b = p;
            break;
        case 1:
            r = q;
            g = val;
            b = p;
            break;
        case 2:
            r = p;
            g = val;
            b = t;
            break;
        case 3:
            r = p;
            g = q;
            b = val;
            break;
        case 4:
            r = t;
            g = p;
            b = val;
            break;
        default:
            r = val;
            g = p;
            b = q;
            break;
        }
        return Rgba{static_cast<uint8_t>(r * 255), static_cast<uint8_t>(g * 255), static_cast<uint8_t>(b * 255), 255};
    };
    // Saturation cycles through 0.55, 0.65 and 0.75 with the number, so similar hues still differ
    // in strength.
    const Rgba face = fromHue(hue, 0.55f + 0.1f * static_cast<float>(n % 3), 0.9f);
    // Three sixths further is the opposite side of the colour circle, so the trim contrasts with
    // the face. The remainder brings it back below 6: a hue of 4.58 becomes 7.58 and then 1.58.
    const Rgba trim = fromHue(std::fmod(hue + 3.0f, 6.0f), 0.7f, 0.75f);
    // The centre sits a little low to leave room for ornaments. The head covers 0.14 to 0.94 of
    // the height, and the tallest crest, 1.3 times ry above the centre, ends at 0.02, still inside
    // the box.
    const float cx = x + w / 2, cy = y + h * 0.54f, rx = w * 0.38f, ry = h * 0.4f;
    const float line = std::max(1.0f, w / 40);
    // Ornaments behind the face: horns, ears or a crest.
    const int ornament = n % 5;
    // Ornaments go down before the head, which then hides their lower parts so they seem to grow
    // from behind it. Ornament 0 has no branch and leaves the head bare.
    if (ornament == 1) {
        for (float side : {-1.0f, 1.0f})
            paintSolid(c,
                Region::polygon({{cx + side * rx * 0.5f, cy - ry * 0.6f}, {cx + side * rx * 1.05f, cy - ry * 1.25f},
                    {cx + side * rx * 0.9f, cy - ry * 0.4f}}),
                trim, line);
    } else if (ornament == 2) {
        for (float side : {-1.0f, 1.0f})
            paintSolid(c, Region::ellipse(cx + side * rx * 0.9f, cy - ry * 0.7f, rx * 0.32f, ry * 0.32f), trim, line);
    } else if (ornament == 3) {
        paintSolid(c, Region::star(cx, cy - ry * 0.85f, rx * 0.5f, rx * 0.22f, 5), trim, line);
    } else if (ornament == 4) {
        paintSolid(c,
            Region::polygon({{cx - rx * 0.5f, cy - ry * 0.8f}, {cx, cy - ry * 1.3f}, {cx + rx * 0.5f, cy - ry * 0.8f}}),
            trim, line);
    }
    // The shape changes every five numbers while the ornament changes with each one, so any 20
    // numbers in a row show every pairing of shape and ornament once.
    const int shape = (n / 5) % 4;
    // In order: an oval, a rounded box, a six-cornered face that narrows at both ends, and a
    // flat-topped one tapering to a chin. All are built on the same centre and radii, so the eyes
    // and mouth need no adjusting.
    Region head = shape == 0 ? Region::ellipse(cx, cy, rx, ry)
        : shape == 1         ? Region::roundRect(cx - rx, cy - ry, 2 * rx, 2 * ry, rx * 0.35f)
        : shape == 2         ? Region::polygon({{cx - rx, cy - ry * 0.7f}, {cx, cy - ry}, {cx + rx, cy - ry * 0.7f},
                                   {cx + rx * 0.8f, cy + ry * 0.5f}, {cx, cy + ry}, {cx - rx * 0.8f, cy + ry * 0.5f}})
                     : Region::polygon({{cx - rx, cy - ry}, {cx + rx, cy - ry}, {cx + rx * 0.9f, cy + ry * 0.3f},
                           {cx, cy + ry}, {cx - rx * 0.9f, cy + ry * 0.3f}});
    paintSolid(c, head, face, line * 1.5f);
    // A stripe or a pattern across the face.
    const int pattern = (n / 2) % 4;
    // Markings must come after the head, which would cover them, and before the eyes, which lie
    // within the band of pattern 1. Pattern 0 leaves the face plain, as with numbers 0 and 1.
    if (pattern == 1)
        paint(c, Region::roundRect(cx - rx * 0.9f, cy - ry * 0.32f, rx * 1.8f, ry * 0.3f, ry * 0.1f),
            Brush::plain(withAlpha(trim, 210)));
    else if (pattern == 2)
        paint(c, Region::roundRect(cx - rx * 0.1f, cy - ry * 0.95f, rx * 0.2f, ry * 1.1f, rx * 0.08f),
            Brush::plain(withAlpha(trim, 210)));
    else if (pattern == 3)
        for (float side : {-1.0f, 1.0f})
            paint(c, Region::circle(cx + side * rx * 0.55f, cy + ry * 0.3f, rx * 0.16f),
                Brush::plain(withAlpha(Rgba{255, 120, 140, 255}, 170)));
    // Eyes: round, slanted, narrow or glowing.
    const int eyes = (n / 3) % 4;
    // Both eyes come from one description; multiplying horizontal offsets by side mirrors the
    // slanted form, so the pair stays symmetrical.
    for (float side : {-1.0f, 1.0f}) {
        const float ex = cx + side * rx * 0.4f, ey = cy - ry * 0.12f;
        if (eyes == 0) {
            paint(c, Region::ellipse(ex, ey, rx * 0.2f, ry * 0.18f), Brush::plain(kWhite));
            paint(c, Region::circle(ex, ey, rx * 0.09f), Brush::plain(kInk));
        } else if (eyes == 1) {
            paint(c,
                Region::polygon({{ex - side * rx * 0.25f, ey - ry * 0.14f}, {ex + side * rx * 0.22f, ey + ry * 0.02f},
                    {ex - side * rx * 0.2f, ey + ry * 0.12f}}),
                Brush::plain(kInk));
        } else if (eyes == 2) {
            paint(c, Region::capsule({ex - rx * 0.18f, ey}, {ex + rx * 0.18f, ey}, ry * 0.05f), Brush::plain(kInk));
        } else {
            paint(c, Region::circle(ex, ey, rx * 0.17f),
                Brush::radial(Rgba{255, 255, 200, 255}, Rgba{255, 140, 20, 255}, {ex, ey}, rx * 0.18f));
        }
    }
    // Mouth: smile, fangs, a bar or an o.
    const int mouth = (n / 4) % 4;
    const float my = cy + ry * 0.45f;
    if (mouth == 0) {
        // The smile starts as a full circle centred above the mouth line, from which a low arc is
        // cut.
        Region smile = Region::circle(cx, my - ry * 0.2f, rx * 0.32f);
        const auto d = smile.distance;
        smile.distance = [=](float px, float py) {
            // The first term leaves a thin ring, and the second drops everything above my - 0.12
            // ry. Only the lower arc remains, curving up at both ends.
            return std::max(std::fabs(d(px, py)) - line, (my - ry * 0.12f) - py);
        };
        paint(c, smile, Brush::plain(kInk));
    } else if (mouth == 1) {
        // The dark bar has to be painted first, as the two white fangs hang over it and reach
        // slightly below the middle of its height.
        paint(c, Region::roundRect(cx - rx * 0.36f, my - ry * 0.08f, rx * 0.72f, ry * 0.18f, ry * 0.05f),
            Brush::plain(kInk));
        for (float side : {-1.0f, 1.0f})
            paint(c,
                Region::polygon({{cx + side * rx * 0.26f, my - ry * 0.06f}, {cx + side * rx * 0.14f, my - ry * 0.06f},
                    {cx + side * rx * 0.2f, my + ry * 0.12f}}),
                Brush::plain(kWhite));
    } else if (mouth == 2) {
        paint(c, Region::capsule({cx - rx * 0.3f, my}, {cx + rx * 0.3f, my}, line), Brush::plain(kInk));
    } else {
        paint(c, Region::ellipse(cx, my, rx * 0.14f, ry * 0.12f), Brush::plain(kInk));
    }
    (void)pick;
}

// Paints one interface picture over the whole canvas, picked by spec.look, and returns false if no
// branch knows the look. Most branches lay down a plate, then a symbol from drawSymbol or a mask
// from drawFaceMask, and the caption last so that nothing covers the words. The order of the tests
// matters little, since they compare whole names, apart from the icon- prefix.
bool drawInterface(Canvas& c, const ImageSpec& spec, const Rgba& colour, TextPainter& words)
{
    const std::string& look = spec.look;
    const float w = fw(c), h = fh(c), s = std::min(w, h);
    // Outline width, between 1 and 4 pixels: a smaller side of 48 gives 2. Many plates are inset
    // by this amount to leave their outline room inside the canvas.
    const float edge = std::clamp(s / 24.0f, 1.0f, 4.0f);
    const Rgba white = kWhite;
    // Places the caption in a box given in float pixels, cutting each value to a whole number. It
    // captures the surrounding variables by reference, so it is good only while this call runs.
    auto captionIn = [&](float x, float y, float cw, float ch, const Rgba& fill) {
        drawCaption(c, words, spec.caption, static_cast<int>(x), static_cast<int>(y), static_cast<int>(cw),
            static_cast<int>(ch), fill);
    };
    // The common backing for symbols. The circle shape fills both sides of the canvas, so it turns
    // into an ellipse when the picture is not square.
    auto badge = [&](const Rgba& base) {
        if (spec.shape == Shape::Circle)
            paintSolid(c, Region::ellipse(w / 2, h / 2, w / 2 - edge, h / 2 - edge), base, edge);
        else
            paintSolid(c, Region::roundRect(edge, edge, w - 2 * edge, h - 2 * edge, s / 4), base, edge);
    };
    // The two looks differ only in their corners: a bar uses half its height, which makes its ends
    // fully round, and a button a third of its smaller side.
    if (look == "button" || look == "bar") {
        paintSolid(c,
            Region::roundRect(edge, edge, w - 2 * edge, h - 2 * edge, look == "bar" ? h / 2 : std::min(w, h) / 3),
            colour, edge);
        captionIn(w * 0.08f, h * 0.12f, w * 0.84f, h * 0.76f, white);
    } else if (look == "locked") {
        // A control that does not open yet: dull, a padlock before its words.
        paintSolid(c, Region::roundRect(edge, edge, w - 2 * edge, h - 2 * edge, std::min(w, h) / 3), colour, edge);
        // The lock is limited by both sides to stay clear of the words. On a 200 by 60 control its
        // size is min(44, 42) = 42, its body covers about 16 to 44 across, and the caption starts
        // at 56.
        padlock(c, w * 0.15f, h * 0.5f, std::min(w * 0.22f, h * 0.7f), Rgba{200, 200, 205, 255});
        captionIn(w * 0.28f, h * 0.12f, w * 0.66f, h * 0.76f, Rgba{215, 215, 220, 255});
    } else if (look == "slot") {
        // A plate whose upper part is left to a picture the game puts over it: the caption below.
        paintSolid(c, Region::roundRect(edge, edge, w - 2 * edge, h - 2 * edge, s / 3), colour, edge);
        captionIn(w * 0.12f, h * 0.68f, w * 0.76f, h * 0.26f, white);
    } else if (look == "tag") {
        // A label with a notch cut into its right end.
        paintSolid(c,
            Region::polygon(
                {{edge, edge}, {w - edge, edge}, {w * 0.84f, h / 2}, {w - edge, h - edge}, {edge, h - edge}}),
            colour, edge);
        // The caption box ends at 0.78 of the width, before the notch, whose point reaches in to
        // 0.84.
        captionIn(w * 0.06f, h * 0.12f, w * 0.72f, h * 0.76f, white);
    } else if (look == "word") {
        // Words sit on panels of any colour: a light fill over the dark outline reads on all.
        const bool light = (299 * colour.r + 587 * colour.g + 114 * colour.b) / 1000 > 150;
        // The weighted brightness has to exceed 150 for the given colour to be used. Pure yellow
        // scores 225 and is kept; pure blue scores 29 and gives way to pale yellow, as does an
        // entry with no colour. The chosen colour is made fully opaque.
        captionIn(
            0, 0, w, h, spec.hasColour && light ? Rgba{colour.r, colour.g, colour.b, 255} : Rgba{255, 230, 120, 255});
    } else if (look == "panel" || look == "list-panel" || look == "page") {
        // Frame width and corner radius follow the smaller side within limits: 280 gives a frame
        // of 10 and a radius of 28. The limits keep a small panel from losing its frame and a
        // large one from being swallowed by it.
        const float frame = std::clamp(s / 28.0f, 4.0f, 14.0f), r = std::clamp(s / 10.0f, 8.0f, 36.0f);
        const Rgba wood{150, 96, 48, 255};
        // The panel is a stack of whole plates, each inset further and with a smaller radius than
        // the one below: dark edge, wood, dark inner line, coloured body. The visible rims are
        // what the next plate leaves uncovered, so the order is fixed.
        paint(c, Region::roundRect(1, 1, w - 2, h - 2, r), Brush::plain(darker(wood, 0.6f)));
        paint(c, Region::roundRect(3, 3, w - 6, h - 6, r - 2),
            Brush::vertical(lighter(wood, 0.3f), darker(wood, 0.2f), 0, h));
        paint(c, Region::roundRect(frame, frame, w - 2 * frame, h - 2 * frame, r * 0.7f),
            Brush::plain(darker(colour, 0.5f)));
        paint(c, Region::roundRect(frame + 2, frame + 2, w - 2 * frame - 4, h - 2 * frame - 4, r * 0.6f),
            Brush::vertical(lighter(colour, 0.15f), darker(colour, 0.25f), frame, h - frame));
        // One stud in each corner, placed near the middle of the frame's width, with the highlight
        // a pixel up and left of its centre.
        for (float px : {frame / 2 + 2, w - frame / 2 - 2})
            for (float py : {frame / 2 + 2, h - frame / 2 - 2})
                paint(c, Region::circle(px, py, frame * 0.35f),
                    Brush::radial(Rgba{255, 240, 180, 255}, Rgba{160, 120, 40, 255}, {px - 1, py - 1}, frame * 0.4f));
        // A list panel's and a page's first line is its title. Each further line of a list panel
        // names one of the four rows below it, at the left, where the screen puts that row's
        // value on the right; a page's lines share its body, centred.
        const bool page = look == "page";
        std::vector<std::string> lines;
        if (page || look == "list-panel") {
            // Running while from is at most the size yields a last piece even when it is empty, so
            // an empty caption still gives one empty line and front() below is valid. When no
            // newline is left, end becomes the size and from moves past it, ending the loop.
            for (size_t from = 0; from <= spec.caption.size();) {
                const size_t end = std::min(spec.caption.find('\n', from), spec.caption.size());
                lines.push_back(spec.caption.substr(from, end - from));
                from = end + 1;
            }
        } else {
            // A plain panel keeps its caption whole, newlines included, as the title. With a
            // single entry, the loop that writes row texts has nothing to do.
            lines.push_back(spec.caption);
        }
        const float bandH = std::clamp(h * 0.14f, 28.0f, 64.0f);
        // An empty title draws no band, yet bandH is still counted in rowsTop below, so the rows
        // sit at the same height with or without a title.
        if (!lines.front().empty()) {
            // The title band takes half the width of a plain panel and 0.8 of a list panel or
            // page, and (1 - bandW) / 2 centres it. Its words keep 0.02 of the width free at each
            // end.
            const float bandW = look == "panel" ? 0.5f : 0.8f;
            paintSolid(c, Region::roundRect(w * (1 - bandW) / 2, frame * 0.2f, w * bandW, bandH, bandH / 3),
                Rgba{210, 140, 40, 255}, 2);
            drawCaption(c, words, lines.front(), static_cast<int>(w * ((1 - bandW) / 2 + 0.02f)),
                static_cast<int>(frame * 0.2f + 2), static_cast<int>(w * (bandW - 0.04f)), static_cast<int>(bandH - 4),
                white);
        }
        // A page shares its body among its own lines, and the minimum of 1 prevents a division by
        // zero when it has a title alone. A list panel keeps kListRows rows however many lines it
        // was given, so row positions do not shift.
        const size_t rows = page ? std::max<size_t>(lines.size() - 1, 1) : kListRows;
        // The space between the title band and the lower frame is split evenly. For a 400 by 280
        // list panel, frame is 10 and bandH 39.2, so rowsTop is 45.2 and each of the four rows is
        // 55.2 high.
        const float rowsTop = frame * 0.2f + bandH + 4, rowH = (h - frame - 4 - rowsTop) / static_cast<float>(rows);
        // A list row's words start at frame + 8 and end at 0.6 of the width, leaving the right
        // part free for the value. A page's lines run nearly from frame to frame.
        const float rowW = page ? w - 2 * frame - 16 : w * 0.6f - frame - 8;
        // A list's rows are ruled apart.
        for (size_t row = 1; look == "list-panel" && row < rows; ++row)
            paint(c,
                Region::roundRect(frame + 8, rowsTop + rowH * static_cast<float>(row) - 1, w - 2 * frame - 16, 2, 1),
                Brush::plain(withAlpha(lighter(colour, 0.35f), 150)));
        for (size_t row = 1; row < lines.size() && row <= rows; ++row)
            drawCaption(c, words, lines[row], static_cast<int>(frame + 8),
                static_cast<int>(rowsTop + rowH * static_cast<float>(row - 1) + rowH * 0.15f), static_cast<int>(rowW),
                static_cast<int>(rowH * 0.7f), Rgba{255, 230, 160, 255});
    } else if (look == "close") {
        paintSolid(c, Region::ellipse(w / 2, h / 2, w / 2 - edge, h / 2 - edge),
            spec.hasColour ? colour : Rgba{210, 60, 50, 255}, edge);
        drawSymbol(c, "close", w / 2, h / 2, s * 0.8f, white);
    } else if (look == "arrow-left" || look == "arrow-right") {
        // The sign mirrors every horizontal offset, so one outline serves both directions. The
        // third corner lies further forward than the two rear ones and cuts a notch into the
        // arrow's back.
        const float dir = look == "arrow-left" ? -1.0f : 1.0f, cx = w / 2;
        const std::vector<Point> tri = {{cx + dir * w * 0.4f, h / 2}, {cx - dir * w * 0.3f, h * 0.12f},
            {cx - dir * w * 0.12f, h / 2}, {cx - dir * w * 0.3f, h * 0.88f}};
        paintSolid(c, Region::polygon(tri), colour, edge);
    } else if (look == "star" || look == "star-empty") {
        // The number of stars follows from the picture's proportions: 300 by 100 gives three. A
        // picture taller than wide could round to zero, so at least one is drawn, which also keeps
        // the division below valid.
        const int count = std::max(1, static_cast<int>(std::lround(w / h)));
        // Each star has an equal cell of the width, and its radius is 0.46 of the cell or of the
        // height, whichever is smaller, so neighbours do not touch.
        const float r = std::min(h, w / static_cast<float>(count)) * 0.46f;
        for (int i = 0; i < count; ++i) {
            const float cx = w * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            starShape(c, cx, h / 2, r, look == "star" ? Rgba{250, 200, 40, 255} : Rgba{110, 110, 120, 255});
        }
    } else if (look == "star-row") {
        // The stars earned of a row of places (the picture's number, counted from the left) in
        // gold, the places left empty and grey, all on a dim strip that reads on any page.
        const int count = std::max(1, static_cast<int>(std::lround(w / h)));
        // Limits the number to the places there are: in a row of five, 7 lights all five and -1
        // lights none.
        const int earned = std::clamp(spec.number, 0, count);
        paint(c, Region::roundRect(1, 1, w - 2, h - 2, h / 2), Brush::plain(Rgba{20, 24, 40, 150}));
        const float r = std::min(h, w / static_cast<float>(count)) * 0.44f;
        for (int i = 0; i < count; ++i) {
            const float cx = w * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
            starShape(c, cx, h / 2, r, i < earned ? Rgba{250, 200, 40, 255} : Rgba{110, 110, 120, 255});
        }
    } else if (look == "tab" || look == "tab-chosen") {
        // A choice among tabs: the chosen one lit and raised on a shadow, ringed in gold and
        // ticked; the others dull, flat and set back.
        if (look == "tab-chosen") {
            paint(c, Region::roundRect(edge * 2, edge * 3, w - 3 * edge, h - 3 * edge, std::min(w, h) / 3),
                Brush::plain(Rgba{0, 0, 0, 120}));
            // The gold plate runs from edge to w - 2 edge and the coloured one from 3 edge to w -
            // 4 edge, which leaves a gold ring 2 edge wide. The inner radius shrinks by the same 2
            // edge so the ring keeps its width round the corners.
            paint(c, Region::roundRect(edge, edge, w - 3 * edge, h - 3 * edge, std::min(w, h) / 3),
                Brush::plain(Rgba{255, 220, 80, 255}));
            paintSolid(c,
                Region::roundRect(edge * 3, edge * 3, w - 7 * edge, h - 7 * edge, std::min(w, h) / 3 - 2 * edge),
                lighter(colour, 0.15f), edge);
            captionIn(w * 0.1f, h * 0.14f, w * 0.72f, h * 0.66f, white);
            // The tick's disc is set one edge in from the top and right sides. It is painted after
            // the caption, so it stays whole if the two come close.
            const float tr = std::min(w, h) * 0.17f, tx = w - tr - edge, ty = tr + edge;
            paintSolid(c, Region::circle(tx, ty, tr), Rgba{60, 170, 60, 255}, 1);
            drawSymbol(c, "tick", tx, ty, tr * 1.7f, white);
        } else {
            // The tab's own colour is darkened and then mixed with grey, so tabs of different
            // colours still differ when not chosen.
            const Rgba dull = mix(darker(colour, 0.35f), Rgba{110, 110, 110, 255}, 0.45f);
            paint(c, Region::roundRect(w * 0.06f, h * 0.1f, w * 0.88f, h * 0.8f, std::min(w, h) / 3),
                Brush::plain(darker(dull, 0.4f)));
            paint(c,
                Region::roundRect(w * 0.06f + edge, h * 0.1f + edge, w * 0.88f - 2 * edge, h * 0.8f - 2 * edge,
                    std::min(w, h) / 3 - edge),
                Brush::plain(dull));
            captionIn(w * 0.14f, h * 0.2f, w * 0.72f, h * 0.6f, Rgba{200, 200, 200, 255});
        }
    } else if (look == "lock") {
        // The backing is drawn only for a visible colour on a picture wider than 60 pixels;
        // otherwise the padlock stands alone on a clear ground.
        if (spec.hasColour && colour.a > 0 && w > 60)
            badge(colour);
        padlock(c, w / 2, h / 2, s * 0.8f, Rgba{230, 180, 50, 255});
    } else if (look == "plus" || look == "pause" || look == "speed" || look == "question" || look == "tick") {
        // The look's name is passed on as the symbol's name, so every name in this test must also
        // be known to drawSymbol. A caption, if given, is painted over the symbol's lower part.
        badge(colour);
        drawSymbol(c, look, w / 2, h / 2, s * 0.7f, white);
        if (!spec.caption.empty())
            captionIn(w * 0.05f, h * 0.62f, w * 0.9f, h * 0.34f, white);
    } else if (look == "hand") {
        const Rgba skin{250, 215, 180, 255};
        // The finger is painted after the palm so that it lies over it, and the blue cuff comes
        // last to cover the palm's lower edge.
        paintSolid(c, Region::roundRect(w * 0.22f, h * 0.42f, w * 0.56f, h * 0.5f, w * 0.18f), skin, edge);
        paintSolid(c, Region::capsule({w * 0.38f, h * 0.5f}, {w * 0.38f, h * 0.1f}, w * 0.09f), skin, edge);
        paintSolid(c, Region::roundRect(w * 0.25f, h * 0.86f, w * 0.5f, h * 0.12f, 3), Rgba{60, 120, 200, 255}, edge);
    } else if (look == "chest") {
        // A wooden chest: a rounded lid over the box, iron bands and a gold lock plate.
        const Rgba wood = spec.hasColour ? colour : Rgba{170, 100, 40, 255}, iron{70, 70, 80, 255};
        const Rgba gold{240, 200, 60, 255};
        paintSolid(c, Region::roundRect(w * 0.06f, h * 0.42f, w * 0.88f, h * 0.52f, s * 0.05f), wood, edge);
        // The lid reaches down to 0.48 of the height, over the box that begins at 0.42. The iron
        // strip painted later covers exactly that overlap, so the seam does not show.
        paintSolid(
            c, Region::roundRect(w * 0.06f, h * 0.12f, w * 0.88f, h * 0.36f, s * 0.16f), lighter(wood, 0.12f), edge);
        // The two bands cover 0.2 to 0.26 and 0.74 to 0.8 of the width, the same distance from
        // either side, and run over lid and box together.
        for (float bx : {0.2f, 0.74f})
            paintSolid(c, Region::roundRect(w * bx, h * 0.12f, w * 0.06f, h * 0.82f, 2), iron, 1);
        paintSolid(c, Region::roundRect(w * 0.06f, h * 0.42f, w * 0.88f, h * 0.06f, 2), iron, 1);
        paintSolid(c, Region::roundRect(w * 0.42f, h * 0.36f, w * 0.16f, h * 0.2f, s * 0.03f), gold, edge);
        paint(c, Region::circle(w * 0.5f, h * 0.45f, s * 0.025f), Brush::plain(kInk));
        if (!spec.caption.empty())
            captionIn(w * 0.1f, h * 0.6f, w * 0.8f, h * 0.3f, white);
    } else if (look == "hand-pointer") {
        // The guide hand is placed below and left of what it points at: its finger reaches up
        // to the picture's right edge.
        const Rgba skin{250, 215, 180, 255};
        // Painted from the wrist outwards: cuff, palm, finger. The finger's centre line ends at
        // 0.9 of the width and its radius adds 0.085, so the tip stops at 0.985, just inside the
        // picture.
        paintSolid(
            c, Region::capsule({w * 0.1f, h * 0.9f}, {w * 0.2f, h * 0.8f}, w * 0.12f), Rgba{60, 120, 200, 255}, edge);
        paintSolid(c, Region::roundRect(w * 0.1f, h * 0.46f, w * 0.38f, h * 0.36f, w * 0.13f), skin, edge);
        paintSolid(c, Region::capsule({w * 0.38f, h * 0.56f}, {w * 0.9f, h * 0.22f}, w * 0.085f), skin, edge);
    } else if (look == "gold" || look == "diamond" || look == "strength") {
        // Only a gold picture clearly wider than tall gets the heap. Its five coins run left to
        // right, each overlapping the one before, with every second coin raised by 0.05 of the
        // height.
        if (look == "gold" && w > h * 1.3f) {
            // A heap of coins for a shop pack.
            for (int i = 0; i < 5; ++i)
                coin(c, w * (0.25f + 0.12f * static_cast<float>(i)), h * (0.62f - 0.05f * static_cast<float>(i % 2)),
                    h * 0.3f);
        } else if (spec.caption.empty()) {
            drawSymbol(c, look, w / 2, h / 2, s * 0.98f, white);
        } else {
            // Above its caption: a caption across the coin's rim reads as cut by it.
            drawSymbol(c, look, w / 2, h * 0.33f, s * 0.72f, white);
        }
        if (!spec.caption.empty())
            captionIn(0, h * 0.66f, w, h * 0.34f, white);
    } else if (look.rfind("icon-", 0) == 0) {
        // The look counts as an icon when the prefix stands at its very start, and substr(5) drops
        // those five characters to get the symbol's name. With a caption the symbol moves up from
        // the middle to 0.42 of the height.
        badge(colour);
        drawSymbol(c, look.substr(5), w / 2, spec.caption.empty() ? h / 2 : h * 0.42f, s * 0.66f, white);
        if (!spec.caption.empty())
            captionIn(w * 0.04f, h * 0.68f, w * 0.92f, h * 0.3f, white);
    } else if (look == "mask" || look == "mask-gray" || look == "mask-lock" || look == "mask-face" ||
        look == "mask-glow") {
        // A glow is painted under the mask as light fading to nothing at the rim, and mask-face
        // gets no backing at all. The other looks get a solid disc, violet for an open mask and
        // grey for the rest.
        if (look == "mask-glow")
            paint(c, Region::circle(w / 2, h / 2, s / 2),
                Brush::radial(Rgba{255, 250, 200, 220}, Rgba{255, 220, 80, 0}, {w / 2, h / 2}, s / 2));
        else if (look != "mask-face")
            paintSolid(c, Region::circle(w / 2, h / 2, s / 2 - edge),
                look == "mask" ? Rgba{90, 70, 130, 255} : Rgba{80, 80, 86, 255}, edge);
        // Without a disc the face may fill nearly the whole picture; the others keep 0.16 free on
        // each side so that the backing shows round it.
        const float inset = look == "mask-face" ? 0.04f : 0.16f;
        drawFaceMask(c, spec.number, w * inset, h * inset, w * (1 - 2 * inset), h * (1 - 2 * inset));
        if (look != "mask" && look != "mask-face" && look != "mask-glow") {
            // Grey: the mask is not owned yet; a lock over it: not open yet.
            for (int y = 0; y < c.height(); ++y)
                for (int x = 0; x < c.width(); ++x) {
                    // The greying reads back what is already on the canvas, so it must follow the
                    // face and precede the padlock and caption, which keep their colours.
                    const Rgba p = c.pixel(x, y);
                    // Green weighs most and blue least, and the result is then dimmed to 0.7.
                    // White gives 255 and then 178. The sum is divided by 10 before the cast, so
                    // the value fits in a byte.
                    const uint8_t l = static_cast<uint8_t>((p.r * 3 + p.g * 6 + p.b) / 10 * 7 / 10);
                    // Fully transparent pixels are skipped, which leaves the corners round the
                    // disc clear.
                    if (p.a) {
                        c.blend(x, y, Rgba{l, l, l, p.a}, 1.0f);
                    }
                }
            if (look == "mask-lock")
                padlock(c, w * 0.7f, h * 0.7f, s * 0.42f, Rgba{230, 180, 50, 255});
        }
        if (!spec.caption.empty())
            captionIn(0, h * 0.72f, w, h * 0.28f, white);
    } else if (look == "hair") {
        // The number picks both colour and tufts, and anything below 1 counts as 1. From 5 on the
        // colour stays light blue while the tufts keep increasing.
        const int n = std::max(1, spec.number);
        const Rgba hair = n == 1 ? Rgba{60, 40, 20, 255}
            : n == 2             ? Rgba{230, 190, 60, 255}
            : n == 3             ? Rgba{200, 60, 40, 255}
            : n == 4             ? Rgba{60, 60, 70, 255}
                                 : Rgba{120, 200, 240, 255};
        paintSolid(c, Region::ellipse(w / 2, h * 0.36f, w * 0.36f, h * 0.26f), hair, edge);
        // Draws 3 + n tufts spread evenly, as i / (2 + n) runs from 0 to 1. For n = 1 the four
        // left corners fall at 0.2, 0.4, 0.6 and 0.8 of the width. The tufts get an outline width
        // of 0, so they blend into the cap painted before them.
        for (int i = 0; i < 3 + n; ++i)
            paintSolid(c,
                Region::polygon({{w * (0.2f + 0.6f * static_cast<float>(i) / static_cast<float>(2 + n)), h * 0.4f},
                    {w * (0.24f + 0.6f * static_cast<float>(i) / static_cast<float>(2 + n)), h * 0.08f},
                    {w * (0.3f + 0.6f * static_cast<float>(i) / static_cast<float>(2 + n)), h * 0.4f}}),
                hair, 0);
    } else {
        return false;
    }
    return true;
}

} // namespace pack
