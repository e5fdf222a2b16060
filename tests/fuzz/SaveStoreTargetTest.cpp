// The save store's fuzz target: the files an input draws are the ones the launch finds, each
// present or not, sound or damaged, at the counter and rows drawn, so that every way the launch
// weighs the store, its copies and its side file is reached; and no file of one input is left
// for the next.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "SaveStoreFiles.h"

namespace {

namespace fs = std::filesystem;
using e2d::linuxplatform::SaveStoreGenerations;
using e2dfuzz::savestore::Choice;
using e2dfuzz::savestore::Damage;
using e2dfuzz::savestore::Source;

Choice absent() { return Choice(); }
Choice sound(long long counter, int rows)
{
    Choice c;
    c.source = Source::Sound;
    c.counter = counter;
    c.rows = rows;
    return c;
}
Choice damaged(long long counter, int rows, Damage how, int where)
{
    Choice c = sound(counter, rows);
    c.source = Source::Damaged;
    c.damage = how;
    c.where = where;
    return c;
}
Choice bytesAsTheyAre()
{
    Choice c;
    c.source = Source::Bytes;
    return c;
}

std::vector<uint8_t> inputOf(const Choice (&files)[4], bool journal, const std::string& bytes)
{
    std::vector<uint8_t> in(e2dfuzz::savestore::kTag, e2dfuzz::savestore::kTag + 4);
    for (const Choice& c : files) {
        uint8_t two[2];
        c.bytes(two);
        in.insert(in.end(), two, two + 2);
    }
    in.push_back(journal ? 1 : 0);
    in.insert(in.end(), bytes.begin(), bytes.end());
    return in;
}

// What the launch sees of a file.
struct Seen {
    bool present;
    bool checked;
    long long number; // when checked
    long long rows;   // when checked
};
constexpr Seen kAbsent = {false, false, 0, 0};
constexpr Seen kDamaged = {true, false, 0, 0};

class SaveStoreTarget : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string name = (fs::temp_directory_path() / "e2d-save-target-XXXXXX").string();
        ASSERT_NE(mkdtemp(&name[0]), nullptr);
        folder = name;
        path = (folder / "store.sqlite").string();
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    std::vector<std::string> files() const
    {
        return {path, SaveStoreGenerations::copyPathOf(path), SaveStoreGenerations::secondCopyPathOf(path),
            SaveStoreGenerations::pendingPathOf(path)};
    }

    fs::path folder;
    std::string path;
};

TEST_F(SaveStoreTarget, eachFileIsAtTheCounterRowsAndDamageTheInputDraws)
{
    struct Case {
        const char* what;
        Choice files[4]; // the store, its copy, its second copy, the side file
        Seen seen[4];
    };
    const Case cases[] = {
        {"the copy newer than the store", {sound(3, 2), sound(5, 3), absent(), absent()},
            {{true, true, 3, 2}, {true, true, 5, 3}, kAbsent, kAbsent}},
        {"every counter equal, the second copy with a row more", {sound(4, 3), sound(4, 3), sound(4, 4), sound(4, 3)},
            {{true, true, 4, 3}, {true, true, 4, 3}, {true, true, 4, 4}, {true, true, 4, 3}}},
        {"files made before the counter was kept, and at counter 0", {sound(-1, 3), sound(0, 3), absent(), sound(0, 0)},
            {{true, true, 0, 3}, {true, true, 0, 3}, kAbsent, {true, true, 0, 0}}},
        {"the store's header written over, the side file newest",
            {damaged(5, 3, Damage::Overwritten, 0), sound(2, 2), sound(3, 2), sound(6, 4)},
            {kDamaged, {true, true, 2, 2}, {true, true, 3, 2}, {true, true, 6, 4}}},
        {"the store absent, its copy cut short, the side file's first page zeroed",
            {absent(), damaged(4, 3, Damage::CutShort, 32), sound(1, 2), damaged(5, 2, Damage::PageZeroed, 0)},
            {kAbsent, kDamaged, {true, true, 1, 2}, kDamaged}},
        {"the second copy lengthened by bytes past its last page: still read whole",
            {sound(2, 2), sound(1, 2), damaged(3, 2, Damage::Lengthened, 0), absent()},
            {{true, true, 2, 2}, {true, true, 1, 2}, {true, true, 3, 2}, kAbsent}},
        {"the side file's header written over, the store older than its copy",
            {sound(1, 7), sound(2, 1), absent(), damaged(3, 1, Damage::Overwritten, 0)},
            {{true, true, 1, 7}, {true, true, 2, 1}, kAbsent, kDamaged}},
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> in = inputOf(c.files, false, "gold=407");
        ASSERT_TRUE(e2dfuzz::savestore::writeFiles(path, in.data(), in.size())) << c.what;
        const std::vector<std::string> names = files();
        for (size_t i = 0; i < names.size(); ++i) {
            const SaveStoreGenerations::Generation g = SaveStoreGenerations::lookAt(names[i], true);
            const Seen& want = c.seen[i];
            EXPECT_EQ(g.present, want.present) << c.what << ": " << names[i];
            EXPECT_EQ(g.checked, want.checked) << c.what << ": " << names[i];
            if (want.checked) {
                EXPECT_EQ(g.number, want.number) << c.what << ": " << names[i];
                EXPECT_EQ(g.rows, want.rows) << c.what << ": " << names[i];
            }
            // The bytes added are no whole page.
            if (c.files[i].source == Source::Damaged && c.files[i].damage == Damage::Lengthened) {
                EXPECT_NE(fs::file_size(names[i]) % 4096, 0u) << c.what << ": " << names[i];
            }
        }
        EXPECT_FALSE(fs::exists(path + "-wal")) << c.what;
        for (const std::string& name : names)
            fs::remove(name);
    }
}

TEST_F(SaveStoreTarget, theInputsBytesGoWhereTheyAreDrawnAndAnUntaggedInputIsTheStoreItsCopyAndSideFile)
{
    const std::string bytes = "SQLite format 3 and then no database at all";
    const std::vector<uint8_t> tagged = inputOf({bytesAsTheyAre(), absent(), bytesAsTheyAre(), absent()}, true, bytes);
    ASSERT_TRUE(e2dfuzz::savestore::writeFiles(path, tagged.data(), tagged.size()));
    const std::vector<std::string> names = files();
    EXPECT_EQ(e2dfuzz::savestore::readBytes(names[0]), bytes);
    EXPECT_FALSE(fs::exists(names[1]));
    EXPECT_EQ(e2dfuzz::savestore::readBytes(names[2]), bytes);
    EXPECT_FALSE(fs::exists(names[3]));
    EXPECT_EQ(e2dfuzz::savestore::readBytes(path + "-wal"), bytes);
    for (const std::string& name : {names[0], names[2], path + "-wal"})
        fs::remove(name);

    // The corpus kept from before: the input as the store, its copy and its side file.
    const std::vector<uint8_t> untagged(bytes.begin(), bytes.end());
    ASSERT_TRUE(e2dfuzz::savestore::writeFiles(path, untagged.data(), untagged.size()));
    EXPECT_EQ(e2dfuzz::savestore::readBytes(names[0]), bytes);
    EXPECT_EQ(e2dfuzz::savestore::readBytes(names[1]), bytes);
    EXPECT_FALSE(fs::exists(names[2]));
    EXPECT_EQ(e2dfuzz::savestore::readBytes(names[3]), bytes);
}

// The store names what it moves aside and its temporary files as it needs (numbered, unique to a
// write): a file of one input left beside the next is a launch state that input never drew, and
// names once all taken stop the store from moving anything aside for the rest of the run.
TEST_F(SaveStoreTarget, noFileOfAnInputIsLeftForTheNext)
{
    const e2dfuzz::Entry entry = e2dfuzz::registeredEntry("save_store");
    ASSERT_NE(entry, nullptr);
    const std::vector<std::vector<uint8_t>> inputs = {
        inputOf({damaged(5, 3, Damage::Overwritten, 0), damaged(4, 2, Damage::PageZeroed, 0), sound(2, 2),
                    damaged(6, 1, Damage::Overwritten, 0)},
            true, "junk in the journal's place"),
        inputOf({sound(1, 2), sound(3, 2), sound(2, 3), sound(0, 1)}, false, ""),
        inputOf({bytesAsTheyAre(), bytesAsTheyAre(), bytesAsTheyAre(), bytesAsTheyAre()}, true, "no database"),
    };
    testing::internal::CaptureStdout();
    for (const std::vector<uint8_t>& in : inputs) {
        EXPECT_EQ(entry(in.data(), in.size()), 0);
        for (const auto& file : fs::directory_iterator(e2dfuzz::scratchFolder()))
            EXPECT_NE(file.path().filename().string().compare(0, 12, "store.sqlite"), 0)
                << file.path() << " is left after an input";
    }
    testing::internal::GetCapturedStdout();
}

} // namespace
