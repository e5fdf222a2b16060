/*
 * Each keyed read looks the key up once with find, checks the value's type tag and only then calls
 * the matching accessor. Containers come back by reference and scalars by value, so nested reads
 * can be chained: a missing outer map yields an empty one, in which the next lookup simply finds
 * nothing.
 */
#include "2d/PlistValues.h"

#include <cmath>

namespace e2d {
namespace plistvalues {

namespace {

// The fallback is returned by reference, so it must outlive the call; one constant static map
// serves all callers.
const ValueMap& emptyMap()
{
    static const ValueMap empty;
    return empty;
}

const ValueVector& emptyVector()
{
    static const ValueVector empty;
    return empty;
}

// Any type not listed counts as no scalar. A key can therefore satisfy has() while intAt and its
// siblings still return the default.
bool isScalar(const Value& v)
{
    switch (v.getType()) {
    case Value::Type::BYTE:
    case Value::Type::INTEGER:
    case Value::Type::FLOAT:
    case Value::Type::DOUBLE:
    case Value::Type::BOOLEAN:
    case Value::Type::STRING: return true;
    default: return false;
    }
}

const Value* find(const ValueMap& dict, const std::string& key)
{
    auto it = dict.find(key);
    return it == dict.end() ? nullptr : &it->second;
}

}  // namespace

const ValueMap& asMap(const Value& value)
{
    return value.getType() == Value::Type::MAP ? value.asValueMap() : emptyMap();
}

const ValueVector& asVector(const Value& value)
{
    return value.getType() == Value::Type::VECTOR ? value.asValueVector() : emptyVector();
}

const ValueMap& mapAt(const ValueMap& dict, const std::string& key)
{
    const Value* v = find(dict, key);
    return v ? asMap(*v) : emptyMap();
}

const ValueVector& vectorAt(const ValueMap& dict, const std::string& key)
{
    const Value* v = find(dict, key);
    return v ? asVector(*v) : emptyVector();
}

bool has(const ValueMap& dict, const std::string& key) { return find(dict, key) != nullptr; }

int intAt(const ValueMap& dict, const std::string& key, int byDefault)
{
    const Value* v = find(dict, key);
    if (!v || !isScalar(*v)) return byDefault;
    if (v->getType() == Value::Type::FLOAT || v->getType() == Value::Type::DOUBLE) {
        // A real out of the integer range (or not a number) has no integer reading.
        double d = v->asDouble();
        // The range test is negated so that NaN, which fails both comparisons, also takes the
        // default. C++ leaves the conversion of an out-of-range double to int undefined.
        if (!(d > -2147483648.0 && d < 2147483648.0)) return byDefault;
    }
    return v->asInt();
}

float floatAt(const ValueMap& dict, const std::string& key, float byDefault)
{
    const Value* v = find(dict, key);
    return v && isScalar(*v) ? v->asFloat() : byDefault;
}

bool boolAt(const ValueMap& dict, const std::string& key, bool byDefault)
{
    const Value* v = find(dict, key);
    return v && isScalar(*v) ? v->asBool() : byDefault;
}

std::string asText(const Value& value) { return isScalar(value) ? value.asString() : std::string(); }

std::string stringAt(const ValueMap& dict, const std::string& key)
{
    const Value* v = find(dict, key);
    return v ? asText(*v) : std::string();
}

}  // namespace plistvalues
}  // namespace e2d
