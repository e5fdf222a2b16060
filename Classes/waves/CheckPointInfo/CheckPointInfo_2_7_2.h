// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_272 : public GameWaveInfo {
public:
    static CheckPointInfo_272* create();
    CheckPointInfo_272() = default;
    ~CheckPointInfo_272() override;
    bool init() override;
    void initCheckPointInfo();
};
