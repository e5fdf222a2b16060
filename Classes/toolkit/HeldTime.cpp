#include "toolkit/HeldTime.h"

#include "2d/HeldTrees.h"

HeldTime::~HeldTime() { release(); }

void HeldTime::hold(e2d::Node* root, const e2d::Node* spared)
{
    // Held first: the release may drop the last hold on a root the game has removed meanwhile.
    const int previous = _hold;
    _hold = e2d::HeldTrees::instance().hold(root, spared);
    e2d::HeldTrees::instance().release(previous);
}

void HeldTime::release()
{
    const int hold = _hold;
    _hold = 0;
    e2d::HeldTrees::instance().release(hold);
}

bool HeldTime::holds() const { return _hold != 0 && e2d::HeldTrees::instance().holding(_hold); }
