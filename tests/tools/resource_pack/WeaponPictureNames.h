#pragma once
// The pictures the game names by a weapon's number alone (its advices go by a step as well).
#include <string>
#include <vector>

#include "data/tables/WeaponPictures.h"

namespace weaponpictures {

inline std::vector<std::string> namedByNumber(int weapon)
{
    std::vector<std::string> out;
    for (const std::string& name : {tables::weaponNamePicture(weapon), tables::upgradeFigurePicture(weapon),
             tables::newWeaponTitlePicture(weapon), tables::newWeaponWordsPicture(weapon)})
        if (!name.empty())
            out.push_back(name);
    return out;
}

} // namespace weaponpictures
