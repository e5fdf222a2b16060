// The guard of the save store's files: each way the file or its journal can be taken from
// under the connection is told apart, and what stands at a journal's name that is no file is
// moved aside under a name not taken.
#include "platform/linux/SaveStoreGuard.h"
#include "../../platform/TempFolder.h"
#include "platform/linux/StrangerFile.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

using e2d::linuxplatform::SaveStoreGuard;
using e2d::linuxplatform::StrangerFile;
using e2dtest::TempFolder;
namespace fs = std::filesystem;
using Loss = SaveStoreGuard::Loss;

// A store as the game holds it open: WAL journal, exclusive lock, a few committed rows.
class HeldStore {
public:
    // The calls' results are not checked here; a store that failed to open or to enter WAL mode
    // shows up in the test instead, as a missing "-wal" file.
    explicit HeldStore(const std::string& path)
    {
        sqlite3_open(path.c_str(), &_db);
        // The exclusive lock is asked for before WAL mode, so SQLite keeps the journal's index in
        // memory and makes no "-shm" file. Each statement commits by itself, leaving its pages in
        // the journal.
        for (const char* sql : {"PRAGMA locking_mode=EXCLUSIVE", "PRAGMA journal_mode=WAL",
                 "CREATE TABLE entries (key TEXT PRIMARY KEY, kind INTEGER, value)",
                 "INSERT INTO entries VALUES ('gold', 1, 100)"})
            sqlite3_exec(_db, sql, nullptr, nullptr, nullptr);
    }
    // Closing the last connection folds the journal into the file and deletes it, so the object
    // has to live until the case has been judged.
    ~HeldStore() { sqlite3_close(_db); }
    HeldStore(const HeldStore&) = delete;
    HeldStore& operator=(const HeldStore&) = delete;

private:
    sqlite3* _db = nullptr;
};

// The default mode creates a missing file and empties an existing one. The temporary stream closes
// at the end of the statement, so the bytes are written on return.
void writeBytes(const std::string& path, const std::string& bytes, std::ios::openmode mode = std::ios::trunc)
{
    std::ofstream(path, std::ios::binary | std::ios::out | mode).write(bytes.data(), std::streamsize(bytes.size()));
}

// Opening for both reading and writing neither creates nor truncates: the file keeps its identity
// and its length, and only its first bytes change.
void overwriteStart(const std::string& path, const std::string& bytes)
{
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.write(bytes.data(), std::streamsize(bytes.size()));
}

TEST(SaveStoreGuard, TellsEachLossOfTheFileOrItsJournal)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> harm;
        Loss loss;
        const char* said;
    };
    // The 16 bytes of "not a database!!" cover exactly SQLite's header string. A journal cut to 16
    // bytes is shorter than its 32-byte header, while the 8 bytes of 'x' spoil that header at full
    // length; both count as JournalCut.
    const Case cases[] = {
        {"untouched", [](const std::string&) {}, Loss::None, "deleted"},
        {"deleted", [](const std::string& p) { fs::remove(p); }, Loss::Deleted, "deleted"},
        {"replaced by a file",
            [](const std::string& p) {
                // Without the removal the same file would be rewritten in place. The open
                // connection still holds the old one, so the new file cannot get its inode number.
                fs::remove(p);
                writeBytes(p, "other");
            },
            Loss::Replaced, "replaced by another file"},
        {"replaced by a folder",
            [](const std::string& p) {
                fs::remove(p);
                fs::create_directory(p);
            },
            Loss::Replaced, "replaced by a folder"},
        {"emptied", [](const std::string& p) { fs::resize_file(p, 0); }, Loss::Emptied, "emptied"},
        {"overwritten", [](const std::string& p) { overwriteStart(p, "not a database!!"); }, Loss::Overwritten,
            "overwritten"},
        {"journal deleted", [](const std::string& p) { fs::remove(p + "-wal"); }, Loss::JournalGone,
            "left without its journal"},
        {"journal a folder",
            [](const std::string& p) {
                // This gives the same loss as a deleted journal but other words, so the name
                // cannot follow from the loss value alone.
                fs::remove(p + "-wal");
                fs::create_directory(p + "-wal");
            },
            Loss::JournalGone, "left with a folder in its journal's place"},
        {"journal cut", [](const std::string& p) { fs::resize_file(p + "-wal", 16); }, Loss::JournalCut, "cut short"},
        {"journal overwritten", [](const std::string& p) { overwriteStart(p + "-wal", std::string(8, 'x')); },
            Loss::JournalCut, "cut short"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.path() + "/UserDefault.sqlite";
        HeldStore store(path);
        ASSERT_TRUE(fs::exists(path + "-wal")) << c.name;
        SaveStoreGuard guard(path);
        // The watch starts once the store and its journal exist and before the harm; the check
        // after it proves that a later loss comes from the harm.
        guard.watch();
        ASSERT_EQ(guard.lost(), Loss::None) << c.name;
        c.harm(path);
        const Loss loss = guard.lost();
        EXPECT_EQ(loss, c.loss) << c.name;
        EXPECT_NE(guard.lossName(loss, "x").find(c.said), std::string::npos)
            << c.name << ": " << guard.lossName(loss, "x");
    }
}

TEST(SaveStoreGuard, MovesAsideWhatIsNoFileAtAJournalsNameUnderANameNotTaken)
{
    struct Case {
        const char* name;
        std::function<void(const std::string&)> put;
        bool moved;
        const char* said;
    };
    const Case cases[] = {
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, true, "a folder at"},
        {"a link", [](const std::string& p) { fs::create_symlink("/nonexistent", p); }, true, "a link at"},
        {"a named pipe", [](const std::string& p) { mkfifo(p.c_str(), 0600); }, true, "a named pipe at"},
        {"a file", [](const std::string& p) { writeBytes(p, "journal"); }, false, ""},
        {"nothing", [](const std::string&) {}, false, ""},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        const std::string path = folder.path() + "/UserDefault.sqlite";
        const std::string side = path + "-shm";
        // The first free name is taken by an earlier copy, and by an earlier copy's journal.
        writeBytes(side + ".corrupt", "older");
        // Only the journal's name is taken here, not ".corrupt-2" itself. That number must still
        // be skipped, or a file moved there would stand beside a journal that is not its own.
        writeBytes(side + ".corrupt-2-wal", "older journal");
        c.put(side);
        SaveStoreGuard guard(path);
        testing::internal::CaptureStdout();
        // A failed EXPECT lets the case go on to end the capture of stdout, where an ASSERT would
        // leave the function with it still running.
        EXPECT_EQ(guard.moveAsideStranger(side), c.moved) << c.name;
        const std::string said = testing::internal::GetCapturedStdout();
        if (c.moved) {
            // The status is taken without following links: the moved link points to nothing, so a
            // plain exists would call it absent.
            EXPECT_TRUE(fs::exists(fs::symlink_status(side + ".corrupt-3"))) << c.name;
            EXPECT_FALSE(fs::exists(fs::symlink_status(side))) << c.name;
            EXPECT_NE(said.find(c.said), std::string::npos) << c.name << ": " << said;
            EXPECT_NE(said.find(".corrupt-3"), std::string::npos) << c.name << ": " << said;
        } else {
            EXPECT_EQ(said, "") << c.name;
        }
        // A move has used up ".corrupt-3", so the next free name is ".corrupt-4"; with nothing
        // moved, ".corrupt-3" is still free.
        EXPECT_EQ(StrangerFile::freeAsideName(side), side + (c.moved ? ".corrupt-4" : ".corrupt-3")) << c.name;
    }
}

} // namespace
