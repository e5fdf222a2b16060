#pragma once
// A sprite with a map position: the battle camera's focus object.
#include "2d/Sprite.h"
#include "base/RefPtr.h"

class QLObject : public e2d::Sprite {
public:
    // Null when its image "CloseNormal.png" cannot be loaded.
    static QLObject* create();
    QLObject();
    ~QLObject() override;
    bool init() override;

    virtual e2d::Vec2 getMapPosition() { return _mapPosition; }
    virtual void setMapPosition(e2d::Vec2 position) { _mapPosition = position; }

    // A scheduler reference of the object's own (retained); the node's scheduler is left
    // untouched.
    void setScheduler(e2d::Scheduler* scheduler) override;
    e2d::Scheduler* getScheduler() override { return _objectScheduler.get(); }
    const e2d::Scheduler* getScheduler() const override { return _objectScheduler.get(); }

private:
    e2d::Vec2 _mapPosition;
    e2d::RefPtr<e2d::Scheduler> _objectScheduler;
};
