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

// Nothing at the path yet, nor in a journal beside it: SQLite makes the database anew.
bool makesNewDatabase(const std::string& path)
{
    struct stat st;
    const bool none = stat(path.c_str(), &st) != 0 ? errno == ENOENT : S_ISREG(st.st_mode) && st.st_size == 0;
    return none && journalEmptyOrAbsent(path + "-wal") && journalEmptyOrAbsent(path + "-journal");
}

}  // namespace

const int SqliteKeyValueStore::kBusyTimeoutMs = 3;
const int SqliteKeyValueStore::kOpenCloseBusyTimeoutMs = 2000;
const int SqliteKeyValueStore::kMaxMovedAside = 99;

SqliteKeyValueStore::SqliteKeyValueStore(const std::string& path)
    : _path(path)
{
    openAtPath();
}

void SqliteKeyValueStore::openAtPath()
{
    const std::string& path = _path;
    _persistent = false;
    struct stat before;
    const bool emptyFile =
        !path.empty() && stat(path.c_str(), &before) == 0 && S_ISREG(before.st_mode) && before.st_size == 0;
    std::string why;
    if (!path.empty() && lacksDatabaseHeader(path)) {
        // What SQLite finds in such a file, without a connection opened and closed to find it.
        _corrupt = true;
        _finding = sqlite3_errstr(SQLITE_NOTADB);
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

std::string SqliteKeyValueStore::freeAsideName() const
{
    for (int n = 1; n <= kMaxMovedAside; ++n) {
        const std::string aside = _path + ".corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n));
        // A copy's journal is named after it: a name is free only when both are.
        if (!pathTaken(aside) && !pathTaken(aside + "-wal"))
            return aside;
    }
    return std::string();
}

bool SqliteKeyValueStore::moveAside(const std::string& finding)
{
    for (std::string aside = freeAsideName(); !aside.empty(); aside = freeAsideName()) {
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
        log("save store \"%s\" is damaged (%s); moved to \"%s\", starting empty", _path.c_str(), finding.c_str(),
            aside.c_str());
        return true;
    }
    log("save store \"%s\" is damaged (%s); %d damaged copies are kept beside it already, so it is left as it is",
        _path.c_str(), finding.c_str(), kMaxMovedAside);
    return false;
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
        sqlite3_busy_timeout(_db, kOpenCloseBusyTimeoutMs);
    _lockWaitOff = false;
    flush();
    if (_persistent && !_readOnly && !_unsaved.empty())
        log("save store: \"%s\" still refuses writes (%s): %zu values set since it last took one are lost",
            _path.c_str(), _writeError.c_str(), _unsaved.size());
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
    if (_db && !_writeError.empty())
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    // Closed only now: closing another descriptor of the file would drop SQLite's locks on it.
    if (_watchFd >= 0)
        ::close(_watchFd);
    _watchFd = -1;
    _watchedSize = 0;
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
    closeDatabase();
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
    sqlite3_busy_timeout(_db, kOpenCloseBusyTimeoutMs);
    _corrupt = false;
    _finding.clear();
    // SQLite opens a file it may not write read-only by itself. Such a file is only read: its
    // journal mode and its table are as they are.
    const bool readOnly = !memory && (mode != OpenMode::ReadWrite || sqlite3_db_readonly(_db, "main") == 1);
    bool ok = readOnly ||
        ((memory || (exec(_db, "PRAGMA journal_mode=WAL") && exec(_db, "PRAGMA synchronous=NORMAL"))) &&
            exec(_db, kSchema));
    if (ok && !memory && !made) {
        std::string finding;
        const StoreCheck check = quickCheck(_db, &finding);
        if (check == StoreCheck::NotRun) {
            *why = finding;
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
    const int failure = _db ? (sqlite3_extended_errcode(_db) & 0xFF) : SQLITE_MISUSE;
    if (failure == _writeFailure)
        return;
    _writeFailure = failure;
    _writeError = std::string(what) + ": " + (_db ? sqlite3_errmsg(_db) : "no database");
    log("save store: cannot write \"%s\" (%s): progress will not be kept until it can", _path.c_str(),
        _writeError.c_str());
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
        int k = sqlite3_column_int(_select, 0);
        // A row written by another tool may carry an unknown kind: read it by its SQL type.
        if (k < 1 || k > 3) {
            int t = sqlite3_column_type(_select, 1);
            k = t == SQLITE_INTEGER ? 1 : t == SQLITE_FLOAT ? 2 : 3;
        }
        value->kind = static_cast<Kind>(k);
        value->i = sqlite3_column_int64(_select, 1);
        value->r = sqlite3_column_double(_select, 1);
        const unsigned char* text = sqlite3_column_text(_select, 1);
        int n = sqlite3_column_bytes(_select, 1);
        value->s.assign(text ? reinterpret_cast<const char*>(text) : "", text ? size_t(n) : 0);
        found = true;
    } else if (rc != SQLITE_DONE) {
        logError("read");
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
        exec(_db, "ROLLBACK");
        _inTransaction = false;
        _readOnly = true;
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
    const Loss loss = fileLost();
    if (loss != Loss::None)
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
    return Loss::None;
}

const char* SqliteKeyValueStore::lossName(Loss loss, const std::string& path)
{
    struct stat st;
    switch (loss) {
    case Loss::Deleted: return "deleted";
    case Loss::Emptied: return "emptied";
    case Loss::Overwritten: return "overwritten";
    default: break;
    }
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? "replaced by a folder" : "replaced by another file";
}

void SqliteKeyValueStore::rewriteLost(Loss loss)
{
    const bool firstTry = !_lossTold;
    if (firstTry)
        log("save store \"%s\" was %s while the game ran: what the game holds is written to a new one there",
            _path.c_str(), lossName(loss, _path));
    _lossTold = true;
    // Written beside it under another name, then moved in whole: a crash never leaves half a store.
    const std::string folder = storeFolderOf(_path);
    const std::string fresh = _path + ".new";
    std::string why;
    if (!makeDirectories(folder))
        why = std::string("cannot create its folder: ") + std::strerror(errno);
    else if (!copyTo(fresh, loss == Loss::Deleted || loss == Loss::Replaced, &why))
        why = "cannot write \"" + fresh + "\": " + why;
    if (!why.empty()) {
        std::remove(fresh.c_str());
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
    std::remove((_path + "-wal").c_str());
    std::remove((_path + "-shm").c_str());
    // What is in the store's place is kept, as a damaged store found at launch is.
    if (loss != Loss::Deleted) {
        const std::string aside = freeAsideName();
        if (!aside.empty() && renameNoReplace(_path, aside) == 0)
            log("save store: what was at \"%s\" is kept as \"%s\"", _path.c_str(), aside.c_str());
        else
            log("save store: cannot move what is at \"%s\" aside: %s", _path.c_str(),
                aside.empty() ? "every name for it is taken" : std::strerror(errno));
    }
    if (renameNoReplace(fresh, _path) != 0)
        log("save store: cannot move \"%s\" into its place: %s", fresh.c_str(), std::strerror(errno));
    syncFolder(folder);
    openAtPath();
    _lossTold = false;
}

// Everything the game holds, committed, as a new database file synced to disk: the
// connection's rows when its file is whole (deleted or moved away, not damaged in place), with
// every value read or written over them.
bool SqliteKeyValueStore::copyTo(const std::string& to, bool connectionIntact, std::string* why)
{
    // What an earlier try left.
    std::remove(to.c_str());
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
    if (!writeKnownInto(to, why))
        return false;
    const int fd = ::open(to.c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && fsync(fd) == 0;
    if (!synced)
        *why = std::strerror(errno);
    if (fd >= 0)
        close(fd);
    return synced;
}

bool SqliteKeyValueStore::writeKnownInto(const std::string& to, std::string* why)
{
    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    bool ok = sqlite3_open_v2(to.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                  nullptr) == SQLITE_OK &&
        exec(db, kSchema) && exec(db, "BEGIN") && sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) == SQLITE_OK;
    for (auto known = _known.begin(); ok && known != _known.end(); ++known)
        ok = !known->second.present || upsertRow(upsert, known->first, known->second.value);
    sqlite3_finalize(upsert);
    ok = ok && exec(db, "COMMIT");
    if (!ok)
        *why = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return ok;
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
        noteWrite(false, "sync");
        return false;
    }
    _unsynced = false;
    return true;
}

}  // namespace linuxplatform
}  // namespace e2d
