// Scene files read with the built-in loaders on the headless context, then run for a frame.
#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "base/Data.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBReader.h"
#include <memory>

// The reader and library are made anew for each input and given back at the end, so one input's
// nodes do not rest on another's reader.
E2D_FUZZ_TARGET(scene)
{
    if (!e2dfuzz::engineReady())
        return 0;
    scenebuilder::NodeLoaderLibrary* library = scenebuilder::NodeLoaderLibrary::newDefaultNodeLoaderLibrary();
    library->retain();
    scenebuilder::SBReader* reader = new scenebuilder::SBReader(library);
    auto bytes = std::make_shared<e2d::Data>();
    bytes->copy(data, static_cast<ssize_t>(size));
    e2d::Node* root = reader->readNodeGraphFromData(bytes, nullptr, e2d::Size(1136, 640));
    if (root) {
        // This reference holds the root through the enter, exit and cleanup calls, and the release
        // after them gives it back; a null root skips the whole step.
        root->retain();
        root->onEnter();
        root->onExit();
        root->cleanup();
        root->release();
    }
    reader->release();
    library->release();
    e2dfuzz::drainPool();
    return 0;
}
