// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_131 : public GameWaveInfo {
public:
    static CheckPointInfo_131* create();
    CheckPointInfo_131() = default;
    ~CheckPointInfo_131() override;
    bool init() override;
    void initCheckPointInfo();
};
