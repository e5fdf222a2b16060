#pragma once
// The names of the pictures whose words name a weapon, built here for the screens that show
// them and for the checks of their words. A weapon is its number, 1 to kWeaponCount.
#include <string>

namespace tables {

// The weapon's name on its upgrade row ("skillname_%d.png").
std::string weaponNamePicture(int weapon);
// The caption of the upgrade result's first figure (the attack); empty for no weapon.
std::string upgradeFigurePicture(int weapon);
// The advice before a level to raise the weapon to level step + 1
// ("pay_attention_word_%d_%d.png", the weapon and the step).
std::string weaponAdvicePicture(int weapon, int step);
// The new-skill pop-up's title and words of a weapon a win gives (weapons 2 on; the first is
// had from the start): "skill_new_%d.png" and "skill_new_%d_word.png" of weapon - 1. Empty for
// the first weapon or none.
std::string newWeaponTitlePicture(int weapon);
std::string newWeaponWordsPicture(int weapon);
// The hero's speech bubble as the weapon fires, a scene file; empty for a weapon fired unsaid.
std::string weaponTalkScene(int weapon);

} // namespace tables
