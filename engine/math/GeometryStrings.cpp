/*
 * Turns text such as "{3,4}" into points, sizes and rectangles. One helper takes a braced pair
 * apart and the public functions convert its pieces with utils::atof, so they agree on what is
 * well formed. The rectangle reader first cuts its text into two such pairs and passes each to the
 * same helper.
 */
#include "math/GeometryStrings.h"

#include <vector>

namespace e2d {

namespace {

// Accepts "{a,b}" (text around the braces is ignored) and gives the two pieces.
bool splitWithForm(const std::string& str, std::vector<std::string>& out)
{
    if (str.empty()) return false;
    size_t left = str.find('{');
    size_t right = str.find('}');
    // A '}' ahead of the first '{' is refused, since the length right - left - 1 below would wrap
    // round.
    if (left == std::string::npos || right == std::string::npos || left > right) return false;

    std::string content = str.substr(left + 1, right - left - 1);
    if (content.empty()) return false;
    if (content.find('{') != std::string::npos || content.find('}') != std::string::npos) return false;

    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t comma = content.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(content.substr(start));
            break;
        }
        pieces.push_back(content.substr(start, comma - start));
        start = comma + 1;
    }
    // Exactly two non-empty pieces pass: "{1,2,3}" gives three and "{1,}" gives an empty second
    // one. out is written only after this test, so a failed call leaves it alone.
    if (pieces.size() != 2 || pieces[0].empty() || pieces[1].empty()) return false;
    out = pieces;
    return true;
}

} // namespace

Vec2 PointFromString(const std::string& str)
{
    std::vector<std::string> pieces;
    if (!splitWithForm(str, pieces)) return Vec2::ZERO;
    // Only the form was checked, not the digits: a piece that is no number reads as 0, so
    // "{abc,2}" gives (0, 2).
    return Vec2(static_cast<float>(utils::atof(pieces[0].c_str())),
                static_cast<float>(utils::atof(pieces[1].c_str())));
}

Size SizeFromString(const std::string& str)
{
    std::vector<std::string> pieces;
    if (!splitWithForm(str, pieces)) return Size::ZERO;
    return Size(static_cast<float>(utils::atof(pieces[0].c_str())),
                static_cast<float>(utils::atof(pieces[1].c_str())));
}

Rect RectFromString(const std::string& str)
{
    size_t left = str.find('{');
    size_t right = str.find('}');
    // The outer brace is the third '}', after those of the point and the size.
    if (right != std::string::npos) right = str.find('}', right + 1);
    if (right != std::string::npos) right = str.find('}', right + 1);
    if (left == std::string::npos || right == std::string::npos) return Rect::ZERO;

    std::string content = str.substr(left + 1, right - left - 1);
    size_t pointEnd = content.find('}');
    if (pointEnd == std::string::npos) return Rect::ZERO;
    // Searching from the point's '}' skips the comma inside the point. For "{{1,2},{3,4}}" content
    // is "{1,2},{3,4}", pointEnd is 4 and comma is 5, which leaves "{1,2}" and "{3,4}".
    size_t comma = content.find(',', pointEnd);
    if (comma == std::string::npos) return Rect::ZERO;

    std::string pointStr = content.substr(0, comma);
    std::string sizeStr = content.substr(comma + 1);
    std::vector<std::string> p;
    std::vector<std::string> s;
    if (!splitWithForm(pointStr, p) || !splitWithForm(sizeStr, s)) return Rect::ZERO;
    return Rect(static_cast<float>(utils::atof(p[0].c_str())), static_cast<float>(utils::atof(p[1].c_str())),
                static_cast<float>(utils::atof(s[0].c_str())), static_cast<float>(utils::atof(s[1].c_str())));
}

} // namespace e2d
