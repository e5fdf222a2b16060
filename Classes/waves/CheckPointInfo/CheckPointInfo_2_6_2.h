// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_262 : public GameWaveInfo {
public:
    static CheckPointInfo_262* create();
    CheckPointInfo_262() = default;
    ~CheckPointInfo_262() override;
    bool init() override;
    void initCheckPointInfo();
};
