#pragma once
// The creatures of the field drawn in a box standing on its bottom edge.
#include <string>
#include <vector>

#include "Paint.h"

namespace pack {

const std::vector<std::string>& creatureKinds();

// `kind` is one of creatureKinds(): "cannon" is the carriage, "barrel" its gun, "ribbon" a
// banner; anything else draws a monster.
void drawCreature(Canvas& canvas, const std::string& kind, const Rgba& colour, float x, float y, float w, float h);

} // namespace pack
