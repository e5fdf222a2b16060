#pragma once
// Named members of a scene file's root that the root's class cannot do without: each is bound
// by name after a run-time type test, and a member of the wrong class, or one the file never
// gave, stops the program with a line naming it ("this->cannonPoint"): the file is the game's
// own, so either is a fault of the resources, not of the player's input.
#include <cstring>

namespace e2d {
class Node;
}

namespace scenemembers {

// Logs "<owner>: this-><member> <problem>" and aborts.
[[noreturn]] void fatal(const char* owner, const char* member, const char* problem);

// One named member: its name and a binder that stores a node of the right class.
struct Slot {
    const char* name;
    bool (*store)(void* field, e2d::Node* node);
    bool (*isSet)(const void* field);
    void* field;
};

template <class T> bool storeAs(void* field, e2d::Node* node)
{
    T* typed = dynamic_cast<T*>(node);
    if (!typed)
        return false;
    *static_cast<T**>(field) = typed;
    return true;
}

template <class T> bool isSetAs(const void* field) { return *static_cast<T* const*>(field) != nullptr; }

template <class T> Slot slot(const char* name, T*& field) { return Slot{name, &storeAs<T>, &isSetAs<T>, &field}; }

// The slot of that name takes the node: true when one matched (a node of another class is
// fatal), false for a name none of them has.
template <class Slots> bool assign(const char* owner, const Slots& slots, const char* name, e2d::Node* node)
{
    if (!name)
        return false;
    for (const Slot& s : slots) {
        if (std::strcmp(s.name, name) != 0)
            continue;
        if (!node || !s.store(s.field, node))
            fatal(owner, name, "is not of its class");
        return true;
    }
    return false;
}

// Every slot must be bound once the file is read.
template <class Slots> void requireAll(const char* owner, const Slots& slots)
{
    for (const Slot& s : slots)
        if (!s.isSet(s.field))
            fatal(owner, s.name, "is missing from the scene file");
}

} // namespace scenemembers
