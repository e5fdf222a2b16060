// The save store damaged where the commit's look at its file cannot see, its journals put out
// of the way, and another process's lock held across the quit: the next launch keeps every
// value the game held, else every value up to the copy the store last kept.
#include "../../platform/TempFolder.h"
#include "../ImmutableFlag.h"
#include "OtherConnection.h"
#include "StoreTesting.h"
#include "harness/BuiltProgram.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <random>

namespace {

using e2d::linuxplatform::SqliteKeyValueStore;
using e2dtest::TempFolder;
namespace fs = std::filesystem;

using e2dtest::occurrences;
using e2dtest::setImmutable;
using e2dtest::zeroBytes;
using Stranger = e2dtest::OtherConnection;

class SaveStoreDamage : public ::testing::Test {
protected:
    std::string path() const { return folder.path() + "/UserDefault.sqlite"; }
    std::string copy() const { return SqliteKeyValueStore::copyPathOf(path()); }
    std::string pending() const { return SqliteKeyValueStore::pendingPathOf(path()); }

    // What a run of the store logs, with `use` done to it while it is open.
    std::string run(const std::function<void(SqliteKeyValueStore&)>& use = nullptr) const
    {
        e2dtest::LogCapture capture;
        {
            SqliteKeyValueStore store(path());
            if (use)
                use(store);
        }
        return capture.text();
    }

    // The file's counter set to `number`, as that many commits would leave it.
    static void setGeneration(const std::string& file, long long number)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        const std::string sql = "UPDATE generation SET n = " + std::to_string(number);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // A player's earlier runs: keys no later run reads or sets, enough of them for several pages.
    void earlierPlay() const
    {
        run([](SqliteKeyValueStore& store) {
            for (int i = 0; i < 200; ++i)
                store.setString("old" + std::to_string(i), std::string(60, char('a' + i % 26)));
        });
    }

    // Whether a relaunch finds what the run with its damage held: every level won, the gold of
    // its last frames, and the rows of the earlier runs.
    void expectEverything(int gold, const std::string& name) const
    {
        run([&](SqliteKeyValueStore& store) {
            int won = 0, got = 0;
            std::string text;
            EXPECT_TRUE(store.getInteger("levelsWon", &won)) << name;
            EXPECT_EQ(won, 11) << name;
            EXPECT_TRUE(store.getInteger("gold", &got)) << name;
            EXPECT_EQ(got, gold) << name;
            for (const char* key : {"old0", "old77", "old199"}) {
                EXPECT_TRUE(store.getString(key, &text)) << name << ": " << key;
                EXPECT_EQ(text.size(), 60u) << name << ": " << key;
            }
        });
    }

    TempFolder folder;
};

// Damage done to the file or its journal while the game runs, past what a commit's look at
// the file sees: found at the latest at the next moment the store checks itself (a level's
// end, the quit), said once, and the store written anew from its copy and what the game
// holds. The relaunch finds every level won and the frames after the damage.
TEST_F(SaveStoreDamage, DamageMidRunLosesNothingTheGameHeld)
{
    const struct {
        const char* name;
        std::function<void(const std::string& path)> damage;
        const char* said;         // what the run says of it
        bool checkedAtALevelsEnd; // found by the check of a level's end, not by the quit's
        bool copiedBefore = true; // a level's end came between the levels won and the damage
    } cases[] = {
        {"bytes zeroed past the header", [](const std::string& p) { zeroBytes(p, 100); }, "was damaged (", true},
        {"its second page zeroed", [](const std::string& p) { zeroBytes(p, 4096, 4096); }, "was damaged (", false},
        {"its journal cut to 0 bytes", [](const std::string& p) { fs::resize_file(p + "-wal", 0); },
            "was left with its journal \"", true},
        // The next commit writes its frames where they were, past a hole: the journal is as long
        // as before.
        {"its journal cut to 0 bytes, long since a copy", [](const std::string& p) { fs::resize_file(p + "-wal", 0); },
            "was left with its journal \"", false, false},
        {"its journal zeroed", [](const std::string& p) { zeroBytes(p + "-wal", 0); }, "was left with its journal \"",
            true},
        {"its journal deleted", [](const std::string& p) { fs::remove(p + "-wal"); }, "was left without its journal",
            true},
        {"a folder in its journal's place",
            [](const std::string& p) {
                fs::remove(p + "-wal");
                fs::create_directory(p + "-wal");
            },
            "was left with a folder in its journal's place", true},
        // Store and both copies at the same moment: what the game holds still reaches a file.
        {"it and both its copies zeroed past the header",
            [](const std::string& p) {
                for (const std::string& f :
                    {p, SqliteKeyValueStore::copyPathOf(p), SqliteKeyValueStore::secondCopyPathOf(p)})
                    zeroBytes(f, 100);
            },
            "was damaged (", true},
        {"the second page of it and of both its copies zeroed",
            [](const std::string& p) {
                for (const std::string& f :
                    {p, SqliteKeyValueStore::copyPathOf(p), SqliteKeyValueStore::secondCopyPathOf(p)})
                    zeroBytes(f, 4096, 4096);
            },
            "was damaged (", true},
        {"it and its last copy zeroed past the header",
            [](const std::string& p) {
                for (const std::string& f : {p, SqliteKeyValueStore::copyPathOf(p)})
                    zeroBytes(f, 100);
            },
            "was damaged (", true},
    };
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        earlierPlay();
        const std::string log = run([&](SqliteKeyValueStore& store) {
            for (int level = 1; level <= 11; ++level) {
                store.setInteger("levelsWon", level);
                ASSERT_TRUE(store.commit());
            }
            // A level's end.
            if (c.copiedBefore) {
                EXPECT_TRUE(store.keepCopy()) << c.name;
            }
            for (int frame = 0; frame < 3; ++frame) {
                store.setInteger("gold", 500 + frame);
                store.commit();
            }
            ASSERT_TRUE(fs::is_regular_file(path() + "-wal")) << c.name;
            c.damage(path());
            for (int frame = 3; frame < 6; ++frame) {
                store.setInteger("gold", 500 + frame);
                store.commit();
            }
            if (c.checkedAtALevelsEnd)
                store.keepCopy();
            int won = 0;
            EXPECT_TRUE(store.getInteger("levelsWon", &won)) << c.name;
            EXPECT_EQ(won, 11) << c.name;
        });
        EXPECT_EQ(occurrences(log, "while the game ran: what the game holds is written to a new one there"), 1u)
            << c.name << "\n"
            << log;
        EXPECT_EQ(occurrences(log, c.said), 1u) << c.name << "\n" << log;
        EXPECT_EQ(occurrences(log, "is kept as \"" + path() + ".corrupt\""), 1u) << c.name << "\n" << log;
        EXPECT_TRUE(fs::exists(path() + ".corrupt")) << c.name;
        expectEverything(505, c.name);
    }
}

// Store and both copies damaged mid-run where the connection no longer holds every page in
// memory (a store larger than its page cache): no file can give the rows, so what the game read
// and set since the launch goes to a new file alone, said in a line, and the relaunch reads it.
TEST_F(SaveStoreDamage, WithNoFileLeftToReadWhatTheGameHeldStillReachesANewOne)
{
    // Past the connection's page cache of 2 MiB: some pages are only on the disk.
    run([](SqliteKeyValueStore& store) {
        for (int i = 0; i < 5000; ++i)
            store.setString("old" + std::to_string(i), std::string(1000, char('a' + i % 26)));
    });
    const std::string log = run([&](SqliteKeyValueStore& store) {
        std::string text;
        EXPECT_TRUE(store.getString("old7", &text));
        for (int level = 1; level <= 11; ++level) {
            store.setInteger("levelsWon", level);
            ASSERT_TRUE(store.commit());
        }
        for (const std::string& f : {path(), copy(), SqliteKeyValueStore::secondCopyPathOf(path())})
            if (fs::exists(f))
                zeroBytes(f, 100);
        store.setInteger("gold", 505);
        store.commit();
        // A level's end.
        store.keepCopy();
    });
    EXPECT_EQ(occurrences(log, "while the game ran: what the game holds is written to a new one there"), 1u) << log;
    EXPECT_EQ(occurrences(log, "nor its own rows can be read ("), 1u) << log;
    EXPECT_EQ(occurrences(log, "the new one holds the 3 values the game read or set since the launch"), 1u) << log;
    run([](SqliteKeyValueStore& store) {
        int won = 0, gold = 0;
        std::string text;
        EXPECT_TRUE(store.getInteger("levelsWon", &won));
        EXPECT_EQ(won, 11);
        EXPECT_TRUE(store.getInteger("gold", &gold));
        EXPECT_EQ(gold, 505);
        EXPECT_TRUE(store.getString("old7", &text));
        EXPECT_EQ(text, std::string(1000, 'h'));
        // Nothing the game read holds the others any more.
        EXPECT_FALSE(store.getString("old4000", &text));
    });
}

// At a launch that finds the store damaged, the newest intact copy takes its place, said in the
// line that says where the damaged file went; a copy damaged too gives way to the one before.
TEST_F(SaveStoreDamage, ALaunchFallsBackToTheKeptCopy)
{
    const struct {
        const char* name;
        std::function<void(const TempFolder&, const std::string& path)> damage;
        const char* said;
        // The rows of the copy restored: 201 the last one, 200 the one before, 0 none.
        int values;
    } cases[] = {
        {"its second page zeroed", [](const TempFolder&, const std::string& p) { zeroBytes(p, 4096, 4096); },
            "restored from its copy \"", 201},
        {"bytes zeroed past the header", [](const TempFolder&, const std::string& p) { zeroBytes(p, 100); },
            "restored from its copy \"", 201},
        {"emptied", [](const TempFolder&, const std::string& p) { fs::resize_file(p, 0); },
            "is damaged (an empty file); moved to", 201},
        {"a folder in its place",
            [](const TempFolder&, const std::string& p) {
                fs::remove(p);
                fs::remove(p + "-wal");
                fs::create_directory(p);
            },
            "is damaged (a folder); moved to", 201},
        {"a named pipe in its place",
            [](const TempFolder&, const std::string& p) {
                fs::remove(p);
                ASSERT_EQ(mkfifo(p.c_str(), 0600), 0);
            },
            "is damaged (a named pipe); moved to", 201},
        {"its copy damaged too",
            [](const TempFolder&, const std::string& p) {
                zeroBytes(p, 4096, 4096);
                zeroBytes(SqliteKeyValueStore::copyPathOf(p), 4096, 4096);
            },
            ".backup2\" of ", 200},
        {"both its copies damaged too",
            [](const TempFolder&, const std::string& p) {
                zeroBytes(p, 4096, 4096);
                zeroBytes(SqliteKeyValueStore::copyPathOf(p), 4096, 4096);
                zeroBytes(SqliteKeyValueStore::secondCopyPathOf(p), 4096, 4096);
            },
            "starting empty (its copy \"", 0},
    };
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        earlierPlay();
        run([](SqliteKeyValueStore& store) { store.setInteger("levelsWon", 11); });
        ASSERT_TRUE(fs::exists(copy())) << c.name;
        c.damage(folder, path());
        const std::string log = run([&](SqliteKeyValueStore& store) {
            int won = 0;
            std::string text;
            EXPECT_EQ(store.getInteger("levelsWon", &won), c.values == 201) << c.name;
            EXPECT_EQ(store.getString("old150", &text), c.values >= 200) << c.name;
            if (c.values == 201) {
                EXPECT_EQ(won, 11) << c.name;
            }
            EXPECT_TRUE(store.setInteger("after", 1)) << c.name;
        });
        EXPECT_EQ(occurrences(log, "e2d: "), 1u) << c.name << "\n" << log;
        EXPECT_EQ(occurrences(log, "e2d: save store \"" + path() + "\" is damaged ("), 1u) << c.name << "\n" << log;
        EXPECT_EQ(occurrences(log, "moved to \"" + path() + ".corrupt\""), 1u) << c.name << "\n" << log;
        EXPECT_EQ(occurrences(log, c.said), 1u) << c.name << "\n" << log;
        if (c.values) {
            // When: the time of the copy, to the second; and how much: every row it held.
            EXPECT_NE(log.find("\" of 20"), std::string::npos) << c.name << "\n" << log;
            EXPECT_NE(log.find("(" + std::to_string(c.values) + " values)"), std::string::npos) << c.name << "\n"
                                                                                                << log;
        }
        EXPECT_TRUE(fs::exists(path() + ".corrupt")) << c.name;
    }
}

// A damaged store is moved aside with the bytes it was found with, its journal beside it:
// nothing of the open (the journal's mode of a restored copy, the counter's table a store made
// before it lacks, the journal folded in at the close) is written into it first.
TEST_F(SaveStoreDamage, ADamagedStoreIsMovedAsideAsItWasFound)
{
    const struct {
        const char* name;
        const char* made; // what is done to the store the game wrote
        bool journalLeft; // the connection that did it crashed, its journal left beside the store
    } cases[] = {
        {"a store of today", nullptr, false},
        {"a store made before the counter", "DROP TABLE generation", false},
        {"a store in the rollback journal's mode, as a copy is", "PRAGMA journal_mode=DELETE", false},
        {"a store with commits in its journal", "CREATE TABLE later (x); INSERT INTO later VALUES (1)", true},
    };
    const auto bytesOf = [](const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    for (const auto& c : cases) {
        const std::string name = c.name;
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        earlierPlay();
        fs::remove(copy());
        fs::remove(SqliteKeyValueStore::secondCopyPathOf(path()));
        // The last page, a leaf of the values: the schema still reads, the check does not pass.
        const auto leaf = static_cast<long>(fs::file_size(path())) - 4096;
        if (c.made) {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(path().c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, "PRAGMA wal_autocheckpoint=0", nullptr, nullptr, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, c.made, nullptr, nullptr, nullptr), SQLITE_OK) << name;
            // What a crash leaves: the files as they stand while the connection is open.
            if (c.journalLeft)
                for (const char* suffix : {"", "-wal"})
                    fs::copy_file(path() + suffix, path() + suffix + ".crash");
            sqlite3_close(db);
            if (c.journalLeft)
                for (const char* suffix : {"", "-wal"})
                    fs::rename(path() + suffix + ".crash", path() + suffix);
        }
        ASSERT_EQ(fs::exists(path() + "-wal"), c.journalLeft) << name;
        zeroBytes(path(), leaf, 4096);
        const std::string found = bytesOf(path());
        const std::string journal = c.journalLeft ? bytesOf(path() + "-wal") : "";
        const std::string log = run();
        ASSERT_EQ(occurrences(log, "moved to \"" + path() + ".corrupt\""), 1u) << name << "\n" << log;
        const std::string kept = bytesOf(path() + ".corrupt");
        EXPECT_TRUE(kept == found) << name << ": " << kept.size() << " bytes moved aside, " << found.size() << " found";
        const std::string keptJournal = bytesOf(path() + ".corrupt-wal");
        EXPECT_TRUE(keptJournal == journal)
            << name << ": a journal of " << keptJournal.size() << " bytes moved aside, " << journal.size() << " found";
    }
}

// What is no file where a journal of the store goes keeps the store from opening, or from
// taking writes, at every launch: it is moved aside with a line, and the store opens and saves.
TEST_F(SaveStoreDamage, WhatIsNoFileAtAJournalsNameIsMovedAside)
{
    const struct {
        const char* suffix;
        bool pipe;
        const char* what;
    } cases[] = {
        {"-wal", false, "a folder"},
        {"-shm", false, "a folder"},
        {"-journal", false, "a folder"},
        {"-wal", true, "a named pipe"},
    };
    for (const auto& c : cases) {
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        run([](SqliteKeyValueStore& store) { store.setInteger("levelsWon", 11); });
        const std::string side = path() + c.suffix;
        if (c.pipe) {
            ASSERT_EQ(mkfifo(side.c_str(), 0600), 0);
        } else {
            fs::create_directory(side);
            folder.write(std::string("UserDefault.sqlite") + c.suffix + "/inside", "x");
        }
        const std::string log = run([&](SqliteKeyValueStore& store) {
            EXPECT_TRUE(store.isWritable()) << c.suffix;
            int won = 0;
            EXPECT_TRUE(store.getInteger("levelsWon", &won)) << c.suffix;
            EXPECT_EQ(won, 11) << c.suffix;
            store.setInteger("levelsWon", 12);
            EXPECT_TRUE(store.commit()) << c.suffix;
        });
        EXPECT_EQ(log,
            "e2d: save store \"" + path() + "\" is damaged (" + c.what + " at \"" + side + "\"); moved to \"" + side +
                ".corrupt\"\n")
            << c.suffix;
        EXPECT_TRUE(fs::exists(side + ".corrupt")) << c.suffix;
        const std::string relaunch = run([&](SqliteKeyValueStore& store) {
            int won = 0;
            EXPECT_TRUE(store.getInteger("levelsWon", &won)) << c.suffix;
            EXPECT_EQ(won, 12) << c.suffix;
        });
        EXPECT_EQ(relaunch, "") << c.suffix;
    }
}

// A folder at the copy's name would refuse every copy, silently leaving a damaged store nothing
// to be restored from: it is moved aside at the first copy, with a line, and the copy kept.
TEST_F(SaveStoreDamage, AFolderAtTheCopysNameIsMovedAside)
{
    // At either copy's name: the line names the one it was at, and no copy is said refused.
    for (const std::string& at : {copy(), SqliteKeyValueStore::secondCopyPathOf(path())}) {
        SCOPED_TRACE(at);
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        run([](SqliteKeyValueStore& store) { store.setInteger("levelsWon", 10); });
        run([](SqliteKeyValueStore& store) { store.setInteger("levelsWon", 11); });
        fs::remove(at);
        fs::create_directory(at);
        folder.write(fs::path(at).filename().string() + "/inside", "x");
        const std::string log = run([](SqliteKeyValueStore& store) {
            store.setInteger("gold", 5);
            EXPECT_TRUE(store.keepCopy());
        });
        EXPECT_EQ(log,
            "e2d: save store \"" + path() + "\" is damaged (a folder at \"" + at + "\"); moved to \"" + at +
                ".corrupt\"\n");
        EXPECT_TRUE(fs::exists(at + ".corrupt/inside"));
        // The copy the launch falls back to holds the run's values.
        zeroBytes(path(), 100);
        run([](SqliteKeyValueStore& store) {
            int won = 0, gold = 0;
            EXPECT_TRUE(store.getInteger("levelsWon", &won));
            EXPECT_EQ(won, 11);
            EXPECT_TRUE(store.getInteger("gold", &gold));
            EXPECT_EQ(gold, 5);
        });
    }
}

// A damaged store that cannot be moved aside (every name aside taken) still gives the player
// the intact copy beside it, read as it stands, with what was set living in memory.
TEST_F(SaveStoreDamage, ADamagedStoreThatCannotBeMovedAsideStillReadsItsCopy)
{
    earlierPlay();
    run([](SqliteKeyValueStore& store) { store.setInteger("levelsWon", 11); });
    for (int n = 1; n <= SqliteKeyValueStore::kMaxMovedAside; ++n)
        folder.write("UserDefault.sqlite.corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n)), "");
    zeroBytes(path(), 4096, 4096);
    const std::string log = run([](SqliteKeyValueStore& store) {
        int won = 0;
        std::string text;
        EXPECT_TRUE(store.getInteger("levelsWon", &won));
        EXPECT_EQ(won, 11);
        EXPECT_TRUE(store.getString("old150", &text));
        EXPECT_FALSE(store.isWritable());
        store.setInteger("gold", 9);
        int gold = 0;
        EXPECT_TRUE(store.getInteger("gold", &gold));
        EXPECT_EQ(gold, 9);
    });
    EXPECT_EQ(occurrences(log, "damaged copies are kept beside it already, so it is left as it is"), 1u) << log;
    EXPECT_EQ(
        occurrences(log, "stays damaged in its place: the game reads its copy \"" + copy() + "\" (201 values)"), 1u)
        << log;
    EXPECT_EQ(occurrences(log, "in memory only"), 0u) << log;
    // The copy is read, never written.
    EXPECT_FALSE(fs::exists(copy() + "-wal"));
}

// Bytes at the journal's name that are no journal (random bytes, a journal's magic with a wrong
// checksum, less than a header) hold nothing the store reads: moved aside at the open with one
// line, the store is read as it stands, newer than its copy, and nothing is set back.
TEST_F(SaveStoreDamage, AJournalThatIsNoJournalSetsNothingBack)
{
    std::mt19937 random(7);
    std::string noise(20000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    // A header of the right magic and version whose checksum is not its own.
    std::string badSum = "\x37\x7f\x06\x82" + std::string("\x00\x2d\xe2\x18", 4) + std::string(4088, '\x01');
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {{"20 000 random bytes", noise}, {"a journal's magic, a wrong checksum", badSum},
        {"fewer bytes than a header", std::string(10, 'j')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        earlierPlay();
        run([](SqliteKeyValueStore& store) {
            store.setInteger("gold", 307);
            store.setInteger("levelsWon", 14);
        });
        fs::copy_file(copy(), folder.path() + "/older-copy");
        run([](SqliteKeyValueStore& store) {
            store.setInteger("gold", 407);
            store.setInteger("levelsWon", 15);
        });
        // The copy a level's end kept before the last run's gains.
        fs::copy_file(folder.path() + "/older-copy", copy(), fs::copy_options::overwrite_existing);
        std::ofstream(path() + "-wal", std::ios::binary) << c.bytes;
        const std::string log = run([](SqliteKeyValueStore& store) {
            int gold = 0;
            EXPECT_TRUE(store.getInteger("gold", &gold));
            EXPECT_EQ(gold, 407);
            store.setInteger("after", 1);
            EXPECT_TRUE(store.commit());
            EXPECT_TRUE(store.keepCopy());
        });
        EXPECT_EQ(occurrences(log, "e2d: "), 1u) << log;
        EXPECT_EQ(occurrences(log, "-wal\" is no journal ("), 1u) << log;
        EXPECT_EQ(occurrences(log, "moved to \"" + path() + "-wal.corrupt\""), 1u) << log;
        const std::string next = run([](SqliteKeyValueStore& store) {
            int gold = 0, won = 0, after = 0;
            EXPECT_TRUE(store.getInteger("gold", &gold));
            EXPECT_EQ(gold, 407);
            EXPECT_TRUE(store.getInteger("levelsWon", &won));
            EXPECT_EQ(won, 15);
            EXPECT_TRUE(store.getInteger("after", &after));
            EXPECT_EQ(after, 1);
        });
        EXPECT_EQ(next, "");
    }
}

// The store found lost at a level's end: its new file takes the newest intact generation among
// the connection's own database and the copy (the connection's when they are as new), with what
// the game holds over it. The store at 40 (gold 407, 15 levels won) beside a copy of another
// row at 30, 41 (the connection's last commit) or 46; a copy older than the launch's generation
// sets back the rows the game did not read, said with both counters.
TEST_F(SaveStoreDamage, AMidRunRewriteTakesTheNewestIntactGeneration)
{
    std::mt19937 random(7);
    std::string noise(20000, '\0');
    for (char& c : noise)
        c = static_cast<char>(random());
    const struct Damage {
        const char* name;
        std::function<void(const std::string& path)> damage;
        // A store past the connection's page cache of 2 MiB, whose pages are then read from the disk.
        bool large;
    } damages[] = {
        {"20 000 random bytes over its journal",
            [&](const std::string& p) {
                std::fstream file(p + "-wal", std::ios::in | std::ios::out | std::ios::binary);
                file.write(noise.data(), std::streamsize(noise.size()));
            },
            false},
        {"its header overwritten", [](const std::string& p) { zeroBytes(p, 0, 100); }, false},
        {"all of it overwritten, past its page cache", [](const std::string& p) { zeroBytes(p, 0); }, true},
    };
    const long long copies[] = {30, 41, 46};
    for (const Damage& d : damages) {
        for (const long long copyAt : copies) {
            const std::string name = std::string(d.name) + ", a copy at " + std::to_string(copyAt);
            SCOPED_TRACE(name);
            for (const auto& entry : fs::directory_iterator(folder.path()))
                fs::remove_all(entry.path());
            const auto play = [&](const char* old5, int gold, int won) {
                run([&](SqliteKeyValueStore& store) {
                    for (int i = 0; i < (d.large ? 5000 : 200); ++i)
                        store.setString("old" + std::to_string(i), std::string(d.large ? 1000 : 60, 'o'));
                    store.setString("old5", old5);
                    store.setInteger("gold", gold);
                    store.setInteger("levelsWon", won);
                });
            };
            const std::string theirs = folder.path() + "/the copy";
            play("copy", 307, 14);
            fs::rename(copy(), theirs);
            setGeneration(theirs, copyAt);
            play("store", 407, 15);
            fs::remove(copy());
            fs::remove(SqliteKeyValueStore::secondCopyPathOf(path()));
            setGeneration(path(), 40);
            const std::string log = run([&](SqliteKeyValueStore& store) {
                int gold = 0, won = 0;
                EXPECT_TRUE(store.getInteger("gold", &gold));
                EXPECT_EQ(gold, 407);
                EXPECT_TRUE(store.getInteger("levelsWon", &won));
                store.setInteger("after", 1);
                ASSERT_TRUE(store.commit());
                // Put there mid-run, as the launch would take a newer copy over the store.
                fs::rename(theirs, copy());
                d.damage(path());
                // A level's end.
                store.keepCopy();
            });
            EXPECT_EQ(occurrences(log, "while the game ran: what the game holds is written to a new one there"), 1u)
                << log;
            const bool setBack = d.large && copyAt < 40;
            EXPECT_EQ(occurrences(log, "are set back from generation 40, the store's at the launch, to 30, its copy's"),
                setBack ? 1u : 0u)
                << log;
            const std::string next = run([&](SqliteKeyValueStore& store) {
                int gold = 0, won = 0, after = 0;
                std::string text;
                EXPECT_TRUE(store.getInteger("gold", &gold));
                EXPECT_EQ(gold, 407);
                EXPECT_TRUE(store.getInteger("levelsWon", &won));
                EXPECT_EQ(won, 15);
                EXPECT_TRUE(store.getInteger("after", &after));
                EXPECT_EQ(after, 1);
                EXPECT_TRUE(store.getString("old5", &text));
                EXPECT_EQ(text, d.large || copyAt > 41 ? "copy" : "store");
                EXPECT_TRUE(store.getString("old7", &text));
                EXPECT_EQ(text.size(), d.large ? 1000u : 60u);
            });
            EXPECT_EQ(next, "");
        }
    }
}

// Another process holding the write lock from before the launch to after the quit: the quit
// waits for it a while, then keeps what the file refused in a side file, which the next launch
// writes into the store and removes.
TEST_F(SaveStoreDamage, ALockHeldAcrossTheQuitLosesNothing)
{
    run([](SqliteKeyValueStore& store) { store.setInteger("levelsWon", 3); });
    auto stranger = std::make_unique<Stranger>(path());
    ASSERT_TRUE(stranger->run("BEGIN IMMEDIATE"));
    const std::string log = run([](SqliteKeyValueStore& store) {
        for (int level = 4; level <= 7; ++level) {
            store.setInteger("levelsWon", level);
            store.setInteger("stars_" + std::to_string(level), 3);
            EXPECT_FALSE(store.commit());
        }
    });
    EXPECT_EQ(occurrences(log,
                  "e2d: save store: \"" + path() +
                      "\" still refuses writes (held by another process): the 5 values set since it last "
                      "took one are kept in \"" +
                      pending() + "\" for the next launch"),
        1u)
        << log;
    EXPECT_EQ(occurrences(log, "are lost"), 0u) << log;
    ASSERT_TRUE(fs::exists(pending()));
    EXPECT_EQ(stranger->valueOf("levelsWon"), 3);
    stranger.reset();

    const std::string relaunch = run([](SqliteKeyValueStore& store) {
        int won = 0, stars = 0;
        EXPECT_TRUE(store.getInteger("levelsWon", &won));
        EXPECT_EQ(won, 7);
        EXPECT_TRUE(store.getInteger("stars_4", &stars));
        EXPECT_EQ(stars, 3);
    });
    EXPECT_EQ(relaunch,
        "e2d: save store: the 5 values the last close could not write are written from \"" + pending() + "\"\n");
    EXPECT_FALSE(fs::exists(pending()));
    // They are the store's now.
    EXPECT_EQ(run([](SqliteKeyValueStore& store) {
        int stars = 0;
        EXPECT_TRUE(store.getInteger("stars_7", &stars));
        EXPECT_EQ(stars, 3);
    }),
        "");
}

// A side file left by a close that is not a sound database is kept aside with a line; the
// store opens as it is.
TEST_F(SaveStoreDamage, ADamagedSideFileIsKeptAside)
{
    run([](SqliteKeyValueStore& store) { store.setInteger("levelsWon", 3); });
    folder.write("UserDefault.sqlite.pending", std::string(5000, 'x'));
    const std::string log = run([](SqliteKeyValueStore& store) {
        int won = 0;
        EXPECT_TRUE(store.getInteger("levelsWon", &won));
        EXPECT_EQ(won, 3);
    });
    EXPECT_EQ(occurrences(log,
                  "e2d: save store: the values the last close left in \"" + pending() +
                      "\" cannot be read (not a database); it is kept as \"" + pending() + ".corrupt\""),
        1u)
        << log;
    EXPECT_EQ(occurrences(log, "e2d: "), 1u) << log;
}

// While the game runs the file is its alone: another process is refused its lock at once and
// the game's frames commit all the same; the copy beside the file is what it reads.
TEST_F(SaveStoreDamage, AnotherProcessReadsTheCopyWhileTheGameRuns)
{
    const std::string log = run([&](SqliteKeyValueStore& store) {
        store.setInteger("levelsWon", 5);
        ASSERT_TRUE(store.commit());
        Stranger stranger(path());
        sqlite3_busy_timeout(stranger.db, 0);
        EXPECT_FALSE(stranger.run("BEGIN IMMEDIATE"));
        EXPECT_EQ(sqlite3_errcode(stranger.db), SQLITE_BUSY);
        store.setInteger("levelsWon", 6);
        EXPECT_TRUE(store.commit());
        EXPECT_TRUE(store.keepCopy());
        Stranger reader(copy());
        EXPECT_EQ(reader.valueOf("levelsWon"), 6);
        EXPECT_FALSE(fs::exists(path() + "-shm"));
    });
    EXPECT_EQ(log, "");
}

// Files made immutable while the game runs (as chattr +i does; root only): no fault of the
// process, and what the game held is read at the launch after the flag is cleared.
TEST_F(SaveStoreDamage, ImmutableFilesMidRunCostNothingOnceCleared)
{
    const char* const suffixes[] = {"", "-wal", "-shm"};
    for (const char* suffix : suffixes) {
        for (const auto& entry : fs::directory_iterator(folder.path()))
            fs::remove_all(entry.path());
        earlierPlay();
        const std::string target = path() + suffix;
        bool flagged = false;
        const std::string log = run([&](SqliteKeyValueStore& store) {
            for (int level = 1; level <= 6; ++level) {
                store.setInteger("levelsWon", level);
                store.commit();
            }
            if (!fs::exists(target))
                folder.write(fs::path(target).filename().string(), std::string(32768, '\0'));
            flagged = setImmutable(target, true);
            for (int level = 7; level <= 11; ++level) {
                store.setInteger("levelsWon", level);
                store.setInteger("gold", 500 + level);
                store.commit();
                store.keepCopy();
            }
            int won = 0;
            EXPECT_TRUE(store.getInteger("levelsWon", &won)) << suffix;
            EXPECT_EQ(won, 11) << suffix;
        });
        // Under CI a machine without the flag fails the case rather than passing it unseen.
        E2D_REQUIRE(flagged, "the immutable flag needs root and a file system that has it");
        // Said when it starts to cost and at the quit, not at each level's end.
        EXPECT_LE(occurrences(log, "e2d: "), 2u) << suffix << "\n" << log;
        // A launch while the flag is still set reads what the game held, whether or not it can
        // write it yet.
        run([&](SqliteKeyValueStore& store) {
            int won = 0;
            EXPECT_TRUE(store.getInteger("levelsWon", &won)) << suffix;
            EXPECT_EQ(won, 11) << suffix;
        });
        for (const auto& entry : fs::directory_iterator(folder.path()))
            setImmutable(entry.path().string(), false);
        expectEverything(511, std::string("immutable ") + suffix);
    }
}

} // namespace

namespace {

// A store another process made and holds, its table still in its journal only: the game plays
// from nothing and writes what it set once that process lets the file go.
TEST_F(SaveStoreDamage, AStoreHeldWithItsRowsInItsJournalIsWrittenOnceLetGo)
{
    folder.write("UserDefault.sqlite", "");
    auto stranger = std::make_unique<Stranger>(path());
    ASSERT_TRUE(stranger->run("PRAGMA journal_mode=WAL; CREATE TABLE entries (key TEXT PRIMARY KEY NOT NULL, kind "
                              "INTEGER NOT NULL, value); BEGIN IMMEDIATE"));
    const std::string log = run([&](SqliteKeyValueStore& store) {
        EXPECT_TRUE(store.isPersistent());
        store.setInteger("levelsWon", 4);
        EXPECT_FALSE(store.commit());
        stranger.reset();
        EXPECT_TRUE(store.keepCopy());
        store.setInteger("levelsWon", 5);
        EXPECT_TRUE(store.commit());
    });
    EXPECT_EQ(occurrences(log, "is held by another process at the start"), 1u) << log;
    EXPECT_EQ(occurrences(log, "is no longer held by another process"), 1u) << log;
    EXPECT_EQ(occurrences(log, "e2d: "), 2u) << log;
    EXPECT_EQ(run([](SqliteKeyValueStore& store) {
        int won = 0;
        EXPECT_TRUE(store.getInteger("levelsWon", &won));
        EXPECT_EQ(won, 5);
    }),
        "");
}

} // namespace
