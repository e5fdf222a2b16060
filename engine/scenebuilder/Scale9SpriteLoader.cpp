/*
 * Creates nine-patch sprites and applies the properties read for them. Each handler compares the
 * property name with those it knows, calls the matching setter on the sprite, and passes other
 * names to NodeLoader with the arguments unchanged. Two known names are consumed without effect,
 * "blendFunc" and "contentSize", so they do not reach the base loader. The handlers cast the node
 * without a check, which holds as long as they are given nodes made by this loader's createNode.
 */
#include "scenebuilder/Scale9SpriteLoader.h"

#include "extension/Scale9Sprite.h"
#include "scenebuilder/LoaderSupport.h"

using e2d::extension::Scale9Sprite;

namespace scenebuilder {

Scale9SpriteLoader* Scale9SpriteLoader::loader() { return newAutoreleasedLoader<Scale9SpriteLoader>(); }

e2d::Node* Scale9SpriteLoader::createNode(e2d::Node*, SBReader*)
{
    Scale9Sprite* sprite = Scale9Sprite::create();
    // Set before any property handler can run on the node, so an anchor point applied later
    // replaces it.
    sprite->setAnchorPoint(e2d::Vec2::ZERO);
    return sprite;
}

void Scale9SpriteLoader::onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                e2d::Color3B color, SBReader* reader)
{
    if (propertyIs(propertyName, "color"))
        static_cast<Scale9Sprite*>(node)->setColor(color);
    else
        NodeLoader::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
}

void Scale9SpriteLoader::onHandlePropTypeByte(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                              unsigned char byte, SBReader* reader)
{
    // The byte is passed on as it is, with no conversion to a fraction: 255 stays 255.
    if (propertyIs(propertyName, "opacity"))
        static_cast<Scale9Sprite*>(node)->setOpacity(byte);
    else
        NodeLoader::onHandlePropTypeByte(node, parent, propertyName, byte, reader);
}

void Scale9SpriteLoader::onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                   e2d::BlendFunc blendFunc, SBReader* reader)
{
    // The nine-patch sprite has no blend function of its own: the value is dropped quietly.
    if (!propertyIs(propertyName, "blendFunc"))
        NodeLoader::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
}

void Scale9SpriteLoader::onHandlePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                     e2d::SpriteFrame* spriteFrame, SBReader* reader)
{
    if (propertyIs(propertyName, "spriteFrame")) {
        // A null frame leaves the sprite as it was, and the property still counts as handled, so
        // the base loader does not see it.
        if (spriteFrame != nullptr)
            static_cast<Scale9Sprite*>(node)->setSpriteFrame(spriteFrame);
    } else {
        NodeLoader::onHandlePropTypeSpriteFrame(node, parent, propertyName, spriteFrame, reader);
    }
}

void Scale9SpriteLoader::onHandlePropTypeSize(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                              e2d::Size size, SBReader* reader)
{
    if (propertyIs(propertyName, "contentSize"))
        return;  // the stored content size is not applied: "preferedSize" sizes the sprite
    // The property name has a single r before its ending while the setter has two; the string must
    // keep its spelling to go on matching the same name.
    if (propertyIs(propertyName, "preferedSize"))
        static_cast<Scale9Sprite*>(node)->setPreferredSize(size);
    else
        NodeLoader::onHandlePropTypeSize(node, parent, propertyName, size, reader);
}

void Scale9SpriteLoader::onHandlePropTypeFloat(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                               float value, SBReader* reader)
{
    // The four insets arrive as separate float properties, and each call changes one side, so no
    // order among them is assumed here.
    Scale9Sprite* sprite = static_cast<Scale9Sprite*>(node);
    if (propertyIs(propertyName, "insetLeft"))
        sprite->setInsetLeft(value);
    else if (propertyIs(propertyName, "insetTop"))
        sprite->setInsetTop(value);
    else if (propertyIs(propertyName, "insetRight"))
        sprite->setInsetRight(value);
    else if (propertyIs(propertyName, "insetBottom"))
        sprite->setInsetBottom(value);
    else
        NodeLoader::onHandlePropTypeFloat(node, parent, propertyName, value, reader);
}

} // namespace scenebuilder
