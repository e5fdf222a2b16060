/*
 * Puts the memory pool behind the actions under mixed load, first with raw blocks and then with
 * real actions of several classes. The raw test fills each live block with its own byte and checks
 * at the end that no other block has written over it. The second test keeps some of the actions it
 * makes and checks that their durations and clones are still right.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <vector>

#include "2d/ActionInterval.h"
#include "2d/ActionPool.h"
#include "base/AutoreleasePool.h"
#include "base/RefPtr.h"

using namespace e2d;

namespace {

struct Block {
    unsigned char* bytes;
    // Kept because release needs the size that was asked for, not just the address.
    std::size_t size;
    unsigned char fill;
};

// The ranges are half open, so blocks that merely touch do not count: bytes 0 to 16 and 16 to 32
// are apart.
bool overlaps(const Block& a, const Block& b) { return a.bytes < b.bytes + b.size && b.bytes < a.bytes + a.size; }

} // namespace

// Sizes across the pool's classes, the class edges and the sizes past its largest.
TEST(ActionPoolTest, LiveBlocksOfEverySizeAreAlignedApartAndKeepTheirBytes)
{
    const std::size_t sizes[] = {
        1, 8, 15, 16, 17, 31, 32, 33, 72, 80, 96, 104, 112, 128, 200, 255, 256, 257, 511, 512, 513, 1000, 70000};
    // A fixed seed, so that a failing run can be repeated.
    std::mt19937 random(7);
    std::vector<Block> live;
    for (int round = 0; round < 40; ++round) {
        for (std::size_t size : sizes) {
            auto* bytes = static_cast<unsigned char*>(actionpool::allocate(size));
            ASSERT_NE(bytes, nullptr);
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0u) << size;
            const auto fill = static_cast<unsigned char>(random());
            std::memset(bytes, fill, size);
            live.push_back({bytes, size, fill});
        }
        // Free about a third, in no order, so later rounds take memory handed back.
        std::shuffle(live.begin(), live.end(), random);
        // The first round has 23 blocks, keeps 15 and frees 8; the second starts from those 15.
        const std::size_t keep = live.size() * 2 / 3;
        for (std::size_t i = keep; i < live.size(); ++i)
            actionpool::release(live[i].bytes, live[i].size);
        live.resize(keep);
    }
    // With the blocks in address order, comparing neighbours is enough: a block that reached into
    // a later one would also reach into the one right after it.
    std::sort(live.begin(), live.end(), [](const Block& a, const Block& b) { return a.bytes < b.bytes; });
    for (std::size_t i = 0; i < live.size(); ++i) {
        const Block& block = live[i];
        EXPECT_TRUE(
            std::all_of(block.bytes, block.bytes + block.size, [&](unsigned char c) { return c == block.fill; }))
            << "a block of " << block.size << " bytes was written by another";
        if (i + 1 < live.size()) {
            EXPECT_FALSE(overlaps(block, live[i + 1])) << block.size << " and " << live[i + 1].size;
        }
    }
    for (const Block& block : live)
        actionpool::release(block.bytes, block.size);
    // Null is accepted whatever size comes with it.
    actionpool::release(nullptr, 16);
}

// Actions of different classes made and freed in turn: each is freed with its own size, so
// memory freed by one class never comes back too small for another.
TEST(ActionPoolTest, ActionsMadeAndFreedInTurnKeepTheirValues)
{
    std::vector<RefPtr<FiniteTimeAction>> kept;
    for (int n = 0; n < 300; ++n) {
        const float d = 0.01f * static_cast<float>(n + 1);
        FiniteTimeAction* made = nullptr;
        switch (n % 4) {
        case 0: made = DelayTime::create(d); break;
        case 1: made = MoveBy::create(d, Vec2(static_cast<float>(n), 1)); break;
        case 2: made = Sequence::createWithTwoActions(DelayTime::create(d), ScaleTo::create(d, 2.0f)); break;
        default: made = Spawn::createWithTwoActions(FadeTo::create(d, 10), RotateBy::create(d * 2, 5.0f)); break;
        }
        kept.emplace_back(made);
        if (n % 3 == 0)
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(kept.size() / 2));
    }
    // Until here the autorelease pool has a reference to each action as well; afterwards the list
    // is the sole owner, hence the count of 1.
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
    for (const auto& action : kept) {
        ASSERT_EQ(action->getReferenceCount(), 1u);
        EXPECT_GT(action->getDuration(), 0.0f);
        EXPECT_EQ(action->clone()->getDuration(), action->getDuration());
    }
}
