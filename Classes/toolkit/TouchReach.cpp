/*
 * Decides whether a world point really lands on a node, taking the running scene's drawing order
 * as the record of what is shown and what lies on top. The public tests meet in reachedAt, which
 * looks the node up in that order, checks its ancestors' clip windows and its opacity, then
 * searches the nodes drawn later for a cover. drawnAt and areaAt only answer; hits, hitsArea and
 * hitsInParent first hold the point against a box and report a granted hit to the one listener.
 */
#include "toolkit/TouchReach.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "extension/ScrollView.h"
#include "math/AffineTransform.h"
#include "scenebuilder/SBAnimationManager.h"
#include "toolkit/ScreenSupport.h"

namespace touchreach {
namespace {

HitListener s_listener;

// The whole node-to-world transform is applied, so ancestors' scale counts in the size, unlike in
// screens::worldBox.
e2d::Rect fullWorldBox(const e2d::Node* node)
{
    const e2d::Size size = node->getContentSize();
    return e2d::RectApplyAffineTransform(
        e2d::Rect(0, 0, size.width, size.height), node->getNodeToWorldAffineTransform());
}

// Every clipping ancestor must admit the point, so nested windows narrow each other; the node's
// own clipping is not asked, as the walk starts at its parent.
bool insideClipWindows(const e2d::Node* node, const e2d::Vec2& world)
{
    for (const e2d::Node* at = node->getParent(); at; at = at->getParent()) {
        if (auto* list = dynamic_cast<const e2d::extension::ScrollView*>(at)) {
            auto* view = const_cast<e2d::extension::ScrollView*>(list);
            if (view->isClippingToBounds() && !view->getViewRect().containsPoint(world))
                return false;
        } else if (auto* clip = dynamic_cast<const e2d::ClippingNode*>(at)) {
            // A normal clip refuses a point outside the stencil's box, an inverted one a point
            // inside it: inside gives true, which then equals isInverted() and refuses. Only the
            // box counts, not the stencil's shape, and a clip without a stencil refuses nothing.
            const e2d::Node* stencil = clip->getStencil();
            if (stencil && fullWorldBox(stencil).containsPoint(world) == clip->isInverted())
                return false;
        }
    }
    return true;
}

// The nearest ancestor (or the node) a scene file roots; null for none.
const e2d::Node* screenOf(const e2d::Node* node)
{
    for (; node; node = node->getParent())
        if (screens::screenFileOf(node))
            return node;
    return nullptr;
}

bool isAncestor(const e2d::Node* maybe, const e2d::Node* of)
{
    for (const e2d::Node* at = of; at; at = at->getParent())
        if (at == maybe)
            return true;
    return false;
}

// A picture that hides what lies beneath it: a seen sprite or coloured layer.
bool hidesBeneath(const e2d::Node* node)
{
    return node->getDisplayedOpacity() > 0 &&
        (dynamic_cast<const e2d::Sprite*>(node) || dynamic_cast<const e2d::LayerColor*>(node));
}

// Whether a node drawn after `node` at the point belongs to a pop-up over it (a screen read from
// a file other than those `node` lies in) or is a dim of no screen: the touch lands on that.
bool beneathAnother(const e2d::Node* node, const e2d::Vec2& world, const std::vector<e2d::Node*>& order, size_t at)
{
    for (size_t k = at + 1; k < order.size(); ++k) {
        const e2d::Node* later = order[k];
        // Parents and children of the node are passed over: a button's own label does not cover
        // it.
        if (isAncestor(later, node) || isAncestor(node, later) || !hidesBeneath(later) ||
            !fullWorldBox(later).containsPoint(world) || !insideClipWindows(later, world))
            continue;
        const e2d::Node* screen = screenOf(later);
        // A sprite of the node's own screen drawn over it does not block; a covering pop-up's
        // sprite does; outside every screen only a coloured layer does.
        if (screen ? !isAncestor(screen, node) && touchreach::coversBeneath(screen)
                   : dynamic_cast<const e2d::LayerColor*>(later) != nullptr)
            return true;
    }
    return false;
}

// A clear node seen through a picture inside it (an icon showing a portrait clipped into it).
bool showsPictureAt(const e2d::Node* node, const e2d::Vec2& world, const std::vector<e2d::Node*>& order, size_t at)
{
    for (size_t k = at + 1; k < order.size(); ++k)
        if (isAncestor(node, order[k]) && hidesBeneath(order[k]) && fullWorldBox(order[k]).containsPoint(world) &&
            insideClipWindows(order[k], world))
            return true;
    return false;
}

bool reachedAt(const e2d::Node* node, const e2d::Vec2& world, bool area)
{
    if (!node)
        return false;
    e2d::Scene* scene = e2d::Director::getInstance()->getRunningScene();
    if (!scene)
        return false;
    // Only visible nodes of the running scene are in its drawing order.
    std::vector<e2d::Node*> order;
    scene->appendDrawOrder(order);
    const auto at = std::find(order.begin(), order.end(), node);
    if (at == order.end() || !insideClipWindows(node, world))
        return false;
    const size_t place = static_cast<size_t>(at - order.begin());
    if (!area && node->getDisplayedOpacity() == 0 && !showsPictureAt(node, world, order, place))
        return false;
    return !beneathAnother(node, world, order, place);
}

bool hitAt(e2d::Node* node, const e2d::Vec2& world, bool area)
{
    // The box test comes before reachedAt, which gathers the whole drawing order on each call.
    if (!node || !screens::worldBox(node).containsPoint(world) || !reachedAt(node, world, area))
        return false;
    noteHit(node, world, area);
    return true;
}

} // namespace

bool coversBeneath(const e2d::Node* screen)
{
    // The six letters compared are the whole of "prompt", so a file name that starts with it
    // counts as a hint.
    const char* file = screens::screenFileOf(screen);
    if (!file || std::strncmp(file, "prompt", 6) == 0)
        return false;
    const auto* timelines = dynamic_cast<const scenebuilder::SBAnimationManager*>(screen->getUserObject());
    // A root without a timeline manager, or with no timeline running, counts as covering.
    const char* running = timelines ? timelines->getRunningSequenceName() : nullptr;
    return !(running && std::strcmp(running, "fadeout") == 0);
}

bool drawnAt(const e2d::Node* node, const e2d::Vec2& world) { return reachedAt(node, world, false); }
bool areaAt(const e2d::Node* area, const e2d::Vec2& world) { return reachedAt(area, world, true); }
bool hits(e2d::Node* node, const e2d::Vec2& world) { return hitAt(node, world, false); }
bool hitsArea(e2d::Node* area, const e2d::Vec2& world) { return hitAt(area, world, true); }

bool hitsInParent(e2d::Node* node, const e2d::Vec2& inParent)
{
    // The box and the point are both in the parent's space; only the drawn test needs the world
    // point.
    if (!node || !node->getParent() || !node->getBoundingBox().containsPoint(inParent))
        return false;
    const e2d::Vec2 world = node->getParent()->convertToWorldSpace(inParent);
    if (!drawnAt(node, world))
        return false;
    noteHit(node, world);
    return true;
}

void setHitListener(HitListener listener) { s_listener = std::move(listener); }

void noteHit(const e2d::Node* node, const e2d::Vec2& world, bool area)
{
    if (s_listener)
        s_listener(node, world, area);
}

} // namespace touchreach
