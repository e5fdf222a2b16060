#pragma once
// The per-frame autorelease pools. Main thread only, like the reference counts.
#include <string>
#include <vector>

namespace e2d {

class Ref;

class AutoreleasePool {
public:
    // Pushes the new pool onto the manager's stack, making it current.
    explicit AutoreleasePool(const std::string& name);
    // Clears the pool, then pops the top of the manager's stack.
    ~AutoreleasePool();

    // Duplicates allowed: an object added n times is released n times.
    void addObject(Ref* object);
    // Releases every entry present when the clear began, first to last. Objects
    // autoreleased while the clear runs stay in the pool for the next clear.
    void clear();

    bool contains(Ref* object) const;
    bool isClearing() const { return _isClearing; }
    const std::string& getName() const { return _name; }
    size_t getObjectCount() const { return _managedObjectArray.size(); }

private:
    std::vector<Ref*> _managedObjectArray;
    std::string _name;
    bool _isClearing;
};

class PoolManager {
public:
    // Creates the manager and the default pool "e2d autorelease pool" on first use.
    static PoolManager* getInstance();
    // Deletes every remaining pool from the top down, releasing their objects.
    static void destroyInstance();

    AutoreleasePool* getCurrentPool() const;
    bool isObjectInPools(Ref* obj) const;

private:
    friend class AutoreleasePool;
    PoolManager();
    ~PoolManager();
    void push(AutoreleasePool* pool);
    void pop();

    std::vector<AutoreleasePool*> _releasePoolStack;
};

} // namespace e2d
