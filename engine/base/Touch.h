#pragma once
// One finger from its begin to its end or cancel.
#include "base/Ref.h"
#include "math/Vec2.h"

namespace e2d {

class Touch : public Ref {
public:
    // How a layer receives touches: the whole list at once, or one touch at a time.
    enum class DispatchMode {
        ALL_AT_ONCE = 0,
        ONE_BY_ONE = 1,
    };

    Touch();
    virtual ~Touch();

    // Stores the slot id and the new position; the old position becomes the previous one,
    // and the first position ever stored is kept as the start point.
    void setTouchInfo(int id, float x, float y);

    // Positions in design units from the top-left corner of the viewport (y downwards).
    Vec2 getLocationInView() const { return _point; }
    Vec2 getPreviousLocationInView() const { return _prevPoint; }
    Vec2 getStartLocationInView() const { return _startPoint; }
    // The same positions in scene coordinates (origin bottom-left).
    Vec2 getLocation() const;
    Vec2 getPreviousLocation() const;
    Vec2 getStartLocation() const;
    Vec2 getDelta() const;

    int getID() const { return _id; }

    // How a view point becomes a scene point: the director's conversion, which the director
    // sets when it is made, as this layer cannot reach it. Unset, the view point is answered.
    using SceneConversion = Vec2 (*)(const Vec2& viewPoint);
    static void setSceneConversion(SceneConversion conversion);

private:
    int _id;
    bool _startPointCaptured;
    Vec2 _startPoint;
    Vec2 _point;
    Vec2 _prevPoint;
};

} // namespace e2d
