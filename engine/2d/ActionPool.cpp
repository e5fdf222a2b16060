#include "2d/ActionPool.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define E2D_ACTION_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define E2D_ACTION_POOL 0
#endif
#endif
#ifndef E2D_ACTION_POOL
#define E2D_ACTION_POOL 1
#endif

namespace e2d {
namespace actionpool {

namespace {

constexpr std::size_t kGrain = alignof(std::max_align_t);
// The largest action is well under this; anything larger takes the heap.
constexpr std::size_t kLargest = 512;
constexpr std::size_t kClasses = kLargest / kGrain;
constexpr std::size_t kBlockBytes = 64 * 1024;

struct FreeObject {
    FreeObject* next;
};

struct Pool {
    std::mutex mutex;
    FreeObject* freeLists[kClasses + 1] = {};
    // The unused end of the newest block of each size.
    char* next[kClasses + 1] = {};
    char* end[kClasses + 1] = {};
    // Kept so the blocks stay reachable for the leak checks.
    std::vector<void*> blocks;
};

Pool& pool()
{
    // Never destroyed: actions are freed by static destructors after this would be.
    static Pool* const instance = new Pool();
    return *instance;
}

std::size_t classOf(std::size_t size) { return (size + kGrain - 1) / kGrain; }

} // namespace

void* allocate(std::size_t size)
{
    if (!E2D_ACTION_POOL || size == 0 || size > kLargest)
        return ::operator new(size);
    const std::size_t index = classOf(size);
    const std::size_t bytes = index * kGrain;
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    if (FreeObject* object = p.freeLists[index]) {
        p.freeLists[index] = object->next;
        return object;
    }
    if (p.next[index] == nullptr || p.end[index] - p.next[index] < static_cast<std::ptrdiff_t>(bytes)) {
        p.blocks.reserve(p.blocks.size() + 1);
        char* block = static_cast<char*>(::operator new(kBlockBytes));
        p.blocks.push_back(block);
        p.next[index] = block;
        p.end[index] = block + kBlockBytes;
    }
    void* object = p.next[index];
    p.next[index] += bytes;
    return object;
}

void release(void* pointer, std::size_t size) noexcept
{
    if (pointer == nullptr)
        return;
    if (!E2D_ACTION_POOL || size == 0 || size > kLargest) {
        ::operator delete(pointer);
        return;
    }
    Pool& p = pool();
    std::lock_guard<std::mutex> lock(p.mutex);
    auto* object = static_cast<FreeObject*>(pointer);
    const std::size_t index = classOf(size);
    object->next = p.freeLists[index];
    p.freeLists[index] = object;
}

} // namespace actionpool
} // namespace e2d
