// Written by tools/wave_plans/generate.py from tools/wave_plans/plans/campaign_ch5_ch6.txt;
// edit the generator or its data, not this file.
// clang-format off
#pragma once
#include "waves/GameWaveInfo.h"

class CheckPointInfo_552 : public GameWaveInfo {
public:
    static CheckPointInfo_552* create();
    CheckPointInfo_552() = default;
    ~CheckPointInfo_552() override;
    bool init() override;
    void initCheckPointInfo();
};
