#pragma once
// What the skills and the face-mask powers share: the projectiles' launch (each kind's own
// start, found by its type) and the walk over the skill buttons.
#include "base/LegacyArray.h"
#include "battle/GameScene.h"
#include "screens/SkillBtn.h"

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

template <class Visit> void GameScene::eachSkillButton(Visit visit)
{
    for (ssize_t i = 0; m_SkillBtnArray && i < m_SkillBtnArray->count(); ++i) {
        auto* button = dynamic_cast<SkillBtn*>(m_SkillBtnArray->getObjectAtIndex(i));
        if (!button)
            break;
        visit(button);
    }
}
