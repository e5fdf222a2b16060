#pragma once
// The checks the account screens share.
#include <string>

namespace storyboard {

// Exactly 11 digits: "1", then "3", "5" or "8", then nine more.
bool isValidPhone(const std::string& text);
// Every character one of "0123456789\n".
bool onlyDigitsAndLineFeeds(const std::string& text);
// 6 to 20 UTF-16 units.
bool isUsablePassword(const std::string& text);

} // namespace storyboard
