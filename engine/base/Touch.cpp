/*
 * Tracks a touch's start, previous and current points in view coordinates, converting them to
 * scene coordinates only when asked, through one conversion shared by all touches.
 */
#include "base/Touch.h"

namespace e2d {

namespace {

Touch::SceneConversion g_sceneConversion = nullptr;

Vec2 toScene(const Vec2& viewPoint) { return g_sceneConversion ? g_sceneConversion(viewPoint) : viewPoint; }

} // namespace

void Touch::setSceneConversion(SceneConversion conversion) { g_sceneConversion = conversion; }

Touch::Touch() : _id(0), _startPointCaptured(false) {}

Touch::~Touch() {}

void Touch::setTouchInfo(int id, float x, float y)
{
    _id = id;
    // Must precede the overwrite of _point, or the previous position would equal the new one.
    _prevPoint = _point;
    _point.x = x;
    _point.y = y;
    if (!_startPointCaptured) {
        _startPoint = _point;
        _startPointCaptured = true;
    }
}

Vec2 Touch::getLocation() const { return toScene(_point); }

Vec2 Touch::getPreviousLocation() const { return toScene(_prevPoint); }

Vec2 Touch::getStartLocation() const { return toScene(_startPoint); }

// Subtracts after converting both ends, so the movement follows the scene's axes.
Vec2 Touch::getDelta() const { return getLocation() - getPreviousLocation(); }

} // namespace e2d
