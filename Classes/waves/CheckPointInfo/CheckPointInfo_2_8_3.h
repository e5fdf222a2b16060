// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_283 : public GameWaveInfo {
public:
    static CheckPointInfo_283* create();
    CheckPointInfo_283() = default;
    ~CheckPointInfo_283() override;
    bool init() override;
    void initCheckPointInfo();
};
