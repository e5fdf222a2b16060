// Ill-formed UTF-8 of every kind a decoder meets (longer than 4-byte forms, code points past
// U+10FFFF, surrogates, overlong forms, lone and truncated sequences, bytes never used), with
// what a replacing decoder makes of each: one U+FFFD for each longest start of a sequence that
// could still have been well formed, so a stray byte is one character and never swallows the
// next. A few well-formed neighbours of the edges come with them.
#pragma once

#include <string>
#include <vector>

namespace e2dtest {

struct Utf8Case {
    std::string what;
    std::string bytes;
    std::u16string decoded;
};

inline std::u16string replacements(size_t count) { return std::u16string(count, u'\xFFFD'); }

inline std::vector<Utf8Case> illFormedUtf8Cases()
{
    std::vector<Utf8Case> cases = {
        // Well-formed edges: decoded as they stand.
        {"U+007F", "\x7F", u"\x7F"},
        {"U+0080", "\xC2\x80", u"\x80"},
        {"U+D7FF, below the surrogates", "\xED\x9F\xBF", u"\xD7FF"},
        {"U+E000, above the surrogates", "\xEE\x80\x80", u"\xE000"},
        {"U+FFFF", "\xEF\xBF\xBF", u"\xFFFF"},
        {"U+10000", "\xF0\x90\x80\x80", std::u16string({0xD800, 0xDC00})},
        {"U+10FFFF", "\xF4\x8F\xBF\xBF", std::u16string({0xDBFF, 0xDFFF})},

        // Longer forms and code points past U+10FFFF.
        {"5-byte U+200000", "\xF8\x88\x80\x80\x80", replacements(5)},
        {"6-byte U+4000000", "\xFC\x84\x80\x80\x80\x80", replacements(6)},
        {"5-byte U+3FFFFFF", "\xFB\xBF\xBF\xBF\xBF", replacements(5)},
        {"6-byte U+7FFFFFFF", "\xFD\xBF\xBF\xBF\xBF\xBF", replacements(6)},
        {"U+110000", "\xF4\x90\x80\x80", replacements(4)},
        {"U+1FFFFF", "\xF7\xBF\xBF\xBF", replacements(4)},

        // Continuation bytes with no start.
        {"lone 0x80", "\x80", replacements(1)},
        {"lone 0xBF", "\xBF", replacements(1)},
        {"two continuations", "\x80\xBF", replacements(2)},
        {"three continuations", "\x80\xBF\x80", replacements(3)},
        {"seven continuations", "\x80\xBF\x80\xBF\x80\xBF\x80", replacements(7)},

        // Sequences missing their last byte.
        {"2-byte U+0000 cut", "\xC0", replacements(1)},
        {"3-byte U+0000 cut", "\xE0\x80", replacements(2)},
        {"4-byte U+0000 cut", "\xF0\x80\x80", replacements(3)},
        {"5-byte U+0000 cut", "\xF8\x80\x80\x80", replacements(4)},
        {"6-byte U+0000 cut", "\xFC\x80\x80\x80\x80", replacements(5)},
        {"2-byte U+07FF cut", "\xDF", replacements(1)},
        {"3-byte U+FFFF cut", "\xEF\xBF", replacements(1)},
        {"4-byte U+1FFFFF cut", "\xF7\xBF\xBF", replacements(3)},
        {"5-byte U+3FFFFFF cut", "\xFB\xBF\xBF\xBF", replacements(4)},
        {"6-byte U+7FFFFFFF cut", "\xFD\xBF\xBF\xBF\xBF", replacements(5)},
        {"3-byte sequence cut after its first byte", "\xE4", replacements(1)},
        {"4-byte U+10FFFF cut", "\xF4\x8F\xBF", replacements(1)},
        {"cut sequences one after another",
            "\xC0\xE0\x80\xF0\x80\x80\xF8\x80\x80\x80\xFC\x80\x80\x80\x80\xDF\xEF\xBF\xF7\xBF\xBF\xFB\xBF\xBF\xBF"
            "\xFD\xBF\xBF\xBF\xBF",
            replacements(29)}, // the cut U+FFFF's two bytes are one character

        // Bytes UTF-8 never uses.
        {"0xFE", "\xFE", replacements(1)},
        {"0xFF", "\xFF", replacements(1)},
        {"0xFE 0xFE 0xFF 0xFF", "\xFE\xFE\xFF\xFF", replacements(4)},

        // Overlong forms of "/", of the largest value each length would allow, and of U+0000.
        {"overlong / in 2", "\xC0\xAF", replacements(2)},
        {"overlong / in 3", "\xE0\x80\xAF", replacements(3)},
        {"overlong / in 4", "\xF0\x80\x80\xAF", replacements(4)},
        {"overlong / in 5", "\xF8\x80\x80\x80\xAF", replacements(5)},
        {"overlong / in 6", "\xFC\x80\x80\x80\x80\xAF", replacements(6)},
        {"overlong U+007F", "\xC1\xBF", replacements(2)},
        {"overlong U+07FF", "\xE0\x9F\xBF", replacements(3)},
        {"overlong U+FFFF", "\xF0\x8F\xBF\xBF", replacements(4)},
        {"overlong U+1FFFFF", "\xF8\x87\xBF\xBF\xBF", replacements(5)},
        {"overlong U+3FFFFFF", "\xFC\x83\xBF\xBF\xBF\xBF", replacements(6)},
        {"overlong NUL in 2", "\xC0\x80", replacements(2)},
        {"overlong NUL in 3", "\xE0\x80\x80", replacements(3)},
        {"overlong NUL in 4", "\xF0\x80\x80\x80", replacements(4)},
        {"overlong NUL in 5", "\xF8\x80\x80\x80\x80", replacements(5)},
        {"overlong NUL in 6", "\xFC\x80\x80\x80\x80\x80", replacements(6)},

        // Surrogates, alone and in pairs, as UTF-8 must never carry them.
        {"U+D800", "\xED\xA0\x80", replacements(3)},
        {"U+DB7F", "\xED\xAD\xBF", replacements(3)},
        {"U+DB80", "\xED\xAE\x80", replacements(3)},
        {"U+DBFF", "\xED\xAF\xBF", replacements(3)},
        {"U+DC00", "\xED\xB0\x80", replacements(3)},
        {"U+DF80", "\xED\xBE\x80", replacements(3)},
        {"U+DFFF", "\xED\xBF\xBF", replacements(3)},
        {"U+D800 U+DC00", "\xED\xA0\x80\xED\xB0\x80", replacements(6)},
        {"U+D800 U+DFFF", "\xED\xA0\x80\xED\xBF\xBF", replacements(6)},
        {"U+DB7F U+DC00", "\xED\xAD\xBF\xED\xB0\x80", replacements(6)},
        {"U+DB7F U+DFFF", "\xED\xAD\xBF\xED\xBF\xBF", replacements(6)},
        {"U+DB80 U+DC00", "\xED\xAE\x80\xED\xB0\x80", replacements(6)},
        {"U+DB80 U+DFFF", "\xED\xAE\x80\xED\xBF\xBF", replacements(6)},
        {"U+DBFF U+DC00", "\xED\xAF\xBF\xED\xB0\x80", replacements(6)},
        {"U+DBFF U+DFFF", "\xED\xAF\xBF\xED\xBF\xBF", replacements(6)},
    };

    // Every continuation byte at once, and every start byte alone before a space.
    Utf8Case continuations{"all 64 continuation bytes", "", replacements(64)};
    for (int b = 0x80; b <= 0xBF; ++b)
        continuations.bytes += char(b);
    cases.push_back(continuations);
    const struct {
        const char* what;
        int first, last;
    } starts[] = {{"2-byte starts", 0xC0, 0xDF}, {"3-byte starts", 0xE0, 0xEF}, {"4-byte starts", 0xF0, 0xF7},
        {"5-byte starts", 0xF8, 0xFB}, {"6-byte starts", 0xFC, 0xFD}};
    for (const auto& s : starts) {
        Utf8Case lone{std::string("lone ") + s.what + " each before a space", "", u""};
        for (int b = s.first; b <= s.last; ++b) {
            lone.bytes += char(b);
            lone.bytes += ' ';
            lone.decoded += u"\xFFFD ";
        }
        cases.push_back(lone);
    }
    return cases;
}

} // namespace e2dtest
