// The creatures of the field, drawn into a box part by part: the hero, the monsters by body,
// boats, carriers, the dragon, chicks and the cannon. The skeleton writer draws each part into
// its own atlas region; the pack's pictures draw all parts in order.
#include "Creatures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pack {
namespace {

// The figure's box and its line width.
struct Box {
    // x and y are the top-left corner, with y growing downwards. px and py turn a fraction of the
    // box into a position: in a box at x 10 and 80 wide, px(0.5) is 50. Fractions are not clamped,
    // so one below 0 or above 1 lands outside the box.
    float x, y, w, h;
    float cx() const { return x + w / 2; }
    float px(float f) const { return x + w * f; }
    float py(float f) const { return y + h * f; }
};

// cx and cy are the point midway between the eyes, and gap is the distance from there to each
// eye's centre, so the eyes stand 2 * gap apart. look shifts the pupils by a share of r: the
// negative default looks left, as most of the figures face, and the hero passes a positive one.
void eyesAt(Canvas& c, float cx, float cy, float gap, float r, bool angry, float look = -0.25f)
{
    for (float side : {-1.0f, 1.0f}) {
        paint(c, Region::circle(cx + side * gap, cy, r), Brush::plain(kWhite));
        paint(c, Region::circle(cx + side * gap + r * look, cy + r * 0.1f, r * 0.5f), Brush::plain(kInk));
        // Each brow starts high beyond the outer side of the eye, at 1.5 r above its centre, and
        // ends lower near the middle, at 0.8 r. The slant towards the nose makes the frown. It
        // comes after the eye so that it lies over the white.
        if (angry)
            paint(c,
                Region::capsule({cx + side * (gap + r * 1.1f), cy - r * 1.5f}, {cx + side * gap * 0.2f, cy - r * 0.8f},
                    std::max(1.0f, r * 0.3f)),
                Brush::plain(kInk));
    }
}

// The mouth is centred on (cx, cy). The teeth hang from its upper edge and end 0.3 h below the
// centre, so their tips stay inside the mouth, whose lower edge is at 0.5 h.
void fangs(Canvas& c, float cx, float cy, float w, float h)
{
    paint(c, Region::roundRect(cx - w / 2, cy - h / 2, w, h, h / 3), Brush::plain(Rgba{90, 20, 20, 255}));
    for (float side : {-1.0f, 1.0f})
        paint(c,
            Region::polygon({{cx + side * w * 0.35f, cy - h / 2}, {cx + side * w * 0.15f, cy - h / 2},
                {cx + side * w * 0.25f, cy + h * 0.3f}}),
            Brush::plain(kWhite));
}

// A limb from a to b ending in a round hand or foot.
void limb(Canvas& c, Point a, Point b, float r, const Rgba& col, const Rgba& end, float line)
{
    // The end is drawn second and 15 percent wider than the limb, so that it covers the limb's tip
    // and stands out as a hand or foot.
    paintSolid(c, Region::capsule(a, b, r), col, line);
    paintSolid(c, Region::circle(b.x, b.y, r * 1.15f), end, line);
}

// --- Hero: faces right, towards the field; the face mask sits on the steady head.
void hero(Canvas& c, const std::string& part, const Box& b)
{
    // Line widths follow the box but never fall under one pixel: a width of 120 gives 3, a width
    // of 30 would give 0.75 and is raised to 1. A part name that matches no branch below draws
    // nothing.
    const float cx = b.cx(), w = b.w, h = b.h, line = std::max(1.0f, w / 40);
    const Rgba skin{250, 210, 170, 255}, coat{50, 110, 200, 255}, boots{70, 50, 40, 255}, cloth{60, 70, 90, 255};
    if (part == "legBack" || part == "legFront") {
        // lx is the middle of the leg here, whereas blob and humanoid use a variable of the same
        // name for its left edge. The hero faces right, so his back leg is the left one; it is
        // darkened to look farther away.
        const float lx = part == "legBack" ? cx - w * 0.17f : cx + w * 0.17f;
        const Rgba trousers = part == "legBack" ? darker(cloth, 0.25f) : cloth;
        paintSolid(c, Region::roundRect(lx - w * 0.1f, b.py(0.7f), w * 0.2f, h * 0.2f, 3), trousers, line);
        // The boot begins at 0.86 of the height while the trouser leg ends at 0.9, so the overlap
        // leaves no gap. It reaches 0.13 w to the right of lx but only 0.11 w to the left, which
        // points the toe forwards.
        paintSolid(c, Region::roundRect(lx - w * 0.11f, b.py(0.86f), w * 0.24f, h * 0.13f, 3),
            part == "legBack" ? darker(boots, 0.2f) : boots, line);
    } else if (part == "armBack") {
        limb(c, {cx - w * 0.22f, b.py(0.48f)}, {cx - w * 0.3f, b.py(0.68f)}, w * 0.08f, darker(coat, 0.3f),
            darker(skin, 0.15f), line);
    } else if (part == "torso") {
        // Reaches from 0.42 to 0.82 of the height and so overlaps the legs, which start at 0.7.
        // The plan lists the torso after the legs, and that order hides their upper ends. Belt and
        // buckle follow in turn, each over the one before.
        paintSolid(c, Region::roundRect(cx - w * 0.3f, b.py(0.42f), w * 0.6f, h * 0.4f, w * 0.14f), coat, line);
        paint(c, Region::roundRect(cx - w * 0.3f, b.py(0.66f), w * 0.6f, h * 0.05f, 1),
            Brush::plain(Rgba{120, 80, 30, 255}));
        paint(c, Region::roundRect(cx - w * 0.05f, b.py(0.655f), w * 0.1f, h * 0.06f, 1),
            Brush::plain(Rgba{230, 190, 60, 255}));
    } else if (part == "head") {
        paintSolid(c, Region::circle(cx, b.py(0.28f), w * 0.3f), skin, line);
        // A helmet with its brim.
        Region helmet = Region::circle(cx, b.py(0.25f), w * 0.33f);
        // Copied out first because the line after next replaces helmet.distance, and the new
        // function still needs the old one. The lambda captures by value, so it stays usable after
        // this block's variables are gone.
        const auto d = helmet.distance;
        const float cut = b.py(0.22f);
        // The larger of two signed distances is inside only where both are, which leaves the part
        // of the circle above the cut. A point 5 pixels below the cut gets at least 5 and so
        // counts as outside, however deep in the circle it lies.
        helmet.distance = [=](float px, float py) { return std::max(d(px, py), py - cut); };
        // The region's lower bound moves up with the cut, so that bound and shape agree.
        helmet.bottom = cut;
        paintSolid(c, helmet, Rgba{90, 130, 60, 255}, line);
        // Wider than the helmet, 0.76 w against its 0.66 w, and painted after it, so the brim
        // covers the straight edge left by the cut.
        paint(c, Region::roundRect(cx - w * 0.38f, cut - 2, w * 0.76f, h * 0.04f, 2),
            Brush::plain(Rgba{60, 90, 40, 255}));
        // Both the shift of the eyes by 0.04 w and the positive look turn the face to the right.
        eyesAt(c, cx + w * 0.04f, b.py(0.3f), w * 0.1f, w * 0.05f, false, 0.25f);
        paint(c, Region::capsule({cx - w * 0.06f, b.py(0.38f)}, {cx + w * 0.1f, b.py(0.38f)}, line),
            Brush::plain(Rgba{160, 70, 60, 255}));
    } else if (part == "armFront") {
        limb(c, {cx + w * 0.2f, b.py(0.48f)}, {cx + w * 0.36f, b.py(0.64f)}, w * 0.085f, coat, skin, line);
    }
}

// --- Walkers of the biped plan, all facing left.
void blob(Canvas& c, const std::string& part, const Rgba& col, const Box& b)
{
    // Draws the kind "monster" and any kind that drawCreaturePart does not know. The biped plan
    // also lists wings and a weapon; they match no branch here and leave the picture unchanged.
    const float cx = b.cx(), w = b.w, h = b.h, line = std::max(1.0f, w / 36);
    if (part == "legBack" || part == "legFront") {
        // The left edge of a leg 0.2 w wide: the back one covers 0.1 w to 0.3 w right of the
        // centre, the front one the same span on the left. These figures face left, so front means
        // left.
        const float lx = part == "legBack" ? cx + w * 0.1f : cx - w * 0.3f;
        paintSolid(c, Region::roundRect(lx, b.py(0.76f), w * 0.2f, h * 0.23f, 4),
            darker(col, part == "legBack" ? 0.45f : 0.3f), line);
    } else if (part == "armBack" || part == "armFront") {
        const float side = part == "armBack" ? 1.0f : -1.0f;
        limb(c, {cx + side * w * 0.3f, b.py(0.5f)}, {cx + side * w * 0.42f, b.py(0.66f)}, w * 0.06f,
            darker(col, part == "armBack" ? 0.35f : 0.12f), darker(col, 0.25f), line);
        // Three claws set 0.04 w apart around the middle of the hand, pointing down. side puts
        // them under the same hand that limb has just drawn.
        for (int i = -1; i <= 1; ++i) {
            const float tx = cx + side * w * 0.42f + static_cast<float>(i) * w * 0.04f;
            paint(c, Region::polygon({{tx - w * 0.02f, b.py(0.7f)}, {tx + w * 0.02f, b.py(0.7f)}, {tx, b.py(0.76f)}}),
                Brush::plain(Rgba{240, 230, 200, 255}));
        }
    } else if (part == "torso") {
        // The face belongs to the torso, not to the head: this creature is all body, and its head
        // part holds nothing but the two horns. Eyes and mouth therefore follow whatever is done
        // with the torso.
        paintSolid(c, Region::ellipse(cx, b.py(0.56f), w * 0.4f, h * 0.33f), col, line);
        eyesAt(c, cx, b.py(0.48f), w * 0.14f, w * 0.09f, true);
        fangs(c, cx, b.py(0.68f), w * 0.3f, h * 0.08f);
    } else if (part == "head") {
        for (float side : {-1.0f, 1.0f})
            paintSolid(c,
                Region::polygon({{cx + side * w * 0.18f, b.py(0.3f)}, {cx + side * w * 0.34f, b.py(0.02f)},
                    {cx + side * w * 0.34f, b.py(0.34f)}}),
                Rgba{240, 230, 200, 255}, line);
    }
}

// Plain, brute (armour and a spiked helm) and boss (armour and a crown of horns).
void humanoid(Canvas& c, const std::string& part, const Rgba& col, const Box& b, int style)
{
    // style comes from drawCreaturePart: 0 for humanoid, 1 for brute, 2 for boss. Anything above 0
    // adds steel to feet, chest and club, while the headgear is chosen by the exact value, so a
    // further style would be armoured but bareheaded.
    const float cx = b.cx(), w = b.w, h = b.h, line = std::max(1.0f, w / 36);
    const Rgba steel{160, 165, 175, 255};
    if (part == "legBack" || part == "legFront") {
        const float lx = part == "legBack" ? cx + w * 0.08f : cx - w * 0.26f;
        paintSolid(c, Region::roundRect(lx, b.py(0.7f), w * 0.18f, h * 0.29f, 4),
            darker(col, part == "legBack" ? 0.5f : 0.35f), line);
        // The shoe is 0.2 w wide, 0.01 w more on each side than the leg, and ends level with it at
        // 0.99 of the height, so it encloses the foot.
        if (style > 0)
            paintSolid(
                c, Region::roundRect(lx - w * 0.01f, b.py(0.9f), w * 0.2f, h * 0.09f, 3), darker(steel, 0.2f), line);
    } else if (part == "armBack") {
        limb(c, {cx + w * 0.28f, b.py(0.44f)}, {cx + w * 0.38f, b.py(0.62f)}, w * 0.07f, darker(col, 0.3f),
            darker(col, 0.2f), line);
    } else if (part == "torso") {
        paintSolid(c, Region::roundRect(cx - w * 0.34f, b.py(0.34f), w * 0.68f, h * 0.44f, w * 0.2f), col, line);
        // The plate ends at 0.6 of the height and the belt below starts at 0.66, which leaves a
        // strip of body colour between them.
        if (style > 0)
            paintSolid(c, Region::roundRect(cx - w * 0.28f, b.py(0.4f), w * 0.56f, h * 0.2f, w * 0.08f), steel, line);
        paint(c, Region::roundRect(cx - w * 0.34f, b.py(0.66f), w * 0.68f, h * 0.04f, 1),
            Brush::plain(darker(col, 0.5f)));
    } else if (part == "head") {
        // The head sits 0.02 w right of the centre while the eyes and mouth sit left of it, which
        // turns the face to the left.
        paintSolid(c, Region::circle(cx + w * 0.02f, b.py(0.24f), w * 0.24f), lighter(col, 0.1f), line);
        eyesAt(c, cx - w * 0.04f, b.py(0.22f), w * 0.09f, w * 0.06f, true);
        fangs(c, cx - w * 0.02f, b.py(0.33f), w * 0.2f, h * 0.05f);
        if (style == 1) {
            Region helm = Region::circle(cx + w * 0.02f, b.py(0.2f), w * 0.26f);
            // The same cut as on the hero's helmet: the old distance is kept in d and joined with
            // a half-plane. The cut at 0.16 of the height stays above the eyes, which are centred
            // at 0.22.
            const auto d = helm.distance;
            const float cut = b.py(0.16f);
            helm.distance = [=](float px, float py) { return std::max(d(px, py), py - cut); };
            helm.bottom = cut;
            paintSolid(c, helm, steel, line);
            paintSolid(c,
                Region::polygon(
                    {{cx - w * 0.04f, b.py(0.08f)}, {cx + w * 0.02f, b.py(0.0f)}, {cx + w * 0.08f, b.py(0.08f)}}),
                steel, line);
        } else if (style == 2) {
            // Five horns, from -2 to 2, each 0.08 w wide and 0.08 w apart, so their bases touch
            // and form a closed crown. The middle one reaches the top of the box, the others stop
            // 0.03 h short of it.
            for (int i = -2; i <= 2; ++i) {
                const float hx = cx + static_cast<float>(i) * w * 0.08f;
                paintSolid(c,
                    Region::polygon({{hx - w * 0.04f, b.py(0.1f)}, {hx, b.py(i == 0 ? 0.0f : 0.03f)},
                        {hx + w * 0.04f, b.py(0.1f)}}),
                    Rgba{250, 200, 50, 255}, line);
            }
        }
    } else if (part == "weapon") {
        // A club in the front hand.
        paintSolid(c, Region::capsule({cx - w * 0.4f, b.py(0.66f)}, {cx - w * 0.4f, b.py(0.22f)}, w * 0.05f),
            Rgba{140, 90, 50, 255}, line);
        // Covers the upper end of the handle. Handle, club head and spikes share the hand's x, cx
        // - 0.4 w, so moving the hand in armFront means moving all of them.
        paintSolid(c, Region::ellipse(cx - w * 0.4f, b.py(0.18f), w * 0.1f, h * 0.08f), Rgba{120, 80, 45, 255}, line);
        if (style > 0)
            for (float side : {-1.0f, 1.0f})
                paint(c,
                    Region::polygon({{cx - w * 0.4f + side * w * 0.08f, b.py(0.15f)},
                        {cx - w * 0.4f + side * w * 0.15f, b.py(0.17f)},
                        {cx - w * 0.4f + side * w * 0.08f, b.py(0.2f)}}),
                    Brush::plain(steel));
    } else if (part == "armFront") {
        // Comes after the weapon in the biped plan, so the fist at 0.62 of the height lies over
        // the handle, which runs from 0.22 to 0.66, and seems to grip it.
        limb(c, {cx - w * 0.32f, b.py(0.44f)}, {cx - w * 0.4f, b.py(0.62f)}, w * 0.08f, col, lighter(col, 0.1f), line);
    }
}

// A winged flyer: a round body with ears, dangling claws and two membranes.
void bat(Canvas& c, const std::string& part, const Rgba& col, const Box& b)
{
    // Uses the biped plan, whose arms and weapon match no branch here and so stay undrawn. As with
    // blob, the face is painted on the torso, and the head part is only the ears.
    const float cx = b.cx(), w = b.w, h = b.h, line = std::max(1.0f, w / 36);
    if (part == "wingBack" || part == "wingFront") {
        // Spread up and out from the shoulders, the far one behind the body.
        const float side = part == "wingBack" ? 1.0f : -1.0f;
        // Mirrors the wing: fx counts outwards from the centre, to the right for the back wing and
        // to the left for the front one. An fx of 0.3 in a box 100 wide lies 30 pixels to that
        // side, so one list of points serves both wings.
        auto at = [&](float fx, float fy) { return Point{cx + side * w * fx, b.py(fy)}; };
        paintSolid(c,
            Region::polygon({at(0.06f, 0.5f), at(0.12f, 0.3f), at(0.3f, 0.04f), at(0.48f, 0.14f), at(0.42f, 0.3f),
                at(0.46f, 0.44f), at(0.3f, 0.42f), at(0.2f, 0.52f)}),
            part == "wingBack" ? darker(col, 0.4f) : darker(col, 0.1f), line);
    } else if (part == "legBack" || part == "legFront") {
        const float lx = part == "legBack" ? cx + w * 0.12f : cx - w * 0.12f;
        // The claw ends 0.03 w left of where the leg starts, so both legs trail the same way
        // instead of mirroring each other.
        limb(c, {lx, b.py(0.72f)}, {lx - w * 0.03f, b.py(0.88f)}, w * 0.035f, darker(col, 0.4f),
            Rgba{240, 230, 200, 255}, line);
    } else if (part == "torso") {
        paintSolid(c, Region::ellipse(cx, b.py(0.56f), w * 0.3f, h * 0.24f), col, line);
        eyesAt(c, cx - w * 0.04f, b.py(0.5f), w * 0.11f, w * 0.08f, true);
        fangs(c, cx - w * 0.04f, b.py(0.66f), w * 0.22f, h * 0.06f);
    } else if (part == "head") {
        for (float side : {-1.0f, 1.0f})
            paintSolid(c,
                Region::polygon({{cx + side * w * 0.06f, b.py(0.36f)}, {cx + side * w * 0.2f, b.py(0.16f)},
                    {cx + side * w * 0.24f, b.py(0.4f)}}),
                darker(col, 0.2f), line);
    }
}

// A robed caster: shoes under the hem, a staff with a glowing orb in the front hand.
void wizard(Canvas& c, const std::string& part, const Rgba& col, const Box& b)
{
    // Drawn by the robed plan, which has no wings and sets the joints of the legs low, near the
    // hem.
    const float cx = b.cx(), w = b.w, h = b.h, line = std::max(1.0f, w / 36);
    const Rgba skin{230, 200, 170, 255};
    if (part == "legBack" || part == "legFront") {
        const float lx = part == "legBack" ? cx + w * 0.15f : cx - w * 0.17f;
        // A shoe spans 0.89 to 0.99 of the height and the robe ends at 0.93. The torso follows the
        // legs in the plan, so the robe hides the upper part of each shoe and only the toe shows.
        paintSolid(c, Region::ellipse(lx, b.py(0.94f), w * 0.13f, h * 0.05f),
            part == "legBack" ? Rgba{60, 40, 30, 255} : Rgba{80, 55, 40, 255}, line);
    } else if (part == "armBack") {
        limb(c, {cx + w * 0.14f, b.py(0.46f)}, {cx + w * 0.28f, b.py(0.64f)}, w * 0.07f, darker(col, 0.3f),
            darker(skin, 0.1f), line);
    } else if (part == "torso") {
        paintSolid(c,
            Region::polygon({{cx - w * 0.34f, b.py(0.93f)}, {cx - w * 0.14f, b.py(0.4f)}, {cx + w * 0.14f, b.py(0.4f)},
                {cx + w * 0.34f, b.py(0.93f)}}),
            col, line);
        paint(c, Region::roundRect(cx - w * 0.32f, b.py(0.86f), w * 0.64f, h * 0.05f, 1),
            Brush::plain(Rgba{240, 200, 80, 255}));
    } else if (part == "head") {
        paintSolid(c, Region::circle(cx, b.py(0.34f), w * 0.17f), skin, line);
        // The tip stands 0.06 w right of the centre, so the hat leans back from the face, which
        // looks left. It is painted after the head and covers the top of the skull.
        paintSolid(c,
            Region::polygon(
                {{cx - w * 0.3f, b.py(0.28f)}, {cx + w * 0.06f, b.py(0.02f)}, {cx + w * 0.3f, b.py(0.28f)}}),
            darker(col, 0.2f), line);
        paint(c, Region::polygon({{cx - w * 0.12f, b.py(0.4f)}, {cx + w * 0.12f, b.py(0.4f)}, {cx, b.py(0.6f)}}),
            Brush::plain(Rgba{235, 235, 235, 255}));
        eyesAt(c, cx, b.py(0.33f), w * 0.07f, w * 0.04f, true);
    } else if (part == "weapon") {
        // The staff and its orb share this x. The front hand ends at cx - 0.33 w, only 0.03 w
        // away, and is wide enough to lie across the staff; the plan draws it after the weapon.
        const float sx = cx - w * 0.36f;
        paintSolid(c, Region::capsule({sx, b.py(0.96f)}, {sx, b.py(0.2f)}, w * 0.04f), Rgba{130, 90, 50, 255}, line);
        paint(c, Region::circle(sx, b.py(0.17f), w * 0.1f),
            Brush::radial(kWhite, Rgba{120, 220, 255, 255}, {sx, b.py(0.17f)}, w * 0.11f));
    } else if (part == "armFront") {
        limb(c, {cx - w * 0.12f, b.py(0.46f)}, {cx - w * 0.33f, b.py(0.6f)}, w * 0.08f, col, skin, line);
    }
}

void crawler(Canvas& c, const std::string& part, const Rgba& col, const Box& b)
{
    const float cx = b.cx(), w = b.w, h = b.h, line = std::max(1.0f, w / 40);
    // Taken from the shorter side so that the head keeps its proportion in a long, low box: 100 by
    // 60 gives a radius of 12.
    const float head = std::min(w, h) * 0.2f;
    // Maps each leg to its offset from the centre as a share of the width. A name found here is a
    // leg, anything else falls through to torso and head. The hips of the crawler plan, 0.22, 0.5
    // and 0.78, are these offsets plus 0.5, so both must change together.
    static const std::map<std::string, float> kLegs = {{"legFront", -0.28f}, {"legMid", 0.0f}, {"legBack", 0.28f}};
    const auto leg = kLegs.find(part);
    if (leg != kLegs.end()) {
        const float lx = cx + w * leg->second;
        // Two strokes make the leg, hip to knee and knee to foot. Both start where the last one
        // ended, and the foot lands 0.1 w left of the hip, so every leg bends the same way.
        paint(c, Region::capsule({lx, b.py(0.62f)}, {lx - w * 0.06f, b.py(0.8f)}, line * 1.6f),
            Brush::plain(darker(col, 0.5f)));
        paint(c, Region::capsule({lx - w * 0.06f, b.py(0.8f)}, {lx - w * 0.1f, b.py(0.98f)}, line * 1.3f),
            Brush::plain(darker(col, 0.55f)));
    } else if (part == "torso") {
        // Set 0.06 w to the right to leave room for the head at the left edge.
        paintSolid(c, Region::ellipse(cx + w * 0.06f, b.py(0.58f), w * 0.4f, h * 0.26f), col, line);
        for (int i = 0; i < 3; ++i)
            paint(c,
                Region::ellipse(cx - w * 0.12f + static_cast<float>(i) * w * 0.2f, b.py(0.5f), w * 0.06f, h * 0.12f),
                Brush::plain(withAlpha(darker(col, 0.3f), 200)));
    } else if (part == "head") {
        const float hx = b.x + head + line * 2, hy = b.py(0.56f);
        // Both feelers start at the same point and lean left; side changes only their height, 1.3
        // or 1.9 head radii above the centre of the head.
        for (float side : {-1.0f, 1.0f})
            paint(c,
                Region::capsule(
                    {hx - head * 0.3f, hy - head * 0.8f}, {hx - head * 0.9f, hy - head * (1.6f + side * 0.3f)}, line),
                Brush::plain(darker(col, 0.5f)));
        paintSolid(c, Region::circle(hx, hy, head), lighter(col, 0.1f), line);
        eyesAt(c, hx - line, hy - head * 0.3f, head * 0.35f, head * 0.3f, true);
        paint(c,
            Region::polygon({{hx - head * 0.9f, hy + head * 0.3f}, {hx - head * 1.3f, hy + head * 0.7f},
                {hx - head * 0.6f, hy + head * 0.8f}}),
            Brush::plain(Rgba{240, 230, 200, 255}));
    }
}

void dragon(Canvas& c, const std::string& part, const Rgba& col, const Box& b)
{
    const float line = std::max(1.0f, b.h / 40);
    // One outline serves both wings, shifted by dx and dy in shares of the box. The back wing is
    // moved 0.08 right and 0.02 up, so that its darker edge shows behind the front one.
    auto wing = [&](float dx, float dy, const Rgba& skin) {
        paintSolid(c,
            Region::polygon({{b.px(0.4f + dx), b.py(0.44f + dy)}, {b.px(0.56f + dx), b.py(0.02f + dy)},
                {b.px(0.7f + dx), b.py(0.2f + dy)}, {b.px(0.82f + dx), b.py(0.06f + dy)},
                {b.px(0.68f + dx), b.py(0.46f + dy)}}),
            skin, line);
    };
    if (part == "wingBack")
        wing(0.08f, -0.02f, darker(col, 0.4f));
    else if (part == "wingFront")
        wing(0, 0, darker(col, 0.15f));
    else if (part == "tail")
        paintSolid(c,
            Region::polygon({{b.px(0.68f), b.py(0.52f)}, {b.px(0.9f), b.py(0.44f)}, {b.px(0.99f), b.py(0.34f)},
                {b.px(0.96f), b.py(0.5f)}, {b.px(0.7f), b.py(0.66f)}}),
            col, line);
    else if (part == "legBack" || part == "legFront") {
        // The front leg stands left of the back one because the dragon faces left. In the plan the
        // torso comes between them, so it covers the top of the back leg while the front leg lies
        // over the body.
        const float fx = part == "legBack" ? 0.6f : 0.44f;
        const Rgba skin = darker(col, part == "legBack" ? 0.55f : 0.4f);
        paint(c, Region::capsule({b.px(fx), b.py(0.7f)}, {b.px(fx - 0.03f), b.py(0.92f)}, line * 1.8f),
            Brush::plain(skin));
        paint(c, Region::ellipse(b.px(fx - 0.05f), b.py(0.93f), b.w * 0.05f, line * 1.6f), Brush::plain(skin));
    } else if (part == "torso") {
        paintSolid(c, Region::ellipse(b.px(0.52f), b.py(0.6f), b.w * 0.26f, b.h * 0.2f), col, line);
        paint(c, Region::ellipse(b.px(0.5f), b.py(0.68f), b.w * 0.16f, b.h * 0.08f),
            Brush::plain(withAlpha(lighter(col, 0.35f), 200)));
    } else if (part == "head") {
        // The neck is part of the head, so both turn as one. Its lower end, (0.34, 0.58), is also
        // the head's joint in the plan and lies within the torso, whose left end is at 0.26, so
        // the neck stays attached when turned.
        paintSolid(c, Region::capsule({b.px(0.34f), b.py(0.58f)}, {b.px(0.18f), b.py(0.4f)}, b.h * 0.08f), col, line);
        paintSolid(c, Region::ellipse(b.px(0.14f), b.py(0.38f), b.w * 0.12f, b.h * 0.12f), lighter(col, 0.1f), line);
        paintSolid(c,
            Region::polygon({{b.px(0.16f), b.py(0.3f)}, {b.px(0.22f), b.py(0.14f)}, {b.px(0.22f), b.py(0.32f)}}),
            Rgba{240, 230, 200, 255}, line);
        // One eye only, as the dragon is seen from the side.
        paint(c, Region::circle(b.px(0.1f), b.py(0.35f), b.h * 0.03f), Brush::plain(Rgba{255, 230, 60, 255}));
        paint(c, Region::capsule({b.px(0.04f), b.py(0.43f)}, {b.px(0.14f), b.py(0.44f)}, line * 0.7f),
            Brush::plain(kInk));
    }
}

// The chick looks left, where it runs.
void chick(Canvas& c, const std::string& part, const Box& b)
{
    const float cx = b.cx(), w = b.w, h = b.h, line = std::max(1.0f, w / 30);
    const Rgba yellow{255, 215, 60, 255}, orange{240, 130, 30, 255};
    // Legs mirror around the centre by side, but both feet point left, along the way the chick
    // runs.
    if (part == "legBack" || part == "legFront") {
        const float side = part == "legBack" ? 1.0f : -1.0f;
        paint(c, Region::capsule({cx + side * w * 0.1f, b.py(0.78f)}, {cx + side * w * 0.12f, b.py(0.96f)}, line),
            Brush::plain(part == "legBack" ? darker(orange, 0.2f) : orange));
        paint(c,
            Region::capsule(
                {cx + side * w * 0.12f, b.py(0.96f)}, {cx + side * w * 0.12f - w * 0.08f, b.py(0.97f)}, line),
            Brush::plain(orange));
    } else if (part == "torso") {
        paintSolid(c, Region::ellipse(cx, b.py(0.62f), w * 0.36f, h * 0.26f), yellow, line);
    } else if (part == "wingFront") {
        // There is only one wing, the near one; the chick plan lists no back wing.
        paintSolid(c, Region::ellipse(cx + w * 0.1f, b.py(0.6f), w * 0.16f, h * 0.1f), darker(yellow, 0.1f), line);
    } else if (part == "head") {
        paintSolid(c, Region::circle(cx - w * 0.12f, b.py(0.32f), w * 0.22f), yellow, line);
        paint(c, Region::circle(cx - w * 0.18f, b.py(0.28f), w * 0.05f), Brush::plain(kInk));
        // The beak's tip is 0.48 w left of the centre, 0.02 w inside the edge of the box. Moving
        // the head further left would push it out.
        paint(c,
            Region::polygon(
                {{cx - w * 0.32f, b.py(0.3f)}, {cx - w * 0.48f, b.py(0.36f)}, {cx - w * 0.32f, b.py(0.42f)}}),
            Brush::plain(orange));
    }
}

void plane(Canvas& c, const std::string& part, const Rgba& col, const Box& b)
{
    // The back wing rises from the body and the front wing drops below it, so the plane is seen
    // partly from above. The plan draws the far wing, tail and cargo before the torso, and the
    // near wing after it.
    const float line = std::max(1.0f, b.h / 36);
    if (part == "wingBack")
        paintSolid(c,
            Region::polygon({{b.px(0.36f), b.py(0.46f)}, {b.px(0.56f), b.py(0.08f)}, {b.px(0.66f), b.py(0.08f)},
                {b.px(0.6f), b.py(0.46f)}}),
            darker(col, 0.15f), line);
    else if (part == "tail")
        paintSolid(c,
            Region::polygon({{b.px(0.84f), b.py(0.46f)}, {b.px(0.98f), b.py(0.2f)}, {b.px(0.92f), b.py(0.5f)}}),
            darker(col, 0.15f), line);
    else if (part == "cargo")
        // The bomb it carries.
        paintSolid(c, Region::ellipse(b.px(0.5f), b.py(0.82f), b.w * 0.08f, b.h * 0.12f), Rgba{50, 50, 55, 255}, line);
    else if (part == "torso") {
        // The lower edge is at 0.7 of the height, exactly where the bomb begins, 0.82 less its
        // radius of 0.12, so the bomb hangs against the belly.
        paintSolid(c, Region::ellipse(b.px(0.5f), b.py(0.5f), b.w * 0.42f, b.h * 0.2f), col, line);
        paint(c, Region::ellipse(b.px(0.26f), b.py(0.44f), b.w * 0.08f, b.h * 0.08f),
            Brush::plain(Rgba{170, 220, 255, 255}));
    } else if (part == "wingFront")
        paintSolid(c,
            Region::polygon({{b.px(0.36f), b.py(0.54f)}, {b.px(0.6f), b.py(0.54f)}, {b.px(0.7f), b.py(0.9f)},
                {b.px(0.58f), b.py(0.9f)}}),
            lighter(col, 0.1f), line);
    else if (part == "propeller") {
        // The nose points left along its way.
        paint(c, Region::ellipse(b.px(0.07f), b.py(0.5f), b.w * 0.025f, b.h * 0.3f),
            Brush::plain(withAlpha(Rgba{60, 60, 60, 255}, 190)));
        // Painted after the half-clear blades so that the hub stays solid in front of them.
        paint(c, Region::circle(b.px(0.08f), b.py(0.5f), b.h * 0.05f), Brush::plain(Rgba{200, 60, 50, 255}));
    }
}

void boat(Canvas& c, const std::string& part, const Rgba& col, const Box& b)
{
    // The mast's foot is at 0.6 of the height, below the hull's upper edge at 0.56. The hull is
    // last in the plan and hides the foot, so a slight tilt of the mast opens no gap.
    const float line = std::max(1.0f, b.h / 40);
    if (part == "mast")
        paintSolid(c, Region::capsule({b.px(0.5f), b.py(0.6f)}, {b.px(0.5f), b.py(0.06f)}, b.w * 0.012f + 1),
            Rgba{110, 80, 50, 255}, line);
    else if (part == "sail") {
        paintSolid(c,
            Region::polygon({{b.px(0.52f), b.py(0.08f)}, {b.px(0.8f), b.py(0.46f)}, {b.px(0.52f), b.py(0.5f)}}),
            Rgba{240, 235, 220, 255}, line);
        paint(c, Region::circle(b.px(0.62f), b.py(0.34f), b.h * 0.06f), Brush::plain(Rgba{40, 40, 40, 255}));
    } else if (part == "hull") {
        paintSolid(c,
            Region::polygon({{b.px(0.02f), b.py(0.56f)}, {b.px(0.98f), b.py(0.56f)}, {b.px(0.84f), b.py(0.96f)},
                {b.px(0.12f), b.py(0.96f)}}),
            col, line * 1.5f);
        paint(c, Region::roundRect(b.px(0.06f), b.py(0.64f), b.w * 0.88f, b.h * 0.05f, 1),
            Brush::plain(darker(col, 0.4f)));
        // Portholes at 0.26, 0.42, 0.58 and 0.74 of the width, which makes the row symmetrical
        // about the middle.
        for (int i = 0; i < 4; ++i)
            paint(c, Region::circle(b.px(0.26f + 0.16f * static_cast<float>(i)), b.py(0.78f), b.h * 0.05f),
                Brush::plain(darker(col, 0.55f)));
    }
}

// Takes neither part nor colour: its plan has a single part, and the whole carriage is drawn for
// whatever name is asked. A second part in that plan would draw the carriage twice.
void cannon(Canvas& c, const Box& b)
{
    const float x = b.x, y = b.y, w = b.w, h = b.h, line = std::max(1.0f, h / 30);
    const Rgba wood{150, 100, 55, 255}, iron{70, 75, 85, 255};
    paintSolid(c,
        Region::polygon({{x + w * 0.1f, y + h * 0.75f}, {x + w * 0.25f, y + h * 0.3f}, {x + w * 0.75f, y + h * 0.3f},
            {x + w * 0.9f, y + h * 0.75f}}),
        wood, line);
    for (float wx : {0.28f, 0.72f}) {
        paintSolid(c, Region::circle(x + w * wx, y + h * 0.74f, h * 0.24f), darker(wood, 0.2f), line);
        paint(c, Region::circle(x + w * wx, y + h * 0.74f, h * 0.08f), Brush::plain(iron));
        // Each stroke runs right through the hub, and 0.785 is about an eighth of a turn, so four
        // strokes at 0, 45, 90 and 135 degrees give eight spokes.
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * 0.785f;
            paint(c,
                Region::capsule({x + w * wx - std::cos(a) * h * 0.2f, y + h * 0.74f - std::sin(a) * h * 0.2f},
                    {x + w * wx + std::cos(a) * h * 0.2f, y + h * 0.74f + std::sin(a) * h * 0.2f}, line * 0.7f),
                Brush::plain(darker(wood, 0.5f)));
        }
    }
}

// The gun alone, as a kind of its own beside the cannon's carriage. It is inset by the line width
// to keep its outline within the box, and the thicker muzzle at the right end matches the facing
// of 1 in its plan.
void barrel(Canvas& c, const Box& b)
{
    const float x = b.x, y = b.y, w = b.w, h = b.h, line = std::max(1.0f, h / 12);
    paintSolid(
        c, Region::roundRect(x + line, y + h * 0.12f, w - 2 * line, h * 0.76f, h * 0.3f), Rgba{80, 85, 95, 255}, line);
    paintSolid(
        c, Region::roundRect(x + w * 0.82f, y + line, w * 0.16f, h - 2 * line, h * 0.2f), Rgba{60, 64, 72, 255}, line);
    paint(c, Region::roundRect(x + w * 0.3f, y + h * 0.12f, w * 0.06f, h * 0.76f, 1),
        Brush::plain(Rgba{200, 170, 60, 255}));
}

// The ribbon's three star places, left to right: the middle one larger and higher.
struct StarPlace {
    // The centre of the star and its outer radius.
    float x, y, r;
};
StarPlace starPlace(const Box& b, int i)
{
    // In a box at 0, 0 of 200 by 100 the middle star is at (100, 26) with radius 22, and the left
    // one at (60, 31) with radius 16. An i outside 0 to 2 would be placed beyond the row. The star
    // joints in the ribbon plan sit at about these centres.
    const float h = b.h, r = h * (i == 1 ? 0.22f : 0.16f);
    return {b.x + b.w / 2 + static_cast<float>(i - 1) * b.w * 0.2f, b.y + h * 0.26f + (i == 1 ? 0.0f : h * 0.05f), r};
}

// The banner carries empty grey stars; a won ribbon's gold ones are parts of their own over
// them, so that an animation shows as many as were earned. A lost battle's ribbon has no gold
// star, so that it never reads like a win.
void ribbon(Canvas& c, const std::string& part, const Rgba& col, const Box& b, bool won)
{
    const float x = b.x, y = b.y, w = b.w, h = b.h, line = std::max(1.0f, h / 40);
    // Grey and gold stars share this function, so a gold star covers its grey one exactly.
    auto star = [&](int i, const Rgba& fill) {
        const StarPlace s = starPlace(b, i);
        paintSolid(c, Region::star(s.x, s.y, s.r, s.r * 0.45f, 5), fill, line);
    };
    // Every part but the banner ends here. A star of a lost ribbon, or a name that is no star and
    // leaves i at -1, draws nothing.
    if (part != "banner") {
        const int i = part == "star1" ? 0 : part == "star2" ? 1 : part == "star3" ? 2 : -1;
        if (won && i >= 0)
            star(i, Rgba{250, 205, 50, 255});
        return;
    }
    for (float side : {-1.0f, 1.0f}) {
        // The outer end of a tail, 0.02 w inside the box. The inner end is 0.16 w further in and
        // so passes 0.06 w under the band, which is drawn next and hides it. The last point, 0.06
        // w in, cuts the notch.
        const float ex = x + w / 2 + side * w * 0.48f;
        paintSolid(c,
            Region::polygon({{ex, y + h * 0.55f}, {ex - side * w * 0.16f, y + h * 0.5f},
                {ex - side * w * 0.16f, y + h * 0.86f}, {ex, y + h * 0.9f}, {ex - side * w * 0.06f, y + h * 0.72f}}),
            darker(col, 0.25f), line);
    }
    const Band band = ribbonBand(x, y, w, h);
    paintSolid(c, Region::roundRect(band.x, band.y, band.w, band.h, h * 0.08f), col, line);
    for (int i = 0; i < 3; ++i)
        star(i, Rgba{96, 98, 108, 255});
}

// Works on its own copy, so the plan passed in stays as it was. A joint at 0.18 moves to 0.82 and
// a facing of -1 becomes 1. Names and order are kept, so a "Back" part is still drawn behind, now
// on the other side.
BodyPlan mirrored(BodyPlan plan, const std::string& name)
{
    plan.name = name;
    plan.facing = -plan.facing;
    for (BodyPart& p : plan.parts)
        p.jointX = 1 - p.jointX;
    return plan;
}

// Built once, on the first call, by the lambda called in place; later calls return the same map,
// so references into it stay valid until the program ends.
const std::map<std::string, BodyPlan>& plans()
{
    static const std::map<std::string, BodyPlan> all = [] {
        // Within a plan the parts stand in drawing order, back to front. The second string is
        // empty or names another part of the same plan, and that one may come later: the biped's
        // weapon names armFront, which follows it. The two last numbers are the joint as shares of
        // the box.
        std::map<std::string, BodyPlan> m;
        // Two legs, two arms and a weapon; wings for flyers. Legs and arms of one side step
        // in opposite phase.
        const BodyPlan biped{"biped", -1, false,
            {{"wingBack", "torso", "wing", 0, 0.56f, 0.5f}, {"legBack", "", "leg", 0.5f, 0.67f, 0.74f},
                {"legFront", "", "leg", 0, 0.33f, 0.74f}, {"armBack", "torso", "arm", 0, 0.8f, 0.46f},
                {"torso", "", "torso", 0, 0.5f, 0.74f}, {"head", "torso", "head", 0, 0.5f, 0.4f},
                {"weapon", "armFront", "weapon", 0.5f, 0.1f, 0.62f}, {"armFront", "torso", "arm", 0.5f, 0.18f, 0.46f},
                {"wingFront", "torso", "wing", 0.25f, 0.44f, 0.5f}}};
        m["biped"] = biped;
        m["robed"] = {"robed", -1, false,
            {{"legBack", "", "leg", 0.5f, 0.65f, 0.9f}, {"legFront", "", "leg", 0, 0.33f, 0.9f},
                {"armBack", "torso", "arm", 0, 0.64f, 0.46f}, {"torso", "", "torso", 0, 0.5f, 0.92f},
                {"head", "torso", "head", 0, 0.5f, 0.42f}, {"weapon", "armFront", "weapon", 0.5f, 0.14f, 0.6f},
                {"armFront", "torso", "arm", 0.5f, 0.38f, 0.46f}}};
        // The hero starts as the biped turned to the right and is then adjusted to match the hero
        // function above.
        BodyPlan hero = mirrored(biped, "hero");
        hero.steadyHead = true;
        // remove_if moves the kept parts forward without changing their order, and erase cuts off
        // the rest. The order matters because it is the drawing order.
        hero.parts.erase(std::remove_if(hero.parts.begin(), hero.parts.end(),
                             [](const BodyPart& p) { return p.role == "wing" || p.role == "weapon"; }),
            hero.parts.end());
        // The mirrored joints do not fit the hero's narrower shoulders. armFront would be at 0.82,
        // but his arm starts at cx + 0.2 w, which is 0.7; armBack starts at cx - 0.22 w, which is
        // 0.28. If the arms move in hero, these numbers must follow.
        for (BodyPart& p : hero.parts) {
            if (p.name == "torso")
                p.jointY = 0.76f;
            if (p.name == "head")
                p.jointY = 0.44f;
            if (p.role == "arm")
                p.jointY = 0.48f;
            if (p.name == "armBack")
                p.jointX = 0.28f;
            if (p.name == "armFront")
                p.jointX = 0.7f;
        }
        m["hero"] = hero;
        // Front and back legs share one phase and the middle leg is half a cycle off, so the legs
        // do not all step together.
        m["crawler"] = {"crawler", -1, false,
            {{"legBack", "", "leg", 0, 0.78f, 0.62f}, {"legMid", "", "leg", 0.5f, 0.5f, 0.62f},
                {"legFront", "", "leg", 0, 0.22f, 0.62f}, {"torso", "", "torso", 0, 0.56f, 0.62f},
                {"head", "torso", "head", 0, 0.3f, 0.58f}}};
        m["dragon"] = {"dragon", -1, false,
            {{"wingBack", "torso", "wing", 0.5f, 0.6f, 0.44f}, {"tail", "torso", "tail", 0, 0.72f, 0.58f},
                {"legBack", "", "leg", 0.5f, 0.6f, 0.72f}, {"torso", "", "torso", 0, 0.52f, 0.7f},
                {"legFront", "", "leg", 0, 0.44f, 0.72f}, {"head", "torso", "head", 0, 0.34f, 0.58f},
                {"wingFront", "torso", "wing", 0, 0.52f, 0.44f}}};
        m["chick"] = {"chick", -1, false,
            {{"legBack", "", "leg", 0.5f, 0.6f, 0.78f}, {"legFront", "", "leg", 0, 0.4f, 0.78f},
                {"torso", "", "torso", 0, 0.5f, 0.8f}, {"wingFront", "torso", "wing", 0, 0.56f, 0.56f},
                {"head", "torso", "head", 0, 0.42f, 0.48f}}};
        // The propeller's joint, (0.07, 0.5), is the centre of its drawn blades, so turning it
        // there keeps it in place on the nose.
        m["plane"] = {"plane", -1, false,
            {{"wingBack", "torso", "wing", 0, 0.52f, 0.46f}, {"tail", "torso", "tail", 0, 0.86f, 0.48f},
                {"cargo", "torso", "cargo", 0, 0.5f, 0.68f}, {"torso", "", "torso", 0, 0.5f, 0.5f},
                {"wingFront", "torso", "wing", 0.25f, 0.48f, 0.54f}, {"propeller", "torso", "spin", 0, 0.07f, 0.5f}}};
        // A chain: the sail hangs on the mast and the mast on the hull, which is the one part with
        // no other to hang on.
        m["boat"] = {"boat", -1, false,
            {{"mast", "hull", "mast", 0, 0.5f, 0.6f}, {"sail", "mast", "sail", 0.25f, 0.52f, 0.1f},
                {"hull", "", "hull", 0, 0.5f, 0.96f}}};
        m["cannon"] = {"cannon", 1, false, {{"carriage", "", "carriage", 0, 0.5f, 1.0f}}};
        m["ribbon"] = {"ribbon", -1, false,
            {{"banner", "", "banner", 0, 0.5f, 0.5f}, {"star1", "banner", "star", 0, 0.3f, 0.3f},
                {"star2", "banner", "star", 0, 0.5f, 0.26f}, {"star3", "banner", "star", 0, 0.7f, 0.3f}}};
        m["barrel"] = {"barrel", 1, false, {{"gun", "", "carriage", 0, 0.5f, 0.5f}}};
        return m;
    }();
    return all;
}

// An unknown kind gets the biped plan, just as drawCreaturePart falls back to blob, which is drawn
// for that plan. The strings are static because a reference to them is returned.
const std::string& planOf(const std::string& kind)
{
    static const std::map<std::string, std::string> kinds = {{"hero", "hero"}, {"monster", "biped"},
        {"humanoid", "biped"}, {"brute", "biped"}, {"boss", "biped"}, {"bat", "biped"}, {"wizard", "robed"},
        {"crawler", "crawler"}, {"dragon", "dragon"}, {"chick", "chick"}, {"plane", "plane"}, {"boat", "boat"},
        {"cannon", "cannon"}, {"barrel", "barrel"}, {"ribbon", "ribbon"}, {"ribbon-lost", "ribbon"}};
    static const std::string monster = "biped";
    const auto it = kinds.find(kind);
    return it == kinds.end() ? monster : it->second;
}

} // namespace

// Each name here also has an entry in planOf. A new kind needs both, and a branch in
// drawCreaturePart as well unless it is to look like the plain monster, which has none.
const std::vector<std::string>& creatureKinds()
{
    static const std::vector<std::string> kinds = {"hero", "monster", "humanoid", "brute", "crawler", "wizard", "boss",
        "bat", "boat", "plane", "chick", "dragon", "cannon", "barrel", "ribbon", "ribbon-lost"};
    return kinds;
}

// at would throw for a name without a plan, but each name planOf can return is a key in plans, so
// unknown kinds are answered too.
const BodyPlan& bodyPlan(const std::string& kind) { return plans().at(planOf(kind)); }

// Every part is drawn with the box of the whole figure, not its own, so that parts drawn one by
// one still line up. Kind picks the function and part the piece within it. col has no effect on
// the hero, chick, cannon or barrel, whose colours are fixed.
void drawCreaturePart(
    Canvas& c, const std::string& kind, const std::string& part, const Rgba& col, float x, float y, float w, float h)
{
    const Box b{x, y, w, h};
    if (kind == "hero")
        hero(c, part, b);
    else if (kind == "humanoid" || kind == "brute" || kind == "boss")
        humanoid(c, part, col, b, kind == "humanoid" ? 0 : kind == "brute" ? 1 : 2);
    else if (kind == "bat")
        bat(c, part, col, b);
    else if (kind == "wizard")
        wizard(c, part, col, b);
    else if (kind == "crawler")
        crawler(c, part, col, b);
    else if (kind == "dragon")
        dragon(c, part, col, b);
    else if (kind == "chick")
        chick(c, part, b);
    else if (kind == "plane")
        plane(c, part, col, b);
    else if (kind == "boat")
        boat(c, part, col, b);
    else if (kind == "cannon")
        cannon(c, b);
    else if (kind == "barrel")
        barrel(c, b);
    else if (kind == "ribbon" || kind == "ribbon-lost")
        ribbon(c, part, col, b, kind == "ribbon");
    else
        blob(c, part, col, b);
}

// The one place that fixes the band's position, also used by ribbon itself. A box of 200 by 100 at
// 0, 0 gives a band at (24, 45) of 152 by 36.
Band ribbonBand(float x, float y, float w, float h) { return {x + w * 0.12f, y + h * 0.45f, w * 0.76f, h * 0.36f}; }

void drawCreature(Canvas& c, const std::string& kind, const Rgba& col, float x, float y, float w, float h)
{
    // Later parts cover earlier ones, which is how shoulders, hems and mast foot are hidden. Parts
    // that the kind does not draw simply add nothing.
    for (const BodyPart& part : bodyPlan(kind).parts)
        drawCreaturePart(c, kind, part.name, col, x, y, w, h);
}

} // namespace pack
