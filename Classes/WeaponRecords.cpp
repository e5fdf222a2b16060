/*
 * Makes autoreleased weapon record rows; a caller that keeps one must retain it.
 */
#include "WeaponRecords.h"

UpgradeItemDTO* UpgradeItemDTO::create()
{
    auto* row = new UpgradeItemDTO();
    row->autorelease();
    return row;
}

UpgradeItemDTO::~UpgradeItemDTO()
{
    // The row holds a reference to each name and gives it up here.
    E2D_SAFE_RELEASE(m_SkillName);
    E2D_SAFE_RELEASE(m_SkillPNGName);
}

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
