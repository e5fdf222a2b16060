// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_252 : public GameWaveInfo {
public:
    static CheckPointInfo_252* create();
    CheckPointInfo_252() = default;
    ~CheckPointInfo_252() override;
    bool init() override;
    void initCheckPointInfo();
};
