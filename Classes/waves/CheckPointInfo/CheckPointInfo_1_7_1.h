// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_171 : public GameWaveInfo {
public:
    static CheckPointInfo_171* create();
    CheckPointInfo_171() = default;
    ~CheckPointInfo_171() override;
    bool init() override;
    void initCheckPointInfo();
};
