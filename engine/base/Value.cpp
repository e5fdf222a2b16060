/*
 * Stores one value of changing type in a union beside a type tag and converts it on reading.
 * Scalars sit in the union itself; text, vectors and maps are heap objects owned through a raw
 * pointer, so the tag decides what is deleted. Text and containers are written only after reset()
 * has readied a payload of the right type, while moving a whole Value takes over its pointer. The
 * scalar and text getters switch on the tag; the container getters do not look at it.
 */
#include "base/Value.h"

#include <cstdlib>
#include <iomanip>
#include <sstream>

#include "math/MathBase.h"

namespace e2d {

// Shared empty objects, built during static initialisation in this order. The initialiser of a
// static in another source file must not count on them being ready.
const ValueVector ValueVectorNull;
const ValueMap ValueMapNull;
const ValueMapIntKey ValueMapIntKeyNull;
const Value Value::Null;

namespace {

ValueMap* newValueMap()
{
    ValueMap* m = new ValueMap();
    m->max_load_factor(1.0f);
    return m;
}

ValueMapIntKey* newIntKeyMap()
{
    ValueMapIntKey* m = new ValueMapIntKey();
    m->max_load_factor(1.0f);
    return m;
}

} // namespace

// The other constructors delegate here first: reset(), clear() and the assignments read _type,
// which would otherwise be garbage.
Value::Value() : _type(Type::NONE)
{
    _field.doubleVal = 0.0;
}

Value::Value(unsigned char v) : Value() { _type = Type::BYTE; _field.byteVal = v; }
Value::Value(int v) : Value() { _type = Type::INTEGER; _field.intVal = v; }
Value::Value(float v) : Value() { _type = Type::FLOAT; _field.floatVal = v; }
Value::Value(double v) : Value() { _type = Type::DOUBLE; _field.doubleVal = v; }
Value::Value(bool v) : Value() { _type = Type::BOOLEAN; _field.boolVal = v; }
// From here on the payload is a heap object that reset() allocates. The delegated constructor has
// already finished, so if filling the payload throws, the destructor still runs and frees it.
Value::Value(const char* v) : Value() { reset(Type::STRING); if (v) *_field.strVal = v; }
Value::Value(const std::string& v) : Value() { reset(Type::STRING); *_field.strVal = v; }
Value::Value(const ValueVector& v) : Value() { reset(Type::VECTOR); *_field.vectorVal = v; }
Value::Value(ValueVector&& v) : Value() { reset(Type::VECTOR); *_field.vectorVal = std::move(v); }
Value::Value(const ValueMap& v) : Value() { reset(Type::MAP); *_field.mapVal = v; }
Value::Value(ValueMap&& v) : Value() { reset(Type::MAP); *_field.mapVal = std::move(v); }
Value::Value(const ValueMapIntKey& v) : Value() { reset(Type::INT_KEY_MAP); *_field.intKeyMapVal = v; }
Value::Value(ValueMapIntKey&& v) : Value() { reset(Type::INT_KEY_MAP); *_field.intKeyMapVal = std::move(v); }

Value::Value(const Value& other) : Value()
{
    *this = other;
}

Value::Value(Value&& other) : Value()
{
    *this = std::move(other);
}

Value::~Value()
{
    clear();
}

// Copies deeply: containers duplicate their elements, nested ones included. After reset() both
// tags agree, so each case may write straight into its own member, reusing the existing heap
// object when the type did not change.
Value& Value::operator=(const Value& other)
{
    if (this == &other) return *this;
    reset(other._type);
    switch (other._type) {
    case Type::BYTE: _field.byteVal = other._field.byteVal; break;
    case Type::INTEGER: _field.intVal = other._field.intVal; break;
    case Type::FLOAT: _field.floatVal = other._field.floatVal; break;
    case Type::DOUBLE: _field.doubleVal = other._field.doubleVal; break;
    case Type::BOOLEAN: _field.boolVal = other._field.boolVal; break;
    case Type::STRING: *_field.strVal = *other._field.strVal; break;
    case Type::VECTOR: *_field.vectorVal = *other._field.vectorVal; break;
    case Type::MAP: *_field.mapVal = *other._field.mapVal; break;
    case Type::INT_KEY_MAP: *_field.intKeyMapVal = *other._field.intKeyMapVal; break;
    case Type::NONE: break;
    }
    return *this;
}

Value& Value::operator=(Value&& other)
{
    // Without this test a self-move would delete the payload and then take over the dangling
    // pointer.
    if (this == &other) return *this;
    clear();
    _field = other._field;
    _type = other._type;
    // The source must give up its tag, or both destructors would delete the same object.
    other._type = Type::NONE;
    other._field.doubleVal = 0.0;
    return *this;
}

// In the typed assignments reset() frees a payload of another type before the write. Assigning 7
// to a Value holding text deletes the string, sets INTEGER, then stores 7.
Value& Value::operator=(unsigned char v) { reset(Type::BYTE); _field.byteVal = v; return *this; }
Value& Value::operator=(int v) { reset(Type::INTEGER); _field.intVal = v; return *this; }
Value& Value::operator=(float v) { reset(Type::FLOAT); _field.floatVal = v; return *this; }
Value& Value::operator=(double v) { reset(Type::DOUBLE); _field.doubleVal = v; return *this; }
Value& Value::operator=(bool v) { reset(Type::BOOLEAN); _field.boolVal = v; return *this; }
// Null has to write an empty text explicitly: on a Value that is already STRING, reset() keeps the
// old contents, so "abc" would survive.
Value& Value::operator=(const char* v) { reset(Type::STRING); *_field.strVal = v ? v : ""; return *this; }
Value& Value::operator=(const std::string& v) { reset(Type::STRING); *_field.strVal = v; return *this; }
Value& Value::operator=(const ValueVector& v) { reset(Type::VECTOR); *_field.vectorVal = v; return *this; }
Value& Value::operator=(ValueVector&& v) { reset(Type::VECTOR); *_field.vectorVal = std::move(v); return *this; }
Value& Value::operator=(const ValueMap& v) { reset(Type::MAP); *_field.mapVal = v; return *this; }
Value& Value::operator=(ValueMap&& v) { reset(Type::MAP); *_field.mapVal = std::move(v); return *this; }
Value& Value::operator=(const ValueMapIntKey& v) { reset(Type::INT_KEY_MAP); *_field.intKeyMapVal = v; return *this; }
Value& Value::operator=(ValueMapIntKey&& v) { reset(Type::INT_KEY_MAP); *_field.intKeyMapVal = std::move(v); return *this; }

void Value::clear()
{
    switch (_type) {
    case Type::STRING: delete _field.strVal; break;
    case Type::VECTOR: delete _field.vectorVal; break;
    case Type::MAP: delete _field.mapVal; break;
    case Type::INT_KEY_MAP: delete _field.intKeyMapVal; break;
    default: break;
    }
    // With the union zeroed and the tag back to NONE, a second clear() or the destructor finds
    // nothing to delete.
    _field.doubleVal = 0.0;
    _type = Type::NONE;
}

void Value::reset(Type type)
{
    // Keeps the contents too, so resetting a filled vector to VECTOR does not empty it; call
    // clear() first for that.
    if (_type == type) return;
    clear();
    switch (type) {
    case Type::STRING: _field.strVal = new std::string(); break;
    case Type::VECTOR: _field.vectorVal = new ValueVector(); break;
    case Type::MAP: _field.mapVal = newValueMap(); break;
    case Type::INT_KEY_MAP: _field.intKeyMapVal = newIntKeyMap(); break;
    // Scalars need no allocation and start from the zero that clear() left.
    default: break;
    }
    // Set last: if an allocation above throws, the tag is still NONE and no invalid pointer gets
    // deleted.
    _type = type;
}

// Integers wrap modulo 256, so 300 gives 44 and -1 gives 255. Floating values pass through int
// first, which makes 300.7 become 300 and then 44; converting it directly to a byte would be
// undefined.
unsigned char Value::asByte() const
{
    switch (_type) {
    case Type::BYTE: return _field.byteVal;
    case Type::INTEGER: return static_cast<unsigned char>(_field.intVal);
    case Type::BOOLEAN: return _field.boolVal ? 1 : 0;
    case Type::FLOAT: return static_cast<unsigned char>(static_cast<int>(_field.floatVal));
    case Type::DOUBLE: return static_cast<unsigned char>(static_cast<int>(_field.doubleVal));
    case Type::STRING: return static_cast<unsigned char>(atoi(_field.strVal->c_str()));
    default: return 0;
    }
}

// Fractions are cut towards zero, so -2.9 gives -2. Text yields its leading number: "12abc" gives
// 12 and "abc" gives 0. NONE and containers give 0.
int Value::asInt() const
{
    switch (_type) {
    case Type::INTEGER: return _field.intVal;
    case Type::BYTE: return _field.byteVal;
    case Type::BOOLEAN: return _field.boolVal ? 1 : 0;
    case Type::FLOAT: return static_cast<int>(_field.floatVal);
    case Type::DOUBLE: return static_cast<int>(_field.doubleVal);
    case Type::STRING: return atoi(_field.strVal->c_str());
    default: return 0;
    }
}

// Large integers and doubles lose precision here: 16777217 comes back as 16777216.
float Value::asFloat() const
{
    switch (_type) {
    case Type::FLOAT: return _field.floatVal;
    case Type::BYTE: return static_cast<float>(_field.byteVal);
    case Type::INTEGER: return static_cast<float>(_field.intVal);
    case Type::DOUBLE: return static_cast<float>(_field.doubleVal);
    case Type::BOOLEAN: return _field.boolVal ? 1.0f : 0.0f;
    case Type::STRING: return static_cast<float>(utils::atof(_field.strVal->c_str()));
    default: return 0.0f;
    }
}

double Value::asDouble() const
{
    switch (_type) {
    case Type::DOUBLE: return _field.doubleVal;
    case Type::BYTE: return static_cast<double>(_field.byteVal);
    case Type::INTEGER: return static_cast<double>(_field.intVal);
    case Type::FLOAT: return static_cast<double>(_field.floatVal);
    case Type::BOOLEAN: return _field.boolVal ? 1.0 : 0.0;
    case Type::STRING: return utils::atof(_field.strVal->c_str());
    default: return 0.0;
    }
}

bool Value::asBool() const
{
    switch (_type) {
    case Type::BOOLEAN: return _field.boolVal;
    case Type::BYTE: return _field.byteVal != 0;
    case Type::INTEGER: return _field.intVal != 0;
    case Type::FLOAT: return _field.floatVal != 0.0f;
    case Type::DOUBLE: return _field.doubleVal != 0.0;
    // The whole text is compared, case included: "0" and "false" read as false, while "0.0",
    // "False" and the empty text read as true.
    case Type::STRING: return !(*_field.strVal == "0" || *_field.strVal == "false");
    default: return false;
    }
}

// Floating values are printed with fixed decimals, 7 for float and 16 for double, so 1.5f gives
// "1.5000000". NONE and containers give the empty text; getDescription() is what prints
// containers.
std::string Value::asString() const
{
    if (_type == Type::STRING) return *_field.strVal;

    std::stringstream ret;
    switch (_type) {
    case Type::BYTE: ret << _field.byteVal; break;
    case Type::INTEGER: ret << _field.intVal; break;
    case Type::FLOAT: ret << std::fixed << std::setprecision(7) << _field.floatVal; break;
    case Type::DOUBLE: ret << std::fixed << std::setprecision(16) << _field.doubleVal; break;
    case Type::BOOLEAN: ret << (_field.boolVal ? "true" : "false"); break;
    default: break;
    }
    return ret.str();
}

// Check getType() before calling these: with another tag they would dereference unrelated bytes.
// The references point into the owned heap object and dangle once clear() or a change of type
// deletes it.
ValueVector& Value::asValueVector() { return *_field.vectorVal; }
const ValueVector& Value::asValueVector() const { return *_field.vectorVal; }
ValueMap& Value::asValueMap() { return *_field.mapVal; }
const ValueMap& Value::asValueMap() const { return *_field.mapVal; }
ValueMapIntKey& Value::asIntKeyMap() { return *_field.intKeyMapVal; }
const ValueMapIntKey& Value::asIntKeyMap() const { return *_field.intKeyMapVal; }

namespace {

std::string tabs(int depth)
{
    return std::string(static_cast<size_t>(depth), '\t');
}

// Declared ahead because visitMap() and visit() call each other for nested containers.
std::string visit(const Value& v, int depth);

// One template serves both map types, since text and integer keys both stream with <<. The entries
// come in the unordered map's own order, which is unspecified.
template <class MapT>
std::string visitMap(const MapT& map, int depth)
{
    std::stringstream ret;
    // A nested container follows its parent's "key: " on the same line, so it breaks the line
    // before its bracket; the outermost one has no such prefix.
    if (depth > 0) ret << "\n";
    ret << tabs(depth) << "{\n";
    for (const auto& kv : map) {
        ret << tabs(depth + 1) << kv.first << ": " << visit(kv.second, depth + 1);
    }
    ret << tabs(depth) << "}\n";
    return ret.str();
}

std::string visit(const Value& v, int depth)
{
    std::stringstream ret;
    switch (v.getType()) {
    case Value::Type::VECTOR: {
        if (depth > 0) ret << "\n";
        ret << tabs(depth) << "[\n";
        int i = 0;
        for (const auto& child : v.asValueVector()) {
            ret << tabs(depth + 1) << i << ": " << visit(child, depth + 1);
            ++i;
        }
        ret << tabs(depth) << "]\n";
        break;
    }
    case Value::Type::MAP: ret << visitMap(v.asValueMap(), depth); break;
    case Value::Type::INT_KEY_MAP: ret << visitMap(v.asIntKeyMap(), depth); break;
    default: ret << v.asString() << "\n"; break;
    }
    return ret.str();
}

} // namespace

// A vector holding the integer 7 gives an empty line, then "[", then a tab and "0: 7", then "]",
// each ending in a line break.
std::string Value::getDescription() const
{
    return "\n" + visit(*this, 0);
}

} // namespace e2d
