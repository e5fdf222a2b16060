#pragma once
// Holding records of other areas that this code only stores and hands on. Each of them
// derives from e2d::Ref alone (its Ref part starts at its address), so a pointer to one is
// retained and released through its Ref part even where only its declaration is seen.
#include "base/Ref.h"

namespace tables {

template <class T>
inline e2d::Ref* heldRef(T* object)
{
    return reinterpret_cast<e2d::Ref*>(object);
}

// Stores value in slot: nothing when it is already there, else retain new, release old.
template <class T>
inline void holdRef(T*& slot, T* value)
{
    if (slot == value) return;
    if (value) heldRef(value)->retain();
    if (slot) heldRef(slot)->release();
    slot = value;
}

} // namespace tables
