/*
 * Checks the pooled allocator from its raw requests up to its counted arrays. Most tests go
 * through the shared pools behind malloc and free, and one builds a pool of its own to watch it
 * grow. The pool that served a block is read from the header in front of it, so that check depends
 * on the header layout.
 */
#include <gtest/gtest.h>
#include <thread>
#include <vector>
#include "realtime/common/MemoryManagement.h"

using namespace Relay::Common;
using namespace Relay::Common::MemoryManagement;
using Internal::MemoryPool;
using Internal::MemoryPoolManager;

namespace {
// Valid only for a block that came from a pool and has not been freed.
MemoryPool* ownerOf(void* p)
{
	// The pool block header (next, pool) sits before the size header.
	void** header = reinterpret_cast<void**>(static_cast<unsigned char*>(p) - 8) - 2;
	return static_cast<MemoryPool*>(header[1]);
}
}

TEST(MemoryManagement, getLog2Table)
{
	// The result is rounded down, so 255 gives 7 and 256 gives 8; zero has no logarithm and gives
	// -1.
	struct { uint64_t v; int log; } cases[] = {{0, -1}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {255, 7}, {256, 8},
		{uint64_t(1) << 32, 32}, {~uint64_t(0), 63}};
	for(auto& c : cases)
		EXPECT_EQ(Helpers::MathHelper::getLog2(c.v), c.log) << c.v;
}

TEST(MemoryManagement, requestsGoToTheRightPool)
{
	MemoryPoolManager& m = MemoryPoolManager::get();
	void* zero = Internal::Interface::malloc(0);
	// The 8-byte size header counts towards the block: 0 + 8 is 2^3, pool 3, and 32760 + 8 is
	// 2^15, pool 15.
	EXPECT_EQ(ownerOf(zero), &m.pool(3));
	void* largestPooled = Internal::Interface::malloc(32760);
	EXPECT_EQ(ownerOf(largestPooled), &m.pool(15));
	Internal::Interface::free(zero);
	Internal::Interface::free(largestPooled);
	// One byte more bypasses the pools and is still freed correctly (the sanitizer checks).
	void* big = Internal::Interface::malloc(32761);
	static_cast<unsigned char*>(big)[32760] = 1;
	Internal::Interface::free(big);
	Internal::Interface::free(nullptr);
}

TEST(MemoryManagement, freedBlockIsReusedFirst)
{
	void* a = Internal::Interface::malloc(100);
	Internal::Interface::free(a);
	void* b = Internal::Interface::malloc(100);
	EXPECT_EQ(a, b);
	Internal::Interface::free(b);
}

TEST(MemoryManagement, singleBlockPoolGrowsByDoubling)
{
	MemoryPool pool;
	// One block of 1024 to begin with. Each growth adds as many blocks as the pool already has: 1,
	// then 2, then 4.
	pool.init(1024, 1, 0);
	std::vector<void*> blocks;
	blocks.push_back(pool.alloc());
	// Taking the only block adds a second chunk of one block at once.
	EXPECT_EQ(pool.getChunkCount(), 2u);
	EXPECT_EQ(pool.getBlockCount(), 2u);
	blocks.push_back(pool.alloc());
	EXPECT_EQ(pool.getChunkCount(), 3u);
	EXPECT_EQ(pool.getBlockCount(), 4u);
	for(void* b : blocks)
		pool.dealloc(b);
}

TEST(MemoryManagement, arraysCarryTheirCount)
{
	int* empty = allocateArray<int>(0);
	ASSERT_NE(empty, nullptr);
	EXPECT_EQ(getArrayCount(empty), 0u);
	deallocateArray(empty);
	deallocateArray<int>(nullptr);

	unsigned char* a = allocateArray<unsigned char>(3);
	a[0] = 1; a[1] = 2; a[2] = 3;
	// The array may move, so the returned pointer replaces the old one; the added elements read as
	// zero.
	a = reallocateArray(a, 5);
	EXPECT_EQ(getArrayCount(a), 5u);
	unsigned char grown[5] = {1, 2, 3, 0, 0};
	EXPECT_EQ(std::memcmp(a, grown, 5), 0);
	a = reallocateArray(a, 2);
	EXPECT_EQ(getArrayCount(a), 2u);
	EXPECT_EQ(a[1], 2);
	deallocateArray(a);
}

TEST(MemoryManagement, twoThreadsShareThePools)
{
	auto work = [] {
		std::vector<void*> held;
		for(int i=0; i<20000; ++i)
		{
			// Sizes run from 0 to 199 in both threads, so they compete for the same pools.
			held.push_back(Internal::Interface::malloc(static_cast<uint64_t>(i % 200)));
			if(held.size() > 50)
			{
				Internal::Interface::free(held.front());
				held.erase(held.begin());
			}
		}
		for(void* p : held)
			Internal::Interface::free(p);
	};
	std::thread other(work);
	work();
	other.join();
	void* p = Internal::Interface::malloc(16);
	EXPECT_NE(p, nullptr);
	Internal::Interface::free(p);
}
