/*
 * Draws a visible, partly faded root through the group picture, and falls back to the usual visit
 * when the group refuses.
 */
#include "toolkit/WholeFade.h"

#include "2d/Node.h"

void WholeFade::visit(e2d::Node* root, e2d::Renderer* renderer, const std::function<void()>& visitAsUsual)
{
    const int opacity = root->getDisplayedOpacity();
    if (!root->isVisible() || opacity >= 255) {
        visitAsUsual();
        return;
    }
    if (opacity == 0)
        return;
    if (!_group.visit(renderer, static_cast<uint8_t>(opacity), visitAsUsual))
        visitAsUsual();
}
