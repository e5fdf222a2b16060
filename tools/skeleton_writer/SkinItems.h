#pragma once
// The items skins add to a figure (hair, a weapon, a load, a hat, markings), drawn in the
// figure's pixels about the part that wears or holds them.
#include <string>

#include "Canvas.h"

namespace skelwriter {

// The part an item goes with: its box in the figure's pixels (y down), the figure's size,
// which way the figure looks (-1 left, +1 right) and the part's role (Creatures.h).
struct ItemPlace {
    float left = 0, top = 0, width = 0, height = 0;
    float figureWidth = 0, figureHeight = 0;
    float facing = -1;
    std::string role;
};

// Draws the item of `look` shifted by (dx, dy); `variant` tells apart skins of one look.
void drawSkinItem(pack::Canvas& canvas, const std::string& look, int variant, const pack::Rgba& colour,
    const ItemPlace& at, float dx, float dy);

} // namespace skelwriter
