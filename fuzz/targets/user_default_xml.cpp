// The old "UserDefault.xml" found in the caches folder and carried over into the save store:
// its keys read as each kind the game reads, and one written, which rewrites the file.
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "base/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The user's data folder pointed at a file for the run of one input, so that the save store
// keeps its values in memory, as it does when no data folder can be made: the old file is
// carried over by the same steps, and no store file is opened, checked, written and closed at
// each input (they were three quarters of its time).
class StoreInMemory {
public:
    StoreInMemory()
    {
        const char* data = std::getenv("XDG_DATA_HOME");
        _saved = data ? data : "";
        _wasSet = data != nullptr;
        static const std::string notAFolder = [] {
            const std::string path = e2dfuzz::scratchFolder() + "/data-is-a-file";
            const uint8_t nothing = 0;
            e2dfuzz::writeInput(path, &nothing, 0);
            return path;
        }();
        setenv("XDG_DATA_HOME", notAFolder.c_str(), 1);
    }
    ~StoreInMemory()
    {
        if (_wasSet)
            setenv("XDG_DATA_HOME", _saved.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

private:
    std::string _saved;
    bool _wasSet = false;
};

} // namespace

E2D_FUZZ_TARGET(user_default_xml)
{
    if (e2dfuzz::scratchFolder().empty())
        return 0;
    const std::string path = e2d::UserDefault::getXMLFilePath();
    if (path.empty() || !e2dfuzz::writeInput(path, data, size))
        return 0;
    {
        const StoreInMemory inMemory;
        e2d::UserDefault* defaults = e2d::UserDefault::getInstance();
        defaults->getIntegerForKey("a");
        defaults->getFloatForKey("b", 1.5f);
        defaults->getStringForKey("c", "none");
        defaults->getIntegerForKey("userMoney", 7);
        defaults->setStringForKey("d", "written");
        defaults->flush();
        e2d::UserDefault::destroyInstance();
    }
    std::remove(path.c_str());
    return 0;
}
