/*
 * Gives the hit pass and its bomb effects empty bodies, so calling them changes nothing and
 * removes no node.
 */
#include "GameScene.h"

// The hit pass is not built yet.
void GameScene::cannonBallCheck(float dt) { (void)dt; }
void GameScene::addDiedBulletArray(e2d::Ref* bullet) { (void)bullet; }
void GameScene::playHitEft() { }
void GameScene::addNormalBombEffect(e2d::Node* bullet) { (void)bullet; }
void GameScene::addIceBombEffect(e2d::Node* bullet) { (void)bullet; }
void GameScene::removeFromParent(e2d::Node* node) { (void)node; }
