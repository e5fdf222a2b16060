#pragma once
// Field declarations of the game's table records: a protected member and a virtual
// getter/setter pair named get<Name>/set<Name>.
#include "base/Macros.h"

// A plain value field.
#define GAME_FIELD(type, name)                           \
protected:                                               \
    type m_##name{};                                     \
                                                         \
public:                                                  \
    virtual type get##name() const { return m_##name; }  \
    virtual void set##name(type value) { m_##name = value; }

// A reference-counted object field: the record holds one reference to what it stores.
// Storing the object already held changes nothing; the new one is retained before the old
// one is released.
#define GAME_FIELD_RETAIN(type, name)                       \
protected:                                                  \
    type m_##name = nullptr;                                \
                                                            \
public:                                                     \
    virtual type get##name() const { return m_##name; }     \
    virtual void set##name(type value)                      \
    {                                                       \
        if (m_##name == value) return;                      \
        E2D_SAFE_RETAIN(value);                             \
        E2D_SAFE_RELEASE(m_##name);                         \
        m_##name = value;                                   \
    }
