// CSV tables as the game loads them: through the resource file reader from a file.
#include "FuzzEngine.h"
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "data/CsvUtil.h"

E2D_FUZZ_TARGET(csv)
{
    if (!e2dfuzz::engineReady() || e2dfuzz::scratchFolder().empty())
        return 0;
    static const std::string path = e2dfuzz::scratchFolder() + "/table.csv";
    if (!e2dfuzz::writeInput(path, data, size))
        return 0;
    // A reader of its own, freed with the pool: the shared one would keep each input's table
    // until the next, and an input that leaves more allocated than it found is run a second
    // time by the fuzzer to look for a leak.
    CsvUtil* csv = CsvUtil::create();
    csv->loadFile(path);
    csv->getFileRowColNum(path);
    e2dfuzz::drainPool();
    return 0;
}
