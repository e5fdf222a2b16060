// Node: the node-to-parent matrix, the visit in z-order and coordinate conversion.
#include "2d/Node.h"

#include "2d/GeometryWatch.h"
#include "2d/NodeServices.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace e2d {

namespace {
const float kDegreesToRadians = 0.017453292f;
}

// Computes the matrix afresh without storing it; getNodeToParentTransform keeps the result. Later
// factors are multiplied on the right, so they reach a point first: skew, then the X turn, then
// the Y turn, then scale and Z rotation, then translation.
Mat4 Node::buildNodeToParentTransform() const
{
    float x = _position.x;
    float y = _position.y;
    float z = _positionZ;
    // Here the position names the place of the node's origin, yet scaling and rotation still pivot
    // on the anchor. With x 100, anchor 20 and scale 2, x becomes 120 here and 80 after the anchor
    // is folded in, which leaves the anchor itself at 80 + 2 * 20 = 120.
    if (_ignoreAnchorPointForPosition) {
        x += _anchorPointInPoints.x;
        y += _anchorPointInPoints.y;
    }

    // These defaults are the values for angle 0, so an unrotated node skips the trigonometry. The
    // angles are negated below, which makes positive degrees turn clockwise when y points up.
    float cx = 1, sx = 0, cy = 1, sy = 0;
    if (_rotationZ_X || _rotationZ_Y) {
        // One call gives an angle's sine and cosine together.
        sincosf(-(_rotationZ_X * kDegreesToRadians), &sx, &cx);
        if (_rotationZ_Y == _rotationZ_X) {
            // A plain rotation has one angle: its sine and cosine are taken once per build.
            cy = cx;
            sy = sx;
        } else {
            sincosf(-(_rotationZ_Y * kDegreesToRadians), &sy, &cy);
        }
    }

    bool needsSkew = (_skewX || _skewY);
    Vec2 anchor(_anchorPointInPoints.x * _scaleX, _anchorPointInPoints.y * _scaleY);

    // Without skew the anchor offset folds into the translation.
    if (!needsSkew && !(_anchorPointInPoints == Vec2::ZERO)) {
        // Takes off the scaled and rotated anchor, so the anchor point lands on the position.
        // Position (100, 50), anchor (20, 10), scale 2 and no rotation give an offset of (40, 20)
        // and a translation of (60, 30).
        x += cy * -anchor.x + -sx * -anchor.y;
        y += sy * -anchor.x + cx * -anchor.y;
    }

    // Each line of four is one matrix column, so the translation ends up in m[12], m[13] and
    // m[14].
    const float mat[] = {
        cy * _scaleX, sy * _scaleX, 0, 0,
        -sx * _scaleY, cx * _scaleY, 0, 0,
        0, 0, _scaleZ, 0,
        x, y, z, 1,
    };
    Mat4 transform;
    transform.set(mat);

    // Moves the pivot for the X and Y turns. The opposite shift after them undoes this one, so the
    // pair cancels out when neither angle is set.
    if (!_ignoreAnchorPointForPosition)
        transform.translate(anchor.x, anchor.y, 0);

    if (_rotationY) {
        Mat4 rotY;
        Mat4::createRotationY(_rotationY * kDegreesToRadians, &rotY);
        transform = transform * rotY;
    }
    if (_rotationX) {
        Mat4 rotX;
        Mat4::createRotationX(_rotationX * kDegreesToRadians, &rotX);
        transform = transform * rotX;
    }

    if (!_ignoreAnchorPointForPosition)
        transform.translate(-anchor.x, -anchor.y, 0);

    if (needsSkew) {
        // tan(skewY) feeds y into x, tan(skewX) feeds x into y.
        const float skewMat[] = {
            1, tanf(_skewX * kDegreesToRadians), 0, 0,
            tanf(_skewY * kDegreesToRadians), 1, 0, 0,
            0, 0, 1, 0,
            0, 0, 0, 1,
        };
        Mat4 skew;
        skew.set(skewMat);
        transform = transform * skew;
        // With skew the anchor was not folded into the translation earlier, so it is taken off
        // here. The unscaled anchor is right because the matrix columns already contain the scale.
        if (!(_anchorPointInPoints == Vec2::ZERO)) {
            transform.m[12] += transform.m[0] * -_anchorPointInPoints.x + transform.m[4] * -_anchorPointInPoints.y;
            transform.m[13] += transform.m[1] * -_anchorPointInPoints.x + transform.m[5] * -_anchorPointInPoints.y;
        }
    }
    return transform;
}

// Rebuilds only when marked dirty. The reference is to the node's own member, so a later rebuild
// or setNodeToParentTransform changes what the caller sees.
const Mat4& Node::getNodeToParentTransform() const
{
    if (_transformDirty) {
        _transform = buildNodeToParentTransform();
        _transformDirty = false;
    }
    return _transform;
}

// Installs a matrix made by the caller. Clearing the dirty mark keeps getNodeToParentTransform
// from building over it until something marks the transform dirty again, and setting
// _transformUpdated makes the next visit refresh the model-view matrix.
void Node::setNodeToParentTransform(const Mat4& transform)
{
    _transform = transform;
    _transformDirty = false;
    _transformUpdated = true;
    stampTransform();
    geometrywatch::noteIfWatching(this);
}

// Allocated on first use, so nodes that are never asked for an inverse or a world matrix do not
// carry one.
Node::TransformCache& Node::transformCache() const
{
    if (!_transformCache)
        _transformCache = new TransformCache();
    return *_transformCache;
}

// Checks this node and its ancestors. With a stamp of 7, a node at 5 under a parent at 9 counts as
// moved; a stamp equal to 7 does not.
bool Node::movedSince(std::uint64_t stamp) const
{
    for (const Node* n = this; n != nullptr; n = n->_parent) {
        if (n->_transformStamp > stamp)
            return true;
    }
    return false;
}

const Mat4& Node::getParentToNodeTransform() const
{
    // Every node's stamp is above 0, so a cache just made is stale.
    TransformCache& cache = transformCache();
    // The inverse depends on this node's own matrix alone, so ancestors' stamps are not consulted.
    if (_transformStamp > cache.inverseStamp) {
        cache.inverse = getNodeToParentTransform().getInversed();
        // Recording the clock relies on every later change getting a stamp above its present
        // value.
        cache.inverseStamp = s_transformClock;
    }
    return cache.inverse;
}

Mat4 Node::getNodeToWorldTransform() const
{
    // Kept while nothing on the chain changed; taken again the same way, from the node up, so a
    // kept matrix is the one a walk would give.
    TransformCache& cache = transformCache();
    if (movedSince(cache.worldStamp)) {
        // Ancestors multiply from the left, so a point passes through this node's matrix first and
        // the root's last.
        Mat4 t = getNodeToParentTransform();
        for (const Node* p = _parent; p != nullptr; p = p->getParent())
            t = p->getNodeToParentTransform() * t;
        cache.world = t;
        cache.worldStamp = s_transformClock;
    }
    return cache.world;
}

Mat4 Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().getInversed(); }

// The w of 1 lets the translation take effect. The point is taken at z 0 and the resulting z is
// dropped.
Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    Mat4 t = getWorldToNodeTransform();
    Vec3 result;
    t.transformVector(worldPoint.x, worldPoint.y, 0, 1, &result);
    return Vec2(result.x, result.y);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    Mat4 t = getNodeToWorldTransform();
    Vec3 result;
    t.transformVector(nodePoint.x, nodePoint.y, 0, 1, &result);
    return Vec2(result.x, result.y);
}

Vec2 Node::convertTouchToNodeSpace(Touch* touch) const
{
    return convertToNodeSpace(nodeservices::touchLocation(touch));
}

// The box is in the parent's coordinates and covers this node's content size only, not its
// children.
Rect Node::getBoundingBox() const
{
    Rect rect(0, 0, _contentSize.width, _contentSize.height);
    return RectApplyAffineTransform(rect, getNodeToParentAffineTransform());
}

AffineTransform Node::getNodeToParentAffineTransform() const
{
    AffineTransform t;
    GLToCGAffine(getNodeToParentTransform().m, &t);
    return t;
}

AffineTransform Node::getParentToNodeAffineTransform() const
{
    AffineTransform t;
    GLToCGAffine(getParentToNodeTransform().m, &t);
    return t;
}

// Concatenation takes the inner transform as its first argument, the reverse of the Mat4 product
// order. This walks the whole chain on each call and does not use the kept world matrix.
AffineTransform Node::getNodeToWorldAffineTransform() const
{
    AffineTransform t = getNodeToParentAffineTransform();
    for (const Node* p = _parent; p != nullptr; p = p->getParent())
        t = AffineTransformConcat(t, p->getNodeToParentAffineTransform());
    return t;
}

AffineTransform Node::getWorldToNodeAffineTransform() const
{
    return AffineTransformInvert(getNodeToWorldAffineTransform());
}

Mat4 Node::transform(const Mat4& parentTransform) { return parentTransform * getNodeToParentTransform(); }

// Merges this node's pending changes into the parent's flags and returns them for the children, so
// a change high in the tree refreshes the model-view matrices below it.
uint32_t Node::processParentFlags(const Mat4& parentTransform, uint32_t parentFlags)
{
    uint32_t flags = parentFlags;
    flags |= (_transformUpdated ? FLAGS_TRANSFORM_DIRTY : 0);
    flags |= (_contentSizeDirty ? FLAGS_CONTENT_SIZE_DIRTY : 0);

    // Must come before the model-view matrix is computed, since it moves the node. A normalized
    // position of (0.5, 0.25) in a 960 by 640 parent becomes (480, 160).
    if (_usingNormalizedPosition && (flags & FLAGS_CONTENT_SIZE_DIRTY) && _parent != nullptr) {
        const Size& s = _parent->getContentSize();
        // A node using a normalized position has set one, so its block exists.
        const Vec2& normalized = _extras->normalizedPosition;
        _position.x = normalized.x * s.width;
        _position.y = normalized.y * s.height;
        markTransformDirty();
    }
    if (flags & (FLAGS_TRANSFORM_DIRTY | FLAGS_CONTENT_SIZE_DIRTY))
        _modelViewTransform = transform(parentTransform);

    _transformUpdated = false;
    _contentSizeDirty = false;
    return flags;
}

// Children with a negative local z-order are visited before this node draws, the others after it.
// A hidden node returns at once, which hides its subtree and leaves its own change marks set.
void Node::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    nodeservices::pushModelView(_modelViewTransform);

    if (!_children.empty()) {
        const ssize_t behind = sortChildrenForDrawing();
        ssize_t i = 0;
        for (; i < behind; i++)
            _children.at(i)->visit(renderer, _modelViewTransform, flags);
        this->draw(renderer, _modelViewTransform, flags);
        for (; i < _children.size(); i++)
            _children.at(i)->visit(renderer, _modelViewTransform, flags);
    } else {
        this->draw(renderer, _modelViewTransform, flags);
    }

    nodeservices::popModelView();
}

// The count is valid only because sorting comes first: local orders -2, -1, 0, 3 give 2.
ssize_t Node::sortChildrenForDrawing()
{
    sortAllChildren();
    ssize_t behind = 0;
    while (behind < _children.size() && _children.at(behind) && _children.at(behind)->_localZOrder < 0)
        ++behind;
    return behind;
}

// Follows the same order and visibility rule as visit, so the two must change together.
void Node::appendTreeOrder(std::vector<Node*>& out)
{
    if (!_visible)
        return;
    const ssize_t behind = _children.empty() ? 0 : sortChildrenForDrawing();
    ssize_t i = 0;
    for (; i < behind; i++)
        _children.at(i)->appendTreeOrder(out);
    out.push_back(this);
    for (; i < _children.size(); i++)
        _children.at(i)->appendTreeOrder(out);
}

void Node::appendDrawOrder(std::vector<Node*>& out)
{
    // Sorting starts here, so entries the caller already had in the list stay where they are.
    const auto from = static_cast<std::ptrdiff_t>(out.size());
    appendTreeOrder(out);
    // The renderer draws the lower global z-orders first, the tree's order within each.
    std::stable_sort(out.begin() + from, out.end(),
        [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
}

// Starts a visit at this node; the forced flag makes the whole visited subtree recompute its
// matrices.
void Node::visit() { visit(nodeservices::directorRenderer(), nodeservices::currentModelView(), FLAGS_TRANSFORM_DIRTY); }

void Node::draw(Renderer*, const Mat4&, uint32_t) {}

// Draws with the model-view matrix left by the last visit.
void Node::draw() { draw(nodeservices::directorRenderer(), _modelViewTransform, FLAGS_TRANSFORM_DIRTY); }

// The base only passes the call down to the children.
void Node::updateTransform()
{
    for (const auto& child : _children)
        child->updateTransform();
}

} // namespace e2d
