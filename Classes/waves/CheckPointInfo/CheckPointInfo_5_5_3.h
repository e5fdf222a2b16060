// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_553 : public GameWaveInfo {
public:
    static CheckPointInfo_553* create();
    CheckPointInfo_553() = default;
    ~CheckPointInfo_553() override;
    bool init() override;
    void initCheckPointInfo();
};
