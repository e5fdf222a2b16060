/*
 * Writes each placeholder skeleton as a JSON file of bones, slots, skins and animations, plus an
 * atlas text and a PNG page for each of its atlases. rigOf first draws the parts of all the
 * figures on scratch canvases to measure one common box per part; the resulting Rig feeds all
 * three outputs, so one skeleton file fits every atlas. The outputs are tied together by region
 * names and by the order of regionPlaces, which the atlas text lists and the page painter follows.
 * writePlaceholders measures once per skeleton and stops at the first failure, while the
 * single-output functions measure anew on each call.
 */
#include "PlaceholderWriter.h"

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "Creatures.h"
#include "Motions.h"
#include "SkinItems.h"
#include "TextPainter.h"

#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>

#include <png.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace skelwriter {

namespace {

// A figure's picture is drawn at twice the size it is shown at, up to this many pixels a side.
constexpr float kMostPixels = 256;
// Side in pixels of the picture of a skin without a look; also the box a skin keeps when its item
// draws nothing.
constexpr int kMarkCell = 24;
// Animations are keyed at this many even steps.
constexpr int kSteps = 8;

// At least 4 pixels, however thin the thing is: 60 units at scale 2 give 120, and 1 unit at scale
// 2 gives 4 instead of 2.
int regionSide(float shown, float scale) { return std::max(4, int(std::lround(shown * scale))); }

// The face the pack writes its captions in, opened once; null when this machine lacks it.
pack::TextPainter* captionWords()
{
    // The static keeps the outcome of the first call, a failure included, so a missing font is not
    // searched for again.
    static const std::unique_ptr<pack::TextPainter> words = pack::TextPainter::open("WenQuanYi Micro Hei");
    return words.get();
}

// 32-bit FNV-1a, wrapping on overflow. The bytes are read as unsigned char because a signed char
// would give other values for bytes above 127 on some platforms. The same name gives the same hash
// in every run, which std::hash does not promise.
uint32_t hashOf(const std::string& text)
{
    uint32_t h = 2166136261u;
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

// Pairs atlas and figure by position. The min lets a single listed figure serve all atlases;
// without figures, or for an atlas the skeleton does not list, the default figure is returned.
PlaceholderFigure figureOf(const PlaceholderSkeleton& s, const std::string& atlas)
{
    for (size_t i = 0; i < s.atlases.size(); ++i)
        if (s.atlases[i] == atlas && !s.figures.empty())
            return s.figures[std::min(i, s.figures.size() - 1)];
    return {};
}

// One figure per atlas, repeated where atlases share one, so it is empty only for a skeleton
// without atlases.
std::vector<PlaceholderFigure> figuresOf(const PlaceholderSkeleton& s)
{
    std::vector<PlaceholderFigure> figures;
    for (const std::string& atlas : s.atlases)
        figures.push_back(figureOf(s, atlas));
    return figures;
}

// A drawn part: its box in the figure's pixels (which may reach past the figure's own box).
struct PartBox {
    // Left and top are negative where the part reaches past the figure's left or upper edge.
    pack::BodyPart part;
    int left = 0, top = 0, width = 0, height = 0;
};

// The parts every figure of the skeleton is drawn in and where they sit: one set of bones and
// slots serves every atlas of the skeleton file.
struct Rig {
    // Pixel boxes are divided by unitsX and unitsY to get back to the skeleton's own measure. Both
    // part indexes count in parts, not in the plan, and stay -1 when there is no such part.
    const pack::BodyPlan* plan = nullptr;
    int figureWidth = 0, figureHeight = 0; // pixels
    float unitsX = 1, unitsY = 1;          // pixels per skeleton unit
    std::vector<PartBox> parts;            // drawn by at least one figure, in drawing order
    int torso = -1;                        // the part that carries skins' badges
    int skinPart = -1;                     // the part the skins' items go with
};

// A skin's picture: its box in the figure's pixels, and whether it stands in for its part's
// own attachment (a weapon or a load) rather than being worn over it.
struct SkinBox {
    // The size starts as the badge's; skinBoxesOf replaces it for skins that draw an item.
    int left = 0, top = 0, width = kMarkCell, height = kMarkCell;
    bool replaces = false;
};

// The result of the parsing is not looked at, because readPlaceholderList has already refused
// colours that do not parse.
pack::Rgba colourOf(const PlaceholderFigure& f)
{
    pack::Rgba colour;
    pack::parseColour(f.colour, colour);
    return colour;
}

// Draws the part so that the figure's pixel (left, top) lands on the canvas's pixel (0, 0).
// Measuring passes -margin for both and so shifts the figure inwards; painting a region passes the
// part's box.
void paintPart(
    pack::Canvas& canvas, const PlaceholderFigure& f, const std::string& part, const Rig& rig, int left, int top)
{
    pack::drawCreaturePart(
        canvas, f.kind, part, colourOf(f), float(-left), float(-top), float(rig.figureWidth), float(rig.figureHeight));
}

// Needs at least one atlas, since the plan comes from the first figure. A part's box is the union
// over all figures of the pixels they draw, so that one attachment size fits every atlas.
Rig rigOf(const PlaceholderSkeleton& s)
{
    Rig rig;
    const std::vector<PlaceholderFigure> figures = figuresOf(s);
    rig.plan = &pack::bodyPlan(figures.front().kind);
    // Twice the shown size unless the longer side would pass 256 pixels. A body of 60 by 90 gets
    // scale 2 and 120 by 180 pixels; one 400 high gets 0.64 and 256 pixels.
    const float scale = std::min(2.0f, kMostPixels / std::max(s.width, s.height));
    rig.figureWidth = regionSide(s.width, scale);
    rig.figureHeight = regionSide(s.height, scale);
    // Taken from the rounded sides and not from scale, so that the rounding and the 4-pixel
    // minimum do not shift parts against their joints.
    rig.unitsX = float(rig.figureWidth) / s.width;
    rig.unitsY = float(rig.figureHeight) / s.height;
    // Parts may reach a little past the figure's box.
    const int margin = std::max(rig.figureWidth, rig.figureHeight) / 8 + 4;
    for (const pack::BodyPart& part : rig.plan->parts) {
        int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
        for (const PlaceholderFigure& f : figures) {
            pack::Canvas canvas(rig.figureWidth + 2 * margin, rig.figureHeight + 2 * margin);
            paintPart(canvas, f, part.name, rig, -margin, -margin);
            // Four bytes a pixel, with alpha last. A pixel counts as drawn as soon as its alpha is
            // not 0, so soft edges stay inside the box.
            const std::vector<uint8_t>& px = canvas.pixels();
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x)
                    if (px[(size_t(y) * size_t(canvas.width()) + size_t(x)) * 4 + 3] != 0) {
                        x0 = std::min(x0, x), x1 = std::max(x1, x);
                        y0 = std::min(y0, y), y1 = std::max(y1, y);
                    }
        }
        // x1 keeps its starting -1 only when no pixel was drawn.
        if (x1 < 0)
            continue; // no figure of this skeleton has the part
        PartBox box;
        box.part = part;
        // Takes the margin off again and leaves an empty pixel on each side. With margin 26 and
        // drawn columns 30 to 49, left is 3 and width is 22: the 20 drawn columns and one more at
        // either end.
        box.left = x0 - margin - 1;
        box.top = y0 - margin - 1;
        box.width = std::max(4, x1 - x0 + 3);
        box.height = std::max(4, y1 - y0 + 3);
        rig.parts.push_back(box);
    }
    for (size_t i = 0; i < rig.parts.size(); ++i)
        if (rig.parts[i].part.role == "torso")
            rig.torso = int(i);
    // The torso is the fallback for an empty skinsOn and for a named part that no figure draws.
    // With no torso either, skinPart stays -1 and the skins go on the body bone.
    rig.skinPart = rig.torso;
    for (size_t i = 0; i < rig.parts.size(); ++i)
        if (!s.skinsOn.empty() && rig.parts[i].part.name == s.skinsOn)
            rig.skinPart = int(i);
    return rig;
}

// Without a part to go with, the item is placed on the whole figure's box as if that were a torso;
// the role then never asks for a replacement.
ItemPlace itemPlaceOf(const Rig& rig)
{
    ItemPlace at;
    at.figureWidth = float(rig.figureWidth);
    at.figureHeight = float(rig.figureHeight);
    at.facing = rig.plan->facing;
    if (rig.skinPart >= 0) {
        const PartBox& p = rig.parts[size_t(rig.skinPart)];
        at.left = float(p.left), at.top = float(p.top), at.width = float(p.width), at.height = float(p.height);
        at.role = p.part.role;
    } else {
        at.width = at.figureWidth, at.height = at.figureHeight, at.role = "torso";
    }
    return at;
}

// Skins of one look are told apart by their place among the skins of that look.
int variantOf(const PlaceholderSkeleton& s, size_t index)
{
    // Only earlier skins of the same look count: looks hair, load, hair give 0, 0, 1. Reordering
    // skins can therefore change their pictures.
    int variant = 0;
    for (size_t i = 0; i < index; ++i)
        variant += s.skins[i].look == s.skins[index].look ? 1 : 0;
    return variant;
}

pack::Rgba skinColour(const PlaceholderSkin& skin)
{
    pack::Rgba colour;
    pack::parseColour(skin.colour, colour);
    return colour;
}

// One box per skin, in the order of s.skins, which callers index in step. Items are measured by
// drawing them, like parts, but with a margin of half the figure: 94 pixels for one of 120 by 180.
std::vector<SkinBox> skinBoxesOf(const PlaceholderSkeleton& s, const Rig& rig)
{
    std::vector<SkinBox> boxes(s.skins.size());
    const ItemPlace at = itemPlaceOf(rig);
    const int margin = std::max(rig.figureWidth, rig.figureHeight) / 2 + 4;
    for (size_t i = 0; i < s.skins.size(); ++i) {
        // A skin without a look keeps the default box and is painted as a badge.
        if (s.skins[i].look.empty())
            continue;
        pack::Canvas canvas(rig.figureWidth + 2 * margin, rig.figureHeight + 2 * margin);
        // The variant, colour and place must be the same here as in atlasPictureOf, or the item
        // would be painted outside the box measured for it.
        drawSkinItem(
            canvas, s.skins[i].look, variantOf(s, i), skinColour(s.skins[i]), at, float(margin), float(margin));
        int x0 = INT32_MAX, y0 = INT32_MAX, x1 = -1, y1 = -1;
        const std::vector<uint8_t>& px = canvas.pixels();
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (px[(size_t(y) * size_t(canvas.width()) + size_t(x)) * 4 + 3] != 0) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 < 0)
            continue;
        SkinBox& box = boxes[i];
        box.left = x0 - margin - 1;
        box.top = y0 - margin - 1;
        box.width = std::max(4, x1 - x0 + 3);
        box.height = std::max(4, y1 - y0 + 3);
        // Decided by the part's role, so all skins that draw an item on a weapon or a load replace
        // it. Badges never do.
        box.replaces = at.role == "weapon" || at.role == "cargo";
    }
    return boxes;
}

// There is no y: the page is a single row and each region starts at its top.
struct RegionPlace {
    std::string name;
    int x = 0, width = 0, height = 0;
};

// Regions in page order, left to right: each part, each bar, each skin's mark.
std::vector<RegionPlace> regionPlaces(const PlaceholderSkeleton& s, const Rig& rig)
{
    // The order is a contract with atlasPictureOf, which walks parts, bars and skins by counting
    // and not by name. Changing it here alone would put pictures in the wrong regions.
    std::vector<RegionPlace> places;
    for (const PartBox& p : rig.parts)
        places.push_back({p.part.name, 0, p.width, p.height});
    for (const PlaceholderBone& b : s.bones) {
        // The same test decides in skeletonJsonOf whether the bone gets a slot and an attachment;
        // the two must agree.
        if (b.barWidth <= 0)
            continue;
        // Bars have a scale of their own, as they are not part of the figure: 40 by 8 units become
        // 80 by 16 pixels.
        const float scale = std::min(2.0f, kMostPixels / std::max(b.barWidth, b.barHeight));
        places.push_back({"bar_" + b.name, 0, regionSide(b.barWidth, scale), regionSide(b.barHeight, scale)});
    }
    const std::vector<SkinBox> skins = skinBoxesOf(s, rig);
    for (size_t i = 0; i < s.skins.size(); ++i)
        places.push_back({"mark_" + s.skins[i].name, 0, skins[i].width, skins[i].height});
    // Two empty pixels keep neighbours apart: widths of 22 and 30 start at 0 and 24, and a third
    // region starts at 56.
    int x = 0;
    for (RegionPlace& p : places) {
        p.x = x;
        x += p.width + 2;
    }
    return places;
}

// A joint in the skeleton's space (y up, the feet's middle at the origin).
struct Spot {
    double x = 0, y = 0;
};

// Joints are fractions of the figure's box measured from its upper left, so y is turned over. In a
// body of 60 by 90, the joint (0.5, 0.25) lies at (0, 67.5).
Spot jointOf(const pack::BodyPart& part, const PlaceholderSkeleton& s)
{
    return {(double(part.jointX) - 0.5) * s.width, (1.0 - double(part.jointY)) * s.height};
}

const pack::BodyPart* partNamed(const pack::BodyPlan& plan, const std::string& name)
{
    for (const pack::BodyPart& p : plan.parts)
        if (p.name == name)
            return &p;
    return nullptr;
}

// Every part of the plan has a bone, parents first; a part drawn by no figure has no slot.
std::vector<const pack::BodyPart*> boneOrder(const pack::BodyPlan& plan)
{
    // Goes over the plan until all parts are placed, adding those whose parent already is. It ends
    // only if each parent is a part of the plan and no parts are each other's ancestors. The
    // pointers lead into plan.parts, so the plan must outlive the result.
    std::vector<const pack::BodyPart*> order;
    while (order.size() < plan.parts.size()) {
        for (const pack::BodyPart& p : plan.parts) {
            const bool placed = std::find(order.begin(), order.end(), &p) != order.end();
            const bool parentPlaced = p.parent.empty() ||
                std::any_of(order.begin(), order.end(), [&](const pack::BodyPart* o) { return o->name == p.parent; });
            if (!placed && parentPlaced)
                order.push_back(&p);
        }
    }
    return order;
}

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

void key(Writer& w, const std::string& k) { w.Key(k.c_str(), rapidjson::SizeType(k.size())); }
void str(Writer& w, const std::string& v) { w.String(v.c_str(), rapidjson::SizeType(v.size())); }
// Values to a hundredth keep the files small and the same on every machine.
void num(Writer& w, const char* k, double v) {
    w.Key(k);
    // Rounding a small negative value gives minus zero, which would be written as -0.0: -0.001
    // becomes plain 0.0 here.
    const double r = std::round(v * 100) / 100;
    w.Double(r == 0 ? 0.0 : r);
}

// x and y are the middle of the picture measured from its bone, in skeleton units; region is the
// name the atlas text lists.
void attachment(
    Writer& w, const std::string& name, const std::string& region, double x, double y, double width, double height)
{
    key(w, name);
    w.StartObject();
    w.Key("region");
    str(w, region);
    num(w, "x", x);
    num(w, "y", y);
    num(w, "width", width);
    num(w, "height", height);
    w.EndObject();
}

// Which of a bone's timelines any animation of the skeleton moves.
struct Moved {
    bool rotate = false, translate = false, scale = false;
};

// Compares with the setup pose, where rotation and offsets are 0 and scales are 1. The tolerance
// swallows floating-point leftovers, such as a sine that does not quite return to 0.
Moved movedIn(const std::vector<PartPose>& poses)
{
    Moved m;
    for (const PartPose& p : poses) {
        m.rotate = m.rotate || std::abs(p.rotate) > 1e-4;
        m.translate = m.translate || std::abs(p.x) > 1e-4 || std::abs(p.y) > 1e-4;
        m.scale = m.scale || std::abs(p.scaleX - 1) > 1e-4 || std::abs(p.scaleY - 1) > 1e-4;
    }
    return m;
}

// One bone's timelines over an animation: each timeline some animation moves is keyed in
// every animation (a single key where it holds still), so no pose is left over from the one
// before; the others stay at the setup pose.
void boneTimelines(
    Writer& w, const std::string& bone, const std::vector<PartPose>& poses, const Moved& moved, double duration)
{
    // A bone that moves in no animation gets no entry at all.
    if (!moved.rotate && !moved.translate && !moved.scale)
        return;
    // True when the value stays at that of the first key. This differs from not moving: a part
    // held at 30 degrees throughout is still, yet needs its one key.
    auto same = [&](auto get) {
        for (const PartPose& p : poses)
            if (std::abs(get(p) - get(poses.front())) > 1e-4)
                return false;
        return true;
    };
    // A null b marks a timeline with one value; getB is then never called, which is why rotate is
    // simply passed twice.
    auto timeline = [&](const char* name, auto getA, auto getB, const char* a, const char* b) {
        w.Key(name);
        w.StartArray();
        const bool still = same(getA) && (!b || same(getB));
        for (size_t k = 0; k < (still ? 1 : poses.size()); ++k) {
            w.StartObject();
            w.Key("time");
            // Times are kept to a thousandth, finer than num allows: at 0.5 seconds the first step
            // is 0.0625, written as 0.063, where a hundredth would shift the keys noticeably.
            w.Double(std::round(duration * double(k) / kSteps * 1000) / 1000);
            num(w, a, getA(poses[k]));
            if (b)
                num(w, b, getB(poses[k]));
            w.EndObject();
        }
        w.EndArray();
    };
    key(w, bone);
    w.StartObject();
    auto rotate = [](const PartPose& p) { return p.rotate; };
    auto x = [](const PartPose& p) { return p.x; };
    auto y = [](const PartPose& p) { return p.y; };
    auto sx = [](const PartPose& p) { return p.scaleX; };
    auto sy = [](const PartPose& p) { return p.scaleY; };
    if (moved.rotate)
        timeline("rotate", rotate, rotate, "angle", nullptr);
    if (moved.translate)
        timeline("translate", x, y, "x", "y");
    if (moved.scale)
        timeline("scale", sx, sy, "x", "y");
    w.EndObject();
}

// Writes the bones, slots, skins, events and animations in turn. Slot, bone and attachment names
// are reused between the sections, so a name changed in one must change in the others.
std::string skeletonJsonOf(const PlaceholderSkeleton& s, const Rig& rig)
{
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();

    w.Key("bones");
    w.StartArray();
    w.StartObject();
    w.Key("name");
    w.String("root");
    w.EndObject();
    // The figure stands on the origin and falls over from there.
    w.StartObject();
    w.Key("name");
    w.String("body");
    w.Key("parent");
    w.String("root");
    w.EndObject();
    // Part bones have no rotation or scale in the setup pose, so the offset from the parent is a
    // plain difference of joints: a parent at (0, 45) and a child at (10, 60) give (10, 15).
    for (const pack::BodyPart* p : boneOrder(*rig.plan)) {
        const Spot at = jointOf(*p, s);
        const pack::BodyPart* parent = p->parent.empty() ? nullptr : partNamed(*rig.plan, p->parent);
        const Spot from = parent ? jointOf(*parent, s) : Spot{};
        w.StartObject();
        w.Key("name");
        str(w, p->name);
        w.Key("parent");
        str(w, parent ? parent->name : "body");
        num(w, "x", at.x - from.x);
        num(w, "y", at.y - from.y);
        w.EndObject();
    }
    for (const PlaceholderBone& b : s.bones) {
        w.StartObject();
        w.Key("name");
        str(w, b.name);
        w.Key("parent");
        // A listed bone without a parent hangs on root, which has no timelines, and so stays put
        // while the figure moves. Naming body or a part as its parent makes it follow.
        str(w, b.parent.empty() ? "root" : b.parent);
        num(w, "x", b.x);
        num(w, "y", b.y);
        num(w, "length", b.length);
        if (b.rotation != 0)
            num(w, "rotation", b.rotation);
        w.EndObject();
    }
    w.EndArray();

    // Skins draw over the part they go with (the body of a figure without one), in a slot of
    // their own after it, or stand in for a weapon or a load in that part's own slot.
    const PartBox* torso = rig.skinPart >= 0 ? &rig.parts[size_t(rig.skinPart)] : nullptr;
    const std::string markBone = torso ? torso->part.name : "body";
    const std::vector<SkinBox> skinBoxes = skinBoxesOf(s, rig);
    // The extra slot is written only if at least one skin draws over the part instead of replacing
    // it.
    const bool marked = std::any_of(skinBoxes.begin(), skinBoxes.end(), [](const SkinBox& b) { return !b.replaces; });
    w.Key("slots");
    w.StartArray();
    // The slot shows an attachment of its own name. Skins file their pictures under that same
    // name, so choosing a skin swaps the picture without touching the slot.
    auto slot = [&](const std::string& name, const std::string& bone) {
        w.StartObject();
        w.Key("name");
        str(w, name);
        w.Key("bone");
        str(w, bone);
        w.Key("attachment");
        str(w, name);
        w.EndObject();
    };
    for (const PartBox& p : rig.parts) {
        // Slots follow the drawing order of rig.parts, and the mark comes straight after its part,
        // so later parts still cover it.
        slot(p.part.name, p.part.name);
        if (&p == torso && marked)
            slot("mark", markBone);
    }
    if (!torso && marked)
        slot("mark", markBone);
    for (const PlaceholderBone& b : s.bones) {
        if (b.barWidth > 0) slot(b.name, b.name);
    }
    w.EndArray();

    w.Key("skins");
    w.StartObject();
    w.Key("default");
    w.StartObject();
    for (const PartBox& p : rig.parts) {
        const Spot joint = jointOf(p.part, s);
        // The middle of the box in skeleton space: left 3 and width 22 at 2 pixels per unit in a
        // body 60 wide give 14 / 2 - 30 = -23. The joint is subtracted below because attachments
        // are measured from their bone.
        const double cx = (p.left + p.width / 2.0) / rig.unitsX - s.width / 2.0;
        const double cy = s.height - (p.top + p.height / 2.0) / rig.unitsY;
        key(w, p.part.name);
        w.StartObject();
        attachment(
            w, p.part.name, p.part.name, cx - joint.x, cy - joint.y, p.width / rig.unitsX, p.height / rig.unitsY);
        w.EndObject();
    }
    for (const PlaceholderBone& b : s.bones) {
        if (b.barWidth <= 0) continue;
        key(w, b.name);
        w.StartObject();
        // The picture's middle lies half the width along the bone, so the bar starts at the bone's
        // own position.
        attachment(w, b.name, "bar_" + b.name, b.barWidth / 2, 0, b.barWidth, b.barHeight);
        w.EndObject();
    }
    w.EndObject();
    // A badge sits on the middle of its part; an item where it was drawn about the part.
    const Spot joint = torso ? jointOf(torso->part, s) : Spot{};
    Spot mark{0, s.height * 0.5};
    if (torso)
        mark = {(torso->left + torso->width / 2.0) / rig.unitsX - s.width / 2.0 - joint.x,
            s.height - (torso->top + torso->height / 2.0) / rig.unitsY - joint.y};
    for (size_t i = 0; i < s.skins.size(); ++i) {
        const PlaceholderSkin& skin = s.skins[i];
        const SkinBox& box = skinBoxes[i];
        // torso cannot be null when box.replaces is set: that needs the role of a weapon or cargo
        // part, which itemPlaceOf takes only from an existing skinPart.
        const std::string slotName = box.replaces ? torso->part.name : "mark";
        key(w, skin.name);
        w.StartObject();
        key(w, slotName);
        w.StartObject();
        // The badge is shown as a square of 0.3 of the body's width, 18 units for a width of 60,
        // whatever the pixel size of its picture.
        if (skin.look.empty())
            attachment(w, slotName, "mark_" + skin.name, mark.x, mark.y, s.width * 0.3, s.width * 0.3);
        else
            attachment(w, slotName, "mark_" + skin.name,
                (box.left + box.width / 2.0) / rig.unitsX - s.width / 2.0 - joint.x,
                s.height - (box.top + box.height / 2.0) / rig.unitsY - joint.y, box.width / rig.unitsX,
                box.height / rig.unitsY);
        w.EndObject();
        w.EndObject();
    }
    w.EndObject();

    w.Key("events");
    w.StartObject();
    for (const std::string& e : s.events) {
        key(w, e);
        w.StartObject();
        w.EndObject();
    }
    w.EndObject();

    // The poses of the whole figure (first) and of each drawn part, animation by animation.
    std::vector<std::vector<std::vector<PartPose>>> poses(s.animations.size());
    // Gathered over all animations before any is written, because a bone moved in only one of them
    // must be keyed in the others too. Index 0 is the whole figure and index b is the part b - 1,
    // here and in poses.
    std::vector<Moved> moved(rig.parts.size() + 1);
    for (size_t i = 0; i < s.animations.size(); ++i) {
        const MotionFigure figure{rig.plan, s.width, s.height, int(i)};
        for (size_t b = 0; b <= rig.parts.size(); ++b) {
            const pack::BodyPart* part = b == 0 ? nullptr : &rig.parts[b - 1].part;
            std::vector<PartPose> keys;
            // Both ends are included, so 8 steps make 9 poses, at t = 0, 0.125 and so on up to 1.
            for (int k = 0; k <= kSteps; ++k)
                keys.push_back(motionPose(s.animations[i].motion, figure, part, double(k) / kSteps));
            const Moved m = movedIn(keys);
            moved[b] = {moved[b].rotate || m.rotate, moved[b].translate || m.translate, moved[b].scale || m.scale};
            poses[i].push_back(std::move(keys));
        }
    }
    w.Key("animations");
    w.StartObject();
    for (size_t i = 0; i < s.animations.size(); ++i) {
        const PlaceholderAnimation& a = s.animations[i];
        const double d = a.duration;
        key(w, a.name);
        w.StartObject();
        num(w, "duration", d);
        w.Key("bones");
        w.StartObject();
        for (size_t b = 0; b <= rig.parts.size(); ++b)
            boneTimelines(w, b == 0 ? std::string("body") : rig.parts[b - 1].part.name, poses[i][b], moved[b], d);
        w.EndObject();
        w.Key("events");
        w.StartArray();
        for (size_t e = 0; e < a.events.size(); ++e) {
            w.StartObject();
            // Events divide the duration into equal stretches and leave the ends free: two events
            // in 1 second fall at 0.33 and 0.67.
            num(w, "time", d * double(e + 1) / double(a.events.size() + 1));
            w.Key("name");
            str(w, a.events[e]);
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
    }
    w.EndObject();

    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize()) + "\n";
}

std::string atlasTextOf(const PlaceholderSkeleton& s, const Rig& rig, const std::string& atlas)
{
    const std::vector<RegionPlace> places = regionPlaces(s, rig);
    int width = 0, height = 0;
    for (const RegionPlace& p : places) {
        // Regions run from left to right, so the last one sets the width and no gap follows it.
        // atlasPictureOf works out the page size in the same way, and the two must match.
        width = p.x + p.width;
        height = std::max(height, p.height);
    }
    std::string text = "# atlas of " + s.name + ".json\n";
    text += "page " + atlas + ".png " + std::to_string(width) + " " + std::to_string(height) + "\n";
    for (const RegionPlace& p : places) {
        text += "region " + p.name + " " + std::to_string(p.x) + " 0 " + std::to_string(p.width) + " " +
            std::to_string(p.height) + "\n";
    }
    return text;
}

// A ribbon's words, light over a dark outline, filling its band.
void writeOnBand(pack::Canvas& region, const std::string& caption, const Rig& rig, int left, int top)
{
    // Without the font the band stays blank here; writePlaceholders refuses such a list
    // beforehand, but atlasPicture does not.
    pack::TextPainter* words = captionWords();
    if (!words)
        return;
    const pack::Band band =
        pack::ribbonBand(float(-left), float(-top), float(rig.figureWidth), float(rig.figureHeight));
    // For a band 40 pixels high the inset is 4 and the outline 40 / 14 = 2. The sides get twice
    // the inset, and the width loses four of them to stay centred.
    const int inset = std::max(2, int(band.h * 0.12f));
    const int outline = std::clamp(int(band.h) / 14, 1, 3);
    words->caption(region, caption, int(band.x) + inset * 2, int(band.y) + inset, int(band.w) - inset * 4,
        int(band.h) - inset * 2, int(band.h), pack::Rgba{255, 240, 180, 255}, pack::Rgba{60, 20, 10, 240}, outline);
}

// Fills the page in the order of regionPlaces, painting each region on a canvas of its own size,
// so that nothing spills into its neighbour. Atlases of one skeleton get the same layout and
// differ in figure, colour and caption.
Picture atlasPictureOf(const PlaceholderSkeleton& s, const Rig& rig, const std::string& atlas)
{
    const std::vector<RegionPlace> places = regionPlaces(s, rig);
    int width = 0, height = 0;
    for (const RegionPlace& p : places) {
        width = p.x + p.width;
        height = std::max(height, p.height);
    }
    pack::Canvas page(width, height);
    // The figure of this atlas: atlases of one skeleton are different creatures.
    const PlaceholderFigure figure = figureOf(s, atlas);
    const pack::Rgba colour = colourOf(figure);
    size_t next = 0;
    for (const PartBox& part : rig.parts) {
        const RegionPlace& p = places[next++];
        pack::Canvas region(p.width, p.height);
        paintPart(region, figure, part.part.name, rig, part.left, part.top);
        if (!figure.caption.empty() && part.part.role == "banner")
            writeOnBand(region, figure.caption, rig, part.left, part.top);
        page.paste(region, p.x, 0);
    }
    const std::vector<SkinBox> skinBoxes = skinBoxesOf(s, rig);
    // Skins are the last entries of places, one each, so counting back from the end finds the
    // first; what lies between the parts and it are the bars.
    const size_t firstSkin = places.size() - s.skins.size();
    for (; next < places.size(); ++next) {
        const RegionPlace& p = places[next];
        pack::Canvas region(p.width, p.height);
        const float w = float(p.width), h = float(p.height);
        if (next < firstSkin) {
            pack::drawCreature(region, "barrel", colour, 0, 0, w, h);
        } else if (const PlaceholderSkin& skin = s.skins[next - firstSkin]; !skin.look.empty()) {
            const SkinBox& box = skinBoxes[next - firstSkin];
            // Shifts the drawing by the measured box, so the item's upper left comes to rest one
            // pixel inside the region.
            drawSkinItem(region, skin.look, variantOf(s, next - firstSkin), skinColour(skin), itemPlaceOf(rig),
                float(-box.left), float(-box.top));
        } else {
            // A skin's mark: a badge of its own colour on the figure's chest.
            const uint32_t hash = hashOf(p.name);
            const pack::Rgba tint{
                uint8_t(80 + hash % 160), uint8_t(80 + (hash >> 8) % 160), uint8_t(80 + (hash >> 16) % 160), 255};
            pack::paintSolid(
                region, pack::Region::star(w / 2, h / 2, w * 0.46f, w * 0.22f, 5 + int(hash % 3)), tint, 1.5f);
        }
        page.paste(region, p.x, 0);
    }
    Picture picture;
    picture.width = page.width();
    picture.height = page.height();
    picture.rgba = page.pixels();
    return picture;
}

} // namespace

// Like the two functions below, needs a skeleton with at least one atlas, and measures the rig
// itself. For whole lists writePlaceholders saves the repeated drawing.
std::string skeletonJson(const PlaceholderSkeleton& s) { return skeletonJsonOf(s, rigOf(s)); }

std::string atlasText(const PlaceholderSkeleton& s, const std::string& atlas)
{
    return atlasTextOf(s, rigOf(s), atlas);
}

Picture atlasPicture(const PlaceholderSkeleton& s, const std::string& atlas)
{
    return atlasPictureOf(s, rigOf(s), atlas);
}

// Writes 8-bit RGBA. A failure after the file is opened leaves it behind, empty or incomplete.
bool writePng(const std::string& path, const Picture& picture, std::string* error) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        *error = path + ": cannot be written";
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports errors by jumping back to this setjmp, so a failure in any png call below
    // continues in this branch. The locals it uses are not changed after the setjmp, which keeps
    // their values defined after the jump. When png is null, the || stops before png_jmpbuf could
    // touch it.
    if (!png || !info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        std::fclose(file);
        *error = path + ": the image could not be encoded";
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // Rows lie one after another without padding, width times 4 bytes each. The cast is there for
    // libpng's parameter type; the row is only read.
    for (int y = 0; y < picture.height; ++y)
        png_write_row(png, const_cast<png_bytep>(&picture.rgba[size_t(y) * size_t(picture.width) * 4]));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Closing flushes the last buffered bytes, so a full disk may show only here.
    const bool ok = std::fclose(file) == 0;
    if (!ok) *error = path + ": cannot be written";
    return ok;
}

// The folder must exist, as nothing here creates it. On failure the files already written stay.
bool writePlaceholders(const std::vector<PlaceholderSkeleton>& skeletons, const std::string& folder, std::string* error) {
    // An empty folder means the current directory; adding a slash to it would point at the root of
    // the file system.
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    auto writeText = [&](const std::string& path, const std::string& text) {
        std::ofstream out(path, std::ios::binary);
        out << text;
        // Closed before the test, so that an error while flushing is noticed too.
        out.close();
        if (!out) *error = path + ": cannot be written";
        return bool(out);
    };
    for (const PlaceholderSkeleton& s : skeletons) {
        // Asked before any file of this skeleton is written, because writeOnBand would otherwise
        // leave the ribbon without its words and report nothing.
        for (const PlaceholderFigure& f : s.figures)
            if (!f.caption.empty() && !captionWords()) {
                *error = "skeleton " + s.name + ": no font to write its ribbon's words in";
                return false;
            }
        // The JSON and all the atlases must come from the same measurements; sharing the rig also
        // spares drawing each part again for every file.
        const Rig rig = rigOf(s);
        if (!writeText(prefix + s.name + ".json", skeletonJsonOf(s, rig)))
            return false;
        for (const std::string& atlas : s.atlases) {
            if (!writeText(prefix + atlas + ".atlas", atlasTextOf(s, rig, atlas)))
                return false;
            if (!writePng(prefix + atlas + ".png", atlasPictureOf(s, rig, atlas), error))
                return false;
        }
    }
    return true;
}

}  // namespace skelwriter
