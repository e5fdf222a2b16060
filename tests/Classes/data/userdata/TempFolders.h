#pragma once
// Points the documents and caches folders at a fresh temporary folder for one test, and the
// save store at it; restores everything after.
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "base/UserDefault.h"
#include "platform/linux/UserDirectories.h"

class TempFolders {
public:
    explicit TempFolders(const std::string& name)
        : _dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid())))
    {
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
        save("XDG_DATA_HOME", _oldData, _hadData);
        save("XDG_CACHE_HOME", _oldCache, _hadCache);
        setenv("XDG_DATA_HOME", (_dir / "data").c_str(), 1);
        setenv("XDG_CACHE_HOME", (_dir / "cache").c_str(), 1);
        e2d::UserDefault::destroyInstance();
    }
    ~TempFolders()
    {
        e2d::UserDefault::destroyInstance();
        restore("XDG_DATA_HOME", _oldData, _hadData);
        restore("XDG_CACHE_HOME", _oldCache, _hadCache);
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    std::filesystem::path cacheFolder() const { return _dir / "cache" / e2d::linuxplatform::kApplicationFolderName; }

private:
    static void save(const char* name, std::string& value, bool& had)
    {
        const char* old = std::getenv(name);
        had = old != nullptr;
        value = old ? old : "";
    }
    static void restore(const char* name, const std::string& value, bool had)
    {
        if (had) {
            setenv(name, value.c_str(), 1);
        } else {
            unsetenv(name);
        }
    }
    std::filesystem::path _dir;
    std::string _oldData, _oldCache;
    bool _hadData = false, _hadCache = false;
};
