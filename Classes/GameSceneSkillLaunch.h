#pragma once
// The launch that the projectile skills share: each kind's own start, found by its type.
#include "GameScene.h"

template <class Kind> float GameScene::launchSkillShot(Kind* shot, bool snowVariant, bool furyVariant)
{
    shot->setPosition(skillLaunchPoint());
    const float angle = skillLaunchAngle();
    shot->start(angle);
    // The angle is read from the cannon again for each variant.
    if (snowVariant && m_GameMode == 1)
        shot->resetSnowBallModeAction(skillLaunchAngle());
    if (furyVariant && cannonInFury())
        shot->furyLineStart(skillLaunchAngle());
    registerSkillShot(shot);
    return angle;
}
