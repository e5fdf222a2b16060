#pragma once
// What casts tell of an object, found once per dynamic type: the battle's passes ask it of every
// monster and projectile every frame, and a cast chain per object costs more than the rest of
// their work.
#include <typeinfo>
#include <utility>
#include <vector>

namespace typefacts {

// The facts of the object's dynamic type: find(object) the first time the type is met, the kept
// answer after. find must depend on the dynamic type alone (as casts do); each Facts type has
// one find, since the answers are kept per Facts, Object and Find type.
template <class Facts, class Object, class Find> Facts byType(Object* object, Find find)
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

} // namespace typefacts
