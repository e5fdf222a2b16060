// How often the store is copied over a journey: once off the frame, at the first scene change
// whose generation no copy holds (its commits read from the journal as they stand); the quit
// copies only when the run made no copy. The copies' files are watched by their identity and times, so each copy made
// is seen.
#include "../../platform/TempFolder.h"
#include "StoreTesting.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/stat.h>

#include <string>

namespace {

using e2d::linuxplatform::SqliteKeyValueStore;
using e2dtest::TempFolder;

// What stands at a name now: a file written or renamed anew shows another identity or time.
std::string identityOf(const std::string& path)
{
    struct stat st;
    if (lstat(path.c_str(), &st) != 0)
        return "none";
    return std::to_string(st.st_ino) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
        std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_size);
}

// A value of the copy, read as another process reads it, without writing anything.
int valueIn(const std::string& file, const std::string& key)
{
    sqlite3* db = nullptr;
    int value = -1;
    if (sqlite3_open_v2(("file:" + file + "?immutable=1").c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
            nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM entries WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(st) == SQLITE_ROW)
                value = sqlite3_column_int(st, 0);
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return value;
}

struct CopyWatch {
    explicit CopyWatch(const std::string& path)
        : copy(SqliteKeyValueStore::copyPathOf(path))
        , before(SqliteKeyValueStore::secondCopyPathOf(path))
        , seen(identityOf(copy) + "|" + identityOf(before))
    {
    }
    // Whether a copy was made since the last look.
    bool changed()
    {
        const std::string now = identityOf(copy) + "|" + identityOf(before);
        const bool made = now != seen;
        seen = now;
        return made;
    }
    std::string copy, before, seen;
};

// The journey: the first scene change after commits copies the store as its last commit left it,
// journal and all; no later one does, nor a checkpoint, nor the quit, which checks the file's
// bytes on disk instead: damage there, past the connection's cache, is still written anew.
TEST(SaveStoreCopies, AJourneyCopiesOnceOffTheFrameAndTheQuitChecksTheRest)
{
    TempFolder folder;
    const std::string path = folder.path() + "/UserDefault.sqlite";
    {
        SqliteKeyValueStore store(path);
        for (int i = 0; i < 50; ++i)
            store.setString("old" + std::to_string(i), std::string(60, 'o'));
    }
    CopyWatch watch(path);
    e2dtest::LogCapture capture;
    {
        SqliteKeyValueStore store(path);
        store.copyOffFrame();
        store.waitForCopy();
        EXPECT_FALSE(watch.changed()) << "the last quit copied what the launch found";
        for (int level = 1; level <= 20; ++level) {
            for (int frame = 0; frame < 5; ++frame) {
                store.setInteger("gold", level * 100 + frame);
                store.commit();
            }
            store.setInteger("levelsWon", level);
            store.commit();
            store.copyOffFrame();
            store.waitForCopy();
            EXPECT_EQ(watch.changed(), level == 1) << "level " << level;
            if (level == 1) {
                EXPECT_EQ(valueIn(watch.copy, "levelsWon"), 1);
                EXPECT_EQ(valueIn(watch.copy, "gold"), 104);
            }
        }
        // Past the journal's size the commits put it into the file: no copy follows from that.
        const std::string page(3000, 'p');
        for (int i = 0; i < SqliteKeyValueStore::kCheckpointFrames; ++i) {
            store.setString("big" + std::to_string(i % 50), page + std::to_string(i));
            store.commit();
        }
        store.copyOffFrame();
        store.waitForCopy();
        EXPECT_FALSE(watch.changed());
        store.flush();
        // A page the connection holds in its cache, zeroed on the disk.
        e2dtest::zeroBytes(path, 4096, 4096);
        store.setInteger("levelsWon", 21);
        store.commit();
    }
    const std::string log = capture.text();
    EXPECT_EQ(e2dtest::occurrences(log, "was damaged ("), 1u) << log;
    EXPECT_EQ(e2dtest::occurrences(log, "while the game ran: what the game holds is written to a new one there"), 1u)
        << log;
    SqliteKeyValueStore next(path);
    int won = 0;
    std::string text;
    EXPECT_TRUE(next.getInteger("levelsWon", &won));
    EXPECT_EQ(won, 21);
    EXPECT_TRUE(next.getString("old7", &text));
}

// A run that sets only what the store holds already (a launch that plays a frame and quits)
// commits nothing: no copy is made, off the frame or at the quit.
TEST(SaveStoreCopies, ARunThatChangesNothingCopiesNothing)
{
    TempFolder folder;
    const std::string path = folder.path() + "/UserDefault.sqlite";
    const auto play = [&](SqliteKeyValueStore& store) {
        for (int i = 0; i < 30; ++i)
            store.setInteger("level" + std::to_string(i), i);
        store.setString("name", "player");
        store.setFloat("volume", 0.5f);
    };
    {
        SqliteKeyValueStore store(path);
        play(store);
    }
    CopyWatch watch(path);
    e2dtest::LogCapture capture;
    {
        SqliteKeyValueStore store(path);
        int value = 0;
        for (int i = 0; i < 30; ++i)
            store.getInteger("level" + std::to_string(i), &value);
        std::string name;
        store.getString("name", &name);
        float volume = 0;
        store.getFloat("volume", &volume);
        play(store);
        EXPECT_FALSE(store.hasPendingWrites());
        store.commit();
        store.copyOffFrame();
        store.waitForCopy();
        EXPECT_FALSE(watch.changed());
        // A changed value is one again.
        store.setInteger("level3", 4);
        EXPECT_TRUE(store.hasPendingWrites());
        store.setInteger("level3", 3);
        EXPECT_TRUE(store.hasPendingWrites());
        store.commit();
    }
    EXPECT_EQ(capture.text(), "");
    EXPECT_TRUE(watch.changed()) << "the quit copies the generation its last commit made";
}

} // namespace
