// The test-only touch file a scripted run replays.
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "ScriptedRun.h"

#include <cstdio>

E2D_FUZZ_TARGET(touches)
{
    if (e2dfuzz::scratchFolder().empty())
        return 0;
    // The reader takes a path rather than bytes, so each input passes through this one scratch
    // file, removed after the read; a failed write ends the run before reading.
    const std::string path = e2dfuzz::scratchFolder() + "/touches.txt";
    if (!e2dfuzz::writeInput(path, data, size))
        return 0;
    scriptedrun::TouchScript script;
    std::string why;
    scriptedrun::readTouches(path, 1000000, &script, &why);
    std::remove(path.c_str());
    return 0;
}
