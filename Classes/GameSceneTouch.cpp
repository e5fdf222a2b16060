#include "GameScene.h"

// Aiming by touch is not built yet: the battle claims no touch.
bool GameScene::onTouchBegan(e2d::Touch* touch, e2d::Event* event)
{
    (void)touch;
    (void)event;
    return false;
}
void GameScene::onTouchMoved(e2d::Touch* touch, e2d::Event* event)
{
    (void)touch;
    (void)event;
}
void GameScene::onTouchEnded(e2d::Touch* touch, e2d::Event* event)
{
    (void)touch;
    (void)event;
}
void GameScene::onTouchCancelled(e2d::Touch* touch, e2d::Event* event)
{
    (void)touch;
    (void)event;
}
