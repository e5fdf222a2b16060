/*
 * Hands out one shared instance, built on the first call.
 */
#include "GameConfig_Opponent.h"

GameConfig_Opponent* GameConfig_Opponent::getInstance()
{
    static GameConfig_Opponent shared;
    return &shared;
}
