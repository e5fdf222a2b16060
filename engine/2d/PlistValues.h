#pragma once
// Typed reads of values loaded from property lists. A key that is absent, or holds a
// value of another kind, reads as the default of its kind, so a malformed file can never
// make a reader touch a value as the wrong type.
#include "base/Value.h"

#include <string>

namespace e2d {
namespace plistvalues {

// The map / vector stored under the key, or an empty one.
const ValueMap& mapAt(const ValueMap& dict, const std::string& key);
const ValueVector& vectorAt(const ValueMap& dict, const std::string& key);
// The value itself when it is a map / vector, else an empty one.
const ValueMap& asMap(const Value& value);
const ValueVector& asVector(const Value& value);

bool has(const ValueMap& dict, const std::string& key);
int intAt(const ValueMap& dict, const std::string& key, int byDefault = 0);
float floatAt(const ValueMap& dict, const std::string& key, float byDefault = 0.0f);
bool boolAt(const ValueMap& dict, const std::string& key, bool byDefault = false);
// Scalars convert to text; maps and vectors read as empty text.
std::string stringAt(const ValueMap& dict, const std::string& key);
std::string asText(const Value& value);

}  // namespace plistvalues
}  // namespace e2d
