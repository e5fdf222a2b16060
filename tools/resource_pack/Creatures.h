#pragma once
// The creatures of the field drawn in a box standing on its bottom edge. Each is drawn as the
// parts of its body plan (legs, torso, head, arms, weapon, wings, tail ...), so a skeleton can
// turn every part about its joint; the whole figure is its parts drawn in order.
#include <string>
#include <vector>

#include "Paint.h"

namespace pack {

const std::vector<std::string>& creatureKinds();

// One part of a body: its bone and slot in a skeleton.
struct BodyPart {
    std::string name;
    std::string parent; // the part it hangs from; empty: the figure's own origin (its feet)
    // What motions do with it: torso, head, arm, leg, weapon, wing, tail, spin, cargo, hull,
    // mast, sail, carriage, banner, star.
    std::string role;
    float phase = 0;              // 0 or 0.5: the step of a gait this limb is on
    float jointX = 0, jointY = 0; // where it turns, as fractions of the box (x right, y down)
};

struct BodyPlan {
    std::string name;
    float facing = -1;           // -1: looks left, where monsters walk; +1: right
    bool steadyHead = false;     // the head keeps still (something is worn on it)
    std::vector<BodyPart> parts; // in drawing order, back to front
};

// The plan the kind is drawn in; figures of one plan can share a skeleton.
const BodyPlan& bodyPlan(const std::string& kind);

// `kind` is one of creatureKinds(): "cannon" is the carriage, "barrel" its gun, "ribbon" a
// banner; anything else draws a monster.
void drawCreature(Canvas& canvas, const std::string& kind, const Rgba& colour, float x, float y, float w, float h);
// Where the band of a ribbon drawn in the box lies: the words a ribbon carries go there.
struct Band {
    float x = 0, y = 0, w = 0, h = 0;
};
Band ribbonBand(float x, float y, float w, float h);
// One part of the figure, placed as in the whole figure; nothing when the kind lacks it.
void drawCreaturePart(Canvas& canvas, const std::string& kind, const std::string& part, const Rgba& colour, float x,
    float y, float w, float h);

} // namespace pack
