/*
 * Defines the constant record that the constructor hands to EndlessEntryPopup.
 */
#include "screens/SnowmanInfoLayer.h"

const EndlessEntryPopup::Mode SnowmanInfoLayer::kMode = {
    "SnowmanInfoLayer", 9, 9, 9, kGameType, "duobao_button_play_2.png", "duobao_button_play.png"};
