/*
 * Declares a loader that makes the sprite in createNode and then receives its properties through
 * one handler per value type. An override takes the names it knows and leaves the rest to
 * NodeLoader, so position and other common properties need no code here.
 */
#pragma once
// Loader of nine-patch sprites: their size comes from "preferedSize", never from "contentSize".
#include "scenebuilder/NodeLoader.h"

namespace scenebuilder {

class Scale9SpriteLoader : public NodeLoader {
public:
    static Scale9SpriteLoader* loader();
    // Anchored at (0, 0) until the file says otherwise.
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Color3B color,
                                SBReader* reader) override;
    void onHandlePropTypeByte(e2d::Node* node, e2d::Node* parent, const char* propertyName, unsigned char byte,
                              SBReader* reader) override;
    // Overridden to keep "blendFunc" away from the base loader, not to apply it.
    void onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                   e2d::BlendFunc blendFunc, SBReader* reader) override;
    void onHandlePropTypeSpriteFrame(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                     e2d::SpriteFrame* spriteFrame, SBReader* reader) override;
    // Handles two names differently: "contentSize" is swallowed, "preferedSize" sets the sprite's
    // preferred size.
    void onHandlePropTypeSize(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Size size,
                              SBReader* reader) override;
    // Receives the four insets, one side per call.
    void onHandlePropTypeFloat(e2d::Node* node, e2d::Node* parent, const char* propertyName, float value,
                               SBReader* reader) override;
};

} // namespace scenebuilder
