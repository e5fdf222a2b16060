// The creatures of the field, drawn into a box: the hero, the monsters by body, boats,
// carriers, the dragon, chicks and the cannon. The skeleton writer draws its parts with them.
#include "Creatures.h"

#include <algorithm>
#include <cmath>

namespace pack {
namespace {

void eyesAt(Canvas& c, float cx, float cy, float gap, float r, bool angry)
{
    for (float side : {-1.0f, 1.0f}) {
        paint(c, Region::circle(cx + side * gap, cy, r), Brush::plain(kWhite));
        paint(c, Region::circle(cx + side * gap + r * 0.25f, cy + r * 0.1f, r * 0.5f), Brush::plain(kInk));
        if (angry)
            paint(c,
                Region::capsule({cx + side * (gap + r * 1.1f), cy - r * 1.5f}, {cx + side * gap * 0.2f, cy - r * 0.8f},
                    std::max(1.0f, r * 0.3f)),
                Brush::plain(kInk));
    }
}

void fangs(Canvas& c, float cx, float cy, float w, float h)
{
    paint(c, Region::roundRect(cx - w / 2, cy - h / 2, w, h, h / 3), Brush::plain(Rgba{90, 20, 20, 255}));
    for (float side : {-1.0f, 1.0f})
        paint(c,
            Region::polygon({{cx + side * w * 0.35f, cy - h / 2}, {cx + side * w * 0.15f, cy - h / 2},
                {cx + side * w * 0.25f, cy + h * 0.3f}}),
            Brush::plain(kWhite));
}

void hero(Canvas& c, float x, float y, float w, float h)
{
    const float cx = x + w / 2, line = std::max(1.0f, w / 40);
    const Rgba skin{250, 210, 170, 255}, coat{50, 110, 200, 255}, boots{70, 50, 40, 255};
    paintSolid(c, Region::roundRect(cx - w * 0.28f, y + h * 0.86f, w * 0.22f, h * 0.13f, 3), boots, line);
    paintSolid(c, Region::roundRect(cx + w * 0.06f, y + h * 0.86f, w * 0.22f, h * 0.13f, 3), boots, line);
    paintSolid(c, Region::roundRect(cx - w * 0.3f, y + h * 0.42f, w * 0.6f, h * 0.46f, w * 0.14f), coat, line);
    paint(c, Region::roundRect(cx - w * 0.3f, y + h * 0.62f, w * 0.6f, h * 0.05f, 1),
        Brush::plain(Rgba{120, 80, 30, 255}));
    paintSolid(c, Region::circle(cx, y + h * 0.28f, w * 0.3f), skin, line);
    // A helmet with its brim.
    Region helmet = Region::circle(cx, y + h * 0.25f, w * 0.33f);
    const auto d = helmet.distance;
    const float cut = y + h * 0.22f;
    helmet.distance = [=](float px, float py) { return std::max(d(px, py), py - cut); };
    helmet.bottom = cut;
    paintSolid(c, helmet, Rgba{90, 130, 60, 255}, line);
    paint(c, Region::roundRect(cx - w * 0.38f, cut - 2, w * 0.76f, h * 0.04f, 2), Brush::plain(Rgba{60, 90, 40, 255}));
    eyesAt(c, cx + w * 0.04f, y + h * 0.3f, w * 0.1f, w * 0.05f, false);
    paint(c, Region::capsule({cx - w * 0.06f, y + h * 0.38f}, {cx + w * 0.1f, y + h * 0.38f}, line),
        Brush::plain(Rgba{160, 70, 60, 255}));
}

void blob(Canvas& c, const Rgba& col, float x, float y, float w, float h)
{
    const float cx = x + w / 2, line = std::max(1.0f, w / 36);
    for (float side : {-1.0f, 1.0f})
        paintSolid(c,
            Region::polygon({{cx + side * w * 0.18f, y + h * 0.3f}, {cx + side * w * 0.34f, y + h * 0.02f},
                {cx + side * w * 0.34f, y + h * 0.34f}}),
            Rgba{240, 230, 200, 255}, line);
    paintSolid(c, Region::roundRect(cx - w * 0.3f, y + h * 0.82f, w * 0.2f, h * 0.17f, 4), darker(col, 0.3f), line);
    paintSolid(c, Region::roundRect(cx + w * 0.1f, y + h * 0.82f, w * 0.2f, h * 0.17f, 4), darker(col, 0.3f), line);
    paintSolid(c, Region::ellipse(cx, y + h * 0.56f, w * 0.42f, h * 0.33f), col, line);
    eyesAt(c, cx, y + h * 0.48f, w * 0.14f, w * 0.09f, true);
    fangs(c, cx, y + h * 0.68f, w * 0.3f, h * 0.08f);
}

void humanoid(Canvas& c, const Rgba& col, float x, float y, float w, float h, bool armoured)
{
    const float cx = x + w / 2, line = std::max(1.0f, w / 36);
    const Rgba legs = darker(col, 0.35f);
    paintSolid(c, Region::roundRect(cx - w * 0.26f, y + h * 0.72f, w * 0.18f, h * 0.27f, 4), legs, line);
    paintSolid(c, Region::roundRect(cx + w * 0.08f, y + h * 0.72f, w * 0.18f, h * 0.27f, 4), legs, line);
    // The club in the front hand.
    paintSolid(c, Region::capsule({cx - w * 0.36f, y + h * 0.62f}, {cx - w * 0.36f, y + h * 0.2f}, w * 0.05f),
        Rgba{140, 90, 50, 255}, line);
    paintSolid(c, Region::ellipse(cx - w * 0.36f, y + h * 0.17f, w * 0.1f, h * 0.08f), Rgba{120, 80, 45, 255}, line);
    paintSolid(c, Region::roundRect(cx - w * 0.34f, y + h * 0.34f, w * 0.68f, h * 0.44f, w * 0.2f), col, line);
    if (armoured)
        paintSolid(c, Region::roundRect(cx - w * 0.28f, y + h * 0.4f, w * 0.56f, h * 0.2f, w * 0.08f),
            Rgba{160, 165, 175, 255}, line);
    paintSolid(
        c, Region::capsule({cx - w * 0.34f, y + h * 0.44f}, {cx - w * 0.42f, y + h * 0.62f}, w * 0.08f), col, line);
    paintSolid(c, Region::circle(cx + w * 0.02f, y + h * 0.24f, w * 0.24f), lighter(col, 0.1f), line);
    eyesAt(c, cx - w * 0.04f, y + h * 0.22f, w * 0.09f, w * 0.06f, true);
    fangs(c, cx - w * 0.02f, y + h * 0.33f, w * 0.2f, h * 0.05f);
}

void crawler(Canvas& c, const Rgba& col, float x, float y, float w, float h)
{
    const float cx = x + w / 2, line = std::max(1.0f, w / 40);
    for (int i = 0; i < 3; ++i) {
        const float lx = cx - w * 0.28f + static_cast<float>(i) * w * 0.28f;
        paint(c, Region::capsule({lx, y + h * 0.62f}, {lx - w * 0.1f, y + h * 0.98f}, line * 1.5f),
            Brush::plain(darker(col, 0.5f)));
    }
    paintSolid(c, Region::ellipse(cx + w * 0.06f, y + h * 0.58f, w * 0.4f, h * 0.26f), col, line);
    for (int i = 0; i < 3; ++i)
        paint(c, Region::ellipse(cx - w * 0.12f + static_cast<float>(i) * w * 0.2f, y + h * 0.5f, w * 0.06f, h * 0.12f),
            Brush::plain(withAlpha(darker(col, 0.3f), 200)));
    const float head = std::min(w, h) * 0.2f;
    paintSolid(c, Region::circle(x + head + line * 2, y + h * 0.56f, head), lighter(col, 0.1f), line);
    eyesAt(c, x + head + line, y + h * 0.5f, head * 0.35f, head * 0.3f, true);
}

void wizard(Canvas& c, const Rgba& col, float x, float y, float w, float h)
{
    const float cx = x + w / 2, line = std::max(1.0f, w / 36);
    paintSolid(c, Region::capsule({cx + w * 0.36f, y + h * 0.98f}, {cx + w * 0.36f, y + h * 0.2f}, w * 0.04f),
        Rgba{130, 90, 50, 255}, line);
    paint(c, Region::circle(cx + w * 0.36f, y + h * 0.17f, w * 0.1f),
        Brush::radial(kWhite, Rgba{120, 220, 255, 255}, {cx + w * 0.36f, y + h * 0.17f}, w * 0.11f));
    paintSolid(c,
        Region::polygon({{cx - w * 0.34f, y + h * 0.98f}, {cx - w * 0.14f, y + h * 0.4f},
            {cx + w * 0.14f, y + h * 0.4f}, {cx + w * 0.34f, y + h * 0.98f}}),
        col, line);
    paintSolid(c, Region::circle(cx, y + h * 0.34f, w * 0.17f), Rgba{230, 200, 170, 255}, line);
    paintSolid(c,
        Region::polygon(
            {{cx - w * 0.3f, y + h * 0.28f}, {cx + w * 0.06f, y + h * 0.02f}, {cx + w * 0.3f, y + h * 0.28f}}),
        darker(col, 0.2f), line);
    paint(c, Region::polygon({{cx - w * 0.12f, y + h * 0.4f}, {cx + w * 0.12f, y + h * 0.4f}, {cx, y + h * 0.6f}}),
        Brush::plain(Rgba{235, 235, 235, 255}));
    eyesAt(c, cx, y + h * 0.33f, w * 0.07f, w * 0.04f, true);
}

void boss(Canvas& c, const Rgba& col, float x, float y, float w, float h)
{
    humanoid(c, col, x, y + h * 0.04f, w, h * 0.96f, true);
    const float cx = x + w / 2, line = std::max(1.0f, w / 40);
    // A crown of horns marks every boss.
    for (int i = -2; i <= 2; ++i) {
        const float hx = cx + static_cast<float>(i) * w * 0.08f;
        paintSolid(c,
            Region::polygon({{hx - w * 0.04f, y + h * 0.12f}, {hx, y + h * (i == 0 ? 0.0f : 0.04f)},
                {hx + w * 0.04f, y + h * 0.12f}}),
            Rgba{250, 200, 50, 255}, line);
    }
}

void boat(Canvas& c, const Rgba& col, float x, float y, float w, float h)
{
    const float line = std::max(1.0f, h / 40);
    paintSolid(c, Region::capsule({x + w * 0.5f, y + h * 0.6f}, {x + w * 0.5f, y + h * 0.06f}, w * 0.012f + 1),
        Rgba{110, 80, 50, 255}, line);
    paintSolid(c,
        Region::polygon({{x + w * 0.52f, y + h * 0.08f}, {x + w * 0.8f, y + h * 0.46f}, {x + w * 0.52f, y + h * 0.5f}}),
        Rgba{240, 235, 220, 255}, line);
    paint(c, Region::circle(x + w * 0.62f, y + h * 0.34f, h * 0.06f), Brush::plain(Rgba{40, 40, 40, 255}));
    paintSolid(c,
        Region::polygon({{x + w * 0.02f, y + h * 0.56f}, {x + w * 0.98f, y + h * 0.56f}, {x + w * 0.84f, y + h * 0.96f},
            {x + w * 0.12f, y + h * 0.96f}}),
        col, line * 1.5f);
    paint(c, Region::roundRect(x + w * 0.06f, y + h * 0.64f, w * 0.88f, h * 0.05f, 1), Brush::plain(darker(col, 0.4f)));
    for (int i = 0; i < 4; ++i)
        paint(c, Region::circle(x + w * (0.26f + 0.16f * static_cast<float>(i)), y + h * 0.78f, h * 0.05f),
            Brush::plain(darker(col, 0.55f)));
}

void plane(Canvas& c, const Rgba& col, float x, float y, float w, float h)
{
    const float line = std::max(1.0f, h / 36);
    // Wings, the fuselage and a propeller at the nose, which points left along its way.
    paintSolid(c,
        Region::polygon({{x + w * 0.36f, y + h * 0.46f}, {x + w * 0.56f, y + h * 0.08f}, {x + w * 0.66f, y + h * 0.08f},
            {x + w * 0.6f, y + h * 0.46f}}),
        darker(col, 0.15f), line);
    paintSolid(c, Region::ellipse(x + w * 0.5f, y + h * 0.5f, w * 0.42f, h * 0.2f), col, line);
    paintSolid(c,
        Region::polygon({{x + w * 0.36f, y + h * 0.54f}, {x + w * 0.6f, y + h * 0.54f}, {x + w * 0.7f, y + h * 0.9f},
            {x + w * 0.58f, y + h * 0.9f}}),
        lighter(col, 0.1f), line);
    paintSolid(c,
        Region::polygon({{x + w * 0.86f, y + h * 0.46f}, {x + w * 0.98f, y + h * 0.2f}, {x + w * 0.92f, y + h * 0.5f}}),
        darker(col, 0.15f), line);
    paint(
        c, Region::ellipse(x + w * 0.26f, y + h * 0.44f, w * 0.08f, h * 0.08f), Brush::plain(Rgba{170, 220, 255, 255}));
    paint(c, Region::ellipse(x + w * 0.07f, y + h * 0.5f, w * 0.02f, h * 0.3f),
        Brush::plain(withAlpha(Rgba{60, 60, 60, 255}, 180)));
    // The bomb it carries.
    paintSolid(c, Region::ellipse(x + w * 0.5f, y + h * 0.82f, w * 0.08f, h * 0.12f), Rgba{50, 50, 55, 255}, line);
}

void chick(Canvas& c, float x, float y, float w, float h)
{
    const float cx = x + w / 2, line = std::max(1.0f, w / 30);
    const Rgba yellow{255, 215, 60, 255};
    paint(c, Region::capsule({cx - w * 0.1f, y + h * 0.82f}, {cx - w * 0.12f, y + h * 0.98f}, line),
        Brush::plain(Rgba{240, 130, 30, 255}));
    paint(c, Region::capsule({cx + w * 0.1f, y + h * 0.82f}, {cx + w * 0.12f, y + h * 0.98f}, line),
        Brush::plain(Rgba{240, 130, 30, 255}));
    paintSolid(c, Region::ellipse(cx, y + h * 0.62f, w * 0.36f, h * 0.26f), yellow, line);
    paintSolid(c, Region::circle(cx + w * 0.12f, y + h * 0.32f, w * 0.22f), yellow, line);
    paint(c, Region::circle(cx + w * 0.18f, y + h * 0.28f, w * 0.05f), Brush::plain(kInk));
    paint(c,
        Region::polygon(
            {{cx + w * 0.32f, y + h * 0.3f}, {cx + w * 0.48f, y + h * 0.36f}, {cx + w * 0.32f, y + h * 0.42f}}),
        Brush::plain(Rgba{240, 120, 30, 255}));
    paintSolid(c, Region::ellipse(cx - w * 0.1f, y + h * 0.6f, w * 0.16f, h * 0.1f), darker(yellow, 0.1f), 0);
}

void dragon(Canvas& c, const Rgba& col, float x, float y, float w, float h)
{
    const float line = std::max(1.0f, h / 40);
    paintSolid(c,
        Region::polygon({{x + w * 0.4f, y + h * 0.42f}, {x + w * 0.56f, y + h * 0.02f}, {x + w * 0.7f, y + h * 0.2f},
            {x + w * 0.82f, y + h * 0.06f}, {x + w * 0.68f, y + h * 0.46f}}),
        darker(col, 0.15f), line);
    paintSolid(c,
        Region::polygon({{x + w * 0.98f, y + h * 0.5f}, {x + w * 0.7f, y + h * 0.5f}, {x + w * 0.7f, y + h * 0.62f}}),
        col, line);
    paintSolid(c, Region::ellipse(x + w * 0.52f, y + h * 0.6f, w * 0.26f, h * 0.2f), col, line);
    paintSolid(c, Region::capsule({x + w * 0.32f, y + h * 0.56f}, {x + w * 0.18f, y + h * 0.4f}, h * 0.08f), col, line);
    paintSolid(c, Region::ellipse(x + w * 0.14f, y + h * 0.38f, w * 0.12f, h * 0.12f), lighter(col, 0.1f), line);
    paint(c, Region::circle(x + w * 0.12f, y + h * 0.34f, h * 0.03f), Brush::plain(Rgba{255, 230, 60, 255}));
    for (float fx : {0.44f, 0.6f})
        paint(c, Region::capsule({x + w * fx, y + h * 0.76f}, {x + w * (fx - 0.03f), y + h * 0.92f}, line * 1.5f),
            Brush::plain(darker(col, 0.4f)));
}

void cannon(Canvas& c, float x, float y, float w, float h)
{
    const float line = std::max(1.0f, h / 30);
    const Rgba wood{150, 100, 55, 255}, iron{70, 75, 85, 255};
    paintSolid(c,
        Region::polygon({{x + w * 0.1f, y + h * 0.75f}, {x + w * 0.25f, y + h * 0.3f}, {x + w * 0.75f, y + h * 0.3f},
            {x + w * 0.9f, y + h * 0.75f}}),
        wood, line);
    for (float wx : {0.28f, 0.72f}) {
        paintSolid(c, Region::circle(x + w * wx, y + h * 0.74f, h * 0.24f), darker(wood, 0.2f), line);
        paint(c, Region::circle(x + w * wx, y + h * 0.74f, h * 0.08f), Brush::plain(iron));
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * 0.785f;
            paint(c,
                Region::capsule({x + w * wx - std::cos(a) * h * 0.2f, y + h * 0.74f - std::sin(a) * h * 0.2f},
                    {x + w * wx + std::cos(a) * h * 0.2f, y + h * 0.74f + std::sin(a) * h * 0.2f}, line * 0.7f),
                Brush::plain(darker(wood, 0.5f)));
        }
    }
}

void barrel(Canvas& c, float x, float y, float w, float h)
{
    const float line = std::max(1.0f, h / 12);
    paintSolid(
        c, Region::roundRect(x + line, y + h * 0.12f, w - 2 * line, h * 0.76f, h * 0.3f), Rgba{80, 85, 95, 255}, line);
    paintSolid(
        c, Region::roundRect(x + w * 0.82f, y + line, w * 0.16f, h - 2 * line, h * 0.2f), Rgba{60, 64, 72, 255}, line);
    paint(c, Region::roundRect(x + w * 0.3f, y + h * 0.12f, w * 0.06f, h * 0.76f, 1),
        Brush::plain(Rgba{200, 170, 60, 255}));
}

void ribbon(Canvas& c, const Rgba& col, float x, float y, float w, float h)
{
    const float line = std::max(1.0f, h / 40);
    for (float side : {-1.0f, 1.0f}) {
        const float ex = x + w / 2 + side * w * 0.48f;
        paintSolid(c,
            Region::polygon({{ex, y + h * 0.55f}, {ex - side * w * 0.16f, y + h * 0.5f},
                {ex - side * w * 0.16f, y + h * 0.86f}, {ex, y + h * 0.9f}, {ex - side * w * 0.06f, y + h * 0.72f}}),
            darker(col, 0.25f), line);
    }
    paintSolid(c, Region::roundRect(x + w * 0.12f, y + h * 0.45f, w * 0.76f, h * 0.36f, h * 0.08f), col, line);
    for (int i = -1; i <= 1; ++i) {
        const float sx = x + w / 2 + static_cast<float>(i) * w * 0.2f, r = h * (i == 0 ? 0.22f : 0.16f);
        paintSolid(c, Region::star(sx, y + h * 0.26f + (i == 0 ? 0.0f : h * 0.05f), r, r * 0.45f, 5),
            Rgba{250, 205, 50, 255}, line);
    }
}

} // namespace

const std::vector<std::string>& creatureKinds()
{
    static const std::vector<std::string> kinds = {"hero", "monster", "humanoid", "crawler", "wizard", "boss", "boat",
        "plane", "chick", "dragon", "cannon", "barrel", "ribbon"};
    return kinds;
}

void drawCreature(Canvas& c, const std::string& kind, const Rgba& col, float x, float y, float w, float h)
{
    if (kind == "hero")
        hero(c, x, y, w, h);
    else if (kind == "humanoid")
        humanoid(c, col, x, y, w, h, false);
    else if (kind == "crawler")
        crawler(c, col, x, y, w, h);
    else if (kind == "wizard")
        wizard(c, col, x, y, w, h);
    else if (kind == "boss")
        boss(c, col, x, y, w, h);
    else if (kind == "boat")
        boat(c, col, x, y, w, h);
    else if (kind == "plane")
        plane(c, col, x, y, w, h);
    else if (kind == "chick")
        chick(c, x, y, w, h);
    else if (kind == "dragon")
        dragon(c, col, x, y, w, h);
    else if (kind == "cannon")
        cannon(c, x, y, w, h);
    else if (kind == "barrel")
        barrel(c, x, y, w, h);
    else if (kind == "ribbon")
        ribbon(c, col, x, y, w, h);
    else
        blob(c, col, x, y, w, h);
}

} // namespace pack
