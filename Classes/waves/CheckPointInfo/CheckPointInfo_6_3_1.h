// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_631 : public GameWaveInfo {
public:
    static CheckPointInfo_631* create();
    CheckPointInfo_631() = default;
    ~CheckPointInfo_631() override;
    bool init() override;
    void initCheckPointInfo();
};
