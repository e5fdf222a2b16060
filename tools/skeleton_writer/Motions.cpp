/*
 * Computes by formula how a figure, or one part of it, is moved, turned and scaled at time t of a
 * named motion, with t running from 0 to 1. motionPose chooses between wholeFigure and partOf;
 * both begin with a default PartPose and change only the channels the motion needs, so a motion or
 * role without a branch stays at the default. Looping motions are built on wave, single actions on
 * the envelope curves below. Nothing is remembered between calls, so poses can be asked for in any
 * order.
 */
#include "Motions.h"

#include <algorithm>
#include <cmath>

namespace skelwriter {

namespace {

constexpr double kTau = 6.283185307179586;

// Whole cycles make t = 0 and t = 1 agree, so the motion loops without a jump. The phase is
// multiplied by cycles too: 0.25 is a quarter turn at one cycle but a half turn at two.
double wave(double t, double phase, double cycles) { return std::sin(kTau * cycles * (t + phase)); }

// Wind-up to 1 at 3/8, strike to 1 at 1/2, held to 3/4, then back to rest.
double windUp(double t) { return t <= 0.375 ? t / 0.375 : t <= 0.5 ? (0.5 - t) / 0.125 : 0.0; }
// Rises exactly while windUp falls, so between 3/8 and 1/2 the two add up to 1 and blend one pose
// into the other. At 0.4375 each is 0.5.
double strike(double t) { return t <= 0.375 ? 0.0 : t <= 0.5 ? (t - 0.375) / 0.125 : t <= 0.75 ? 1.0 : (1 - t) / 0.25; }
double raised(double t) { return t <= 0.375 ? t / 0.375 : t <= 0.75 ? 1.0 : (1 - t) / 0.25; }
// A jolt: at its height at 1/8, back to rest at the end.
double jolt(double t) { return t <= 0.125 ? t / 0.125 : (1 - t) / 0.875; }
// The fall of a death: still for the first blow, down by 7/10, eased.
double fall(double t)
{
    // The clamp holds the figure up before 0.15 and down after 0.7. Halfway, at t = 0.425, x is
    // 0.5 and the fall is already 0.75.
    const double x = std::clamp((t - 0.15) / 0.55, 0.0, 1.0);
    return 1 - (1 - x) * (1 - x);
}
// Peaks at 0.15, just as fall begins, and is gone by 0.45; max keeps it from going negative after
// that.
double deathBlow(double t) { return t <= 0.15 ? t / 0.15 : std::max(0.0, 1 - (t - 0.15) / 0.3); }

bool hasArms(const pack::BodyPlan& plan)
{
    return std::any_of(plan.parts.begin(), plan.parts.end(), [](const pack::BodyPart& p) { return p.role == "arm"; });
}

// How many of a ribbon's stars the motion shows; -1: a motion that leaves them be.
int starsEarned(const std::string& motion)
{
    return motion == "one-star" ? 1 : motion == "two-stars" ? 2 : motion == "three-stars" ? 3 : -1;
}

// A propeller blurs between edge-on and full at every key.
double spinScale(double t) { return (static_cast<int>(std::lround(t * 8)) % 2 == 0) ? 1.0 : 0.2; }

// Motion of the figure as one body. It combines with the poses partOf gives for the same motion,
// as in a death, where this supplies the fall and partOf the limbs.
PartPose wholeFigure(const std::string& motion, const MotionFigure& fig, double t)
{
    PartPose p;
    const double f = fig.plan->facing;
    const std::string& plan = fig.plan->name;
    if (motion == "bob") {
        const int i = fig.index;
        // Goes 0, 1, 0 over the pass. The index varies height and tilt so that neighbours do not
        // bob alike: index 3 rises 0.02 of its height and tilts -4, index 4 rises 0.04 and tilts
        // 5.
        const double peak = 1 - std::abs(2 * t - 1);
        p.y = fig.height * 0.02 * (1 + i % 3) * peak;
        p.rotate = (1 + i % 5) * ((i % 2) ? -1.0 : 1.0) * peak;
    } else if (motion == "die" || motion == "gone") {
        // "gone" is the held end of "die": fall(1) is also 1, so one can follow the other without
        // a jump.
        const double down = motion == "gone" ? 1.0 : fall(t);
        if (plan == "plane") {
            p.rotate = -f * 40 * down; // nose first
        } else if (plan == "boat") {
            p.y = -fig.height * 0.45 * down;
            p.rotate = f * 10 * down;
        } else {
            // Over backwards from its feet; a crawler rolls onto its back.
            p.rotate = f * (plan == "crawler" ? 150 : 88) * down;
        }
    }
    return p;
}

// Poses one part by motion first, then by role or name. Stars, spinning parts and steady heads
// return early, ahead of the motion branches. Factors of facing mirror angles and sideways offsets
// when its sign changes; a negative factor inside -f * (...) means a lean backwards.
PartPose partOf(const std::string& motion, const MotionFigure& fig, const pack::BodyPart& part, double t)
{
    PartPose p;
    const double f = fig.plan->facing, W = fig.width, H = fig.height;
    const std::string& role = part.role;
    const std::string& name = part.name;
    const bool steady = fig.plan->steadyHead && (role == "torso" || role == "head");
    const bool flyer = fig.plan->name == "plane";
    // A figure without arms attacks with its head, and its "cast" is played as an attack.
    const bool biter = !hasArms(*fig.plan);
    // Hanging limbs swing forward by f * angle; upright parts lean forward by -f * angle.
    const double S = wave(t, part.phase, 1), slow = wave(t, 0, 1), D = wave(t, 0, 2);
    if (role == "star") {
        // Of a ribbon's stars, those earned grow in one after the other; the rest stay away.
        const int earned = starsEarned(motion);
        if (earned >= 0) {
            // Any name other than star1 and star2 counts as the third star.
            const int i = name == "star1" ? 0 : name == "star2" ? 1 : 2;
            // Star i grows during the i-th quarter of the pass: i = 1 is at 0.5 when t is 0.375.
            // Unearned stars get scale 0.
            const double grown = i < earned ? std::clamp(t * 4 - i, 0.0, 1.0) : 0.0;
            p.scaleX = p.scaleY = grown;
        }
        return p;
    }
    if (role == "spin") {
        // The propeller stands still in death and turns in all other motions, "still" included.
        p.scaleY = motion == "die" || motion == "gone" ? 1.0 : spinScale(t);
        return p;
    }
    if (steady)
        return p;

    // A run is the walk with larger leg and arm swings and more torso bounce and lean, at the same
    // one cycle per pass: a leg goes from 24 to 36.
    if (motion == "walk" || motion == "run") {
        const double k = motion == "run" ? 1.5 : 1.0;
        if (role == "leg")
            p.rotate = f * (fig.plan->name == "crawler" ? 28 : 24) * k * S;
        else if (role == "arm")
            p.rotate = f * 20 * k * S;
        else if (role == "weapon")
            p.rotate = f * 6 * S;
        else if (role == "torso" && flyer) {
            p.y = H * 0.04 * slow;
            p.rotate = 3 * slow;
        } else if (role == "torso") {
            // Runs from 0 to 1 and back twice per pass, highest at t = 1/4 and 3/4, so the body
            // lifts once per step and never sinks below rest.
            p.y = H * 0.025 * k * (1 - std::cos(2 * kTau * t)) / 2;
            p.rotate = -f * 3 * k;
        } else if (role == "head")
            p.rotate = -f * 3 * D;
        else if (role == "wing")
            p.rotate = flyer ? 2 * S : 28 * wave(t, part.phase, 2);
        else if (role == "tail" || role == "cargo")
            p.rotate = (role == "tail" ? 12 : 5) * S;
        else if (role == "hull") {
            p.rotate = 2.5 * S;
            p.y = H * 0.01 * (1 - std::cos(2 * kTau * t)) / 2;
        } else if (role == "mast")
            p.rotate = 1.5 * S;
        else if (role == "sail")
            p.scaleX = 1 + 0.06 * S;
    } else if (motion == "idle") {
        // The flyer test must come before the plain torso one, which would otherwise take planes
        // as well.
        if (role == "torso" && flyer)
            p.y = H * 0.03 * slow;
        else if (role == "torso")
            p.scaleY = 1 + 0.03 * (1 - std::cos(kTau * t)) / 2;
        else if (role == "arm")
            p.rotate = f * 4 * S;
        else if (role == "head")
            p.rotate = -f * 2 * slow;
        else if (role == "wing" && !flyer)
            p.rotate = 10 * slow;
        else if (role == "tail")
            p.rotate = 8 * slow;
        else if (role == "hull")
            p.rotate = 1.5 * slow;
        else if (role == "mast")
            p.rotate = slow;
        else if (role == "sail")
            p.scaleX = 1 + 0.04 * slow;
    } else if (motion == "attack" || (motion == "cast" && biter)) {
        // w draws back and s follows through. The front arm is at -150 at 3/8, -45 at 0.4375 and
        // 60 at 1/2, each times facing, then returns from 3/4 on.
        const double w = windUp(t), s = strike(t);
        if (name == "armFront")
            p.rotate = f * (-150 * w + 60 * s);
        else if (name == "armBack")
            p.rotate = f * (-30 * w + 25 * s);
        else if (role == "weapon")
            p.rotate = f * (-25 * w + 30 * s);
        else if (role == "torso") {
            p.rotate = -f * ((flyer ? -6 : -8) * w + (flyer ? 8 : 12) * s);
            p.x = flyer ? 0 : f * 0.04 * W * s;
        } else if (role == "head" && biter) {
            p.rotate = -f * (-12 * w + 18 * s);
            p.x = f * 0.1 * W * s;
        } else if (role == "head")
            p.rotate = -f * (-5 * w + 8 * s);
        else if (role == "leg")
            p.rotate = f * (name == "legFront" ? 10 : name == "legBack" ? -12 : 4) * s;
        else if (role == "wing")
            p.rotate = -30 * w + 30 * s;
        else if (role == "tail")
            p.rotate = 20 * w - 10 * s;
        else if (role == "cargo")
            p.y = -H * 0.3 * s; // the bomb drops away
        else if (role == "hull")
            p.rotate = -f * (4 * w - 6 * s);
        else if (role == "sail")
            p.scaleX = 1 + 0.1 * s;
    } else if (motion == "cast") {
        // Only figures with arms get here. The pose is held from 3/8 to 3/4.
        const double e = raised(t);
        if (name == "armFront")
            p.rotate = f * 150 * e;
        else if (name == "armBack")
            p.rotate = f * 120 * e;
        else if (role == "weapon")
            p.rotate = f * -20 * e;
        else if (role == "torso")
            p.rotate = -f * -6 * e;
        else if (role == "head")
            p.rotate = -f * -10 * e;
        else if (role == "wing")
            p.rotate = 35 * e;
        else if (role == "tail")
            p.rotate = 15 * e;
    } else if (motion == "hurt" || motion == "recoil" || motion == "push") {
        const double h = jolt(t);
        // Recoil and push share the jolt curve but are tested before the roles, so the hurt poses
        // below do not apply to them. In a recoil just the carriage moves.
        if (motion == "recoil") {
            if (role == "carriage") {
                p.x = -f * 0.06 * W * h;
                p.rotate = -f * -3 * h;
            }
        } else if (motion == "push") {
            if (role == "arm")
                p.rotate = f * (name == "armFront" ? -25 : -15) * h;
            else if (role == "leg")
                p.rotate = f * (name == "legFront" ? 6 : -6) * h;
        } else if (role == "torso") {
            p.rotate = -f * (flyer ? -10 : -14) * h;
            p.x = -f * 0.04 * W * h;
        } else if (role == "head" && biter) {
            p.rotate = -f * -15 * h;
            p.x = -f * 0.06 * W * h;
        } else if (role == "head")
            p.rotate = -f * -12 * h;
        else if (role == "arm")
            p.rotate = f * (name == "armFront" ? 35 : 20) * h;
        else if (role == "weapon")
            p.rotate = f * -15 * h;
        else if (role == "leg")
            p.rotate = f * (name == "legFront" ? -8 : 6) * h;
        else if (role == "wing")
            p.rotate = 20 * h;
        else if (role == "tail")
            p.rotate = 15 * h;
        else if (role == "hull")
            p.rotate = -f * -5 * h;
    } else if (motion == "blow") {
        // Thrown or fleeing in fear: limbs flail twice a second.
        const double q = wave(t, part.phase, 2);
        // The arms swing between 105 and 155 and do not start from rest, so this motion has no
        // lead-in of its own.
        if (role == "arm")
            p.rotate = f * (130 + 25 * q);
        else if (role == "weapon")
            p.rotate = f * 20 * q;
        else if (role == "leg")
            p.rotate = f * 28 * wave(t, part.phase, 1);
        else if (role == "torso")
            p.rotate = flyer ? 12 * D : -f * (-10 + 6 * D);
        else if (role == "head")
            p.rotate = -f * (-10 + 8 * D);
        else if (role == "wing")
            p.rotate = 40 * q;
        else if (role == "tail")
            p.rotate = 25 * q;
    } else if (motion == "die" || motion == "gone") {
        // Down at 1 and no blow are also what "die" ends with. The front arm shows the mix: 30
        // from the blow alone at t = 0.15, then 60 from the fall alone once t reaches 0.7.
        const double down = motion == "gone" ? 1.0 : fall(t), j = motion == "gone" ? 0.0 : deathBlow(t);
        if (role == "torso")
            p.rotate = -f * -10 * j;
        else if (role == "head")
            p.rotate = -f * -20 * down;
        else if (role == "arm")
            p.rotate = f * (name == "armFront" ? 60 * down + 30 * j : 40 * down + 20 * j);
        else if (role == "weapon")
            p.rotate = f * -40 * down;
        else if (role == "leg")
            p.rotate = f * (name == "legFront" ? 25 : name == "legBack" ? 10 : 15) * down;
        else if (role == "wing")
            p.rotate = -40 * down;
        else if (role == "tail")
            p.rotate = -20 * down;
        else if (role == "sail")
            p.scaleX = 1 - 0.3 * down;
    }
    return p;
}

} // namespace

// Built on first use and kept until the program ends, so the reference stays valid. "still" has no
// branch above and so gives the default pose, apart from spinning parts.
const std::vector<std::string>& motionNames()
{
    static const std::vector<std::string> names = {"walk", "run", "idle", "attack", "cast", "hurt", "blow", "die",
        "gone", "bob", "still", "recoil", "push", "one-star", "two-stars", "three-stars"};
    return names;
}

// A null part asks for the whole figure. figure.plan must be set in either case, and names are not
// checked against motionNames.
PartPose motionPose(const std::string& motion, const MotionFigure& figure, const pack::BodyPart* part, double t)
{
    return part ? partOf(motion, figure, *part, t) : wholeFigure(motion, figure, t);
}

} // namespace skelwriter
