/*
 * Keeps the focus sprite and the object array, owning one reference to each until destruction.
 */
#include "Camera/QLScene.h"

#include "Camera/QLObject.h"
#include "Camera/RetainedField.h"
#include "base/LegacyArray.h"

// Both must start null, since assignRetained releases whatever the field held.
QLScene::QLScene() : _foucsSprite(nullptr), _objectArray(nullptr) {}

QLScene::~QLScene()
{
    if (_foucsSprite) _foucsSprite->release();
    if (_objectArray) _objectArray->release();
}

void QLScene::setFoucsSprite(QLObject* sprite) { assignRetained(_foucsSprite, sprite); }

void QLScene::setObjectArray(e2d::__Array* array) { assignRetained(_objectArray, array); }
