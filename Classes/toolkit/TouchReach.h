#pragma once
// Where a touch may reach: a handler fires only for a node the player sees where the touch
// lands. A node is drawn at a point when it and every parent are visible, it is not
// see-through, the point lies inside the window of every clipping parent (a list, a page strip,
// a stencil) and no pop-up or dim drawn after it lies there. Every hit test of the buttons
// (ZBButton) and of the screens' own touch rules goes through here, and each hit it grants is
// told to the listener (the layout watch holds it against what the frame draws).
#include <functional>

#include "math/Vec2.h"

namespace e2d {
class Node;
}

namespace touchreach {

// Whether `node` is drawn at the point (world space) of the running scene.
bool drawnAt(const e2d::Node* node, const e2d::Vec2& world);
// As drawnAt for an area that only marks where a list lies (a clear coloured layer): shown,
// inside its windows and under no pop-up, however see-through it is.
bool areaAt(const e2d::Node* area, const e2d::Vec2& world);

// Whether a screen read from a file hides what lies beneath it from touches: not a hint (a
// prompt beside a control lets the control take its touches) nor a pop-up on its way out (its
// "fadeout" timeline playing: it has handed the buttons back).
bool coversBeneath(const e2d::Node* screen);

// The hit test of a screen's arrow, tab, cell or button: the node's world box (screens::worldBox)
// holds the point and the node is drawn there. A hit is told to the listener.
bool hits(e2d::Node* node, const e2d::Vec2& world);
// As hits, for a point in the node's parent's space, held to the node's bounding box there.
bool hitsInParent(e2d::Node* node, const e2d::Vec2& inParent);
// The same for a list's area (areaAt); the cells in it are hit each with hits.
bool hitsArea(e2d::Node* area, const e2d::Vec2& world);

// Told of every hit granted, before its handler runs (`area`: a list's area, see areaAt).
using HitListener = std::function<void(const e2d::Node* node, const e2d::Vec2& world, bool area)>;
void setHitListener(HitListener listener);
void noteHit(const e2d::Node* node, const e2d::Vec2& world, bool area = false);

} // namespace touchreach
