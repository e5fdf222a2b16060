#include "platform/linux/InstanceLock.h"

#include "base/Log.h"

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

// The file at `path` opened and locked, holding this process's id; -1 with `error` when it
// cannot be, `*heldByAnother` telling whether another process holds it.
int lockFile(const std::string& path, const std::string& folder, std::string* error, bool* heldByAnother)
{
    *heldByAnother = false;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return -1;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int why = errno;
        ::close(fd);
        *heldByAnother = why == EWOULDBLOCK;
        if (error) {
            *error = why == EWOULDBLOCK
                ? "another copy of the game is running on the data folder " + folder + " (it holds " + path + ")"
                : "cannot lock " + path + ": " + std::strerror(why);
        }
        return -1;
    }
    // The holder's process id, for a user who wonders which copy it is.
    char pid[32];
    const int n = std::snprintf(pid, sizeof(pid), "%ld\n", static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) == 0 && n > 0) {
        ssize_t ignored = ::write(fd, pid, static_cast<size_t>(n));
        (void)ignored;
    }
    return fd;
}

} // namespace

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::acquire(const std::string& folder, std::string* error)
{
    release();
    _path = folder + "/" + kFileName;
    bool heldByAnother = false;
    const int fd = lockFile(_path, folder, error, &heldByAnother);
    if (fd < 0)
        return false;
    _fd = fd;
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
    if (::stat(_path.c_str(), &atPath) != 0)
        return "deleted";
    return atPath.st_dev != held.st_dev || atPath.st_ino != held.st_ino ? "replaced" : nullptr;
}

InstanceLock::Retake InstanceLock::retake(std::string* error)
{
    // The old file stays held until the new one is: no moment without a lock of this process.
    bool heldByAnother = false;
    const int fd = lockFile(_path, _folder, error, &heldByAnother);
    if (fd < 0) {
        _lost = heldByAnother;
        return heldByAnother ? Retake::HeldByAnother : Retake::Failed;
    }
    ::close(_fd);
    _fd = fd;
    _failureTold = false;
    return Retake::Taken;
}

bool InstanceLock::retakeIfRemoved(const std::string& folder, std::string* error)
{
    InstanceLock* lock = heldLock;
    if (!lock || lock->_folder != folder || lock->_lost || !lock->fileChange())
        return true;
    return lock->retake(error) == Retake::Taken;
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
    std::string error;
    switch (lock->retake(&error)) {
    case Retake::Taken:
        log("instance lock: \"%s\" was %s while the game ran; it is taken again", lock->_path.c_str(), change);
        return true;
    case Retake::HeldByAnother:
        log("instance lock: \"%s\" was %s while the game ran and another copy of the game holds it now: this "
            "copy writes no more into %s",
            lock->_path.c_str(), change, folder.c_str());
        return false;
    case Retake::Failed: break;
    }
    // A folder removed whole is made anew by the save store, which takes the lock there then.
    struct stat st;
    if (!lock->_failureTold && ::stat(folder.c_str(), &st) == 0) {
        log("instance lock: \"%s\" was %s while the game ran and cannot be taken again: %s", lock->_path.c_str(),
            change, error.c_str());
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
