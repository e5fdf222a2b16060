// The old "UserDefault.xml" found in the caches folder and carried over into the save store:
// its keys read as each kind the game reads, and one written, which rewrites the file.
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "base/UserDefault.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace {

// An empty save store, made once: each input starts from a copy of it, as a player's store
// beside an old file not yet carried over. Made anew at each input it was half of its time.
const std::string& emptyStore()
{
    static const std::string bytes = [] {
        const std::string path = e2d::UserDefault::getStorePath();
        {
            e2d::linuxplatform::SqliteKeyValueStore store(path);
        }
        std::ifstream in(path, std::ios::binary);
        std::string made((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::remove(path.c_str());
        return made;
    }();
    return bytes;
}

} // namespace

E2D_FUZZ_TARGET(user_default_xml)
{
    if (e2dfuzz::scratchFolder().empty())
        return 0;
    const std::string path = e2d::UserDefault::getXMLFilePath();
    const std::string& store = emptyStore();
    if (path.empty() || store.empty() || !e2dfuzz::writeInput(path, data, size) ||
        !e2dfuzz::writeInput(
            e2d::UserDefault::getStorePath(), reinterpret_cast<const uint8_t*>(store.data()), store.size()))
        return 0;
    e2d::UserDefault* defaults = e2d::UserDefault::getInstance();
    defaults->getIntegerForKey("a");
    defaults->getFloatForKey("b", 1.5f);
    defaults->getStringForKey("c", "none");
    defaults->getIntegerForKey("userMoney", 7);
    defaults->setStringForKey("d", "written");
    defaults->flush();
    e2d::UserDefault::destroyInstance();
    std::remove(path.c_str());
    std::remove(e2d::UserDefault::getStorePath().c_str());
    return 0;
}
