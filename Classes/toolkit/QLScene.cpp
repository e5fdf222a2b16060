/*
 * Both setters store into RefPtr members, so the scene shares ownership of the focus sprite and
 * the array.
 */
#include "toolkit/QLScene.h"

#include "base/LegacyArray.h"
#include "base/RefPtr.h"
#include "toolkit/QLObject.h"

QLScene::QLScene()
    : _foucsSprite(nullptr)
    , _objectArray(nullptr)
{
}

QLScene::~QLScene() = default;

void QLScene::setFoucsSprite(QLObject* sprite) { _foucsSprite = sprite; }

void QLScene::setObjectArray(e2d::__Array* array) { _objectArray = array; }
