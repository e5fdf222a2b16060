#include "platform/linux/SaveStoreGenerations.h"

#include "base/Log.h"
#include "platform/linux/SaveStoreGuard.h"
#include "platform/linux/StrangerFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace e2d {
namespace linuxplatform {

using namespace sqlitefile;

namespace {

// When a file was last written, to the second, for a line that names a copy.
std::string writtenAt(const std::string& path)
{
    struct stat written;
    char when[32] = "an unknown time";
    if (stat(path.c_str(), &written) == 0) {
        struct tm local;
        const time_t at = written.st_mtime;
        if (localtime_r(&at, &local))
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    }
    return when;
}

} // namespace

SaveStoreGenerations::Generation SaveStoreGenerations::lookAt(const std::string& path, bool check)
{
    Generation g;
    g.path = path;
    struct stat st;
    g.present = lstat(path.c_str(), &st) == 0;
    if (!g.present || !S_ISREG(st.st_mode) || st.st_size == 0 || lacksDatabaseHeader(path))
        return g;
    std::string why;
    sqlite3* db = openFileAlone(path, &why);
    if (!db)
        return g;
    std::string finding;
    g.checked = check && quickCheck(db, &finding) == Check::Sound;
    // A copy found damaged is not read: what it holds is not counted.
    if (!check || g.checked) {
        const long long rows = countRows(db);
        g.readable = rows >= 0;
        g.rows = rows < 0 ? 0 : rows;
        g.number = generationOf(db);
        g.history = historyOf(db);
    }
    sqlite3_close(db);
    return g;
}

namespace {

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
        a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
        a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}

} // namespace

SaveStoreGenerations::Generation SaveStoreGenerations::look(const std::string& path, bool check) const
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0) {
        _seen.erase(path);
        return lookAt(path, check);
    }
    const auto seen = _seen.find(path);
    if (seen != _seen.end() && sameFile(seen->second.st, st) &&
        (!check || seen->second.generation.checked || !seen->second.generation.readable))
        return seen->second.generation;
    const Generation g = lookAt(path, check);
    _seen[path] = Seen{g, st};
    return g;
}

void SaveStoreGenerations::remember(const std::string& path, const Generation& generation) const
{
    struct stat st;
    if (lstat(path.c_str(), &st) == 0)
        _seen[path] = Seen{generation, st};
    else
        _seen.erase(path);
}

std::vector<std::string> SaveStoreGenerations::temporariesOf(const std::string& base) const
{
    std::vector<std::string> found;
    const std::string name = nameOf(base);
    if (DIR* dir = opendir(folderOf(_path).c_str())) {
        while (const dirent* entry = readdir(dir)) {
            const std::string path = folderOf(_path) + "/" + entry->d_name;
            // A write cut before its commit ended leaves its journal beside it: not whole.
            if (isTemporaryOf(name, entry->d_name) && !pathTaken(path + "-journal") && !pathTaken(path + "-wal"))
                found.push_back(path);
        }
        closedir(dir);
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::vector<std::string> SaveStoreGenerations::wholeStoresBeside() const
{
    // The copies, then what a crash left between a whole write and its rename: a rewrite's or a
    // restore's new store, a copy between the rotation's renames.
    std::vector<std::string> paths = {copyPathOf(_path), secondCopyPathOf(_path)};
    for (const std::string& base : {_path, copyPathOf(_path)})
        for (const std::string& temporary : temporariesOf(base))
            paths.push_back(temporary);
    return paths;
}

bool SaveStoreGenerations::newestCopyOver(const Generation& than, Generation* found) const
{
    // Over nothing, any copy that can be read is newer and will be checked: it is checked at
    // once, in the one reading.
    const bool overNothing = than.number <= 0 && than.rows <= 0;
    std::vector<Generation> copies;
    for (const std::string& path : wholeStoresBeside())
        copies.push_back(look(path, overNothing));
    // The newest first; of two alike, the one at the copies' names.
    std::stable_sort(
        copies.begin(), copies.end(), [](const Generation& a, const Generation& b) { return newer(a, b); });
    for (const Generation& copy : copies) {
        if (!copy.readable || !newer(copy, than))
            continue;
        // Another player's store put beside this one is never played in its place.
        if (!_history.empty() && !copy.history.empty() && copy.history != _history) {
            setAsideOtherHistory(copy);
            continue;
        }
        // Trusted only once checked: a damaged copy gives way to the older one.
        Generation checked = copy;
        if (!checked.checked) {
            checked = lookAt(copy.path, true);
            remember(copy.path, checked);
        }
        if (checked.checked && newer(checked, than)) {
            *found = checked;
            return true;
        }
    }
    return false;
}

void SaveStoreGenerations::dropTemporariesNotNewer(const Generation& inPlace) const
{
    for (const std::string& base : {_path, copyPathOf(_path)})
        for (const std::string& temporary : temporariesOf(base)) {
            // One the check refuses may be a write cut short, or damage: it is left as it is.
            const Generation g = lookAt(temporary, true);
            if (g.checked && !newer(g, inPlace))
                std::remove(temporary.c_str());
        }
}

bool SaveStoreGenerations::restore(const Generation& copy, std::string* said) const
{
    std::string why;
    // Written beside it under a name of its own, then moved in whole.
    std::string fresh;
    const int out = makeTemporary(_path, &fresh, &why);
    bool copied = out >= 0 && copyFileInto(copy.path, out, &why);
    if (out >= 0)
        close(out);
    if (copied && StrangerFile::renameNoReplace(fresh, _path) != 0) {
        why = std::strerror(errno);
        copied = false;
    }
    if (!copied) {
        if (!fresh.empty())
            std::remove(fresh.c_str());
        *said = "starting empty (its copy \"" + copy.path + "\" cannot be put in its place: " + why + ")";
        return false;
    }
    syncFolder(folderOf(_path));
    *said = "restored from its copy \"" + copy.path + "\" of " + writtenAt(copy.path) + " (" +
        std::to_string(copy.rows) + " values) at generation " + std::to_string(copy.number);
    return true;
}

std::string SaveStoreGenerations::noCopyWords() const
{
    bool any = false;
    for (const std::string& copy : {copyPathOf(_path), secondCopyPathOf(_path)}) {
        const Generation g = look(copy, true);
        if (g.present && !g.checked)
            return "starting empty (its copy \"" + copy + "\" is damaged too, and no other holds the player's values)";
        any = any || g.present;
    }
    return any ? "starting empty (its copies hold no values)" : "starting empty";
}

bool SaveStoreGenerations::holdsCopyOf(long long number)
{
    // A counter of 0 is any store made before the counter was kept: it says nothing.
    if (number <= 0)
        return false;
    for (const std::string& path : {copyPathOf(_path), secondCopyPathOf(_path)}) {
        const Generation copy = look(path, false);
        if (copy.readable && copy.number == number) {
            _current = copy.path;
            return true;
        }
    }
    return false;
}

bool SaveStoreGenerations::holdsAsMuchAs(long long number, long long rows) const
{
    Generation store;
    store.number = number;
    store.rows = rows;
    for (const std::string& path : {copyPathOf(_path), secondCopyPathOf(_path)}) {
        const Generation copy = look(path, false);
        if (copy.readable && !newer(store, copy))
            return true;
    }
    return false;
}

SaveStoreGenerations::Kept SaveStoreGenerations::keepCopy(
    int source, int journal, long long frames, std::string* finding)
{
    const std::string copy = copyPathOf(_path);
    const std::string before = secondCopyPathOf(_path);
    std::string fresh;
    std::string why;
    const int out = makeTemporary(copy, &fresh, &why);
    bool kept = out >= 0 && copyStoreBytes(source, journal, frames, out, &why);
    if (out >= 0)
        close(out);
    Generation made;
    if (kept) {
        // The bytes copied are the store's as the next launch reads them, past the pages its
        // connection holds in memory: checked there, they need no reading of their own.
        std::string ignored;
        sqlite3* db = openFileAlone(fresh, &ignored);
        const Check found = db ? quickCheck(db, finding) : Check::NotRun;
        made.rows = found == Check::Sound ? countRows(db) : -1;
        made.number = found == Check::Sound ? generationOf(db) : 0;
        sqlite3_close(db);
        if (found != Check::Sound || made.rows < 0) {
            std::remove(fresh.c_str());
            return found == Check::Damaged ? Kept::Damaged : Kept::NotKept;
        }
    }
    // No copy made: the temporary goes, and the copies stay, said once until one is made.
    const auto notKept = [&] {
        if (!fresh.empty())
            std::remove(fresh.c_str());
        if (!_staleTold)
            log("save store: no copy of \"%s\" can be written (%s): the copies stay as they are until one can",
                _path.c_str(), why.c_str());
        _staleTold = true;
        return Kept::NotKept;
    };
    if (!kept)
        return notKept();
    // What is no file at either name goes first: the names are then the copies' alone.
    _guard.moveAsideStranger(copy);
    _guard.moveAsideStranger(before);
    // Checked when there is an intact-looking copy before it to lose: a damaged copy says nothing
    // of what it held, and is not kept as the one before.
    const Generation prior = look(before, false);
    const Generation last = look(copy, prior.readable);
    if (last.readable && (last.number > made.number || last.rows > made.rows))
        log("save store: its copy \"%s\" (generation %lld, %lld values) gives way to the store's generation %lld of "
            "%lld values: %s, and the store is what the game plays from",
            copy.c_str(), last.number, last.rows, made.number, made.rows,
            last.number > made.number ? "the store is older" : "the store holds fewer values");
    const auto moveTo = [&](const std::string& at) {
        if (std::rename(fresh.c_str(), at.c_str()) == 0)
            return true;
        why = std::strerror(errno);
        return false;
    };
    // The new copy never waits at a temporary name between two renames: it replaces the older
    // of the two, and when the last copy is worth keeping the two names are then exchanged at
    // once. A crash between leaves the newest at the copy before's name, which the launch weighs.
    std::string at;
    std::string refused;
    const bool keepLast = last.readable && !(prior.readable && !newer(last, prior));
    if (!keepLast) {
        if (moveTo(copy))
            at = copy;
        else if ((refused = copy, moveTo(before)))
            at = before;
    } else if (moveTo(before)) {
        at = before;
        if (renameat2(AT_FDCWD, copy.c_str(), AT_FDCWD, before.c_str(), RENAME_EXCHANGE) == 0) {
            at = copy;
            remember(before, last);
        } else {
            why = std::strerror(errno);
            refused = copy;
        }
    } else if ((refused = before, moveTo(copy))) {
        at = copy;
    }
    if (at.empty())
        return notKept();
    // A copy that cannot be replaced (immutable, say) leaves the other name to take the new one.
    if (!refused.empty() && !_refusalTold)
        log("save store: its copy \"%s\" cannot be replaced (%s): the newest copy is kept in \"%s\" until it can",
            refused.c_str(), why.c_str(), at.c_str());
    _refusalTold = _refusalTold || !refused.empty();
    syncFolder(folderOf(_path));
    if ((_refusalTold && refused.empty()) || _staleTold)
        log("save store: its copy \"%s\" is written again", at.c_str());
    if (refused.empty())
        _refusalTold = false;
    _staleTold = false;
    _current = at;
    // Written from a checked file: it is whole as it stands.
    made.path = at;
    made.present = made.readable = made.checked = true;
    remember(at, made);
    return Kept::Kept;
}

bool SaveStoreGenerations::copyNewestInto(int out, long long over, long long* number, std::string* why) const
{
    // Read afresh: what is restored from is never taken from what was seen before.
    Generation copies[] = {lookAt(copyPathOf(_path), true), lookAt(secondCopyPathOf(_path), true)};
    if (newer(copies[1], copies[0]))
        std::swap(copies[0], copies[1]);
    for (const Generation& copy : copies) {
        // Another player's copy is no generation of this store.
        if (!copy.checked || copy.number <= over ||
            (!_history.empty() && !copy.history.empty() && copy.history != _history))
            continue;
        if (ftruncate(out, 0) == 0 && copyFileInto(copy.path, out, why)) {
            *number = copy.number;
            return true;
        }
    }
    if (why->empty())
        *why = "no intact copy";
    return false;
}

bool SaveStoreGenerations::readFromCopy(const std::string& key, StoredValue* value) const
{
    std::string why;
    sqlite3* copy = openFileAlone(_current.empty() ? copyPathOf(_path) : _current, &why);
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

void SaveStoreGenerations::setAsideOtherHistory(const Generation& copy) const
{
    std::string why;
    const std::string aside = StrangerFile::moveAside(copy.path, &why);
    _seen.erase(copy.path);
    if (!aside.empty())
        log("save store: its copy \"%s\" (generation %lld, %lld values) is of another player's store (history %s, "
            "the store's is %s): it is kept as \"%s\", and the store is what the game plays from",
            copy.path.c_str(), copy.number, copy.rows, copy.history.c_str(), _history.c_str(), aside.c_str());
    else
        log("save store: its copy \"%s\" is of another player's store (history %s, the store's is %s), and it %s; "
            "the store is what the game plays from",
            copy.path.c_str(), copy.history.c_str(), _history.c_str(), why.c_str());
}

void SaveStoreGenerations::setAside(const std::string& from, const std::string& what) const
{
    std::string why;
    const std::string aside = StrangerFile::moveAside(from, &why);
    if (!aside.empty())
        log("save store: the values the last close left in \"%s\" %s; it is kept as \"%s\"", from.c_str(), what.c_str(),
            aside.c_str());
    else
        log("save store: the values the last close left in \"%s\" %s; it %s", from.c_str(), what.c_str(), why.c_str());
}

void SaveStoreGenerations::takeWholePendingTemporaries() const
{
    const std::string pending = pendingPathOf(_path);
    for (const std::string& temporary : temporariesOf(pending)) {
        // A side file whole at its temporary name was cut before its rename: it takes the name
        // when newer than what is there, else goes, the newer one in place.
        const Generation g = lookAt(temporary, true);
        if (!g.checked)
            continue;
        const Generation there = lookAt(pending, true);
        if (!there.checked || newer(g, there)) {
            if (std::rename(temporary.c_str(), pending.c_str()) == 0)
                syncFolder(folderOf(_path));
        } else {
            std::remove(temporary.c_str());
        }
    }
}

bool SaveStoreGenerations::readPending(long long store, StoredRows* rows) const
{
    takeWholePendingTemporaries();
    const std::string pending = pendingPathOf(_path);
    if (_path.empty() || !pathTaken(pending))
        return false;
    std::string why;
    std::string finding;
    sqlite3* db = lacksDatabaseHeader(pending) ? nullptr : openFileAlone(pending, &why);
    const Check check = db ? quickCheck(db, &finding) : Check::Damaged;
    const bool read = check == Check::Sound && readRows(db, rows, &why);
    const long long number = read ? generationOf(db) : 0;
    sqlite3_close(db);
    if (!read) {
        rows->clear();
        setAside(pending,
            "cannot be read (" +
                (check == Check::Sound    ? why
                        : finding.empty() ? std::string("not a database")
                                          : finding) +
                ")");
        return false;
    }
    // Written over a store that went on past it, it would take back what was played since.
    if (number > 0 && number <= store) {
        rows->clear();
        setAside(pending,
            "are of generation " + std::to_string(number) + ", not newer than the store's " + std::to_string(store));
        return false;
    }
    return true;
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

bool SaveStoreGenerations::keepPending(const StoredRows& rows, long long number, std::string* why) const
{
    const std::string pending = pendingPathOf(_path);
    std::string fresh;
    const int made = makeTemporary(pending, &fresh, why);
    if (made < 0)
        return false;
    close(made);
    const bool kept = writeRowsInto(fresh, rows, number, why) && syncFile(fresh, why) &&
        std::rename(fresh.c_str(), pending.c_str()) == 0;
    if (!kept) {
        if (why->empty())
            *why = std::strerror(errno);
        std::remove(fresh.c_str());
        return false;
    }
    syncFolder(folderOf(_path));
    return true;
}

} // namespace linuxplatform
} // namespace e2d
