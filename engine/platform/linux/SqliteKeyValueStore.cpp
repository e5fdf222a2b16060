#include "platform/linux/SqliteKeyValueStore.h"

#include "base/Log.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace e2d {
namespace linuxplatform {

namespace {

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value)";

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool isCorruption(int rc) {
    rc &= 0xFF;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// The database answers "ok" to a quick check only when its pages are sound.
bool quickCheck(sqlite3* db) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return false;
    bool ok = sqlite3_step(st) == SQLITE_ROW;
    if (ok) {
        const unsigned char* text = sqlite3_column_text(st, 0);
        ok = text && std::strcmp(reinterpret_cast<const char*>(text), "ok") == 0;
    }
    sqlite3_finalize(st);
    return ok;
}

}  // namespace

const int SqliteKeyValueStore::kBusyTimeoutMs = 2000;

SqliteKeyValueStore::SqliteKeyValueStore(const std::string& path) : _path(path) {
    if (!path.empty() && open(path)) {
        _persistent = true;
        return;
    }
    // Only a file that is plainly not a sound database is moved aside; a locked or
    // unwritable one is left as it is.
    if (!path.empty() && _corrupt) {
        std::string aside = path + ".corrupt";
        log("save store %s cannot be read; moved to %s, starting empty", path.c_str(), aside.c_str());
        std::rename(path.c_str(), aside.c_str());
        std::remove((path + "-wal").c_str());
        std::remove((path + "-shm").c_str());
        if (open(path)) {
            _persistent = true;
            return;
        }
    }
    log("save store: no usable file at \"%s\"; values are kept in memory only", path.c_str());
    if (!open(":memory:")) log("save store: cannot open an in-memory database either");
}

SqliteKeyValueStore::~SqliteKeyValueStore() {
    flush();
    closeDatabase();
}

void SqliteKeyValueStore::closeDatabase() {
    sqlite3_finalize(_select);
    sqlite3_finalize(_upsert);
    _select = _upsert = nullptr;
    if (_db) sqlite3_close(_db);
    _db = nullptr;
    _inTransaction = false;
    _unsynced = false;
}

bool SqliteKeyValueStore::open(const std::string& path) {
    closeDatabase();
    const bool memory = path == ":memory:";
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &_db, flags, nullptr) != SQLITE_OK) {
        closeDatabase();
        return false;
    }
    sqlite3_extended_result_codes(_db, 1);
    sqlite3_busy_timeout(_db, kBusyTimeoutMs);
    _corrupt = false;
    bool ok = (memory || (exec(_db, "PRAGMA journal_mode=WAL") && exec(_db, "PRAGMA synchronous=NORMAL"))) &&
        exec(_db, kSchema);
    if (ok && !memory && !quickCheck(_db)) {
        ok = false;
        _corrupt = true;
    }
    ok = ok && prepareAll();
    if (!ok) {
        if (isCorruption(sqlite3_extended_errcode(_db))) _corrupt = true;
        log("save store: cannot open \"%s\": %s", path.c_str(), sqlite3_errmsg(_db));
        closeDatabase();
    }
    return ok;
}

bool SqliteKeyValueStore::prepareAll() {
    return sqlite3_prepare_v2(_db, "SELECT kind, value FROM entries WHERE key = ?1", -1, &_select, nullptr) ==
               SQLITE_OK &&
           sqlite3_prepare_v2(_db,
                              "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                              "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                              -1, &_upsert, nullptr) == SQLITE_OK;
}

void SqliteKeyValueStore::logError(const char* what) {
    log("save store: %s failed: %s", what, _db ? sqlite3_errmsg(_db) : "no database");
}

bool SqliteKeyValueStore::beginIfNeeded() {
    if (_inTransaction) return true;
    if (!exec(_db, "BEGIN IMMEDIATE")) {
        logError("begin");
        return false;
    }
    _inTransaction = true;
    return true;
}

// One row as it was read or is to be written: its kind and the value in that kind's field.
struct SqliteKeyValueStore::Stored {
    Kind kind = Kind::Integer;
    long long i = 0;
    double r = 0;
    std::string s;
};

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

bool SqliteKeyValueStore::write(const std::string& key, const Stored& value)
{
    if (!_db || !beginIfNeeded()) return false;
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(value.kind));
    switch (value.kind) {
    case Kind::Integer: sqlite3_bind_int64(_upsert, 3, value.i); break;
    case Kind::Float: sqlite3_bind_double(_upsert, 3, value.r); break;
    case Kind::String:
        sqlite3_bind_text(_upsert, 3, value.s.data(), static_cast<int>(value.s.size()), SQLITE_TRANSIENT);
        break;
    }
    int rc = sqlite3_step(_upsert);
    sqlite3_reset(_upsert);
    sqlite3_clear_bindings(_upsert);
    if (rc != SQLITE_DONE) {
        logError("write");
        return false;
    }
    return true;
}

bool SqliteKeyValueStore::read(const std::string& key, Stored* value)
{
    if (!_db) return false;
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
    if (!_inTransaction)
        return true;
    if (!exec(_db, "COMMIT")) {
        logError("commit");
        // A commit that failed leaves the transaction open or rolled back; begin afresh.
        if (sqlite3_get_autocommit(_db))
            _inTransaction = false;
        return false;
    }
    _inTransaction = false;
    _unsynced = true;
    return true;
}

bool SqliteKeyValueStore::flush() {
    if (!commit())
        return false;
    if (!_unsynced)
        return true;
    // With a WAL journal in synchronous NORMAL, a checkpoint syncs the journal and then the
    // database file: what was committed is on disk afterwards.
    int logFrames = 0, done = 0;
    const int rc = sqlite3_wal_checkpoint_v2(_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &done);
    if (rc != SQLITE_OK) {
        logError("sync");
        return false;
    }
    _unsynced = false;
    return true;
}

}  // namespace linuxplatform
}  // namespace e2d
