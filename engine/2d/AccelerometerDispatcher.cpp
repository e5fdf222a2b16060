/*
 * Turns each raw sample into an acceleration event along the interface's axes. A sample is copied
 * into the one shared Acceleration, its x and y are rotated there for the current orientation, and
 * an event built from the result goes to the Director's event dispatcher.
 */
#include "2d/AccelerometerDispatcher.h"

#include "2d/Director.h"
#include "2d/EventDispatcher.h"
#include "base/Log.h"

namespace e2d {

AccelerometerDispatcher::AccelerometerDispatcher()
    : _acceleration(new Acceleration()), _enabled(false), _interval(0), _orientation(ORIENTATION_LANDSCAPE_RIGHT)
{
}

AccelerometerDispatcher::~AccelerometerDispatcher() { delete _acceleration; }

AccelerometerDispatcher* AccelerometerDispatcher::sharedAccelerometerDispatcher()
{
    // Lives until the process ends.
    static AccelerometerDispatcher* instance = new AccelerometerDispatcher();
    return instance;
}

void AccelerometerDispatcher::accelerometer(const AccelerometerSample& sample)
{
    // Leaving before the copy keeps the last accepted sample's values in getLastAcceleration().
    if (!_enabled) return;

    _acceleration->x = sample.x;
    _acceleration->y = sample.y;
    _acceleration->z = sample.z;
    _acceleration->timestamp = sample.timestamp;

    // The cases overwrite x before they compute y, so the raw x is kept here. In landscape right,
    // a raw (0.25, -1) becomes (1, 0.25).
    const double tmp = _acceleration->x;
    int orientation = _orientation;
    if (orientation < ORIENTATION_PORTRAIT || orientation > ORIENTATION_LANDSCAPE_LEFT) {
        // An undetermined orientation must not stop the program: treat it as landscape.
        log("AccelerometerDispatcher: unknown interface orientation %d, using landscape", orientation);
        // Only the local copy is replaced; the stored orientation stays, so each further sample
        // logs again.
        orientation = ORIENTATION_LANDSCAPE_RIGHT;
    }
    switch (orientation) {
    case ORIENTATION_LANDSCAPE_RIGHT:
        _acceleration->x = -_acceleration->y;
        _acceleration->y = tmp;
        break;
    case ORIENTATION_LANDSCAPE_LEFT:
        _acceleration->x = _acceleration->y;
        _acceleration->y = -tmp;
        break;
    case ORIENTATION_PORTRAIT_UPSIDE_DOWN:
        _acceleration->x = -_acceleration->y;
        _acceleration->y = -tmp;
        break;
    case ORIENTATION_PORTRAIT:
    default:
        break;
    }

    EventAcceleration event(*_acceleration);
    Director::getInstance()->getEventDispatcher()->dispatchEvent(&event);
}

} // namespace e2d
