// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_172 : public GameWaveInfo {
public:
    static CheckPointInfo_172* create();
    CheckPointInfo_172() = default;
    ~CheckPointInfo_172() override;
    bool init() override;
    void initCheckPointInfo();
};
