#pragma once
// Stores a reference-counted object in a field that owns one reference: nothing when it is
// already there, else the new one is retained and the old one released.
template <class T>
inline void assignRetained(T*& field, T* value)
{
    if (value == field) return;
    if (value) value->retain();
    if (field) field->release();
    field = value;
}
