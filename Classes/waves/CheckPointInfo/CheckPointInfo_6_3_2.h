// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_632 : public GameWaveInfo {
public:
    static CheckPointInfo_632* create();
    CheckPointInfo_632() = default;
    ~CheckPointInfo_632() override;
    bool init() override;
    void initCheckPointInfo();
};
