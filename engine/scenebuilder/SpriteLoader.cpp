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
        sprite->setFlippedX(flip[0]);
        sprite->setFlippedY(flip[1]);
    } else {
        NodeLoader::onHandlePropTypeFlip(node, parent, propertyName, flip, reader);
    }
}

void SpriteLoader::onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                          e2d::Color3B color, SBReader* reader)
{
    if (propertyIs(propertyName, "color"))
        node->setColor(color);
    else
        NodeLoader::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
}

void SpriteLoader::onHandlePropTypeByte(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                        unsigned char byte, SBReader* reader)
{
    if (propertyIs(propertyName, "opacity"))
        node->setOpacity(byte);
    else
        NodeLoader::onHandlePropTypeByte(node, parent, propertyName, byte, reader);
}

void SpriteLoader::onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                             e2d::BlendFunc blendFunc, SBReader* reader)
{
    if (propertyIs(propertyName, "blendFunc"))
        static_cast<e2d::Sprite*>(node)->setBlendFunc(blendFunc);
    else
        NodeLoader::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
}

} // namespace scenebuilder
