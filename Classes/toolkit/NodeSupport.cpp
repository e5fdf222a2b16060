/*
 * Small helpers for placing, finding and removing scene nodes.
 */
#include "toolkit/NodeSupport.h"

#include "2d/Director.h"
#include "2d/Node.h"

namespace nodes {

e2d::Vec2 worldPosition(const e2d::Node* node)
{
    if (!node)
        return e2d::Vec2::ZERO;
    // A position is given in the parent's space, so the parent converts it.
    const e2d::Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void removeSelf(e2d::Node* node) { node->removeFromParentAndCleanup(true); }

void removeTagged(e2d::Node* parent, int tag)
{
    // Looks the tag up afresh after each removal, because removing changes the list of children.
    while (e2d::Node* child = parent->getChildByTag(tag))
        child->removeFromParentAndCleanup(true);
}

float contentScale() { return e2d::Director::getInstance()->getContentScaleFactor(); }

} // namespace nodes
