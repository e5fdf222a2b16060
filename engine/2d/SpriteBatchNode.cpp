/*
 * Keeps the child tree, the descendants list and the atlas quads in step, so that a whole tree of
 * sprites goes to the renderer as one command. Adding appends sprites at the end and marks the
 * order dirty; removing closes the gap they leave. Each visit of a visible node sorts first, which
 * moves quads into drawing order, and then draws, which lets the children update their transforms
 * before the command is queued. The descendants list holds plain pointers, so sprites must leave
 * it before they can be destroyed.
 */
#include "2d/SpriteBatchNode.h"

#include "2d/Director.h"
#include "2d/NodeServices.h"
#include "2d/Sprite.h"
#include "base/Log.h"
#include "base/Macros.h"
#include "renderer/GLProgram.h"
#include "renderer/GLProgramState.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureAtlas.h"
#include "renderer/TextureCache.h"

#include <algorithm>
#include <cstdio>

namespace e2d {

SpriteBatchNode* SpriteBatchNode::createWithTexture(Texture2D* tex, ssize_t capacity)
{
    SpriteBatchNode* batch = new SpriteBatchNode();
    batch->initWithTexture(tex, capacity);
    batch->autorelease();
    return batch;
}

// A file that does not load still yields a batch node, one whose atlas has no texture, so a
// non-null result does not prove that the image was found.
SpriteBatchNode* SpriteBatchNode::create(const std::string& fileImage, ssize_t capacity)
{
    SpriteBatchNode* batch = new SpriteBatchNode();
    batch->initWithFile(fileImage, capacity);
    batch->autorelease();
    return batch;
}

SpriteBatchNode::~SpriteBatchNode()
{
    // Sprites outliving the batch node must not point at its atlas.
    for (Sprite* sprite : _descendants) sprite->setBatchNode(nullptr);
    E2D_SAFE_RELEASE(_textureAtlas);
}

// Starts with an empty texture; the capacity of 0 is replaced by DEFAULT_CAPACITY in
// initWithTexture.
bool SpriteBatchNode::init()
{
    Texture2D* texture = new Texture2D();
    texture->autorelease();
    return initWithTexture(texture, 0);
}

bool SpriteBatchNode::initWithFile(const std::string& fileImage, ssize_t capacity)
{
    Texture2D* texture = Director::getInstance()->getTextureCache()->addImage(fileImage);
    if (!texture) log("SpriteBatchNode: couldn't load '%s'; the batch node draws nothing", fileImage.c_str());
    return initWithTexture(texture, capacity);
}

bool SpriteBatchNode::initWithTexture(Texture2D* tex, ssize_t capacity)
{
    _blendFunc = tex && tex->hasPremultipliedAlpha() ? BlendFunc::ALPHA_PREMULTIPLIED
                                                      : BlendFunc::ALPHA_NON_PREMULTIPLIED;
    if (capacity <= 0) capacity = DEFAULT_CAPACITY;
    // Initialising again drops the atlas made by an earlier call.
    E2D_SAFE_RELEASE(_textureAtlas);
    _textureAtlas = new TextureAtlas();
    _textureAtlas->initWithTexture(tex, capacity);
    // Must follow the atlas setup, because the texture is read back through the atlas. A null
    // texture counts as not premultiplied.
    updateBlendFunc();
    _children.reserve(capacity);
    _descendants.reserve(static_cast<size_t>(capacity));
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName(GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR));
    return true;
}

std::string SpriteBatchNode::getDescription() const
{
    char buf[64];
    snprintf(buf, sizeof(buf), "<SpriteBatchNode | tag = %d>", _tag);
    return buf;
}

Texture2D* SpriteBatchNode::getTexture() const { return _textureAtlas ? _textureAtlas->getTexture() : nullptr; }

void SpriteBatchNode::setTexture(Texture2D* texture)
{
    if (!_textureAtlas)
        return;
    _textureAtlas->setTexture(texture);
    updateBlendFunc();
}

void SpriteBatchNode::updateBlendFunc()
{
    Texture2D* texture = getTexture();
    if (!texture || !texture->hasPremultipliedAlpha()) _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
}

// ---------------------------------------------------------------- children

void SpriteBatchNode::addChild(Node* child, int zOrder, int tag)
{
    // A null child fails this cast too, so it is logged and refused like a node of another type.
    Sprite* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can be added");
        return;
    }
    if (!_textureAtlas) {
        // A label of a system font is a batch node that never made an atlas.
        log("SpriteBatchNode: %s has no texture atlas; the sprite is not added", getDescription().c_str());
        return;
    }
    // The node joins the child tree first; appendChild then takes care of the atlas side for it
    // and its sprite descendants.
    Node::addChild(child, zOrder, tag);
    appendChild(sprite);
}

void SpriteBatchNode::addChild(Node* child, int zOrder, const std::string& name)
{
    Sprite* sprite = dynamic_cast<Sprite*>(child);
    if (!sprite) {
        log("SpriteBatchNode: only sprites can be added");
        return;
    }
    if (!_textureAtlas) {
        // A label of a system font is a batch node that never made an atlas.
        log("SpriteBatchNode: %s has no texture atlas; the sprite is not added", getDescription().c_str());
        return;
    }
    Node::addChild(child, zOrder, name);
    appendChild(sprite);
}

void SpriteBatchNode::increaseAtlasCapacity()
{
    if (!_textureAtlas)
        return;
    // Grows by about a third: 29 becomes 30 * 4 / 3 = 40, then 54. Adding 1 first lets even a
    // capacity of 0 grow, to 1.
    ssize_t quantity = (_textureAtlas->getCapacity() + 1) * 4 / 3;
    if (!_textureAtlas->resizeCapacity(quantity)) log("SpriteBatchNode: the atlas cannot grow to %ld quads", long(quantity));
}

// Appends the sprite, then recurses into its children, so a sprite with two leaf children added to
// an empty batch takes indices 0, 1 and 2. This is not yet drawing order, since a child with
// negative z belongs before its parent; the dirty flag leaves that to the next sort.
void SpriteBatchNode::appendChild(Sprite* sprite)
{
    if (!_textureAtlas)
        return;
    _reorderChildDirty = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);
    // Room is made before the insertion, as a full atlas has no slot for the new quad.
    if (_textureAtlas->getTotalQuads() == _textureAtlas->getCapacity()) increaseAtlasCapacity();
    _descendants.push_back(sprite);
    ssize_t index = ssize_t(_descendants.size()) - 1;
    sprite->setAtlasIndex(index);
    V3F_C4B_T2F_Quad quad = sprite->getQuad();
    _textureAtlas->insertQuad(&quad, index);
    for (Node* child : sprite->getChildren())
        if (Sprite* childSprite = dynamic_cast<Sprite*>(child)) appendChild(childSprite);
}

void SpriteBatchNode::removeChild(Node* child, bool cleanup)
{
    if (!child) return;
    // The atlas side goes first, while the sprite is still attached: the descendants list does not
    // keep it alive once its parent lets go.
    if (Sprite* sprite = dynamic_cast<Sprite*>(child)) removeSpriteFromAtlas(sprite);
    Node::removeChild(child, cleanup);
}

void SpriteBatchNode::removeSpriteFromAtlas(Sprite* sprite)
{
    // A sprite that was never placed has index -1 and owns no quad to remove.
    if (_textureAtlas && sprite->getAtlasIndex() >= 0 && sprite->getAtlasIndex() < _textureAtlas->getTotalQuads())
        _textureAtlas->removeQuadAtIndex(sprite->getAtlasIndex());
    sprite->setBatchNode(nullptr);
    auto it = std::find(_descendants.begin(), _descendants.end(), sprite);
    if (it != _descendants.end()) {
        // Closes the gap in the indices: with sprites at 0, 1, 2 and 3, removing the one at 1
        // renumbers the last two to 1 and 2.
        for (auto next = it + 1; next != _descendants.end(); ++next)
            (*next)->setAtlasIndex((*next)->getAtlasIndex() - 1);
        _descendants.erase(it);
    }
    // The children's indices were already lowered above where needed, so each recursive call finds
    // its quad at the current place.
    for (Node* child : sprite->getChildren())
        if (Sprite* childSprite = dynamic_cast<Sprite*>(child)) removeSpriteFromAtlas(childSprite);
}

void SpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    // Covers nested sprites as well as direct children, and runs before the base class can release
    // any of them.
    for (Sprite* sprite : _descendants) sprite->setBatchNode(nullptr);
    Node::removeAllChildrenWithCleanup(cleanup);
    _descendants.clear();
    if (_textureAtlas)
        _textureAtlas->removeAllQuads();
}

void SpriteBatchNode::reorderChild(Node* child, int zOrder)
{
    if (!child || zOrder == child->getLocalZOrder()) return;
    Node::reorderChild(child, zOrder);
}

void SpriteBatchNode::sortAllChildren()
{
    if (!_reorderChildDirty) return;
    std::sort(_children.begin(), _children.end(), nodeComparisonLess);
    if (!_children.empty()) {
        // Each child sorts its own children first, because updateAtlasIndex relies on the lowest z
        // being at the front.
        for (Node* child : _children) child->sortAllChildren();
        ssize_t index = 0;
        for (Node* child : _children)
            if (Sprite* sprite = dynamic_cast<Sprite*>(child)) updateAtlasIndex(sprite, &index);
    }
    _reorderChildDirty = false;
}

// Walks the subtree in drawing order, handing out slots from the shared counter: children with
// negative z, the sprite itself, then the rest. With children at z -1, 0 and 2 and the counter at
// 0, they get 0, 2 and 3 and the sprite gets 1.
void SpriteBatchNode::updateAtlasIndex(Sprite* sprite, ssize_t* curIndex)
{
    auto place = [this, sprite, curIndex]() {
        ssize_t oldIndex = sprite->getAtlasIndex();
        sprite->setAtlasIndex(*curIndex);
        sprite->setOrderOfArrival(0);
        if (oldIndex != *curIndex) swap(oldIndex, *curIndex);
        (*curIndex)++;
    };
    const auto& children = sprite->getChildren();
    if (children.empty()) {
        place();
        return;
    }
    bool placed = false;
    if (children.front()->getLocalZOrder() >= 0) {
        place();
        placed = true;
    }
    for (Node* child : children) {
        if (!placed && child->getLocalZOrder() >= 0) {
            place();
            placed = true;
        }
        if (Sprite* childSprite = dynamic_cast<Sprite*>(child)) updateAtlasIndex(childSprite, curIndex);
    }
    // All children have negative z, so the sprite is drawn after them.
    if (!placed) place();
}

// Exchanges two slots in both the atlas and the list. Moving a sprite from 3 to 1 sends the one at
// 1 to 3 and leaves 2 alone; the displaced sprite gets its final slot when the walk reaches it.
void SpriteBatchNode::swap(ssize_t oldIndex, ssize_t newIndex)
{
    const ssize_t count = ssize_t(_descendants.size());
    if (!_textureAtlas || oldIndex < 0 || newIndex < 0 || oldIndex >= count || newIndex >= count)
        return;
    V3F_C4B_T2F_Quad* quads = _textureAtlas->getQuads();
    std::swap(quads[oldIndex], quads[newIndex]);
    // Only the displaced sprite is renumbered here, as the caller has already set the index of the
    // moved one.
    _descendants[size_t(newIndex)]->setAtlasIndex(oldIndex);
    std::swap(_descendants[size_t(oldIndex)], _descendants[size_t(newIndex)]);
}

// ---------------------------------------------------------------- drawing

void SpriteBatchNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible) return;
    // Sorting must precede drawing, since it settles which slot each sprite owns. The children are
    // not visited; their quads are drawn by this node's command.
    sortAllChildren();
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    nodeservices::pushModelView(_modelViewTransform);
    draw(renderer, _modelViewTransform, flags);
    nodeservices::popModelView();
}

void SpriteBatchNode::draw(Renderer* renderer, const Mat4& transform, uint32_t)
{
    if (!_textureAtlas || _textureAtlas->getTotalQuads() == 0 || !renderer)
        return;
    for (Node* child : _children) child->updateTransform();
    // The renderer receives a pointer to this command, so it is a member and not a local of this
    // call.
    _batchCommand.init(_globalZOrder, getGLProgram(), _blendFunc, _textureAtlas, transform);
    renderer->addCommand(&_batchCommand);
}

// ---------------------------------------------------------------- index-driven placement

void SpriteBatchNode::insertQuadFromSprite(Sprite* sprite, ssize_t index)
{
    if (!sprite || index < 0 || !_textureAtlas)
        return;
    // Grows until the index fits and one slot is free: index 45 takes a capacity of 29 to 40 and
    // then 54.
    while (index >= _textureAtlas->getCapacity() || _textureAtlas->getCapacity() == _textureAtlas->getTotalQuads()) {
        ssize_t before = _textureAtlas->getCapacity();
        increaseAtlasCapacity();
        if (_textureAtlas->getCapacity() == before) return;  // cannot grow: nothing inserted
    }
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    V3F_C4B_T2F_Quad quad = sprite->getQuad();
    _textureAtlas->insertQuad(&quad, std::min(index, _textureAtlas->getTotalQuads()));
    // Marked dirty so that the update recomputes the quad, now that the batch node and index are
    // set.
    sprite->setDirty(true);
    sprite->updateTransform();
}

// Here z is both the atlas index and the local z order. The child goes before the first descendant
// whose index is at least z: with indices 0, 1 and 4, a z of 3 lands before 4. Later indices are
// not shifted.
SpriteBatchNode* SpriteBatchNode::addSpriteWithoutQuad(Sprite* child, int z, int aTag)
{
    if (!child) return this;
    child->setAtlasIndex(z);
    auto it = std::find_if(_descendants.begin(), _descendants.end(),
                           [z](Sprite* s) { return s->getAtlasIndex() >= z; });
    _descendants.insert(it, child);
    // Calls the base class directly, since this class's own addChild would append a quad.
    Node::addChild(child, z, aTag);
    // With the flag cleared, the next sort returns at once and the caller's order stands.
    reorderBatch(false);
    return this;
}

}  // namespace e2d
