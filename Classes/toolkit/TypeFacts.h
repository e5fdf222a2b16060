#pragma once
// What casts tell of an object, found once per dynamic type: the battle's passes ask it of every
// monster and projectile every frame, and a cast chain per object costs more than the rest of
// their work.
#include <typeinfo>
#include <utility>
#include <vector>

namespace typefacts {

// The facts of the object's dynamic type: find(object) the first time the type is met, the kept
// answer after. find must depend on the dynamic type alone (as casts do). The answers are kept
// per find function, so two finds never share them, whatever their types.
template <class Facts, auto find, class Object> Facts byType(Object* object)
{
    static std::vector<std::pair<const std::type_info*, Facts>> known;
    const std::type_info* type = &typeid(*object);
    for (const auto& entry : known) {
        if (entry.first == type)
            return entry.second;
    }
    const Facts facts = find(object);
    known.emplace_back(type, facts);
    return facts;
}

template <class Kind, class Object> bool isKindOf(Object* object) { return dynamic_cast<Kind*>(object) != nullptr; }

// dynamic_cast<Kind*>(object) with the answer kept per dynamic type: for the lists of the
// battle's passes, cast element by element every frame.
template <class Kind, class Object> Kind* cast(Object* object)
{
    if (!object)
        return nullptr;
    return byType<bool, isKindOf<Kind, Object>>(object) ? static_cast<Kind*>(object) : nullptr;
}

} // namespace typefacts
