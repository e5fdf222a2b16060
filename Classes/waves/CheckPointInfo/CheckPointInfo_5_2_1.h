// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_521 : public GameWaveInfo {
public:
    static CheckPointInfo_521* create();
    CheckPointInfo_521() = default;
    ~CheckPointInfo_521() override;
    bool init() override;
    void initCheckPointInfo();
};
