// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "GameWaveInfo.h"

class CheckPointInfo_362 : public GameWaveInfo {
public:
    static CheckPointInfo_362* create();
    CheckPointInfo_362() = default;
    ~CheckPointInfo_362() override;
    bool init() override;
};
