#pragma once
// How deep arrays and objects nest in a JSON text, counted without parsing: the JSON
// parser recurses once per level, so text nested deeper than a reader allows is refused
// before it reaches the parser.
#include <cstddef>

namespace e2d {

// True when no bracket of the text (outside strings) opens more than maxDepth levels.
inline bool jsonNestingWithin(const char* text, size_t length, int maxDepth)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < length; ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth)
                return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

} // namespace e2d
