#include "platform/linux/FileDoor.h"

#include "base/Log.h"
#include "platform/linux/StrangerFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace e2d {
namespace linuxplatform {

namespace {

std::atomic<int> refusedWrites{0};
// Each temporary of this process takes the next number: no two writes share a name.
std::atomic<unsigned> temporaries{0};

bool writes(int flags) { return (flags & O_ACCMODE) != O_RDONLY || (flags & (O_CREAT | O_TRUNC | O_APPEND)) != 0; }

std::string parentFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

// The stranger's words for what `st` describes; empty for a regular file of one name.
std::string strangerOf(const struct stat& st) { return StrangerFile::strangerOf(st); }

} // namespace

FileDoor::Look FileDoor::lookAt(const std::string& path, std::string* kind)
{
    kind->clear();
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT)
            return Look::Absent;
        *kind = std::strerror(errno);
        return Look::Unknown;
    }
    *kind = strangerOf(st);
    return kind->empty() ? Look::File : Look::Stranger;
}

int FileDoor::open(const std::string& path, int flags, mode_t mode, std::string* stranger)
{
    std::string kind;
    // Looked at first: a device is never opened, as its open alone may already do something.
    if (lookAt(path, &kind) == Look::Stranger) {
        if (stranger)
            *stranger = kind;
        errno = EINVAL;
        return -1;
    }
    if (writes(flags) && refusedWrites.load() != 0) {
        errno = refusedWrites.load();
        return -1;
    }
    int fd = ::open(path.c_str(), (flags & ~O_TRUNC) | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        // A link refuses with ELOOP, a pipe nobody reads with ENXIO: the words say what is there.
        const int why = errno;
        if (lookAt(path, &kind) == Look::Stranger && why != EEXIST) {
            if (stranger)
                *stranger = kind;
            errno = EINVAL;
            return -1;
        }
        errno = why;
        return -1;
    }
    // What was opened is checked, not what was looked at: the name may have changed between.
    struct stat st;
    if (::fstat(fd, &st) != 0 || !(kind = strangerOf(st)).empty()) {
        const int why = kind.empty() ? errno : EINVAL;
        ::close(fd);
        if (stranger)
            *stranger = kind;
        errno = why;
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status < 0 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0 ||
        ((flags & O_TRUNC) && ::ftruncate(fd, 0) != 0)) {
        const int why = errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

bool FileDoor::moveStrangerAside(const std::string& path, const std::string& kind, const char* who, const char* then)
{
    std::string why;
    const std::string aside = StrangerFile::moveAside(path, &why);
    if (aside.empty()) {
        log("%s: \"%s\" is %s and %s", who, path.c_str(), kind.c_str(), why.c_str());
        return false;
    }
    log("%s: \"%s\" was %s; moved to \"%s\"%s", who, path.c_str(), kind.c_str(), aside.c_str(), then ? then : "");
    return true;
}

int FileDoor::openMakingWay(const std::string& path, int flags, mode_t mode, const char* who, std::string* why)
{
    std::string kind;
    int fd = open(path, flags, mode, &kind);
    if (fd < 0 && !kind.empty()) {
        if (!moveStrangerAside(path, kind, who, (flags & O_CREAT) ? "; the file is made anew" : "")) {
            *why = kind;
            errno = EINVAL;
            return -1;
        }
        kind.clear();
        fd = open(path, flags, mode, &kind);
    }
    if (fd < 0)
        *why = kind.empty() ? std::strerror(errno) : kind;
    return fd;
}

int FileDoor::createTemporary(const std::string& path, mode_t mode, std::string* temporary, std::string* why)
{
    // A name another write, or a stranger, took is passed over for the next one.
    for (int tries = 0; tries < 100; ++tries) {
        *temporary = path + ".new-" + std::to_string(static_cast<long>(::getpid())) + "-" +
            std::to_string(temporaries.fetch_add(1) + 1);
        std::string kind;
        // Read and written: a copy is checked through the descriptor it was written by.
        const int fd = open(*temporary, O_RDWR | O_CREAT | O_EXCL, mode, &kind);
        if (fd >= 0)
            return fd;
        if (kind.empty() && errno != EEXIST) {
            *why = std::strerror(errno);
            return -1;
        }
    }
    *why = "every temporary name beside it is taken";
    return -1;
}

bool FileDoor::putInPlace(const std::string& temporary, const std::string& path, const char* who, std::string* why)
{
    std::string kind;
    // Renamed over, a folder would refuse and a second name would keep its other file: either
    // is kept beside, as found.
    if (lookAt(path, &kind) == Look::Stranger && !moveStrangerAside(path, kind, who, "; the file is made anew")) {
        *why = kind + " at its name";
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        *why = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(parentFolderOf(path));
    return true;
}

bool FileDoor::writeAll(int fd, const char* data, size_t size)
{
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool FileDoor::writeWhole(
    const std::string& path, const std::string& bytes, mode_t mode, const char* who, std::string* why)
{
    std::string temporary;
    const int fd = createTemporary(path, mode, &temporary, why);
    if (fd < 0)
        return false;
    // A full disk may show only at the sync or the close.
    const bool written = writeAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const int error = written ? 0 : (errno ? errno : ENOSPC);
    if (::close(fd) != 0 || !written) {
        *why = std::strerror(written ? errno : error);
        ::unlink(temporary.c_str());
        return false;
    }
    return putInPlace(temporary, path, who, why);
}

bool FileDoor::readWhole(const std::string& path, size_t maxBytes, std::string* bytes, bool* absent, std::string* why)
{
    bytes->clear();
    *absent = false;
    std::string kind;
    const int fd = open(path, O_RDONLY, 0, &kind);
    if (fd < 0) {
        *absent = kind.empty() && errno == ENOENT;
        *why = kind.empty() ? std::strerror(errno) : kind;
        return false;
    }
    char chunk[4096];
    bool ok = true;
    while (bytes->size() <= maxBytes) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *why = std::strerror(errno);
            ok = false;
        }
        if (n <= 0)
            break;
        bytes->append(chunk, static_cast<size_t>(n));
    }
    ::close(fd);
    if (bytes->size() > maxBytes + 1)
        bytes->resize(maxBytes + 1);
    return ok;
}

bool FileDoor::syncFile(const std::string& path, std::string* why)
{
    std::string kind;
    const int fd = open(path, O_RDONLY, 0, &kind);
    const bool synced = fd >= 0 && ::fsync(fd) == 0;
    if (!synced)
        *why = !kind.empty() ? kind : std::strerror(errno);
    if (fd >= 0)
        ::close(fd);
    return synced;
}

void FileDoor::syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void FileDoor::refuseWritesForTesting(int error) { refusedWrites.store(error); }

} // namespace linuxplatform
} // namespace e2d
