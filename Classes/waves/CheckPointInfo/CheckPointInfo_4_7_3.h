// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_473 : public GameWaveInfo {
public:
    static CheckPointInfo_473* create();
    CheckPointInfo_473() = default;
    ~CheckPointInfo_473() override;
    bool init() override;
    void initCheckPointInfo();
};
