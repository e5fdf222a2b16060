// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_232 : public GameWaveInfo {
public:
    static CheckPointInfo_232* create();
    CheckPointInfo_232() = default;
    ~CheckPointInfo_232() override;
    bool init() override;
    void initCheckPointInfo();
};
