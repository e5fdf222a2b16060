// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_431 : public GameWaveInfo {
public:
    static CheckPointInfo_431* create();
    CheckPointInfo_431() = default;
    ~CheckPointInfo_431() override;
    bool init() override;
    void initCheckPointInfo();
};
