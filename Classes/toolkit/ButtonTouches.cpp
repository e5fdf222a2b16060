#include "toolkit/ButtonTouches.h"

#include "2d/Node.h"
#include "base/Touch.h"
#include "toolkit/ZBButton.h"

namespace buttontouches {

e2d::Vec2 point(const e2d::Node& screen, e2d::Touch* touch, Space space)
{
    switch (space) {
    case Space::InPanel: return screen.convertTouchToNodeSpace(touch);
    case Space::ThroughParent:
        if (const e2d::Node* parent = screen.getParent())
            return parent->convertToWorldSpace(touch->getLocation());
        return touch->getLocation();
    case Space::OnScreen: break;
    }
    return touch->getLocation();
}

void began(const e2d::Node& screen, e2d::Touch* touch, Space space)
{
    ZBButton::getInstance()->touchesBegin(point(screen, touch, space));
}

void moved(const e2d::Node& screen, e2d::Touch* touch, Space space)
{
    ZBButton::getInstance()->touchesMoved(point(screen, touch, space));
}

void ended(const e2d::Node& screen, e2d::Touch* touch, Space space)
{
    ZBButton::getInstance()->touchesEnd(point(screen, touch, space));
}

void cancelled(const e2d::Node& screen, e2d::Touch* touch, Space space)
{
    ZBButton::getInstance()->touchesCancel(point(screen, touch, space));
}

} // namespace buttontouches
