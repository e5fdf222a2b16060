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

bool isUnicodeSpace(char16_t ch);
bool isCJKUnicode(char16_t ch);
// Removes the trailing run of Unicode spaces, if the last unit is one.
void trimUTF16Vector(std::vector<char16_t>& str);
// Index of the last unit that differs from c, or -1.
int getIndexOfLastNotChar16(const std::vector<char16_t>& str, char16_t c);

} // namespace StringUtils
} // namespace e2d
