// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_663 : public GameWaveInfo {
public:
    static CheckPointInfo_663* create();
    CheckPointInfo_663() = default;
    ~CheckPointInfo_663() override;
    bool init() override;
    void initCheckPointInfo();
};
