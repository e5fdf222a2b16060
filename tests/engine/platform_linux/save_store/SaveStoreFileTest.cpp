// The save store's file as a player may find it: damaged, emptied, read-only or full. Each case
// is told in the log once, a damaged file's copy is never lost, and a read of a known key costs
// no query.
#include "../../platform/TempFolder.h"
#include "OtherConnection.h"
#include "StoreTesting.h"
#include "platform/linux/InstanceLock.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using e2d::linuxplatform::SqliteKeyValueStore;
using e2dtest::occurrences;
using e2dtest::TempFolder;
namespace fs = std::filesystem;

std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The rows of a moved-aside copy, read as a player's support would: a whole-table scan, which
// does not need the key index.
int rowsOf(const std::string& path)
{
    sqlite3* db = nullptr;
    int rows = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT key FROM entries NOT INDEXED", -1, &st, nullptr) == SQLITE_OK) {
            rows = 0;
            while (sqlite3_step(st) == SQLITE_ROW)
                ++rows;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return rows;
}

class SaveStoreFile : public ::testing::Test {
protected:
    // The store's folder: the temporary folder itself unless a test gives it one inside.
    std::string dataFolder() const { return inner.empty() ? folder.path() : folder.path() + "/" + inner; }
    std::string path() const { return dataFolder() + "/UserDefault.sqlite"; }

    // A store of `keys` text values, committed and closed (its journal folded into the file).
    void makeStore(int keys) const
    {
        SqliteKeyValueStore store(path());
        for (int i = 0; i < keys; ++i)
            store.setString("key" + std::to_string(i), std::string(40, char('a' + i % 26)));
        ASSERT_TRUE(store.flush());
    }

    // What opening the store logs, with something done to it while it is open.
    std::string open(const std::function<void(SqliteKeyValueStore&)>& use = nullptr) const
    {
        e2dtest::LogCapture capture;
        {
            SqliteKeyValueStore store(path());
            if (use)
                use(store);
        }
        return capture.text();
    }

    // Runs `body` in a child process whose output goes to a file; returns that output. Run by
    // root, a child that is to meet the file modes runs as nobody.
    std::string inChild(const std::function<void()>& body, bool boundByModes = false) const
    {
        const std::string out = folder.path() + "/child-output";
        const pid_t child = fork();
        if (child == 0) {
            FILE* file = std::freopen(out.c_str(), "w", stdout);
            if (!file)
                _exit(3);
            if (boundByModes && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0))
                _exit(4);
            body();
            std::fflush(stdout);
            _exit(testing::Test::HasFailure() ? 1 : 0);
        }
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        return readFile(out);
    }

    TempFolder folder;
    std::string inner;
};

// Damages in a row each leave their own copy: the first, still readable, is not replaced by
// the second. Each is named with what is wrong with it.
TEST_F(SaveStoreFile, DamagedStoresAreMovedAsideUnderNamesNotTakenAndSaid)
{
    const struct {
        const char* damage;
        std::function<std::string(const std::string& sound)> bytes;
        const char* finding;
        const char* copy;
    } cases[] = {
        {"the key index overwritten",
            [](const std::string& sound) {
                // Page 3 is the key index: the rows of page 2 stay readable by a scan.
                std::string bytes = sound;
                std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 2 * 4096 + 64, '\x0d');
                return bytes;
            },
            "*** in database main ***", "UserDefault.sqlite.corrupt"},
        {"no database at all", [](const std::string&) { return std::string(4096, 'x'); }, "file is not a database",
            "UserDefault.sqlite.corrupt-2"},
        {"cut short after the header", [](const std::string& sound) { return sound.substr(0, 4096 + 100); }, "",
            "UserDefault.sqlite.corrupt-3"},
        {"one byte", [](const std::string&) { return std::string(1, 'S'); }, "file is not a database",
            "UserDefault.sqlite.corrupt-4"},
        {"the header's first fifteen bytes", [](const std::string& sound) { return sound.substr(0, 15); },
            "file is not a database", "UserDefault.sqlite.corrupt-5"},
        {"its header's last byte changed",
            [](const std::string& sound) {
                std::string bytes = sound;
                bytes[15] = '!';
                return bytes;
            },
            "file is not a database", "UserDefault.sqlite.corrupt-6"},
    };
    std::vector<std::string> kept;
    for (const auto& c : cases) {
        fs::remove(path());
        makeStore(7);
        // Without the copies kept beside it, which a launch restores (below).
        fs::remove(SqliteKeyValueStore::copyPathOf(path()));
        fs::remove(SqliteKeyValueStore::secondCopyPathOf(path()));
        const std::string sound = readFile(path());
        ASSERT_EQ(sound.size(), 4u * 4096) << "the damages assume a store of four pages";
        const std::string damaged = c.bytes(sound);
        folder.write("UserDefault.sqlite", damaged);

        const std::string log = open([](SqliteKeyValueStore& store) {
            EXPECT_TRUE(store.isPersistent());
            int value = 0;
            EXPECT_FALSE(store.getInteger("key0", &value));
            EXPECT_TRUE(store.setInteger("after", 1));
        });
        const std::string copy = folder.path() + "/" + c.copy;
        EXPECT_EQ(occurrences(log, "e2d: save store \"" + path() + "\" is damaged ("), 1u) << c.damage << "\n" << log;
        EXPECT_NE(log.find(c.finding), std::string::npos) << c.damage << "\n" << log;
        EXPECT_NE(log.find("moved to \"" + copy + "\", starting empty"), std::string::npos) << c.damage << "\n" << log;
        EXPECT_EQ(log.find("not an error"), std::string::npos) << c.damage << "\n" << log;
        EXPECT_EQ(readFile(copy), damaged) << c.damage;
        kept.push_back(copy);
        // Every copy made before is as it was.
        for (size_t i = 0; i + 1 < kept.size(); ++i)
            EXPECT_TRUE(fs::exists(kept[i])) << kept[i];
    }
    EXPECT_EQ(rowsOf(kept[0]), 7) << "the first copy keeps the player's rows";
    // The store that replaced them took the last write.
    SqliteKeyValueStore store(path());
    int after = 0;
    EXPECT_TRUE(store.getInteger("after", &after));
    EXPECT_EQ(after, 1);
}

// Ninety-nine copies are kept at most: the last free name takes the next damage, and with none
// left the damaged store stays where it is, said with the count.
TEST_F(SaveStoreFile, TheLastOfTheNinetyNineCopyNamesIsUsedAndNoneBeyondIt)
{
    for (int n = 1; n <= 98; ++n)
        folder.write("UserDefault.sqlite.corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n)), "older");
    folder.write("UserDefault.sqlite", std::string(4096, 'x'));
    std::string log = open();
    EXPECT_NE(log.find("moved to \"" + path() + ".corrupt-99\", starting empty"), std::string::npos) << log;
    EXPECT_EQ(readFile(path() + ".corrupt-99"), std::string(4096, 'x'));

    folder.write("UserDefault.sqlite", std::string(4096, 'y'));
    log = open();
    EXPECT_NE(log.find("99 damaged copies are kept beside it already, so it is left as it is"), std::string::npos)
        << log;
    EXPECT_FALSE(fs::exists(path() + ".corrupt-100"));
    EXPECT_EQ(readFile(path()), std::string(4096, 'y')) << "the damaged store is not lost";
    EXPECT_EQ(readFile(path() + ".corrupt-99"), std::string(4096, 'x'));
}

// A name whose journal is left over from an older copy counts as taken: the journal would be
// read into a new copy of that name.
TEST_F(SaveStoreFile, ACopysNameIsTakenWhileItsJournalIsLeft)
{
    folder.write("UserDefault.sqlite", std::string(4096, 'x'));
    folder.write("UserDefault.sqlite.corrupt-wal", "a journal left over from an older copy");
    const std::string log = open();
    EXPECT_NE(log.find("moved to \"" + path() + ".corrupt-2\""), std::string::npos) << log;
    EXPECT_EQ(readFile(path() + ".corrupt-wal"), "a journal left over from an older copy");
    EXPECT_FALSE(fs::exists(path() + ".corrupt"));
}

// An empty file where the folder shows earlier runs means the player's store lost its rows;
// on a first start (only the lock file beside it) nothing is said.
TEST_F(SaveStoreFile, AnEmptyStoreIsToldWhenTheFolderShowsEarlierPlay)
{
    const struct {
        std::vector<std::string> beside;
        const char* line; // null: no line
    } cases[] = {
        {{}, nullptr},
        {{e2d::linuxplatform::InstanceLock::kFileName}, nullptr},
        {{"instance.lock", "store_session"}, "files of earlier runs (store_session): a new player starts"},
        {{"b", "a", "UserDefault.sqlite.corrupt", "c"},
            "files of earlier runs (UserDefault.sqlite.corrupt, a, b, ...)"},
    };
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        for (const std::string& name : c.beside)
            folder.write(name, "x");
        folder.write("UserDefault.sqlite", "");
        const std::string log = open();
        if (c.line) {
            EXPECT_EQ(
                occurrences(log, "e2d: save store \"" + path() + "\" was an empty file although its folder holds "), 1u)
                << log;
            EXPECT_NE(log.find(c.line), std::string::npos) << log;
        } else {
            EXPECT_EQ(log, "");
        }
    }
    // A store with rows is no new player, whatever lies beside it.
    makeStore(1);
    EXPECT_EQ(open(), "");
}

// A first launch killed at any moment of making its store, its settings written beside it,
// leaves no empty file: the next launch finds a whole store, or none, and says nothing.
TEST_F(SaveStoreFile, AFirstLaunchKilledWhileMakingItsStoreLeavesNoEmptyFile)
{
    const struct {
        const char* name;
        std::function<void(SqliteKeyValueStore&)> before;
    } moments[] = {
        {"right after the open", [](SqliteKeyValueStore&) {}},
        {"after its first commit",
            [](SqliteKeyValueStore& store) {
                store.setInteger("tutorialSeen", 1);
                store.commit();
            }},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.name);
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        folder.write("settings.json", "{}");
        const pid_t child = fork();
        if (child == 0) {
            SqliteKeyValueStore store(path());
            moment.before(store);
            raise(SIGKILL);
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        ASSERT_TRUE(fs::exists(path()));
        EXPECT_GT(fs::file_size(path()), 0u);
        EXPECT_EQ(open(), "");
    }
}

// A read-only file: said once at the start; the frames' writes do not reach it, without a word
// each, and reads give what the game set, else the file's values.
TEST_F(SaveStoreFile, AReadOnlyStoreIsToldOnceAndReadsKeepTheFilesValues)
{
    makeStore(3);
    // Its folder stays writable, as the player's is: the store opens read-only.
    ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    ASSERT_EQ(chmod(path().c_str(), 0444), 0);
    const std::string log = inChild(
        [this] {
            SqliteKeyValueStore store(path());
            EXPECT_TRUE(store.isPersistent());
            EXPECT_FALSE(store.isWritable());
            std::string text;
            EXPECT_TRUE(store.getString("key1", &text));
            EXPECT_EQ(text, std::string(40, 'b'));
            for (int frame = 0; frame < 400; ++frame) {
                EXPECT_FALSE(store.setInteger("money", frame));
                EXPECT_FALSE(store.setString("key0", "changed"));
                EXPECT_FALSE(store.commit());
                int money = -1;
                EXPECT_TRUE(store.getInteger("money", &money));
                EXPECT_EQ(money, frame);
            }
            EXPECT_TRUE(store.getString("key0", &text));
            EXPECT_EQ(text, "changed");
            store.flush();
        },
        true);
    EXPECT_EQ(occurrences(log, "e2d: "), 1u) << log;
    EXPECT_NE(log.find("e2d: save store \"" + path() + "\" is read-only: progress will not be kept"), std::string::npos)
        << log;
    SqliteKeyValueStore store(path());
    std::string text;
    int money = -1;
    EXPECT_TRUE(store.getString("key0", &text));
    EXPECT_EQ(text, std::string(40, 'a'));
    EXPECT_FALSE(store.getInteger("money", &money));
}

// A file that stops taking writes (here the process's file-size limit, as a full disk) is told
// when it starts and when it ends, not at each failed frame.
TEST_F(SaveStoreFile, WritesThatFailAreToldWhenTheyStartAndWhenTheyEnd)
{
    makeStore(1);
    const std::string log = inChild([this] {
        std::signal(SIGXFSZ, SIG_IGN);
        SqliteKeyValueStore store(path());
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit full = limit;
        limit.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &limit);
        int failed = 0;
        for (int frame = 0; frame < 200; ++frame) {
            store.setString("big" + std::to_string(frame), std::string(2000, 'z'));
            failed += store.commit() ? 0 : 1;
        }
        EXPECT_GT(failed, 100);
        EXPECT_FALSE(store.isWritable());
        setrlimit(RLIMIT_FSIZE, &full);
        for (int frame = 0; frame < 10; ++frame) {
            EXPECT_TRUE(store.setInteger("money", frame));
            EXPECT_TRUE(store.commit());
        }
        EXPECT_TRUE(store.isWritable());
        EXPECT_TRUE(store.flush());
    });
    EXPECT_EQ(occurrences(log, "e2d: "), 2u) << log;
    EXPECT_EQ(occurrences(log, "e2d: save store: cannot write \"" + path() + "\" ("), 1u) << log;
    EXPECT_NE(log.find("progress will not be kept until it can"), std::string::npos) << log;
    EXPECT_NE(log.find("e2d: save store: \"" + path() + "\" takes writes again; progress is kept"), std::string::npos)
        << log;
    SqliteKeyValueStore store(path());
    int money = -1;
    EXPECT_TRUE(store.getInteger("money", &money));
    EXPECT_EQ(money, 9);
}

// A value too large for the page cache is refused by its own write, in the middle of a frame's
// transaction, once the disk is full; the file takes it, and the frame's other values, once
// the disk has room again, also by a commit that sets nothing new, which says so.
TEST_F(SaveStoreFile, AWriteTheDiskRefusesMidTransactionReachesTheFileLater)
{
    makeStore(1);
    const std::string blob(3 << 20, 'b'); // past the connection's page cache: it spills to the journal
    const std::string log = inChild([this, &blob] {
        std::signal(SIGXFSZ, SIG_IGN);
        SqliteKeyValueStore store(path());
        EXPECT_TRUE(store.setInteger("money", 1));
        EXPECT_TRUE(store.commit());
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        const rlimit roomy = limit;
        limit.rlim_cur = 4096;
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int frame = 0; frame < 3; ++frame) {
            EXPECT_TRUE(store.setInteger("before", frame));
            EXPECT_FALSE(store.setString("blob", blob));
            EXPECT_TRUE(store.setInteger("after", frame));
            EXPECT_FALSE(store.commit());
        }
        EXPECT_FALSE(store.isWritable());
        setrlimit(RLIMIT_FSIZE, &roomy);
        EXPECT_TRUE(store.commit());
        EXPECT_TRUE(store.isWritable());
        EXPECT_FALSE(store.hasPendingWrites());
        EXPECT_TRUE(store.flush());
    });
    EXPECT_EQ(occurrences(log, "e2d: save store: cannot write \"" + path() + "\" ("), 1u) << log;
    EXPECT_EQ(occurrences(log, "e2d: save store: \"" + path() + "\" takes writes again; progress is kept"), 1u) << log;
    EXPECT_EQ(occurrences(log, "e2d: "), 2u) << log;
    SqliteKeyValueStore store(path());
    std::string text;
    int before = -1, after = -1;
    EXPECT_TRUE(store.getString("blob", &text));
    EXPECT_TRUE(text == blob) << text.size();
    EXPECT_TRUE(store.getInteger("before", &before));
    EXPECT_TRUE(store.getInteger("after", &after));
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
}

// The player's store under each fault a disk shows, as the game meets it: a run of frames that
// each set a few keys and commit. Whatever the file does, the game reads back what it set (else
// the file's values); the file holds the play afterwards only when it could take it.
TEST_F(SaveStoreFile, UnderEachFaultTheGameReadsWhatItSetAndTheFileHoldsWhatItCouldTake)
{
    enum class Fault {
        FailingForAWhile, // the store takes writes, then refuses them for frames 10 to 39
        FailingToTheEnd,  // ... from frame 10 to the end of the run
        ReadOnly,         // the file's mode (the run is not root's)
        FullAtTheStart,   // no write can be made from before the store opens
        FolderDeleted,    // the store's folder is deleted at frame 10, the store open
        FileDeleted,      // ... the store's file alone, its journal and index left beside it
    };
    const struct {
        const char* name;
        const char* journal; // the file's journal mode: "wal" (the store's own) or "delete"
        Fault fault;
        std::vector<const char*> said; // parts of what is logged, in order
        size_t lines;                  // how many lines that is
        bool writableAtTheEnd;
        // What the file holds afterwards: the last money it took, and the last frame2 (null: none).
        int fileMoney;
        const char* fileFrame2;
        // Whether it holds the key set once, at frame 20, while the fault lasts.
        bool fileHasFrame20Key;
    } cases[] = {
        {"commits failing for a while", "wal", Fault::FailingForAWhile,
            {"save store: cannot write \"", "progress will not be kept until it can",
                "takes writes again; progress is kept"},
            2, true, 159, "58", true},
        {"commits failing to the end", "wal", Fault::FailingToTheEnd,
            {"save store: cannot write \"", "still refuses writes", "9 values set since it last took one are lost"}, 2,
            false, 109, "9", false},
        {"read-only rollback-journal store", "delete", Fault::ReadOnly, {"is read-only: progress will not be kept"}, 1,
            false, 100, nullptr, false},
        {"read-only WAL store", "wal", Fault::ReadOnly, {"is read-only: progress will not be kept"}, 1, false, 100,
            nullptr, false},
        {"full disk, rollback-journal store", "delete", Fault::FullAtTheStart,
            {"cannot be written (", "it is read, but progress will not be kept"}, 1, false, 100, nullptr, false},
        // The store's own mode keeps its journal's index in memory: it opens, and its commits fail.
        {"full disk, WAL store", "wal", Fault::FullAtTheStart,
            {"save store: cannot write \"", "progress will not be kept until it can",
                "values set since it last took one are lost"},
            2, false, 100, nullptr, false},
        {"the folder deleted while the store is open", "wal", Fault::FolderDeleted,
            {"was deleted while the game ran: what the game holds is written to a new one there"}, 1, true, 159, "58",
            true},
        {"the file deleted while the store is open", "wal", Fault::FileDeleted,
            {"was deleted while the game ran: what the game holds is written to a new one there"}, 1, true, 159, "58",
            true},
    };
    const int kFrames = 60;
    // The store in a folder of its own, which a case may delete; the child's output stays beside it.
    inner = "data";
    ASSERT_EQ(chmod(folder.path().c_str(), 0777), 0);
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        fs::create_directory(dataFolder());
        ASSERT_EQ(chmod(dataFolder().c_str(), 0777), 0);
        {
            SqliteKeyValueStore store(path());
            store.setInteger("money", 100);
            store.setString("name", "player");
            // Never read nor set again: only the file holds it.
            store.setInteger("first", 1);
            ASSERT_TRUE(store.flush());
        }
        // A clean close folds the journal into the file: no index or journal is left beside it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(
            sqlite3_exec(db, (std::string("PRAGMA journal_mode=") + c.journal).c_str(), nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
        ASSERT_FALSE(fs::exists(path() + "-shm")) << c.name;
        if (c.fault == Fault::ReadOnly) {
            ASSERT_EQ(chmod(path().c_str(), 0444), 0);
        }

        const std::string log = inChild(
            [&] {
                std::signal(SIGXFSZ, SIG_IGN);
                rlimit limit{};
                getrlimit(RLIMIT_FSIZE, &limit);
                const rlimit roomy = limit;
                // Nothing past the first 4 KiB of a file can be written: the store's journals and
                // index cannot grow, as on a disk with no room left, while the few lines of this
                // child's output still reach its file.
                rlimit full = limit;
                full.rlim_cur = 4096;
                if (c.fault == Fault::FullAtTheStart)
                    setrlimit(RLIMIT_FSIZE, &full);
                SqliteKeyValueStore store(path());
                EXPECT_TRUE(store.isPersistent()) << c.name;
                std::string name;
                EXPECT_TRUE(store.getString("name", &name)) << c.name;
                EXPECT_EQ(name, "player") << c.name;
                int money = -1;
                EXPECT_TRUE(store.getInteger("money", &money)) << c.name;
                EXPECT_EQ(money, 100) << c.name << ": the player's own progress";
                for (int frame = 0; frame < kFrames; ++frame) {
                    if (frame == 10 && (c.fault == Fault::FailingForAWhile || c.fault == Fault::FailingToTheEnd))
                        setrlimit(RLIMIT_FSIZE, &full);
                    if (frame == 40 && c.fault == Fault::FailingForAWhile)
                        setrlimit(RLIMIT_FSIZE, &roomy);
                    if (frame == 10 && c.fault == Fault::FolderDeleted)
                        fs::remove_all(dataFolder());
                    if (frame == 10 && c.fault == Fault::FileDeleted) {
                        ASSERT_TRUE(fs::exists(path() + "-wal")) << c.name;
                        fs::remove(path());
                    }
                    if (frame == 20)
                        store.setString("frame20", "set once");
                    store.setInteger("money", 100 + frame);
                    store.setString("frame" + std::to_string(frame % 7), std::to_string(frame));
                    store.commit();
                    EXPECT_TRUE(store.getInteger("money", &money));
                    EXPECT_EQ(money, 100 + frame) << c.name << ", frame " << frame;
                    std::string text;
                    EXPECT_TRUE(store.getString("frame" + std::to_string(frame % 7), &text));
                    EXPECT_EQ(text, std::to_string(frame)) << c.name << ", frame " << frame;
                }
                EXPECT_EQ(store.isWritable(), c.writableAtTheEnd) << c.name;
            },
            c.fault == Fault::ReadOnly);
        size_t at = 0;
        for (const char* part : c.said) {
            at = log.find(part, at);
            ASSERT_NE(at, std::string::npos) << c.name << ": \"" << part << "\" in order in\n" << log;
        }
        EXPECT_EQ(occurrences(log, "e2d: "), c.lines) << c.name << "\n" << log;

        chmod(path().c_str(), 0644);
        SqliteKeyValueStore store(path());
        int money = -1;
        std::string text;
        EXPECT_TRUE(store.getInteger("money", &money)) << c.name;
        EXPECT_EQ(money, c.fileMoney) << c.name;
        // A key set while the file refused writes reaches it with the rest once it can.
        EXPECT_EQ(store.getString("frame2", &text), c.fileFrame2 != nullptr) << c.name;
        if (c.fileFrame2) {
            EXPECT_EQ(text, c.fileFrame2) << c.name;
        }
        // ... also one that was not set again after the fault.
        EXPECT_EQ(store.getString("frame20", &text), c.fileHasFrame20Key) << c.name;
        if (c.fileHasFrame20Key) {
            EXPECT_EQ(text, "set once") << c.name;
        }
        int first = 0;
        EXPECT_TRUE(store.getInteger("first", &first)) << c.name << ": the rows the run never touched";
        EXPECT_EQ(first, 1) << c.name;
    }
}

// Each time the store's folder goes while the store is open, the next commit says so and writes
// the store anew; where no folder can be made yet (a file in its place), that is said once and
// the store is written as soon as it can be.
TEST_F(SaveStoreFile, AStoreWhoseFolderGoesIsWrittenAnewEachTime)
{
    inner = "data";
    fs::create_directory(dataFolder());
    const std::string log = open([this](SqliteKeyValueStore& store) {
        store.setString("name", "player");
        store.setInteger("money", 1);
        ASSERT_TRUE(store.commit());
        fs::remove_all(dataFolder());
        folder.write(inner, "a file where the folder was");
        for (int frame = 0; frame < 5; ++frame) {
            store.setInteger("money", 10 + frame);
            store.commit();
        }
        fs::remove(dataFolder());
        store.setInteger("money", 20);
        EXPECT_TRUE(store.commit());
        EXPECT_TRUE(fs::is_regular_file(path()));
        fs::remove_all(dataFolder());
        store.setInteger("money", 30);
        EXPECT_TRUE(store.commit());
        int money = 0;
        EXPECT_TRUE(store.getInteger("money", &money));
        EXPECT_EQ(money, 30);
    });
    EXPECT_EQ(occurrences(log,
                  "e2d: save store \"" + path() +
                      "\" was deleted while the game ran: what the game holds is "
                      "written to a new one there"),
        2u)
        << log;
    EXPECT_EQ(
        occurrences(log, "e2d: save store: no new \"" + path() + "\" (cannot create its folder: Not a directory)"), 1u)
        << log;
    EXPECT_EQ(occurrences(log, "e2d: "), 3u) << log;
    EXPECT_FALSE(fs::exists(path() + ".new"));
    // The next launch finds the player's progress.
    SqliteKeyValueStore store(path());
    int money = 0;
    std::string name;
    EXPECT_TRUE(store.getInteger("money", &money));
    EXPECT_EQ(money, 30);
    EXPECT_TRUE(store.getString("name", &name));
    EXPECT_EQ(name, "player");
}

// The game reads the same keys every frame: a key read or written before is answered from
// memory, with the value a query would give.
// A store made at this launch holds only what the game wrote through it: a key it was never
// given is absent without a query, whether its file is new, was empty, replaced a damaged one,
// or no file could be used. What it was given is read back, and the file holds it.
TEST_F(SaveStoreFile, AStoreMadeAtThisLaunchAnswersUnknownKeysWithoutAQuery)
{
    enum class Before { NoFile, EmptyFile, DamagedFile, NoFolder };
    const struct {
        const char* name;
        Before before;
    } cases[] = {
        {"no file", Before::NoFile},
        {"an empty file", Before::EmptyFile},
        {"a damaged file", Before::DamagedFile},
        {"no folder to hold it", Before::NoFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        inner = c.before == Before::NoFolder ? "missing/deeper" : "";
        if (c.before == Before::EmptyFile)
            std::ofstream(path()).flush();
        if (c.before == Before::DamagedFile)
            std::ofstream(path()) << "SQLite format 3" << std::string(1, '\0') << std::string(4000, 'x');
        {
            e2dtest::LogCapture capture;
            SqliteKeyValueStore store(path());
            EXPECT_EQ(store.isPersistent(), c.before != Before::NoFolder);
            int number = -1;
            std::string text;
            for (int frame = 0; frame < 3; ++frame) {
                EXPECT_FALSE(store.getInteger("money", &number));
                EXPECT_FALSE(store.getString("name", &text));
            }
            EXPECT_EQ(number, -1);
            EXPECT_TRUE(store.setString("name", "player"));
            EXPECT_TRUE(store.getString("name", &text));
            EXPECT_EQ(text, "player");
            EXPECT_TRUE(store.commit());
            EXPECT_EQ(store.databaseReads(), 0);
            if (c.before != Before::NoFolder) {
                EXPECT_TRUE(store.flush());
            }
        }
        if (c.before == Before::NoFolder)
            continue;
        // Opened again, the file is one found on the disk: its keys are asked of it.
        SqliteKeyValueStore again(path());
        std::string text;
        int number = -1;
        EXPECT_TRUE(again.getString("name", &text));
        EXPECT_EQ(text, "player");
        EXPECT_FALSE(again.getInteger("money", &number));
        EXPECT_EQ(again.databaseReads(), 2);
    }
    inner.clear();
}

TEST_F(SaveStoreFile, ReadsOfKnownKeysMakeNoQuery)
{
    makeStore(2);
    {
        SqliteKeyValueStore store(path());
        std::string text;
        int number = 0;
        for (int frame = 0; frame < 100; ++frame) {
            EXPECT_TRUE(store.getString("key1", &text));
            EXPECT_FALSE(store.getInteger("absent", &number));
        }
        EXPECT_EQ(store.databaseReads(), 2);
        EXPECT_EQ(text, std::string(40, 'b'));
        // A write is read back at once, converted as a stored value is, without a query.
        EXPECT_TRUE(store.setFloat("absent", 2.75f));
        EXPECT_TRUE(store.getInteger("absent", &number));
        EXPECT_EQ(number, 2);
        EXPECT_TRUE(store.getString("absent", &text));
        EXPECT_EQ(text, "2.75");
        store.commit();
        EXPECT_EQ(store.databaseReads(), 2);
        // ... and it reached the file as before (read at the next launch: the file is the
        // game's alone while it is open).
        ASSERT_TRUE(store.flush());
    }
    SqliteKeyValueStore again(path());
    float real = 0;
    EXPECT_TRUE(again.getFloat("absent", &real));
    EXPECT_FLOAT_EQ(real, 2.75f);
    EXPECT_EQ(again.databaseReads(), 1);
}

} // namespace

namespace {

using e2dtest::OtherConnection;

} // namespace

// Another process holds the store's write lock at the launch and for a number of frames: the
// file is read alone meanwhile (sharing it would map its journal's index, which an immutable
// file turns into a crash); each frame's writes are read back at once and wait in memory, and
// the first change of scene after the lock is let go takes the file and writes them all. The
// lock is told when it starts and when it ends, not at each frame.
TEST_F(SaveStoreFile, FramesGoOnWhileAnotherProcessHoldsTheWriteLock)
{
    const struct {
        const char* name;
        const char* lock;
        int lockedFrames;
    } cases[] = {
        {"exclusive for a frame", "BEGIN EXCLUSIVE", 1},
        {"exclusive for many frames", "BEGIN EXCLUSIVE", 40},
        {"immediate for many frames", "BEGIN IMMEDIATE", 40},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder.path() + "/store");
        inner = "store";
        fs::create_directory(dataFolder());
        {
            SqliteKeyValueStore store(path());
            store.setInteger("level", 1);
        }
        auto other = std::make_unique<OtherConnection>(path());
        ASSERT_TRUE(other->run(c.lock)) << c.name;
        const std::string log = open([&](SqliteKeyValueStore& store) {
            int atLaunch = 0;
            EXPECT_TRUE(store.getInteger("level", &atLaunch));
            EXPECT_EQ(atLaunch, 1) << c.name;
            for (int frame = 0; frame < c.lockedFrames; ++frame) {
                for (int write = 0; write < 5; ++write) {
                    EXPECT_FALSE(store.setInteger("level", 2 + frame)) << c.name;
                    EXPECT_FALSE(store.setInteger("key" + std::to_string(write), frame)) << c.name;
                }
                int level = 0;
                EXPECT_TRUE(store.getInteger("level", &level));
                EXPECT_EQ(level, 2 + frame) << c.name;
                EXPECT_FALSE(store.commit()) << c.name;
                EXPECT_TRUE(store.hasPendingWrites()) << c.name;
            }
            // No frame waited for the lock.
            EXPECT_EQ(store.lockWaits(), 0) << c.name;
            // A change of scene while the lock is held changes nothing.
            EXPECT_FALSE(store.keepCopy()) << c.name;
            EXPECT_EQ(other->valueOf("level"), 1) << c.name;
            ASSERT_TRUE(other->run("COMMIT")) << c.name;
            // Open, the other process still holds the file shared.
            other.reset();
            EXPECT_TRUE(store.keepCopy()) << c.name;
            EXPECT_FALSE(store.hasPendingWrites()) << c.name;
            // ... and the file is the game's alone now.
            OtherConnection later(path());
            sqlite3_busy_timeout(later.db, 0);
            EXPECT_FALSE(later.run("BEGIN IMMEDIATE")) << c.name;
            EXPECT_TRUE(store.setInteger("level", 100)) << c.name;
            EXPECT_TRUE(store.commit()) << c.name;
        });
        EXPECT_EQ(occurrences(log,
                      "e2d: save store \"" + path() +
                          "\" is held by another process at the start: it is read, and what the game sets is written "
                          "once that process lets it go"),
            1u)
            << c.name << log;
        EXPECT_EQ(occurrences(log,
                      "e2d: save store: \"" + path() +
                          "\" is no longer held by another process: what the game set meanwhile is written to it"),
            1u)
            << c.name << log;
        EXPECT_EQ(occurrences(log, "e2d: "), 2u) << c.name << log;
        SqliteKeyValueStore store(path());
        int level = 0, key4 = 0;
        EXPECT_TRUE(store.getInteger("level", &level));
        EXPECT_EQ(level, 100) << c.name;
        EXPECT_TRUE(store.getInteger("key4", &key4));
        EXPECT_EQ(key4, c.lockedFrames - 1) << c.name;
    }
}

// A row another tool wrote with a kind outside 1 to 3, just outside either end or far, is read
// by the SQL type of its value.
TEST_F(SaveStoreFile, ARowOfAKindOutsideTheThreeIsReadByItsValuesType)
{
    makeStore(1);
    {
        OtherConnection other(path());
        ASSERT_TRUE(
            other.run("INSERT INTO entries VALUES ('below', 0, 41), ('above', 4, 42), ('far', 99, 43), "
                      "('negative', -1, 44), ('real', 4, 2.5), ('text', 4, 'word'), ('kept', 3, 'as written')"));
    }
    SqliteKeyValueStore store(path());
    const struct {
        const char* key;
        int integer;
    } integers[] = {{"below", 41}, {"above", 42}, {"far", 43}, {"negative", 44}};
    for (const auto& c : integers) {
        int value = 0;
        EXPECT_TRUE(store.getInteger(c.key, &value)) << c.key;
        EXPECT_EQ(value, c.integer) << c.key;
    }
    float real = 0;
    EXPECT_TRUE(store.getFloat("real", &real));
    EXPECT_FLOAT_EQ(real, 2.5f);
    std::string text, kept;
    EXPECT_TRUE(store.getString("text", &text));
    EXPECT_EQ(text, "word");
    EXPECT_TRUE(store.getString("kept", &kept));
    EXPECT_EQ(kept, "as written");
}

// The store's file emptied, zero-filled, or another file or a folder put in its place while the
// game runs: the next commit says it once, keeps what is in its place beside it, and writes what
// the game holds to a new store, which the next launch reads: the rows the connection still
// holds (here every one, also of keys the run never read) and every value read or written.
TEST_F(SaveStoreFile, AStoreReplacedUnderTheGameKeepsEveryLevelWon)
{
    enum class Fault { Truncated, ZeroFilled, Folder, OtherFile };
    const struct {
        const char* name;
        Fault fault;
        const char* said;
    } cases[] = {
        {"truncated to 0 bytes", Fault::Truncated, "emptied"},
        {"zero-filled in place", Fault::ZeroFilled, "overwritten"},
        {"a folder in its place", Fault::Folder, "replaced by a folder"},
        {"another store moved in", Fault::OtherFile, "replaced by another file"},
    };
    for (const auto& c : cases) {
        fs::remove_all(folder.path() + "/store");
        inner = "store";
        fs::create_directory(dataFolder());
        makeStore(3);
        const std::string log = open([&](SqliteKeyValueStore& store) {
            std::string first;
            ASSERT_TRUE(store.getString("key0", &first));
            for (int level = 1; level <= 11; ++level) {
                store.setInteger("levelsWon", level);
                ASSERT_TRUE(store.commit());
            }
            switch (c.fault) {
            case Fault::Truncated: fs::resize_file(path(), 0); break;
            case Fault::ZeroFilled: {
                std::fstream file(path(), std::ios::in | std::ios::out | std::ios::binary);
                const std::string zeros(fs::file_size(path()), '\0');
                file.write(zeros.data(), std::streamsize(zeros.size()));
                break;
            }
            case Fault::Folder:
                fs::remove(path());
                fs::create_directory(path());
                break;
            case Fault::OtherFile: {
                const std::string other = dataFolder() + "/other.sqlite";
                {
                    SqliteKeyValueStore stranger(other);
                    stranger.setInteger("levelsWon", 0);
                }
                fs::rename(other, path());
                break;
            }
            }
            for (int frame = 0; frame < 3; ++frame) {
                store.setInteger("gold", 500 + frame);
                store.commit();
            }
            int won = 0;
            EXPECT_TRUE(store.getInteger("levelsWon", &won)) << c.name;
            EXPECT_EQ(won, 11) << c.name;
        });
        EXPECT_EQ(occurrences(log,
                      "e2d: save store \"" + path() + "\" was " + c.said +
                          " while the game ran: what the game holds is written to a new one there"),
            1u)
            << c.name << log;
        EXPECT_EQ(
            occurrences(log, "e2d: save store: what was at \"" + path() + "\" is kept as \"" + path() + ".corrupt\""),
            1u)
            << c.name << log;
        EXPECT_EQ(occurrences(log, "e2d: "), 2u) << c.name << log;
        EXPECT_TRUE(fs::exists(path() + ".corrupt")) << c.name;
        EXPECT_FALSE(fs::exists(path() + ".new")) << c.name;
        // The next launch finds the player's progress, without a word.
        std::string relaunch = open([&](SqliteKeyValueStore& store) {
            int won = 0, gold = 0;
            std::string text;
            EXPECT_TRUE(store.getInteger("levelsWon", &won)) << c.name;
            EXPECT_EQ(won, 11) << c.name;
            EXPECT_TRUE(store.getInteger("gold", &gold)) << c.name;
            EXPECT_EQ(gold, 502) << c.name;
            EXPECT_TRUE(store.getString("key0", &text)) << c.name;
            EXPECT_TRUE(store.getString("key2", &text)) << c.name;
        });
        EXPECT_EQ(relaunch, "") << c.name;
    }
}

// The data folder removed while the game runs takes the instance lock's file with it: once
// the store has made the folder anew, a second copy of the game is refused again.
TEST_F(SaveStoreFile, TheInstanceLockIsTakenAgainWhenTheStoreRemakesItsFolder)
{
    using e2d::linuxplatform::InstanceLock;
    inner = "data";
    fs::create_directory(dataFolder());
    InstanceLock lock;
    std::string why;
    ASSERT_TRUE(lock.acquire(dataFolder(), &why)) << why;
    open([&](SqliteKeyValueStore& store) {
        store.setInteger("levelsWon", 3);
        ASSERT_TRUE(store.commit());
        fs::remove_all(dataFolder());
        store.setInteger("levelsWon", 4);
        EXPECT_TRUE(store.commit());
    });
    ASSERT_TRUE(fs::exists(dataFolder() + "/" + InstanceLock::kFileName));
    InstanceLock second;
    EXPECT_FALSE(second.acquire(dataFolder(), &why));
    EXPECT_NE(why.find("another copy of the game is running"), std::string::npos) << why;
    // Released, the new file is free for the next copy.
    lock.release();
    EXPECT_TRUE(second.acquire(dataFolder(), &why)) << why;
}

// A store that refuses writes at close does not fold its journal into its file: the run ends
// normally, and the next launch reads every value committed before the refusals began.
TEST_F(SaveStoreFile, AStoreThatRefusesWritesClosesWithoutACheckpoint)
{
    makeStore(1);
    const std::string log = inChild([this] {
        std::signal(SIGXFSZ, SIG_IGN);
        SqliteKeyValueStore store(path());
        store.setInteger("levelsWon", 7);
        ASSERT_TRUE(store.commit());
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &limit);
        for (int frame = 0; frame < 5; ++frame) {
            store.setString("big" + std::to_string(frame), std::string(8000, 'z'));
            store.commit();
        }
        EXPECT_FALSE(store.isWritable());
        EXPECT_FALSE(store.flush());
    });
    EXPECT_GT(fs::file_size(path() + "-wal"), 0u) << log;
    SqliteKeyValueStore store(path());
    int won = 0;
    EXPECT_TRUE(store.getInteger("levelsWon", &won));
    EXPECT_EQ(won, 7);
}
