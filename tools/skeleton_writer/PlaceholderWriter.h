#pragma once
// Writes the game's skeletons: the skeleton file, and per atlas the atlas text and its PNG.
// The body is the atlas's figure (a creature of the pack's painting) standing on the origin;
// each skin adds a mark of its own colour; bones with a bar show a gun along themselves; every
// animation bobs and tilts the body (never the listed bones, whose rotation the game may
// write) and keys its events evenly.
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
