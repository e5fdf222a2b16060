// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_313 : public GameWaveInfo {
public:
    static CheckPointInfo_313* create();
    CheckPointInfo_313() = default;
    ~CheckPointInfo_313() override;
    bool init() override;
    void initCheckPointInfo();
};
