#pragma once
// An owning handle on a reference-counted object: it holds one reference for as long as it
// points at the object. Copying retains, taking a raw pointer retains, reset and destruction
// release, moving hands the reference over without touching the count.
#include <cstddef>
#include <utility>

namespace e2d {

template <class T>
class RefPtr {
public:
    RefPtr() noexcept = default;
    RefPtr(std::nullptr_t) noexcept {}
    // Takes a reference of its own; the caller's reference (or the pool's) is untouched.
    RefPtr(T* object) : _ptr(object) { if (_ptr) _ptr->retain(); }
    RefPtr(const RefPtr& other) : RefPtr(other._ptr) {}
    RefPtr(RefPtr&& other) noexcept : _ptr(other._ptr) { other._ptr = nullptr; }
    template <class U>
    RefPtr(const RefPtr<U>& other) : RefPtr(other.get()) {}
    ~RefPtr() { if (_ptr) _ptr->release(); }

    RefPtr& operator=(const RefPtr& other) { reset(other._ptr); return *this; }
    RefPtr& operator=(RefPtr&& other) noexcept
    {
        if (this != &other) {
            T* old = _ptr;
            _ptr = other._ptr;
            other._ptr = nullptr;
            if (old) old->release();
        }
        return *this;
    }
    RefPtr& operator=(T* object) { reset(object); return *this; }
    RefPtr& operator=(std::nullptr_t) { reset(); return *this; }

    // Points at object: the new one is retained before the old one is released, so
    // resetting to the object already held (or to one only the old holds) is safe.
    void reset(T* object = nullptr)
    {
        if (object == _ptr) return;
        if (object) object->retain();
        T* old = _ptr;
        _ptr = object;
        if (old) old->release();
    }

    T* get() const noexcept { return _ptr; }
    T* operator->() const noexcept { return _ptr; }
    T& operator*() const noexcept { return *_ptr; }
    explicit operator bool() const noexcept { return _ptr != nullptr; }

    void swap(RefPtr& other) noexcept { std::swap(_ptr, other._ptr); }

private:
    T* _ptr = nullptr;
};

template <class T, class U>
inline bool operator==(const RefPtr<T>& a, const RefPtr<U>& b) { return a.get() == b.get(); }
template <class T, class U>
inline bool operator!=(const RefPtr<T>& a, const RefPtr<U>& b) { return a.get() != b.get(); }
template <class T, class U>
inline bool operator==(const RefPtr<T>& a, U* b) { return a.get() == b; }
template <class T, class U>
inline bool operator!=(const RefPtr<T>& a, U* b) { return a.get() != b; }
template <class T, class U>
inline bool operator==(T* a, const RefPtr<U>& b) { return a == b.get(); }
template <class T, class U>
inline bool operator!=(T* a, const RefPtr<U>& b) { return a != b.get(); }
template <class T>
inline bool operator==(const RefPtr<T>& a, std::nullptr_t) { return !a; }
template <class T>
inline bool operator!=(const RefPtr<T>& a, std::nullptr_t) { return static_cast<bool>(a); }
template <class T>
inline bool operator==(std::nullptr_t, const RefPtr<T>& a) { return !a; }
template <class T>
inline bool operator!=(std::nullptr_t, const RefPtr<T>& a) { return static_cast<bool>(a); }
template <class T>
inline bool operator<(const RefPtr<T>& a, const RefPtr<T>& b) { return a.get() < b.get(); }

} // namespace e2d
