#include "LargestAllocation.h"

#include <atomic>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define E2D_TEST_SANITIZED_ALLOCATOR 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define E2D_TEST_SANITIZED_ALLOCATOR 1
#endif

#ifdef E2D_TEST_SANITIZED_ALLOCATOR
#include <sanitizer/allocator_interface.h>
#endif

namespace {

std::atomic<size_t> g_largest{0};

void note(size_t size)
{
    size_t seen = g_largest.load(std::memory_order_relaxed);
    while (size > seen && !g_largest.compare_exchange_weak(seen, size, std::memory_order_relaxed)) { }
}

} // namespace

#ifdef E2D_TEST_SANITIZED_ALLOCATOR
// The sanitizer owns malloc: its hooks see every allocation that succeeds.
namespace {

void onMalloc(const volatile void*, size_t size) { note(size); }
void onFree(const volatile void*) { }
const int g_hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree);

} // namespace
#else
// This binary's own malloc, calloc and realloc, in front of the C library's: every request is
// seen, also one the library refuses. The memory is the library's, so its free() frees it.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);

void* malloc(size_t size) noexcept
{
    note(size);
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) noexcept
{
    if (size && count <= size_t(-1) / size)
        note(count * size);
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) noexcept
{
    note(size);
    return __libc_realloc(pointer, size);
}
}
#endif

namespace e2dtest {

void resetLargestAllocation() { g_largest.store(0, std::memory_order_relaxed); }
size_t largestAllocation() { return g_largest.load(std::memory_order_relaxed); }

} // namespace e2dtest
