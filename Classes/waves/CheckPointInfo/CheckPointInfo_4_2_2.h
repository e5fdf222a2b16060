// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_422 : public GameWaveInfo {
public:
    static CheckPointInfo_422* create();
    CheckPointInfo_422() = default;
    ~CheckPointInfo_422() override;
    bool init() override;
    void initCheckPointInfo();
};
