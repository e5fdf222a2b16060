#include "Camera/QLScene.h"

#include "Camera/QLObject.h"
#include "base/LegacyArray.h"

QLScene::QLScene() : _foucsSprite(nullptr), _objectArray(nullptr) {}

QLScene::~QLScene()
{
    if (_foucsSprite) _foucsSprite->release();
    if (_objectArray) _objectArray->release();
}

void QLScene::setFoucsSprite(QLObject* sprite)
{
    if (sprite == _foucsSprite) return;
    if (sprite) sprite->retain();
    if (_foucsSprite) _foucsSprite->release();
    _foucsSprite = sprite;
}

void QLScene::setObjectArray(e2d::__Array* array)
{
    if (array == _objectArray) return;
    if (array) array->retain();
    if (_objectArray) _objectArray->release();
    _objectArray = array;
}
