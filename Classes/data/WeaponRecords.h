#pragma once
// The records of the two weapon tables: one upgrade row and one level's values.
#include "base/LegacyString.h"
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"

// One weapon-upgrade row: a weapon at one level, its picture and the price of the next level.
class UpgradeItemDTO : public e2d::Ref {
public:
    static UpgradeItemDTO* create();
    virtual ~UpgradeItemDTO();

    GAME_FIELD(int, SkillID)
    GAME_FIELD(int, SkillLevel)
    GAME_FIELD(int, LevelUpCost)
    GAME_FIELD_RETAIN(e2d::__String*, SkillName)
    GAME_FIELD_RETAIN(e2d::__String*, SkillPNGName)

protected:
    UpgradeItemDTO() = default;
};

// The values one weapon carries at one level.
class BulletPropertyDTO : public e2d::Ref {
public:
    // Every field 0; init is not run.
    static BulletPropertyDTO* create();
    virtual ~BulletPropertyDTO() = default;

    GAME_FIELD(float, BulletAttack)
    GAME_FIELD(float, BulletIceTime)
    GAME_FIELD(int, BulletLevel)

    virtual bool init();

protected:
    BulletPropertyDTO() = default;
};
