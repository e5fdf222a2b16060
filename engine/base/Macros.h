#pragma once
// Small helpers shared by every engine class: safe retain/release, the create() factory.
#include <cassert>

#define E2D_ASSERT(cond, msg) assert((cond) && (msg))

#define E2D_SAFE_DELETE(p)       do { delete (p); (p) = nullptr; } while (0)
#define E2D_SAFE_DELETE_ARRAY(p) do { delete[] (p); (p) = nullptr; } while (0)
#define E2D_SAFE_FREE(p)         do { if (p) { free(p); (p) = nullptr; } } while (0)

// The safe retain and release take raw pointers only: an object held in a RefPtr is released
// by its handle, and a hand-written release on top would be one too many.
namespace e2d {
namespace macros {
template <class T> inline void retainRaw(T* p)
{
    if (p)
        p->retain();
}
template <class T> inline void releaseRaw(T* p)
{
    if (p)
        p->release();
}
} // namespace macros
} // namespace e2d

#define E2D_SAFE_RELEASE(p) ::e2d::macros::releaseRaw(p)
#define E2D_SAFE_RELEASE_NULL(p) (::e2d::macros::releaseRaw(p), (p) = nullptr)
#define E2D_SAFE_RETAIN(p) ::e2d::macros::retainRaw(p)

// A static create() that allocates, runs init() and autoreleases, or deletes and returns null.
#define E2D_CREATE_FUNC(__TYPE__)            \
    static __TYPE__* create()                \
    {                                        \
        __TYPE__* pRet = new __TYPE__();     \
        if (pRet->init()) {                  \
            pRet->autorelease();             \
            return pRet;                     \
        }                                    \
        delete pRet;                         \
        return nullptr;                      \
    }
