/*
 * Implements the boxed text class and the DataVisitor overloads for the boxed types. The text sits
 * in one std::string; the formatting calls write into it through StringUtils::formatInto with
 * kMaxStringLen as the limit. The static creators return autoreleased objects, and clone() uses
 * the same path.
 */
#include "base/LegacyString.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyNumbers.h"
#include "base/StringUtils.h"
#include "math/MathBase.h"

namespace e2d {

// These seven overloads all forward to visitObject. They sit where the class headers are included,
// since converting a pointer to a base class needs the complete type.
void DataVisitor::visit(const __Bool* p) { visitObject(p); }
void DataVisitor::visit(const __Integer* p) { visitObject(p); }
void DataVisitor::visit(const __Float* p) { visitObject(p); }
void DataVisitor::visit(const __Double* p) { visitObject(p); }
void DataVisitor::visit(const __String* p) { visitObject(p); }
void DataVisitor::visit(const __Array* p) { visitObject(p); }
void DataVisitor::visit(const __Dictionary* p) { visitObject(p); }

__String::__String() {}
__String::__String(const char* str) : _string(str ? str : "") {}
__String::__String(const std::string& str) : _string(str) {}
// Ref is default-constructed, so the copy starts with its own reference count and shares only the
// text's value.
__String::__String(const __String& str) : Ref(), Clonable(), _string(str._string) {}
__String::~__String() {}

__String& __String::operator=(const __String& other)
{
    // Only the text is assigned; the reference count belongs to the object and stays as it was.
    _string = other._string;
    return *this;
}

bool __String::initWithFormatAndValist(const char* format, va_list ap)
{
    return StringUtils::formatInto(_string, kMaxStringLen, format, ap);
}

bool __String::initWithFormat(const char* format, ...)
{
    // Arguments must not point into this object's own text, such as its getCString(), because it
    // is emptied before they are read.
    _string.clear();
    va_list ap;
    va_start(ap, format);
    bool ok = initWithFormatAndValist(format, ap);
    va_end(ap);
    return ok;
}

int __String::intValue() const
{
    // Leading digits are enough: "12abc" gives 12 and "abc" gives 0.
    return _string.empty() ? 0 : atoi(_string.c_str());
}

float __String::floatValue() const
{
    return _string.empty() ? 0.0f : static_cast<float>(utils::atof(_string.c_str()));
}

int __String::compare(const char* str) const
{
    return strcmp(getCString(), str);
}

bool __String::isEqual(const Ref* object)
{
    // The cast gives null for a null object or another type, so both compare as unequal.
    const __String* other = dynamic_cast<const __String*>(object);
    return other != nullptr && other->_string == _string;
}

void __String::acceptVisitor(DataVisitor& visitor)
{
    visitor.visit(this);
}

__String* __String::clone() const
{
    return __String::create(_string);
}

__String* __String::create(const std::string& str)
{
    __String* ret = new __String(str);
    ret->autorelease();
    return ret;
}

__String* __String::createWithFormat(const char* format, ...)
{
    __String* ret = __String::create("");
    va_list ap;
    va_start(ap, format);
    ret->initWithFormatAndValist(format, ap);
    va_end(ap);
    return ret;
}

__String* __String::createWithData(const unsigned char* data, size_t nLen)
{
    if (!data) return nullptr;
    char* buf = static_cast<char*>(malloc(nLen + 1));
    if (!buf) return nullptr;
    memcpy(buf, data, nLen);
    // Terminates the copy, as the data need not end in NUL: the bytes a, b, 0, c give "ab".
    buf[nLen] = '\0';
    __String* ret = __String::create(buf);
    free(buf);
    return ret;
}

} // namespace e2d
