#pragma once
// The game's screen classes that scene files name, registered with a node-loader library by
// class name, in one fixed order.
#include <cstddef>

namespace scenebuilder {
class NodeLoaderLibrary;
}

namespace screens {

// Registers the loader of every screen class, in order; answers how many (82).
std::size_t registerScreenClasses(scenebuilder::NodeLoaderLibrary* library);

// The class names in registration order, and the number of them (82).
const char* const* screenClassNames();
std::size_t screenClassCount();

} // namespace screens
