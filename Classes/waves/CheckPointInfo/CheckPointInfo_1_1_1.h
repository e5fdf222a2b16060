// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_111 : public GameWaveInfo {
public:
    static CheckPointInfo_111* create();
    CheckPointInfo_111() = default;
    ~CheckPointInfo_111() override;
    bool init() override;
    void initCheckPointInfo();
};
