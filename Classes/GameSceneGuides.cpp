#include "GameScene.h"

// The start guides and the post-win awards are not built yet.
void GameScene::pickUpNewSkillSelector(int id) { (void)id; }
