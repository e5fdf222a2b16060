#pragma once
// How an animation moves the parts of a figure: a walk swings legs and arms in opposite phase
// and bobs the torso, an attack winds the front arm back and strikes halfway through, a hurt
// jolts the body back, a death topples the figure from its feet, and so on. Amounts are in
// degrees and in parts of the figure's size, turned by the way the figure faces.
#include <string>
#include <vector>

#include "Creatures.h"

namespace skelwriter {

const std::vector<std::string>& motionNames();

struct PartPose {
    double rotate = 0, x = 0, y = 0, scaleX = 1, scaleY = 1;
};

struct MotionFigure {
    const pack::BodyPlan* plan = nullptr;
    double width = 0, height = 0;
    int index = 0; // the animation's place in its skeleton: banners bob each their own way
};

// The pose of a part, or of the whole figure (part null), at the fraction t (0 to 1) of the
// motion: offsets from the setup pose and factors of its scale.
PartPose motionPose(const std::string& motion, const MotionFigure& figure, const pack::BodyPart* part, double t);

} // namespace skelwriter
