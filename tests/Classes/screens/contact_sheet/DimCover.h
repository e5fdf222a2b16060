#pragma once
// Whether a pop-up's dim covers the controls of the HUD beneath it, read from the scene graph in
// the order a frame draws it: a control drawn after the dim stands bright over it, whatever the
// pop-up's own pictures look like.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "2d/LayerColor.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "label/Label.h"
#include "math/AffineTransform.h"

namespace dimcover {

// Every visible node under the node in the order a frame draws them, by the engine's own sort:
// the tree's order within each global z-order, the lower global z-orders first.
inline void drawOrder(e2d::Node* node, std::vector<e2d::Node*>& out)
{
    if (node)
        node->appendDrawOrder(out);
}

inline e2d::Rect worldRect(const e2d::Node* node)
{
    const e2d::Size size = node->getContentSize();
    return e2d::RectApplyAffineTransform(
        e2d::Rect(0, 0, size.width, size.height), node->getNodeToWorldAffineTransform());
}

// What a player sees of the node in the design area: a picture or words, not see-through.
inline bool seen(const e2d::Node* node)
{
    if (node->getDisplayedOpacity() == 0)
        return false;
    const e2d::Rect r = worldRect(node);
    if (r.size.width < 1 || r.size.height < 1 || !r.intersectsRect(e2d::Rect(0, 0, 1136, 640)))
        return false;
    if (auto* label = dynamic_cast<const e2d::Label*>(node))
        return !label->getString().empty();
    return dynamic_cast<const e2d::Sprite*>(node) || dynamic_cast<const e2d::LayerColor*>(node);
}

// " at (x, y) w x h" of the node's box in the world.
inline std::string placeOf(const e2d::Node* node)
{
    const e2d::Rect r = worldRect(node);
    char at[96];
    std::snprintf(at, sizeof at, " at (%.0f, %.0f) %.0f x %.0f", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return at;
}

inline std::string describe(const e2d::Node* node)
{
    if (auto* label = dynamic_cast<const e2d::Label*>(node))
        return "the words \"" + label->getString() + "\"" + placeOf(node);
    return "a picture" + placeOf(node);
}

// The HUD's controls, counters and captions the scene draws over the dim of the pop-up (the
// first picture or coloured layer of it across the design area); a line saying there is none
// when the pop-up has no dim. Empty: the dim covers the whole HUD. The HUD may be any screen
// beneath, the pop-up's parent too: the pop-up's own nodes are not counted.
inline std::vector<std::string> hudOverDim(e2d::Node* scene, e2d::Node* hud, e2d::Node* popUp)
{
    std::vector<e2d::Node*> order;
    drawOrder(scene, order);
    auto inside = [](e2d::Node* node, const e2d::Node* root) {
        for (; node; node = node->getParent())
            if (node == root)
                return true;
        return false;
    };
    const auto dim = std::find_if(order.begin(), order.end(), [&](e2d::Node* node) {
        return inside(node, popUp) && seen(node) && !dynamic_cast<e2d::Label*>(node) &&
            worldRect(node).containsPoint(e2d::Vec2(0, 0)) && worldRect(node).containsPoint(e2d::Vec2(1136, 640));
    });
    if (dim == order.end())
        return {"the pop-up shows no dim across the screen"};
    std::vector<std::string> over;
    for (auto node = dim + 1; node != order.end(); ++node)
        if (inside(*node, hud) && !inside(*node, popUp) && seen(*node))
            over.push_back(describe(*node));
    return over;
}

} // namespace dimcover
