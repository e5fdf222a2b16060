#pragma once
// Draws many sprites of one texture with a single batch command. The sprite children and
// all their sprite descendants keep their quads in the node's texture atlas, in drawing
// order: a sprite's place in the descendants list is its atlas index.
#include "2d/Node.h"
#include "2d/TextureProtocol.h"
#include "renderer/BatchCommand.h"

#include <string>
#include <sys/types.h>
#include <vector>

namespace e2d {

class Sprite;
class Texture2D;
class TextureAtlas;

class SpriteBatchNode : public Node, public TextureProtocol {
public:
    static const int DEFAULT_CAPACITY = 29;

    static SpriteBatchNode* createWithTexture(Texture2D* tex, ssize_t capacity = DEFAULT_CAPACITY);
    static SpriteBatchNode* create(const std::string& fileImage, ssize_t capacity = DEFAULT_CAPACITY);

    ~SpriteBatchNode() override;
    std::string getDescription() const override;

    using Node::addChild;
    void addChild(Node* child, int zOrder, int tag) override;
    void addChild(Node* child, int zOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int zOrder) override;
    void sortAllChildren() override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    bool init() override;

    Texture2D* getTexture() const override;
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    bool initWithTexture(Texture2D* tex, ssize_t capacity);
    bool initWithFile(const std::string& fileImage, ssize_t capacity);

    // A sprite (and its subtree) joins the atlas at the end; used by batched sprites too.
    void appendChild(Sprite* sprite);
    // A sprite (and its subtree) leaves the atlas; later sprites move down.
    void removeSpriteFromAtlas(Sprite* sprite);
    void reorderBatch(bool reorder) { _reorderChildDirty = reorder; }

    // Index-driven placement for callers that manage the order themselves.
    void insertQuadFromSprite(Sprite* sprite, ssize_t index);
    SpriteBatchNode* addSpriteWithoutQuad(Sprite* child, int z, int aTag);

    TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
    const std::vector<Sprite*>& getDescendants() const { return _descendants; }

protected:
    SpriteBatchNode() : _blendFunc(BlendFunc::ALPHA_PREMULTIPLIED) {}

    void updateBlendFunc();
    void increaseAtlasCapacity();
    void updateAtlasIndex(Sprite* sprite, ssize_t* curIndex);
    void swap(ssize_t oldIndex, ssize_t newIndex);

    TextureAtlas* _textureAtlas = nullptr;
    BlendFunc _blendFunc;
    BatchCommand _batchCommand;
    std::vector<Sprite*> _descendants;
};

}  // namespace e2d
