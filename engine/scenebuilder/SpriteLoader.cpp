/*
 * Creates plain sprites and applies their frame and flip properties; other names under these two
 * value types go to NodeLoader. Both handlers cast the node unchecked and so depend on it being
 * the sprite made by createNode.
 */
#include "scenebuilder/SpriteLoader.h"

#include "2d/Sprite.h"
#include "scenebuilder/LoaderSupport.h"

namespace scenebuilder {

SpriteLoader* SpriteLoader::loader() { return newAutoreleasedLoader<SpriteLoader>(); }

e2d::Node* SpriteLoader::createNode(e2d::Node*, SBReader*) { return e2d::Sprite::create(); }

void SpriteLoader::onHandlePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                               e2d::SpriteFrame* spriteFrame, SBReader* reader)
{
    if (propertyIs(propertyName, "displayFrame")) {
        // Without a frame the sprite keeps what it shows, and the property is still treated as
        // handled.
        if (spriteFrame != nullptr)
            static_cast<e2d::Sprite*>(node)->setSpriteFrame(spriteFrame);
    } else {
        NodeLoader::onHandlePropTypeSpriteFrame(node, parent, propertyName, spriteFrame, reader);
    }
}

void SpriteLoader::onHandlePropTypeFlip(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool* flip,
                                        SBReader* reader)
{
    if (propertyIs(propertyName, "flip")) {
        e2d::Sprite* sprite = static_cast<e2d::Sprite*>(node);
        // The pointer must lead to at least two flags, horizontal first: {true, false} mirrors the
        // sprite left to right only.
        sprite->setFlippedX(flip[0]);
        sprite->setFlippedY(flip[1]);
    } else {
        NodeLoader::onHandlePropTypeFlip(node, parent, propertyName, flip, reader);
    }
}

} // namespace scenebuilder
