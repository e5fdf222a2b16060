/*
 * Enters the panel first, then lets the subclass fill its pictures.
 */
#include "meta/FaceMaskNotice.h"

void FaceMaskNotice::onEnter()
{
    ScenePanel::onEnter();
    initSkillInfo();
}
