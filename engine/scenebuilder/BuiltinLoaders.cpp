// The built-in loaders, registered in their fixed order.
#include "scenebuilder/NodeLoader.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBFile.h"

namespace scenebuilder {

void registerBuiltinNodeLoaders(NodeLoaderLibrary* library)
{
    library->registerNodeLoader("E2DNode", NodeLoader::loader());
    library->registerNodeLoader("SBFile", SBFileLoader::loader());
}

} // namespace scenebuilder
