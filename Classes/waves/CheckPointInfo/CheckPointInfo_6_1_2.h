// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_612 : public GameWaveInfo {
public:
    static CheckPointInfo_612* create();
    CheckPointInfo_612() = default;
    ~CheckPointInfo_612() override;
    bool init() override;
    void initCheckPointInfo();
};
