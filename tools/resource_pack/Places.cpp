// Painted places: the four battlefields with their ground on the field's ground line, the
// menu and level-map backgrounds, the opening comic's pages and the help pictures.
#include <algorithm>
#include <cmath>

#include "Looks.h"

namespace pack {
namespace {

// The battlefield pictures are 852 high and centred on a 640-high screen; the monsters walk
// on the map's y 256 from its bottom; the cannon's marker is at y 300 and the battle lifts the
// cannon's cart and the hero 24 over it, so the rise under them tops out at 322.
constexpr float kMapHeight = 852;
constexpr float kGroundFromBottom = 256;
constexpr float kCannonFromBottom = 322;
// The demonstrations' fields stand the hero at y 323 (their cannon's 300 and his rise of 23)
// and walk the monsters on y 330, so their grass is flat from the one line to the other.
constexpr float kDemoHeroFromBottom = 323;
constexpr float kDemoMonstersFromBottom = 330;
// A still picture's caption plate, from the picture's top.
constexpr float kCaptionFromTop = 220;

struct Ground {
    float line;   // where the field's ground is, in picture rows
    float cannon; // the cannon's rise at the left
};

Ground groundOf(float h)
{
    const float k = h / kMapHeight;
    return {h - kGroundFromBottom * k, h - kCannonFromBottom * k};
}

// The ground's top at x: the cannon's rise at the left easing down to the field's line.
float surfaceAt(const Ground& g, float x)
{
    if (x < 230)
        return g.cannon;
    if (x < 330)
        return g.cannon + (g.line - g.cannon) * (0.5f - 0.5f * std::cos((x - 230) / 100 * kTau / 2));
    return g.line;
}

void sky(Canvas& c, const Rgba& top, const Rgba& bottom, float until)
{
    paint(c, Region::roundRect(0, 0, static_cast<float>(c.width()), until, 0), Brush::vertical(top, bottom, 0, until));
}

// A range of hills: y of the crest at x from a few waves.
void hills(Canvas& c, float base, float height, float seed, const Rgba& top, const Rgba& bottom)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    auto crest = [=](float x) {
        return base -
            height *
            (0.55f + 0.25f * std::sin(x / w * kTau * 1.3f + seed) + 0.2f * std::sin(x / w * kTau * 3.1f + seed * 2.0f));
    };
    paint(c, Region::below(crest, 0, w, h), Brush::vertical(top, bottom, base - height, h));
}

// The ground from the field's line down, with a rise at the left under the cannon and a
// strip of its surface on top.
void groundBand(Canvas& c, const Ground& g, const Rgba& surface, const Rgba& soil, float edge)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    auto top = [=](float x) { return surfaceAt(g, x); };
    paint(c, Region::below([=](float x) { return top(x) - 1; }, 0, w, h), Brush::plain(surface));
    // Only a strip of the surface colour stays: the soil is painted below it.
    paint(c, Region::below([=](float x) { return top(x) + edge; }, 0, w, h),
        Brush::vertical(soil, darker(soil, 0.45f), g.cannon, h));
}

void stones(Canvas& c, float from, float to, int count, uint32_t seed, const Rgba& tone)
{
    Scatter r(seed);
    const float w = static_cast<float>(c.width());
    for (int i = 0; i < count; ++i) {
        const float x = r.between(0, w), y = r.between(from, to), rr = r.between(3, 10);
        paint(c, Region::ellipse(x, y, rr * 1.6f, rr),
            Brush::plain(withAlpha(mix(tone, Rgba{0, 0, 0, 255}, r.between(0, 0.4f)), 200)));
    }
}

void cloud(Canvas& c, float x, float y, float s, const Rgba& tone)
{
    for (int i = 0; i < 4; ++i)
        paint(c,
            Region::circle(
                x + static_cast<float>(i) * s * 0.5f, y - (i % 2 ? s * 0.25f : 0), s * (i % 2 ? 0.5f : 0.38f)),
            Brush::plain(tone));
}

void volcano(Canvas& c, const Ground& g)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    sky(c, Rgba{60, 20, 30, 255}, Rgba{200, 90, 50, 255}, g.line);
    for (int i = 0; i < 30; ++i) {
        Scatter r(static_cast<uint32_t>(i) * 977u + 5u);
        paint(c, Region::circle(r.between(0, w), r.between(0, g.line * 0.5f), r.between(1, 2.5f)),
            Brush::plain(Rgba{255, 200, 120, 180}));
    }
    // The volcano whose mouth is the map's fire point (900, 720 from the bottom).
    const float peakX = 900 * w / 1136, peakY = h - 720 * h / kMapHeight;
    paint(c, Region::polygon({{peakX - 420, g.line}, {peakX - 70, peakY}, {peakX + 70, peakY}, {peakX + 420, g.line}}),
        Brush::vertical(Rgba{90, 50, 45, 255}, Rgba{40, 25, 25, 255}, peakY, g.line));
    paint(c,
        Region::polygon({{peakX - 70, peakY}, {peakX + 70, peakY}, {peakX + 30, peakY + 120}, {peakX - 10, peakY + 60},
            {peakX - 40, peakY + 140}}),
        Brush::vertical(Rgba{255, 220, 80, 255}, Rgba{230, 70, 20, 255}, peakY, peakY + 140));
    paint(c, Region::ellipse(peakX, peakY - 30, 120, 60),
        Brush::radial(Rgba{255, 150, 60, 160}, Rgba{255, 100, 40, 0}, {peakX, peakY - 30}, 120));
    hills(c, g.line - 10, 90, 1.0f, Rgba{70, 35, 35, 255}, Rgba{50, 25, 25, 255});
    groundBand(c, g, Rgba{110, 60, 40, 255}, Rgba{55, 35, 30, 255}, 12);
    // Lava cracks across the ground.
    Scatter r(41);
    for (int i = 0; i < 9; ++i) {
        float x = r.between(0, w), y = r.between(g.line + 40, h - 20);
        for (int k = 0; k < 4; ++k) {
            const float nx = x + r.between(20, 60), ny = y + r.between(-15, 15);
            paint(c, Region::capsule({x, y}, {nx, ny}, 2.5f), Brush::plain(Rgba{255, 120, 30, 230}));
            x = nx;
            y = ny;
        }
    }
    stones(c, g.line + 20, h, 40, 7u, Rgba{90, 70, 60, 255});
}

void grassland(Canvas& c, const Ground& g)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    sky(c, Rgba{90, 160, 235, 255}, Rgba{200, 230, 250, 255}, g.line);
    paint(c, Region::circle(w * 0.82f, g.line * 0.25f, 50),
        Brush::radial(Rgba{255, 255, 210, 255}, Rgba{255, 230, 120, 255}, {w * 0.82f, g.line * 0.25f}, 50));
    for (int i = 0; i < 4; ++i)
        cloud(c, w * (0.1f + 0.24f * static_cast<float>(i)), g.line * (0.28f + 0.08f * static_cast<float>(i % 2)), 60,
            Rgba{255, 255, 255, 230});
    hills(c, g.line - 20, 160, 0.3f, Rgba{120, 180, 110, 255}, Rgba{90, 150, 90, 255});
    hills(c, g.line + 10, 90, 2.1f, Rgba{90, 170, 70, 255}, Rgba{70, 140, 60, 255});
    Scatter r(23);
    for (int i = 0; i < 7; ++i) {
        const float x = r.between(340, w - 30), y = g.line - r.between(20, 60);
        paint(c, Region::roundRect(x - 5, y, 10, 40, 3), Brush::plain(Rgba{110, 75, 40, 255}));
        paint(c, Region::circle(x, y - 10, 26),
            Brush::radial(Rgba{100, 190, 80, 255}, Rgba{40, 110, 40, 255}, {x - 8, y - 18}, 34));
    }
    groundBand(c, g, Rgba{90, 180, 60, 255}, Rgba{130, 95, 60, 255}, 18);
    for (int i = 0; i < 160; ++i) {
        const float x = r.between(0, w), y = r.between(g.line + 24, h);
        paint(c, Region::capsule({x, y}, {x + r.between(-3, 3), y - r.between(5, 10)}, 1.2f),
            Brush::plain(Rgba{70, 150, 50, 220}));
    }
    stones(c, g.line + 30, h, 20, 9u, Rgba{150, 130, 110, 255});
}

void shore(Canvas& c, const Ground& g, float landX)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    sky(c, Rgba{110, 180, 240, 255}, Rgba{230, 240, 250, 255}, g.line);
    for (int i = 0; i < 3; ++i)
        cloud(c, w * (0.2f + 0.3f * static_cast<float>(i)), g.line * 0.3f, 50, Rgba{255, 255, 255, 230});
    // The sea reaches the horizon; the water line of the field is the ground line right of the shore.
    paint(c, Region::roundRect(0, g.line - 140, w, h, 0),
        Brush::vertical(Rgba{60, 140, 200, 255}, Rgba{20, 70, 130, 255}, g.line - 140, h));
    for (int i = 0; i < 5; ++i) {
        const float y = g.line - 120 + static_cast<float>(i) * 28;
        paint(c,
            Region::capsule({landX + 40 + static_cast<float>(i * 37 % 120), y},
                {landX + 180 + static_cast<float>(i * 53 % 200), y}, 2),
            Brush::plain(Rgba{200, 230, 255, 140}));
    }
    // A coast seen from the side: the beach runs flat to the shore point, where the sand goes on
    // as the sea floor, steep at first and levelling out deep down, with the water over it. The
    // shallows over the slope are light, the sand under them wet and dark along the floor.
    const float depth = (h - g.line) * 1.25f, run = std::max(240.0f, (w - landX) * 0.6f);
    auto floorAt = [=](float x) {
        if (x <= landX)
            return surfaceAt(g, x);
        const float t = std::min(1.0f, (x - landX) / run);
        return g.line + depth * (1 - (1 - t) * (1 - t));
    };
    std::vector<Point> water = {{landX, g.line - 1}, {w, g.line - 1}};
    for (float x = w; x >= landX; x -= 8)
        water.push_back({x, std::min(h, floorAt(x))});
    paint(c, Region::polygon(water), Brush::vertical(Rgba{60, 150, 205, 255}, Rgba{20, 60, 120, 255}, g.line, h));
    paint(c, Region::polygon(water),
        Brush::radial(Rgba{130, 220, 225, 200}, Rgba{60, 150, 205, 0}, {landX, g.line}, run * 0.7f));
    paint(c, Region::below(floorAt, 0, w, h),
        Brush::vertical(Rgba{240, 220, 160, 255}, Rgba{190, 160, 100, 255}, g.cannon, h));
    // The wet sand: a dark band along the sea floor, thinning out up the beach where the waves reach.
    std::vector<Point> wet;
    for (float x = landX - 70; x <= w; x += 8)
        wet.push_back({x, floorAt(x)});
    for (float x = w; x >= landX - 70; x -= 8)
        wet.push_back({x, floorAt(x) + 14 * std::clamp((x - landX + 70) / 70, 0.0f, 1.0f)});
    paint(c, Region::polygon(wet), Brush::plain(Rgba{150, 120, 80, 120}));
    // Foam: the wave running up the beach, the surf line over the shallows, the crests further out.
    paint(c, Region::ellipse(landX - 18, g.line, 52, 5), Brush::plain(Rgba{245, 252, 255, 235}));
    paint(c, Region::ellipse(landX - 44, g.line + 1, 22, 3), Brush::plain(Rgba{245, 252, 255, 180}));
    for (float x = landX + 20; x < w; x += 36) {
        const float near = std::max(0.0f, 1 - (x - landX) / run);
        paint(c, Region::ellipse(x + 18, g.line + 1, 18 + 8 * near, 3 + 2 * near),
            Brush::plain(Rgba{235, 248, 255, static_cast<uint8_t>(170 + 60 * near)}));
    }
    Scatter r(77);
    for (int i = 0; i < 30; ++i)
        paint(c, Region::ellipse(r.between(0, landX), r.between(g.line + 20, h), 4, 2),
            Brush::plain(Rgba{170, 140, 90, 200}));
    // A palm on the beach.
    paint(c, Region::capsule({90, g.cannon}, {120, g.cannon - 170}, 7), Brush::plain(Rgba{140, 100, 60, 255}));
    for (int i = 0; i < 5; ++i) {
        const float a = -kTau / 2 + static_cast<float>(i) * kTau / 10;
        paint(c,
            Region::capsule({120, g.cannon - 170}, {120 + std::cos(a) * 80, g.cannon - 170 + std::sin(a) * 30 + 30}, 8),
            Brush::plain(Rgba{60, 150, 60, 255}));
    }
}

void iceField(Canvas& c, const Ground& g)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    sky(c, Rgba{150, 190, 230, 255}, Rgba{225, 240, 250, 255}, g.line);
    Scatter r(5);
    for (int i = 0; i < 60; ++i)
        paint(c, Region::circle(r.between(0, w), r.between(0, g.line), r.between(1.5f, 3.5f)),
            Brush::plain(Rgba{255, 255, 255, 200}));
    for (int i = 0; i < 5; ++i) {
        const float x = w * (0.1f + 0.22f * static_cast<float>(i)), top = g.line - 260 + static_cast<float>(i % 2) * 70;
        paint(c, Region::polygon({{x - 200, g.line}, {x, top}, {x + 200, g.line}}),
            Brush::vertical(Rgba{200, 215, 235, 255}, Rgba{130, 150, 185, 255}, top, g.line));
        paint(c,
            Region::polygon({{x - 50, top + 60}, {x, top}, {x + 50, top + 60}, {x + 20, top + 50}, {x, top + 70},
                {x - 20, top + 50}}),
            Brush::plain(Rgba{250, 252, 255, 255}));
    }
    groundBand(c, g, Rgba{245, 250, 255, 255}, Rgba{160, 200, 230, 255}, 16);
    for (int i = 0; i < 14; ++i) {
        const float x = r.between(0, w), y = r.between(g.line + 40, h - 20), len = r.between(30, 90);
        paint(
            c, Region::capsule({x, y}, {x + len, y + r.between(-8, 8)}, 1.5f), Brush::plain(Rgba{255, 255, 255, 200}));
    }
}

void backdrop(Canvas& c, const Rgba& tint)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    sky(c, darker(tint, 0.35f), lighter(tint, 0.45f), h);
    for (int i = 0; i < 40; ++i) {
        Scatter r(static_cast<uint32_t>(i) * 131u + 3u);
        paint(c, Region::circle(r.between(0, w), r.between(0, h * 0.4f), r.between(1, 2.2f)),
            Brush::plain(Rgba{255, 255, 240, 170}));
    }
    hills(c, h * 0.7f, h * 0.22f, 0.7f, darker(tint, 0.1f), darker(tint, 0.3f));
    // A fort on the hill: the place the cannon defends.
    const float fx = w * 0.2f, fy = h * 0.56f;
    const Rgba stone{150, 140, 130, 255};
    paintSolid(c, Region::roundRect(fx - 90, fy - 60, 180, 140, 4), stone, 3);
    for (int i = 0; i < 5; ++i)
        paintSolid(c, Region::roundRect(fx - 90 + static_cast<float>(i) * 40, fy - 82, 22, 26, 2), stone, 3);
    paintSolid(c, Region::roundRect(fx - 22, fy + 10, 44, 70, 20), Rgba{90, 60, 40, 255}, 3);
    paintSolid(c, Region::roundRect(fx + 110, fy - 130, 60, 210, 4), stone, 3);
    paint(c, Region::polygon({{fx + 100, fy - 130}, {fx + 140, fy - 200}, {fx + 180, fy - 130}}),
        Brush::plain(Rgba{190, 60, 50, 255}));
    hills(c, h * 0.92f, h * 0.16f, 2.4f, darker(tint, 0.25f), darker(tint, 0.55f));
}

// The scenery of a chapter, which the main menu and the level select show behind their
// buttons: the land the chapter's battles are fought on (chapter 1 on the grass, 2 on the
// shore, 3 on the ice, 4 by the volcano), seen from a little further off.
void levelMap(Canvas& c, const ImageSpec& spec, const Rgba& tint)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Ground g{h * 0.74f, h * 0.68f};
    switch (spec.number) {
    case 1: grassland(c, g); break;
    case 2: shore(c, g, w * 0.56f); break;
    case 3: iceField(c, g); break;
    case 4: volcano(c, g); break;
    default: backdrop(c, tint); break;
    }
    // A light veil keeps the buttons over it readable.
    paint(c, Region::roundRect(0, 0, w, h, 0), Brush::plain(withAlpha(tint, 50)));
}

void comic(Canvas& c, const ImageSpec& spec, TextPainter& words)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    paint(c, Region::roundRect(0, 0, w, h, 0), Brush::plain(Rgba{250, 245, 230, 255}));
    // Two panels of the story, each a small scene; the page's caption sits under them.
    const int page = std::max(1, spec.number);
    // The screen shows the middle 640 rows of the page: panels and caption stay inside them.
    const float top = 120, ph = 460, pw = (w - 90) / 2;
    for (int p = 0; p < 2; ++p) {
        const float px = 30 + static_cast<float>(p) * (pw + 30);
        paint(c, Region::roundRect(px - 4, top - 4, pw + 8, ph + 8, 6), Brush::plain(Rgba{30, 30, 30, 255}));
        Canvas panel(static_cast<int>(pw), static_cast<int>(ph));
        const Ground g{ph * 0.78f, ph * 0.72f};
        if ((page + p) % 3 == 0)
            volcano(panel, g);
        else if ((page + p) % 3 == 1)
            grassland(panel, g);
        else
            iceField(panel, g);
        const int scene = page * 2 + p;
        if (scene % 2 == 0) {
            drawCreature(panel, "hero", {}, pw * 0.12f, g.cannon - 150, 90, 160);
            drawCreature(panel, "humanoid", Rgba{120, 170, 80, 255}, pw * 0.55f, g.line - 170, 120, 170);
            drawCreature(panel, "monster", Rgba{170, 90, 200, 255}, pw * 0.75f, g.line - 120, 100, 120);
        } else {
            drawCreature(panel, "boss", Rgba{170, 60, 60, 255}, pw * 0.45f, g.line - 260, 200, 260);
            drawCreature(panel, "dragon", Rgba{80, 160, 90, 255}, pw * 0.1f, 30, 200, 120);
        }
        c.compose(panel, static_cast<int>(px), static_cast<int>(top));
    }
    if (!spec.caption.empty())
        drawCaption(c, words, spec.caption, 60, static_cast<int>(top + ph + 20), static_cast<int>(w - 120), 100,
            Rgba{255, 240, 200, 255});
}

// One of the field's own pictures (ice block, rock, flame, grass, boat), drawn in a box.
void fieldThing(Canvas& c, const char* look, const Rgba& colour, float x, float y, float w, float h)
{
    ImageSpec thing;
    thing.look = look;
    thing.width = static_cast<int>(w);
    thing.height = static_cast<int>(h);
    Canvas box(thing.width, thing.height);
    drawFigure(box, thing, colour);
    c.compose(box, static_cast<int>(x), static_cast<int>(y));
}

// A still picture before a level: the level's battlefield, its hazard and the monster it brings,
// as the battle draws them, by the hero; its caption over the sky.
void picture(Canvas& c, const ImageSpec& spec, TextPainter& words)
{
    const float w = static_cast<float>(c.width()), h = static_cast<float>(c.height());
    const Ground g = groundOf(h);
    if (spec.mapLook == "map-volcano")
        volcano(c, g);
    else if (spec.mapLook == "map-shore")
        shore(c, g, 640.0f * w / 1136.0f);
    else if (spec.mapLook == "map-ice")
        iceField(c, g);
    else
        grassland(c, g);
    drawCreature(c, "hero", {}, 110, g.cannon - 130, 70, 130);
    // Fliers keep to the sky, boats to the water; the rest walk the field's line.
    const std::string& kind = spec.monsterKind;
    const bool flier = kind == "plane" || kind == "dragon" || kind == "bat";
    const float mw = flier ? 240 : 170, mh = flier ? 150 : 220, mx = w * 0.58f;
    const float my = flier ? g.line - 270 : g.line - mh;
    const std::string& hazard = spec.showsHazard;
    if (hazard == "boat") {
        // The crew steps ashore from its boat on the water right of the beach.
        fieldThing(c, "boat", Rgba{138, 90, 48, 255}, w * 0.7f, g.line - 150, 300, 170);
        drawCreature(c, kind, spec.monsterColour, w * 0.5f, g.line - mh, mw, mh);
    } else {
        drawCreature(c, kind, spec.monsterColour, mx, my, mw, mh);
    }
    if (hazard == "grass") {
        // The field's grass in front of the monster's legs: it walks hidden in it.
        for (int i = 0; i < 3; ++i)
            fieldThing(c, "tree", Rgba{58, 138, 48, 255}, mx - 60 + static_cast<float>(i) * 90, g.line - 110, 200, 130);
    } else if (hazard == "ice") {
        // Blocks falling onto the monsters' line, one landed.
        fieldThing(c, "ice-block", Rgba{192, 232, 255, 255}, w * 0.4f, g.line - 170, 130, 170);
        fieldThing(c, "ice-block", Rgba{144, 200, 240, 255}, w * 0.78f, g.line - 250, 110, 145);
        fieldThing(c, "ice-block", Rgba{168, 216, 248, 255}, w * 0.3f, g.line - 270, 90, 118);
    } else if (hazard == "eruption") {
        // Burning rocks flung from the volcano's mouth onto the field.
        for (int i = 0; i < 3; ++i) {
            const float x = w * (0.38f + 0.14f * static_cast<float>(i)),
                        y = g.line - 220 + static_cast<float>(i % 2) * 60;
            fieldThing(c, "flame", Rgba{255, 128, 32, 255}, x - 6, y - 60, 68, 90);
            fieldThing(c, "rock", Rgba{90, 64, 48, 255}, x, y, 56, 48);
        }
    } else if (hazard == "ground-fire") {
        // Fire running along the ground under the monsters' feet.
        for (int i = 0; i < 6; ++i)
            fieldThing(
                c, "flame", Rgba{255, 128, 32, 255}, w * 0.36f + static_cast<float>(i) * 70, g.line - 80, 64, 96);
    }
    if (!spec.caption.empty()) {
        // The hosts show the middle 640 of the 852 rows, under their top bar: the caption sits
        // in the sky below it.
        const float top = h * kCaptionFromTop / kMapHeight;
        paint(c, Region::roundRect(w * 0.1f, top, w * 0.8f, 120, 20), Brush::plain(Rgba{20, 16, 12, 225}));
        drawCaption(c, words, spec.caption, static_cast<int>(w * 0.12f), static_cast<int>(top + 10),
            static_cast<int>(w * 0.76f), 100, Rgba{255, 255, 255, 255});
    }
}

} // namespace

bool drawPlace(Canvas& c, const ImageSpec& spec, const Rgba& colour, TextPainter& words)
{
    const std::string& look = spec.look;
    const float h = static_cast<float>(c.height());
    if (look == "map-volcano")
        volcano(c, groundOf(h));
    else if (look == "map-grass")
        grassland(c, groundOf(h));
    else if (look == "map-demo")
        grassland(c, Ground{h - kDemoMonstersFromBottom * h / kMapHeight, h - kDemoHeroFromBottom * h / kMapHeight});
    else if (look == "map-shore")
        shore(c, groundOf(h), 640.0f * static_cast<float>(c.width()) / 1136.0f);
    else if (look == "map-ice")
        iceField(c, groundOf(h));
    else if (look == "backdrop")
        backdrop(c, colour);
    else if (look == "levelmap")
        levelMap(c, spec, colour);
    else if (look == "comic")
        comic(c, spec, words);
    else if (look == "picture")
        picture(c, spec, words);
    else if (look == "overlay")
        c.fill(colour);
    else
        return false;
    if (!spec.caption.empty() && (look == "backdrop" || look == "levelmap")) {
        const int w = c.width();
        drawCaption(c, words, spec.caption, w / 4, 20, w / 2, 80, Rgba{255, 235, 150, 255});
    }
    return true;
}

} // namespace pack
