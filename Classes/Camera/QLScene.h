#pragma once
// The content node of the battle camera rig: carries the play field and the focus object.
#include "2d/Sprite.h"

namespace e2d {
class __Array;
}
class QLObject;

class QLScene : public e2d::Sprite {
public:
    E2D_CREATE_FUNC(QLScene)
    QLScene();
    ~QLScene() override;

    virtual QLObject* getFoucsSprite() { return _foucsSprite; }
    virtual void setFoucsSprite(QLObject* sprite);
    virtual e2d::__Array* getObjectArray() { return _objectArray; }
    virtual void setObjectArray(e2d::__Array* array);

private:
    QLObject* _foucsSprite;
    e2d::__Array* _objectArray;
};
