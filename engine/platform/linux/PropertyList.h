#pragma once
// Property-list files (XML or binary) to and from the engine's values: strings, booleans,
// integers (32-bit), reals (read as double), dictionaries and arrays. Dates, data and
// every other kind are dropped; values of the other engine kinds are left out on writing.
#include "base/Value.h"

#include <string>

namespace e2d {
namespace linuxplatform {

// An unreadable file, or one whose root is not of the asked kind, gives an empty result.
ValueMap readPropertyListDictionary(const std::string& path);
ValueVector readPropertyListArray(const std::string& path);

// Writes an XML property list atomically (a temporary file beside it, renamed over it).
bool writePropertyListDictionary(const ValueMap& dict, const std::string& path);

// The same on bytes in memory (either format).
ValueMap parsePropertyListDictionary(const char* bytes, size_t length);
ValueVector parsePropertyListArray(const char* bytes, size_t length);

}  // namespace linuxplatform
}  // namespace e2d
