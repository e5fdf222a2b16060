/*
 * Applies what menu items add to a plain node: the callback, the enabled flag and, for image
 * items, a frame for each of three states. NodeLoader reads a value from the document and calls
 * the handler here. A handler acts on the names it knows and hands any other name to its base
 * class, so an unknown name ends in NodeLoader, which sets, stores or logs it.
 */
#include "scenebuilder/MenuItemLoader.h"

#include "2d/MenuItem.h"
#include "2d/MenuItemImage.h"
#include "scenebuilder/LoaderSupport.h"

namespace scenebuilder {

void MenuItemLoader::onHandlePropTypeBlock(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                           BlockData* blockData, SBReader* reader)
{
    if (!propertyIs(propertyName, "block")) {
        NodeLoader::onHandlePropTypeBlock(node, parent, propertyName, blockData, reader);
        return;
    }
    if (blockData == nullptr)
        return;  // the item keeps its callback
    // Both members are copied out because parseProperties frees the BlockData as soon as this call
    // ends, long before the callback runs.
    e2d::Ref* target = blockData->_target;
    e2d::SEL_MenuHandler handler = blockData->mSELMenuHandler;
    static_cast<e2d::MenuItem*>(node)->setCallback([target, handler](e2d::Ref* sender) {
        if (target != nullptr && handler != nullptr)
            (target->*handler)(sender);
    });
}

void MenuItemLoader::onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool check,
                                           SBReader* reader)
{
    if (propertyIs(propertyName, "isEnabled"))
        static_cast<e2d::MenuItem*>(node)->setEnabled(check);
    else
        NodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
}

MenuItemImageLoader* MenuItemImageLoader::loader() { return newAutoreleasedLoader<MenuItemImageLoader>(); }

e2d::Node* MenuItemImageLoader::createNode(e2d::Node*, SBReader*) { return e2d::MenuItemImage::create(); }

void MenuItemImageLoader::onHandlePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                      e2d::SpriteFrame* spriteFrame, SBReader* reader)
{
    e2d::MenuItemImage* item = static_cast<e2d::MenuItemImage*>(node);
    if (propertyIs(propertyName, "normalSpriteFrame")) {
        // A null frame, as for a property stored without an image name, leaves the item's current
        // frame in place. The other two states follow the same rule.
        if (spriteFrame != nullptr)
            item->setNormalSpriteFrame(spriteFrame);
    } else if (propertyIs(propertyName, "selectedSpriteFrame")) {
        if (spriteFrame != nullptr)
            item->setSelectedSpriteFrame(spriteFrame);
    } else if (propertyIs(propertyName, "disabledSpriteFrame")) {
        if (spriteFrame != nullptr)
            item->setDisabledSpriteFrame(spriteFrame);
    } else {
        MenuItemLoader::onHandlePropTypeSpriteFrame(node, parent, propertyName, spriteFrame, reader);
    }
}

} // namespace scenebuilder
