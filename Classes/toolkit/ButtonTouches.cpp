/*
 * Picks the coordinates a screen's buttons are tested against, starting from the touch's location.
 */
#include "toolkit/ButtonTouches.h"

#include "2d/Node.h"
#include "base/Touch.h"

namespace buttontouches {

e2d::Vec2 point(const e2d::Node& screen, e2d::Touch* touch, Space space)
{
    switch (space) {
    case Space::InPanel: return screen.convertTouchToNodeSpace(touch);
    case Space::ThroughParent:
        // A screen without a parent has nothing to convert through, so its touch location is used
        // unchanged.
        if (const e2d::Node* parent = screen.getParent())
            return parent->convertToWorldSpace(touch->getLocation());
        return touch->getLocation();
    case Space::OnScreen: break;
    }
    return touch->getLocation();
}

} // namespace buttontouches
