/*
 * Both kinds of weapon row are created autoreleased and without running init, so a row must be
 * retained or stored to last.
 */
#include "data/WeaponRecords.h"

UpgradeItemDTO* UpgradeItemDTO::create()
{
    auto* row = new UpgradeItemDTO();
    row->autorelease();
    return row;
}

UpgradeItemDTO::~UpgradeItemDTO() = default;

BulletPropertyDTO* BulletPropertyDTO::create()
{
    auto* row = new BulletPropertyDTO();
    row->autorelease();
    return row;
}

bool BulletPropertyDTO::init()
{
    setBulletAttack(0);
    setBulletIceTime(0);
    return true;
}
