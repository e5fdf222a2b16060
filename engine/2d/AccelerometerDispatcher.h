#pragma once
// Turns accelerometer samples into acceleration events along the interface's axes.
// A desktop has no motion sensor: the platform layer (or a test) feeds samples in.
#include "base/EventAcceleration.h"

namespace e2d {

// One raw sample in units of gravity, device axes.
struct AccelerometerSample {
    double x;
    double y;
    double z;
    double timestamp;
};

class AccelerometerDispatcher {
public:
    // Interface orientations, as the platform numbers them.
    enum Orientation {
        ORIENTATION_UNKNOWN = 0,
        ORIENTATION_PORTRAIT = 1,
        ORIENTATION_PORTRAIT_UPSIDE_DOWN = 2,
        ORIENTATION_LANDSCAPE_RIGHT = 3,
        ORIENTATION_LANDSCAPE_LEFT = 4,
    };

    static AccelerometerDispatcher* sharedAccelerometerDispatcher();

    // While off, samples are not delivered.
    void setAccelerometerEnabled(bool enabled) { _enabled = enabled; }
    bool isAccelerometerEnabled() const { return _enabled; }
    // The update interval the sample source is asked for, in seconds.
    void setAccelerometerInterval(float interval) { _interval = interval; }
    float getAccelerometerInterval() const { return _interval; }

    // The orientation samples are rotated by; landscape unless the platform says otherwise.
    void setInterfaceOrientation(int orientation) { _orientation = orientation; }
    int getInterfaceOrientation() const { return _orientation; }

    // One sample from the source: rotated and dispatched when enabled.
    void accelerometer(const AccelerometerSample& sample);

    const Acceleration& getLastAcceleration() const { return *_acceleration; }

private:
    AccelerometerDispatcher();
    ~AccelerometerDispatcher();

    Acceleration* _acceleration;
    bool _enabled;
    float _interval;
    int _orientation;
};

} // namespace e2d
