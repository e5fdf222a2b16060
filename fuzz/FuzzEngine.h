#pragma once
// The engine as the readers need it: the headless GL ES 2 context current with the GPU's
// facts gathered, the built-in shader programs compiled, and a director. Made once per process.
#include "2d/Director.h"
#include "base/AutoreleasePool.h"
#include "harness/HeadlessGL.h"
#include "renderer/Configuration.h"
#include "renderer/GLProgramCache.h"

namespace e2dfuzz {

inline bool engineReady()
{
    static const bool ready = [] {
        e2dtest::HeadlessGL* gl = e2dtest::HeadlessGL::shared();
        if (!gl || !gl->bindTarget(64, 64))
            return false;
        e2d::Configuration::getInstance()->gatherGPUInfo();
        e2d::Director::getInstance();
        // All of them now: the cache would otherwise compile each at the first input that draws it.
        e2d::GLProgramCache::getInstance()->loadDefaultGLPrograms();
        return true;
    }();
    return ready;
}

// Frees what a run left in the autorelease pool.
inline void drainPool() { e2d::PoolManager::getInstance()->getCurrentPool()->clear(); }

} // namespace e2dfuzz

#ifdef E2D_FUZZ_LIBFUZZER
// The engine is made before the first input: compiling the shader programs takes seconds
// under load, and a time-out is to measure the reader alone. (Each libFuzzer binary is one
// target, so this header is included once per binary.)
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    e2dfuzz::engineReady();
    return 0;
}
#endif
