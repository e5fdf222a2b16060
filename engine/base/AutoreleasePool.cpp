#include "base/AutoreleasePool.h"

#include "base/Ref.h"

namespace e2d {

namespace {
PoolManager* g_poolManager = nullptr;
}

AutoreleasePool::AutoreleasePool(const std::string& name)
    : _name(name)
    , _isClearing(false)
{
    _managedObjectArray.reserve(150);
    PoolManager::getInstance()->push(this);
}

AutoreleasePool::~AutoreleasePool()
{
    // Objects autoreleased by destructors during the clear are released too.
    while (!_managedObjectArray.empty()) clear();
    if (g_poolManager) g_poolManager->pop();
}

void AutoreleasePool::addObject(Ref* object)
{
    _managedObjectArray.push_back(object);
}

void AutoreleasePool::clear()
{
    // Take the entries out first: a destructor run by a release may autorelease
    // again, and that entry must land in the (now empty) pool, not in this walk.
    std::vector<Ref*> releasing;
    releasing.swap(_managedObjectArray);
    _managedObjectArray.reserve(150);
    bool wasClearing = _isClearing;
    _isClearing = true;
    for (Ref* obj : releasing) {
        obj->release();
    }
    _isClearing = wasClearing;
}

bool AutoreleasePool::contains(Ref* object) const
{
    for (Ref* obj : _managedObjectArray) {
        if (obj == object) return true;
    }
    return false;
}

PoolManager* PoolManager::getInstance()
{
    if (!g_poolManager) {
        g_poolManager = new PoolManager();
        new AutoreleasePool("e2d autorelease pool");
    }
    return g_poolManager;
}

void PoolManager::destroyInstance()
{
    delete g_poolManager;
    g_poolManager = nullptr;
}

PoolManager::PoolManager()
{
    _releasePoolStack.reserve(10);
}

PoolManager::~PoolManager()
{
    while (!_releasePoolStack.empty()) {
        // The pool's destructor pops itself.
        delete _releasePoolStack.back();
    }
}

AutoreleasePool* PoolManager::getCurrentPool() const
{
    return _releasePoolStack.empty() ? nullptr : _releasePoolStack.back();
}

bool PoolManager::isObjectInPools(Ref* obj) const
{
    for (const AutoreleasePool* pool : _releasePoolStack) {
        if (pool->contains(obj)) return true;
    }
    return false;
}

void PoolManager::push(AutoreleasePool* pool)
{
    _releasePoolStack.push_back(pool);
}

void PoolManager::pop()
{
    if (!_releasePoolStack.empty()) _releasePoolStack.pop_back();
}

} // namespace e2d
