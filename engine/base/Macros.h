#pragma once
// Small helpers shared by every engine class: safe retain/release, the create() factory.
#include <cassert>

#define E2D_ASSERT(cond, msg) assert((cond) && (msg))

#define E2D_SAFE_DELETE(p)       do { delete (p); (p) = nullptr; } while (0)
#define E2D_SAFE_DELETE_ARRAY(p) do { delete[] (p); (p) = nullptr; } while (0)
#define E2D_SAFE_FREE(p)         do { if (p) { free(p); (p) = nullptr; } } while (0)
#define E2D_SAFE_RELEASE(p)      do { if (p) { (p)->release(); } } while (0)
#define E2D_SAFE_RELEASE_NULL(p) do { if (p) { (p)->release(); (p) = nullptr; } } while (0)
#define E2D_SAFE_RETAIN(p)       do { if (p) { (p)->retain(); } } while (0)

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
