#pragma once
// The content node of the battle camera rig: carries the play field and the focus object.
#include "2d/Sprite.h"
#include "base/RefPtr.h"

namespace e2d {
class __Array;
}
class QLObject;

class QLScene : public e2d::Sprite {
public:
    E2D_CREATE_FUNC(QLScene)
    QLScene();
    ~QLScene() override;

    virtual QLObject* getFoucsSprite() { return _foucsSprite.get(); }
    virtual void setFoucsSprite(QLObject* sprite);
    virtual e2d::__Array* getObjectArray() { return _objectArray.get(); }
    virtual void setObjectArray(e2d::__Array* array);

private:
    e2d::RefPtr<QLObject> _foucsSprite;
    e2d::RefPtr<e2d::__Array> _objectArray;
};
