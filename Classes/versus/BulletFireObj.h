#pragma once
// BulletFireObj: a shot of the opponent (projectile kind, the sender's shot number and its
// cannon angle), or, with only BulletID filled, a face-mask skill or power it started.
#include "base/Ref.h"
#include "data/tables/RecordProperty.h"

class BulletFireObj : public e2d::Ref {
public:
    static BulletFireObj* create();
    ~BulletFireObj() override = default;

    GAME_FIELD(int, BulletID)
    GAME_FIELD(int, BulletUDID)
    GAME_FIELD(float, CannonAngle)

public:
    // Every field 0; always true.
    virtual bool init();

protected:
    BulletFireObj() = default;
};
