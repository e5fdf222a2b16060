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

// A node of another class leaves the field empty.
template <class T> bool storeAs(void* field, e2d::Node* node)
{
    T* typed = dynamic_cast<T*>(node);
    *static_cast<T**>(field) = typed;
    return typed != nullptr;
}

template <class T> bool isSetAs(const void* field) { return *static_cast<T* const*>(field) != nullptr; }

template <class T> Slot slot(const char* name, T*& field) { return Slot{name, &storeAs<T>, &isSetAs<T>, &field}; }

// Logs "<owner>: this-><member> is not of its class; declined".
void declined(const char* owner, const char* member);

// The slot of that name takes the node: true when it did, false for a name none of them has.
// A node of another class (or none) is fatal; with `decline` it leaves the slot empty and is
// declined (false) with a line.
template <class Slots>
bool assign(const char* owner, const Slots& slots, const char* name, e2d::Node* node, bool decline = false)
{
    if (!name)
        return false;
    for (const Slot& s : slots) {
        if (std::strcmp(s.name, name) != 0)
            continue;
        if (s.store(s.field, node))
            return true;
        if (!decline)
            fatal(owner, name, "is not of its class");
        declined(owner, name);
        return false;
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
