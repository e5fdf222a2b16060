#pragma once
// Holds the time of a screen beneath something that covers it: every node of a tree but one
// subtree gets no time from the schedulers and action managers while held, nodes added to the
// tree during the hold included, and goes on from where it stood when let go. The hold pauses
// and resumes nothing: what the game paused or resumed meanwhile stays as the game left it.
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
    // Lets go what `hold` held.
    void release();
    bool holds() const;

private:
    int _hold = 0;
};
