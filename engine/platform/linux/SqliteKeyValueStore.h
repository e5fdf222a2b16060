#pragma once
// The persistent per-user key-value store behind UserDefault: one SQLite table of typed
// values (integer, float or text per key). Writes collect in an open transaction, so a
// burst of them costs one commit; reads see them at once. commit() ends the transaction so
// that a crash of the process keeps it (WAL journal); flush() also makes it reach the disk.
// The file is the game's alone while it runs (the database's exclusive locking mode): the
// journal's index lives in the process's memory, so no mapped file can fault under it, and
// another process reads the copy kept beside it (keepCopy) instead. A file another process
// holds at the open is read alone (its main file, without its journals) until that process
// lets it go: what the game sets meanwhile waits in memory.
// What was read or written is remembered: a read of a known key answers from memory, so the
// game's reads at every frame cost neither a query nor a system call. A value the file cannot
// take yet (disk full, file read-only) is still what a read answers; it is written again at
// each commit until the file takes it (once another process let a held file go, at the next
// change of scene or the quit; neither the open nor a begin waits longer than a small part of a
// frame for a lock). What the game holds is the store's, not the connection's: no open or close
// clears it. Nothing opens the file while the connection is open (closing any descriptor of it
// would drop the connection's lock): its copies are read through the guard's descriptor, on a
// thread of their own. What the file
// still refuses at close is kept in a side file (`path` + ".pending") that the next open
// writes into it. A file deleted while open (its folder removed), no longer the one opened
// (emptied, overwritten, another file or a folder in its place), left without its journal or
// with it cut, or damaged (an error of a statement, or the check of keepCopy) is noticed at the
// next commit, told once, and written anew in its place with what the game holds.
#include "platform/linux/SaveStoreGenerations.h"
#include "platform/linux/SaveStoreGuard.h"
#include "platform/linux/SqliteFiles.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>

struct sqlite3;
struct sqlite3_stmt;

namespace e2d {
namespace linuxplatform {

// The values and their commits; the files' guard and the generations beside the file are rooms
// of their own (SaveStoreGuard, SaveStoreGenerations).
class SqliteKeyValueStore {
public:
    using Kind = StoredKind;

    // Opens (or creates) the database at `path`. A file that is not a sound database is
    // logged with what is wrong with it and moved aside so that saving can go on: to
    // `path` + ".corrupt", or ".corrupt-2", ".corrupt-3", ... when that is taken (a copy
    // kept is never replaced). A sound file that cannot be written (read-only, disk full) is
    // opened read-only: its values are read and the game's writes live in memory. When no file
    // can be used at all the store keeps its values in memory only. A damaged or emptied file is
    // replaced by the copy kept beside it when that copy is sound. A folder or another thing
    // that is no file where the store's journals go is moved aside as a damaged file is.
    explicit SqliteKeyValueStore(const std::string& path);
    // Commits what is pending and closes.
    ~SqliteKeyValueStore();
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool isPersistent() const { return _persistent; }
    const std::string& path() const { return _path; }

    using Stored = StoredValue;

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
    // Commits, puts the journal into the file and keeps a copy of its bytes at `path` +
    // ".backup", checked whole and moved in whole: what a launch that finds the store damaged
    // restores, and what another process may read while the game runs.
    // Damage found is handled as a file lost. Meant for the quit, when no frame waits; true when
    // the copy was written.
    bool keepCopy();
    // Starts a copy of the store as its last commit left it (the file and its journal's frames,
    // read as they stand), made and checked on a thread of its own: once a run, the first time no
    // copy holds the generation. The frame thread makes no copy. What it finds (damage among it)
    // is taken at a later commit. Meant for a change of scene.
    void copyOffFrame();
    // Waits for the copy copyOffFrame started, and takes what it found.
    void waitForCopy();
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
    // How long opening the store waits for such a lock before it reads the file alone: no
    // longer than a begin, so that the first frame does not wait for it.
    static const int kOpenBusyTimeoutMs;
    // The journal's size, in pages, past which a commit puts it into the file (while no copy
    // reads the file).
    static const int kCheckpointFrames;
    // How long the last commit at close waits for it: no frame runs then. What is still refused
    // goes to the side file.
    static const int kCloseBusyTimeoutMs;

    // The names beside `path` of the kept copy and of the side file of values refused at close.
    static std::string copyPathOf(const std::string& path);
    // The copy before the last one.
    static std::string secondCopyPathOf(const std::string& path);
    static std::string pendingPathOf(const std::string& path);

private:
    enum class OpenMode { ReadWrite, ReadOnly, Immutable };
    // The quit's look when this run copied the store already: the file's bytes on disk checked,
    // damage written anew, no copy made.
    void checkAtQuit();
    // Puts the journal into the file: true when the file alone holds every commit now.
    bool checkpoint();
    // Waits for the copy's thread; what it found is taken (a damaged file written anew at the
    // next commit) unless `discard`.
    void joinCopy(bool discard);
    // Opens the file at _path; else reads it without writing; else keeps the values in memory.
    void openAtPath();
    // Writes the values of the side file left by the last close into the store.
    void foldPending();
    // false with *why (unless the file is damaged: then _corrupt and _finding) when it fails.
    bool open(const std::string& path, OpenMode mode, std::string* why);
    // One try; _busyAtOpen when another process's lock refused it.
    bool openWith(const std::string& path, OpenMode mode, std::string* why);
    // The file opened read-only, or its main file alone when a WAL store cannot make its index.
    bool openReadOnly();
    bool makeTables(bool made);
    // A new database of the tables, synced, moved in at `path` (nothing there, or an empty file).
    bool makeWhole(const std::string& path, std::string* why);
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
    // After a failed statement: an error that says the file is damaged is kept for the commit.
    void noteDamage();
    bool read(const std::string& key, Stored* value);
    void logError(const char* what);
    // Records that writes fail, or reach the file again; logs only a change.
    void noteWrite(bool ok, const char* what);
    // The same for the checkpoints that put the journal into the file.
    void noteSync(bool ok);
    // Moves the file aside and says so in one line (the store `what`), with what was restored in
    // its place: `newer`, else the newest intact copy.
    bool moveAside(const std::string& what, const SaveStoreGenerations::Generation* newer);
    void noteEarlierPlay(bool wasEmptyFile);
    using Loss = SaveStoreGuard::Loss;
    // Whether the file at _path is still the one the connection opened, whole.
    Loss fileLost();
    // Closes the file for good, the values known kept in memory: another copy of the game owns it.
    void letGoOfFile();
    // The file another process holds, read alone (or nothing, when that has no table yet).
    bool openHeld(std::string* why);
    // Takes the file another process held at the open, waiting for it up to `waitMs`.
    bool takeHeldFile(int waitMs);
    // Writes what the game holds to a new file at _path and goes on with that one; told once.
    void rewriteLost(Loss loss);
    // Into the new file `to`, open at `out`, at the counter *number.
    bool copyTo(const std::string& to, int out, long long* number, std::string* why);
    // Every value read or written since the open (or only those the file lacks).
    StoredRows knownRows(bool onlyUnsaved) const;

    std::string _path;
    std::unique_ptr<SaveStoreGuard> _guard;
    std::unique_ptr<SaveStoreGenerations> _generations;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    sqlite3_stmt* _begin = nullptr;
    sqlite3_stmt* _commit = nullptr;
    sqlite3_stmt* _grow = nullptr;
    // The counter of the file's last commit: what memory holds beyond it is the next one.
    long long _generation = 0;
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
    // Why the journal cannot be put into the file now (empty while it can).
    std::string _syncError;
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
    // The history of the file open (see historyOf); kept through a rewrite.
    std::string _history;
    // The counter of the file the launch read.
    long long _launchGeneration = 0;
    // The store is being opened: a loss found is one of the launch.
    bool _launching = true;
    // A rewrite whose file could not be moved in: tried again at the next commit, from that file.
    Loss _retryLoss = Loss::None;
    std::string _unrenamed;
    // The lost file was told; cleared once a new one is in its place.
    bool _lossTold = false;
    // Another process held the file at the open: it is read alone until it can be taken.
    bool _heldByOther = false;
    bool _busyAtOpen = false;
    // How long an open waits for another process's lock.
    int _openWaitMs = kOpenBusyTimeoutMs;
    // A statement said the file is damaged (its words in _finding): the commit writes it anew.
    bool _damageFound = false;
    // The copy beside the file was written since this open: with the values known it is whole.
    bool _copyCurrent = false;
    // A loss is being written anew: the copy it makes does not start another.
    bool _rewriting = false;
    // The copy made off the frame: its thread, done once it set _copyDone, and what it found.
    std::thread _copier;
    std::atomic<bool> _copyDone{false};
    SaveStoreGenerations::Kept _copyKept = SaveStoreGenerations::Kept::NotKept;
    std::string _copyFinding;
    // The last generation a copy was tried of; whether this run made its copy off the frame.
    long long _copyTried = -1;
    bool _copiedOffFrame = false;
    // The frames the journal holds up to the last commit (from the connection's hook), 0 once
    // the file holds them all.
    int _journalFrames = 0;
    // A begin failed (the lock of another process): the frame's later writes wait for its commit.
    bool _beginRefused = false;
    // The lock is known to be held: a begin does not wait for it at all.
    bool _lockWaitOff = false;
};

}  // namespace linuxplatform
}  // namespace e2d
