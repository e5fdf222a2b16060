// CSV tables as the game loads them: through the resource file reader from a file.
#include "FuzzEngine.h"
#include "FuzzTarget.h"
#include "data/CsvUtil.h"
#include <cstdio>
#include <string>
#include <unistd.h>

E2D_FUZZ_TARGET(csv)
{
    if (!e2dfuzz::engineReady())
        return 0;
    static const std::string path = "/tmp/e2d-fuzz-" + std::to_string(::getpid()) + ".csv";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return 0;
    if (size)
        std::fwrite(data, 1, size, file);
    std::fclose(file);
    CsvUtil* csv = CsvUtil::getInstance();
    csv->loadFile(path);
    csv->getFileRowColNum(path);
    e2dfuzz::drainPool();
    std::remove(path.c_str());
    return 0;
}
