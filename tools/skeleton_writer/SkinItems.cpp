/*
 * Draws one skin item, such as hair, a hat, a weapon, a load or back markings, onto a canvas
 * around the body part that carries it. drawSkinItem turns the caller's ItemPlace into a Frame,
 * with the shift already added, and picks a painter by the look's name. The painters size their
 * shapes as fractions of the part's box or of the whole figure, so one item fits figures of
 * different sizes. Within a painter the order of calls matters: shapes painted later cover the
 * joints and edges of earlier ones. No state is kept between calls.
 */
#include "SkinItems.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Paint.h"
#include "PlaceholderList.h"

namespace skelwriter {

// The list is built on the first call and lives as long as the program, so the reference stays
// valid. A name added here also needs a branch in drawSkinItem; without one it falls through to
// markings and comes out as bands.
const std::vector<std::string>& skinLooks()
{
    static const std::vector<std::string> looks = {
        "hair", "hat", "axe", "club", "spear", "bomb", "gold", "diamond", "spots", "stripes"};
    return looks;
}

namespace {

using pack::Point;
using pack::Region;
using pack::Rgba;

// These colours stay the same in every skin; the skin's own colour goes to the parts painted with
// `col`.
const Rgba kWood{140, 90, 50, 255};
const Rgba kSteel{170, 175, 185, 255};
const Rgba kFlame{255, 210, 60, 255};

// The place in the form the painters use: x0, y0 is the top left of the part's box, pw and ph its
// size, cx, cy its middle, W and H the figure's size, f the facing as exactly -1 or +1, and line
// the line width. drawSkinItem fills it by position, so the order of the fields must match there.
struct Frame {
    float x0, y0, pw, ph, cx, cy, W, H, f, line;
};

// Where a held item's shaft runs: along a weapon, up from the hand of an arm, through the
// middle of a load, or up the front edge of any other part.
void shaftOf(const Frame& b, const std::string& role, float& sx, float& bottom, float& top)
{
    if (role == "weapon") {
        sx = b.cx, bottom = b.y0 + b.ph, top = b.y0;
    } else if (role == "arm") {
        // The length comes from the figure's height, not the arm's: with H = 100 and the arm
        // ending at y = 60, the shaft runs from 70 up to 15. It stands a quarter of the arm's
        // width in from the front edge.
        sx = b.x0 + b.pw * (b.f < 0 ? 0.25f : 0.75f), bottom = b.y0 + b.ph + 0.1f * b.H,
        top = b.y0 + b.ph - 0.45f * b.H;
    } else if (role == "cargo") {
        // The lower bound keeps the shaft visible on a tiny load: a 10 by 20 part on a figure 200
        // wide gives max(12, 28) = 28, so a shaft 56 long.
        const float r = std::max(0.6f * std::max(b.pw, b.ph), 0.14f * b.W);
        sx = b.cx, bottom = b.cy + r, top = b.cy - r;
    } else {
        sx = b.f < 0 ? b.x0 : b.x0 + b.pw, bottom = b.y0 + b.ph, top = b.y0 - 0.2f * b.H;
    }
}

// Lengths along the shaft are fractions of L, while widths are fractions of the figure's width.
// The spear returns early because its shaft is thinner and runs past `top`; axe and club share the
// plain shaft, and whatever is not a spear or an axe is finished as a club.
void weapon(
    pack::Canvas& c, const std::string& look, int variant, const Rgba& col, const Frame& b, const std::string& role)
{
    float sx = 0, bottom = 0, top = 0;
    shaftOf(b, role, sx, bottom, top);
    const float L = bottom - top, thick = std::max(1.5f, b.W * 0.03f), f = b.f;
    if (look == "spear") {
        // A long shaft, a leaf-shaped point and a tassel under it.
        pack::paintSolid(c, Region::capsule({sx, bottom}, {sx, top - 0.1f * L}, thick * 0.8f), kWood, b.line);
        // The point is painted after the shaft and hides its end. Its tip lies 0.34 L above `top`,
        // so a spear reaches well beyond the span shaftOf returned.
        pack::paintSolid(c,
            Region::polygon(
                {{sx - 0.07f * b.W, top}, {sx, top - 0.34f * L}, {sx + 0.07f * b.W, top}, {sx, top + 0.06f * L}}),
            col, b.line);
        pack::paint(c, Region::circle(sx, top + 0.08f * L, thick * 1.6f), pack::Brush::plain(Rgba{200, 40, 40, 255}));
        return;
    }
    pack::paintSolid(c, Region::capsule({sx, bottom}, {sx, top}, thick), kWood, b.line);
    if (look == "axe") {
        // A broad blade on the side the figure looks to, with a spike behind.
        pack::paintSolid(c,
            Region::polygon(
                {{sx, top + 0.04f * L}, {sx + f * 0.2f * b.W, top - 0.06f * L}, {sx + f * 0.27f * b.W, top + 0.14f * L},
                    {sx + f * 0.2f * b.W, top + 0.34f * L}, {sx, top + 0.26f * L}}),
            col, b.line);
        // The minus sign before f puts the spike on the side away from the blade, so both swap
        // sides when the facing changes.
        pack::paintSolid(c,
            Region::polygon({{sx, top + 0.1f * L}, {sx - f * 0.1f * b.W, top + 0.15f * L}, {sx, top + 0.2f * L}}),
            pack::darker(col, 0.2f), b.line);
        return;
    }
    // A club: a heavy head ringed with spikes.
    const float hy = top + 0.12f * L, rx = 0.12f * b.W, ry = std::max(0.16f * L, rx);
    // The star goes first so that the head covers its middle and leaves the tips showing at the
    // sides. The variant gives 8 to 10 spikes: variant 4 gives 8 + 1 = 9. As ry is at least rx, a
    // short shaft gets a round head, never a flattened one.
    pack::paintSolid(c, Region::star(sx, hy, rx * 1.55f, rx * 0.9f, 8 + variant % 3), kSteel, b.line);
    pack::paintSolid(c, Region::ellipse(sx, hy, rx, ry), col, b.line);
}

void load(pack::Canvas& c, const std::string& look, int variant, const Rgba& col, const Frame& b)
{
    // r has a floor taken from the figure's width: a 10 by 30 part on a figure 200 wide gives
    // max(15, 24) = 24. Everything below is measured in r, so the whole load scales together.
    const float r = std::max(0.5f * std::max(b.pw, b.ph), 0.12f * b.W), x = b.cx, y = b.cy;
    if (look == "bomb") {
        // A round bomb with its fuse alight; the second kind is a finned shell.
        if (variant % 2 == 0) {
            pack::paintSolid(c, Region::circle(x, y, r), col, b.line);
        } else {
            // The fins come before the shell's body, which then covers the place where they join.
            pack::paintSolid(c,
                Region::polygon({{x - r * 0.5f, y - r * 1.2f}, {x, y - r * 0.8f}, {x + r * 0.5f, y - r * 1.2f}}),
                pack::darker(col, 0.3f), b.line);
            pack::paintSolid(c, Region::ellipse(x, y, r * 0.75f, r * 1.1f), col, b.line);
        }
        pack::paint(c, Region::capsule({x, y - r}, {x + r * 0.3f, y - r * 1.45f}, b.line * 1.2f),
            pack::Brush::plain(pack::kInk));
        pack::paint(c, Region::star(x + r * 0.3f, y - r * 1.5f, r * 0.4f, r * 0.15f, 6), pack::Brush::plain(kFlame));
    } else if (look == "gold") {
        // A sack of gold tied at its neck, a coin in front.
        pack::paintSolid(c, Region::ellipse(x, y + r * 0.15f, r * 0.9f, r * 0.85f), Rgba{170, 120, 60, 255}, b.line);
        pack::paint(c, Region::roundRect(x - r * 0.35f, y - r * 0.85f, r * 0.7f, r * 0.25f, r * 0.1f),
            pack::Brush::plain(Rgba{120, 80, 40, 255}));
        pack::paintSolid(c, Region::circle(x, y + r * 0.25f, r * 0.48f), col, b.line);
        pack::paint(c, Region::circle(x, y + r * 0.25f, r * 0.3f), pack::Brush::plain(pack::darker(col, 0.25f)));
    } else {
        // A cut gem with a lighter facet.
        pack::paintSolid(c,
            Region::polygon({{x - r * 0.6f, y - r * 0.8f}, {x + r * 0.6f, y - r * 0.8f}, {x + r, y - r * 0.25f},
                {x, y + r}, {x - r, y - r * 0.25f}}),
            col, b.line);
        // The alpha of 150 out of 255 lets the gem's own colour show through the facet.
        pack::paint(c,
            Region::polygon({{x - r * 0.35f, y - r * 0.7f}, {x + r * 0.1f, y - r * 0.7f}, {x, y + r * 0.3f}}),
            pack::Brush::plain(pack::withAlpha(pack::kWhite, 150)));
    }
}

// Hair below the helmet at the back of the head, in one of five cuts.
void hair(pack::Canvas& c, int variant, const Rgba& col, const Frame& b)
{
    const float back = -b.f, x = b.cx, y0 = b.y0, pw = b.pw, ph = b.ph;
    // Turns fractions of the head's box into a point: fx runs from the middle towards the back, fy
    // from the top down. With f = -1, x = 50 and pw = 40, fx = 0.5 lands on 70, the back edge; a
    // larger fx sticks out behind the head, and fy above 1 hangs below it.
    auto at = [&](float fx, float fy) { return Point{x + back * fx * pw, y0 + fy * ph}; };
    // Variants wrap round, so 7 gives the same cut as 2.
    switch (variant % 5) {
    case 0: // short, along the back of the head under the brim
        pack::paintSolid(c,
            Region::polygon({at(0.12f, 0.44f), at(0.44f, 0.46f), at(0.46f, 0.66f), at(0.34f, 0.8f), at(0.2f, 0.66f)}),
            col, b.line);
        break;
    case 1: // a pony tail
        pack::paintSolid(c, Region::capsule(at(0.38f, 0.55f), at(0.62f, 1.05f), 0.1f * pw), col, b.line);
        // Painted over the upper end of the tail, so the tail seems to grow out of this knot.
        pack::paintSolid(
            c, Region::ellipse(at(0.32f, 0.58f).x, at(0.32f, 0.58f).y, 0.14f * pw, 0.16f * ph), col, b.line);
        break;
    case 2: // long, down the back
        pack::paintSolid(
            c, Region::polygon({at(0.18f, 0.45f), at(0.5f, 0.5f), at(0.56f, 1.3f), at(0.22f, 1.24f)}), col, b.line);
        break;
    case 3: // spiky, sticking out behind
        for (int i = 0; i < 3; ++i) {
            // Each spike is 0.14 of the head's height at its root but only 0.12 lower than the
            // last, so the roots overlap and leave no gap.
            const float dy = 0.12f * static_cast<float>(i);
            pack::paintSolid(
                c, Region::polygon({at(0.26f, 0.46f + dy), at(0.66f, 0.5f + dy), at(0.26f, 0.6f + dy)}), col, b.line);
        }
        break;
    default: // a braid
        for (int i = 0; i < 4; ++i) {
            // Each bead sits further back and lower than the one before and is smaller, its radius
            // going from 0.12 to 0.075 of the head's width.
            const Point p = at(0.36f + 0.05f * static_cast<float>(i), 0.62f + 0.17f * static_cast<float>(i));
            pack::paintSolid(c, Region::circle(p.x, p.y, (0.12f - 0.015f * static_cast<float>(i)) * pw), col, b.line);
        }
        break;
    }
}

// A tall pointed hat with a star or a moon on it.
void hat(pack::Canvas& c, int variant, const Rgba& col, const Frame& b)
{
    const float x = b.cx, y0 = b.y0, pw = b.pw, ph = b.ph;
    // The tip leans to the back of the head and rises 0.2 of the head's height above its box. The
    // brim is painted afterwards, from 0.36 to 0.46 of the height, and so covers the cone's lower
    // edge at 0.42.
    pack::paintSolid(c,
        Region::polygon({{x - 0.45f * pw, y0 + 0.42f * ph}, {x - b.f * 0.12f * pw, y0 - 0.2f * ph},
            {x + 0.45f * pw, y0 + 0.42f * ph}}),
        col, b.line);
    pack::paintSolid(c, Region::roundRect(x - 0.52f * pw, y0 + 0.36f * ph, 1.04f * pw, 0.1f * ph, 0.04f * ph),
        pack::darker(col, 0.3f), b.line);
    const float ex = x, ey = y0 + 0.2f * ph, er = 0.1f * pw;
    if (variant % 2 == 0) {
        pack::paint(c, Region::star(ex, ey, er * 1.4f, er * 0.6f, 5), pack::Brush::plain(kFlame));
    } else {
        pack::paint(c, Region::circle(ex, ey, er), pack::Brush::plain(kFlame));
        // A crescent is made by covering one side of the disc with a circle in the hat's colour,
        // so this colour must be the one the cone was filled with.
        pack::paint(c, Region::circle(ex + er * 0.5f, ey - er * 0.3f, er * 0.85f), pack::Brush::plain(col));
    }
}

// Markings across a back: round spots or bands.
void markings(pack::Canvas& c, const std::string& look, const Rgba& col, const Frame& b)
{
    for (int i = 0; i < 3; ++i) {
        // The three marks stand at 0.32, 0.5 and 0.68 of the part's width. Only the spots use y,
        // which lifts the middle one; the bands have a fixed height and lean the same way
        // whichever way the figure looks.
        const float fx = 0.32f + 0.18f * static_cast<float>(i);
        const float x = b.x0 + fx * b.pw, y = b.y0 + (i == 1 ? 0.3f : 0.38f) * b.ph;
        if (look == "spots")
            pack::paint(c, Region::circle(x, y, 0.07f * b.pw), pack::Brush::plain(col));
        else
            pack::paint(c,
                Region::capsule({x, b.y0 + 0.22f * b.ph}, {x - 0.04f * b.pw, b.y0 + 0.5f * b.ph}, 0.03f * b.pw),
                pack::Brush::plain(col));
    }
}

} // namespace

void drawSkinItem(pack::Canvas& canvas, const std::string& look, int variant, const pack::Rgba& colour,
    const ItemPlace& at, float dx, float dy)
{
    // The shift goes into both the corner and the middle, so no painter needs to know about it. A
    // facing of 0 counts as right. The line width is a fortieth of the figure's width but at least
    // 1: a figure 200 wide gets 5, one 30 wide gets 1.
    Frame b{at.left + dx, at.top + dy, at.width, at.height, at.left + dx + at.width / 2, at.top + dy + at.height / 2,
        at.figureWidth, at.figureHeight, at.facing < 0 ? -1.0f : 1.0f, std::max(1.0f, at.figureWidth / 40)};
    if (look == "hair")
        hair(canvas, variant, colour, b);
    else if (look == "hat")
        hat(canvas, variant, colour, b);
    else if (look == "axe" || look == "club" || look == "spear")
        weapon(canvas, look, variant, colour, b, at.role);
    else if (look == "bomb" || look == "gold" || look == "diamond")
        load(canvas, look, variant, colour, b);
    else
        markings(canvas, look, colour, b);
}

} // namespace skelwriter
