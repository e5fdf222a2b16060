#pragma once
// Time held apart from a target's own paused state. While a holder is set, every scheduler and
// action manager asks it about each target it would step; a held target neither runs nor counts
// time, whenever it was scheduled, and its paused state is never touched, so what the game
// paused or resumed meanwhile stays as the game left it.
#include "base/Ref.h"

namespace e2d {

class TimeHolder {
public:
    virtual ~TimeHolder() = default;
    // Main thread only; called for targets that are not paused.
    virtual bool holds(Ref* target) const = 0;
};

// The holder asked on each tick; null (the usual case) holds nothing. Not owned.
void setTimeHolder(const TimeHolder* holder);
const TimeHolder* timeHolder();

} // namespace e2d
