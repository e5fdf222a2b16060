// The store's lock stays the game's from the open to the close: every copy, check and step of
// the quit reads the file through descriptors that stay open, so another process's connection
// is refused its write at each of them. That process is this test binary run again: a second
// connection of the same process would be refused by the library's own bookkeeping even after
// the kernel's lock went.
#include "../../platform/TempFolder.h"
#include "StoreTesting.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace {

using e2d::linuxplatform::SqliteKeyValueStore;
using e2dtest::TempFolder;
namespace fs = std::filesystem;

const char* const kTryVariable = "E2D_STORE_TRY_BEGIN_IMMEDIATE";

// Run again with the variable set, the binary is the other process: it tries `BEGIN IMMEDIATE`
// on the store at once and exits 0 when refused as busy, 1 when it took the write lock, 2 else.
[[maybe_unused]] const bool kOtherProcess = [] {
    const char* path = std::getenv(kTryVariable);
    if (!path)
        return false;
    sqlite3* db = nullptr;
    int code = 2;
    if (sqlite3_open_v2(path, &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 0);
        const int rc = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) & 0xFF;
        code = rc == SQLITE_BUSY ? 0 : rc == SQLITE_OK ? 1 : 2;
    }
    // Nothing is committed: the close leaves the file as it was.
    sqlite3_close(db);
    _exit(code);
}();

// The other process's answer: 0 refused, 1 taken, 2 another error.
int otherProcessBegins(const std::string& path)
{
    const std::string variable = std::string(kTryVariable) + "=" + path;
    char* const argv[] = {const_cast<char*>("store-lock-try"), nullptr};
    char* const envp[] = {const_cast<char*>(variable.c_str()), nullptr};
    const pid_t child = fork();
    if (child == 0) {
        execve("/proc/self/exe", argv, envp);
        _exit(3);
    }
    int status = -1;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

long long generationOf(const std::string& path)
{
    sqlite3* db = nullptr;
    long long n = -1;
    if (sqlite3_open_v2(("file:" + path + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
            nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT n FROM generation", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            n = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return n;
}

// After each thing the game does to its store, a copy made where one is due, another process is
// refused the write lock: the copy was read through a descriptor that stays open.
TEST(SaveStoreLock, NoCopyNorStepOfTheQuitLetsTheLockGo)
{
    const struct {
        const char* name;
        // How the store's name reaches its file.
        bool throughLink;
    } layouts[] = {{"the store at its name", false}, {"the store's name a link to its file", true}};
    for (const auto& layout : layouts) {
        SCOPED_TRACE(layout.name);
        TempFolder folder;
        const std::string path = folder.path() + "/UserDefault.sqlite";
        // An earlier run, so that the launch has a generation to copy.
        const std::string real = layout.throughLink ? folder.path() + "/real/UserDefault.sqlite" : path;
        fs::create_directories(fs::path(real).parent_path());
        {
            SqliteKeyValueStore store(real);
            for (int i = 0; i < 50; ++i)
                store.setInteger("old" + std::to_string(i), i);
        }
        if (layout.throughLink)
            fs::create_symlink(real, path);
        e2dtest::LogCapture capture;
        {
            SqliteKeyValueStore store(path);
            const std::string copy = SqliteKeyValueStore::copyPathOf(path);
            const struct {
                const char* step;
                std::function<void()> run;
                // A copy of a newer generation is due.
                bool copied;
            } steps[] = {
                {"the launch", [&] { store.waitForCopy(); }, false},
                {"a commit",
                    [&] {
                        store.setInteger("levelsWon", 3);
                        store.commit();
                    },
                    false},
                {"a copy off the frame, its commits read from the journal",
                    [&] {
                        store.copyOffFrame();
                        store.waitForCopy();
                    },
                    true},
                {"a flush", [&] { store.flush(); }, false},
                {"a second scene change, past the run's copy",
                    [&] {
                        store.copyOffFrame();
                        store.waitForCopy();
                    },
                    false},
                {"the quit's commit",
                    [&] {
                        store.setInteger("levelsWon", 4);
                        store.commit();
                    },
                    false},
                {"the quit's copy", [&] { EXPECT_TRUE(store.keepCopy()); }, true},
                {"the quit's flush", [&] { store.flush(); }, false},
            };
            long long copied = generationOf(copy);
            for (const auto& step : steps) {
                step.run();
                EXPECT_EQ(otherProcessBegins(path), 0) << step.step;
                const long long now = generationOf(copy);
                if (step.copied) {
                    EXPECT_GT(now, copied) << step.step;
                } else {
                    EXPECT_EQ(now, copied) << step.step;
                }
                copied = now;
            }
        }
        EXPECT_EQ(capture.text(), "");
        // Let go at the close, and only then.
        EXPECT_EQ(otherProcessBegins(path), 1);
    }
}

// A store written anew while the game runs (its file deleted under it) is held from the moment
// it is in place, through the copy made of it.
TEST(SaveStoreLock, AStoreWrittenAnewIsHeldFromItsFirstMoment)
{
    TempFolder folder;
    const std::string path = folder.path() + "/UserDefault.sqlite";
    e2dtest::LogCapture capture;
    {
        SqliteKeyValueStore store(path);
        store.setInteger("levelsWon", 5);
        ASSERT_TRUE(store.commit());
        fs::remove(path);
        fs::remove(path + "-wal");
        store.setInteger("gold", 70);
        store.commit();
        ASSERT_TRUE(fs::exists(path));
        EXPECT_EQ(otherProcessBegins(path), 0);
        store.keepCopy();
        EXPECT_EQ(otherProcessBegins(path), 0);
    }
}

} // namespace
