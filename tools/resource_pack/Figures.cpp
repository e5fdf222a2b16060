// The figures of the field drawn as pictures of their own (the creatures come from
// Creatures.cpp) and every projectile and shell.
#include <algorithm>
#include <cmath>

#include "Creatures.h"
#include "Looks.h"

namespace pack {
// Paints one figure or projectile filling the canvas, chosen by spec.look. Creature names are
// tried first and handed to drawCreature; the other looks are built here from layered regions,
// back to front. Looks that move take their motion from turn, the frame's share of a full circle,
// while the rest paint the same picture at every step. Some looks take the given colour only when
// spec.hasColour is set, some use it directly and others have fixed colours. An unknown look
// returns false with the canvas untouched.
bool drawFigure(Canvas& c, const ImageSpec& spec, const Rgba& col)
{
    const std::string& look = spec.look;
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height()), s = std::min(w, h);
    // Outline width grows with the picture but stays between 1 and 3 pixels: a smaller side of 48
    // gives 2, while 12 is raised to 1 and 200 is cut to 3.
    const float line = std::clamp(s / 24.0f, 1.0f, 3.0f), cx = w / 2, cy = h / 2;
    static const char* const kCreatures[] = {
        "hero", "monster", "humanoid", "crawler", "wizard", "boss", "boat", "plane", "chick", "dragon"};
    for (const char* k : kCreatures)
        if (look == k) {
            // The box is one pixel in from every side, leaving a margin round the creature.
            drawCreature(c, look, col, 1, 1, w - 2, h - 2);
            return true;
        }
    // Projectiles spin through their frames.
    const float turn = kTau * static_cast<float>(spec.step) / static_cast<float>(std::max(1, spec.steps));
    if (look == "ball") {
        paint(c, Region::circle(cx, cy, s * 0.46f), Brush::plain(Rgba{20, 20, 24, 255}));
        paint(c, Region::circle(cx, cy, s * 0.42f),
            Brush::radial(Rgba{150, 155, 165, 255}, Rgba{40, 42, 50, 255}, {cx - s * 0.15f, cy - s * 0.15f}, s * 0.5f));
        // The highlight is the one part of the ball that moves. It sways up to 1.5 pixels
        // sideways, whatever the ball's size.
        paint(c, Region::circle(cx - s * 0.16f + std::cos(turn) * 1.5f, cy - s * 0.16f, s * 0.09f),
            Brush::plain(withAlpha(kWhite, 200)));
    } else if (look == "ice-ball" || look == "snowball") {
        const Rgba ice = look == "snowball" ? Rgba{250, 252, 255, 255} : Rgba{150, 220, 255, 255};
        // This disc is 0.04 of s wider in radius than the pale one painted over it, and what stays
        // visible is the dark rim.
        paint(c, Region::circle(cx, cy, s * 0.46f), Brush::plain(Rgba{60, 120, 170, 255}));
        paint(c, Region::circle(cx, cy, s * 0.42f),
            Brush::radial(kWhite, ice, {cx - s * 0.15f, cy - s * 0.15f}, s * 0.5f));
        if (look == "ice-ball")
            drawSymbol(c, "ice", cx, cy, s * 0.5f, withAlpha(kWhite, 220));
        else
            for (int i = 0; i < 5; ++i) {
                // Five marks 72 degrees apart are carried round by turn, which is what shows the
                // snowball spinning.
                const float a = turn + static_cast<float>(i) * kTau / 5;
                paint(c, Region::circle(cx + std::cos(a) * s * 0.24f, cy + std::sin(a) * s * 0.24f, s * 0.05f),
                    Brush::plain(Rgba{210, 225, 240, 255}));
            }
    } else if (look == "stone" || look == "rock") {
        std::vector<Point> pts;
        // Seeding from the name makes the corner radii repeat whenever the name does, so frames
        // sharing a name show one stone being turned and not a new outline at each step.
        Scatter r(hashText(spec.name));
        for (int i = 0; i < 9; ++i) {
            // Nine corners stand 40 degrees apart. The radius is a fraction of the smaller side,
            // and w / s and h / s below stretch it to the canvas: at most 0.46 of each side from
            // the centre, so the stone fits.
            const float a = turn + static_cast<float>(i) * kTau / 9, rr = s * r.between(0.36f, 0.46f);
            pts.push_back({cx + std::cos(a) * rr * w / s, cy + std::sin(a) * rr * h / s});
        }
        if (look == "rock") {
            // The volcano's rock: dark, with embers glowing in its cracks.
            paintSolid(c, Region::polygon(pts), Rgba{70, 55, 50, 255}, line);
            paint(c, Region::capsule({cx - s * 0.2f, cy - s * 0.1f}, {cx + s * 0.05f, cy + s * 0.05f}, line),
                Brush::plain(Rgba{255, 120, 30, 255}));
            paint(c, Region::capsule({cx + s * 0.05f, cy + s * 0.05f}, {cx + s * 0.2f, cy - s * 0.15f}, line),
                Brush::plain(Rgba{255, 170, 40, 255}));
        } else {
            paintSolid(c, Region::polygon(pts), spec.hasColour ? col : Rgba{140, 120, 100, 255}, line);
            paint(c, Region::capsule({cx - s * 0.12f, cy}, {cx + s * 0.1f, cy + s * 0.12f}, line * 0.7f),
                Brush::plain(withAlpha(kInk, 120)));
        }
    } else if (look == "missile") {
        // The hull's radius is also half the height of the nose's base, so the red cone meets the
        // hull at its full width. The missile points right.
        const float r = h * 0.3f;
        paint(c, Region::polygon({{w * 0.02f, h * 0.5f}, {w * 0.2f, h * 0.2f}, {w * 0.2f, h * 0.8f}}),
            Brush::plain(Rgba{255, 170, 40, 255}));
        paintSolid(c, Region::capsule({w * 0.22f, h * 0.5f}, {w * 0.8f, h * 0.5f}, r), Rgba{200, 205, 215, 255}, line);
        paint(c, Region::polygon({{w * 0.8f, h * 0.5f - r}, {w * 0.99f, h * 0.5f}, {w * 0.8f, h * 0.5f + r}}),
            Brush::plain(Rgba{220, 50, 40, 255}));
        paint(c, Region::polygon({{w * 0.22f, h * 0.5f}, {w * 0.32f, h * 0.06f}, {w * 0.4f, h * 0.5f}}),
            Brush::plain(Rgba{220, 50, 40, 255}));
    } else if (look == "bomb") {
        // The fuse goes down before the body. Its lower end lies inside the body's circle, which
        // then hides the join.
        paint(c, Region::capsule({cx + s * 0.2f, cy - s * 0.26f}, {cx + s * 0.32f, cy - s * 0.42f}, line),
            Brush::plain(Rgba{150, 110, 60, 255}));
        paint(c, Region::star(cx + s * 0.34f, cy - s * 0.42f, s * 0.1f, s * 0.04f, 6, turn),
            Brush::plain(Rgba{255, 200, 40, 255}));
        paintSolid(
            c, Region::circle(cx, cy + s * 0.04f, s * 0.38f), spec.hasColour ? col : Rgba{50, 50, 56, 255}, line);
    } else if (look == "mine") {
        paintSolid(
            c, Region::roundRect(w * 0.08f, h * 0.62f, w * 0.84f, h * 0.32f, h * 0.1f), Rgba{70, 75, 80, 255}, line);
        Region dome = Region::ellipse(cx, h * 0.64f, w * 0.32f, h * 0.5f);
        const auto d = dome.distance;
        // Taking the larger of two distances keeps what lies inside both: the ellipse, and
        // everything above the line at 0.64 of the height. The result is a flat-bottomed dome that
        // overlaps the plate's top edge at 0.62.
        dome.distance = [=](float px, float py) { return std::max(d(px, py), py - h * 0.64f); };
        paintSolid(c, dome, Rgba{100, 105, 110, 255}, line);
        paint(c, Region::circle(cx, h * 0.3f, s * 0.1f),
            Brush::radial(Rgba{255, 200, 200, 255}, Rgba{230, 30, 30, 255}, {cx, h * 0.3f}, s * 0.12f));
    } else if (look == "flame") {
        // Only the tip gets this sway, so the base stays planted. As turn divides by steps and not
        // steps - 1, four frames give centre, right, centre, left, and the next run starts without
        // a repeated frame.
        const float sway = std::sin(turn) * w * 0.06f;
        const std::vector<Point> f = {{cx + sway, h * 0.02f}, {w * 0.86f, h * 0.5f}, {w * 0.8f, h * 0.8f},
            {cx, h * 0.98f}, {w * 0.2f, h * 0.8f}, {w * 0.14f, h * 0.5f}};
        paint(c, Region::polygon(f), Brush::vertical(Rgba{255, 240, 120, 255}, Rgba{240, 70, 20, 255}, 0, h));
        paint(c, Region::ellipse(cx, h * 0.72f, w * 0.18f, h * 0.18f), Brush::plain(Rgba{255, 250, 210, 255}));
    } else if (look == "arrow-shot") {
        paint(c, Region::capsule({w * 0.1f, cy}, {w * 0.8f, cy}, std::max(1.0f, h * 0.12f)),
            Brush::plain(Rgba{160, 110, 60, 255}));
        paint(c, Region::polygon({{w * 0.99f, cy}, {w * 0.78f, h * 0.08f}, {w * 0.78f, h * 0.92f}}),
            Brush::plain(Rgba{180, 185, 195, 255}));
        paint(c, Region::polygon({{w * 0.02f, h * 0.1f}, {w * 0.16f, cy}, {w * 0.02f, h * 0.9f}, {w * 0.12f, cy}}),
            Brush::plain(Rgba{230, 70, 60, 255}));
    } else if (look == "beam") {
        // Three bars share one centre line, each narrower and brighter than the last. At a height
        // of 10 they cover 1 to 9, 3 to 7 and 4.2 to 5.8.
        paint(c, Region::roundRect(0, h * 0.1f, w, h * 0.8f, h * 0.4f),
            Brush::vertical(withAlpha(col, 60), withAlpha(col, 60), 0, h));
        paint(
            c, Region::roundRect(0, h * 0.3f, w, h * 0.4f, h * 0.2f), Brush::plain(withAlpha(lighter(col, 0.3f), 220)));
        paint(c, Region::roundRect(0, h * 0.42f, w, h * 0.16f, h * 0.08f), Brush::plain(kWhite));
    } else if (look == "ice-block") {
        const Rgba ice = spec.hasColour ? col : Rgba{170, 225, 255, 200};
        // The same hexagon is painted twice: first in dark blue with the outline width, then with
        // the icy gradient on top. Both take ice.a, so a translucent colour keeps the whole block
        // translucent. A change to the corners must be made in both lists.
        paint(c,
            Region::polygon({{w * 0.1f, h * 0.2f}, {w * 0.5f, h * 0.04f}, {w * 0.9f, h * 0.2f}, {w * 0.9f, h * 0.8f},
                {w * 0.5f, h * 0.96f}, {w * 0.1f, h * 0.8f}}),
            Brush::plain(withAlpha(Rgba{80, 150, 200, 255}, ice.a)), line);
        paint(c,
            Region::polygon({{w * 0.1f, h * 0.2f}, {w * 0.5f, h * 0.04f}, {w * 0.9f, h * 0.2f}, {w * 0.9f, h * 0.8f},
                {w * 0.5f, h * 0.96f}, {w * 0.1f, h * 0.8f}}),
            Brush::linear(withAlpha(kWhite, ice.a), ice, {0, 0}, {w, h}));
        paint(c, Region::polygon({{w * 0.2f, h * 0.24f}, {w * 0.5f, h * 0.12f}, {w * 0.42f, h * 0.3f}}),
            Brush::plain(withAlpha(kWhite, 200)));
        paint(c, Region::capsule({w * 0.5f, h * 0.36f}, {w * 0.5f, h * 0.9f}, line * 0.6f),
            Brush::plain(withAlpha(kWhite, 120)));
    } else if (look == "bubble") {
        Region ring = Region::circle(cx, cy, s * 0.46f);
        // The middle is nearly clear and the rim has an alpha of at least 160, so a faint colour
        // still shows an edge: an alpha of 100 becomes 160, while 200 stays.
        paint(c, ring,
            Brush::radial(withAlpha(col, 20), withAlpha(col, std::max<uint8_t>(col.a, 160)), {cx, cy}, s * 0.46f));
        paint(c, Region::ellipse(cx - s * 0.18f, cy - s * 0.2f, s * 0.1f, s * 0.06f),
            Brush::plain(withAlpha(kWhite, 200)));
    } else if (look == "tree") {
        // The trunk comes first so that the crowns cover its top; the two lower crowns then
        // overlap the upper one.
        paintSolid(c, Region::roundRect(w * 0.42f, h * 0.6f, w * 0.16f, h * 0.38f, 3), Rgba{130, 85, 45, 255}, line);
        paintSolid(c, Region::circle(w * 0.5f, h * 0.3f, s * 0.3f), Rgba{70, 160, 60, 255}, line);
        paintSolid(c, Region::circle(w * 0.3f, h * 0.48f, s * 0.22f), Rgba{60, 150, 55, 255}, line);
        paintSolid(c, Region::circle(w * 0.7f, h * 0.48f, s * 0.22f), Rgba{80, 170, 65, 255}, line);
    } else if (look == "shadow") {
        paint(c, Region::ellipse(cx, cy, w * 0.48f, h * 0.44f),
            Brush::radial(Rgba{0, 0, 0, 140}, Rgba{0, 0, 0, 0}, {cx, cy}, w * 0.5f));
    } else {
        return false;
    }
    return true;
}

} // namespace pack
