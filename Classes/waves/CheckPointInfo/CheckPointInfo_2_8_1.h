// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_281 : public GameWaveInfo {
public:
    static CheckPointInfo_281* create();
    CheckPointInfo_281() = default;
    ~CheckPointInfo_281() override;
    bool init() override;
    void initCheckPointInfo();
};
