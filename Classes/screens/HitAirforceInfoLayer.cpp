/*
 * Supplies the constant record that the constructor hands to the shared entry pop-up.
 */
#include "screens/HitAirforceInfoLayer.h"

const EndlessEntryPopup::Mode HitAirforceInfoLayer::kMode = {
    "HitAirforceInfoLayer", 8, 9, 8, kGameType, "duobao_2_button_play_2.png", "duobao_2_button_play_1.png"};
