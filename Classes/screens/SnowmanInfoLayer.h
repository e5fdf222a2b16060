#pragma once
// The snowball mode's entry pop-up (root of "endless_point.sbi"): level record 9-9-9, game
// type 1.
#include "scenebuilder/LayerLoader.h"
#include "screens/EndlessEntryPopup.h"
#include "toolkit/ScreenLoader.h"

class SnowmanInfoLayer : public EndlessEntryPopup {
public:
    static constexpr int kGameType = 1;
    static const Mode kMode;

    E2D_CREATE_FUNC(SnowmanInfoLayer)

protected:
    SnowmanInfoLayer()
        : EndlessEntryPopup(kMode)
    {
    }
};

E2D_SCREEN_LOADER(SnowmanInfoLayer, LayerLoader)
