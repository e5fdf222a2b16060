#include "platform/linux/InstanceLock.h"

#include "base/Log.h"
#include "platform/linux/FileDoor.h"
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
    // The folder is on a read-only file system: no copy of the game can write there.
    bool readOnlyFolder = false;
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

// The regular file of one name at `path` opened through the door, made when absent; -1 with
// errno otherwise, `*kind` then naming what stands there when it is no such file. A file that
// refuses writing (immutable, read-only, on a read-only file system) is opened for reading: a
// lock needs no more.
int openLockFile(const std::string& path, const char** kind, std::string* readOnly, int* readOnlyError)
{
    *kind = "";
    readOnly->clear();
    *readOnlyError = 0;
    std::string stranger;
    int fd = FileDoor::open(path, O_RDWR | O_CREAT, 0600, &stranger);
    if (fd < 0 && stranger.empty() && (errno == EPERM || errno == EACCES || errno == EROFS)) {
        const int why = errno;
        fd = FileDoor::open(path, O_RDONLY, 0, &stranger);
        if (fd >= 0) {
            *readOnly = std::strerror(why);
            *readOnlyError = why;
        } else if (stranger.empty())
            errno = why;
    }
    if (fd < 0 && !stranger.empty()) {
        // A kind of StrangerFile's own, for lockStrangerSaid.
        *kind = StrangerFile::kindAt(path);
        if (!**kind)
            *kind = "no regular file";
        errno = EINVAL;
    }
    return fd;
}

// The file at `path` opened and locked, holding this process's id; what stood there in its
// place, if anything, moved aside first. fd -1 with `error` when it cannot be.
Taken lockFile(const std::string& path, const std::string& folder, std::string* error)
{
    Taken taken;
    const char* kind = "";
    int readOnlyError = 0;
    int fd = openLockFile(path, &kind, &taken.readOnly, &readOnlyError);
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
        fd = openLockFile(path, &kind, &taken.readOnly, &readOnlyError);
    }
    if (fd < 0) {
        taken.readOnlyFolder = errno == EROFS;
        if (error)
            *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return taken;
    }
    taken.readOnlyFolder = readOnlyError == EROFS;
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
    if (taken.fd < 0 && taken.readOnlyFolder) {
        // No copy of the game can write into a read-only folder, so none needs keeping off:
        // the game starts and the save store says once that progress will not be kept.
        _path.clear();
        return true;
    }
    if (taken.fd < 0) {
        // Without the lock a second copy could start beside this one: the game stays off.
        if (!taken.heldByAnother)
            log("instance lock: %s; the game does not start without it", why.c_str());
        if (error)
            *error = why;
        return false;
    }
    // On a read-only file system nothing can be written: the save store's line says it.
    if (!taken.readOnly.empty() && !taken.readOnlyFolder)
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
