// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_141 : public GameWaveInfo {
public:
    static CheckPointInfo_141* create();
    CheckPointInfo_141() = default;
    ~CheckPointInfo_141() override;
    bool init() override;
    void initCheckPointInfo();
};
