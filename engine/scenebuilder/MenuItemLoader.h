#pragma once
// Loaders of menu items: the block and enabled flag of every item, and the three frames of
// an image item.
#include "scenebuilder/NodeLoader.h"

namespace scenebuilder {

// No node of its own: the base of the item loaders.
class MenuItemLoader : public NodeLoader {
protected:
    void onHandlePropTypeBlock(e2d::Node* node, e2d::Node* parent, const char* propertyName, BlockData* blockData,
                               SBReader* reader) override;
    void onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool check,
                               SBReader* reader) override;
};

class MenuItemImageLoader : public MenuItemLoader {
public:
    static MenuItemImageLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                     e2d::SpriteFrame* spriteFrame, SBReader* reader) override;
};

} // namespace scenebuilder
