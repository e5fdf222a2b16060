#include "GameScene.h"

// Each projectile's own flight, landing and life rules, run by the hit pass after its walks;
// projectiles made here go into newBullets. Not built yet.
void GameScene::runBulletFieldRules(CannonBall* ball, float dt, e2d::__Array* newBullets)
{
    (void)ball;
    (void)dt;
    (void)newBullets;
}
