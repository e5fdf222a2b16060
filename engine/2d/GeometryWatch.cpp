#include "2d/GeometryWatch.h"

#include <cstddef>
#include <vector>

namespace e2d {

namespace geometrywatch {

bool g_open = false;

namespace {

// An open-addressed set of node addresses with their groups: a pass watches a few hundred
// nodes and looks one up on every change while it is open.
struct WatchSlot {
    const Node* node = nullptr;
    std::uint8_t groups = 0;
};

std::vector<WatchSlot> s_watchSlots;
// The slots in use, one entry each (so also the count watched), so a closing pass empties those
// alone: the table is sized for the busiest pass, and emptying all of it at every frame's close
// swept 16 KB or more through the cache.
std::vector<std::uint32_t> s_usedSlots;
int s_openPasses = 0;
std::uint64_t s_groupCounts[kGroups] = {};

std::size_t watchSlotOf(const Node* node, std::size_t mask)
{
    auto key = reinterpret_cast<std::uintptr_t>(node);
    key ^= key >> 17;
    key *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(key >> 20) & mask;
}

WatchSlot* findWatchSlot(const Node* node)
{
    if (s_watchSlots.empty())
        return nullptr;
    const std::size_t mask = s_watchSlots.size() - 1;
    for (std::size_t i = watchSlotOf(node, mask);; i = (i + 1) & mask) {
        WatchSlot& slot = s_watchSlots[i];
        if (slot.node == node)
            return &slot;
        if (!slot.node)
            return nullptr;
    }
}

void growWatchSlots()
{
    std::vector<WatchSlot> old;
    old.swap(s_watchSlots);
    s_watchSlots.assign(old.empty() ? 1024 : old.size() * 2, WatchSlot());
    const std::size_t mask = s_watchSlots.size() - 1;
    s_usedSlots.clear();
    for (const WatchSlot& slot : old) {
        if (!slot.node)
            continue;
        std::size_t i = watchSlotOf(slot.node, mask);
        while (s_watchSlots[i].node)
            i = (i + 1) & mask;
        s_watchSlots[i] = slot;
        s_usedSlots.push_back(static_cast<std::uint32_t>(i));
    }
}

} // namespace

void open()
{
    ++s_openPasses;
    g_open = true;
}

void close()
{
    if (s_openPasses == 0 || --s_openPasses > 0)
        return;
    g_open = false;
    for (std::uint32_t i : s_usedSlots)
        s_watchSlots[i] = WatchSlot();
    s_usedSlots.clear();
}

bool watch(const Node* node, int group)
{
    if (!g_open || !node || group < 0 || group >= kGroups)
        return false;
    const auto bit = static_cast<std::uint8_t>(1u << group);
    if (WatchSlot* slot = findWatchSlot(node)) {
        slot->groups |= bit;
        return true;
    }
    // At most half full, so a probe always ends at an empty slot.
    if ((s_usedSlots.size() + 1) * 2 > s_watchSlots.size())
        growWatchSlots();
    const std::size_t mask = s_watchSlots.size() - 1;
    std::size_t i = watchSlotOf(node, mask);
    while (s_watchSlots[i].node)
        i = (i + 1) & mask;
    s_watchSlots[i].node = node;
    s_watchSlots[i].groups = bit;
    s_usedSlots.push_back(static_cast<std::uint32_t>(i));
    return true;
}

std::uint64_t count(int group) { return group >= 0 && group < kGroups ? s_groupCounts[group] : 0; }

void noteChange(const Node* node)
{
    const WatchSlot* slot = findWatchSlot(node);
    if (!slot)
        return;
    for (int group = 0; group < kGroups; ++group)
        s_groupCounts[group] += (slot->groups >> group) & 1u;
}

} // namespace geometrywatch

} // namespace e2d
