// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/endless.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_Endless_6 : public GameWaveInfo {
public:
    static CheckPointInfo_Endless_6* create();
    CheckPointInfo_Endless_6() = default;
    ~CheckPointInfo_Endless_6() override;
    bool init() override;
    void initCheckPointInfo();
};
