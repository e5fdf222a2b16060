#include "toolkit/HeldTime.h"

#include "2d/ActionManager.h"
#include "2d/Node.h"
#include "base/Scheduler.h"

// Out of line: the held nodes' references are let go where Node is a whole type.
HeldTime::~HeldTime() { release(); }

void HeldTime::hold(e2d::Node* root, const e2d::Node* spared)
{
    // The release may drop the last hold on a root the game has removed meanwhile.
    e2d::RefPtr<e2d::Node> kept(root);
    release();
    if (root)
        holdTree(root, spared);
}

void HeldTime::holdTree(e2d::Node* node, const e2d::Node* spared)
{
    if (node == spared)
        return;
    Held held;
    e2d::Scheduler* scheduler = node->getScheduler();
    e2d::ActionManager* actions = node->getActionManager();
    if (scheduler && !scheduler->isTargetPaused(node)) {
        scheduler->pauseTarget(node);
        held.steps = true;
    }
    if (actions && !actions->isTargetPaused(node)) {
        actions->pauseTarget(node);
        held.actions = true;
    }
    if (held.steps || held.actions) {
        held.node = node;
        _held.push_back(std::move(held));
    }
    for (e2d::Node* child : node->getChildren())
        holdTree(child, spared);
}

void HeldTime::release()
{
    std::vector<Held> held;
    held.swap(_held);
    for (Held& one : held) {
        if (one.steps)
            if (e2d::Scheduler* scheduler = one.node->getScheduler())
                scheduler->resumeTarget(one.node.get());
        if (one.actions)
            if (e2d::ActionManager* actions = one.node->getActionManager())
                actions->resumeTarget(one.node.get());
    }
}
