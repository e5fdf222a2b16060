#include "scenebuilder/TintedNodeLoader.h"

#include "2d/LayerColor.h"
#include "2d/Node.h"
#include "2d/Sprite.h"
#include "label/Label.h"
#include "scenebuilder/LabelLoaders.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/LoaderSupport.h"
#include "scenebuilder/SpriteLoader.h"

namespace scenebuilder {

template <class Base, class NodeType>
void TintedNodeLoader<Base, NodeType>::onHandlePropTypeColor3(e2d::Node* node, e2d::Node* parent,
                                                              const char* propertyName, e2d::Color3B color,
                                                              SBReader* reader)
{
    if (propertyIs(propertyName, "color"))
        node->setColor(color);
    else
        Base::onHandlePropTypeColor3(node, parent, propertyName, color, reader);
}

template <class Base, class NodeType>
void TintedNodeLoader<Base, NodeType>::onHandlePropTypeByte(e2d::Node* node, e2d::Node* parent,
                                                            const char* propertyName, unsigned char byte,
                                                            SBReader* reader)
{
    if (propertyIs(propertyName, "opacity"))
        node->setOpacity(byte);
    else
        Base::onHandlePropTypeByte(node, parent, propertyName, byte, reader);
}

template <class Base, class NodeType>
void TintedNodeLoader<Base, NodeType>::onHandlePropTypeBlendFunc(e2d::Node* node, e2d::Node* parent,
                                                                 const char* propertyName, e2d::BlendFunc blendFunc,
                                                                 SBReader* reader)
{
    if (propertyIs(propertyName, "blendFunc"))
        static_cast<NodeType*>(node)->setBlendFunc(blendFunc);
    else
        Base::onHandlePropTypeBlendFunc(node, parent, propertyName, blendFunc, reader);
}

template class TintedNodeLoader<NodeLoader, e2d::Sprite>;
template class TintedNodeLoader<NodeLoader, e2d::Label>;
template class TintedNodeLoader<LayerLoader, e2d::LayerColor>;

} // namespace scenebuilder
