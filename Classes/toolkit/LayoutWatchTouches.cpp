// The watch's hold on touches: each hit a touch is granted (touchreach::noteHit) is checked at once
// against the running scene as a frame draws it, walked by the children lists the frame draws.
#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "2d/ClippingNode.h"
#include "2d/Director.h"
#include "2d/LayerColor.h"
#include "2d/Node.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "extension/ScrollView.h"
#include "math/AffineTransform.h"
#include "toolkit/LayoutWatch.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/TouchReach.h"

namespace layoutwatch {
namespace {

// The result is an upright rectangle in world space, so for a turned node it is larger than what
// is drawn.
e2d::Rect boxOf(const e2d::Node* node)
{
    const e2d::Size size = node->getContentSize();
    return e2d::RectApplyAffineTransform(
        e2d::Rect(0, 0, size.width, size.height), node->getNodeToWorldAffineTransform());
}

// A snapshot of the running scene, built anew for each hit: the nodes in draw order, each one's
// index in that order, and the parent links. It holds plain pointers, so it is good only while the
// scene's tree stays as it was.
struct Drawn {
    std::vector<e2d::Node*> order;
    std::map<const e2d::Node*, size_t> place;
    std::map<const e2d::Node*, const e2d::Node*> parentOf;

    Drawn()
    {
        if (e2d::Scene* scene = e2d::Director::getInstance()->getRunningScene())
            scene->appendDrawOrder(order);
        for (size_t i = 0; i < order.size(); ++i) {
            place[order[i]] = i;
            for (e2d::Node* child : order[i]->getChildren())
                parentOf[child] = order[i];
        }
    }
    // Null for the root, and for a node whose parent is not in the draw order; this ends each
    // upward walk below.
    const e2d::Node* up(const e2d::Node* node) const
    {
        const auto at = parentOf.find(node);
        return at == parentOf.end() ? nullptr : at->second;
    }
    // A node counts as under itself, which coveredBy relies on to skip the touched node's own
    // screen.
    bool under(const e2d::Node* node, const e2d::Node* root) const
    {
        for (; node; node = up(node))
            if (node == root)
                return true;
        return false;
    }
    const e2d::Node* screenOf(const e2d::Node* node) const
    {
        for (; node; node = up(node))
            if (screens::screenFileOf(node))
                return node;
        return nullptr;
    }
    // The clipping parent whose window leaves the point out, if any.
    const e2d::Node* clippedBy(const e2d::Node* node, const e2d::Vec2& p) const
    {
        // The walk starts at the parent, since a list's window cuts its contents and not the list
        // itself.
        for (const e2d::Node* at = up(node); at; at = up(at)) {
            if (auto* list = dynamic_cast<const e2d::extension::ScrollView*>(at)) {
                auto* view = const_cast<e2d::extension::ScrollView*>(list);
                if (view->isClippingToBounds() && !view->getViewRect().containsPoint(p))
                    return at;
            } else if (auto* clip = dynamic_cast<const e2d::ClippingNode*>(at)) {
                // The point is cut off when "inside the stencil's box" equals "inverted": outside
                // a plain stencil (false, false) or inside an inverted one (true, true). The box
                // stands for the stencil's shape, and a clipping node with no stencil cuts
                // nothing.
                if (clip->getStencil() && boxOf(clip->getStencil()).containsPoint(p) == clip->isInverted())
                    return at;
            }
        }
        return nullptr;
    }
    // A picture inside the node drawn at the point: a clear node is seen through it.
    bool showsPicture(const e2d::Node* node, const e2d::Vec2& p) const
    {
        // at() throws for a node that is not in the order, so undrawnHit tests for that before it
        // calls this or coveredBy.
        for (size_t k = place.at(node) + 1; k < order.size(); ++k) {
            const e2d::Node* inner = order[k];
            if (under(inner, node) && inner->getDisplayedOpacity() > 0 &&
                (dynamic_cast<const e2d::Sprite*>(inner) || dynamic_cast<const e2d::LayerColor*>(inner)) &&
                boxOf(inner).containsPoint(p) && !clippedBy(inner, p))
                return true;
        }
        return false;
    }
    // A picture drawn after the node at the point, of a screen that does not hold it (a pop-up
    // over it) or of no screen (a dim).
    const e2d::Node* coveredBy(const e2d::Node* node, const e2d::Vec2& p) const
    {
        const e2d::Node* own = screenOf(node);
        for (size_t k = place.at(node) + 1; k < order.size(); ++k) {
            const e2d::Node* later = order[k];
            // The node's own parents and children never cover it, nor does a later node that is
            // clear, not a picture, away from the point or clipped there.
            if (under(later, node) || under(node, later) || later->getDisplayedOpacity() == 0 ||
                !(dynamic_cast<const e2d::Sprite*>(later) || dynamic_cast<const e2d::LayerColor*>(later)) ||
                !boxOf(later).containsPoint(p) || clippedBy(later, p))
                continue;
            const e2d::Node* screen = screenOf(later);
            // A picture of a screen covers only if that screen holds neither the node nor the
            // node's own screen, and touchreach counts it as covering. So pop-up B inside screen A
            // can cover A's button, while a later picture of A does not cover a button of B.
            // Outside any screen only a colour layer counts, not a loose sprite.
            if (screen ? !under(own ? own : node, screen) && !under(node, screen) && touchreach::coversBeneath(screen)
                       : dynamic_cast<const e2d::LayerColor*>(later) != nullptr)
                return later;
        }
        return nullptr;
    }
};

// A nameless node is told by its box in whole units, as in "the node at (10, 20) 100 x 50".
std::string named(const e2d::Node* node)
{
    if (!node->getName().empty())
        return node->getName();
    const e2d::Rect b = boxOf(node);
    char at[80];
    std::snprintf(
        at, sizeof at, "the node at (%.0f, %.0f) %.0f x %.0f", b.origin.x, b.origin.y, b.size.width, b.size.height);
    return at;
}

} // namespace

std::string undrawnHit(const e2d::Node* node, float x, float y, bool area)
{
    const e2d::Vec2 p(x, y);
    const Drawn drawn;
    std::string why;
    // This test must come first: it keeps null and unplaced nodes from the lookups below. The
    // first reason found is the only one given.
    if (!node || !drawn.place.count(node)) {
        why = "it is not shown";
    } else if (!area && node->getDisplayedOpacity() == 0 && !drawn.showsPicture(node, p)) {
        why = "it is see-through";
    } else if (const e2d::Node* window = drawn.clippedBy(node, p)) {
        why = "it lies outside the window of its list " + named(window);
    } else if (const e2d::Node* cover = drawn.coveredBy(node, p)) {
        const e2d::Node* screen = drawn.screenOf(cover);
        why = "it lies beneath " + named(cover) + (screen ? std::string(" of ") + screens::screenFileOf(screen) : "");
    } else {
        return {};
    }
    // A null node still gives a full line, such as "the scene: a node took the touch at (10, 20),
    // where it is not shown".
    const e2d::Node* screen = node ? drawn.screenOf(node) : nullptr;
    char at[64];
    std::snprintf(at, sizeof at, " took the touch at (%.0f, %.0f), where ", x, y);
    return std::string(screen ? screens::screenFileOf(screen) : "the scene") + ": " +
        (node ? named(node) : std::string("a node")) + at + why;
}

Watch::Watch()
{
    // The check runs while the hit is being granted, before the scene can change in answer to it;
    // the fault then waits in _hitFaults.
    touchreach::setHitListener([this](const e2d::Node* node, const e2d::Vec2& p, bool area) {
        std::string fault = undrawnHit(node, p.x, p.y, area);
        if (!fault.empty())
            _hitFaults.push_back(std::move(fault));
    });
}

// The listener captured `this`, so it must be dropped before the watch is gone.
Watch::~Watch() { touchreach::setHitListener(nullptr); }

} // namespace layoutwatch
