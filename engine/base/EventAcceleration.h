#pragma once
// One accelerometer sample and the event that carries it.
#include "base/Event.h"

namespace e2d {

// Acceleration in units of gravity along the interface's axes, with its time stamp.
class Acceleration : public Ref {
public:
    Acceleration() : x(0), y(0), z(0), timestamp(0) {}
    Acceleration(const Acceleration& other)
        : Ref(), x(other.x), y(other.y), z(other.z), timestamp(other.timestamp)
    {
    }
    Acceleration& operator=(const Acceleration& other)
    {
        x = other.x;
        y = other.y;
        z = other.z;
        timestamp = other.timestamp;
        return *this;
    }

    double x;
    double y;
    double z;
    double timestamp;
};

class EventAcceleration : public Event {
public:
    explicit EventAcceleration(const Acceleration& acc);

    const Acceleration& getAcceleration() const { return _acc; }

private:
    Acceleration _acc;
};

} // namespace e2d
