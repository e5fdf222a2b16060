#pragma once
// Straight reads and writes of the save store for the player's saved state.
#include <cstdint>
#include <cstdio>
#include <string>

#include "base/UserDefault.h"

namespace userdata {

inline e2d::UserDefault* store()
{
    return e2d::UserDefault::getInstance();
}
inline int getInt(const char* key)
{
    return store()->getIntegerForKey(key);
}
inline void setInt(const char* key, int value)
{
    store()->setIntegerForKey(key, value);
}
inline float getFloat(const char* key)
{
    return store()->getFloatForKey(key);
}
inline void setFloat(const char* key, float value)
{
    store()->setFloatForKey(key, value);
}
// Writes value where the stored value reads 0 (absent or 0 alike).
inline void intDefault(const char* key, int value)
{
    if (getInt(key) == 0) setInt(key, value);
}
inline void floatDefault(const char* key, float value)
{
    if (getFloat(key) == 0.0f) setFloat(key, value);
}
// A per-item key: the family's format with the item number.
inline std::string format(const char* family, int item)
{
    char key[64];
    std::snprintf(key, sizeof key, family, item);
    return key;
}
// Seconds sums in 32-bit two's complement, as the saved values are.
inline int wrap32(int64_t value)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

} // namespace userdata
