// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_613 : public GameWaveInfo {
public:
    static CheckPointInfo_613* create();
    CheckPointInfo_613() = default;
    ~CheckPointInfo_613() override;
    bool init() override;
    void initCheckPointInfo();
};
