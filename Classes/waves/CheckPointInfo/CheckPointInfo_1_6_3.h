// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_163 : public GameWaveInfo {
public:
    static CheckPointInfo_163* create();
    CheckPointInfo_163() = default;
    ~CheckPointInfo_163() override;
    bool init() override;
    void initCheckPointInfo();
};
