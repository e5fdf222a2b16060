#include "platform/linux/SaveStoreGuard.h"

#include "base/Log.h"
#include "platform/linux/FileDoor.h"
#include "platform/linux/StrangerFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace e2d {
namespace linuxplatform {

void SaveStoreGuard::watch()
{
    stopWatching();
    // Through a link at the store's name SQLite writes the journal beside the file it names.
    char* real = realpath(_path.c_str(), nullptr);
    _journal = (real ? std::string(real) : _path) + "-wal";
    std::free(real);
    // The store's own name may be a link to its file, which SQLite follows: so does this look.
    // Kept open until the connection closes, it is also what the copies are read through.
    _watchFd = ::open(_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st;
    if (_watchFd >= 0 && (fstat(_watchFd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(_watchFd);
        _watchFd = -1;
    }
    if (_watchFd >= 0)
        _watchedSize = st.st_size;
    watchJournal();
}

void SaveStoreGuard::stopWatching()
{
    if (_watchFd >= 0)
        ::close(_watchFd);
    _watchFd = -1;
    _watchedSize = 0;
    if (_walFd >= 0)
        ::close(_walFd);
    _walFd = -1;
    _walSize = 0;
}

// Deleted (with its folder, say), emptied, overwritten or replaced while the game runs, the
// file the connection holds may still take its writes, but the next launch would not find them
// and would start a new player.
SaveStoreGuard::Loss SaveStoreGuard::lost()
{
    struct stat atPath;
    if (stat(_path.c_str(), &atPath) != 0)
        return errno == ENOENT || errno == ENOTDIR ? Loss::Deleted : Loss::None;
    struct stat held;
    if (_watchFd < 0 || fstat(_watchFd, &held) != 0)
        return Loss::None;
    if (atPath.st_dev != held.st_dev || atPath.st_ino != held.st_ino)
        return Loss::Replaced;
    // Nothing of this store shrinks its file (it is never vacuumed): a smaller one was cut.
    if (held.st_size < _watchedSize)
        return Loss::Emptied;
    _watchedSize = held.st_size;
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    char first[sizeof kHeader];
    if (held.st_size >= static_cast<off_t>(sizeof first) &&
        pread(_watchFd, first, sizeof first, 0) == static_cast<ssize_t>(sizeof first) &&
        std::memcmp(first, kHeader, sizeof first) != 0)
        return Loss::Overwritten;
    return journalLost();
}

// The journal holds what the last checkpoint has not put in the file: without it, or with it
// cut, the next launch would read an older store, or a damaged one.
SaveStoreGuard::Loss SaveStoreGuard::journalLost()
{
    if (_walFd < 0) {
        watchJournal();
        return Loss::None;
    }
    struct stat journalAt;
    struct stat journalHeld;
    if (fstat(_walFd, &journalHeld) != 0)
        return Loss::None;
    if (lstat(_journal.c_str(), &journalAt) != 0 || journalAt.st_dev != journalHeld.st_dev ||
        journalAt.st_ino != journalHeld.st_ino)
        return Loss::JournalGone;
    // Nothing of this store truncates it while open. The commit after a cut writes its frames
    // where they were, past a hole where the journal's header was.
    if (journalHeld.st_size < _walSize)
        return Loss::JournalCut;
    _walSize = journalHeld.st_size;
    unsigned char magic[4];
    if (journalHeld.st_size >= 32 && pread(_walFd, magic, sizeof magic, 0) == static_cast<ssize_t>(sizeof magic) &&
        (magic[0] != 0x37 || magic[1] != 0x7f || magic[2] != 0x06 || (magic[3] & 0xFE) != 0x82))
        return Loss::JournalCut;
    return Loss::None;
}

void SaveStoreGuard::watchJournal()
{
    _walFd = ::open(_journal.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat st;
    if (_walFd >= 0 && (fstat(_walFd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(_walFd);
        _walFd = -1;
    }
    _walSize = _walFd >= 0 ? st.st_size : 0;
}

std::string SaveStoreGuard::lossName(Loss loss, const std::string& finding) const
{
    const std::string& journal = _journal;
    struct stat st;
    switch (loss) {
    case Loss::None:
    case Loss::Deleted: return "deleted";
    case Loss::Emptied: return "emptied";
    case Loss::Overwritten: return "overwritten";
    case Loss::Damaged: return "damaged (" + finding + ")";
    case Loss::JournalCut: return "left with its journal \"" + journal + "\" cut short or overwritten";
    case Loss::JournalGone:
        if (lstat(journal.c_str(), &st) != 0)
            return "left without its journal \"" + journal + "\"";
        return std::string("left with ") + (S_ISDIR(st.st_mode) ? "a folder" : "another file") +
            " in its journal's place";
    case Loss::Replaced: break;
    }
    return stat(_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? "replaced by a folder" : "replaced by another file";
}

// SQLite opens its journals by name: a folder there keeps the store from opening, or from
// taking writes, at every launch.
void SaveStoreGuard::moveAsideSideFiles() const
{
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        moveAsideStranger(_path + suffix);
    // Bytes at the journal's name that are no journal hold nothing SQLite reads; left there,
    // the first commit would find its journal damaged and write the store anew from a copy.
    const std::string journal = _path + "-wal";
    std::string stranger;
    const int fd = FileDoor::open(journal, O_RDONLY, 0, &stranger);
    if (fd < 0)
        return;
    struct stat st;
    unsigned char header[32];
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool whole = regular && st.st_size >= 32 && pread(fd, header, sizeof header, 0) == 32;
    ::close(fd);
    if (!regular || st.st_size == 0 || (whole && isJournalHeader(header)))
        return;
    std::string why;
    const std::string aside = StrangerFile::moveAside(journal, &why);
    if (aside.empty())
        log("save store \"%s\": its journal \"%s\" is no journal, and it %s", _path.c_str(), journal.c_str(),
            why.c_str());
    else
        log("save store \"%s\": its journal \"%s\" is no journal (%lld bytes of no journal's header); moved to "
            "\"%s\", and the store is read as it stands",
            _path.c_str(), journal.c_str(), static_cast<long long>(st.st_size), aside.c_str());
}

bool SaveStoreGuard::isJournalHeader(const unsigned char* header)
{
    const auto big = [&](int at) {
        return uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
            uint32_t(header[at + 3]);
    };
    const uint32_t magic = big(0);
    if ((magic & 0xFFFFFFFE) != 0x377f0682 || big(4) != 3007000)
        return false;
    // The header's checksum over its first 24 bytes, words read in the order its magic names.
    const bool bigEndian = magic & 1;
    uint32_t s0 = 0, s1 = 0;
    for (int at = 0; at < 24; at += 8) {
        const auto word = [&](int w) {
            const uint32_t b = big(w);
            return bigEndian ? b : __builtin_bswap32(b);
        };
        s0 += word(at) + s1;
        s1 += word(at + 4) + s0;
    }
    return s0 == big(24) && s1 == big(28);
}

bool SaveStoreGuard::moveAsideStranger(const std::string& side) const
{
    const char* stranger = StrangerFile::kindAt(side);
    if (!*stranger)
        return false;
    std::string why;
    const std::string aside = StrangerFile::moveAside(side, &why);
    if (aside.empty()) {
        log("save store \"%s\" is damaged (%s at \"%s\") and it %s", _path.c_str(), stranger, side.c_str(),
            why.c_str());
        return false;
    }
    log("save store \"%s\" is damaged (%s at \"%s\"); moved to \"%s\"", _path.c_str(), stranger, side.c_str(),
        aside.c_str());
    return true;
}

} // namespace linuxplatform
} // namespace e2d
