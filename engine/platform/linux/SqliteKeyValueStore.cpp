#include "platform/linux/SqliteKeyValueStore.h"

#include "base/Log.h"
#include "platform/linux/InstanceLock.h"
#include "platform/linux/UserDirectories.h"

#include <dirent.h>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace e2d {
namespace linuxplatform {

namespace {

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value)";

const char* const kUpsert = "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool isCorruption(int rc) {
    rc &= 0xFF;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

enum class StoreCheck { Sound, Damaged, NotRun };

// The database answers "ok" to a quick check only when its pages are sound; otherwise its
// first findings go to *finding, as one line. A check that could not run for another reason
// than damage (the disk, a lock, memory) says nothing of the file: NotRun, with SQLite's message.
StoreCheck quickCheck(sqlite3* db, std::string* finding)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(3)", -1, &st, nullptr) != SQLITE_OK) {
        *finding = sqlite3_errmsg(db);
        return isCorruption(sqlite3_extended_errcode(db)) ? StoreCheck::Damaged : StoreCheck::NotRun;
    }
    std::string found;
    bool ok = false;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        const std::string row = text ? reinterpret_cast<const char*>(text) : "";
        if (row == "ok")
            ok = true;
        else
            found += (found.empty() ? "" : "; ") + row;
    }
    if (rc != SQLITE_DONE && !isCorruption(sqlite3_extended_errcode(db))) {
        *finding = sqlite3_errmsg(db);
        sqlite3_finalize(st);
        return StoreCheck::NotRun;
    }
    if (rc != SQLITE_DONE) {
        ok = false;
        found += (found.empty() ? "" : "; ") + std::string(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    if (ok)
        return StoreCheck::Sound;
    for (char& c : found)
        if (c == '\n' || c == '\r')
            c = ' ';
    const size_t kMaxFinding = 300;
    if (found.size() > kMaxFinding)
        found = found.substr(0, kMaxFinding) + "...";
    *finding = found.empty() ? "the integrity check gave no answer" : found;
    return StoreCheck::Damaged;
}

bool pathTaken(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Renames without replacing a file already at `to`: 0, else -1 with errno (EEXIST when taken).
int renameNoReplace(const std::string& from, const std::string& to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without that flag: the name was free a moment ago.
    if (pathTaken(to)) {
        errno = EEXIST;
        return -1;
    }
    return std::rename(from.c_str(), to.c_str());
}

std::string storeFolderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string storeNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A file moved into a folder is there after a power cut once the folder is synced.
void syncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    fsync(fd);
    close(fd);
}

// The URI that opens the file as one nobody changes: SQLite then reads the main file alone.
std::string immutableUriOf(const std::string& path)
{
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%' || c == '?' || c == '#') {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        } else {
            uri += c;
        }
    }
    return uri + "?immutable=1";
}

// A file's bytes reach the disk: 0, else errno's words in *why.
bool syncFile(const std::string& path, std::string* why)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (!synced)
        *why = std::strerror(errno);
    if (fd >= 0)
        close(fd);
    return synced;
}

// The main file alone, read without a lock and without its journals: as the last checkpoint
// left it. Null with SQLite's words in *why when it cannot be opened.
sqlite3* openFileAlone(const std::string& path, std::string* why)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(immutableUriOf(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX,
            nullptr) != SQLITE_OK) {
        *why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

// Every page of `from` into a new database file at `to`, by the database's backup call, synced.
bool copyDatabase(sqlite3* from, const std::string& to, std::string* why)
{
    std::remove(to.c_str());
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(to.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr) == SQLITE_OK;
    if (ok) {
        sqlite3_backup* backup = sqlite3_backup_init(db, "main", from, "main");
        ok = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
        // The pages carry the source's journal mode: a reader of a copy in WAL mode would make
        // journal files beside it.
        ok = ok && exec(db, "PRAGMA journal_mode=DELETE");
    }
    if (!ok)
        *why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    if (!ok) {
        std::remove(to.c_str());
        return false;
    }
    return syncFile(to, why);
}

// No journal beside the file holds changes that the file itself lacks.
bool journalEmptyOrAbsent(const std::string& journal)
{
    struct stat st;
    if (stat(journal.c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_size == 0;
}

// A regular file of some bytes that does not begin as every database does, with no journal
// beside it that could hold its first page: SQLite refuses it as not a database. A file that
// cannot be read is left for SQLite to say why.
bool lacksDatabaseHeader(const std::string& path)
{
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat st;
    char first[sizeof kHeader] = {};
    const bool regular = fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
    const ssize_t got = regular ? pread(fd, first, sizeof first, 0) : -1;
    close(fd);
    return got >= 0 && std::memcmp(first, kHeader, sizeof kHeader) != 0 && journalEmptyOrAbsent(path + "-wal") &&
        journalEmptyOrAbsent(path + "-journal");
}

// A sound database of some rows at `path`, read alone.
bool copyHoldsRows(const std::string& path)
{
    if (lacksDatabaseHeader(path))
        return false;
    std::string ignored;
    sqlite3* db = openFileAlone(path, &ignored);
    sqlite3_stmt* st = nullptr;
    const bool rows = db && sqlite3_prepare_v2(db, "SELECT 1 FROM entries LIMIT 1", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return rows;
}

// Nothing at the path yet, nor in a journal beside it: SQLite makes the database anew.
bool makesNewDatabase(const std::string& path)
{
    struct stat st;
    const bool none = stat(path.c_str(), &st) != 0 ? errno == ENOENT : S_ISREG(st.st_mode) && st.st_size == 0;
    return none && journalEmptyOrAbsent(path + "-wal") && journalEmptyOrAbsent(path + "-journal");
}

// What a file's status shows if it is no regular file ("a folder", ...); empty for a file.
const char* strangerOf(const struct stat& st)
{
    if (S_ISREG(st.st_mode))
        return "";
    if (S_ISDIR(st.st_mode))
        return "a folder";
    if (S_ISLNK(st.st_mode))
        return "a link";
    if (S_ISFIFO(st.st_mode))
        return "a named pipe";
    if (S_ISSOCK(st.st_mode))
        return "a socket";
    return "a device";
}

// What stands at a journal's name, taken as it stands, if it is no regular file; empty when
// nothing, or a file, is there.
const char* strangerAt(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) != 0 ? "" : strangerOf(st);
}

// The rows of a database, as a key's stored kind and value; false when it cannot be read whole.
bool readRows(sqlite3* db, std::vector<std::pair<std::string, SqliteKeyValueStore::Stored>>* rows, std::string* why);
void storedOf(sqlite3_stmt* row, SqliteKeyValueStore::Stored* value);

}  // namespace

const int SqliteKeyValueStore::kBusyTimeoutMs = 3;
const int SqliteKeyValueStore::kOpenCloseBusyTimeoutMs = 2000;
const int SqliteKeyValueStore::kCloseBusyTimeoutMs = 6000;
const int SqliteKeyValueStore::kMaxMovedAside = 99;

SqliteKeyValueStore::SqliteKeyValueStore(const std::string& path)
    : _path(path)
{
    openAtPath();
    foldPending();
    keepCopy();
}

void SqliteKeyValueStore::openAtPath()
{
    const std::string& path = _path;
    _persistent = false;
    // The store's own name may be a link to its file, which is followed.
    struct stat before;
    const bool found = !path.empty() && stat(path.c_str(), &before) == 0;
    const bool emptyFile = found && S_ISREG(before.st_mode) && before.st_size == 0;
    std::string why;
    if (!path.empty())
        moveAsideSideFiles();
    const char* stranger = found ? strangerOf(before) : "";
    if (*stranger) {
        // A folder, say, where the store goes opens nothing at any launch: it is moved aside
        // as a damaged store is, and the copy takes its place.
        _corrupt = true;
        _finding = stranger;
    } else if (!path.empty() && lacksDatabaseHeader(path)) {
        // What SQLite finds in such a file, without a connection opened and closed to find it.
        _corrupt = true;
        _finding = sqlite3_errstr(SQLITE_NOTADB);
    } else if (emptyFile && journalEmptyOrAbsent(path + "-wal") && copyHoldsRows(copyPathOf(path))) {
        // An emptied store beside a copy of the player's rows lost them: the copy has them.
        _corrupt = true;
        _finding = "an empty file";
    } else if (!path.empty() && open(path, OpenMode::ReadWrite, &why)) {
        _persistent = true;
        noteEarlierPlay(emptyFile);
        return;
    }
    // Only a file that is plainly not a sound database is moved aside; a locked or
    // unwritable one is left as it is.
    if (!path.empty() && _corrupt && moveAside(_finding) && open(path, OpenMode::ReadWrite, &why)) {
        _persistent = true;
        return;
    }
    // A sound file that takes no writes (read-only, a full disk) still holds the player's
    // progress: it is played from, and what is played lives in memory.
    if (!path.empty() && !_corrupt && openReadOnly()) {
        _persistent = true;
        _writeError = why;
        log("save store \"%s\" cannot be written (%s); it is read, but progress will not be kept", path.c_str(),
            why.c_str());
        return;
    }
    if (!path.empty() && !_corrupt)
        log("save store: cannot open \"%s\": %s", path.c_str(), why.c_str());
    log("save store: no usable file at \"%s\"; values are kept in memory only: progress will not be kept",
        path.c_str());
    if (!open(":memory:", OpenMode::ReadWrite, &why))
        log("save store: cannot open an in-memory database either: %s", why.c_str());
}

bool SqliteKeyValueStore::openReadOnly()
{
    std::string ignored;
    if (open(_path, OpenMode::ReadOnly, &ignored))
        return true;
    // A WAL store also needs its shared index, which a full disk cannot take; with nothing in
    // its journals the main file holds every row and is read alone.
    return !_corrupt && journalEmptyOrAbsent(_path + "-wal") && journalEmptyOrAbsent(_path + "-journal") &&
        open(_path, OpenMode::Immutable, &ignored);
}

std::string SqliteKeyValueStore::freeAsideName(const std::string& path)
{
    for (int n = 1; n <= kMaxMovedAside; ++n) {
        const std::string aside = path + ".corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n));
        // A copy's journal is named after it: a name is free only when both are.
        if (!pathTaken(aside) && !pathTaken(aside + "-wal"))
            return aside;
    }
    return std::string();
}

bool SqliteKeyValueStore::moveAside(const std::string& finding)
{
    for (std::string aside = freeAsideName(_path); !aside.empty(); aside = freeAsideName(_path)) {
        if (renameNoReplace(_path, aside) != 0) {
            if (errno == EEXIST)
                continue;
            log("save store \"%s\" is damaged (%s) and cannot be moved aside to \"%s\": %s", _path.c_str(),
                finding.c_str(), aside.c_str(), std::strerror(errno));
            return false;
        }
        // The journal may hold the last changes: it stays with its copy, where SQLite finds it
        // when the copy is opened. Left behind it would be read into the new store.
        const std::string journal = _path + "-wal";
        if (pathTaken(journal) && renameNoReplace(journal, aside + "-wal") != 0)
            std::remove(journal.c_str());
        std::remove((_path + "-shm").c_str());
        const std::string restored = restoreCopy();
        log("save store \"%s\" is damaged (%s); moved to \"%s\", %s", _path.c_str(), finding.c_str(), aside.c_str(),
            restored.empty() ? "starting empty" : restored.c_str());
        return true;
    }
    log("save store \"%s\" is damaged (%s); %d damaged copies are kept beside it already, so it is left as it is",
        _path.c_str(), finding.c_str(), kMaxMovedAside);
    return false;
}

// SQLite opens its journals by name: a folder there keeps the store from opening, or from
// taking writes, at every launch.
void SqliteKeyValueStore::moveAsideSideFiles()
{
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        moveAsideStranger(_path + suffix);
}

bool SqliteKeyValueStore::moveAsideStranger(const std::string& side)
{
    const char* stranger = strangerAt(side);
    if (!*stranger)
        return false;
    const std::string aside = freeAsideName(side);
    if (aside.empty() || renameNoReplace(side, aside) != 0) {
        log("save store \"%s\" is damaged (%s at \"%s\") and it cannot be moved aside: %s", _path.c_str(), stranger,
            side.c_str(), aside.empty() ? "every name for it is taken" : std::strerror(errno));
        return false;
    }
    log("save store \"%s\" is damaged (%s at \"%s\"); moved to \"%s\"", _path.c_str(), stranger, side.c_str(),
        aside.c_str());
    return true;
}

std::string SqliteKeyValueStore::restoreCopy()
{
    const std::string copy = copyPathOf(_path);
    if (!pathTaken(copy))
        return std::string();
    std::string why;
    std::string finding;
    sqlite3* db = lacksDatabaseHeader(copy) ? nullptr : openFileAlone(copy, &why);
    if (!db || quickCheck(db, &finding) != StoreCheck::Sound) {
        sqlite3_close(db);
        return "starting empty (its copy \"" + copy + "\" is damaged too)";
    }
    sqlite3_stmt* st = nullptr;
    long long rows = 0;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        rows = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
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
    syncFolder(storeFolderOf(_path));
    struct stat written;
    char when[32] = "an unknown time";
    if (stat(copy.c_str(), &written) == 0) {
        struct tm local;
        const time_t at = written.st_mtime;
        if (localtime_r(&at, &local))
            std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
    }
    return "restored from its copy \"" + copy + "\" of " + when + " (" + std::to_string(rows) + " values)";
}

// An empty file where the folder holds other files of the game is a store that lost its
// contents, not a first start: the new player that begins is worth a line.
void SqliteKeyValueStore::noteEarlierPlay(bool wasEmptyFile)
{
    if (!wasEmptyFile)
        return;
    sqlite3_stmt* st = nullptr;
    bool holdsRows = true;
    if (sqlite3_prepare_v2(_db, "SELECT 1 FROM entries LIMIT 1", -1, &st, nullptr) == SQLITE_OK)
        holdsRows = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    if (holdsRows)
        return;
    const std::string own = storeNameOf(_path);
    std::vector<std::string> others;
    if (DIR* dir = opendir(storeFolderOf(_path).c_str())) {
        while (dirent* entry = readdir(dir)) {
            const std::string name = entry->d_name;
            if (name == "." || name == ".." || name == InstanceLock::kFileName || name == own || name == own + "-wal" ||
                name == own + "-shm" || name == own + "-journal")
                continue;
            others.push_back(name);
        }
        closedir(dir);
    }
    if (others.empty())
        return;
    std::sort(others.begin(), others.end());
    std::string named;
    for (size_t i = 0; i < others.size() && i < 3; ++i)
        named += (i ? ", " : "") + others[i];
    if (others.size() > 3)
        named += ", ...";
    log("save store \"%s\" was an empty file although its folder holds files of earlier runs (%s): a new player "
        "starts",
        _path.c_str(), named.c_str());
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    // No frame waits on the last commit: a lock another process holds a while longer is waited out.
    if (_db)
        sqlite3_busy_timeout(_db, kCloseBusyTimeoutMs);
    _lockWaitOff = false;
    if (_heldByOther)
        takeHeldFile(kCloseBusyTimeoutMs);
    // The quit is a moment no player feels: the file is checked whole and its copy kept.
    if (commit())
        keepCopy();
    flush();
    if (_persistent && (!_readOnly || _heldByOther) && !_unsaved.empty()) {
        std::string why;
        if (keepPending(&why))
            log("save store: \"%s\" still refuses writes (%s): the %zu values set since it last took one are kept "
                "in \"%s\" for the next launch",
                _path.c_str(), _writeError.c_str(), _unsaved.size(), pendingPathOf(_path).c_str());
        else
            log("save store: \"%s\" still refuses writes (%s): %zu values set since it last took one are lost (%s)",
                _path.c_str(), _writeError.c_str(), _unsaved.size(), why.c_str());
    }
    closeDatabase();
}

void SqliteKeyValueStore::closeDatabase() {
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_begin);
    sqlite3_finalize(_commit);
    _select = _upsert = _begin = _commit = nullptr;
    // A file that refuses writes cannot take the journal folded into it at close: the attempt
    // fails, or faults in the shared index's mapping. The journal stays for the next launch.
    if (_db && (!_writeError.empty() || !_syncError.empty()))
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    // Closed only now: closing another descriptor of the file would drop SQLite's locks on it.
    if (_watchFd >= 0)
        ::close(_watchFd);
    _watchFd = -1;
    _watchedSize = 0;
    if (_walFd >= 0)
        ::close(_walFd);
    _walFd = -1;
    _walSize = 0;
    _syncError.clear();
    _damageFound = false;
    _copyCurrent = false;
    _beginRefused = false;
    _lockWaitOff = false;
    _inTransaction = false;
    _wroteInTransaction = false;
    _unsynced = false;
    _readOnly = false;
    _holdsOnlyKnown = false;
    _known.clear();
    _unsaved.clear();
    _rewriteUnsaved = false;
}

bool SqliteKeyValueStore::open(const std::string& path, OpenMode mode, std::string* why)
{
    _heldByOther = false;
    if (openWith(path, mode, why))
        return true;
    if (mode != OpenMode::ReadWrite || !_busyAtOpen)
        return false;
    // Another process holds the file past the wait. Shared with it, the journal's index would be
    // a mapped file again: the file is read alone, and taken once that process lets it go.
    if (!openHeld(why))
        return false;
    log("save store \"%s\" is held by another process at the start: it is read, and what the game sets is written "
        "once that process lets it go",
        path.c_str());
    return true;
}

bool SqliteKeyValueStore::openHeld(std::string* why)
{
    // A main file that holds no table yet (its rows all in the journal) is read as empty.
    if (!openWith(_path, OpenMode::Immutable, why) && !openWith(":memory:", OpenMode::ReadWrite, why))
        return false;
    _readOnly = true;
    _heldByOther = true;
    _writeError = "held by another process";
    return true;
}

bool SqliteKeyValueStore::openWith(const std::string& path, OpenMode mode, std::string* why)
{
    closeDatabase();
    _busyAtOpen = false;
    const bool memory = path == ":memory:";
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = path;
    // A database this connection makes holds nothing found on the disk: there is nothing to check.
    const bool made = !memory && mode == OpenMode::ReadWrite && makesNewDatabase(path);
    switch (mode) {
    case OpenMode::ReadWrite: flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE; break;
    case OpenMode::ReadOnly: flags |= SQLITE_OPEN_READONLY; break;
    case OpenMode::Immutable:
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        name = immutableUriOf(path);
        break;
    }
    if (sqlite3_open_v2(name.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        *why = _db ? sqlite3_errmsg(_db) : "out of memory";
        closeDatabase();
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, _openWaitMs);
    _corrupt = false;
    _finding.clear();
    // SQLite opens a file it may not write read-only by itself. Such a file is only read: its
    // journal mode and its table are as they are.
    const bool readOnly = !memory && (mode != OpenMode::ReadWrite || sqlite3_db_readonly(_db, "main") == 1);
    // Exclusive before the journal is first opened: its index is then kept in this process's
    // memory, never in a mapped file that a full disk or an immutable file turns into SIGBUS.
    bool ok = readOnly ||
        ((memory ||
             (exec(_db, "PRAGMA locking_mode=EXCLUSIVE") && exec(_db, "PRAGMA journal_mode=WAL") &&
                 exec(_db, "PRAGMA synchronous=NORMAL"))) &&
            exec(_db, kSchema));
    if (ok && !memory && !made) {
        std::string finding;
        const StoreCheck check = quickCheck(_db, &finding);
        if (check == StoreCheck::NotRun) {
            *why = finding;
            _busyAtOpen = (sqlite3_extended_errcode(_db) & 0xFF) == SQLITE_BUSY;
            closeDatabase();
            return false;
        }
        if (check == StoreCheck::Damaged) {
            _corrupt = true;
            _finding = finding;
        }
        ok = check == StoreCheck::Sound;
    }
    ok = ok && prepareAll();
    if (!ok && !_corrupt && isCorruption(sqlite3_extended_errcode(_db))) {
        _corrupt = true;
        _finding = sqlite3_errmsg(_db);
    }
    if (!ok) {
        *why = sqlite3_errmsg(_db);
        _busyAtOpen = (sqlite3_extended_errcode(_db) & 0xFF) == SQLITE_BUSY;
        closeDatabase();
        return false;
    }
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    _writeError.clear();
    _writeFailure = 0;
    _readOnly = readOnly;
    _holdsOnlyKnown = memory || made;
    if (!memory && !readOnly) {
        _watchFd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        struct stat st;
        if (_watchFd >= 0 && fstat(_watchFd, &st) == 0)
            _watchedSize = st.st_size;
        watchJournal();
    }
    if (readOnly) {
        _writeFailure = SQLITE_READONLY;
        _writeError = "read-only";
        // A file opened read-only on purpose is told by the caller, with the reason.
        if (mode == OpenMode::ReadWrite)
            log("save store \"%s\" is read-only: progress will not be kept", path.c_str());
    }
    return true;
}

bool SqliteKeyValueStore::prepareAll() {
    return sqlite3_prepare_v2(_db, "SELECT kind, value FROM entries WHERE key = ?1", -1, &_select, nullptr) ==
        SQLITE_OK &&
        sqlite3_prepare_v2(_db, kUpsert, -1, &_upsert, nullptr) == SQLITE_OK;
}

// The game begins and commits a transaction at nearly every frame: the two statements are
// compiled once per connection, on first use, not at each call.
bool SqliteKeyValueStore::runOnce(sqlite3_stmt** statement, const char* sql)
{
    if (!*statement && sqlite3_prepare_v2(_db, sql, -1, statement, nullptr) != SQLITE_OK)
        return false;
    const int rc = sqlite3_step(*statement);
    // The error stays the connection's to tell; the statement is ready for the next time.
    sqlite3_reset(*statement);
    return rc == SQLITE_DONE;
}

void SqliteKeyValueStore::logError(const char* what) {
    log("save store: %s failed: %s", what, _db ? sqlite3_errmsg(_db) : "no database");
}

// A file that refuses writes refuses every one of them, every frame: the change is told, not
// each failure.
void SqliteKeyValueStore::noteWrite(bool ok, const char* what)
{
    if (ok) {
        if (!_writeError.empty())
            log("save store: \"%s\" takes writes again; progress is kept", _path.c_str());
        _writeError.clear();
        _writeFailure = 0;
        return;
    }
    // A damaged file is written anew at the commit, which says so: not a refusal to wait out.
    noteDamage();
    if (_damageFound)
        return;
    const int failure = _db ? (sqlite3_extended_errcode(_db) & 0xFF) : SQLITE_MISUSE;
    if (failure == _writeFailure)
        return;
    _writeFailure = failure;
    _writeError = std::string(what) + ": " + (_db ? sqlite3_errmsg(_db) : "no database");
    log("save store: cannot write \"%s\" (%s): progress will not be kept until it can", _path.c_str(),
        _writeError.c_str());
}

// The journal may take commits while the file refuses the checkpoint that puts them in it (an
// immutable file): they are kept, read and written at the next launch; the change is told.
void SqliteKeyValueStore::noteSync(bool ok)
{
    if (ok) {
        if (!_syncError.empty())
            log("save store: \"%s\" takes its journal again", _path.c_str());
        _syncError.clear();
        return;
    }
    noteDamage();
    if (_damageFound || !_syncError.empty())
        return;
    _syncError = _db ? sqlite3_errmsg(_db) : "no database";
    log("save store: \"%s\" refuses what its journal holds (%s): it is kept in the journal until it can", _path.c_str(),
        _syncError.c_str());
}

// Another process holding the write lock (a backup, a sync tool, a shell) may hold it for
// seconds: a frame waits a moment for it, and while it is known to be held not at all. The
// values wait in memory for a later commit meanwhile.
bool SqliteKeyValueStore::beginIfNeeded() {
    if (_inTransaction) return true;
    if (!runOnce(&_begin, "BEGIN IMMEDIATE")) {
        noteWrite(false, "begin");
        _beginRefused = true;
        if ((sqlite3_extended_errcode(_db) & 0xFF) == SQLITE_BUSY && !_lockWaitOff) {
            ++_lockWaits;
            sqlite3_busy_timeout(_db, 0);
            _lockWaitOff = true;
        }
        return false;
    }
    if (_lockWaitOff)
        sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    _lockWaitOff = false;
    _inTransaction = true;
    return true;
}

namespace {

using Stored = SqliteKeyValueStore::Stored;

// A row's kind (column 0) and value (column 1).
void storedOf(sqlite3_stmt* row, Stored* value)
{
    int k = sqlite3_column_int(row, 0);
    // A row written by another tool may carry an unknown kind: read it by its SQL type.
    if (k < 1 || k > 3) {
        const int t = sqlite3_column_type(row, 1);
        k = t == SQLITE_INTEGER ? 1 : t == SQLITE_FLOAT ? 2 : 3;
    }
    value->kind = static_cast<SqliteKeyValueStore::Kind>(k);
    value->i = sqlite3_column_int64(row, 1);
    value->r = sqlite3_column_double(row, 1);
    const unsigned char* text = sqlite3_column_text(row, 1);
    const int n = sqlite3_column_bytes(row, 1);
    value->s.assign(text ? reinterpret_cast<const char*>(text) : "", text ? size_t(n) : 0);
}

bool readRows(sqlite3* db, std::vector<std::pair<std::string, Stored>>* rows, std::string* why)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT kind, value, key FROM entries", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(st, 2);
        Stored value;
        storedOf(st, &value);
        rows->emplace_back(key ? reinterpret_cast<const char*>(key) : "", value);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        *why = sqlite3_errmsg(db);
    return rc == SQLITE_DONE;
}

// What a value of each kind becomes when read as another kind.
void convert(const Stored& v, int* out)
{
    switch (v.kind) {
    case SqliteKeyValueStore::Kind::Integer: *out = static_cast<int>(v.i); break;
    case SqliteKeyValueStore::Kind::Float:
        // Truncation toward zero, clamped so that an out-of-range float is not undefined.
        *out = v.r >= 2147483647.0 ? 2147483647
            : v.r <= -2147483648.0 ? (-2147483647 - 1)
            : v.r != v.r           ? 0
                                   : static_cast<int>(v.r);
        break;
    case SqliteKeyValueStore::Kind::String: *out = std::atoi(v.s.c_str()); break;
    }
}

void convert(const Stored& v, float* out)
{
    switch (v.kind) {
    case SqliteKeyValueStore::Kind::Integer: *out = static_cast<float>(v.i); break;
    case SqliteKeyValueStore::Kind::Float: *out = static_cast<float>(v.r); break;
    case SqliteKeyValueStore::Kind::String: *out = static_cast<float>(std::atof(v.s.c_str())); break;
    }
}

void convert(const Stored& v, std::string* out)
{
    char buf[64];
    switch (v.kind) {
    case SqliteKeyValueStore::Kind::Integer:
        std::snprintf(buf, sizeof(buf), "%lld", v.i);
        *out = buf;
        break;
    case SqliteKeyValueStore::Kind::Float:
        std::snprintf(buf, sizeof(buf), "%g", static_cast<float>(v.r));
        *out = buf;
        break;
    case SqliteKeyValueStore::Kind::String: *out = v.s; break;
    }
}

Stored toStored(int value)
{
    Stored v;
    v.kind = SqliteKeyValueStore::Kind::Integer;
    v.i = value;
    return v;
}

Stored toStored(float value)
{
    Stored v;
    v.kind = SqliteKeyValueStore::Kind::Float;
    v.r = value;
    return v;
}

Stored toStored(const std::string& value)
{
    Stored v;
    v.kind = SqliteKeyValueStore::Kind::String;
    v.s = value;
    return v;
}

} // namespace

// What the game set is what it reads back, whether or not the file takes it now: a refused
// value waits in memory and is written again at each commit until the file takes it.
bool SqliteKeyValueStore::write(const std::string& key, const Stored& value)
{
    Known& known = _known[key];
    known.present = true;
    known.value = value;
    _unsaved.insert(key);
    if (!_db || _readOnly)
        return false;
    // A begin refused in this frame is tried again by its commit, not by each write.
    if (_beginRefused || !beginIfNeeded()) {
        _rewriteUnsaved = true;
        return false;
    }
    if (!upsert(key, value)) {
        noteWrite(false, "write");
        _rewriteUnsaved = true;
        noteRollback();
        return false;
    }
    _wroteInTransaction = true;
    return true;
}

namespace {

bool upsertRow(sqlite3_stmt* upsert, const std::string& key, const Stored& value)
{
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, static_cast<int>(value.kind));
    switch (value.kind) {
    case SqliteKeyValueStore::Kind::Integer: sqlite3_bind_int64(upsert, 3, value.i); break;
    case SqliteKeyValueStore::Kind::Float: sqlite3_bind_double(upsert, 3, value.r); break;
    case SqliteKeyValueStore::Kind::String:
        sqlite3_bind_text(upsert, 3, value.s.data(), static_cast<int>(value.s.size()), SQLITE_TRANSIENT);
        break;
    }
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    return rc == SQLITE_DONE;
}

} // namespace

bool SqliteKeyValueStore::upsert(const std::string& key, const Stored& value) { return upsertRow(_upsert, key, value); }

bool SqliteKeyValueStore::writeUnsaved()
{
    for (const std::string& key : _unsaved) {
        const auto known = _known.find(key);
        if (known == _known.end() || !known->second.present)
            continue;
        if (!upsert(key, known->second.value)) {
            noteWrite(false, "write");
            noteRollback();
            return false;
        }
        _wroteInTransaction = true;
    }
    _rewriteUnsaved = false;
    return true;
}

void SqliteKeyValueStore::noteDamage()
{
    if (!_db || _damageFound)
        return;
    const int code = sqlite3_extended_errcode(_db);
    if (!isCorruption(code) && code != SQLITE_IOERR_SHORT_READ)
        return;
    _damageFound = true;
    _finding = sqlite3_errmsg(_db);
}

// A full disk or an I/O error may make SQLite roll the whole transaction back: its rows must
// be written again in the next one.
void SqliteKeyValueStore::noteRollback()
{
    if (_inTransaction && sqlite3_get_autocommit(_db)) {
        _inTransaction = false;
        _wroteInTransaction = false;
        _rewriteUnsaved = true;
    }
}

bool SqliteKeyValueStore::read(const std::string& key, Stored* value)
{
    const auto known = _known.find(key);
    if (known != _known.end()) {
        if (known->second.present)
            *value = known->second.value;
        return known->second.present;
    }
    // A database this connection made holds only what was written through it, all of it known.
    if (!_db || _holdsOnlyKnown)
        return false;
    ++_databaseReads;
    sqlite3_reset(_select);
    sqlite3_bind_text(_select, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(_select);
    bool found = false;
    if (rc == SQLITE_ROW) {
        storedOf(_select, value);
        found = true;
    } else if (rc != SQLITE_DONE) {
        noteDamage();
        // A damaged file's rows are read from its copy, which with the values known is whole.
        if (!_damageFound)
            logError("read");
        else if (_copyCurrent && readFromCopy(key, value))
            rc = SQLITE_ROW;
        found = rc == SQLITE_ROW;
    }
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    // A failed read is asked again next time.
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        Known& entry = _known[key];
        entry.present = found;
        if (found)
            entry.value = *value;
    }
    return found;
}

template <typename T> bool SqliteKeyValueStore::get(const std::string& key, T* out)
{
    Stored value;
    if (!read(key, &value))
        return false;
    convert(value, out);
    return true;
}

template <typename T> bool SqliteKeyValueStore::set(const std::string& key, const T& value)
{
    return write(key, toStored(value));
}

template bool SqliteKeyValueStore::get<int>(const std::string&, int*);
template bool SqliteKeyValueStore::get<float>(const std::string&, float*);
template bool SqliteKeyValueStore::get<std::string>(const std::string&, std::string*);
template bool SqliteKeyValueStore::set<int>(const std::string&, const int&);
template bool SqliteKeyValueStore::set<float>(const std::string&, const float&);
template bool SqliteKeyValueStore::set<std::string>(const std::string&, const std::string&);

bool SqliteKeyValueStore::commit()
{
    if (!_db)
        return false;
    _beginRefused = false;
    if (!_inTransaction) {
        if (_unsaved.empty())
            return true;
        // Values left unsaved outside a transaction were refused: all go into the next one.
        _rewriteUnsaved = true;
    }
    if (_readOnly)
        return false;
    if (!InstanceLock::checkHeld(storeFolderOf(_path))) {
        // Another copy of the game took the data folder: the store is its to write now.
        letGoOfFile();
        return false;
    }
    bool committed = beginIfNeeded() && (!_rewriteUnsaved || writeUnsaved());
    if (committed && !runOnce(&_commit, "COMMIT")) {
        noteWrite(false, "commit");
        // Left open, the transaction is committed again next time; rolled back, its rows are
        // written again from memory.
        noteRollback();
        committed = false;
    }
    if (committed) {
        if (_wroteInTransaction)
            noteWrite(true, "commit");
        _inTransaction = false;
        _wroteInTransaction = false;
        _unsaved.clear();
        _rewriteUnsaved = false;
        _unsynced = true;
    }
    // A file damaged under the connection may refuse the commit, or take it: either way the
    // game's values go to a new file.
    Loss loss = fileLost();
    if (loss == Loss::None && _damageFound)
        loss = Loss::Damaged;
    if (loss != Loss::None && !_rewriting)
        rewriteLost(loss);
    return committed;
}

// Deleted (with its folder, say), emptied, overwritten or replaced while the game runs, the
// file the connection holds may still take its writes, but the next launch would not find them
// and would start a new player.
SqliteKeyValueStore::Loss SqliteKeyValueStore::fileLost()
{
    if (!_persistent || _readOnly)
        return Loss::None;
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
SqliteKeyValueStore::Loss SqliteKeyValueStore::journalLost()
{
    if (_walFd < 0) {
        watchJournal();
        return Loss::None;
    }
    struct stat journalAt;
    struct stat journalHeld;
    if (fstat(_walFd, &journalHeld) != 0)
        return Loss::None;
    if (lstat((_path + "-wal").c_str(), &journalAt) != 0 || journalAt.st_dev != journalHeld.st_dev ||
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

void SqliteKeyValueStore::watchJournal()
{
    _walFd = ::open((_path + "-wal").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat st;
    if (_walFd >= 0 && (fstat(_walFd, &st) != 0 || !S_ISREG(st.st_mode))) {
        ::close(_walFd);
        _walFd = -1;
    }
    _walSize = _walFd >= 0 ? st.st_size : 0;
}

std::string SqliteKeyValueStore::lossName(Loss loss) const
{
    const std::string journal = _path + "-wal";
    struct stat st;
    switch (loss) {
    case Loss::None:
    case Loss::Deleted: return "deleted";
    case Loss::Emptied: return "emptied";
    case Loss::Overwritten: return "overwritten";
    case Loss::Damaged: return "damaged (" + _finding + ")";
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

void SqliteKeyValueStore::rewriteLost(Loss loss)
{
    const bool firstTry = !_lossTold;
    if (firstTry)
        log("save store \"%s\" was %s while the game ran: what the game holds is written to a new one there",
            _path.c_str(), lossName(loss).c_str());
    _lossTold = true;
    _rewriting = true;
    // Written beside it under another name, then moved in whole: a crash never leaves half a store.
    const std::string folder = storeFolderOf(_path);
    const std::string fresh = _path + ".new";
    std::string why;
    if (!makeDirectories(folder))
        why = std::string("cannot create its folder: ") + std::strerror(errno);
    else if (!copyTo(fresh, loss == Loss::Deleted || loss == Loss::Replaced || loss == Loss::JournalGone, &why))
        why = "cannot write \"" + fresh + "\": " + why;
    if (!why.empty()) {
        std::remove(fresh.c_str());
        _rewriting = false;
        // Tried again at each commit, without a word each time.
        if (firstTry)
            log("save store: no new \"%s\" (%s): progress will not be kept until it can be written", _path.c_str(),
                why.c_str());
        return;
    }
    // A folder made anew lost the lock that keeps a second copy of the game off it.
    std::string lockError;
    if (!InstanceLock::retakeIfRemoved(folder, &lockError))
        log("save store: the data folder was made anew, but %s", lockError.c_str());
    // The old connection goes first, without folding its journal into a file that is not the
    // store any more: a journal left at the path would be read into the new one.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    closeDatabase();
    // What is in the store's place, or its journals', is kept, as a damaged store found at
    // launch is; a journal file of the old connection is of no store any more.
    for (const std::string& place : {_path, _path + "-wal", _path + "-shm"}) {
        if (place != _path && !*strangerAt(place)) {
            std::remove(place.c_str());
            continue;
        }
        if (!pathTaken(place))
            continue;
        const std::string aside = freeAsideName(place);
        if (!aside.empty() && renameNoReplace(place, aside) == 0)
            log("save store: what was at \"%s\" is kept as \"%s\"", place.c_str(), aside.c_str());
        else
            log("save store: cannot move what is at \"%s\" aside: %s", place.c_str(),
                aside.empty() ? "every name for it is taken" : std::strerror(errno));
    }
    if (renameNoReplace(fresh, _path) != 0)
        log("save store: cannot move \"%s\" into its place: %s", fresh.c_str(), std::strerror(errno));
    syncFolder(folder);
    openAtPath();
    // The new file's copy; a file damaged again at once is not written anew again here.
    keepCopy();
    _rewriting = false;
    _lossTold = false;
}

// Everything the game holds, committed, as a new database file synced to disk: the
// connection's rows when its file is whole (deleted or moved away, not damaged in place), with
// every value read or written over them.
bool SqliteKeyValueStore::copyTo(const std::string& to, bool connectionIntact, std::string* why)
{
    // What an earlier try left.
    std::remove(to.c_str());
    // A file damaged in place may answer the connection with wrong rows as readily as with an
    // error: its copy, written since the open, holds every row the game has not read or set.
    if (!connectionIntact && _copyCurrent) {
        sqlite3* copy = openFileAlone(copyPathOf(_path), why);
        const bool copied = copy && copyDatabase(copy, to, why);
        sqlite3_close(copy);
        if (copied)
            return writeKnownInto(to, false, why) && syncFile(to, why);
    }
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(_db, "VACUUM INTO ?1", -1, &st, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text(st, 1, to.data(), static_cast<int>(to.size()), SQLITE_TRANSIENT);
        rc = sqlite3_step(st);
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) {
        *why = sqlite3_errmsg(_db);
        if (connectionIntact)
            return false;
        // The rows of a damaged file are past reading: what the game holds starts the new one.
        std::remove(to.c_str());
    }
    return writeKnownInto(to, false, why) && syncFile(to, why);
}

bool SqliteKeyValueStore::writeKnownInto(const std::string& to, bool onlyUnsaved, std::string* why)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    bool ok = sqlite3_open_v2(to.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr) == SQLITE_OK &&
        exec(db, kSchema) && exec(db, "BEGIN") && sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) == SQLITE_OK;
    for (auto known = _known.begin(); ok && known != _known.end(); ++known)
        ok = !known->second.present || (onlyUnsaved && !_unsaved.count(known->first)) ||
            upsertRow(upsert, known->first, known->second.value);
    sqlite3_finalize(upsert);
    ok = ok && exec(db, "COMMIT");
    if (!ok)
        *why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return ok;
}

bool SqliteKeyValueStore::keepCopy()
{
    if (_heldByOther && !_rewriting)
        takeHeldFile(kBusyTimeoutMs);
    if (!_persistent || _readOnly || !_db || _path.empty() || !commit() || !isWritable())
        return false;
    // A commit with nothing to write does not look at the file.
    const Loss loss = fileLost();
    if (loss != Loss::None && !_rewriting)
        rewriteLost(loss);
    if (loss != Loss::None)
        return false;
    // The file alone must hold every commit: the whole journal is put into it first.
    int logFrames = 0, done = 0;
    if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &done) != SQLITE_OK) {
        noteSync(false);
        if (_damageFound && !_rewriting)
            rewriteLost(Loss::Damaged);
        return false;
    }
    noteSync(true);
    _unsynced = false;
    // A reader of a shared file can hold part of the journal back.
    if (logFrames != done)
        return false;
    // Read as the next launch reads it, past the pages the connection holds in memory.
    std::string why;
    std::string finding;
    sqlite3* alone = openFileAlone(_path, &why);
    const StoreCheck check = alone ? quickCheck(alone, &finding) : StoreCheck::NotRun;
    if (check != StoreCheck::Sound) {
        sqlite3_close(alone);
        if (check == StoreCheck::Damaged && !_rewriting) {
            _damageFound = true;
            _finding = finding;
            rewriteLost(Loss::Damaged);
        }
        return false;
    }
    const std::string copy = copyPathOf(_path);
    const std::string fresh = copy + ".new";
    bool kept = copyDatabase(alone, fresh, &why);
    sqlite3_close(alone);
    // A folder, say, at the copy's name refuses every copy: it goes as one at a journal's does.
    const auto putInPlace = [&] { return std::rename(fresh.c_str(), copy.c_str()) == 0; };
    kept = kept && (putInPlace() || (moveAsideStranger(copy) && putInPlace()));
    if (!kept) {
        std::remove(fresh.c_str());
        return false;
    }
    syncFolder(storeFolderOf(_path));
    _copyCurrent = true;
    return true;
}

// What the game read and set while the file was held stays what it knows; what it set is
// written at the next commit.
bool SqliteKeyValueStore::takeHeldFile(int waitMs)
{
    std::unordered_map<std::string, Known> known = std::move(_known);
    std::unordered_set<std::string> unsaved = std::move(_unsaved);
    std::string why;
    _openWaitMs = waitMs;
    const bool taken = openWith(_path, OpenMode::ReadWrite, &why);
    _openWaitMs = kOpenCloseBusyTimeoutMs;
    if (!taken && !openHeld(&why)) {
        // Gone meanwhile: the values stay in memory, and the commits find the file lost.
        _heldByOther = false;
        openAtPath();
    }
    _unsaved = std::move(unsaved);
    _rewriteUnsaved = !_unsaved.empty();
    if (!taken) {
        _known = std::move(known);
        return false;
    }
    // What was read from the main file alone may lack what its journal held: read again.
    for (const std::string& key : _unsaved)
        _known[key] = known[key];
    _heldByOther = false;
    log("save store: \"%s\" is no longer held by another process: what the game set meanwhile is written to it",
        _path.c_str());
    return true;
}

// The exclusive locking mode holds the file's lock until the connection closes: it goes, and
// what the game read and set stays what it reads, in memory.
void SqliteKeyValueStore::letGoOfFile()
{
    exec(_db, "ROLLBACK");
    std::unordered_map<std::string, Known> known = std::move(_known);
    std::unordered_set<std::string> unsaved = std::move(_unsaved);
    std::string why;
    open(":memory:", OpenMode::ReadWrite, &why);
    _known = std::move(known);
    _unsaved = std::move(unsaved);
    _readOnly = true;
}

bool SqliteKeyValueStore::readFromCopy(const std::string& key, Stored* value)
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

void SqliteKeyValueStore::foldPending()
{
    const std::string pending = pendingPathOf(_path);
    if (_path.empty() || !pathTaken(pending))
        return;
    std::vector<std::pair<std::string, Stored>> rows;
    std::string why;
    std::string finding;
    sqlite3* db = lacksDatabaseHeader(pending) ? nullptr : openFileAlone(pending, &why);
    const StoreCheck check = db ? quickCheck(db, &finding) : StoreCheck::Damaged;
    const bool read = check == StoreCheck::Sound && readRows(db, &rows, &why);
    sqlite3_close(db);
    if (!read) {
        const std::string aside = freeAsideName(pending);
        if (!aside.empty() && renameNoReplace(pending, aside) == 0)
            log("save store: the values the last close left in \"%s\" cannot be read (%s); it is kept as \"%s\"",
                pending.c_str(),
                check == StoreCheck::Sound ? why.c_str()
                    : finding.empty()      ? "not a database"
                                           : finding.c_str(),
                aside.c_str());
        return;
    }
    for (const auto& row : rows)
        write(row.first, row.second);
    // Kept until the store holds its values; meanwhile they are what reads answer.
    if (_persistent && !_readOnly && commit() && std::remove(pending.c_str()) == 0) {
        syncFolder(storeFolderOf(_path));
        log("save store: the %zu values the last close could not write are written from \"%s\"", rows.size(),
            pending.c_str());
    } else {
        log("save store: the %zu values the last close could not write are read from \"%s\", which is kept until "
            "the store takes them",
            rows.size(), pending.c_str());
    }
}

bool SqliteKeyValueStore::keepPending(std::string* why)
{
    const std::string pending = pendingPathOf(_path);
    const std::string fresh = pending + ".new";
    std::remove(fresh.c_str());
    const bool kept =
        writeKnownInto(fresh, true, why) && syncFile(fresh, why) && std::rename(fresh.c_str(), pending.c_str()) == 0;
    if (!kept) {
        if (why->empty())
            *why = std::strerror(errno);
        std::remove(fresh.c_str());
        return false;
    }
    syncFolder(storeFolderOf(_path));
    return true;
}

bool SqliteKeyValueStore::flush() {
    if (!commit())
        return false;
    if (!_unsynced)
        return true;
    // The checkpoint writes the file and its shared index: not while the file refuses writes.
    if (!isWritable())
        return false;
    // With a WAL journal in synchronous NORMAL, a checkpoint syncs the journal and then the
    // database file: what was committed is on disk afterwards.
    int logFrames = 0, done = 0;
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &done);
    if (rc != SQLITE_OK) {
        noteSync(false);
        return false;
    }
    noteSync(true);
    _unsynced = false;
    return true;
}

}  // namespace linuxplatform
}  // namespace e2d
