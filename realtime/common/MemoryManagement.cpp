/*
 * Serves small requests from pools of power-of-two blocks and larger ones from the platform.
 * Interface::malloc writes the requested size in front of the memory, and free reads it back to
 * choose the same route. Inside a pool, a header before each block names its owner, so a freed
 * block finds its list without a search. The manager's mutex guards allocation and release in the
 * pools.
 */
#include "realtime/common/MemoryManagement.h"

namespace Relay { namespace Common {

namespace Helpers { namespace MathHelper {

namespace {
struct Log2Table
{
	signed char v[256];
	Log2Table()
	{
		v[0] = -1;
		for(int b=1; b<256; ++b)
		{
			int l = 0;
			while((b >> (l+1)) != 0)
				++l;
			v[b] = static_cast<signed char>(l);
		}
	}
};
}

int getLog2(uint64_t v)
{
	static const Log2Table table;
	// The highest non-zero byte decides: for 0x1200 that is byte 1 with 0x12, so the result is 4 +
	// 8 = 12.
	for(int i=7; i>=0; --i)
	{
		unsigned byte = static_cast<unsigned>((v >> (i*8)) & 0xFF);
		if(byte)
			return table.v[byte] + 8*i;
	}
	return -1;
}

} }

namespace MemoryManagement { namespace Internal {

MemoryPool::MemoryPool()
	: mFreeList(nullptr), mBlockSize(0), mBlockCount(0), mIncrement(0), mChunkList(nullptr)
{
}

MemoryPool::~MemoryPool()
{
	while(mChunkList)
	{
		unsigned char* previous;
		std::memcpy(&previous, mChunkList, sizeof(previous));
		delete[] mChunkList;
		mChunkList = previous;
	}
}

void MemoryPool::init(size_t blockSize, size_t blockCount, size_t increment)
{
	mBlockSize = blockSize;
	mBlockCount = blockCount;
	mIncrement = increment;
}

size_t MemoryPool::getChunkCount() const
{
	size_t n = 0;
	for(unsigned char* c=mChunkList; c; ++n)
	{
		// Each chunk starts with the link to the one allocated before it.
		unsigned char* previous;
		std::memcpy(&previous, c, sizeof(previous));
		c = previous;
	}
	return n;
}

void MemoryPool::allocateBlocks(size_t count)
{
	// Payload sizes are powers of two, so 8-byte link and 16-byte headers keep every
	// payload 8-byte aligned.
	size_t stride = mBlockSize + sizeof(BlockHeader);
	// Pads small blocks: with 8-byte pointers, a 1-byte block plus its 16-byte header takes 24
	// bytes instead of 17.
	if(stride % alignof(std::max_align_t))
		stride += sizeof(void*) - stride % sizeof(void*);
	unsigned char* chunk = new unsigned char[sizeof(void*) + 8 + count*stride];
	std::memcpy(chunk, &mChunkList, sizeof(mChunkList));
	mChunkList = chunk;
	unsigned char* first = chunk + 16;
	for(size_t i=0; i<count; ++i)
	{
		BlockHeader* b = reinterpret_cast<BlockHeader*>(first + i*stride);
		b->next = i+1 < count ? reinterpret_cast<BlockHeader*>(first + (i+1)*stride) : nullptr;
		b->pool = this;
	}
	// Replaces the free list rather than extending it, so this must run only when the list is
	// empty.
	mFreeList = reinterpret_cast<BlockHeader*>(first);
}

void MemoryPool::increaseCapacity()
{
	// With increment 0 the pool doubles: 64 blocks, then 64 more, then 128.
	size_t n = mIncrement ? mIncrement : mBlockCount;
	allocateBlocks(n);
	mBlockCount += n;
}

void* MemoryPool::alloc()
{
	if(!mFreeList)
		allocateBlocks(mBlockCount);
	BlockHeader* b = mFreeList;
	mFreeList = b->next;
	if(!mFreeList)
		increaseCapacity();
	b->pool = this;
	return b + 1;
}

// The block goes to the front of the list and is reused first; chunks return to the platform only
// in the destructor.
void MemoryPool::dealloc(void* payload)
{
	BlockHeader* b = static_cast<BlockHeader*>(payload) - 1;
	b->next = mFreeList;
	mFreeList = b;
}

MemoryPoolManager::MemoryPoolManager()
{
	for(int i=0; i<POOL_COUNT; ++i)
	{
		// Up to 512-byte blocks the first chunk holds 1024 payload bytes; larger pools start with
		// one block.
		size_t first = i < 10 ? (size_t(1024) >> i) : 1;
		mPools[i].init(i < 16 ? (size_t(1) << i) : 0, first, 0);
	}
}

MemoryPoolManager& MemoryPoolManager::get()
{
	static MemoryPoolManager manager;
	return manager;
}

void* MemoryPoolManager::alloc(size_t size)
{
	if(!size)
		return nullptr;
	// Rounds up to a power of two: 13 and 16 both give index 4, 17 gives 5, and 1 gives 0 because
	// getLog2(0) is -1.
	int index = Helpers::MathHelper::getLog2(size - 1) + 1;
	std::lock_guard<std::mutex> lock(mMutex);
	return mPools[index].alloc();
}

void MemoryPoolManager::dealloc(void* block)
{
	if(!block)
		return;
	MemoryPool* owner = (static_cast<MemoryPool::BlockHeader*>(block) - 1)->pool;
	std::lock_guard<std::mutex> lock(mMutex);
	owner->dealloc(block);
}

namespace Interface {

void* malloc(uint64_t size)
{
	uint64_t total = size + sizeof(uint64_t);
	void* block;
	if(total <= MAX_POOLED_TOTAL)
		block = MemoryPoolManager::get().alloc(static_cast<size_t>(total));
	else
		block = new unsigned char[static_cast<size_t>(total)];
	*static_cast<uint64_t*>(block) = size;
	return static_cast<uint64_t*>(block) + 1;
}

void free(void* p)
{
	if(!p)
		return;
	uint64_t* block = static_cast<uint64_t*>(p) - 1;
	// Must mirror the test in malloc; the largest pooled request is 32760 bytes.
	if(*block + sizeof(uint64_t) <= MAX_POOLED_TOTAL)
		MemoryPoolManager::get().dealloc(block);
	else
		delete[] reinterpret_cast<unsigned char*>(block);
}

}

} }

} }
