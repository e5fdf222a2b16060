#include "platform/linux/InstanceLock.h"

#include "base/Log.h"
#include "platform/linux/StrangerFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace e2d {
namespace linuxplatform {

const char* const InstanceLock::kFileName = "instance.lock";

namespace {

// The process's lock: one copy of the game holds one.
InstanceLock* heldLock = nullptr;

// What became of the name while the file was made and locked.
struct Taken {
    int fd = -1;
    bool heldByAnother = false;
    // What stood at the name and where it was moved ("a folder, moved to ..."); empty when
    // a regular file or nothing was there.
    std::string movedAside;
    // Why the file could be opened only for reading (an immutable file); empty when written.
    std::string readOnly;
};

// What stands at `path`, said for the log: a link tells where it points, or that it points
// nowhere.
std::string lockStrangerSaid(const std::string& path, const char* kind)
{
    struct stat st;
    if (std::strcmp(kind, "a link") != 0)
        return kind;
    char target[4096];
    const ssize_t n = ::readlink(path.c_str(), target, sizeof(target) - 1);
    const std::string to = n > 0 ? std::string(target, static_cast<size_t>(n)) : std::string("?");
    return ::stat(path.c_str(), &st) == 0 ? "a link to \"" + to + "\"" : "a link to nothing (\"" + to + "\")";
}

// The regular file at `path` opened without following a link, made when absent; -1 with errno
// otherwise, `*kind` then naming what stands there when it is no regular file. A file that
// refuses writing (immutable, or read-only) is opened for reading: a lock needs no more.
int openLockFile(const std::string& path, const char** kind, std::string* readOnly)
{
    *kind = "";
    readOnly->clear();
    // Non-blocking, so a named pipe there cannot hold the open.
    const int flags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | flags, 0600);
    if (fd < 0 && (errno == EPERM || errno == EACCES)) {
        const int why = errno;
        fd = ::open(path.c_str(), O_RDONLY | flags);
        if (fd >= 0)
            *readOnly = std::strerror(why);
        else
            errno = why;
    }
    if (fd < 0) {
        const int why = errno;
        *kind = StrangerFile::kindAt(path);
        errno = why;
        return -1;
    }
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int why = errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    // A second name of a file is as much a way into someone's file as a link is.
    if (!S_ISREG(st.st_mode) || st.st_nlink > 1) {
        *kind = S_ISREG(st.st_mode) ? "a second name of another file (a hard link)" : StrangerFile::kindOf(st);
        ::close(fd);
        errno = EINVAL;
        return -1;
    }
    return fd;
}

// The file at `path` opened and locked, holding this process's id; what stood there in its
// place, if anything, moved aside first. fd -1 with `error` when it cannot be.
Taken lockFile(const std::string& path, const std::string& folder, std::string* error)
{
    Taken taken;
    const char* kind = "";
    int fd = openLockFile(path, &kind, &taken.readOnly);
    if (fd < 0 && *kind) {
        // Never written through: a link's target may be any file of the user's.
        const std::string what = lockStrangerSaid(path, kind);
        std::string why;
        const std::string aside = StrangerFile::moveAside(path, &why);
        if (aside.empty()) {
            if (error)
                *error = "the lock file " + path + " is " + what + " and " + why;
            return taken;
        }
        taken.movedAside = what + ", moved to \"" + aside + "\"";
        fd = openLockFile(path, &kind, &taken.readOnly);
    }
    if (fd < 0) {
        if (error)
            *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return taken;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int why = errno;
        ::close(fd);
        taken.heldByAnother = why == EWOULDBLOCK;
        if (error) {
            *error = why == EWOULDBLOCK
                ? "another copy of the game is running on the data folder " + folder + " (it holds " + path + ")"
                : "cannot lock " + path + ": " + std::strerror(why);
        }
        return taken;
    }
    taken.fd = fd;
    if (!taken.readOnly.empty())
        return taken;
    // The holder's process id, for a user who wonders which copy it is.
    char pid[32];
    const int n = std::snprintf(pid, sizeof(pid), "%ld\n", static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) == 0 && n > 0) {
        ssize_t ignored = ::write(fd, pid, static_cast<size_t>(n));
        (void)ignored;
    }
    return taken;
}

// The line of a lock taken on a file it could not write.
void tellReadOnly(const std::string& path, const std::string& why)
{
    log("instance lock: \"%s\" cannot be written (%s); it is held as it is, without this copy's process id",
        path.c_str(), why.c_str());
}

} // namespace

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::acquire(const std::string& folder, std::string* error)
{
    release();
    _path = folder + "/" + kFileName;
    std::string why;
    const Taken taken = lockFile(_path, folder, &why);
    if (!taken.movedAside.empty())
        log("instance lock: \"%s\" was %s; the lock is made anew", _path.c_str(), taken.movedAside.c_str());
    if (taken.fd < 0) {
        // Without the lock a second copy could start beside this one: the game stays off.
        if (!taken.heldByAnother)
            log("instance lock: %s; the game does not start without it", why.c_str());
        if (error)
            *error = why;
        return false;
    }
    if (!taken.readOnly.empty())
        tellReadOnly(_path, taken.readOnly);
    _fd = taken.fd;
    _folder = folder;
    _lost = false;
    _failureTold = false;
    heldLock = this;
    return true;
}

const char* InstanceLock::fileChange() const
{
    struct stat held, atPath;
    if (_fd < 0 || ::fstat(_fd, &held) != 0)
        return nullptr;
    // Taken as it stands: a link to the held file is no lock file.
    if (::lstat(_path.c_str(), &atPath) != 0)
        return "deleted";
    return atPath.st_dev != held.st_dev || atPath.st_ino != held.st_ino ? "replaced" : nullptr;
}

InstanceLock::Retake InstanceLock::retake(std::string* error, std::string* movedAside)
{
    // The old file stays held until the new one is: no moment without a lock of this process.
    const Taken taken = lockFile(_path, _folder, error);
    if (movedAside)
        *movedAside = taken.movedAside;
    if (taken.fd < 0) {
        _lost = taken.heldByAnother;
        return taken.heldByAnother ? Retake::HeldByAnother : Retake::Failed;
    }
    ::close(_fd);
    _fd = taken.fd;
    _failureTold = false;
    if (!taken.readOnly.empty())
        tellReadOnly(_path, taken.readOnly);
    return Retake::Taken;
}

bool InstanceLock::retakeIfRemoved(const std::string& folder, std::string* error)
{
    InstanceLock* lock = heldLock;
    if (!lock || lock->_folder != folder || lock->_lost || !lock->fileChange())
        return true;
    return lock->retake(error, nullptr) == Retake::Taken;
}

bool InstanceLock::checkHeld(const std::string& folder)
{
    InstanceLock* lock = heldLock;
    if (!lock || lock->_folder != folder)
        return true;
    if (lock->_lost)
        return false;
    const char* change = lock->fileChange();
    if (!change)
        return true;
    std::string error, movedAside;
    const Retake outcome = lock->retake(&error, &movedAside);
    const std::string by = movedAside.empty() ? std::string() : " (by " + movedAside + ")";
    switch (outcome) {
    case Retake::Taken:
        log("instance lock: \"%s\" was %s%s while the game ran; it is taken again", lock->_path.c_str(), change,
            by.c_str());
        return true;
    case Retake::HeldByAnother:
        log("instance lock: \"%s\" was %s%s while the game ran and another copy of the game holds it now: this "
            "copy writes no more into %s",
            lock->_path.c_str(), change, by.c_str(), folder.c_str());
        return false;
    case Retake::Failed: break;
    }
    // A folder removed whole is made anew by the save store, which takes the lock there then.
    struct stat st;
    if (!lock->_failureTold && ::stat(folder.c_str(), &st) == 0) {
        log("instance lock: \"%s\" was %s%s while the game ran and cannot be taken again: %s", lock->_path.c_str(),
            change, by.c_str(), error.c_str());
        lock->_failureTold = true;
    }
    return true;
}

void InstanceLock::release()
{
    if (_fd >= 0)
        ::close(_fd);
    _fd = -1;
    if (heldLock == this)
        heldLock = nullptr;
}

} // namespace linuxplatform
} // namespace e2d
