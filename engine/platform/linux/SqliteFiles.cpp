#include "platform/linux/SqliteFiles.h"

#include "platform/linux/FileDoor.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace e2d {
namespace linuxplatform {
namespace sqlitefile {

const char* const kSchema = "CREATE TABLE IF NOT EXISTS entries ("
                            " key TEXT PRIMARY KEY NOT NULL,"
                            " kind INTEGER NOT NULL,"
                            " value)";

const char* const kUpsert = "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

const char* const kGenerationSchema = "CREATE TABLE IF NOT EXISTS generation (n INTEGER NOT NULL);"
                                      "INSERT INTO generation SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM generation)";

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool isCorruption(int rc)
{
    rc &= 0xFF;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

Check quickCheck(sqlite3* db, std::string* finding)
{
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA quick_check(3)", -1, &st, nullptr) != SQLITE_OK) {
        *finding = sqlite3_errmsg(db);
        return isCorruption(sqlite3_extended_errcode(db)) ? Check::Damaged : Check::NotRun;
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
        return Check::NotRun;
    }
    if (rc != SQLITE_DONE) {
        ok = false;
        found += (found.empty() ? "" : "; ") + std::string(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    if (ok)
        return Check::Sound;
    for (char& c : found)
        if (c == '\n' || c == '\r')
            c = ' ';
    const size_t kMaxFinding = 300;
    if (found.size() > kMaxFinding)
        found = found.substr(0, kMaxFinding) + "...";
    *finding = found.empty() ? "the integrity check gave no answer" : found;
    return Check::Damaged;
}

bool pathTaken(const std::string& path)
{
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

std::string storeFileOf(const std::string& name)
{
    struct stat st;
    if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return name;
    char resolved[PATH_MAX];
    return realpath(name.c_str(), resolved) && stat(resolved, &st) == 0 && S_ISREG(st.st_mode) ? std::string(resolved)
                                                                                               : name;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string nameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void syncFolder(const std::string& folder) { FileDoor::syncFolder(folder); }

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

bool syncFile(const std::string& path, std::string* why) { return FileDoor::syncFile(path, why); }

sqlite3* openChecked(const std::string& path, int flags, std::string* why)
{
    // SQLite follows no link of these names, but it waits on a pipe and writes through a
    // second name: each name it may open is looked at first. A file read alone has no journal.
    // Beside a file it makes, a stranger at a journal's name is moved aside, or no file would
    // ever be made there; what is read is refused as it stands.
    const bool alone = (flags & SQLITE_OPEN_URI) != 0;
    const bool makes = (flags & SQLITE_OPEN_CREATE) != 0;
    for (const std::string& name : {path, path + "-journal", path + "-wal"}) {
        std::string kind;
        if (FileDoor::lookAt(name, &kind) == FileDoor::Look::Stranger &&
            !(makes && name != path && FileDoor::moveStrangerAside(name, kind, "save store", ""))) {
            *why = kind + " at \"" + name + "\"";
            return nullptr;
        }
        if (alone)
            break;
    }
    sqlite3* db = nullptr;
    const std::string name = alone ? immutableUriOf(path) : path;
    if (sqlite3_open_v2(name.c_str(), &db, flags | SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        *why = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        return nullptr;
    }
    sqlite3_extended_result_codes(db, 1);
    return db;
}

sqlite3* openFileAlone(const std::string& path, std::string* why)
{
    return openChecked(path, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, why);
}

bool copyFileBytes(const std::string& from, const std::string& to, std::string* why)
{
    std::remove(to.c_str());
    errno = 0;
    const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    const int out = in < 0 ? -1 : ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool ok = out >= 0;
    // Read in the file's own order: a copy is the file as it stands, which its journal was put into.
    char buffer[64 * 1024];
    off_t copied = 0;
    while (ok) {
        const ssize_t got = ::read(in, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        for (ssize_t put = 0; ok && put < got;) {
            const ssize_t wrote = ::write(out, buffer + put, static_cast<size_t>(got - put));
            ok = wrote > 0 || (wrote < 0 && errno == EINTR);
            put += wrote > 0 ? wrote : 0;
        }
        copied += got;
    }
    // The header carries the source's journal mode (bytes 18 and 19, 2 for a WAL journal): a
    // reader of a copy in WAL mode would make journal files beside it. The copy has no journal,
    // so it is marked as a file of the rollback journal, as it stands.
    static const unsigned char kRollback[2] = {1, 1};
    if (ok && copied < 100) {
        ok = false;
        errno = 0;
    }
    ok =
        ok && pwrite(out, kRollback, sizeof kRollback, 18) == static_cast<ssize_t>(sizeof kRollback) && fsync(out) == 0;
    if (!ok)
        *why = errno ? std::strerror(errno) : "the file is cut short";
    if (in >= 0)
        close(in);
    if (out >= 0)
        close(out);
    if (!ok && out >= 0)
        std::remove(to.c_str());
    return ok;
}

bool journalEmptyOrAbsent(const std::string& journal)
{
    struct stat st;
    if (stat(journal.c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_size == 0;
}

bool lacksDatabaseHeader(const std::string& path)
{
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    const int fd = FileDoor::open(path, O_RDONLY, 0, nullptr);
    if (fd < 0)
        return false;
    struct stat st;
    char first[sizeof kHeader] = {};
    const bool regular = fstat(fd, &st) == 0 && st.st_size > 0;
    const ssize_t got = regular ? pread(fd, first, sizeof first, 0) : -1;
    close(fd);
    return got >= 0 && std::memcmp(first, kHeader, sizeof kHeader) != 0 && journalEmptyOrAbsent(path + "-wal") &&
        journalEmptyOrAbsent(path + "-journal");
}

bool makesNewDatabase(const std::string& path)
{
    struct stat st;
    const bool none = stat(path.c_str(), &st) != 0 ? errno == ENOENT : S_ISREG(st.st_mode) && st.st_size == 0;
    return none && journalEmptyOrAbsent(path + "-wal") && journalEmptyOrAbsent(path + "-journal");
}

bool holdsRows(const std::string& path)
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

void storedOf(sqlite3_stmt* row, StoredValue* value)
{
    int k = sqlite3_column_int(row, 0);
    // A row written by another tool may carry an unknown kind: read it by its SQL type.
    if (k < 1 || k > 3) {
        const int t = sqlite3_column_type(row, 1);
        k = t == SQLITE_INTEGER ? 1 : t == SQLITE_FLOAT ? 2 : 3;
    }
    value->kind = static_cast<StoredKind>(k);
    value->i = sqlite3_column_int64(row, 1);
    value->r = sqlite3_column_double(row, 1);
    const unsigned char* text = sqlite3_column_text(row, 1);
    const int n = sqlite3_column_bytes(row, 1);
    value->s.assign(text ? reinterpret_cast<const char*>(text) : "", text ? size_t(n) : 0);
}

bool readRows(sqlite3* db, StoredRows* rows, std::string* why)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT kind, value, key FROM entries", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(st, 2);
        StoredValue value;
        storedOf(st, &value);
        rows->emplace_back(key ? reinterpret_cast<const char*>(key) : "", value);
        rc = SQLITE_OK;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        *why = sqlite3_errmsg(db);
    return rc == SQLITE_DONE;
}

long long countRows(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    long long rows = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        rows = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return rows;
}

bool upsertRow(sqlite3_stmt* upsert, const std::string& key, const StoredValue& value)
{
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, static_cast<int>(value.kind));
    switch (value.kind) {
    case StoredKind::Integer: sqlite3_bind_int64(upsert, 3, value.i); break;
    case StoredKind::Float: sqlite3_bind_double(upsert, 3, value.r); break;
    case StoredKind::String:
        sqlite3_bind_text(upsert, 3, value.s.data(), static_cast<int>(value.s.size()), SQLITE_TRANSIENT);
        break;
    }
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    return rc == SQLITE_DONE;
}

long long generationOf(sqlite3* db)
{
    sqlite3_stmt* st = nullptr;
    long long n = 0;
    if (sqlite3_prepare_v2(db, "SELECT max(n) FROM generation", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return n < 0 ? 0 : n;
}

bool writeRowsInto(const std::string& to, const StoredRows& rows, long long generation, std::string* why)
{
    sqlite3_stmt* upsert = nullptr;
    sqlite3* db = openChecked(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
    if (!db)
        return false;
    bool ok =
        exec(db, kSchema) && exec(db, "BEGIN") && sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) == SQLITE_OK;
    for (auto row = rows.begin(); ok && row != rows.end(); ++row)
        ok = upsertRow(upsert, row->first, row->second);
    sqlite3_finalize(upsert);
    if (ok && generation >= 0) {
        const std::string set = "UPDATE generation SET n = " + std::to_string(generation);
        ok = exec(db, kGenerationSchema) && exec(db, set.c_str());
    }
    ok = ok && exec(db, "COMMIT");
    if (!ok)
        *why = sqlite3_errmsg(db);
    sqlite3_close(db);
    return ok;
}

} // namespace sqlitefile
} // namespace linuxplatform
} // namespace e2d
