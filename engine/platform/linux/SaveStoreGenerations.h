#pragma once
// The save store's generations beside its file: the checked copy kept at moments no player
// feels (restored in place of a damaged store, read by another process while the game runs) and
// the side file of values the last close could not write (written into the store at the open).
#include "platform/linux/SqliteFiles.h"

#include <string>

struct sqlite3;

namespace e2d {
namespace linuxplatform {

class SaveStoreGuard;

class SaveStoreGenerations {
public:
    SaveStoreGenerations(const std::string& path, const SaveStoreGuard& guard)
        : _path(path)
        , _guard(guard)
    {
    }

    static std::string copyPathOf(const std::string& path) { return path + ".backup"; }
    static std::string pendingPathOf(const std::string& path) { return path + ".pending"; }

    // After a damaged store was moved aside: puts the copy in its place when it is sound. What
    // was restored, for the log line; empty when there is no copy.
    std::string restoreCopy() const;
    // Writes the checked file `alone` (the store read without its journals) as the new copy,
    // moved in whole; a stranger at the copy's name is moved aside first.
    bool writeCopy(sqlite3* alone) const;
    // The copy's pages into a new file at `to`.
    bool copyCopyInto(const std::string& to, std::string* why) const;
    // The row of `key` in the copy.
    bool readFromCopy(const std::string& key, StoredValue* value) const;

    // The values the last close left in the side file; false when there is none, or it cannot
    // be read (then it is moved aside with a line).
    bool readPending(StoredRows* rows) const;
    // After readPending: the store took them (the side file goes) or not (it stays), said once.
    void pendingRead(size_t count, bool written) const;
    // At close: `rows` go to the side file; false with *why when they cannot.
    bool keepPending(const StoredRows& rows, std::string* why) const;

private:
    std::string _path;
    const SaveStoreGuard& _guard;
};

}  // namespace linuxplatform
}  // namespace e2d
