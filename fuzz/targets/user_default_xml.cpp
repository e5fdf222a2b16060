// The old "UserDefault.xml" found in the caches folder and carried over into the save store:
// its keys read as each kind the game reads, and one written, which rewrites the file.
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "base/UserDefault.h"

#include <cstdio>

E2D_FUZZ_TARGET(user_default_xml)
{
    if (e2dfuzz::scratchFolder().empty())
        return 0;
    const std::string path = e2d::UserDefault::getXMLFilePath();
    if (path.empty() || !e2dfuzz::writeInput(path, data, size))
        return 0;
    e2d::UserDefault* store = e2d::UserDefault::getInstance();
    store->getIntegerForKey("a");
    store->getFloatForKey("b", 1.5f);
    store->getStringForKey("c", "none");
    store->getIntegerForKey("userMoney", 7);
    store->setStringForKey("d", "written");
    store->flush();
    e2d::UserDefault::destroyInstance();
    std::remove(path.c_str());
    std::remove(e2d::UserDefault::getStorePath().c_str());
    return 0;
}
