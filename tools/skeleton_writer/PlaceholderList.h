#pragma once
// The list of skeletons to write as placeholders (assets/skeletons.json): for each skeleton
// file, the atlases drawn with it and the bone, skin, animation and event names it must have.
#include <string>
#include <vector>

namespace skelwriter {

struct PlaceholderBone {
    std::string name;
    std::string parent;  // empty: the root
    float x = 0, y = 0, length = 0;
    float rotation = 0; // degrees, counter-clockwise: the way the bone points
    // When set, the bone shows a bar of this size along itself.
    float barWidth = 0, barHeight = 0;
};

struct PlaceholderAnimation {
    std::string name;
    float duration = 1.0f;
    std::vector<std::string> events;  // keyed evenly over the animation, in this order
    std::string motion = "bob";       // how it moves the figure's parts (Motions.h)
};

// What an atlas's pictures show: a creature kind of the pack's painting and its colour.
struct PlaceholderFigure {
    std::string kind = "monster";
    std::string colour = "#70a050";
    std::string caption; // the words written on a ribbon's band; empty: none
};

// A skin: its name and what it adds to the figure, an item of one of skinLooks() (hair, a
// weapon, a load ...) in its colour; with no look, a badge on the chest.
struct PlaceholderSkin {
    std::string name;
    std::string look;
    std::string colour = "#c08040";
};

// The items a skin can show.
const std::vector<std::string>& skinLooks();

struct PlaceholderSkeleton {
    std::string name;                  // NAME.json
    std::vector<std::string> atlases;  // each ATLAS.atlas with ATLAS.png
    std::vector<PlaceholderFigure> figures; // one per atlas (or one for all); none: a monster
    float width = 60, height = 90;     // the body's size, standing on the origin
    std::vector<PlaceholderBone> bones;
    std::vector<PlaceholderSkin> skins;
    // The part the skins' items are worn on or held as: one of the figure's parts (its torso
    // when empty). A weapon or a load is replaced by the skin's item; any other part wears it.
    std::string skinsOn;
    std::vector<std::string> events;  // declared even when no animation keys them
    std::vector<PlaceholderAnimation> animations;
};

// Reads the list; false with a reason for malformed input. Entries of "shared" groups named
// by a skeleton's "include" come first; the skeleton's own animation of the same name wins.
bool readPlaceholderList(const std::string& json, std::vector<PlaceholderSkeleton>* out, std::string* error);

}  // namespace skelwriter
