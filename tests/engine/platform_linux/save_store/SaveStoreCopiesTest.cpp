// How often the store is copied over a journey: a copy is made of a generation the file holds
// alone (after a checkpoint) and no copy holds yet, once, off the frame; a scene change after
// commits that stay in the journal copies nothing. The copies' files are watched by their
// identity and times, so each copy made is seen.
#include "../../platform/TempFolder.h"
#include "StoreTesting.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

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

TEST(SaveStoreCopies, AJourneyCopiesOnlyGenerationsTheFileHoldsAlone)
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
        store.waitForCopy();
        EXPECT_FALSE(watch.changed()) << "the last quit copied what the launch found";
        // Levels played: commits that stay in the journal, a scene change after each.
        for (int level = 1; level <= 20; ++level) {
            for (int frame = 0; frame < 5; ++frame) {
                store.setInteger("gold", level * 100 + frame);
                store.commit();
            }
            store.setInteger("levelsWon", level);
            store.commit();
            store.copyOffFrame();
            store.waitForCopy();
            EXPECT_FALSE(watch.changed()) << "level " << level;
        }
        // Enough pages for the commits to put the journal into the file: the next scene
        // change copies that generation, once.
        const std::string page(3000, 'p');
        for (int i = 0; i < SqliteKeyValueStore::kCheckpointFrames; ++i) {
            store.setString("big" + std::to_string(i % 50), page + std::to_string(i));
            store.commit();
        }
        store.copyOffFrame();
        store.waitForCopy();
        EXPECT_TRUE(watch.changed()) << "a checkpointed generation is copied";
        for (int level = 21; level <= 25; ++level) {
            store.setInteger("levelsWon", level);
            store.commit();
            store.copyOffFrame();
            store.waitForCopy();
            EXPECT_FALSE(watch.changed()) << "level " << level;
        }
    }
    EXPECT_TRUE(watch.changed()) << "the quit copies the last generation";
    EXPECT_EQ(capture.text(), "");
    // The quit's copy holds the last level.
    SqliteKeyValueStore next(path);
    int won = 0;
    EXPECT_TRUE(next.getInteger("levelsWon", &won));
    EXPECT_EQ(won, 25);
}

} // namespace
