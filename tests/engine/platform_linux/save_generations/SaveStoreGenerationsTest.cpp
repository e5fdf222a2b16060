// The choice at launch among the store's generations: whatever is missing, damaged or in the way,
// the newest intact one is read, and each case says one line. Three runs won 5, 8 and 11 levels:
// the store and its copy hold 11, the copy before it 8.
#include "../../platform/TempFolder.h"
#include "../ImmutableFlag.h"
#include "../save_store/StoreTesting.h"
#include "harness/BuiltProgram.h"
#include "platform/linux/SqliteFiles.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <regex>

namespace {

using e2d::linuxplatform::SqliteKeyValueStore;
using e2d::linuxplatform::StoredKind;
using e2d::linuxplatform::StoredRows;
using e2d::linuxplatform::StoredValue;
using e2dtest::occurrences;
using e2dtest::setImmutable;
using e2dtest::TempFolder;
namespace fs = std::filesystem;

void zeroPage(const std::string& path, long page) { e2dtest::zeroBytes(path, page * 4096, 4096); }

long long generationOfFile(const std::string& path)
{
    sqlite3* db = nullptr;
    long long n = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        n = e2d::linuxplatform::sqlitefile::generationOf(db);
    sqlite3_close(db);
    return n;
}

class SaveStoreLaunch : public ::testing::Test {
public:
    std::string path() const { return folder.path() + "/UserDefault.sqlite"; }
    std::string copy() const { return SqliteKeyValueStore::copyPathOf(path()); }
    std::string before() const { return SqliteKeyValueStore::secondCopyPathOf(path()); }
    std::string pending() const { return SqliteKeyValueStore::pendingPathOf(path()); }

    std::string run(const std::function<void(SqliteKeyValueStore&)>& use) const
    {
        e2dtest::LogCapture capture;
        {
            SqliteKeyValueStore store(path());
            use(store);
        }
        return capture.text();
    }

    // Three runs; the store of the second run's end is kept aside at "older" for the cases
    // that put an older store back.
    void play() const
    {
        run([](SqliteKeyValueStore& store) {
            for (int i = 0; i < 50; ++i)
                store.setString("old" + std::to_string(i), std::string(40, 'o'));
            store.setInteger("levelsWon", 5);
        });
        run([](SqliteKeyValueStore& store) { store.setInteger("levelsWon", 8); });
        fs::copy_file(path(), folder.path() + "/older");
        run([](SqliteKeyValueStore& store) { store.setInteger("levelsWon", 11); });
    }

    // A side file as a close that could not write leaves it, at counter `number`.
    void writePending(int won, long long number) const { writePendingAt(pending(), won, number); }
    void writePendingAt(const std::string& at, int won, long long number) const
    {
        StoredValue value;
        value.kind = StoredKind::Integer;
        value.i = won;
        std::string why;
        ASSERT_TRUE(e2d::linuxplatform::sqlitefile::writeRowsInto(at, StoredRows{{"levelsWon", value}}, number, &why))
            << why;
    }

    // A journal at the store's name whose store is gone: the journal of another database, as
    // it stands while its connection writes it.
    void leaveJournal() const
    {
        const std::string other = folder.path() + "/other.sqlite";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db,
                      "PRAGMA journal_mode=WAL; CREATE TABLE entries (key TEXT PRIMARY KEY, kind, value);"
                      "INSERT INTO entries VALUES ('levelsWon', 1, 99)",
                      nullptr, nullptr, nullptr),
            SQLITE_OK);
        fs::copy_file(other + "-wal", path() + "-wal");
        sqlite3_close(db);
        fs::remove(other);
    }

    // The file's history set to `id`, or cleared when empty (as a build before it made it).
    void setHistory(const std::string& file, const std::string& id) const
    {
        std::string why;
        if (!id.empty()) {
            ASSERT_TRUE(e2d::linuxplatform::sqlitefile::setHistoryOf(file, id, &why)) << why;
            return;
        }
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, "PRAGMA application_id = 0; PRAGMA user_version = 0", nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(db);
    }

    // The file's counter set to `number`, as that many commits would leave it.
    void setGeneration(const std::string& file, long long number) const
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql = "UPDATE generation SET n = " + std::to_string(number);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // A whole store at `at`, as the store stands but for its levels won and its counter: what a
    // crash leaves at a temporary name between the write and the rename.
    void writeWhole(const std::string& at, int won, long long number) const
    {
        fs::copy_file(path(), at);
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(at.c_str(), &db), SQLITE_OK);
        const std::string sql = "PRAGMA journal_mode=DELETE; UPDATE entries SET value = " + std::to_string(won) +
            " WHERE key = 'levelsWon'; UPDATE generation SET n = " + std::to_string(number);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    TempFolder folder;
};

TEST_F(SaveStoreLaunch, EveryLaunchReadsTheNewestIntactGenerationAndSaysWhatItFound)
{
    struct Case {
        const char* name;
        std::function<void(SaveStoreLaunch&)> state;
        // What the launch reads: the levels won, 0 for a new player.
        int won;
        // Its line (none when empty), said once.
        std::string said;
    };
    const auto removeStore = [](SaveStoreLaunch& t) {
        for (const char* suffix : {"", "-wal", "-shm"})
            fs::remove(t.path() + suffix);
    };
    const Case cases[] = {
        {"all intact", [](SaveStoreLaunch&) {}, 11, ""},
        {"store absent", removeStore, 11, "is missing; restored from its copy \"*.backup\" of "},
        {"store and copy absent",
            [&](SaveStoreLaunch& t) {
                removeStore(t);
                fs::remove(t.copy());
            },
            8, "is missing; restored from its copy \"*.backup2\" of "},
        {"store absent, copy damaged",
            [&](SaveStoreLaunch& t) {
                removeStore(t);
                zeroPage(t.copy(), 1);
            },
            8, "is missing; restored from its copy \"*.backup2\" of "},
        {"store absent, both copies damaged",
            [&](SaveStoreLaunch& t) {
                removeStore(t);
                zeroPage(t.copy(), 1);
                zeroPage(t.before(), 1);
            },
            0, "is missing; starting empty (its copy \"*.backup\" is damaged too"},
        {"nothing at all",
            [&](SaveStoreLaunch& t) {
                removeStore(t);
                fs::remove(t.copy());
                fs::remove(t.before());
            },
            0, ""},
        {"store empty", [](SaveStoreLaunch& t) { fs::resize_file(t.path(), 0); }, 11,
            "is damaged (an empty file); moved to \"*.corrupt\", restored from its copy \"*.backup\" of "},
        {"store damaged", [](SaveStoreLaunch& t) { zeroPage(t.path(), 1); }, 11,
            "is damaged (*); moved to \"*.corrupt\", restored from its copy \"*.backup\" of "},
        {"store and copy damaged",
            [](SaveStoreLaunch& t) {
                zeroPage(t.path(), 1);
                zeroPage(t.copy(), 1);
            },
            8, "is damaged (*); moved to \"*.corrupt\", restored from its copy \"*.backup2\" of "},
        {"store and both copies damaged",
            [](SaveStoreLaunch& t) {
                zeroPage(t.path(), 1);
                zeroPage(t.copy(), 1);
                zeroPage(t.before(), 1);
            },
            0, "is damaged (*); moved to \"*.corrupt\", starting empty (its copy \"*.backup\" is damaged too"},
        {"store damaged, copy absent",
            [](SaveStoreLaunch& t) {
                zeroPage(t.path(), 1);
                fs::remove(t.copy());
            },
            8, "is damaged (*); moved to \"*.corrupt\", restored from its copy \"*.backup2\" of "},
        {"a folder at the store's name",
            [&](SaveStoreLaunch& t) {
                removeStore(t);
                fs::create_directory(t.path());
            },
            11, "is damaged (a folder); moved to \"*.corrupt\", restored from its copy \"*.backup\" of "},
        {"a link to the store",
            [](SaveStoreLaunch& t) {
                fs::rename(t.path(), t.folder.path() + "/elsewhere");
                fs::create_symlink(t.folder.path() + "/elsewhere", t.path());
            },
            11, ""},
        {"a journal alone, its store gone",
            [&](SaveStoreLaunch& t) {
                removeStore(t);
                t.leaveJournal();
            },
            11,
            "is missing (its journal \"*-wal\" was left alone: moved to \"*-wal.corrupt\"); restored from its copy "
            "\"*.backup\" of "},
        {"a journal alone, and nothing else",
            [&](SaveStoreLaunch& t) {
                removeStore(t);
                fs::remove(t.copy());
                fs::remove(t.before());
                t.leaveJournal();
            },
            0, "is missing (its journal \"*-wal\" was left alone: moved to \"*-wal.corrupt\"); starting empty"},
        {"a newer copy of another player's store",
            [](SaveStoreLaunch& t) {
                fs::remove(t.copy());
                t.writeWhole(t.copy(), 40, 9);
                t.setHistory(t.copy(), "0123456789abcdef");
            },
            11,
            "its copy \"*.backup\" (generation 9, 51 values) is of another player's store (history 0123456789abcdef, "
            "the store's is *): it is kept as \"*.backup.corrupt\", and the store is what the game plays from"},
        {"a store and copies of a build before the history",
            [](SaveStoreLaunch& t) {
                for (const std::string& file : {t.path(), t.copy(), t.before()})
                    t.setHistory(file, "");
            },
            11, ""},
        {"a link to nothing",
            [&](SaveStoreLaunch& t) {
                removeStore(t);
                fs::create_symlink(t.folder.path() + "/nowhere", t.path());
            },
            11, "is damaged (a link to nothing); moved to \"*.corrupt\", restored from its copy \"*.backup\" of "},
        {"an older store put back",
            [](SaveStoreLaunch& t) {
                fs::remove(t.path());
                fs::copy_file(t.folder.path() + "/older", t.path());
            },
            11,
            "holds generation 2 of 51 values, older than its copy's; moved to \"*.corrupt\", restored from its copy"},
        {"a newer side file", [](SaveStoreLaunch& t) { t.writePending(12, 4); }, 12,
            "the 1 values the last close could not write are written from"},
        {"a side file of a store made before the counter", [](SaveStoreLaunch& t) { t.writePending(12, -1); }, 12,
            "the 1 values the last close could not write are written from"},
        {"an older side file", [](SaveStoreLaunch& t) { t.writePending(9, 2); }, 11,
            "are of generation 2, not newer than the store's 3; it is kept as \"*.pending.corrupt\""},
        {"a side file as new as the store", [](SaveStoreLaunch& t) { t.writePending(12, 3); }, 11,
            "are of generation 3, not newer than the store's 3; it is kept as \"*.pending.corrupt\""},
        {"store damaged, its two copies alike",
            [](SaveStoreLaunch& t) {
                zeroPage(t.path(), 1);
                fs::copy_file(t.copy(), t.before(), fs::copy_options::overwrite_existing);
            },
            11, "is damaged (*); moved to \"*.corrupt\", restored from its copy \"*.backup\" of "},
        // What a crash leaves whole at a temporary name, between its last write and its rename.
        {"a rewrite's new store left beside the damaged one",
            [](SaveStoreLaunch& t) {
                t.writeWhole(t.path() + ".new-7-1", 12, 4);
                zeroPage(t.path(), 1);
            },
            12, "is damaged (*); moved to \"*.corrupt\", restored from its copy \"*.sqlite.new-7-1\" of "},
        {"an earlier build's rewrite left beside the store",
            [](SaveStoreLaunch& t) { t.writeWhole(t.path() + ".new", 12, 4); }, 12,
            "holds generation 3 of 51 values, older than its copy's; moved to \"*.corrupt\", restored from its copy "
            "\"*.sqlite.new\""},
        {"the newest copy left between the rotation's renames",
            [](SaveStoreLaunch& t) {
                zeroPage(t.path(), 1);
                fs::rename(t.copy(), t.copy() + ".new");
            },
            11, "is damaged (*); moved to \"*.corrupt\", restored from its copy \"*.backup.new\" of "},
        {"a copy as new as the store left at a temporary name",
            [](SaveStoreLaunch& t) { fs::copy_file(t.copy(), t.copy() + ".new-7-2"); }, 11, ""},
        {"a side file left before its rename",
            [](SaveStoreLaunch& t) { t.writePendingAt(t.pending() + ".new-7-3", 12, 4); }, 12,
            "the 1 values the last close could not write are written from"},
        // SQLite reads the sound store past such a journal; the first commit's look would not.
        {"an intact store at 40 beside a copy at 30, 20 000 random bytes as its journal",
            [](SaveStoreLaunch& t) {
                t.setGeneration(t.path(), 40);
                fs::remove(t.copy());
                t.writeWhole(t.copy(), 10, 30);
                std::mt19937 random(7);
                std::string noise(20000, '\0');
                for (char& ch : noise)
                    ch = static_cast<char>(random());
                std::ofstream(t.path() + "-wal", std::ios::binary) << noise;
            },
            11,
            "its journal \"*-wal\" is no journal (20000 bytes of no journal's header); moved to \"*-wal.corrupt\", "
            "and the store is read as it stands"},
    };
    for (const Case& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        play();
        ASSERT_EQ(generationOfFile(path()), 3) << c.name;
        ASSERT_EQ(generationOfFile(copy()), 3) << c.name;
        ASSERT_EQ(generationOfFile(before()), 2) << c.name;
        c.state(*this);
        int won = 0;
        bool found = false;
        const std::string log = run([&](SqliteKeyValueStore& store) { found = store.getInteger("levelsWon", &won); });
        EXPECT_EQ(found ? won : 0, c.won) << c.name << "\n" << log;
        if (c.said.empty()) {
            EXPECT_EQ(log, "") << c.name;
            continue;
        }
        EXPECT_EQ(occurrences(log, "e2d: "), 1u) << c.name << "\n" << log;
        // The line's words, with * for the folder and the finding.
        std::string pattern;
        for (const char ch : c.said)
            pattern += ch == '*' ? std::string(".*") : std::string(strchr("().[]\\+?{}|^$", ch) ? "\\" : "") + ch;
        EXPECT_TRUE(std::regex_search(log, std::regex(pattern))) << c.name << "\n" << log;
        // What the launch read is kept: the next one reads it again, without a word.
        const std::string next = run([&](SqliteKeyValueStore& store) { found = store.getInteger("levelsWon", &won); });
        EXPECT_EQ(found ? won : 0, c.won) << c.name << ": the next launch\n" << next;
        EXPECT_EQ(next, "") << c.name << ": the next launch";
    }
}

// A copy that can no longer be replaced is said once, not at each level's end; the copy before
// it takes the newest generation meanwhile, and when neither can be written that is said once.
// Once the copy can be written again it takes the newest again, said once.
TEST_F(SaveStoreLaunch, ACopyThatCannotBeReplacedIsSaidOnceAndTheOneBeforeTakesTheNewest)
{
    struct Case {
        const char* name;
        bool bothRefuse;
        const char* said;
    };
    const Case cases[] = {
        {"the copy immutable", false, "cannot be replaced (Operation not permitted): the newest copy is kept in"},
        {"both copies immutable", true, "can be written (Operation not permitted): the copies stay as they are"},
    };
    for (const Case& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        play();
        bool flagged = setImmutable(copy(), true);
        if (c.bothRefuse)
            flagged = setImmutable(before(), true) && flagged;
        long long copied = 0, before_ = 0;
        const std::string log = run([&](SqliteKeyValueStore& store) {
            for (int level = 12; level <= 20; ++level) {
                store.setInteger("levelsWon", level);
                store.commit();
                store.keepCopy();
            }
            copied = generationOfFile(copy());
            before_ = generationOfFile(before());
            setImmutable(copy(), false);
            setImmutable(before(), false);
            store.setInteger("levelsWon", 21);
            store.commit();
            EXPECT_TRUE(store.keepCopy()) << c.name;
        });
        E2D_REQUIRE(flagged, "the immutable flag needs root and a file system that has it");
        EXPECT_EQ(occurrences(log, c.said), 1u) << c.name << "\n" << log;
        EXPECT_EQ(occurrences(log, "is written again"), 1u) << c.name << "\n" << log;
        EXPECT_EQ(occurrences(log, "e2d: "), 2u) << c.name << "\n" << log;
        // Stale at the third run's end while refused; the one before took every level's end.
        EXPECT_EQ(copied, 3) << c.name;
        EXPECT_EQ(before_, c.bothRefuse ? 2 : 12) << c.name;
        // The copy the last level's end wrote holds the last level won; the one before stays the
        // newer of the two it could be.
        EXPECT_EQ(generationOfFile(copy()), 13) << c.name;
        EXPECT_EQ(generationOfFile(before()), c.bothRefuse ? 3 : 12) << c.name;
    }
}

// A copy is the file's bytes once its journal is put into it, written without a journal of its
// own and moved in whole: what lands is a sound file of the rollback journal, whatever the
// journal of the file it copies, so that a reader of it (another process, the next launch) makes
// no journal beside it, and it holds every row and the counter.
TEST(SaveStoreCopy, IsASoundRollbackFileOfEveryRowWhateverTheSourcesJournal)
{
    using namespace e2d::linuxplatform::sqlitefile;
    const struct {
        const char* journal;
        int rows;
    } cases[] = {{"WAL", 300}, {"DELETE", 300}, {"WAL", 0}, {"TRUNCATE", 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journal);
        TempFolder folder;
        const std::string source = folder.path() + "/source.sqlite";
        const std::string copy = folder.path() + "/copy.sqlite";
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(source.c_str(), &db), SQLITE_OK);
        ASSERT_TRUE(exec(db, (std::string("PRAGMA journal_mode=") + c.journal).c_str()));
        ASSERT_TRUE(exec(db, kSchema) && exec(db, kGenerationSchema) && exec(db, "BEGIN"));
        ASSERT_TRUE(exec(db, "UPDATE generation SET n = 77"));
        sqlite3_stmt* upsert = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, kUpsert, -1, &upsert, nullptr), SQLITE_OK);
        for (int i = 0; i < c.rows; ++i) {
            StoredValue value;
            value.kind = StoredKind::String;
            value.s = std::string(100, char('a' + i % 26));
            ASSERT_TRUE(upsertRow(upsert, "key" + std::to_string(i), value));
        }
        sqlite3_finalize(upsert);
        ASSERT_TRUE(exec(db, "COMMIT"));
        int logFrames = 0, done = 0;
        ASSERT_EQ(sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames, &done), SQLITE_OK);
        ASSERT_EQ(logFrames, done);
        std::string why;
        ASSERT_TRUE(copyFileBytes(source, copy, &why)) << why;
        sqlite3_close(db);

        char versions[2] = {};
        std::ifstream(copy, std::ios::binary).seekg(18).read(versions, 2);
        EXPECT_EQ(versions[0], 1);
        EXPECT_EQ(versions[1], 1);
        sqlite3* read = nullptr;
        ASSERT_EQ(sqlite3_open_v2(copy.c_str(), &read, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        std::string finding;
        EXPECT_EQ(quickCheck(read, &finding), Check::Sound) << finding;
        EXPECT_EQ(countRows(read), c.rows);
        EXPECT_EQ(generationOf(read), 77);
        sqlite3_close(read);
        for (const char* beside : {"-wal", "-shm", "-journal"})
            EXPECT_FALSE(fs::exists(copy + beside)) << beside;
    }
}

// A copy that cannot be whole is no copy: nothing is left at its name, and the words say why.
// A name already taken is another write's: it refuses the copy and keeps what it holds.
TEST(SaveStoreCopy, OfAFileMissingOrCutShortLeavesNothing)
{
    using namespace e2d::linuxplatform::sqlitefile;
    TempFolder folder;
    const std::string copy = folder.path() + "/copy.sqlite";
    const std::string shortFile = folder.path() + "/short.sqlite";
    const std::string sound = folder.path() + "/sound.sqlite";
    std::ofstream(shortFile, std::ios::binary) << "SQLite format 3";
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(sound.c_str(), &db), SQLITE_OK);
        ASSERT_TRUE(exec(db, kSchema));
        sqlite3_close(db);
    }
    for (const std::string& source : {folder.path() + "/absent.sqlite", shortFile}) {
        SCOPED_TRACE(source);
        std::string why;
        EXPECT_FALSE(copyFileBytes(source, copy, &why));
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(fs::exists(copy));
    }
    std::ofstream(copy, std::ios::binary) << "an earlier try";
    std::string why;
    EXPECT_FALSE(copyFileBytes(sound, copy, &why));
    EXPECT_FALSE(why.empty());
    std::string kept;
    std::getline(std::ifstream(copy), kept);
    EXPECT_EQ(kept, "an earlier try");
}

} // namespace
