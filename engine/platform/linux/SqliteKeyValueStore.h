#pragma once
// The persistent per-user key-value store behind UserDefault: one SQLite table of typed
// values (integer, float or text per key). Writes collect in an open transaction, so a
// burst of them costs one commit; reads see them at once. commit() ends the transaction so
// that a crash of the process keeps it (WAL journal); flush() also makes it reach the disk.
// What was read or written is remembered: a read of a known key answers from memory, so the
// game's reads at every frame cost neither a query nor a system call. A value the file cannot
// take yet (disk full, file read-only) is still what a read answers; it is written again at
// each commit until the file takes it; so is a value written while another process holds the
// file's write lock, which a write waits for no longer than a small part of a frame. A file
// deleted while open (its folder removed), or no longer the one opened (emptied, overwritten,
// another file or a folder in its place), is noticed at the next commit that writes, told
// once, and written anew in its place with what the game holds.
#include <string>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace e2d {
namespace linuxplatform {

class SqliteKeyValueStore {
public:
    enum class Kind { Integer = 1, Float = 2, String = 3 };

    // Opens (or creates) the database at `path`. A file that is not a sound database is
    // logged with what is wrong with it and moved aside so that saving can go on: to
    // `path` + ".corrupt", or ".corrupt-2", ".corrupt-3", ... when that is taken (a copy
    // kept is never replaced). A sound file that cannot be written (read-only, disk full) is
    // opened read-only: its values are read and the game's writes live in memory. When no file
    // can be used at all the store keeps its values in memory only.
    explicit SqliteKeyValueStore(const std::string& path);
    // Commits what is pending and closes.
    ~SqliteKeyValueStore();
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool isPersistent() const { return _persistent; }
    const std::string& path() const { return _path; }

    // One row's kind and the value in that kind's field.
    struct Stored {
        Kind kind = Kind::Integer;
        long long i = 0;
        double r = 0;
        std::string s;
    };

    // get: false when the key is absent (or the store failed); the out value is untouched then.
    // set: the value is what later reads answer; false when it did not reach the file's open
    // transaction (the file refuses writes), in which case a later commit writes it again.
    // A value stored as another kind is converted: numbers to each other (a float
    // truncated toward zero), texts read as numbers by their leading decimal number,
    // numbers read as text in decimal.

    // T is int, float or std::string.
    template <typename T> bool get(const std::string& key, T* out);
    template <typename T> bool set(const std::string& key, const T& value);

    bool getInteger(const std::string& key, int* out) { return get(key, out); }
    bool getFloat(const std::string& key, float* out) { return get(key, out); }
    bool getString(const std::string& key, std::string* out) { return get(key, out); }

    bool setInteger(const std::string& key, int value) { return set(key, value); }
    bool setFloat(const std::string& key, float value) { return set(key, value); }
    bool setString(const std::string& key, const std::string& value) { return set(key, value); }

    // Commits the writes so far, with every earlier one the file refused: they survive the
    // process being killed, not yet a power cut. true on success (also when nothing was
    // pending); false while the file refuses writes.
    bool commit();
    // Makes every change so far durable on disk. true on success (also when nothing was
    // pending).
    bool flush();
    // Whether values were set that the file does not hold committed yet.
    bool hasPendingWrites() const { return !_unsaved.empty(); }
    // Whether writes reach the file: false while the file refuses them (read-only, disk
    // full), which is logged once when it starts and once when it ends.
    bool isWritable() const { return _writeError.empty(); }
    // Opened read-only: no write is tried for the rest of the run.
    bool isReadOnly() const { return _readOnly; }
    // How many reads queried the database; every other read was answered from memory.
    long databaseReads() const { return _databaseReads; }
    // How many begins waited for another process's write lock and were refused at its end.
    long lockWaits() const { return _lockWaits; }

    // The moved-aside copies one file may leave; past them a damaged file stays where it is.
    static const int kMaxMovedAside;

    // How long a write of a frame waits for another connection's lock before the values wait
    // in memory for a later commit.
    static const int kBusyTimeoutMs;
    // How long opening the store, and its last commit at close, wait for such a lock: no frame
    // is running then, and a lock held past it costs the values.
    static const int kOpenCloseBusyTimeoutMs;

private:
    enum class OpenMode { ReadWrite, ReadOnly, Immutable };
    // Opens the file at _path; else reads it without writing; else keeps the values in memory.
    void openAtPath();
    // false with *why (unless the file is damaged: then _corrupt and _finding) when it fails.
    bool open(const std::string& path, OpenMode mode, std::string* why);
    // The file opened read-only, or its main file alone when a WAL store cannot make its index.
    bool openReadOnly();
    bool prepareAll();
    // Steps a statement without parameters, compiled at its first use: true when it ran to its end.
    bool runOnce(sqlite3_stmt** statement, const char* sql);
    void closeDatabase();
    bool beginIfNeeded();
    bool write(const std::string& key, const Stored& value);
    bool upsert(const std::string& key, const Stored& value);
    // Writes every value the file refused into the open transaction.
    bool writeUnsaved();
    // After a failed statement: a transaction SQLite rolled back took the rows written in it.
    void noteRollback();
    bool read(const std::string& key, Stored* value);
    void logError(const char* what);
    // Records that writes fail, or reach the file again; logs only a change.
    void noteWrite(bool ok, const char* what);
    bool moveAside(const std::string& finding);
    void noteEarlierPlay(bool wasEmptyFile);
    enum class Loss { None, Deleted, Replaced, Emptied, Overwritten };
    // Whether the file at _path is still the one the connection opened, whole.
    Loss fileLost();
    // How the log names a loss, with what is at `path` now.
    static const char* lossName(Loss loss, const std::string& path);
    // Writes what the game holds to a new file at _path and goes on with that one; told once.
    void rewriteLost(Loss loss);
    bool copyTo(const std::string& to, bool connectionIntact, std::string* why);
    // Every value read or written since the open, over what the file at `to` holds.
    bool writeKnownInto(const std::string& to, std::string* why);
    // A name beside _path that neither a file nor its journal takes; empty when all are taken.
    std::string freeAsideName() const;

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    bool _inTransaction = false;
    // Committed but not yet synced to disk.
    bool _unsynced = false;
    bool _persistent = false;
    bool _readOnly = false;
    bool _corrupt = false;  // the last open found a file that is not a sound database
    std::string _finding;   // what was wrong with it
    // Why writes fail now (empty while they succeed) and SQLite's code for it.
    std::string _writeError;
    int _writeFailure = 0;
    // A row was written in the open transaction: its commit shows that writes reach the file.
    bool _wroteInTransaction = false;
    // Every key read or written since the database was opened: its row, or absent.
    struct Known {
        bool present = false;
        Stored value;
    };
    std::unordered_map<std::string, Known> _known;
    // The database was made by this connection (a new file, or memory): a key it does not know
    // is in no row, and is answered absent without a query (the first launch reads every key).
    bool _holdsOnlyKnown = false;
    // Keys set since the last commit that succeeded: their values (in _known) are not the
    // file's yet.
    std::unordered_set<std::string> _unsaved;
    // Some of them are in no open transaction (refused, or rolled back): the next commit
    // writes them all again.
    bool _rewriteUnsaved = false;
    long _databaseReads = 0;
    long _lockWaits = 0;
    // The lost file was told; cleared once a new one is in its place.
    bool _lossTold = false;
    // The file the connection opened read-write, kept open to see it emptied or overwritten.
    int _watchFd = -1;
    long long _watchedSize = 0;
    // A begin failed (the lock of another process): the frame's later writes wait for its commit.
    bool _beginRefused = false;
    // The lock is known to be held: a begin does not wait for it at all.
    bool _lockWaitOff = false;
};

}  // namespace linuxplatform
}  // namespace e2d
