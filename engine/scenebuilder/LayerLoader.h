#pragma once
// Loaders of the layer family: plain, colour and gradient layers, and menus.
#include "scenebuilder/TintedNodeLoader.h"

namespace e2d {
class LayerColor;
}

namespace scenebuilder {

// The base of the game's layer screens, which override only createNode.
class LayerLoader : public NodeLoader {
public:
    static LayerLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool check,
                               SBReader* reader) override;
};

extern template class TintedNodeLoader<LayerLoader, e2d::LayerColor>;

class LayerColorLoader : public TintedNodeLoader<LayerLoader, e2d::LayerColor> {
public:
    static LayerColorLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;
};

class LayerGradientLoader : public LayerLoader {
public:
    static LayerGradientLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
    void onHandlePropTypePoint(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Vec2 point,
                               SBReader* reader) override;
    void onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName, e2d::Color3B color,
                                SBReader* reader) override;
    void onHandlePropTypeByte(e2d::Node* node, e2d::Node* parent, const char* propertyName, unsigned char byte,
                              SBReader* reader) override;
    void onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                   e2d::BlendFunc blendFunc, SBReader* reader) override;
};

// A menu starts with a zero content size until the file gives one.
class MenuLoader : public LayerLoader {
public:
    static MenuLoader* loader();
    e2d::Node* createNode(e2d::Node* parent, SBReader* reader) override;

protected:
};

} // namespace scenebuilder
