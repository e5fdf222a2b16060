#pragma once
// Another process's connection to the save store, as the database shell or a backup tool holds one.
#include <sqlite3.h>

#include <string>

namespace e2dtest {

struct OtherConnection {
    sqlite3* db = nullptr;
    explicit OtherConnection(const std::string& path)
    {
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherConnection() { sqlite3_close(db); }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;
    bool run(const char* sql) const { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
    // The file's committed value of `key`, as the other process reads it; -1 when absent.
    int valueOf(const std::string& key) const
    {
        sqlite3_stmt* st = nullptr;
        int value = -1;
        if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                value = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
        return value;
    }
};

} // namespace e2dtest
