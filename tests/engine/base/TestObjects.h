/*
 * Each destroyed probe appends its tag to one list shared by the whole program, from which a test
 * reads the order of deaths.
 */
#pragma once
// Small Ref subclasses whose deaths the tests can watch.
#include <vector>

#include "base/AutoreleasePool.h"
#include "base/Ref.h"

namespace e2dtest {

class DeathLog {
public:
    static std::vector<int>& get()
    {
        static std::vector<int> deaths;
        return deaths;
    }
};

class Probe : public e2d::Ref {
public:
    explicit Probe(int id = 0)
        : tag(id)
    {
    }
    ~Probe() override { DeathLog::get().push_back(tag); }
    // The pool holds the only reference, so an unretained probe dies when the pool is drained.
    static Probe* create(int tag)
    {
        Probe* p = new Probe(tag);
        p->autorelease();
        return p;
    }
    int tag;
};

inline void drainPool()
{
    e2d::PoolManager::getInstance()->getCurrentPool()->clear();
}

} // namespace e2dtest
