/*
 * Gives the spawning calls empty bodies: their arguments are dropped, so no monster, boss or chick
 * enters the field through them.
 */
#include "GameScene.h"

// Spawning is not built yet.
void GameScene::addMonsterCheck(float dt) { (void)dt; }
void GameScene::addMonster(int type, int id, int udid)
{
    (void)type;
    (void)id;
    (void)udid;
}
void GameScene::addBOSS(int type, int id)
{
    (void)type;
    (void)id;
}
void GameScene::addChickMonster(e2d::Node* node) { (void)node; }
void GameScene::addChickMonsterSelector(e2d::Vec2 position, int udid)
{
    (void)position;
    (void)udid;
}
