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
    _corrupt = false;
    bool ok = (memory || (exec(_db, "PRAGMA journal_mode=WAL") && exec(_db, "PRAGMA synchronous=FULL"))) &&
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

bool SqliteKeyValueStore::write(const std::string& key, Kind kind, int i, double r, const std::string* s) {
    if (!_db || !beginIfNeeded()) return false;
    sqlite3_reset(_upsert);
    sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(_upsert, 2, static_cast<int>(kind));
    switch (kind) {
    case Kind::Integer: sqlite3_bind_int(_upsert, 3, i); break;
    case Kind::Float: sqlite3_bind_double(_upsert, 3, r); break;
    case Kind::String: sqlite3_bind_text(_upsert, 3, s->data(), static_cast<int>(s->size()), SQLITE_TRANSIENT); break;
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

bool SqliteKeyValueStore::read(const std::string& key, Kind* kind, long long* i, double* r, std::string* s) {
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
        *kind = static_cast<Kind>(k);
        *i = sqlite3_column_int64(_select, 1);
        *r = sqlite3_column_double(_select, 1);
        const unsigned char* text = sqlite3_column_text(_select, 1);
        int n = sqlite3_column_bytes(_select, 1);
        s->assign(text ? reinterpret_cast<const char*>(text) : "", text ? size_t(n) : 0);
        found = true;
    } else if (rc != SQLITE_DONE) {
        logError("read");
    }
    sqlite3_reset(_select);
    sqlite3_clear_bindings(_select);
    return found;
}

bool SqliteKeyValueStore::getInteger(const std::string& key, int* out) {
    Kind kind;
    long long i;
    double r;
    std::string s;
    if (!read(key, &kind, &i, &r, &s)) return false;
    switch (kind) {
    case Kind::Integer: *out = static_cast<int>(i); break;
    case Kind::Float:
        // Truncation toward zero, clamped so that an out-of-range float is not undefined.
        *out = r >= 2147483647.0 ? 2147483647 : r <= -2147483648.0 ? (-2147483647 - 1) : r != r ? 0 : static_cast<int>(r);
        break;
    case Kind::String: *out = std::atoi(s.c_str()); break;
    }
    return true;
}

bool SqliteKeyValueStore::getFloat(const std::string& key, float* out) {
    Kind kind;
    long long i;
    double r;
    std::string s;
    if (!read(key, &kind, &i, &r, &s)) return false;
    switch (kind) {
    case Kind::Integer: *out = static_cast<float>(i); break;
    case Kind::Float: *out = static_cast<float>(r); break;
    case Kind::String: *out = static_cast<float>(std::atof(s.c_str())); break;
    }
    return true;
}

bool SqliteKeyValueStore::getString(const std::string& key, std::string* out) {
    Kind kind;
    long long i;
    double r;
    std::string s;
    if (!read(key, &kind, &i, &r, &s)) return false;
    char buf[64];
    switch (kind) {
    case Kind::Integer: std::snprintf(buf, sizeof(buf), "%lld", i); *out = buf; break;
    case Kind::Float: std::snprintf(buf, sizeof(buf), "%g", static_cast<float>(r)); *out = buf; break;
    case Kind::String: *out = s; break;
    }
    return true;
}

bool SqliteKeyValueStore::setInteger(const std::string& key, int value) {
    return write(key, Kind::Integer, value, 0, nullptr);
}

bool SqliteKeyValueStore::setFloat(const std::string& key, float value) {
    return write(key, Kind::Float, 0, value, nullptr);
}

bool SqliteKeyValueStore::setString(const std::string& key, const std::string& value) {
    return write(key, Kind::String, 0, 0, &value);
}

bool SqliteKeyValueStore::flush() {
    if (!_db || !_inTransaction) return _db != nullptr;
    if (!exec(_db, "COMMIT")) {
        logError("commit");
        return false;
    }
    _inTransaction = false;
    return true;
}

}  // namespace linuxplatform
}  // namespace e2d
