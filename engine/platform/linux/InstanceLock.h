#pragma once
// One running copy of the game per data folder: a lock file in the folder, held with
// flock() for the life of the process (the system drops it when the process ends, also on
// a crash). A second copy on the same folder would find the save store locked and save
// nothing, so it is refused at start instead.
#include <string>

namespace e2d {
namespace linuxplatform {

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of `folder` (the file kFileName in it, never followed through a link).
    // Anything but a regular file at that name is moved aside first and the file made anew; a
    // file that refuses writing is locked as it stands; each said in one line. false when
    // another process holds it or no lock file can be had; `error` then says which and why.
    bool acquire(const std::string& folder, std::string* error);
    void release();
    bool isHeld() const { return _fd >= 0; }
    const std::string& path() const { return _path; }

    // After `folder` was removed and made anew (the save store writes itself into it again),
    // the lock file the process holds is in no folder: a second copy could start beside this
    // one. The lock held on that folder is taken again on a new file; false with `error` when
    // it cannot be (another copy took it meanwhile). true when no lock of this process is on
    // `folder` or its file is still in place.
    static bool retakeIfRemoved(const std::string& folder, std::string* error);

    // Asked before each write into `folder` (the save store's commit): whether this process
    // may still write there. The lock file deleted or replaced while the game runs lets a
    // second copy start beside this one, so it is taken again, said in one line. false, said
    // once, when another copy of the game holds it by now: this one writes nothing more. true
    // when no lock of this process is on `folder`.
    static bool checkHeld(const std::string& folder);

    static const char* const kFileName;

private:
    enum class Retake { Taken, HeldByAnother, Failed };
    // What became of the file at _path: null while it is the one held.
    const char* fileChange() const;
    // Locks the file now at _path in place of the one held, which is kept when that fails;
    // `movedAside` says what stood at the name and was moved aside first, if anything.
    Retake retake(std::string* error, std::string* movedAside);

    int _fd = -1;
    std::string _folder;
    std::string _path;
    // Another copy took the folder: this process holds it no more, for the rest of the run.
    bool _lost = false;
    // A file that cannot be locked was said; said again only after a retake.
    bool _failureTold = false;
};

} // namespace linuxplatform
} // namespace e2d
