// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/online.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_PVP_1 : public GameWaveInfo {
public:
    static CheckPointInfo_PVP_1* create();
    CheckPointInfo_PVP_1() = default;
    ~CheckPointInfo_PVP_1() override;
    bool init() override;
    void initCheckPointInfo();
};
