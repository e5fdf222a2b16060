#pragma once
// Points the documents and caches folders at a fresh temporary folder for one test, and the
// save store at it; restores everything after.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "../../../engine/platform/ScopedEnvironment.h"
#include "base/UserDefault.h"
#include "platform/linux/UserDirectories.h"

class TempFolders {
public:
    explicit TempFolders(const std::string& name)
        : _dir(made(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))))
    {
        e2d::UserDefault::destroyInstance();
    }
    ~TempFolders()
    {
        e2d::UserDefault::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    std::filesystem::path cacheFolder() const { return _dir / "cache" / e2d::linuxplatform::kApplicationFolderName; }

private:
    static std::filesystem::path made(const std::filesystem::path& dir)
    {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir;
    }
    std::filesystem::path _dir;
    e2dtest::ScopedEnvironmentVariable _data{"XDG_DATA_HOME", (_dir / "data").string()};
    e2dtest::ScopedEnvironmentVariable _cache{"XDG_CACHE_HOME", (_dir / "cache").string()};
};
