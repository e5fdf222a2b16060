#pragma once
// GameConfig_Opponent: what both fields of an online battle share about the match. The two
// devices number their shots alike without negotiating: before it reports a shot, the local
// field raises BulletUDID by one and sends the raised value.
#include "tables/RecordProperty.h"

class GameConfig_Opponent {
public:
    static GameConfig_Opponent* getInstance();
    virtual ~GameConfig_Opponent() = default;

    GAME_FIELD(int, BulletUDID)

protected:
    GameConfig_Opponent() = default;
};
