/*
 * Formats text and converts between UTF-8 and UTF-16 in two ways. The strict converters run LLVM's
 * routines over a buffer sized for the worst case and fail on ill-formed input. The replacing
 * converter and the unit counter instead step through the bytes with decodeUTF8Character, which
 * consumes at least one byte per call, so their loops end on any input. The remaining helpers
 * classify and trim single UTF-16 units.
 */
#include "base/StringUtils.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include <llvm/Support/ConvertUTF.h>

namespace e2d {
namespace StringUtils {

std::string format(const char* format, ...)
{
    std::string ret;
    va_list ap;
    va_start(ap, format);
    // The result needs no check: if the buffer cannot be allocated, ret simply stays empty.
    formatInto(ret, kMaxFormatLength, format, ap);
    va_end(ap);
    return ret;
}

bool formatInto(std::string& out, int maxLength, const char* format, va_list ap)
{
    char small[512];
    va_list first;
    // vsnprintf uses up the list it is given, so the measuring pass takes a copy and leaves ap for
    // a second pass.
    va_copy(first, ap);
    const int n = vsnprintf(small, sizeof small, format, first);
    va_end(first);
    if (n < 0) {
        out.clear();
        return true;
    }
    // n excludes the terminator: 511 characters still fit the stack buffer, 512 go to the heap.
    if (n < static_cast<int>(sizeof small)) {
        out = small;
        return true;
    }
    // With maxLength 102400, n = 600 allocates 601 bytes, while n = 200000 allocates 102400 and
    // the text is cut to 102399 characters.
    const int size = n < maxLength ? n + 1 : maxLength;
    char* buf = static_cast<char*>(malloc(static_cast<size_t>(size)));
    if (buf == nullptr)
        return false;
    vsnprintf(buf, static_cast<size_t>(size), format, ap);
    out = buf;
    free(buf);
    return true;
}

bool UTF8ToUTF16(const std::string& utf8, std::u16string& outUtf16)
{
    if (utf8.empty()) {
        outUtf16.clear();
        return true;
    }

    // One UTF-16 unit per byte at most, plus room for a terminator; zero-filled.
    std::vector<llvm::UTF16> buffer(utf8.length() + 1, 0);
    const llvm::UTF8* src = reinterpret_cast<const llvm::UTF8*>(utf8.data());
    const llvm::UTF8* srcEnd = src + utf8.length();
    llvm::UTF16* dst = buffer.data();
    llvm::UTF16* dstEnd = buffer.data() + buffer.size();
    llvm::ConversionResult result = llvm::ConvertUTF8toUTF16(&src, srcEnd, &dst, dstEnd, llvm::strictConversion);
    if (result != llvm::conversionOK) return false;

    // dst was advanced by the conversion, so its distance from the start is the number of units
    // written.
    size_t units = static_cast<size_t>(dst - buffer.data());
    size_t end = 0;
    while (end < units && buffer[end] != 0) ++end;
    outUtf16.assign(reinterpret_cast<const char16_t*>(buffer.data()), end);
    return true;
}

bool UTF16ToUTF8(const std::u16string& utf16, std::string& outUtf8)
{
    if (utf16.empty()) {
        outUtf8.clear();
        return true;
    }

    // Works on a copy, since byte-swapped text is put in order in place.
    std::u16string source = utf16;
    if (source[0] == 0xFFFE) {
        // Byte-swapped text: swap every unit, which turns the mark into 0xFEFF.
        for (char16_t& unit : source) unit = static_cast<char16_t>((unit << 8) | (unit >> 8));
    }
    // Tested after the swap, so one check drops the mark of either byte order. Text that is only a
    // mark leaves no units and converts to an empty string.
    size_t start = (source[0] == 0xFEFF) ? 1 : 0;

    const llvm::UTF16* src = reinterpret_cast<const llvm::UTF16*>(source.data()) + start;
    const llvm::UTF16* srcEnd = reinterpret_cast<const llvm::UTF16*>(source.data()) + source.length();
    // A UTF-16 unit never needs more than 3 UTF-8 bytes (a surrogate pair needs 4 for 2 units).
    std::vector<llvm::UTF8> buffer((source.length() - start) * 3 + 1, 0);
    llvm::UTF8* dst = buffer.data();
    llvm::UTF8* dstEnd = buffer.data() + buffer.size();
    llvm::ConversionResult result = llvm::ConvertUTF16toUTF8(&src, srcEnd, &dst, dstEnd, llvm::strictConversion);
    if (result != llvm::conversionOK) {
        outUtf8.clear();
        return false;
    }
    outUtf8.assign(reinterpret_cast<const char*>(buffer.data()), static_cast<size_t>(dst - buffer.data()));
    return true;
}

// Builds the code point six bits at a time from the lead's payload. E2 82 AC starts with 2,
// becomes 0x82, then 0x20AC, and returns 3 bytes. If the text ends after E2 82, the result is
// U+FFFD over 2 bytes.
UTF8Character decodeUTF8Character(const char* text, size_t length)
{
    const unsigned char lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x80)
        return {lead, 1};
    // The continuation bytes a lead takes and the range its first one must fall in: the
    // narrow ranges keep out overlong forms, surrogates and code points past U+10FFFF.
    size_t extra = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t codePoint = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        codePoint = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        codePoint = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        codePoint = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {0xFFFD, 1}; // a stray continuation byte, C0, C1 or F5 to FF
    }
    size_t used = 1;
    for (; used <= extra; ++used) {
        if (used >= length)
            return {0xFFFD, used};
        const unsigned char byte = static_cast<unsigned char>(text[used]);
        // The offending byte is not counted in used, so the next call starts at it and a valid
        // character there is not lost.
        if (byte < low || byte > high)
            return {0xFFFD, used};
        codePoint = (codePoint << 6) | (byte & 0x3F);
        // Only the first continuation byte has a narrowed range; later ones take the full 80 to
        // BF.
        low = 0x80;
        high = 0xBF;
    }
    return {codePoint, used};
}

std::u16string UTF8ToUTF16Replacing(const std::string& utf8)
{
    std::u16string out;
    // Enough for the whole result: no character yields more units than it has bytes.
    out.reserve(utf8.size());
    for (size_t at = 0; at < utf8.size();) {
        const UTF8Character c = decodeUTF8Character(utf8.data() + at, utf8.size() - at);
        if (c.codePoint == 0)
            break;
        if (c.codePoint > 0xFFFF) {
            // Splits the 20 bits above 0x10000 into a surrogate pair: U+1F600 leaves 0xF600,
            // giving 0xD83D and 0xDE00.
            out.push_back(static_cast<char16_t>(0xD800 + ((c.codePoint - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c.codePoint - 0x10000) & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(c.codePoint));
        }
        at += c.bytes;
    }
    return out;
}

size_t getUTF16Length(const std::string& utf8)
{
    size_t units = 0;
    for (size_t at = 0; at < utf8.size();) {
        const UTF8Character c = decodeUTF8Character(utf8.data() + at, utf8.size() - at);
        // An ill-formed sequence decodes to U+FFFD and so counts as one unit, matching the
        // replacing conversion.
        units += c.codePoint > 0xFFFF ? 2 : 1;
        at += c.bytes;
    }
    return units;
}

bool isUnicodeSpace(char16_t ch)
{
    return (ch >= 0x0009 && ch <= 0x000D) || ch == 0x0020 || ch == 0x0085 || ch == 0x00A0 ||
           ch == 0x1680 || (ch >= 0x2000 && ch <= 0x200A) || ch == 0x2028 || ch == 0x2029 ||
           ch == 0x202F || ch == 0x205F || ch == 0x3000;
}

bool isCJKUnicode(char16_t ch)
{
    return (ch >= 0x2E80 && ch <= 0x2FDF) || (ch >= 0x2FF0 && ch <= 0x30FF) ||
           (ch >= 0x3100 && ch <= 0x31BF) || (ch >= 0x31C0 && ch <= 0x4DFF) ||
           (ch >= 0x4E00 && ch <= 0x9FBF) || (ch >= 0xAC00 && ch <= 0xD7AF) ||
           (ch >= 0xF900 && ch <= 0xFAFF) || (ch >= 0xFE30 && ch <= 0xFE4F);
}

void trimUTF16Vector(std::vector<char16_t>& str)
{
    if (str.empty() || !isUnicodeSpace(str.back())) return;
    while (!str.empty() && isUnicodeSpace(str.back())) str.pop_back();
}

int getIndexOfLastNotChar16(const std::vector<char16_t>& str, char16_t c)
{
    // The index is signed so that it can pass below 0 and end the loop; an empty vector starts at
    // -1.
    for (int i = static_cast<int>(str.size()) - 1; i >= 0; --i) {
        if (str[static_cast<size_t>(i)] != c) return i;
    }
    return -1;
}

} // namespace StringUtils
} // namespace e2d
