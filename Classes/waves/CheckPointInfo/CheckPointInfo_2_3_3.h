// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_233 : public GameWaveInfo {
public:
    static CheckPointInfo_233* create();
    CheckPointInfo_233() = default;
    ~CheckPointInfo_233() override;
    bool init() override;
    void initCheckPointInfo();
};
