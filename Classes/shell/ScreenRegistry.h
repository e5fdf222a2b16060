#pragma once
// The game's screen classes that scene files name, registered with a node-loader library by
// class name, in one fixed order. A class is registered once it is part of the program.
#include <cstddef>

namespace scenebuilder {
class NodeLoaderLibrary;
}

namespace screens {

// Registers the loader of every screen class the program has, in order; answers how many.
std::size_t registerScreenClasses(scenebuilder::NodeLoaderLibrary* library);

// The class names in registration order, the ones not in the program yet included, and the
// number of them (82).
const char* const* screenClassNames();
std::size_t screenClassCount();

} // namespace screens
