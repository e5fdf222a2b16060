#pragma once
// A reference-counted text.
#include <cstdarg>
#include <string>

#include "base/DataVisitor.h"
#include "base/Ref.h"

namespace e2d {

class __String : public Ref, public Clonable {
public:
    // Longest formatted text kept, including its terminator.
    static constexpr int kMaxStringLen = 1024 * 100;

    __String();
    explicit __String(const char* str);
    explicit __String(const std::string& str);
    __String(const __String& str);
    virtual ~__String();

    __String& operator=(const __String& other);

    // Empties the text, then formats into it (at most 102399 characters).
    bool initWithFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool initWithFormatAndValist(const char* format, va_list ap);

    // 0 for empty text, otherwise the C library's atoi.
    int intValue() const;
    // 0 for empty text, otherwise utils::atof (at most 7 decimals).
    float floatValue() const;

    const char* getCString() const { return _string.c_str(); }
    int length() const { return static_cast<int>(_string.length()); }
    // strcmp of the text with the argument.
    int compare(const char* str) const;

    virtual bool isEqual(const Ref* object);
    virtual void acceptVisitor(DataVisitor& visitor);
    __String* clone() const override;

    static __String* create(const std::string& str);
    static __String* createWithFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // The text ends at the first NUL byte of the data; null data gives null.
    static __String* createWithData(const unsigned char* data, size_t nLen);

    std::string _string;
};

} // namespace e2d
