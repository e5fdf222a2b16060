// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_253 : public GameWaveInfo {
public:
    static CheckPointInfo_253* create();
    CheckPointInfo_253() = default;
    ~CheckPointInfo_253() override;
    bool init() override;
    void initCheckPointInfo();
};
