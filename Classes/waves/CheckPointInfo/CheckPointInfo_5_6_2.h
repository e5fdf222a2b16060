// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_562 : public GameWaveInfo {
public:
    static CheckPointInfo_562* create();
    CheckPointInfo_562() = default;
    ~CheckPointInfo_562() override;
    bool init() override;
    void initCheckPointInfo();
};
