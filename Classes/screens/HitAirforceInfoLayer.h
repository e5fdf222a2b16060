#pragma once
// The air-force mode's entry pop-up (root of "endless_point_2.sbi"): level record 8-9-8, game
// type 3.
#include "scenebuilder/LayerLoader.h"
#include "screens/EndlessEntryPopup.h"
#include "toolkit/ScreenLoader.h"

class HitAirforceInfoLayer : public EndlessEntryPopup {
public:
    static constexpr int kGameType = 3;
    static const Mode kMode;

    E2D_CREATE_FUNC(HitAirforceInfoLayer)

protected:
    HitAirforceInfoLayer()
        : EndlessEntryPopup(kMode)
    {
    }
};

E2D_SCREEN_LOADER(HitAirforceInfoLayer, LayerLoader)
