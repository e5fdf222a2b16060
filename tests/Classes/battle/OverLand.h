#pragma once
// Auto-fire that waits until a monster is over land, as a player after the air-force mode's
// money does: a flier downed over the water of the shore map drops its money into the sea.
#include "2d/Sprite.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "maps/Chapter_3.h"
#include "toolkit/NodeSupport.h"

namespace battletest {

// On the shore map, the auto-fire's in-range line moves to the shore (auto-aim takes the
// leftmost monster, so the shot goes to one over land); on other maps nothing changes.
inline void autoFireOverLandOnly(GameScene* battle)
{
    auto* shore = dynamic_cast<Chapter_3*>(battle->getChapterBg());
    if (shore && shore->landPoint && battle->getGame())
        battle->getGame()->flagPos.x = nodes::worldPosition(shore->landPoint).x;
}

} // namespace battletest
