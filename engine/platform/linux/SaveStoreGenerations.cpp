#include "platform/linux/SaveStoreGenerations.h"

#include "base/Log.h"
#include "platform/linux/SaveStoreGuard.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace e2d {
namespace linuxplatform {

using namespace sqlitefile;

std::string SaveStoreGenerations::restoreCopy() const
{
    const std::string copy = copyPathOf(_path);
    if (!pathTaken(copy))
        return std::string();
    std::string why;
    std::string finding;
    sqlite3* db = lacksDatabaseHeader(copy) ? nullptr : openFileAlone(copy, &why);
    if (!db || quickCheck(db, &finding) != Check::Sound) {
        sqlite3_close(db);
        return "starting empty (its copy \"" + copy + "\" is damaged too)";
    }
    const long long rows = countRows(db);
    // Written beside it, then moved in whole.
    const std::string fresh = _path + ".new";
    bool copied = copyDatabase(db, fresh, &why);
    sqlite3_close(db);
    if (copied && renameNoReplace(fresh, _path) != 0) {
        why = std::strerror(errno);
        copied = false;
    }
    if (!copied) {
        std::remove(fresh.c_str());
        return "starting empty (its copy \"" + copy + "\" cannot be put in its place: " + why + ")";
    }
    syncFolder(folderOf(_path));
    struct stat written;
    char when[32] = "an unknown time";
    if (stat(copy.c_str(), &written) == 0) {
        struct tm local;
        const time_t at = written.st_mtime;
        if (localtime_r(&at, &local))
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    }
    return "restored from its copy \"" + copy + "\" of " + when + " (" + std::to_string(rows < 0 ? 0 : rows) +
        " values)";
}

bool SaveStoreGenerations::writeCopy(sqlite3* alone) const
{
    const std::string copy = copyPathOf(_path);
    const std::string fresh = copy + ".new";
    std::string why;
    bool kept = copyDatabase(alone, fresh, &why);
    // A folder, say, at the copy's name refuses every copy: it goes as one at a journal's does.
    const auto putInPlace = [&] { return std::rename(fresh.c_str(), copy.c_str()) == 0; };
    kept = kept && (putInPlace() || (_guard.moveAsideStranger(copy) && putInPlace()));
    if (!kept) {
        std::remove(fresh.c_str());
        return false;
    }
    syncFolder(folderOf(_path));
    return true;
}

bool SaveStoreGenerations::copyCopyInto(const std::string& to, std::string* why) const
{
    sqlite3* copy = openFileAlone(copyPathOf(_path), why);
    const bool copied = copy && copyDatabase(copy, to, why);
    sqlite3_close(copy);
    return copied;
}

bool SaveStoreGenerations::readFromCopy(const std::string& key, StoredValue* value) const
{
    std::string why;
    sqlite3* copy = openFileAlone(copyPathOf(_path), &why);
    sqlite3_stmt* st = nullptr;
    bool found = copy &&
        sqlite3_prepare_v2(copy, "SELECT kind, value FROM entries WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK;
    if (found) {
        sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        found = sqlite3_step(st) == SQLITE_ROW;
        if (found)
            storedOf(st, value);
    }
    sqlite3_finalize(st);
    sqlite3_close(copy);
    return found;
}

bool SaveStoreGenerations::readPending(StoredRows* rows) const
{
    const std::string pending = pendingPathOf(_path);
    if (_path.empty() || !pathTaken(pending))
        return false;
    std::string why;
    std::string finding;
    sqlite3* db = lacksDatabaseHeader(pending) ? nullptr : openFileAlone(pending, &why);
    const Check check = db ? quickCheck(db, &finding) : Check::Damaged;
    const bool read = check == Check::Sound && readRows(db, rows, &why);
    sqlite3_close(db);
    if (read)
        return true;
    rows->clear();
    const std::string aside = SaveStoreGuard::freeAsideName(pending);
    if (!aside.empty() && renameNoReplace(pending, aside) == 0)
        log("save store: the values the last close left in \"%s\" cannot be read (%s); it is kept as \"%s\"",
            pending.c_str(),
            check == Check::Sound ? why.c_str()
                : finding.empty() ? "not a database"
                                  : finding.c_str(),
            aside.c_str());
    return false;
}

void SaveStoreGenerations::pendingRead(size_t count, bool written) const
{
    const std::string pending = pendingPathOf(_path);
    // Kept until the store holds its values; meanwhile they are what reads answer.
    if (written && std::remove(pending.c_str()) == 0) {
        syncFolder(folderOf(_path));
        log("save store: the %zu values the last close could not write are written from \"%s\"", count,
            pending.c_str());
    } else {
        log("save store: the %zu values the last close could not write are read from \"%s\", which is kept until "
            "the store takes them",
            count, pending.c_str());
    }
}

bool SaveStoreGenerations::keepPending(const StoredRows& rows, std::string* why) const
{
    const std::string pending = pendingPathOf(_path);
    const std::string fresh = pending + ".new";
    std::remove(fresh.c_str());
    const bool kept =
        writeRowsInto(fresh, rows, why) && syncFile(fresh, why) && std::rename(fresh.c_str(), pending.c_str()) == 0;
    if (!kept) {
        if (why->empty())
            *why = std::strerror(errno);
        std::remove(fresh.c_str());
        return false;
    }
    syncFolder(folderOf(_path));
    return true;
}

}  // namespace linuxplatform
}  // namespace e2d
