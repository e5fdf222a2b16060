// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/air_force.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_HitAirForce_14 : public GameWaveInfo {
public:
    static CheckPointInfo_HitAirForce_14* create();
    CheckPointInfo_HitAirForce_14() = default;
    ~CheckPointInfo_HitAirForce_14() override;
    bool init() override;
};
