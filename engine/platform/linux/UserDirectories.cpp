/*
 * Resolves the game's data and cache folders and creates them on demand. Both lookups share one
 * helper, which takes a base from the environment or the home folder, appends the application
 * folder and has the path made. Nothing is remembered, so each call reads the environment and
 * checks the disk again.
 */
#include "platform/linux/UserDirectories.h"

#include "base/Log.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace e2d {
namespace linuxplatform {

const char* const kApplicationFolderName = "cannon-defence";

namespace {

std::string homeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // Reached when HOME is unset or relative; the password database entry must be absolute too.
    if (passwd* pw = getpwuid(getuid())) {
        if (pw->pw_dir && pw->pw_dir[0] == '/') return pw->pw_dir;
    }
    return {};
}

// The XDG rules: the variable when it holds an absolute path, else the default under home.
std::string userFolder(const char* variable, const char* homeRelativeDefault) {
    std::string base;
    const char* value = std::getenv(variable);
    if (value && value[0] == '/') {
        base = value;
    } else {
        std::string home = homeDirectory();
        if (home.empty()) {
            log("no home folder: cannot place the %s folder", variable);
            return {};
        }
        base = home + "/" + homeRelativeDefault;
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    // With XDG_CACHE_HOME unset and HOME=/home/u this gives /home/u/.cache/cannon-defence.
    std::string dir = base + "/" + kApplicationFolderName;
    if (!makeDirectories(dir)) {
        log("cannot create the folder %s: %s", dir.c_str(), std::strerror(errno));
        return {};
    }
    return dir;
}

}  // namespace

bool makeDirectories(const std::string& path) {
    if (path.empty()) return false;
    struct stat st;
    if (stat(path.c_str(), &st) == 0) {
        // Something else by that name: the callers' lines name the reason by errno.
        if (!S_ISDIR(st.st_mode))
            errno = ENOTDIR;
        return S_ISDIR(st.st_mode);
    }
    size_t slash = path.find_last_of('/');
    // Parents come first because mkdir makes a single level; slash > 0 ends the recursion before
    // the root.
    if (slash != std::string::npos && slash > 0 && !makeDirectories(path.substr(0, slash))) return false;
    if (mkdir(path.c_str(), 0700) == 0) return true;
    // Another process may have made the folder since the stat above, which counts as success.
    return errno == EEXIST && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string documentsDirectory() { return userFolder("XDG_DATA_HOME", ".local/share"); }
std::string cachesDirectory() { return userFolder("XDG_CACHE_HOME", ".cache"); }

}  // namespace linuxplatform
}  // namespace e2d
