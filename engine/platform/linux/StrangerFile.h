#pragma once
// What stands at a file's name when it is no regular file (a folder, a link, ...), and moving
// such a thing aside to a free name beside it ("<name>.corrupt", "<name>.corrupt-2", ...), so
// the file can be made anew without losing whatever was there.
#include <sys/stat.h>

#include <string>

namespace e2d {
namespace linuxplatform {

class StrangerFile {
public:
    // How many moved-aside names one file may take; past them nothing more is moved.
    static constexpr int kMaxMovedAside = 99;

    // "a folder", "a link", "a named pipe", "a socket" or "a device"; empty for a regular file.
    static const char* kindOf(const struct stat& st);
    // As kindOf, and a regular file of more than one name is "a second name of another file (a
    // hard link)": written through, it would change the file its other name holds.
    static const char* strangerOf(const struct stat& st);
    // The stranger at `path`, taken as it stands (a link is not followed); empty when nothing,
    // or a regular file of one name, is there.
    static const char* kindAt(const std::string& path);
    // A name beside `path` that neither a file nor its journal ("-wal") takes; empty when all
    // are taken.
    static std::string freeAsideName(const std::string& path);
    // Renames without replacing what is at `to`: 0, else -1 with errno (EEXIST when taken).
    static int renameNoReplace(const std::string& from, const std::string& to);
    // Moves what is at `path` to a free name beside it: that name, or empty with `error`.
    static std::string moveAside(const std::string& path, std::string* error);
};

} // namespace linuxplatform
} // namespace e2d
