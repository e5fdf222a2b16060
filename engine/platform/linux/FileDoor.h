#pragma once
// The one way the game opens a file of its own folders (data, cache, config). Never through a
// link (O_NOFOLLOW), never waiting on a pipe (O_NONBLOCK, cleared once open), and a byte moves
// only once fstat has found a regular file of one name: a second name (a hard link) is as much
// a way into someone else's file as a link is. What stands at a file's name instead (a folder,
// a pipe, a link, a second name, a device) is a stranger: moved aside beside it (StrangerFile's
// names), said in one line, and the file made anew. A file replaced whole is written under a
// name of its own, made exclusively, then synced and renamed into place.
//
// A file that SQLite holds is never opened here: closing any descriptor of a file drops all of
// the process's POSIX locks on it, the connection's included. Such files are looked at (lstat)
// before SQLite opens them by name.
#include <sys/types.h>

#include <string>

namespace e2d {
namespace linuxplatform {

class FileDoor {
public:
    // What stands at a name, looked at without opening it.
    enum class Look { Absent, File, Stranger, Unknown };
    // A stranger's words go to *kind ("a named pipe", "a second name of another file (a hard
    // link)"); Unknown (errno's words in *kind) when the name cannot be looked at.
    static Look lookAt(const std::string& path, std::string* kind);

    // Opens `path` with `flags` (the access, O_CREAT, O_EXCL, O_APPEND, O_TRUNC) and `mode` for a
    // file made. The descriptor, or -1 with errno: EINVAL for a stranger, whose words go to
    // *stranger (left as it stands). O_TRUNC cuts the file only after it passed the check.
    static int open(const std::string& path, int flags, mode_t mode, std::string* stranger);

    // As open(), and a stranger at the name is moved aside, said in one line beginning with
    // `who`, and the file opened again (made anew when O_CREAT is given). -1 with errno's
    // words, or the stranger's, in *why.
    static int openMakingWay(const std::string& path, int flags, mode_t mode, const char* who, std::string* why);

    // Moves the stranger at `path` aside, with its line: "<who>: "<path>" was <kind>; moved to
    // "<aside>"<then>". False, said too, when it cannot be moved.
    static bool moveStrangerAside(const std::string& path, const std::string& kind, const char* who, const char* then);

    // A new file beside `path`, made exclusively under a name no other write takes (the
    // process's id and a counter): its descriptor and *temporary, else -1 with *why.
    static int createTemporary(const std::string& path, mode_t mode, std::string* temporary, std::string* why);
    // The written, synced `temporary` renamed over `path`, a stranger there moved aside first,
    // and the folder synced. On failure the temporary is removed and *why says why.
    static bool putInPlace(const std::string& temporary, const std::string& path, const char* who, std::string* why);
    // All `size` bytes written at the descriptor's offset, through interrupted and short writes;
    // false (errno saying why, when the system said) when the file takes no more.
    static bool writeAll(int fd, const char* data, size_t size);
    // The bytes as the whole file at `path`, through a temporary: the file is either as it was
    // or holds them all.
    static bool writeWhole(
        const std::string& path, const std::string& bytes, mode_t mode, const char* who, std::string* why);
    // At most `maxBytes` of the file; false with *why when it cannot be read, *absent when there is
    // nothing at the name. A file past `maxBytes` is read as that many bytes and one more.
    static bool readWhole(const std::string& path, size_t maxBytes, std::string* bytes, bool* absent, std::string* why);
    // The file's bytes reach the disk; a stranger is not synced.
    static bool syncFile(const std::string& path, std::string* why);
    // A file renamed into the folder is there after a power cut once the folder is synced.
    static void syncFolder(const std::string& folder);

    // For tests: every open that would write or make a file fails with `error` (EROFS: a
    // read-only file system), as the system refuses it; 0 lets them through again.
    static void refuseWritesForTesting(int error);
};

} // namespace linuxplatform
} // namespace e2d
