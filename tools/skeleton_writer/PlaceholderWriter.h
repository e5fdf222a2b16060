#pragma once
// Writes the game's skeletons: the skeleton file, and per atlas the atlas text and its PNG.
// Each figure (a creature of the pack's painting) is drawn as the parts of its body plan, one
// region and one bone each, standing on the origin; the atlases of one skeleton file draw
// their own figures into the same parts. Each skin adds a mark of its own colour on the torso;
// bones with a bar show a gun along themselves. Every animation moves the parts by its motion
// (never the listed bones, whose rotation the game may write) and keys its events evenly.
#include <cstdint>
#include <string>
#include <vector>

#include "PlaceholderList.h"

namespace skelwriter {

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows top to bottom
};

std::string skeletonJson(const PlaceholderSkeleton& skeleton);
// The atlas text for one atlas of the skeleton and the picture its page names.
std::string atlasText(const PlaceholderSkeleton& skeleton, const std::string& atlas);
Picture atlasPicture(const PlaceholderSkeleton& skeleton, const std::string& atlas);

bool writePng(const std::string& path, const Picture& picture, std::string* error);
// Writes every file of every skeleton into the folder (which must exist).
bool writePlaceholders(const std::vector<PlaceholderSkeleton>& skeletons, const std::string& folder, std::string* error);

}  // namespace skelwriter
