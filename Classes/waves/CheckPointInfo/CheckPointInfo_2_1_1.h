// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_211 : public GameWaveInfo {
public:
    static CheckPointInfo_211* create();
    CheckPointInfo_211() = default;
    ~CheckPointInfo_211() override;
    bool init() override;
    void initCheckPointInfo();
};
