/*
 * Shows a burst at triple size where a ball stands, or nothing when it has no parent.
 */
#include "battle/CannonBall.h"
#include "battle/GameScene.h"

void GameScene::addBigBombEffect(CannonBall* ball)
{
    FrameEffect burst{"bigBullet_Bomb_%d.png", 1, 17, 0.05f, false};
    burst.scale = 3.0f;
    burst.anchor = e2d::Vec2(0.5f, 0.2f);
    if (ball->getParent())
        showFrameEffect(burst, ball->getParent(), ball->getPosition(), 500);
}
