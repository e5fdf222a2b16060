#pragma once
// Where a screen's buttons are given its touches. A screen's buttons are hit in the space the
// screen placed them in, so each screen says which space its touches are taken in; the panel
// base (PanelTouches) hands the phases on, and everything else about the press (the pressed
// image, the release on the button the touch began on) is ZBButton's.
#include "math/Vec2.h"

namespace e2d {
class Node;
class Touch;
}

namespace buttontouches {

enum class Space {
    // The screen's own space: its buttons are laid out under an unmoved root.
    InPanel,
    // Where the screen has the touch (world space).
    OnScreen,
    // The touch's location carried from the parent's space to the world: dialogs opened inside
    // a moved parent (the lobby's panels) whose buttons are hit in world space.
    ThroughParent,
};

// The point of the touch that `screen`'s buttons are given.
e2d::Vec2 point(const e2d::Node& screen, e2d::Touch* touch, Space space);

} // namespace buttontouches
