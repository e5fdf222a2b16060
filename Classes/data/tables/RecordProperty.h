#pragma once
// Field declarations of the game's table records: a protected member and a virtual
// getter/setter pair named get<Name>/set<Name>.
#include "base/Macros.h"
#include "base/RefPtr.h"

#include <type_traits>

// A plain value field.
#define GAME_FIELD(type, name)                                                                                         \
protected:                                                                                                             \
    type m_##name{};                                                                                                   \
                                                                                                                       \
public:                                                                                                                \
    virtual type get##name() const { return m_##name; }                                                                \
    virtual void set##name(type value) { m_##name = value; }

// A reference-counted object field: the record holds one reference to what it stores.
#define GAME_FIELD_RETAIN(type, name)                                                                                  \
protected:                                                                                                             \
    e2d::RefPtr<std::remove_pointer_t<type>> m_##name;                                                                 \
                                                                                                                       \
public:                                                                                                                \
    virtual type get##name() const { return m_##name.get(); }                                                          \
    virtual void set##name(type value) { m_##name = value; }
