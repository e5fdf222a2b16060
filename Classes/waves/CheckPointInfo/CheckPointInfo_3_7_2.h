// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_372 : public GameWaveInfo {
public:
    static CheckPointInfo_372* create();
    CheckPointInfo_372() = default;
    ~CheckPointInfo_372() override;
    bool init() override;
    void initCheckPointInfo();
};
