// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_182 : public GameWaveInfo {
public:
    static CheckPointInfo_182* create();
    CheckPointInfo_182() = default;
    ~CheckPointInfo_182() override;
    bool init() override;
    void initCheckPointInfo();
};
