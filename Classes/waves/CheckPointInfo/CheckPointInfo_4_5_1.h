// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_451 : public GameWaveInfo {
public:
    static CheckPointInfo_451* create();
    CheckPointInfo_451() = default;
    ~CheckPointInfo_451() override;
    bool init() override;
    void initCheckPointInfo();
};
