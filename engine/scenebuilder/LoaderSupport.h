#pragma once
// What every built-in loader shares: its autoreleased instance and the exact name match.
#include <cstring>

namespace scenebuilder {

template <class T>
T* newAutoreleasedLoader()
{
    T* loader = new T();
    loader->autorelease();
    return loader;
}

// Property names match whole and case-sensitively.
inline bool propertyIs(const char* propertyName, const char* name) { return std::strcmp(propertyName, name) == 0; }

} // namespace scenebuilder
