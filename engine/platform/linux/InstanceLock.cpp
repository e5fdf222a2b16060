#include "platform/linux/InstanceLock.h"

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

} // namespace

InstanceLock::~InstanceLock() { release(); }

bool InstanceLock::acquire(const std::string& folder, std::string* error)
{
    release();
    _path = folder + "/" + kFileName;
    const int fd = ::open(_path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error)
            *error = "cannot open the lock file " + _path + ": " + std::strerror(errno);
        return false;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int why = errno;
        ::close(fd);
        if (error) {
            *error = why == EWOULDBLOCK
                ? "another copy of the game is running on the data folder " + folder + " (it holds " + _path + ")"
                : "cannot lock " + _path + ": " + std::strerror(why);
        }
        return false;
    }
    // The holder's process id, for a user who wonders which copy it is.
    char pid[32];
    const int n = std::snprintf(pid, sizeof(pid), "%ld\n", static_cast<long>(::getpid()));
    if (::ftruncate(fd, 0) == 0 && n > 0) {
        ssize_t ignored = ::write(fd, pid, static_cast<size_t>(n));
        (void)ignored;
    }
    _fd = fd;
    _folder = folder;
    heldLock = this;
    return true;
}

bool InstanceLock::fileRemoved() const
{
    struct stat held, atPath;
    if (_fd < 0 || ::fstat(_fd, &held) != 0)
        return false;
    return ::stat(_path.c_str(), &atPath) != 0 || atPath.st_dev != held.st_dev || atPath.st_ino != held.st_ino;
}

bool InstanceLock::retakeIfRemoved(const std::string& folder, std::string* error)
{
    InstanceLock* lock = heldLock;
    if (!lock || lock->_folder != folder || !lock->fileRemoved())
        return true;
    // The old file stays held until the new one is: no moment without a lock of this process.
    const int old = lock->_fd;
    lock->_fd = -1;
    const bool taken = lock->acquire(folder, error);
    ::close(old);
    return taken;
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
