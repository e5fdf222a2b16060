#pragma once
// Holds the time of a screen beneath something that covers it: the actions and scheduled steps of
// every node of a tree but one stop where they are and go on from there when let go. What was
// already held by the game (a paused battle) stays held after the release.
#include <vector>

#include "base/RefPtr.h"

namespace e2d {
class Node;
}

class HeldTime {
public:
    HeldTime() = default;
    HeldTime(const HeldTime&) = delete;
    HeldTime& operator=(const HeldTime&) = delete;
    ~HeldTime();

    // Holds every node under `root` (itself included) but `spared` and its children. A tree
    // already held is let go first.
    void hold(e2d::Node* root, const e2d::Node* spared);
    // Lets go what `hold` stopped, and only that.
    void release();
    bool holds() const { return !_held.empty(); }

private:
    struct Held {
        e2d::RefPtr<e2d::Node> node;
        bool steps = false;
        bool actions = false;
    };
    void holdTree(e2d::Node* node, const e2d::Node* spared);

    std::vector<Held> _held;
};
