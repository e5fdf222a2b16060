#pragma once
// The memory of the actions, and of the action manager's elements and lists. A frame steps
// every running action, and actions made one by one lay among nodes, strings and lists that
// the frame does not touch: from blocks of their own, the cache lines a frame reads hold little
// else. Freed memory goes back to its size's list and is never handed back to the system. The
// sanitizer build takes the ordinary heap, so that its checks see every action.
#include <cstddef>

namespace e2d {
namespace actionpool {

// Memory for an object of the size, aligned as the heap aligns; throws std::bad_alloc when
// none is left.
void* allocate(std::size_t size);
// Gives back what allocate(size) handed out, with the same size.
void release(void* pointer, std::size_t size) noexcept;

// A container's allocator that takes its memory from the pool.
template <class T> struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U> Allocator(const Allocator<U>&) noexcept { }
    T* allocate(std::size_t n) { return static_cast<T*>(actionpool::allocate(n * sizeof(T))); }
    void deallocate(T* pointer, std::size_t n) noexcept { release(pointer, n * sizeof(T)); }
    template <class U> bool operator==(const Allocator<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const Allocator<U>&) const noexcept { return false; }
};

} // namespace actionpool
} // namespace e2d
