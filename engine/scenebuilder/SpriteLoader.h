#pragma once
// Loader of sprites, and the base of the game's sprite screens, which override only createNode.
#include "scenebuilder/TintedNodeLoader.h"

namespace e2d {
class Sprite;
}

namespace scenebuilder {

extern template class TintedNodeLoader<NodeLoader, e2d::Sprite>;

class SpriteLoader : public TintedNodeLoader<NodeLoader, e2d::Sprite> {
public:
    static SpriteLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                     e2d::SpriteFrame* spriteFrame, SBReader* reader) override;
    void onHandlePropTypeFlip(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool* flip,
                              SBReader* reader) override;
};

} // namespace scenebuilder
