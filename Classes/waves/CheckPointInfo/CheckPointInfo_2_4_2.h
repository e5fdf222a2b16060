// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_242 : public GameWaveInfo {
public:
    static CheckPointInfo_242* create();
    CheckPointInfo_242() = default;
    ~CheckPointInfo_242() override;
    bool init() override;
    void initCheckPointInfo();
};
