#include "2d/HeldTrees.h"

#include <algorithm>

#include "2d/Node.h"

namespace e2d {

HeldTrees& HeldTrees::instance()
{
    static HeldTrees trees;
    return trees;
}

int HeldTrees::hold(Node* root, const Node* spared)
{
    if (!root)
        return 0;
    _holds.push_back({++_lastId, RefPtr<Node>(root), RefPtr<Node>(const_cast<Node*>(spared))});
    setTimeHolder(this);
    return _lastId;
}

void HeldTrees::release(int id)
{
    auto it = std::find_if(_holds.begin(), _holds.end(), [id](const Hold& h) { return h.id == id; });
    if (it == _holds.end())
        return;
    // Moved out first: letting go of the last reference destroys a node, which may ask again.
    Hold gone = std::move(*it);
    _holds.erase(it);
    if (_holds.empty())
        setTimeHolder(nullptr);
}

bool HeldTrees::holding(int id) const
{
    return std::any_of(_holds.begin(), _holds.end(), [id](const Hold& h) { return h.id == id; });
}

std::vector<const Node*> HeldTrees::roots() const
{
    std::vector<const Node*> out;
    for (const Hold& hold : _holds)
        out.push_back(hold.root.get());
    return out;
}

bool HeldTrees::holds(Ref* target) const
{
    if (_holds.empty())
        return false;
    const Node* node = dynamic_cast<const Node*>(target);
    return node && holdsNode(node);
}

bool HeldTrees::holdsNode(const Node* node) const
{
    for (const Hold& hold : _holds) {
        // Up from the node: the spared node met first lets it run, the root met first holds it.
        for (const Node* up = node; up; up = up->getParent()) {
            if (up == hold.spared.get())
                break;
            if (up == hold.root.get())
                return true;
        }
    }
    return false;
}

} // namespace e2d
