/*
 * Gives a node a second list of children, kept apart from _children so that the ordinary child
 * list does not contain them. Adding and reordering only mark that list dirty, and visit sorts it
 * before drawing. Because Node knows nothing of the second list, the enter, exit, cleanup, colour
 * and opacity overrides pass each event on to it. A new event that has to reach every child needs
 * the same treatment.
 */
#include "2d/ProtectedNode.h"

#include "2d/NodeServices.h"

#include <algorithm>

namespace e2d {

ProtectedNode* ProtectedNode::create()
{
    ProtectedNode* ret = new ProtectedNode();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

ProtectedNode::~ProtectedNode()
{
    // A child may be retained elsewhere and outlive this node, so its parent pointer is cleared
    // before the list lets go of it.
    for (auto& child : _protectedChildren)
        child->setParent(nullptr);
    _protectedChildren.clear();
}

void ProtectedNode::addProtectedChild(Node* child) { addProtectedChild(child, child->getLocalZOrder(), child->getTag()); }

void ProtectedNode::addProtectedChild(Node* child, int localZOrder)
{
    addProtectedChild(child, localZOrder, child->getTag());
}

// The child must have no parent yet. Its z-order, tag, parent and arrival number are all set
// before enterAndCascade, so the child is fully attached when that runs.
void ProtectedNode::addProtectedChild(Node* child, int zOrder, int tag)
{
    E2D_ASSERT(child != nullptr, "addProtectedChild needs a child");
    E2D_ASSERT(child->getParent() == nullptr, "the child already has a parent");
    if (_protectedChildren.empty())
        _protectedChildren.reserve(4);
    _reorderProtectedChildDirty = true;
    _protectedChildren.pushBack(child);
    child->_setLocalZOrder(zOrder);
    child->setTag(tag);
    child->setParent(this);
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    enterAndCascade(child);
}

// Returns the first match in the list's current order, which sorting can change; with duplicate
// tags the result therefore depends on z-order.
Node* ProtectedNode::getProtectedChildByTag(int tag)
{
    for (auto& child : _protectedChildren) {
        if (child && child->getTag() == tag)
            return child;
    }
    return nullptr;
}

// A child that is not in the protected list is ignored. Exit and detachment happen while the list
// still holds the child, and the erase comes last.
void ProtectedNode::removeProtectedChild(Node* child, bool cleanup)
{
    if (_protectedChildren.empty())
        return;
    ssize_t index = _protectedChildren.getIndex(child);
    if (index == -1)
        return;
    exitAndOrphan(child, cleanup);
    _protectedChildren.erase(index);
}

void ProtectedNode::removeProtectedChildByTag(int tag, bool cleanup)
{
    if (Node* child = getProtectedChildByTag(tag))
        removeProtectedChild(child, cleanup);
}

void ProtectedNode::removeAllProtectedChildren() { removeAllProtectedChildrenWithCleanup(true); }

// The list is emptied once after the loop, as erasing inside it would disturb the iteration.
void ProtectedNode::removeAllProtectedChildrenWithCleanup(bool cleanup)
{
    for (auto& child : _protectedChildren)
        exitAndOrphan(child, cleanup);
    _protectedChildren.clear();
}

void ProtectedNode::reorderProtectedChild(Node* child, int localZOrder)
{
    E2D_ASSERT(child != nullptr, "reorderProtectedChild needs a child");
    _reorderProtectedChildDirty = true;
    // A fresh arrival number places the child behind siblings that already have the same z-order.
    child->setOrderOfArrival(s_globalOrderOfArrival++);
    child->_setLocalZOrder(localZOrder);
}

void ProtectedNode::sortAllProtectedChildren()
{
    if (!_reorderProtectedChildDirty)
        return;
    // std::sort does not preserve the order of equal elements, so ties in z-order rely on the
    // arrival numbers handed out above.
    std::sort(_protectedChildren.begin(), _protectedChildren.end(), nodeComparisonLess);
    _reorderProtectedChildDirty = false;
}

// Draws in five steps: ordinary children below zero, protected ones below zero, the node itself,
// the remaining protected children, then the remaining ordinary ones. The lists are not merged by
// z-order, so a protected child at 5 is still drawn before an ordinary child at 0.
void ProtectedNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // This return must stay ahead of pushModelView, which has to be matched by the pop at the end.
    if (!_visible)
        return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    nodeservices::pushModelView(_modelViewTransform);

    // Both lists have to be sorted here, because the loops below stop at the first child that is
    // not negative and the later loops resume from that index.
    sortAllChildren();
    sortAllProtectedChildren();

    ssize_t i = 0;
    ssize_t j = 0;
    for (; i < _children.size(); i++) {
        Node* node = _children.at(i);
        if (node && node->getLocalZOrder() < 0)
            node->visit(renderer, _modelViewTransform, flags);
        else
            break;
    }
    for (; j < _protectedChildren.size(); j++) {
        Node* node = _protectedChildren.at(j);
        if (node && node->getLocalZOrder() < 0)
            node->visit(renderer, _modelViewTransform, flags);
        else
            break;
    }

    this->draw(renderer, _modelViewTransform, flags);

    for (; j < _protectedChildren.size(); j++)
        _protectedChildren.at(j)->visit(renderer, _modelViewTransform, flags);
    for (; i < _children.size(); i++)
        _children.at(i)->visit(renderer, _modelViewTransform, flags);

    // From now on this node sorts before its siblings of the same z-order.
    _orderOfArrival = 0;

    nodeservices::popModelView();
}

// Node's own handling comes first and the protected children follow; the other stage callbacks and
// cleanup keep the same order.
void ProtectedNode::onEnter()
{
    Node::onEnter();
    for (const auto& child : _protectedChildren)
        child->onEnter();
}

void ProtectedNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    for (const auto& child : _protectedChildren)
        child->onEnterTransitionDidFinish();
}

void ProtectedNode::onExitTransitionDidStart()
{
    Node::onExitTransitionDidStart();
    for (const auto& child : _protectedChildren)
        child->onExitTransitionDidStart();
}

void ProtectedNode::onExit()
{
    Node::onExit();
    for (const auto& child : _protectedChildren)
        child->onExit();
}

void ProtectedNode::cleanup()
{
    Node::cleanup();
    for (const auto& child : _protectedChildren)
        child->cleanup();
}

// The node's displayed opacity must be settled first, since the children receive that result and
// not the parent's value. Both lists are walked here without calling Node's version, and with
// cascading off the children are left untouched.
void ProtectedNode::updateDisplayedOpacity(unsigned char parentOpacity)
{
    applyParentOpacity(parentOpacity);
    if (_cascadeOpacityEnabled) {
        for (auto& child : _children)
            child->updateDisplayedOpacity(_displayedOpacity);
        for (auto& child : _protectedChildren)
            child->updateDisplayedOpacity(_displayedOpacity);
    }
}

void ProtectedNode::updateDisplayedColor(const Color3B& parentColor)
{
    applyParentColor(parentColor);
    if (_cascadeColorEnabled) {
        for (auto& child : _children)
            child->updateDisplayedColor(_displayedColor);
        for (auto& child : _protectedChildren)
            child->updateDisplayedColor(_displayedColor);
    }
}

// Hands white to both lists as the parent colour in place of _displayedColor. The cascade flag is
// neither checked nor changed here.
void ProtectedNode::disableCascadeColor()
{
    for (auto& child : _children)
        child->updateDisplayedColor(Color3B::WHITE);
    for (auto& child : _protectedChildren)
        child->updateDisplayedColor(Color3B::WHITE);
}

} // namespace e2d
