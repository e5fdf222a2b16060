// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_311 : public GameWaveInfo {
public:
    static CheckPointInfo_311* create();
    CheckPointInfo_311() = default;
    ~CheckPointInfo_311() override;
    bool init() override;
    void initCheckPointInfo();
};
