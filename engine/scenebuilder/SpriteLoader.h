#pragma once
// Loader of sprites, and the base of the game's sprite screens, which override only createNode.
#include "scenebuilder/NodeLoader.h"

namespace scenebuilder {

class SpriteLoader : public NodeLoader {
public:
    static SpriteLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                     e2d::SpriteFrame* spriteFrame, SBReader* reader) override;
    void onHandlePropTypeFlip(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool* flip,
                              SBReader* reader) override;
    void onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Color3B color,
                                SBReader* reader) override;
    void onHandlePropTypeByte(e2d::Node* node, e2d::Node* parent, const char* propertyName, unsigned char byte,
                              SBReader* reader) override;
    void onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                   e2d::BlendFunc blendFunc, SBReader* reader) override;
};

} // namespace scenebuilder
