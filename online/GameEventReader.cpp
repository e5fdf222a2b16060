/*
 * Turns a received table of one-byte keys into checked ints, floats, texts and table arrays. The
 * typed reads share one lookup that tests presence, type and dimensions before a data pointer is
 * cast, and each then applies its own range or length rule. The first failure is kept as the
 * reason, and from then on the reads give zero, empty or null. A caller can therefore read all it
 * needs in a row and ask once at the end whether the event is accepted, which also logs a bad one.
 */
#include "GameEventReader.h"

#include <cmath>
#include <cstdio>

#include "realtime/common/CharString.h"
#include "realtime/common/TypeCode.h"
#include "versus/OnlineDropLog.h"

using Relay::Common::Hashtable;
using Relay::Common::Object;
namespace TypeCode = Relay::Common::TypeCode;

namespace {

const char* typeName(unsigned char type)
{
    switch (type) {
    case TypeCode::INTEGER: return "an int";
    case TypeCode::FLOAT: return "a float";
    case TypeCode::STRING: return "a string";
    case TypeCode::HASHTABLE: return "an array of tables";
    default: return "a value";
    }
}

std::string numberText(double value)
{
    char buffer[48];
    // Nine significant digits tell any two floats apart, so a value just past a limit is not
    // printed as the limit itself.
    std::snprintf(buffer, sizeof buffer, "%.9g", value);
    return buffer;
}

} // namespace

const Object* GameEventReader::value(unsigned char key, unsigned char type, unsigned int dimensions, const char* what)
{
    if (!good())
        return nullptr;
    const Object* found = _data.getValue(key);
    if (!found || found->getType() == TypeCode::NULLVALUE) {
        reject(std::string("key ") + std::to_string(key) + " (" + what + ") is missing");
        return nullptr;
    }
    // The callers cast the data pointer without further tests, so an int array, which has the
    // right type but one dimension too many, must fail here, as must an entry with no data.
    if (found->getType() != type || found->getDimensions() != dimensions || !found->getData()) {
        reject(std::string("key ") + std::to_string(key) + " (" + what + ") is not " + typeName(type));
        return nullptr;
    }
    return found;
}

int GameEventReader::integer(unsigned char key, int lowest, int highest, const char* what)
{
    const Object* found = value(key, TypeCode::INTEGER, 0, what);
    if (!found)
        return 0;
    const int number = *static_cast<const int*>(found->getData());
    if (number < lowest || number > highest) {
        reject(std::string("key ") + std::to_string(key) + " (" + what + ") is " + std::to_string(number) +
            ", outside " + std::to_string(lowest) + " to " + std::to_string(highest));
        return 0;
    }
    return number;
}

float GameEventReader::real(unsigned char key, float lowest, float highest, const char* what)
{
    const Object* found = value(key, TypeCode::FLOAT, 0, what);
    if (!found)
        return 0.0f;
    const float number = *static_cast<const float*>(found->getData());
    // A NaN makes both comparisons false and would pass as in range, hence the separate finite
    // test.
    if (!std::isfinite(number) || number < lowest || number > highest) {
        reject(std::string("key ") + std::to_string(key) + " (" + what + ") is " + numberText(number) + ", outside " +
            numberText(lowest) + " to " + numberText(highest));
        return 0.0f;
    }
    return number;
}

std::string GameEventReader::text(unsigned char key, unsigned int maxBytes, const char* what)
{
    const Object* found = value(key, TypeCode::STRING, 0, what);
    if (!found)
        return std::string();
    const auto* wide = static_cast<const Relay::Common::JString*>(found->getData());
    const std::string where = std::string("key ") + std::to_string(key) + " (" + what + ")";
    for (unsigned int i = 0; i < wide->length(); ++i) {
        const wchar_t c = wide->cstr()[i];
        if (c < 0x20 || c == 0x7F) {
            reject(where + " holds a control character");
            return std::string();
        }
    }
    const Relay::Common::UTF8String utf8 = wide->UTF8Representation();
    const std::string bytes(utf8.cstr(), utf8.length());
    // The limit counts UTF-8 bytes, not characters: 30 characters of three bytes each make 90 and
    // fail a limit of 64.
    if (bytes.empty() || bytes.size() > maxBytes) {
        reject(where + " holds " + std::to_string(bytes.size()) + " bytes, not 1 to " + std::to_string(maxBytes));
        return std::string();
    }
    return bytes;
}

const Hashtable* GameEventReader::tables(unsigned char key, int maxCount, int* count, const char* what)
{
    *count = 0;
    // Looked up apart from value(), which would reject the missing data pointer. An empty list
    // leaves the event good, so a null result with a count of 0 means failure only if good() is
    // false.
    const Object* found = _data.getValue(key);
    // An empty table array has no data to point at.
    if (good() && found && found->getType() == TypeCode::HASHTABLE && found->getDimensions() == 1 &&
        found->getSizes()[0] == 0)
        return nullptr;
    found = value(key, TypeCode::HASHTABLE, 1, what);
    if (!found)
        return nullptr;
    const int length = found->getSizes()[0];
    if (length < 0 || length > maxCount) {
        reject(std::string("key ") + std::to_string(key) + " (" + what + ") holds " + std::to_string(length) +
            " tables, more than " + std::to_string(maxCount));
        return nullptr;
    }
    *count = length;
    return static_cast<const Hashtable*>(found->getData());
}

void GameEventReader::reject(const std::string& why)
{
    // Later reasons are discarded, so the log names the first fault. The reason passed in must not
    // be empty, because an empty one is what good() takes for a good event.
    if (good())
        _why = why;
}

bool GameEventReader::accept(OnlineDropLog& log, int kind) const
{
    if (good())
        return true;
    log.log(kind, "online: game event " + std::to_string(_code) + " dropped: " + _why);
    return false;
}
