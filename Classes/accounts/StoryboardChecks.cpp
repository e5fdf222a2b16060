/*
 * Byte-level text checks that keep no state, so each call stands alone and a caller may combine
 * them in any order.
 */
#include "accounts/StoryboardChecks.h"

namespace storyboard {

bool isValidPhone(const std::string& text)
{
    if (text.size() != 11 || text[0] != '1')
        return false;
    if (text[1] != '3' && text[1] != '5' && text[1] != '8')
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

bool onlyDigitsAndLineFeeds(const std::string& text)
{
    // An empty text passes, since no character breaks the rule.
    for (char c : text)
        if ((c < '0' || c > '9') && c != '\n')
            return false;
    return true;
}

bool isUsablePassword(const std::string& text)
{
    // UTF-16 units: one per code point below U+10000, two above.
    size_t units = 0;
    for (unsigned char c : text) {
        // Continuation bytes add nothing, so two four-byte characters and two letters make 2 + 2 +
        // 1 + 1 = 6 units, just enough.
        if ((c & 0xC0) == 0x80)
            continue;
        units += c >= 0xF0 ? 2 : 1;
    }
    return units >= 6 && units <= 20;
}

} // namespace storyboard
