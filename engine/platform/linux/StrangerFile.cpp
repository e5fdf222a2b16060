/*
 * Tells what kind of thing stands at a path and moves it out of the way without replacing what is
 * already there. The kind checks answer with words for a message, empty for a plain file.
 * moveAside takes a name from freeAsideName and hands it to renameNoReplace, whose errno decides
 * between another name and giving up.
 */
#include "platform/linux/StrangerFile.h"

#include <fcntl.h>
#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace e2d {
namespace linuxplatform {

const char* StrangerFile::kindOf(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return "";
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISLNK(st.st_mode))
        return "a link";
    if (S_ISFIFO(st.st_mode))
        return "a named pipe";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return "a device";
}

// The link count is asked of regular files only, since a folder normally has more than one link.
const char* StrangerFile::strangerOf(const struct stat& st)
{
    return S_ISREG(st.st_mode) && st.st_nlink > 1 ? "a second name of another file (a hard link)" : kindOf(st);
}

// lstat looks at a link itself, not its target; a path that cannot be looked at answers empty, as
// a plain file does.
const char* StrangerFile::kindAt(const std::string& path)
{
    struct stat st;
    return ::lstat(path.c_str(), &st) != 0 ? "" : strangerOf(st);
}

std::string StrangerFile::freeAsideName(const std::string& path)
{
    struct stat st;
    // n = 1 gives ".corrupt", n = 2 ".corrupt-2"; past kMaxMovedAside the answer is empty, which
    // ends moveAside's loop.
    for (int n = 1; n <= kMaxMovedAside; ++n) {
        const std::string aside = path + ".corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n));
        // A copy's journal is named after it: a name is free only when both are.
        if (::lstat(aside.c_str(), &st) != 0 && ::lstat((aside + "-wal").c_str(), &st) != 0)
            return aside;
    }
    return std::string();
}

int StrangerFile::renameNoReplace(const std::string& from, const std::string& to)
{
    // The kernel checks and moves in one step, failing with EEXIST when `to` exists.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without that flag: the name was free a moment ago.
    struct stat st;
    // Plain rename would replace an existing file; EEXIST set here makes moveAside try again as
    // after renameat2.
    if (::lstat(to.c_str(), &st) == 0) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

std::string StrangerFile::moveAside(const std::string& path, std::string* error)
{
    for (std::string aside = freeAsideName(path); !aside.empty(); aside = freeAsideName(path)) {
        if (renameNoReplace(path, aside) == 0)
            return aside;
        // Taken between the look and the move: the next free name.
        if (errno != EEXIST) {
            if (error)
                *error = "cannot be moved to \"" + aside + "\": " + std::strerror(errno);
            return std::string();
        }
    }
    if (error)
        *error = "every name to move it to is taken";
    return std::string();
}

} // namespace linuxplatform
} // namespace e2d
