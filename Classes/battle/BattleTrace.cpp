#include "battle/BattleTrace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace battletrace {

std::string Writer::quoted(const std::string& text)
{
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c >= 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

std::string Writer::number(double value)
{
    if (!std::isfinite(value))
        return "null";
    char text[40];
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return value == 0 ? "0" : text;
    }
    // The fewest digits that read back as the same double.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, value);
        if (std::strtod(text, nullptr) == value)
            break;
    }
    return text;
}

void Writer::line(const char* kind, const std::vector<Field>& fields)
{
    std::string out =
        "{\"frame\":" + std::to_string(_frame) + ",\"time\":" + number(_time) + ",\"kind\":" + quoted(kind ? kind : "");
    for (const Field& field : fields) {
        out += ',';
        out += quoted(field.key ? field.key : "");
        out += ':';
        out += field.isText ? quoted(field.text) : number(field.number);
    }
    out += "}\n";
    _out << out;
    ++_lines;
}

} // namespace battletrace
