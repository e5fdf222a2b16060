/*
 * Turns a weapon number into the file name of a picture or scene. The upgrade captions and
 * new-weapon pictures check the number and give an empty string outside their range; the name and
 * advice pictures format whatever number they get.
 */
#include "data/tables/WeaponPictures.h"

#include <cstdio>

#include "data/tables/WeaponRows.h"

namespace tables {

namespace {

bool isWeapon(int weapon) { return weapon >= 1 && weapon <= kWeaponCount; }

// A format with one %d ignores the extra argument. Names longer than 47 characters would be cut to
// fit the buffer.
std::string pictureName(const char* format, int first, int second = 0)
{
    char name[48];
    std::snprintf(name, sizeof name, format, first, second);
    return name;
}

} // namespace

std::string weaponNamePicture(int weapon) { return pictureName("skillname_%d.png", weapon); }

std::string upgradeFigurePicture(int weapon)
{
    // The third caption is the ice shell's second figure, its freeze time.
    static const char* const captions[kWeaponCount] = {
        "skill_upgrade_1.png", "skill_upgrade_2.png", "skill_upgrade_4.png", "skill_upgrade_5.png"};
    return isWeapon(weapon) ? captions[weapon - 1] : std::string();
}

std::string weaponAdvicePicture(int weapon, int step)
{
    return pictureName("pay_attention_word_%d_%d.png", weapon, step);
}

std::string newWeaponTitlePicture(int weapon)
{
    // Pictures are numbered from the second weapon: weapon 2 gives "skill_new_1.png", and weapon 1
    // gives an empty string.
    return isWeapon(weapon) && weapon > 1 ? pictureName("skill_new_%d.png", weapon - 1) : std::string();
}

std::string newWeaponWordsPicture(int weapon)
{
    return isWeapon(weapon) && weapon > 1 ? pictureName("skill_new_%d_word.png", weapon - 1) : std::string();
}

std::string weaponTalkScene(int weapon) { return weapon == 3 ? "talk_used.sbi" : std::string(); }

} // namespace tables
