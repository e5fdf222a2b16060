/*
 * Makes the nodes of the layer family and applies their own properties. LayerLoader handles the
 * input flags, and the colour, gradient and menu loaders build on it, so those flags work on all
 * of them. Names that a handler does not know go to the base class. LayerColorLoader has no
 * handlers here, since its tinting comes from the TintedNodeLoader it derives from.
 */
#include "scenebuilder/LayerLoader.h"

#include "2d/Layer.h"
#include "2d/LayerColor.h"
#include "2d/Menu.h"
#include "scenebuilder/LoaderSupport.h"

namespace scenebuilder {

LayerLoader* LayerLoader::loader() { return newAutoreleasedLoader<LayerLoader>(); }

// Derived loaders replace this method but keep the check handler, which casts the node to
// e2d::Layer, so whatever they create must be a Layer.
e2d::Node* LayerLoader::createNode(e2d::Node*, SBReader*) { return e2d::Layer::create(); }

void LayerLoader::onHandlePropTypeCheck(e2d::Node* node, e2d::Node* parent, const char* propertyName, bool check,
                                        SBReader* reader)
{
    e2d::Layer* layer = static_cast<e2d::Layer*>(node);
    // The mouse and keyboard names are matched only to end the search: returning there keeps them
    // from reaching NodeLoader as names this loader does not know.
    if (propertyIs(propertyName, "isTouchEnabled"))
        layer->setTouchEnabled(check);
    else if (propertyIs(propertyName, "isAccelerometerEnabled"))
        layer->setAccelerometerEnabled(check);
    else if (propertyIs(propertyName, "isMouseEnabled") || propertyIs(propertyName, "isKeyboardEnabled"))
        return;  // no mouse or keyboard on the layers of this system: dropped quietly
    else
        NodeLoader::onHandlePropTypeCheck(node, parent, propertyName, check, reader);
}

LayerColorLoader* LayerColorLoader::loader() { return newAutoreleasedLoader<LayerColorLoader>(); }

e2d::Node* LayerColorLoader::createNode(e2d::Node*, SBReader*) { return e2d::LayerColor::create(); }

LayerGradientLoader* LayerGradientLoader::loader() { return newAutoreleasedLoader<LayerGradientLoader>(); }

// This loader derives from LayerLoader directly, not from the tinted template, which is why it
// handles "blendFunc" itself.
e2d::Node* LayerGradientLoader::createNode(e2d::Node*, SBReader*) { return e2d::LayerGradient::create(); }

void LayerGradientLoader::onHandlePropTypePoint(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                e2d::Vec2 point, SBReader* reader)
{
    // The point is used as the gradient's direction vector and passed on unscaled.
    if (propertyIs(propertyName, "vector"))
        static_cast<e2d::LayerGradient*>(node)->setVector(point);
    else
        LayerLoader::onHandlePropTypePoint(node, parent, propertyName, point, reader);
}

void LayerGradientLoader::onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                 e2d::Color3B color, SBReader* reader)
{
    e2d::LayerGradient* gradient = static_cast<e2d::LayerGradient*>(node);
    // Each end of the gradient is set alone, so a file that gives only "startColor" leaves the end
    // colour as the node was created.
    if (propertyIs(propertyName, "startColor"))
        gradient->setStartColor(color);
    else if (propertyIs(propertyName, "endColor"))
        gradient->setEndColor(color);
    else
        LayerLoader::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
}

void LayerGradientLoader::onHandlePropTypeByte(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                               unsigned char byte, SBReader* reader)
{
    e2d::LayerGradient* gradient = static_cast<e2d::LayerGradient*>(node);
    // A Color3B has no alpha, so the opacity of each end comes as a separate byte from 0 to 255
    // and does not depend on whether its colour has been set yet.
    if (propertyIs(propertyName, "startOpacity"))
        gradient->setStartOpacity(byte);
    else if (propertyIs(propertyName, "endOpacity"))
        gradient->setEndOpacity(byte);
    else
        LayerLoader::onHandlePropTypeByte(node, parent, propertyName, byte, reader);
}

void LayerGradientLoader::onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent, const char* propertyName,
                                                    e2d::BlendFunc blendFunc, SBReader* reader)
{
    // The setter is reached through LayerColor, while the other handlers cast to LayerGradient;
    // the node has to be both.
    if (propertyIs(propertyName, "blendFunc"))
        static_cast<e2d::LayerColor*>(node)->setBlendFunc(blendFunc);
    else
        LayerLoader::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
}

MenuLoader* MenuLoader::loader() { return newAutoreleasedLoader<MenuLoader>(); }

e2d::Node* MenuLoader::createNode(e2d::Node*, SBReader*)
{
    e2d::Menu* menu = e2d::Menu::create();
    // The size is cleared before the node is returned, so a size property applied afterwards
    // replaces the zero. A derived loader with its own createNode does not get this step unless it
    // repeats it.
    menu->setContentSize(e2d::Size::ZERO);
    return menu;
}

} // namespace scenebuilder
