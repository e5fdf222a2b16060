// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_623 : public GameWaveInfo {
public:
    static CheckPointInfo_623* create();
    CheckPointInfo_623() = default;
    ~CheckPointInfo_623() override;
    bool init() override;
    void initCheckPointInfo();
};
