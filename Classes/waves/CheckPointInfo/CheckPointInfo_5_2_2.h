// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_522 : public GameWaveInfo {
public:
    static CheckPointInfo_522* create();
    CheckPointInfo_522() = default;
    ~CheckPointInfo_522() override;
    bool init() override;
    void initCheckPointInfo();
};
