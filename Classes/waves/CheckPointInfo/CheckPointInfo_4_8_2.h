// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_482 : public GameWaveInfo {
public:
    static CheckPointInfo_482* create();
    CheckPointInfo_482() = default;
    ~CheckPointInfo_482() override;
    bool init() override;
    void initCheckPointInfo();
};
