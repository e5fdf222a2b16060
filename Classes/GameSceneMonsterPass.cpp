#include "GameScene.h"

// The monster pass is not built yet.
void GameScene::monsterStateCheck(float dt) { (void)dt; }
