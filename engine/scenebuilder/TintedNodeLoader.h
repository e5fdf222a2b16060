#pragma once
// The "color", "opacity" and "blendFunc" properties that sprites, labels and colour layers
// take straight onto their node; every other name goes on to the base loader.
#include "scenebuilder/NodeLoader.h"

namespace scenebuilder {

// Instantiated for each node kind in TintedNodeLoader.cpp.
template <class Base, class NodeType>
class TintedNodeLoader : public Base {
protected:
    void onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Color3B color,
                                SBReader* reader) override;
    void onHandlePropTypeByte(e2d::Node* node, e2d::Node* parent, const char* propertyName, unsigned char byte,
                              SBReader* reader) override;
    void onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                   e2d::BlendFunc blendFunc, SBReader* reader) override;
};

} // namespace scenebuilder
