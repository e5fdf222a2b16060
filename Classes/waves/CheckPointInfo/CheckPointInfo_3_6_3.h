// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_363 : public GameWaveInfo {
public:
    static CheckPointInfo_363* create();
    CheckPointInfo_363() = default;
    ~CheckPointInfo_363() override;
    bool init() override;
    void initCheckPointInfo();
};
