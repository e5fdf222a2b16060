// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_442 : public GameWaveInfo {
public:
    static CheckPointInfo_442* create();
    CheckPointInfo_442() = default;
    ~CheckPointInfo_442() override;
    bool init() override;
    void initCheckPointInfo();
};
