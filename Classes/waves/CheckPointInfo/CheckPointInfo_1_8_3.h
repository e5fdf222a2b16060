// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch1_ch4_authored.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_183 : public GameWaveInfo {
public:
    static CheckPointInfo_183* create();
    CheckPointInfo_183() = default;
    ~CheckPointInfo_183() override;
    bool init() override;
    void initCheckPointInfo();
};
