#pragma once
// The trees of nodes whose time is held (a screen beneath a cover): every node under a held root
// but those under its spared node gets no time from the schedulers and action managers, nodes
// added to the tree during the hold included. A hold never pauses or resumes a node.
#include <vector>

#include "base/RefPtr.h"
#include "base/TimeHolder.h"

namespace e2d {

class Node;

class HeldTrees : public TimeHolder {
public:
    static HeldTrees& instance();

    // Holds the tree of `root` (itself included) but `spared` and what lies under it. The
    // answer names the hold for `release`.
    int hold(Node* root, const Node* spared);
    // Ends a hold; an unknown id changes nothing.
    void release(int id);
    bool holding(int id) const;
    // The roots of the holds that stand, in the order they were made.
    std::vector<const Node*> roots() const;

    bool holds(Ref* target) const override;
    bool holdsNode(const Node* node) const;

private:
    HeldTrees() = default;
    struct Hold {
        int id;
        RefPtr<Node> root;
        // Kept alive only so that its address names no other node during the hold.
        RefPtr<Node> spared;
    };
    std::vector<Hold> _holds;
    int _lastId = 0;
};

} // namespace e2d
