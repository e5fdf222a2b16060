// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_223 : public GameWaveInfo {
public:
    static CheckPointInfo_223* create();
    CheckPointInfo_223() = default;
    ~CheckPointInfo_223() override;
    bool init() override;
    void initCheckPointInfo();
};
