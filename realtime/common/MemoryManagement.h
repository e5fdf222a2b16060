#pragma once
// The realtime client's own allocator: power-of-two pools for small blocks, the
// platform's array allocation above 32768 bytes, and typed helpers that keep an
// element count before every array.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <new>
#include <type_traits>

namespace Relay { namespace Common {

namespace Helpers { namespace MathHelper {
// floor(log2 v) for v >= 1, -1 for 0.
int getLog2(uint64_t v);
} }

namespace MemoryManagement {
namespace Internal {

class MemoryPool
{
public:
	MemoryPool();
	~MemoryPool();
	void init(size_t blockSize, size_t blockCount, size_t increment);
	void* alloc();
	void dealloc(void* payload);
	size_t getBlockSize() const { return mBlockSize; }
	size_t getBlockCount() const { return mBlockCount; }
	// Number of chunks taken from the platform so far.
	size_t getChunkCount() const;
private:
	struct BlockHeader { BlockHeader* next; MemoryPool* pool; };
	void allocateBlocks(size_t count);
	void increaseCapacity();
	BlockHeader* mFreeList;
	size_t mBlockSize;
	size_t mBlockCount;
	size_t mIncrement;
	unsigned char* mChunkList;
	friend class MemoryPoolManager;
};

class MemoryPoolManager
{
public:
	static MemoryPoolManager& get();
	void* alloc(size_t size);
	void dealloc(void* block);
	MemoryPool& pool(int index) { return mPools[index]; }
	static const int POOL_COUNT = 64;
private:
	MemoryPoolManager();
	MemoryPool mPools[POOL_COUNT];
	// The name-lookup worker frees through the pools too.
	std::mutex mMutex;
};

namespace Interface {
void* malloc(uint64_t size);
void free(void* p);
}

static const uint64_t MAX_POOLED_TOTAL = 32768;

} // namespace Internal

template<typename T, typename... Args>
T* allocate(Args&&... args)
{
	void* p = Internal::Interface::malloc(sizeof(T));
	return new (p) T(static_cast<Args&&>(args)...);
}

template<typename T>
void deallocate(T* p)
{
	if(!p)
		return;
	p->~T();
	Internal::Interface::free(const_cast<void*>(static_cast<void const*>(p)));
}

namespace Internal {
inline uint64_t* countHeader(void const* array)
{
	return reinterpret_cast<uint64_t*>(const_cast<void*>(array)) - 1;
}
}

template<typename T>
T* allocateArray(size_t count)
{
	void* block = Internal::Interface::malloc(count * sizeof(T) + sizeof(uint64_t));
	*static_cast<uint64_t*>(block) = count;
	T* array = reinterpret_cast<T*>(static_cast<uint64_t*>(block) + 1);
	if(std::is_trivially_default_constructible<T>::value && std::is_trivially_destructible<T>::value)
		std::memset(static_cast<void*>(array), 0, count * sizeof(T));
	else
		for(size_t i=0; i<count; ++i)
			new (array + i) T();
	return array;
}

// Element count of an array made by allocateArray (0 for null).
template<typename T>
size_t getArrayCount(T const* array)
{
	return array ? static_cast<size_t>(*Internal::countHeader(array)) : 0;
}

template<typename T>
void deallocateArray(T* array)
{
	if(!array)
		return;
	size_t count = static_cast<size_t>(*Internal::countHeader(array));
	for(size_t i=count; i>0; --i)
		array[i-1].~T();
	Internal::Interface::free(Internal::countHeader(array));
}

template<typename T>
T* reallocateArray(T* array, size_t count)
{
	static_assert(std::is_trivially_copyable<T>::value, "reallocateArray is for plain types");
	T* result = allocateArray<T>(count);
	size_t old = getArrayCount(array);
	if(array)
		std::memcpy(result, array, (old < count ? old : count) * sizeof(T));
	deallocateArray(array);
	return result;
}

} // namespace MemoryManagement

} }
