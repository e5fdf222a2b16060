/*
 * Builds nine child sprites from one region of a texture and lays them out to fill the node's
 * content size. The init overloads fill in defaults and meet in initWithBatchNode, which hands a
 * non-null batch node to updateWithBatchNode, where the slices are created. Later changes of frame
 * or insets go through the same rebuild, while a change of size just sets _positionsAreDirty.
 * visit does the pending layout right before drawing, so several size changes between two frames
 * cost one layout. The batch node supplies the texture and stays as a child, but the slices hang
 * on this node, not on it.
 */
#include "extension/Scale9Sprite.h"

#include "2d/Sprite.h"
#include "2d/SpriteBatchNode.h"
#include "2d/SpriteFrame.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"
#include "renderer/Texture2D.h"

namespace e2d {
namespace extension {

namespace {

const ssize_t kImageCapacity = 9;

// A stretch factor that stays finite when the centre slice is empty.
float stretch(float span, float centre) { return centre != 0.0f ? span / centre : 0.0f; }

} // namespace

Scale9Sprite::Scale9Sprite()
    : _spritesGenerated(false)
    , _spriteFrameRotated(false)
    , _positionsAreDirty(false)
    , _scale9Image(nullptr)
    , _opacityModifyRGB(false)
    , _insetLeft(0)
    , _insetTop(0)
    , _insetRight(0)
    , _insetBottom(0)
{
    // The array has no default values of its own, and both releaseSlices and updatePositions test
    // these pointers, so they must be null before the first build.
    for (Sprite*& slice : _slices)
        slice = nullptr;
}

Scale9Sprite::~Scale9Sprite() { releaseSlices(); }

Scale9Sprite* Scale9Sprite::create()
{
    Scale9Sprite* ret = new Scale9Sprite();
    if (ret->init()) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* spriteFrame)
{
    Scale9Sprite* ret = new Scale9Sprite();
    if (ret->initWithSpriteFrame(spriteFrame)) {
        ret->autorelease();
        return ret;
    }
    delete ret;
    return nullptr;
}

// Drops the reference that updateWithBatchNode took on each slice and nulls the pointer, so a
// second call does nothing and updatePositions sees that there is nothing to lay out.
void Scale9Sprite::releaseSlices()
{
    for (Sprite*& slice : _slices)
        E2D_SAFE_RELEASE_NULL(slice);
}

// With a null batch node the shared init skips the slice building and still returns true, which is
// how create() yields an empty but usable node.
bool Scale9Sprite::init() { return initWithBatchNode(nullptr, Rect::ZERO, Rect::ZERO); }

bool Scale9Sprite::initWithBatchNode(SpriteBatchNode* batchnode, const Rect& rect, const Rect& capInsets)
{
    return initWithBatchNode(batchnode, rect, false, capInsets);
}

bool Scale9Sprite::initWithBatchNode(SpriteBatchNode* batchnode, const Rect& rect, bool rotated, const Rect& capInsets)
{
    if (batchnode != nullptr)
        updateWithBatchNode(batchnode, rect, rotated, capInsets);
    // The slices are ordinary children, so cascading is what carries a colour or opacity set on
    // this node down to them.
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _positionsAreDirty = true;
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    return initWithBatchNode(SpriteBatchNode::create(file, kImageCapacity), rect, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file, const Rect& rect) { return initWithFile(file, rect, Rect::ZERO); }

bool Scale9Sprite::initWithFile(const Rect& capInsets, const std::string& file)
{
    return initWithFile(file, Rect::ZERO, capInsets);
}

bool Scale9Sprite::initWithFile(const std::string& file) { return initWithFile(file, Rect::ZERO); }

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame, const Rect& capInsets)
{
    if (spriteFrame == nullptr) {
        log("Scale9Sprite needs a sprite frame");
        return false;
    }
    // The frame's rect and rotation go along with its texture, because the texture may hold other
    // images around the frame's region.
    SpriteBatchNode* batchnode = SpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kImageCapacity);
    return initWithBatchNode(batchnode, spriteFrame->getRect(), spriteFrame->isRotated(), capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* spriteFrame) { return initWithSpriteFrame(spriteFrame, Rect::ZERO); }

bool Scale9Sprite::initWithSpriteFrameName(const std::string& spriteFrameName, const Rect& capInsets)
{
    // An unknown name fails here quietly, before any slice or batch node is touched.
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName);
    if (frame == nullptr)
        return false;
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrameName(const std::string& spriteFrameName)
{
    return initWithSpriteFrameName(spriteFrameName, Rect::ZERO);
}

bool Scale9Sprite::updateWithBatchNode(SpriteBatchNode* batchnode, const Rect& originalRect, bool rotated,
                                       const Rect& capInsets)
{
    // Read before the rebuild and put back at its end, so that the new slices take on the look the
    // old ones had.
    const unsigned char opacity = getOpacity();
    const Color3B color = getColor();

    // This also detaches the current batch node. When the caller passes that same node again, as
    // setCapInsets does, the reference in _scale9Image keeps it alive until it is added back
    // below.
    removeAllChildrenWithCleanup(true);
    releaseSlices();

    if (_scale9Image != batchnode) {
        _scale9Image = batchnode;
    }
    // Without an image the old slices are already gone, but the stored rect, sizes and insets keep
    // their previous values.
    if (_scale9Image == nullptr)
        return false;

    _scale9Image->removeAllChildrenWithCleanup(true);
    _capInsets = capInsets;
    _spriteFrameRotated = rotated;

    Texture2D* texture = _scale9Image->getTexture();
    Rect rect = originalRect;
    if (rect.equals(Rect::ZERO)) {
        const Size textureSize = texture != nullptr ? texture->getContentSize() : Size::ZERO;
        rect = Rect(0, 0, textureSize.width, textureSize.height);
    }

    // Kept so that setCapInsets and updateCapInset can cut the same region again later without
    // being given it.
    _spriteRect = rect;
    _originalSize = rect.size;
    _preferredSize = _originalSize;
    const float w = rect.size.width;
    const float h = rect.size.height;
    // _capInsets keeps what the caller asked for, and this keeps the rect really used. A 30 × 60
    // region with zero insets gives (10, 20, 10, 20), which makes columns 10 wide and rows 20
    // high.
    _capInsetsInternal = capInsets.equals(Rect::ZERO) ? Rect(w / 3, h / 3, w / 3, h / 3) : capInsets;

    // The right column and the bottom row are whatever the insets leave over. With w = 30, left =
    // 5 and centreW = 20, right is 5.
    const float left = _capInsetsInternal.origin.x;
    const float centreW = _capInsetsInternal.size.width;
    const float right = w - (left + centreW);
    const float top = _capInsetsInternal.origin.y;
    const float middleH = _capInsetsInternal.size.height;
    const float bottom = h - (top + middleH);

    // Slice rects relative to the image region, y running down from its top.
    const float xs[3] = {0.0f, left, left + centreW};
    const float ws[3] = {left, centreW, right};
    const float ys[3] = {0.0f, top, top + middleH};
    const float hs[3] = {top, middleH, bottom};
    for (int row = 0; row < 3; row++) {
        for (int col = 0; col < 3; col++) {
            Rect slice(xs[col], ys[row], ws[col], hs[row]);
            if (!rotated) {
                slice.origin = slice.origin + rect.origin;
            } else {
                // The region lies a quarter turn round in the texture: turn the slice with it.
                slice.origin = Vec2(rect.origin.x + h - (slice.origin.y + slice.size.height), rect.origin.y + slice.origin.x);
            }
            Sprite* sprite = Sprite::createWithTexture(texture, slice, rotated);
            // The array holds its own reference beside the one the child list takes, so the
            // pointers stay valid until releaseSlices.
            E2D_SAFE_RETAIN(sprite);
            _slices[row * 3 + col] = sprite;
        }
    }

    // The corners lie over the edges and the edges over the centre, so where neighbours overlap
    // the less stretched slice is on top.
    const struct {
        Slice slice;
        int z;
    } order[] = {{CENTRE, 0},   {TOP, 1},      {BOTTOM, 1},      {LEFT, 1},           {RIGHT, 1},
                 {TOP_LEFT, 2}, {TOP_RIGHT, 2}, {BOTTOM_LEFT, 2}, {BOTTOM_RIGHT, 2}};
    for (const auto& entry : order) {
        if (_slices[entry.slice] != nullptr)
            addChild(_slices[entry.slice], entry.z);
    }

    // Every rebuild resets the content size to the region's size and, through the override, marks
    // the layout stale. Callers that want to keep another size must set it again afterwards.
    setContentSize(rect.size);
    addChild(_scale9Image.get());

    // Skipped on the first build, when there is no earlier look to carry over.
    if (_spritesGenerated) {
        setOpacity(opacity);
        setColor(color);
    }
    _spritesGenerated = true;
    return true;
}

void Scale9Sprite::setSpriteFrame(SpriteFrame* spriteFrame)
{
    if (spriteFrame == nullptr)
        return;
    SpriteBatchNode* batchnode = SpriteBatchNode::createWithTexture(spriteFrame->getTexture(), kImageCapacity);
    updateWithBatchNode(batchnode, spriteFrame->getRect(), spriteFrame->isRotated(), Rect::ZERO);
    // The rebuild above used default insets, so the four separate values are cleared to match.
    // Otherwise the next inset setter would mix in values meant for the old frame.
    _insetLeft = 0;
    _insetTop = 0;
    _insetRight = 0;
    _insetBottom = 0;
}

void Scale9Sprite::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    _positionsAreDirty = true;
}

void Scale9Sprite::setPreferredSize(const Size& size)
{
    setContentSize(size);
    _preferredSize = size;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    // Saved because the rebuild sets the content size back to that of the image region.
    const Size contentSize = _contentSize;
    updateWithBatchNode(_scale9Image.get(), _spriteRect, _spriteFrameRotated, capInsets);
    setContentSize(contentSize);
}

void Scale9Sprite::updateCapInset()
{
    Rect insets;
    // Four zeros become the zero rect, which selects equal thirds. As soon as one value is set,
    // the others count as real zeros: on a 30 × 30 region, left = 5 alone gives (5, 0, 25, 30), so
    // the right column is 0 wide.
    if (_insetLeft == 0 && _insetTop == 0 && _insetRight == 0 && _insetBottom == 0) {
        insets = Rect::ZERO;
    } else {
        insets = Rect(_insetLeft, _insetTop, _spriteRect.size.width - _insetLeft - _insetRight,
                      _spriteRect.size.height - _insetTop - _insetBottom);
    }
    setCapInsets(insets);
}

void Scale9Sprite::setInsetLeft(float insetLeft)
{
    // Each of the four inset setters rebuilds all nine slices at once, using the current values of
    // the other three.
    _insetLeft = insetLeft;
    updateCapInset();
}

void Scale9Sprite::setInsetTop(float insetTop)
{
    _insetTop = insetTop;
    updateCapInset();
}

void Scale9Sprite::setInsetRight(float insetRight)
{
    _insetRight = insetRight;
    updateCapInset();
}

void Scale9Sprite::setInsetBottom(float insetBottom)
{
    _insetBottom = insetBottom;
    updateCapInset();
}

void Scale9Sprite::updatePositions()
{
    Sprite* topLeft = _slices[TOP_LEFT];
    Sprite* topRight = _slices[TOP_RIGHT];
    Sprite* bottomRight = _slices[BOTTOM_RIGHT];
    Sprite* bottomLeft = _slices[BOTTOM_LEFT];
    Sprite* centre = _slices[CENTRE];
    if (!(topLeft && topRight && bottomRight && bottomLeft && centre))
        return;

    // The corners keep their size and the centre takes the rest. At width 100 with corners 10 wide
    // and a centre 10 wide, 80 is left and the horizontal scale is 8.
    const Size size = _contentSize;
    const float sizableWidth = size.width - topLeft->getContentSize().width - topRight->getContentSize().width;
    const float sizableHeight = size.height - topLeft->getContentSize().height - bottomRight->getContentSize().height;
    const float horizontalScale = stretch(sizableWidth, centre->getContentSize().width);
    const float verticalScale = stretch(sizableHeight, centre->getContentSize().height);
    centre->setScaleX(horizontalScale);
    centre->setScaleY(verticalScale);

    // Comes out as 0 when the centre slice is empty, so the right column then sits directly
    // against the left one.
    const float rescaledWidth = centre->getContentSize().width * horizontalScale;
    const float rescaledHeight = centre->getContentSize().height * verticalScale;
    const float leftWidth = bottomLeft->getContentSize().width;
    const float bottomHeight = bottomLeft->getContentSize().height;

    // With the anchor at the lower left corner, each position below is simply the slice's lower
    // left corner in this node, where y runs up, unlike in the cap insets.
    for (Slice s : {BOTTOM_LEFT, BOTTOM_RIGHT, TOP_LEFT, TOP_RIGHT, LEFT, RIGHT, TOP, BOTTOM, CENTRE})
        _slices[s]->setAnchorPoint(Vec2::ZERO);

    bottomLeft->setPosition(Vec2(0, 0));
    bottomRight->setPosition(Vec2(leftWidth + rescaledWidth, 0));
    topLeft->setPosition(Vec2(0, bottomHeight + rescaledHeight));
    topRight->setPosition(Vec2(leftWidth + rescaledWidth, bottomHeight + rescaledHeight));
    _slices[LEFT]->setPosition(Vec2(0, bottomHeight));
    _slices[LEFT]->setScaleY(verticalScale);
    _slices[RIGHT]->setPosition(Vec2(leftWidth + rescaledWidth, bottomHeight));
    _slices[RIGHT]->setScaleY(verticalScale);
    _slices[BOTTOM]->setPosition(Vec2(leftWidth, 0));
    _slices[BOTTOM]->setScaleX(horizontalScale);
    _slices[TOP]->setPosition(Vec2(leftWidth, bottomHeight + rescaledHeight));
    _slices[TOP]->setScaleX(horizontalScale);
    centre->setPosition(Vec2(leftWidth, bottomHeight));
}

void Scale9Sprite::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // The layout has to come before the children are visited, so that they draw with their new
    // positions and scales. The flag is cleared even when there are no slices, and the next
    // rebuild sets it again through setContentSize.
    if (_positionsAreDirty) {
        updatePositions();
        _positionsAreDirty = false;
    }
    Node::visit(renderer, parentTransform, parentFlags);
}

void Scale9Sprite::setOpacity(unsigned char opacity)
{
    // A value given before there is an image is dropped, not remembered, so colour and opacity
    // have to be set after the image.
    if (_scale9Image == nullptr)
        return;
    Node::setOpacity(opacity);
}

void Scale9Sprite::updateDisplayedOpacity(unsigned char parentOpacity)
{
    if (_scale9Image == nullptr)
        return;
    Node::updateDisplayedOpacity(parentOpacity);
}

void Scale9Sprite::setColor(const Color3B& color)
{
    if (_scale9Image == nullptr)
        return;
    Node::setColor(color);
}

void Scale9Sprite::updateDisplayedColor(const Color3B& parentColor)
{
    if (_scale9Image == nullptr)
        return;
    Node::updateDisplayedColor(parentColor);
}

void Scale9Sprite::setOpacityModifyRGB(bool bValue) { _opacityModifyRGB = bValue; }

bool Scale9Sprite::isOpacityModifyRGB() const { return _opacityModifyRGB; }

} // namespace extension
} // namespace e2d
