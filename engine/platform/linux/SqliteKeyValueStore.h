#pragma once
// The persistent per-user key-value store behind UserDefault: one SQLite table of typed
// values (integer, float or text per key). Writes collect in an open transaction that
// flush() commits durably (WAL journal, synchronous FULL); reads see them at once.
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace e2d {
namespace linuxplatform {

class SqliteKeyValueStore {
public:
    enum class Kind { Integer = 1, Float = 2, String = 3 };

    // Opens (or creates) the database at `path`. A file that is not a readable database
    // is logged and moved aside to `path` + ".corrupt" so that saving can go on; when no
    // file can be used at all the store keeps its values in memory only.
    explicit SqliteKeyValueStore(const std::string& path);
    // Commits what is pending and closes.
    ~SqliteKeyValueStore();
    SqliteKeyValueStore(const SqliteKeyValueStore&) = delete;
    SqliteKeyValueStore& operator=(const SqliteKeyValueStore&) = delete;

    bool isPersistent() const { return _persistent; }
    const std::string& path() const { return _path; }

    // false when the key is absent (or the store failed); the out value is untouched then.
    // A value stored as another kind is converted: numbers to each other (a float
    // truncated toward zero), texts read as numbers by their leading decimal number,
    // numbers read as text in decimal.
    bool getInteger(const std::string& key, int* out);
    bool getFloat(const std::string& key, float* out);
    bool getString(const std::string& key, std::string* out);

    bool setInteger(const std::string& key, int value);
    bool setFloat(const std::string& key, float value);
    bool setString(const std::string& key, const std::string& value);

    // Makes every change so far durable. true on success (also when nothing was pending).
    bool flush();

private:
    bool open(const std::string& path);
    bool prepareAll();
    void closeDatabase();
    bool beginIfNeeded();
    bool write(const std::string& key, Kind kind, int i, double r, const std::string* s);
    bool read(const std::string& key, Kind* kind, long long* i, double* r, std::string* s);
    void logError(const char* what);

    std::string _path;
    sqlite3* _db = nullptr;
    sqlite3_stmt* _select = nullptr;
    sqlite3_stmt* _upsert = nullptr;
    bool _inTransaction = false;
    bool _persistent = false;
    bool _corrupt = false;  // the last open found a file that is not a sound database
};

}  // namespace linuxplatform
}  // namespace e2d
