// The built-in loaders, registered in their fixed order.
#include "scenebuilder/ControlButtonLoader.h"
#include "scenebuilder/LabelLoaders.h"
#include "scenebuilder/LayerLoader.h"
#include "scenebuilder/MenuItemLoader.h"
#include "scenebuilder/NodeLoader.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/ParticleSystemQuadLoader.h"
#include "scenebuilder/SBFile.h"
#include "scenebuilder/Scale9SpriteLoader.h"
#include "scenebuilder/ScrollViewLoader.h"
#include "scenebuilder/SpriteLoader.h"

namespace scenebuilder {

// Pairs each class name with a loader object; library must not be null. LabelLoader and
// ControlLoader do not appear because they are only bases and have no static loader() of their
// own.
void registerBuiltinNodeLoaders(NodeLoaderLibrary* library)
{
    library->registerNodeLoader("E2DNode", NodeLoader::loader());
    library->registerNodeLoader("E2DLayer", LayerLoader::loader());
    library->registerNodeLoader("E2DLayerColor", LayerColorLoader::loader());
    library->registerNodeLoader("E2DLayerGradient", LayerGradientLoader::loader());
    library->registerNodeLoader("E2DSprite", SpriteLoader::loader());
    // The two label names lead to different loaders although both make the same kind of node: they
    // differ in the font properties they accept.
    library->registerNodeLoader("E2DLabelBMFont", LabelBMFontLoader::loader());
    library->registerNodeLoader("E2DLabelTTF", LabelTTFLoader::loader());
    library->registerNodeLoader("E2DScale9Sprite", Scale9SpriteLoader::loader());
    library->registerNodeLoader("E2DScrollView", ScrollViewLoader::loader());
    library->registerNodeLoader("SBFile", SBFileLoader::loader());
    // MenuLoader derives from LayerLoader, so a menu also takes the layer's flags, such as
    // isTouchEnabled.
    library->registerNodeLoader("E2DMenu", MenuLoader::loader());
    library->registerNodeLoader("E2DMenuItemImage", MenuItemImageLoader::loader());
    library->registerNodeLoader("E2DControlButton", ControlButtonLoader::loader());
    library->registerNodeLoader("E2DParticleSystemQuad", ParticleSystemQuadLoader::loader());
}

} // namespace scenebuilder
