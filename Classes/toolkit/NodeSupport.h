#pragma once
// Small node steps the battle and the screens share.
#include "2d/Node.h"
#include "math/Vec2.h"

namespace nodes {

// The first child of the parent that is a T; null for no parent or none.
template <class T> T* firstChildOf(e2d::Node* parent)
{
    if (!parent)
        return nullptr;
    for (e2d::Node* child : parent->getChildren())
        if (auto* found = dynamic_cast<T*>(child))
            return found;
    return nullptr;
}

// The world position of a node's own position (its parent's space taken to world space; its
// own position when it has no parent; zero for no node).
e2d::Vec2 worldPosition(const e2d::Node* node);
// Removes the node from its parent with cleanup: the end step of a one-shot effect.
void removeSelf(e2d::Node* node);
// Removes every child of the parent with the tag.
void removeTagged(e2d::Node* parent, int tag);
// The director's content scale factor: the battle's and the screens' distances in design
// points are divided by it.
float contentScale();

} // namespace nodes
