#include "battle/BattleTrace.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace battletrace {

namespace {

// A trace's text is taken byte by byte, each byte its own code point: no text fails to write,
// and every byte outside ASCII is written as \u00XX.
struct TraceBytes : rapidjson::ASCII<char> {
    template <typename InputStream> static bool Decode(InputStream& is, unsigned* codepoint)
    {
        *codepoint = static_cast<unsigned char>(is.Take());
        return true;
    }
};

} // namespace

std::string Writer::quoted(const std::string& text)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer, TraceBytes, rapidjson::ASCII<>> writer(buffer);
    writer.String(text.data(), static_cast<rapidjson::SizeType>(text.size()));
    return std::string(buffer.GetString(), buffer.GetSize());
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
