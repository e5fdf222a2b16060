#include "platform/linux/SqliteKeyValueStore.h"

#include "base/Log.h"
#include "platform/linux/InstanceLock.h"
#include "platform/linux/SaveStoreGenerations.h"
#include "platform/linux/SaveStoreGuard.h"
#include "platform/linux/StrangerFile.h"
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
#include <functional>
#include <limits>
#include <vector>

namespace e2d {
namespace linuxplatform {

using namespace sqlitefile;

const int SqliteKeyValueStore::kBusyTimeoutMs = 3;
const int SqliteKeyValueStore::kOpenBusyTimeoutMs = SqliteKeyValueStore::kBusyTimeoutMs;
const int SqliteKeyValueStore::kCheckpointFrames = 1000;
const int SqliteKeyValueStore::kCloseBusyTimeoutMs = 6000;
const int SqliteKeyValueStore::kMaxMovedAside = SaveStoreGuard::kMaxMovedAside;

std::string SqliteKeyValueStore::copyPathOf(const std::string& path) { return SaveStoreGenerations::copyPathOf(path); }

std::string SqliteKeyValueStore::secondCopyPathOf(const std::string& path)
{
    return SaveStoreGenerations::secondCopyPathOf(path);
}

std::string SqliteKeyValueStore::pendingPathOf(const std::string& path)
{
    return SaveStoreGenerations::pendingPathOf(path);
}

SqliteKeyValueStore::SqliteKeyValueStore(const std::string& path)
    : _path(path)
    , _guard(new SaveStoreGuard(path))
    , _generations(new SaveStoreGenerations(path, *_guard))
{
    openAtPath();
    _launchGeneration = _generation;
    if (_persistent && !_readOnly && !_heldByOther && _db) {
        SaveStoreGenerations::Generation own;
        own.number = _generation;
        own.rows = std::max(countRows(_db), 0LL);
        _generations->dropTemporariesNotNewer(own);
    }
    foldPending();
    // Before the first frame: the file then holds every commit alone, and its copy is made off
    // the frame, from a file the open has just checked.
    if (_persistent && !_readOnly && _db)
        checkpoint();
    _launching = false;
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
        _guard->moveAsideSideFiles();
    // The rule of every launch: the newest intact generation is read, among the store and its
    // copies (the side file of the last close is written over it when newer still, see
    // foldPending). A copy newer than the store takes its place, the store moved aside.
    using Generation = SaveStoreGenerations::Generation;
    Generation copy;
    // A journal without its store is no store: its pages alone would be read as a damaged one.
    // It is kept aside, and the store is missing as any other, said in the same line.
    std::string lone;
    if (!path.empty() && !found && !*StrangerFile::kindAt(path))
        for (const char* suffix : {"-wal", "-journal"}) {
            const std::string journal = path + suffix;
            if (journalEmptyOrAbsent(journal))
                continue;
            std::string refused;
            const std::string aside = StrangerFile::moveAside(journal, &refused);
            lone += aside.empty() ? " (its journal \"" + journal + "\" was left alone, and it " + refused + ")"
                                  : " (its journal \"" + journal + "\" was left alone: moved to \"" + aside + "\")";
        }
    const bool journalsEmpty = journalEmptyOrAbsent(path + "-wal") && journalEmptyOrAbsent(path + "-journal");
    // A link that leads nowhere would make the store at its target: it is no store of this folder.
    const char* stranger = found      ? StrangerFile::kindOf(before)
        : *StrangerFile::kindAt(path) ? "a link to nothing"
                                      : "";
    if (path.empty()) {
    } else if (*stranger) {
        // A folder, say, where the store goes opens nothing at any launch: it is moved aside
        // as a damaged store is, and the copy takes its place.
        _corrupt = true;
        _finding = stranger;
    } else if (lacksDatabaseHeader(path)) {
        // What SQLite finds in such a file, without a connection opened and closed to find it.
        _corrupt = true;
        _finding = sqlite3_errstr(SQLITE_NOTADB);
    } else if (!found && journalsEmpty && _generations->newestCopyOver(Generation(), &copy)) {
        // No store, as a crash between moving a damaged one aside and moving its copy in leaves.
        std::string said;
        const bool restored = _generations->restore(copy, &said);
        log("save store \"%s\" is missing%s; %s", path.c_str(), lone.c_str(), said.c_str());
        if (restored && open(path, OpenMode::ReadWrite, &why)) {
            _persistent = true;
            return;
        }
    } else if (emptyFile && journalsEmpty && _generations->newestCopyOver(Generation(), &copy)) {
        // An emptied store beside a copy of the player's rows lost them: the copy has them.
        _corrupt = true;
        _finding = "an empty file";
    } else if (open(path, OpenMode::ReadWrite, &why)) {
        _generations->setHistory(_history);
        if (!found && (!lone.empty() || pathTaken(copyPathOf(path)) || pathTaken(secondCopyPathOf(path))))
            log("save store \"%s\" is missing%s; %s", path.c_str(), lone.c_str(), _generations->noCopyWords().c_str());
        Generation own;
        own.number = _generation;
        own.rows = std::max(countRows(_db), 0LL);
        // What another process holds is read without its journal: not a generation to weigh.
        if (_readOnly || _heldByOther || !_generations->newestCopyOver(own, &copy)) {
            _persistent = true;
            noteEarlierPlay(emptyFile);
            return;
        }
        closeDatabase();
        if (moveAside("holds generation " + std::to_string(own.number) + " of " + std::to_string(own.rows) +
                    " values, older than its copy's",
                &copy) &&
            open(path, OpenMode::ReadWrite, &why)) {
            _persistent = true;
            return;
        }
    }
    // Only a file that is plainly not a sound database is moved aside; a locked or
    // unwritable one is left as it is.
    if (!path.empty() && _corrupt && moveAside("is damaged (" + _finding + ")", nullptr) &&
        open(path, OpenMode::ReadWrite, &why)) {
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
    // A damaged store that stays where it is (no name aside is free) does not hide its intact
    // copy: the copy is read as it stands, and what is played lives in memory.
    if (!path.empty() && _corrupt && _generations->newestCopyOver(Generation(), &copy) &&
        open(copy.path, OpenMode::Immutable, &why)) {
        _writeError = "the damaged store stays in its place";
        log("save store: \"%s\" stays damaged in its place: the game reads its copy \"%s\" (%lld values) at "
            "generation %lld, but progress will not be kept",
            path.c_str(), copy.path.c_str(), copy.rows, copy.number);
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

bool SqliteKeyValueStore::moveAside(const std::string& what, const SaveStoreGenerations::Generation* newer)
{
    for (std::string aside = StrangerFile::freeAsideName(_path); !aside.empty();
         aside = StrangerFile::freeAsideName(_path)) {
        if (StrangerFile::renameNoReplace(_path, aside) != 0) {
            if (errno == EEXIST)
                continue;
            log("save store \"%s\" %s and cannot be moved aside to \"%s\": %s", _path.c_str(), what.c_str(),
                aside.c_str(), std::strerror(errno));
            return false;
        }
        // The journal may hold the last changes: it stays with its copy, where SQLite finds it
        // when the copy is opened. Left behind it would be read into the new store.
        const std::string journal = _path + "-wal";
        if (pathTaken(journal) && StrangerFile::renameNoReplace(journal, aside + "-wal") != 0)
            std::remove(journal.c_str());
        std::remove((_path + "-shm").c_str());
        SaveStoreGenerations::Generation copy;
        // The words for no copy are looked for only when none is restored.
        std::string restored;
        if (newer)
            _generations->restore(*newer, &restored);
        else if (_generations->newestCopyOver(SaveStoreGenerations::Generation(), &copy))
            _generations->restore(copy, &restored);
        else
            restored = _generations->noCopyWords();
        log("save store \"%s\" %s; moved to \"%s\", %s", _path.c_str(), what.c_str(), aside.c_str(), restored.c_str());
        return true;
    }
    log("save store \"%s\" %s; %d damaged copies are kept beside it already, so it is left as it is", _path.c_str(),
        what.c_str(), kMaxMovedAside);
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
    const std::string own = nameOf(_path);
    std::vector<std::string> others;
    if (DIR* dir = opendir(folderOf(_path).c_str())) {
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
    // The quit is a moment no player feels: the file is checked whole, and its copy kept unless
    // this run made one off the frame already.
    if (commit()) {
        if (_copiedOffFrame)
            checkAtQuit();
        else
            keepCopy();
    }
    flush();
    if (_persistent && (!_readOnly || _heldByOther || _retryLoss != Loss::None) && !_unsaved.empty()) {
        std::string why;
        if (_generations->keepPending(knownRows(true), _generation + 1, &why))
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
    // The copy reads the file through the guard's descriptor, which the checkpoint of the close
    // would write under it.
    joinCopy(true);
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    sqlite3_finalize(_begin);
    sqlite3_finalize(_commit);
    sqlite3_finalize(_grow);
    _select = _upsert = _begin = _commit = _grow = nullptr;
    // A file that refuses writes cannot take the journal folded into it at close: the attempt
    // fails, or faults in the shared index's mapping. A damaged one is not written: it is moved
    // aside as it was found. The journal stays beside the file.
    if (_db && (!_writeError.empty() || !_syncError.empty() || _corrupt || _damageFound))
        sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    // Closed only now: closing another descriptor of the file would drop SQLite's locks on it.
    _guard->stopWatching();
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
    _copyTried = -1;
    _journalFrames = 0;
    // What the game holds (_known, _unsaved) is no connection's: no close clears it. What the
    // file lacks goes whole into the next file's first commit.
    _rewriteUnsaved = !_unsaved.empty();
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
    // A new store is made whole beside its name and moved in: a launch killed while making it
    // never leaves an empty file, which the next launch would take for a store that lost its rows.
    if (made && !makeWhole(path, why))
        return false;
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
    bool ok = readOnly || memory || exec(_db, "PRAGMA locking_mode=EXCLUSIVE");
    // Checked before anything is written to it (its journal's mode, its tables): a damaged file
    // is moved aside as it was found.
    if (ok && !memory && !made) {
        std::string finding;
        const Check check = quickCheck(_db, &finding);
        if (check == Check::NotRun) {
            *why = finding;
            _busyAtOpen = (sqlite3_extended_errcode(_db) & 0xFF) == SQLITE_BUSY;
            closeDatabase();
            return false;
        }
        if (check == Check::Damaged) {
            _corrupt = true;
            _finding = finding;
        }
        ok = check == Check::Sound;
    }
    ok = ok &&
        (readOnly || memory || (exec(_db, "PRAGMA journal_mode=WAL") && exec(_db, "PRAGMA synchronous=NORMAL"))) &&
        (readOnly || makeTables(made)) && prepareAll();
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
    // The journal is put into the file by the commits themselves, never while a copy reads it.
    if (!readOnly && !memory)
        sqlite3_wal_hook(
            _db,
            [](void* store, sqlite3*, const char*, int frames) {
                static_cast<SqliteKeyValueStore*>(store)->_journalFrames = frames;
                return SQLITE_OK;
            },
            this);
    _writeError.clear();
    _writeFailure = 0;
    _readOnly = readOnly;
    _holdsOnlyKnown = memory || made;
    _generation = generationOf(_db);
    _history = memory ? std::string() : historyOf(_db);
    // A store of earlier builds has none yet: it adopts one, which its copies then carry.
    if (_history.empty() && !memory && !readOnly) {
        const std::string adopted = newHistory();
        if (exec(_db, "BEGIN") && setHistory(_db, adopted) && exec(_db, "COMMIT"))
            _history = adopted;
        else
            exec(_db, "ROLLBACK");
    }
    if (!memory && !readOnly)
        _guard->watch();
    if (readOnly) {
        _writeFailure = SQLITE_READONLY;
        _writeError = "read-only";
        // A file opened read-only on purpose is told by the caller, with the reason.
        if (mode == OpenMode::ReadWrite)
            log("save store \"%s\" is read-only: progress will not be kept", path.c_str());
    }
    return true;
}

bool SqliteKeyValueStore::makeWhole(const std::string& path, std::string* why)
{
    std::string fresh;
    const int out = makeTemporary(path, &fresh, why);
    if (out < 0)
        return false;
    close(out);
    bool ok =
        writeRowsInto(fresh, StoredRows(), 0, why) && setHistoryOf(fresh, newHistory(), why) && syncFile(fresh, why);
    // Over nothing, or over an empty file, which holds nothing.
    if (ok && std::rename(fresh.c_str(), path.c_str()) != 0) {
        *why = std::strerror(errno);
        ok = false;
    }
    if (!ok)
        std::remove(fresh.c_str());
    else
        syncFolder(folderOf(path));
    return ok;
}

// A file made now takes its tables in one transaction: each statement alone would be a
// commit of its own.
bool SqliteKeyValueStore::makeTables(bool made)
{
    if (!made)
        return exec(_db, kSchema) && exec(_db, kGenerationSchema);
    return exec(_db, "BEGIN") && exec(_db, kSchema) && exec(_db, kGenerationSchema) && exec(_db, "COMMIT");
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
namespace {

bool sameValue(const Stored& a, const Stored& b)
{
    if (a.kind != b.kind)
        return false;
    switch (a.kind) {
    case SqliteKeyValueStore::Kind::Integer: return a.i == b.i;
    case SqliteKeyValueStore::Kind::Float: return a.r == b.r;
    case SqliteKeyValueStore::Kind::String: return a.s == b.s;
    }
    return false;
}

} // namespace

bool SqliteKeyValueStore::write(const std::string& key, const Stored& value)
{
    // A value the file holds already is no change: no commit, no generation, no copy follows.
    // A file another process holds was read without its journal: what it holds is not known.
    const auto held = _known.find(key);
    if (!_heldByOther && held != _known.end() && held->second.present && !_unsaved.count(key) &&
        sameValue(held->second.value, value))
        return true;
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
        if (!_damageFound) {
            logError("read");
        } else {
            // The copy's thread may hold the generations' room: it is joined first.
            joinCopy(false);
            if (_copyCurrent && _generations->readFromCopy(key, value))
                rc = SQLITE_ROW;
        }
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
    if (_copyDone.load(std::memory_order_acquire))
        joinCopy(false);
    _beginRefused = false;
    if (!_inTransaction) {
        if (_unsaved.empty())
            return true;
        // Values left unsaved outside a transaction were refused: all go into the next one.
        _rewriteUnsaved = true;
    }
    if (_readOnly)
        return false;
    if (!InstanceLock::checkHeld(folderOf(_path))) {
        // Another copy of the game took the data folder: the store is its to write now.
        letGoOfFile();
        return false;
    }
    bool committed = beginIfNeeded() && (!_rewriteUnsaved || writeUnsaved());
    // Every commit is a generation of its own: the launch reads the newest.
    if (committed && !runOnce(&_grow, "UPDATE generation SET n = n + 1")) {
        noteWrite(false, "write");
        noteRollback();
        committed = false;
    }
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
        ++_generation;
        if (_journalFrames >= kCheckpointFrames && !_copier.joinable())
            checkpoint();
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
    return _guard->lost();
}
void SqliteKeyValueStore::rewriteLost(Loss loss)
{
    joinCopy(true);
    const bool firstTry = !_lossTold;
    if (firstTry)
        log("save store \"%s\" was %s %s: what the game holds is written to a new one there", _path.c_str(),
            _guard->lossName(loss, _finding).c_str(), _launching ? "at the launch" : "while the game ran");
    _lossTold = true;
    _rewriting = true;
    _retryLoss = Loss::None;
    // Written beside it under a name of its own, then moved in whole: a crash never leaves half a
    // store, and the launch weighs a whole one left there.
    const std::string folder = folderOf(_path);
    std::string fresh;
    std::string why;
    int out = -1;
    long long written = _generation + 1;
    if (!makeDirectories(folder))
        why = std::string("cannot create its folder: ") + std::strerror(errno);
    else if ((out = makeTemporary(_path, &fresh, &why)) < 0)
        why = "cannot make a file beside it: " + why;
    else if (!copyTo(fresh, out, &written, &why))
        why = "cannot write \"" + fresh + "\": " + why;
    if (out >= 0)
        close(out);
    if (!why.empty()) {
        if (!fresh.empty())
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
    // store any more: a journal left at the path would be read into the new one. What the game
    // holds stays in memory through it.
    sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    closeDatabase();
    // What is in the store's place, or its journals', is kept, as a damaged store found at
    // launch is; a journal file of the old connection is of no store any more.
    for (const std::string& place : {_path, _path + "-wal", _path + "-shm"}) {
        if (place != _path && !*StrangerFile::kindAt(place)) {
            std::remove(place.c_str());
            continue;
        }
        if (!pathTaken(place))
            continue;
        std::string refused;
        const std::string aside = StrangerFile::moveAside(place, &refused);
        if (!aside.empty())
            log("save store: what was at \"%s\" is kept as \"%s\"", place.c_str(), aside.c_str());
        else if (firstTry)
            log("save store: what is at \"%s\" %s", place.c_str(), refused.c_str());
    }
    if (StrangerFile::renameNoReplace(fresh, _path) != 0) {
        // The new file stays whole where it is, a generation the next launch weighs; the game
        // plays on from what it holds and tries again at the next change of scene or the quit.
        const std::string refused = std::strerror(errno);
        if (firstTry)
            log("save store: cannot move \"%s\" into its place (%s): it is kept there, and what the game holds "
                "waits in memory",
                fresh.c_str(), refused.c_str());
        std::string ignored;
        openWith(":memory:", OpenMode::ReadWrite, &ignored);
        // Memory holds the generation past the new file's: what the quit keeps aside is newer.
        _generation = written;
        _readOnly = true;
        _holdsOnlyKnown = false;
        for (const auto& known : _known)
            if (known.second.present)
                _unsaved.insert(known.first);
        _rewriteUnsaved = !_unsaved.empty();
        _writeError = "its new file cannot be moved into its place: " + refused;
        if (!_unrenamed.empty() && _unrenamed != fresh)
            std::remove(_unrenamed.c_str());
        _unrenamed = fresh;
        _retryLoss = loss;
        _rewriting = false;
        return;
    }
    syncFolder(folder);
    // The file in place holds it: an earlier try's file is no newer.
    if (!_unrenamed.empty())
        std::remove(_unrenamed.c_str());
    _unrenamed.clear();
    openAtPath();
    // The new file's copy; a file damaged again at once is not written anew again here.
    keepCopy();
    _rewriting = false;
    _lossTold = false;
}

// Everything the game holds, committed, as a new database file synced to disk: every value read
// or written over the rows of the newest intact generation among the connection's own database
// and the copies (the connection's when they are as new), else alone.
bool SqliteKeyValueStore::copyTo(const std::string& to, int out, long long* number, std::string* why)
{
    // What memory holds is the newest generation: it goes over the rows of the newest intact
    // one of the files, else into a file of its own, at a counter past both.
    long long copyNumber = -1;
    const auto over = [&](const std::function<bool()>& rows) {
        // What an earlier try left.
        if (ftruncate(out, 0) != 0) {
            *why = std::strerror(errno);
            return false;
        }
        if (!rows())
            return false;
        // The new store is of the game's history, whatever file gave its rows.
        *number = std::max(_generation, copyNumber) + 1;
        if (writeRowsInto(to, knownRows(false), *number, why) &&
            (_history.empty() || setHistoryOf(to, _history, why)) && syncFile(to, why)) {
            // What an attempt before said is no failure of this one.
            why->clear();
            return true;
        }
        return false;
    };
    // A file damaged in place may answer the connection with wrong rows as readily as with an
    // error; a file deleted or replaced leaves the connection whole. Its rows count when its own
    // check finds them sound at the counter of its last commit (pages it holds in memory are
    // read from there, the others from the disk). A connection to memory holds none of them.
    // What an open transaction wrote is in what the game holds: the connection is read as its
    // last commit left it.
    if (_db && !sqlite3_get_autocommit(_db))
        exec(_db, "ROLLBACK");
    if (_db)
        noteRollback();
    std::string unsound;
    const char* file = _db ? sqlite3_db_filename(_db, "main") : nullptr;
    const bool ownIntact =
        file && *file && quickCheck(_db, &unsound) == Check::Sound && generationOf(_db) == _generation;
    const auto connectionRows = [&] {
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(_db, "VACUUM INTO ?1", -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_bind_text(st, 1, to.data(), static_cast<int>(to.size()), SQLITE_TRANSIENT);
            rc = sqlite3_step(st);
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            *why = sqlite3_errmsg(_db);
        return rc == SQLITE_DONE;
    };
    // The file an earlier try could not move in holds all the game held then: the newest.
    const auto unrenamedRows = [&] { return !_unrenamed.empty() && copyFileInto(_unrenamed, out, why); };
    const auto copyOver = [&](long long than) {
        return [&, than] { return _generations->copyNewestInto(out, than, &copyNumber, why); };
    };
    if (over(unrenamedRows))
        return true;
    // A copy newer than the connection's last commit is taken over it; one as new is not.
    if (ownIntact && (over(copyOver(_generation)) || over(connectionRows)))
        return true;
    if (over(copyOver(std::numeric_limits<long long>::min()))) {
        // Rows the game did not read since the launch come from the copy: one older than the
        // launch's generation sets them back.
        if (copyNumber < _launchGeneration)
            log("save store: the values the game did not read since the launch are set back from generation %lld, "
                "the store's at the launch, to %lld, its copy's",
                _launchGeneration, copyNumber);
        return true;
    }
    const std::string unread = unsound.empty() ? *why : *why + "; its own database: " + unsound;
    if (!over([] { return true; }))
        return false;
    // The values of earlier runs the game did not read since the launch are in no file left.
    log("save store: neither a copy of \"%s\" nor its own rows can be read (%s): the new one holds the %zu values "
        "the game read or set since the launch",
        _path.c_str(), unread.c_str(), knownRows(false).size());
    return true;
}

StoredRows SqliteKeyValueStore::knownRows(bool onlyUnsaved) const
{
    StoredRows rows;
    for (const auto& known : _known)
        if (known.second.present && (!onlyUnsaved || _unsaved.count(known.first)))
            rows.emplace_back(known.first, known.second.value);
    return rows;
}

bool SqliteKeyValueStore::checkpoint()
{
    int logFrames = 0, done = 0;
    if (sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &done) != SQLITE_OK) {
        noteSync(false);
        return false;
    }
    noteSync(true);
    _unsynced = false;
    // A reader of a shared file can hold part of the journal back.
    if (logFrames != done)
        return false;
    // The file holds every commit: the journal's frames are none of a copy's.
    _journalFrames = 0;
    return true;
}

void SqliteKeyValueStore::joinCopy(bool discard)
{
    if (!_copier.joinable())
        return;
    _copier.join();
    _copyDone = false;
    if (discard)
        return;
    if (_copyKept == SaveStoreGenerations::Kept::Kept)
        _copyCurrent = true;
    // A copy not kept leaves the run's copy to a later scene change, or the quit.
    else
        _copiedOffFrame = false;
    // The file's bytes are damaged: the commit writes what the game holds anew.
    if (_copyKept == SaveStoreGenerations::Kept::Damaged && !_damageFound) {
        _damageFound = true;
        _finding = _copyFinding;
    }
}

void SqliteKeyValueStore::waitForCopy()
{
    joinCopy(false);
    if (_damageFound && !_rewriting)
        commit();
}

void SqliteKeyValueStore::copyOffFrame()
{
    if (_copyDone.load(std::memory_order_acquire))
        joinCopy(false);
    // A new file that could not be moved in is tried again at such moments, not at each frame.
    if (_retryLoss != Loss::None && !_rewriting)
        rewriteLost(_retryLoss);
    if (_damageFound)
        commit();
    if (_heldByOther && !_rewriting)
        takeHeldFile(kBusyTimeoutMs);
    // One copy a run, of the first generation no copy holds: with the quit's, a journey renames
    // the copies' files at most four times. Its commits are read from the journal as they stand.
    const int source = _guard->descriptor();
    const int journal = _journalFrames > 0 ? _guard->journalDescriptor() : -1;
    if (_copier.joinable() || _copiedOffFrame || !_persistent || _readOnly || !_db || _path.empty() || source < 0 ||
        (_journalFrames > 0 && journal < 0) || _generation == _copyTried || _generations->holdsCopyOf(_generation))
        return;
    _copyTried = _generation;
    _copiedOffFrame = true;
    const long long frames = _journalFrames;
    // Until it is joined the generations' room is the thread's alone; no checkpoint lets the
    // journal start again meanwhile (see commit).
    _copyKept = SaveStoreGenerations::Kept::NotKept;
    _copyFinding.clear();
    _copier = std::thread([this, source, journal, frames] {
        _copyKept = _generations->keepCopy(source, journal, frames, &_copyFinding);
        _copyDone.store(true, std::memory_order_release);
    });
}

void SqliteKeyValueStore::checkAtQuit()
{
    joinCopy(false);
    if (_retryLoss != Loss::None && !_rewriting)
        rewriteLost(_retryLoss);
    if (!_persistent || _readOnly || !_db || _path.empty() || !isWritable() || _guard->descriptor() < 0)
        return;
    const Loss loss = fileLost();
    if (loss != Loss::None) {
        rewriteLost(loss);
        return;
    }
    // The file as the last checkpoint left it is checked on a thread of its own while its journal
    // reaches the disk, which the checkpoint waits for first: what it then writes into the file
    // are the connection's own pages. Nothing writes the file meanwhile.
    std::string finding;
    Check check = Check::NotRun;
    const int file = _guard->descriptor();
    std::thread checker([file, &check, &finding] { check = checkBytes(file, &finding); });
    const int journal = _guard->journalDescriptor();
    if (journal >= 0)
        fdatasync(journal);
    checker.join();
    if (check == Check::Damaged) {
        _damageFound = true;
        _finding = finding;
        rewriteLost(Loss::Damaged);
        return;
    }
    if (!checkpoint() && _damageFound && !_rewriting)
        rewriteLost(Loss::Damaged);
}

bool SqliteKeyValueStore::keepCopy()
{
    joinCopy(false);
    if (_retryLoss != Loss::None && !_rewriting)
        rewriteLost(_retryLoss);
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
    if (!checkpoint()) {
        if (_damageFound && !_rewriting)
            rewriteLost(Loss::Damaged);
        return false;
    }
    // A copy of this very commit is kept already: the file was checked when it was made, or at
    // the open.
    if (_generations->holdsCopyOf(_generation)) {
        _copyCurrent = true;
        return true;
    }
    // Read through the descriptor the guard keeps open: a descriptor of the file opened and
    // closed here would drop the connection's lock on it.
    if (_guard->descriptor() < 0)
        return false;
    // The file's bytes are read as the next launch reads them.
    std::string finding;
    _copyTried = _generation;
    const SaveStoreGenerations::Kept kept = _generations->keepCopy(_guard->descriptor(), -1, 0, &finding);
    if (kept == SaveStoreGenerations::Kept::Damaged && !_rewriting) {
        _damageFound = true;
        _finding = finding;
        rewriteLost(Loss::Damaged);
    }
    if (kept != SaveStoreGenerations::Kept::Kept)
        return false;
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
    _openWaitMs = kOpenBusyTimeoutMs;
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

void SqliteKeyValueStore::foldPending()
{
    StoredRows rows;
    if (!_generations->readPending(_generation, &rows))
        return;
    for (const auto& row : rows)
        write(row.first, row.second);
    _generations->pendingRead(rows.size(), _persistent && !_readOnly && commit());
}

bool SqliteKeyValueStore::flush()
{
    if (!commit())
        return false;
    if (!_unsynced)
        return true;
    // The checkpoint writes the file and its shared index: not while the file refuses writes.
    if (!isWritable())
        return false;
    // With a WAL journal in synchronous NORMAL, a checkpoint syncs the journal and then the
    // database file: what was committed is on disk afterwards. Not under a copy reading it.
    joinCopy(false);
    checkpoint();
    return !_unsynced;
}

}  // namespace linuxplatform
}  // namespace e2d
