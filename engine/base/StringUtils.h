#pragma once
// printf-style text formatting and strict UTF-8 / UTF-16 conversion for the text labels.
#include <cstdarg>
#include <string>
#include <vector>

namespace e2d {
namespace StringUtils {

// Longest formatted text kept, including its terminator.
constexpr int kMaxFormatLength = 1024 * 100;

// Formats printf-style; at most kMaxFormatLength - 1 characters are kept.
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats printf-style into `out`, keeping at most maxLength - 1 characters. Short texts are
// formatted on the stack: most are a few digits, and a heap buffer of the longest size for each
// of them is what start-up and the battle's labels spent their time on. False (and `out`
// unchanged) only when a long text's buffer cannot be allocated.
bool formatInto(std::string& out, int maxLength, const char* format, va_list ap);

// Strict conversion (surrogate pairs above U+FFFF); the output ends at the first U+0000.
// Ill-formed input gives false and leaves the output unchanged.
bool UTF8ToUTF16(const std::string& utf8, std::u16string& outUtf16);
// Strict conversion; a leading 0xFFFE means byte-swapped text, a leading 0xFEFF is dropped.
// Ill-formed input (an unpaired surrogate) gives false and empties the output.
bool UTF16ToUTF8(const std::u16string& utf16, std::string& outUtf8);

// One character of UTF-8 text: its code point and the bytes it takes. An ill-formed sequence
// is U+FFFD over its longest start that could still have been well formed (at least one byte),
// so every byte of any text belongs to exactly one character.
struct UTF8Character {
    char32_t codePoint;
    size_t bytes;
};
// The character at the start of `text`; `length` must be at least 1.
UTF8Character decodeUTF8Character(const char* text, size_t length);
// Converts any bytes, each ill-formed sequence as one U+FFFD; the output ends at the first U+0000.
std::u16string UTF8ToUTF16Replacing(const std::string& utf8);
// UTF-16 units of the text as UTF8ToUTF16Replacing gives it, U+0000 and what follows included.
size_t getUTF16Length(const std::string& utf8);

bool isUnicodeSpace(char16_t ch);
bool isCJKUnicode(char16_t ch);
// Removes the trailing run of Unicode spaces, if the last unit is one.
void trimUTF16Vector(std::vector<char16_t>& str);
// Index of the last unit that differs from c, or -1.
int getIndexOfLastNotChar16(const std::vector<char16_t>& str, char16_t c);

} // namespace StringUtils
} // namespace e2d
