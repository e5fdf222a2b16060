/*
 * Handles SQLite save stores both as plain files and as databases: checks them, copies them, reads
 * and writes their rows, and stamps them with a history id and a generation. A copy takes the main
 * file's bytes, lays the journal's committed pages over them, marks the result as having no
 * write-ahead journal and syncs it. Stores opened by path go through openChecked, which looks at
 * the names before SQLite does. No state is kept between calls; connections and descriptors handed
 * back belong to the caller.
 */
#include "platform/linux/SqliteFiles.h"

#include "platform/linux/FileDoor.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace e2d {
namespace linuxplatform {
namespace sqlitefile {

// The value column has no declared type, so SQLite keeps what is bound without converting it: the
// text "12" stays text.
const char* const kSchema = "CREATE TABLE IF NOT EXISTS entries ("
                            " key TEXT PRIMARY KEY NOT NULL,"
                            " kind INTEGER NOT NULL,"
                            " value)";

// upsertRow binds by these numbers: 1 is the key, 2 the kind, 3 the value.
const char* const kUpsert = "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                            "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value";

// The row with 0 is added only while the table is empty, so running this again neither resets the
// number nor adds a row. writeRowsInto's UPDATE needs that row to exist.
const char* const kGenerationSchema = "CREATE TABLE IF NOT EXISTS generation (n INTEGER NOT NULL);"
                                      "INSERT INTO generation SELECT 0 WHERE NOT EXISTS (SELECT 1 FROM generation)";

bool exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool isCorruption(int rc)
{
    // An extended code keeps its primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xFF =
    // 11, SQLITE_CORRUPT.
    rc &= 0xFF;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Damaged is answered only on evidence in the file, or when the check gives no answer at all. An
// error of another sort, such as a lock or lack of memory, is NotRun, so that a store is not
// condemned for it.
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
    // Corruption met while stepping outweighs an "ok" already read.
    if (rc != SQLITE_DONE) {
        ok = false;
        found += (found.empty() ? "" : "; ") + std::string(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    if (ok)
        return Check::Sound;
    // Line breaks become spaces and the text is cut at 300 bytes, so that a finding stays one
    // short line.
    for (char& c : found)
        if (c == '\n' || c == '\r')
            c = ' ';
    const size_t kMaxFinding = 300;
    if (found.size() > kMaxFinding)
        found = found.substr(0, kMaxFinding) + "...";
    *finding = found.empty() ? "the integrity check gave no answer" : found;
    return Check::Damaged;
}

// Checks a copy of the file in memory, so no lock is taken on the file and no journal is opened
// beside it. What only the journal holds is therefore not seen. The descriptor stays the caller's.
Check checkBytes(int fd, std::string* finding)
{
    struct stat st;
    // 100 bytes is the length of SQLite's file header; anything shorter also might not have the
    // two bytes changed below.
    if (fstat(fd, &st) != 0 || st.st_size < 100) {
        *finding = "the file cannot be read whole";
        return Check::NotRun;
    }
    const sqlite3_int64 size = st.st_size;
    auto* bytes = static_cast<unsigned char*>(sqlite3_malloc64(static_cast<sqlite3_uint64>(size)));
    sqlite3_int64 got = 0;
    // A failed allocation skips the loop, and a file that shrank meanwhile ends it early; both are
    // caught by the test after it.
    while (bytes && got < size) {
        const ssize_t n = pread(fd, bytes + got, static_cast<size_t>(size - got), got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += n;
    }
    sqlite3* db = nullptr;
    // Freeing and closing accept null, so one clean-up serves all three failures. A failed open
    // may still leave a handle to close.
    if (!bytes || got != size ||
        sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        sqlite3_free(bytes);
        sqlite3_close(db);
        *finding = "the file cannot be read whole";
        return Check::NotRun;
    }
    // Read as a file of the rollback journal: memory keeps no journal of its own.
    bytes[18] = bytes[19] = 1;
    // FREEONCLOSE hands the buffer to SQLite, which frees it at close and also when this call
    // fails: it must not be freed here. It has to come from SQLite's own allocator for that.
    const int rc = sqlite3_deserialize(
        db, "main", bytes, size, size, SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY);
    const Check check = rc == SQLITE_OK ? quickCheck(db, finding) : Check::NotRun;
    if (rc != SQLITE_OK)
        *finding = sqlite3_errmsg(db);
    sqlite3_close(db);
    return check;
}

bool pathTaken(const std::string& path)
{
    // lstat, not stat, so that a link whose target is gone still counts as a taken name.
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// Only a link that leads to a regular file is resolved; a plain file, a missing name, a dangling
// link or a link to a folder gives the name back unchanged. openChecked lets SQLite follow no
// link, so a linked store has to be resolved before it is opened there.
std::string storeFileOf(const std::string& name)
{
    struct stat st;
    if (lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
        return name;
    char resolved[PATH_MAX];
    return realpath(name.c_str(), resolved) && stat(resolved, &st) == 0 && S_ISREG(st.st_mode) ? std::string(resolved)
                                                                                               : name;
}

// "save.db" gives ".", "/save.db" gives "/", and "/a/save.db" gives "/a".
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

// Immutable tells SQLite to take no locks and look for no journal, which is right only while
// nobody writes the file. The three escaped characters would otherwise be read as URI syntax:
// "a#1.db" becomes "file:a%231.db?immutable=1".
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

// Returns a connection the caller must close, or null with the reason in `why`. The URI flag alone
// selects the immutable, journal-less way of opening.
sqlite3* openChecked(const std::string& path, int flags, std::string* why)
{
    // SQLite follows no link of these names, but it waits on a pipe and writes through a
    // second name: each name it may open is looked at first. A file read alone has no journal.
    // Beside a file it makes, a stranger at a journal's name is moved aside, or no file would
    // ever be made there; what is read is refused as it stands.
    const bool alone = (flags & SQLITE_OPEN_URI) != 0;
    const bool makes = (flags & SQLITE_OPEN_CREATE) != 0;
    // The path comes first because a file read alone stops after it. A stranger at the path itself
    // always refuses the open; only one at a journal's name may be moved, and a failed move
    // refuses too.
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
    // SQLite can return a handle even when opening fails; it carries the message and still needs
    // closing. NOMUTEX means the connection must not be used by two threads at once.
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

// On failure the name is emptied, so the caller is left with no name to remove by mistake.
int makeTemporary(const std::string& base, std::string* name, std::string* why)
{
    const int fd = FileDoor::createTemporary(base, 0644, name, why);
    if (fd < 0)
        name->clear();
    return fd;
}

// For the base "s.db", both "s.db.new" and "s.db.new-x" match, while "s.db.new-wal" has the right
// beginning but is turned away by its ending.
bool isTemporaryOf(const std::string& base, const std::string& name)
{
    // The fixed name of earlier builds, and the unique ones.
    if (name != base + ".new" && name.compare(0, base.size() + 5, base + ".new-") != 0)
        return false;
    // Not a journal of one.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        const size_t length = std::strlen(side);
        if (name.size() > length && name.compare(name.size() - length, length, side) == 0)
            return false;
    }
    return true;
}

namespace {

uint32_t bigEndian32(const unsigned char* at)
{
    // Each byte is widened before its shift: as a plain int, 0x80 shifted by 24 would run into the
    // sign bit.
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

// The journal's running checksum over `bytes` (a multiple of 8), its words read in the order the
// journal's magic names.
void journalChecksum(bool bigEndianWords, const unsigned char* bytes, size_t size, uint32_t* s0, uint32_t* s1)
{
    // The sums wrap at 32 bits by design. They are carried in and out through s0 and s1, which is
    // what chains the header and each frame to what came before.
    for (size_t at = 0; at + 8 <= size; at += 8) {
        const uint32_t a = bigEndian32(bytes + at), b = bigEndian32(bytes + at + 4);
        *s0 += (bigEndianWords ? a : __builtin_bswap32(a)) + *s1;
        *s1 += (bigEndianWords ? b : __builtin_bswap32(b)) + *s0;
    }
}

// The pages the journal's first `frames` frames commit, written over the main file's bytes at
// `out`: the store as its last commit among them left it. A frame that does not follow from the
// one before (its salt or its checksum) ends what is read, as it ends what SQLite reads.
bool applyJournal(int wal, long long frames, int out, std::string* why)
{
    unsigned char header[32];
    if (pread(wal, header, sizeof header, 0) != static_cast<ssize_t>(sizeof header)) {
        *why = "its journal cannot be read";
        return false;
    }
    const uint32_t magic = bigEndian32(header);
    // The size must be a power of two, which has no bit in common with the number below it: 4096 &
    // 4095 is 0. It is checked before it sizes the buffer and the offsets below.
    const uint32_t pageSize = bigEndian32(header + 8);
    if ((magic & 0xFFFFFFFE) != 0x377f0682 || pageSize < 512 || pageSize > 65536 || (pageSize & (pageSize - 1))) {
        *why = "its journal has no journal's header";
        return false;
    }
    // The magic's lowest bit names the word order, which is why the test above masks it out.
    const bool bigEndianWords = magic & 1;
    uint32_t s0 = 0, s1 = 0;
    journalChecksum(bigEndianWords, header, 24, &s0, &s1);
    if (s0 != bigEndian32(header + 24) || s1 != bigEndian32(header + 28)) {
        *why = "its journal's header is damaged";
        return false;
    }
    // A frame is a 24-byte header and one page. The header holds the page number at 0, the commit
    // size at 4, the salt at 8 and the checksum at 16.
    std::vector<unsigned char> frame(24 + pageSize);
    // Where each committed frame is, read again when its page is written.
    std::vector<std::pair<uint32_t, off_t>> pages, pending;
    uint32_t committedSize = 0;
    for (long long i = 0; i < frames; ++i) {
        // With 4096-byte pages a frame is 4120 bytes: frame 0 starts at 32, frame 1 at 4152, and
        // the latter's page at 4176.
        const off_t at = 32 + static_cast<off_t>(i) * static_cast<off_t>(frame.size());
        // A short read ends the scan without failing it: the commits found so far still count.
        if (pread(wal, frame.data(), frame.size(), at) != static_cast<ssize_t>(frame.size()))
            break;
        // SQLite reuses the journal from its start under a new salt, so frames left from an
        // earlier round differ here.
        if (std::memcmp(frame.data() + 8, header + 16, 8) != 0)
            break;
        // Worked out on copies, so that the running sums move on only once the frame is accepted.
        // The frame's own salt and checksum fields are not summed.
        uint32_t t0 = s0, t1 = s1;
        journalChecksum(bigEndianWords, frame.data(), 8, &t0, &t1);
        journalChecksum(bigEndianWords, frame.data() + 24, pageSize, &t0, &t1);
        if (t0 != bigEndian32(frame.data() + 16) || t1 != bigEndian32(frame.data() + 20))
            break;
        s0 = t0;
        s1 = t1;
        const uint32_t page = bigEndian32(frame.data());
        // Pages count from 1; a zero would wrap around in the offset worked out below.
        if (page == 0)
            break;
        pending.emplace_back(page, at + 24);
        // Only a transaction's last frame has a size here, the store's length in pages. With
        // frames for pages 3, 5 and 3 where only the second has one, the first two are applied and
        // the third stays pending and is dropped.
        const uint32_t size = bigEndian32(frame.data() + 4);
        if (size != 0) {
            // A commit: the frames up to it are the store's.
            pages.insert(pages.end(), pending.begin(), pending.end());
            pending.clear();
            committedSize = size;
        }
    }
    // Written in journal order, so a page that occurs twice ends up with its later content. Page 3
    // of 4096 bytes goes to offset 8192.
    for (const auto& page : pages) {
        if (pread(wal, frame.data(), pageSize, page.second) != static_cast<ssize_t>(pageSize) ||
            pwrite(out, frame.data(), pageSize, static_cast<off_t>(page.first - 1) * pageSize) !=
                static_cast<ssize_t>(pageSize)) {
            *why = std::strerror(errno);
            return false;
        }
    }
    // The last commit decides the file's length, so pages it gave up are cut off. Zero means that
    // no commit was found, and the length is left alone.
    if (committedSize != 0 && ftruncate(out, static_cast<off_t>(committedSize) * pageSize) != 0) {
        *why = std::strerror(errno);
        return false;
    }
    return true;
}

} // namespace

// A journal of -1 turns that step off: only what the main file holds is copied.
bool copyDescriptorBytes(int in, int out, std::string* why) { return copyStoreBytes(in, -1, 0, out, why); }

// `out` must be a new or empty file, as nothing cuts off bytes it already has past the copy. `in`
// is read by absolute offset, so its own position does not move. Neither descriptor is closed
// here.
bool copyStoreBytes(int in, int wal, long long frames, int out, std::string* why)
{
    // A zero left here at the end means that no system call failed, which picks the "cut short"
    // message.
    errno = 0;
    // Read in the file's own order: a copy is the file as it stands, which its journal was put into.
    char buffer[64 * 1024];
    off_t copied = 0;
    bool ok = in >= 0 && out >= 0;
    while (ok) {
        const ssize_t got = ::pread(in, buffer, sizeof buffer, copied);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = FileDoor::writeAll(out, buffer, static_cast<size_t>(got));
        copied += got;
    }
    // The header carries the source's journal mode (bytes 18 and 19, 2 for a WAL journal): a
    // reader of a copy in WAL mode would make journal files beside it. The copy has no journal,
    // so it is marked as a file of the rollback journal, as it stands.
    static const unsigned char kRollback[2] = {1, 1};
    // Less than a whole database header cannot be a store; errno is cleared so that the reason
    // names the length and not an old error.
    if (ok && copied < 100) {
        ok = false;
        errno = 0;
    }
    // applyJournal has set `why` itself, so this returns before the general message could replace
    // it.
    if (ok && wal >= 0 && frames > 0 && !applyJournal(wal, frames, out, why))
        return false;
    // The mode bytes must follow the journal: a frame for page 1 carries the source's header and
    // would bring its mode back. The sync comes last, to cover all the writes.
    ok =
        ok && pwrite(out, kRollback, sizeof kRollback, 18) == static_cast<ssize_t>(sizeof kRollback) && fsync(out) == 0;
    if (!ok)
        *why = errno ? std::strerror(errno) : "the file is cut short";
    return ok;
}

// `why` should be empty on entry: it is filled here only if the copy left it so, which keeps the
// more exact reason. `out` stays open for the caller.
bool copyFileInto(const std::string& from, int out, std::string* why)
{
    errno = 0;
    std::string stranger;
    const int in = FileDoor::open(from, O_RDONLY, 0, &stranger);
    const bool ok = in >= 0 && copyDescriptorBytes(in, out, why);
    if (!ok && why->empty())
        *why = !stranger.empty() ? stranger : std::strerror(errno);
    if (in >= 0)
        close(in);
    return ok;
}

bool copyFileBytes(const std::string& from, const std::string& to, std::string* why)
{
    // What is at `to` is never removed: a name taken refuses the copy.
    errno = 0;
    std::string stranger;
    const int out = FileDoor::open(to, O_WRONLY | O_CREAT | O_EXCL, 0644, &stranger);
    if (out < 0) {
        *why = !stranger.empty() ? stranger : std::strerror(errno);
        return false;
    }
    const bool ok = copyFileInto(from, out, why);
    close(out);
    // The removal can only hit the file made above, since O_EXCL would have refused an existing
    // one.
    if (!ok)
        std::remove(to.c_str());
    return ok;
}

bool journalEmptyOrAbsent(const std::string& journal)
{
    struct stat st;
    // Only a name that does not exist counts as absent; after any other error the journal's state
    // is unknown, and the answer is false.
    if (stat(journal.c_str(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_size == 0;
}

// True only when the file was read, is not empty, begins with other bytes, and no journal beside
// it holds anything. Doubt of any kind answers false, so false does not mean that the header is
// there.
bool lacksDatabaseHeader(const std::string& path)
{
    static const char kHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    const int fd = FileDoor::open(path, O_RDONLY, 0, nullptr);
    if (fd < 0)
        return false;
    struct stat st;
    // Zeroed, so that a file shorter than 16 bytes is compared with zeros behind its own bytes.
    char first[sizeof kHeader] = {};
    const bool regular = fstat(fd, &st) == 0 && st.st_size > 0;
    const ssize_t got = regular ? pread(fd, first, sizeof first, 0) : -1;
    close(fd);
    return got >= 0 && std::memcmp(first, kHeader, sizeof kHeader) != 0 && journalEmptyOrAbsent(path + "-wal") &&
        journalEmptyOrAbsent(path + "-journal");
}

// Says whether SQLite would start from nothing at this path: the file is missing or has no bytes,
// and neither journal has content that could belong to it.
bool makesNewDatabase(const std::string& path)
{
    struct stat st;
    const bool none = stat(path.c_str(), &st) != 0 ? errno == ENOENT : S_ISREG(st.st_mode) && st.st_size == 0;
    return none && journalEmptyOrAbsent(path + "-wal") && journalEmptyOrAbsent(path + "-journal");
}

// A failure also answers false, so false does not prove the store empty. The file is read alone,
// so rows that are only in its journal are not counted.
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
    // The query must select kind as column 0 and value as column 1.
    int k = sqlite3_column_int(row, 0);
    // A row written by another tool may carry an unknown kind: read it by its SQL type.
    if (k < 1 || k > 3) {
        // The type has to be asked before the reads below, which may convert the value. Kind 7
        // beside 2.5 becomes 2, a float; a NULL or a blob becomes 3, a string.
        const int t = sqlite3_column_type(row, 1);
        k = t == SQLITE_INTEGER ? 1 : t == SQLITE_FLOAT ? 2 : 3;
    }
    value->kind = static_cast<StoredKind>(k);
    // All three forms are filled whatever the kind, by SQLite's own conversions.
    value->i = sqlite3_column_int64(row, 1);
    value->r = sqlite3_column_double(row, 1);
    const unsigned char* text = sqlite3_column_text(row, 1);
    // The length is asked after the text, because fetching the text may convert the value and
    // change its size. Taking it from SQLite also keeps zero bytes inside the string.
    const int n = sqlite3_column_bytes(row, 1);
    value->s.assign(text ? reinterpret_cast<const char*>(text) : "", text ? size_t(n) : 0);
}

// Rows are appended, and those read before a failure stay in `rows`: on false the caller must not
// take them for the whole store.
bool readRows(sqlite3* db, StoredRows* rows, std::string* why)
{
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT kind, value, key FROM entries", -1, &st, nullptr);
    while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(st, 2);
        StoredValue value;
        storedOf(st, &value);
        rows->emplace_back(key ? reinterpret_cast<const char*>(key) : "", value);
        // Set back so that the loop steps again; it then ends on DONE or on an error, never on a
        // row.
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
    // Stays -1 when counting fails, which keeps a failure apart from an empty table.
    long long rows = -1;
    if (sqlite3_prepare_v2(db, "SELECT count(*) FROM entries", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        rows = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return rows;
}

bool upsertRow(sqlite3_stmt* upsert, const std::string& key, const StoredValue& value)
{
    // Values cannot be bound to a statement that is still in the middle of a run, so it is reset
    // first.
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
    // The result is kept before the reset. Clearing the bindings keeps one row's value from being
    // carried into the next.
    sqlite3_reset(upsert);
    sqlite3_clear_bindings(upsert);
    return rc == SQLITE_DONE;
}

namespace {

// A failed query and a stored 0 both give 0, so historyOf sees either as a field that is not set.
long long pragmaValue(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    long long value = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        value = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return value;
}

} // namespace

// Kept in the header's two fields of the application (its id and its version): no page of its
// own, carried by every copy of the bytes and by VACUUM INTO.
std::string historyOf(sqlite3* db)
{
    // SQLite returns these as signed numbers; the cast makes each print as eight digits, so that
    // -1 becomes "ffffffff".
    const auto application = static_cast<uint32_t>(pragmaValue(db, "PRAGMA application_id"));
    const auto version = static_cast<uint32_t>(pragmaValue(db, "PRAGMA user_version"));
    if (application == 0 && version == 0)
        return std::string();
    char id[24];
    std::snprintf(id, sizeof id, "%08x%08x", application, version);
    return id;
}

std::string newHistory()
{
    std::random_device device;
    // Drawn until it is not zero, so that historyOf cannot take a new id for none at all.
    uint32_t application = 0;
    while (application == 0)
        application = device();
    char id[24];
    std::snprintf(id, sizeof id, "%08x%08x", application, static_cast<uint32_t>(device()));
    return id;
}

bool setHistory(sqlite3* db, const std::string& id)
{
    // Exactly 16 lower-case hex digits, the form historyOf prints. Past this check std::stoul
    // cannot throw.
    if (id.size() != 16 || id.find_first_not_of("0123456789abcdef") != std::string::npos)
        return false;
    // The fields are signed 32-bit integers: the bits are kept as they are.
    const auto application = static_cast<int32_t>(std::stoul(id.substr(0, 8), nullptr, 16));
    // "ffffffff00000001" sets application_id to -1 and user_version to 1. These are two
    // statements, so a caller who needs both or neither must open a transaction.
    const auto version = static_cast<int32_t>(std::stoul(id.substr(8), nullptr, 16));
    return exec(db, ("PRAGMA application_id = " + std::to_string(application)).c_str()) &&
        exec(db, ("PRAGMA user_version = " + std::to_string(version)).c_str());
}

bool setHistoryOf(const std::string& path, const std::string& id, std::string* why)
{
    sqlite3* db = openChecked(path, SQLITE_OPEN_READWRITE, why);
    if (!db)
        return false;
    // The transaction changes both fields together; if a step fails, closing the connection rolls
    // it back. Opened without CREATE, a missing file is refused, not made.
    const bool ok = exec(db, "BEGIN") && setHistory(db, id) && exec(db, "COMMIT");
    if (!ok)
        *why = sqlite3_errmsg(db);
    sqlite3_close(db);
    return ok;
}

// Stores with no generation table, an empty one or a negative number all count as generation 0;
// max over no rows gives NULL, which reads as 0.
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

// A negative generation means that none is written. Rows already in the file stay unless their key
// comes again, and of two equal keys in `rows` the later one wins.
bool writeRowsInto(const std::string& to, const StoredRows& rows, long long generation, std::string* why)
{
    sqlite3_stmt* upsert = nullptr;
    sqlite3* db = openChecked(to, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, why);
    if (!db)
        return false;
    // The table must exist before the upsert can be prepared, as SQLite looks up its names then.
    bool ok =
        exec(db, kSchema) && exec(db, "BEGIN") && sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr) == SQLITE_OK;
    for (auto row = rows.begin(); ok && row != rows.end(); ++row)
        ok = upsertRow(upsert, row->first, row->second);
    // Finalized on each path, before the commit; a null statement is accepted, so a failed prepare
    // needs no case of its own.
    sqlite3_finalize(upsert);
    if (ok && generation >= 0) {
        const std::string set = "UPDATE generation SET n = " + std::to_string(generation);
        ok = exec(db, kGenerationSchema) && exec(db, set.c_str());
    }
    // After a failure the commit is skipped and the close below drops the rows. The message is
    // read before that close, while the connection still exists.
    ok = ok && exec(db, "COMMIT");
    if (!ok)
        *why = sqlite3_errmsg(db);
    sqlite3_close(db);
    return ok;
}

} // namespace sqlitefile
} // namespace linuxplatform
} // namespace e2d
