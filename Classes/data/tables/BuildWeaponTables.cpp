// The weapon upgrade table and the weapon values table.
#include "data/GameConfig.h"
#include "data/WeaponRecords.h"
#include "data/tables/BuilderSupport.h"
#include "data/tables/WeaponRows.h"

// Builds an array of weapons, each an array of levels, both in table order. Index is number minus
// 1: entry [2][4] is weapon 3 at level 5, with a cost of 36000.
void GameConfig::initSkillDtoArray()
{
    tables::traceBuilder("initSkillDtoArray");
    e2d::__Array* weapons = e2d::__Array::create();
    for (int w = 0; w < tables::kWeaponCount; ++w) {
        e2d::__Array* levels = e2d::__Array::createWithCapacity(tables::kWeaponLevels);
        for (int l = 0; l < tables::kWeaponLevels; ++l) {
            const tables::UpgradeRow& src = tables::kUpgradeRows[w][l];
            UpgradeItemDTO* row = UpgradeItemDTO::create();
            row->setSkillName(e2d::__String::create(tables::kWeaponNames[w]));
            row->setSkillPNGName(e2d::__String::create(src.picture));
            row->setSkillID(w + 1);
            row->setSkillLevel(l + 1);
            row->setLevelUpCost(src.levelUpCost);
            levels->addObject(row);
        }
        weapons->addObject(levels);
    }
    setSkillDtoArray(weapons);
}

void GameConfig::initGameSkillInfo()
{
    tables::traceBuilder("initGameSkillInfo");
    // Entry w stores the array of weapon w + 1. Setters and getters must stay in the same order
    // and hold kWeaponCount entries each, since the loop below indexes both by weapon; a larger
    // count without new entries would read past their ends.
    void (GameConfig::*setters[])(e2d::__Array*) = {
        &GameConfig::setSkill1Array, &GameConfig::setSkill2Array,
        &GameConfig::setSkill3Array, &GameConfig::setSkill4Array};
    e2d::__Array* (GameConfig::*getters[])() const = {
        &GameConfig::getSkill1Array, &GameConfig::getSkill2Array,
        &GameConfig::getSkill3Array, &GameConfig::getSkill4Array};
    // Each weapon gets a fresh array before its rows are added through the getter, so a second
    // call starts over instead of appending.
    for (int w = 0; w < tables::kWeaponCount; ++w) {
        (this->*setters[w])(e2d::__Array::create());
        for (int l = 0; l < tables::kWeaponLevels; ++l) {
            const tables::WeaponValueRow& src = tables::kWeaponValueRows[w][l];
            BulletPropertyDTO* row = BulletPropertyDTO::create();
            // For example w = 1, l = 0 gives weapon 2 at level 1 an attack of 60 and an ice time
            // of 4.
            row->setBulletAttack(src.attack);
            row->setBulletIceTime(src.iceTime);
            row->setBulletLevel(l + 1);
            (this->*getters[w])()->addObject(row);
        }
    }
}
