/*
 * Finds resource files in an ordered list of bundle folders and hands property lists to the layer
 * that reads and writes them. The candidate folders are cut down to the distinct existing ones at
 * the first lookup, and that list is kept until setBundleRoots replaces it. A relative path is
 * tried under each root in turn and the first hit wins; an absolute one is checked on disk
 * directly. The list is shared by the whole process.
 */
#include "platform/linux/FileUtilsLinux.h"

#include "platform/linux/PropertyList.h"
#include "platform/linux/UserDirectories.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <mutex>

namespace e2d {

namespace {

std::mutex s_rootsMutex;
std::vector<std::string> s_bundleRoots;
// A flag of its own, because an empty list is a valid choice: judged by emptiness, it would be
// replaced by the defaults at the next lookup.
bool s_bundleRootsSet = false;

bool isDirectory(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string executableDirectory() {
    char buf[PATH_MAX];
    // readlink writes no closing 0, so the string is built from the returned length.
    // "/opt/game/bin/game" gives "/opt/game/bin".
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0) return {};
    std::string path(buf, size_t(n));
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    if (!s_sharedFileUtils) {
        s_sharedFileUtils = new FileUtilsLinux();
        // An object whose init fails is not kept: the caller gets null and the next call tries
        // afresh.
        if (!s_sharedFileUtils->init()) {
            delete s_sharedFileUtils;
            s_sharedFileUtils = nullptr;
        }
    }
    return s_sharedFileUtils;
}

FileUtilsLinux::FileUtilsLinux() = default;
FileUtilsLinux::~FileUtilsLinux() = default;

std::vector<std::string> FileUtilsLinux::defaultBundleCandidates()
{
    std::vector<std::string> candidates;
    std::string exe = executableDirectory();
    if (!exe.empty()) {
        candidates.push_back(exe + "/../resources");
        candidates.push_back(exe + "/resources");
        // An installed copy: bin/ beside share/.
        candidates.push_back(exe + "/../share/" + linuxplatform::kApplicationFolderName);
    }
    // The build's own folders serve only programs run from the build, so an installed copy
    // never depends on a build tree that happens to be there.
#ifdef E2D_BUILD_TREE_DIR
    char realBuild[PATH_MAX];
    // The closing "/" on both sides makes whole folder names match: with the build in "/b/out", a
    // program in "/b/out2" is not taken for one of its own. The build folder is resolved first
    // because /proc/self/exe already gives a path without links.
    const bool fromBuild = !exe.empty() && realpath(E2D_BUILD_TREE_DIR, realBuild) &&
        (exe + "/").compare(0, std::strlen(realBuild) + 1, std::string(realBuild) + "/") == 0;
#else
    const bool fromBuild = true;
#endif
    if (fromBuild) {
#ifdef E2D_GENERATED_RESOURCES_DIR
        candidates.push_back(E2D_GENERATED_RESOURCES_DIR);
#endif
#ifdef E2D_ASSETS_DIR
        candidates.push_back(E2D_ASSETS_DIR);
#endif
    }
    return candidates;
}

std::vector<std::string> FileUtilsLinux::defaultBundleRoots()
{
    std::vector<std::string> roots;
    for (const auto& c : defaultBundleCandidates()) {
        char real[PATH_MAX];
        // Resolving links and ".." lets two spellings of one folder compare equal below; the
        // earlier candidate keeps its place in the order.
        if (!isDirectory(c) || !realpath(c.c_str(), real)) continue;
        std::string r = real;
        bool seen = false;
        for (const auto& have : roots) seen = seen || have == r;
        if (!seen) roots.push_back(r);
    }
    return roots;
}

const std::vector<std::string>& FileUtilsLinux::getBundleRoots() {
    std::lock_guard<std::mutex> lock(s_rootsMutex);
    if (!s_bundleRootsSet) {
        s_bundleRoots = defaultBundleRoots();
        s_bundleRootsSet = true;
    }
    return s_bundleRoots;
}

void FileUtilsLinux::setBundleRoots(const std::vector<std::string>& roots) {
    std::lock_guard<std::mutex> lock(s_rootsMutex);
    s_bundleRoots.clear();
    // Taken by value so that it can be trimmed: "/a//" becomes "/a", while "/" stays. Unlike the
    // defaults, these folders are neither resolved nor checked for existence.
    for (std::string r : roots) {
        while (r.size() > 1 && r.back() == '/') r.pop_back();
        s_bundleRoots.push_back(r);
    }
    s_bundleRootsSet = true;
}

std::string FileUtilsLinux::bundlePathForResource(const std::string& filename, const std::string& directory) {
    if (filename.empty()) return {};
    for (const auto& root : getBundleRoots()) {
        std::string path = root + "/" + directory;
        // Root "/r", folder "img" and file "a.png" give "/r/img/a.png"; an empty folder adds no
        // second "/".
        if (!directory.empty() && directory.back() != '/') path += '/';
        path += filename;
        if (exists(path)) return path;
    }
    return {};
}

std::string FileUtilsLinux::getWritablePath() const {
    std::string dir = linuxplatform::documentsDirectory();
    // An unknown folder stays empty; with the "/" added it would name the root of the file system.
    return dir.empty() ? std::string() : dir + "/";
}

bool FileUtilsLinux::isFileExistInternal(const std::string& path) const {
    if (path.empty()) return false;
    if (path[0] == '/') return exists(path);
    // "img/a.png" is split into "img/" and "a.png". A path ending in "/" leaves no file name, so
    // the bundle lookup answers that there is none.
    size_t pos = path.find_last_of('/');
    std::string dir = pos == std::string::npos ? std::string() : path.substr(0, pos + 1);
    std::string file = pos == std::string::npos ? path : path.substr(pos + 1);
    return !bundlePathForResource(file, dir).empty();
}

std::string FileUtilsLinux::getFullPathForDirectoryAndFilename(const std::string& directory,
                                                               const std::string& filename) {
    if (!directory.empty() && directory[0] == '/') {
        // The two are joined as they stand, so an absolute directory must bring its own closing
        // "/".
        std::string full = directory + filename;
        return exists(full) ? full : std::string();
    }
    return bundlePathForResource(filename, directory);
}

ValueMap FileUtilsLinux::getValueMapFromFile(const std::string& filename) {
    // An unreadable file and one whose root is no dictionary both come back as an empty map.
    return linuxplatform::readPropertyListDictionary(fullPathForFilename(filename));
}

ValueVector FileUtilsLinux::getValueVectorFromFile(const std::string& filename) {
    return linuxplatform::readPropertyListArray(fullPathForFilename(filename));
}

bool FileUtilsLinux::writeToFile(ValueMap& dict, const std::string& fullPath) {
    return linuxplatform::writePropertyListDictionary(dict, fullPath);
}

}  // namespace e2d
