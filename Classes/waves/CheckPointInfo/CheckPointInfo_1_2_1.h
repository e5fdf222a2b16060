// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_121 : public GameWaveInfo {
public:
    static CheckPointInfo_121* create();
    CheckPointInfo_121() = default;
    ~CheckPointInfo_121() override;
    bool init() override;
    void initCheckPointInfo();
};
