// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_322 : public GameWaveInfo {
public:
    static CheckPointInfo_322* create();
    CheckPointInfo_322() = default;
    ~CheckPointInfo_322() override;
    bool init() override;
    void initCheckPointInfo();
};
