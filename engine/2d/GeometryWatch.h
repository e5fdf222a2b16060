#pragma once
// The geometry watch: a pass that keeps world-space boxes from one hit test to the next names
// the nodes those boxes come from. A change of a watched node's transform, size or parent
// advances the count of each group that watches it, so a box taken at one count still holds
// while that count stays. Nodes are watched only while a pass is open; outside one a node's
// change costs a test of one flag.
#include <cstdint>

namespace e2d {

class Node;

namespace geometrywatch {

constexpr int kGroups = 2;

// A pass opens and closes the watch; the watched nodes are forgotten when the last pass closes
// (the counts go on).
void open();
void close();
// The node joins the group (0 or 1) until the watch closes; false when no pass is open.
bool watch(const Node* node, int group);
std::uint64_t count(int group);

// Set while a pass is open: the node's own check before it reports a change.
extern bool g_open;
// Called by the node whenever its transform, size or parent changes.
void noteChange(const Node* node);
inline void noteIfWatching(const Node* node)
{
    if (g_open)
        noteChange(node);
}

} // namespace geometrywatch

} // namespace e2d
