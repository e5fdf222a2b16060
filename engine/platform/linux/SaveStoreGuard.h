#pragma once
// The guard of the save store's files: whether the file at the store's name, and its journal,
// are still the ones the connection writes, whole; and what stands at the store's names that is
// no file of it (a folder, a link, a pipe), moved aside under a name not taken.
#include "platform/linux/StrangerFile.h"

#include <string>

namespace e2d {
namespace linuxplatform {

class SaveStoreGuard {
public:
    explicit SaveStoreGuard(const std::string& path)
        : _path(path)
        , _journal(path + "-wal")
    {
    }
    ~SaveStoreGuard() { stopWatching(); }
    SaveStoreGuard(const SaveStoreGuard&) = delete;
    SaveStoreGuard& operator=(const SaveStoreGuard&) = delete;

    enum class Loss { None, Deleted, Replaced, Emptied, Overwritten, JournalGone, JournalCut, Damaged };

    // Keeps the file at the store's name and its journal open, to see them replaced or cut.
    void watch();
    // Closes what watch opened: only after the connection closed, since closing another
    // descriptor of the file drops the database's locks on it.
    void stopWatching();
    // The descriptor of the store's file kept open while watched (-1 when none): a copy read
    // through it closes nothing of the file, and so drops none of the connection's locks.
    int descriptor() const { return _watchFd; }
    // The same for its journal (-1 when none is watched).
    int journalDescriptor() const { return _walFd; }
    // Whether the file at the store's name is still the one watched, whole, with its journal.
    Loss lost();
    // How the log names a loss, with what is at the path (or its journal's) now.
    std::string lossName(Loss loss, const std::string& finding) const;

    // Moves aside what is at the journals' names and is no file, and bytes at the journal's name
    // that do not begin as a journal.
    void moveAsideSideFiles() const;
    // Whether the 32 bytes begin a journal: its magic, its version and its header's checksum.
    static bool isJournalHeader(const unsigned char* header);
    // Moves aside what is at `side` if it is no file, with a line; true when it moved.
    bool moveAsideStranger(const std::string& side) const;

    // The moved-aside copies one file may leave; past them a damaged file stays where it is.
    static constexpr int kMaxMovedAside = StrangerFile::kMaxMovedAside;

private:
    Loss journalLost();
    void watchJournal();

    std::string _path;
    // The journal SQLite writes: beside the file the store's name leads to.
    std::string _journal;
    // The file the connection opened read-write, kept open to see it emptied or overwritten.
    int _watchFd = -1;
    long long _watchedSize = 0;
    // The journal the connection writes, kept open to see it deleted, replaced or cut.
    int _walFd = -1;
    long long _walSize = 0;
};

} // namespace linuxplatform
} // namespace e2d
