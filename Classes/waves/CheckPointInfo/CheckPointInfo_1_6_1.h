// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_161 : public GameWaveInfo {
public:
    static CheckPointInfo_161* create();
    CheckPointInfo_161() = default;
    ~CheckPointInfo_161() override;
    bool init() override;
    void initCheckPointInfo();
};
