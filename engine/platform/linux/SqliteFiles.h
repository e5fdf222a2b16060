#pragma once
// What the save store's rooms do to database files on disk, as plain functions: the quick
// check, copies of a file's bytes, reads of a file alone (without its journals).
// No state of the store; what stands at a name, and moving it aside, is StrangerFile's.
#include <string>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace e2d {
namespace linuxplatform {

// One row's kind and the value in that kind's field.
enum class StoredKind { Integer = 1, Float = 2, String = 3 };
struct StoredValue {
    StoredKind kind = StoredKind::Integer;
    long long i = 0;
    double r = 0;
    std::string s;
};
using StoredRows = std::vector<std::pair<std::string, StoredValue>>;

namespace sqlitefile {

extern const char* const kSchema;
extern const char* const kUpsert;

bool exec(sqlite3* db, const char* sql);
// An error code that says the file is no sound database.
bool isCorruption(int rc);

enum class Check { Sound, Damaged, NotRun };
// The database answers "ok" to a quick check only when its pages are sound; otherwise its
// first findings go to *finding, as one line. A check that could not run for another reason
// than damage (the disk, a lock, memory) says nothing of the file: NotRun, with SQLite's message.
Check quickCheck(sqlite3* db, std::string* finding);

bool pathTaken(const std::string& path);
// The store's name resolved once at launch: a link to a file gives that file's path, so that
// its journals, copies and side file all lie beside the file it names; any other name (a link
// to nothing included, which the store's rule moves aside) is given back as it is.
std::string storeFileOf(const std::string& name);
std::string folderOf(const std::string& path);
std::string nameOf(const std::string& path);
// A file moved into a folder is there after a power cut once the folder is synced.
void syncFolder(const std::string& folder);
// The URI that opens the file as one nobody changes: SQLite then reads the main file alone.
std::string immutableUriOf(const std::string& path);
// A file's bytes reach the disk; else errno's words in *why.
bool syncFile(const std::string& path, std::string* why);
// SQLite's open of a database file other than the store's connection (flags as
// sqlite3_open_v2's; with SQLITE_OPEN_URI the file is read alone, see immutableUriOf): never
// through a link, and only when no stranger (StrangerFile) stands at its name or its journals'.
// Null with the stranger's or SQLite's words in *why.
sqlite3* openChecked(const std::string& path, int flags, std::string* why);
// The main file alone, read without a lock and without its journals: as the last checkpoint
// left it. Null with SQLite's words in *why when it cannot be opened.
sqlite3* openFileAlone(const std::string& path, std::string* why);
// The bytes of the database file `from` as they stand (whatever its journal held put into it
// first) into a new file at `to`, marked as a file of the rollback journal and synced. A copy
// so made costs no connection to read or write it. A name `to` already taken is left as it is
// and refuses the copy. False with the system's words in *why.
// Never for the store's own file while its connection is open: closing any descriptor of a file
// drops every lock the process holds on it.
bool copyFileBytes(const std::string& from, const std::string& to, std::string* why);
// The same into the new file open at `out` (made by makeTemporary), which is left open.
bool copyFileInto(const std::string& from, int out, std::string* why);
// The same through descriptors: `in` read from its start (it stays open), `out` written and synced.
bool copyDescriptorBytes(int in, int out, std::string* why);
// The same with the pages that the first `frames` frames of the journal open at `wal` commit
// written over it: the store as its last commit among them left it, without a checkpoint. The
// frames must not change meanwhile (no checkpoint lets the journal start again).
bool copyStoreBytes(int in, int wal, long long frames, int out, std::string* why);
// A new file made exclusively beside `base`, under a name unique to this write (`base` +
// ".new-" + the process and a count): its descriptor and *name, or -1 with errno's words.
int makeTemporary(const std::string& base, std::string* name, std::string* why);
// Whether the folder entry `name` is a temporary of `base` (made by makeTemporary, or the
// fixed ".new" of earlier builds).
bool isTemporaryOf(const std::string& base, const std::string& name);
// No journal beside the file holds changes that the file itself lacks.
bool journalEmptyOrAbsent(const std::string& journal);
// A regular file of some bytes that does not begin as every database does, with no journal
// beside it that could hold its first page. A file that cannot be read is left for SQLite.
bool lacksDatabaseHeader(const std::string& path);
// Nothing at the path yet, nor in a journal beside it: SQLite makes the database anew.
bool makesNewDatabase(const std::string& path);
// A sound database of some rows at `path`, read alone.
bool holdsRows(const std::string& path);
// A row's kind (column 0) and value (column 1).
void storedOf(sqlite3_stmt* row, StoredValue* value);
// The database file read through `fd` (it stays open), checked in memory: what its bytes on disk
// hold, past any connection's cache, with nothing written.
Check checkBytes(int fd, std::string* finding);
// The rows of a database; false with SQLite's words when it cannot be read whole.
bool readRows(sqlite3* db, StoredRows* rows, std::string* why);
// How many rows the table holds; -1 when it cannot be counted.
long long countRows(sqlite3* db);
bool upsertRow(sqlite3_stmt* upsert, const std::string& key, const StoredValue& value);
// The generation's counter kept inside a store, grown by every commit: a table of one row.
extern const char* const kGenerationSchema;
// The counter of the database; 0 for one that has none (made before the counter was kept).
long long generationOf(sqlite3* db);
// Which player's store a file is of: an id (16 hex digits) a new store takes, that its copies
// carry, and that a store of earlier builds adopts. Empty for a file that has none.
std::string historyOf(sqlite3* db);
// A new id, unlike any other store's.
std::string newHistory();
// Sets the id of the database open at `db` (its table made when absent); false when it cannot.
bool setHistory(sqlite3* db, const std::string& id);
// The same for the file at `path`, opened for it.
bool setHistoryOf(const std::string& path, const std::string& id, std::string* why);
// The rows, over what the file at `to` holds (made when absent), in one transaction; the
// counter set to `generation` unless it is negative.
bool writeRowsInto(const std::string& to, const StoredRows& rows, long long generation, std::string* why);

} // namespace sqlitefile
} // namespace linuxplatform
} // namespace e2d
