// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_231 : public GameWaveInfo {
public:
    static CheckPointInfo_231* create();
    CheckPointInfo_231() = default;
    ~CheckPointInfo_231() override;
    bool init() override;
    void initCheckPointInfo();
};
