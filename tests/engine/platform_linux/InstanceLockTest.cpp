// One copy of the game per data folder: the lock file is held while a process lives, and
// taken again when it is removed under the running game.
#include "platform/linux/InstanceLock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/linux/SqliteKeyValueStore.h"

#include "../platform/TempFolder.h"

using e2d::linuxplatform::InstanceLock;

TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstLetsGo)
{
    e2dtest::TempFolder folder;
    InstanceLock first;
    std::string error;
    ASSERT_TRUE(first.acquire(folder.path(), &error)) << error;
    EXPECT_EQ(first.path(), folder.path() + "/instance.lock");

    // flock belongs to the open file, so a second lock in this process conflicts as a
    // second process would.
    InstanceLock second;
    EXPECT_FALSE(second.acquire(folder.path(), &error));
    EXPECT_FALSE(second.isHeld());
    EXPECT_NE(error.find("another copy of the game is running"), std::string::npos) << error;
    EXPECT_NE(error.find(folder.path()), std::string::npos) << error;

    first.release();
    EXPECT_TRUE(second.acquire(folder.path(), &error)) << error;
}

TEST(InstanceLock, AKilledHolderLeavesNoLockBehind)
{
    e2dtest::TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock held;
        std::string ignored;
        const char ok = held.acquire(folder.path(), &ignored) ? 'y' : 'n';
        if (write(ready[1], &ok, 1) != 1)
            _exit(2);
        pause(); // killed here
        _exit(0);
    }
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    ASSERT_EQ(ok, 'y');
    InstanceLock mine;
    std::string error;
    EXPECT_FALSE(mine.acquire(folder.path(), &error));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(mine.acquire(folder.path(), &error)) << error;
    close(ready[0]);
    close(ready[1]);
}

TEST(InstanceLock, AFolderThatCannotHoldTheFileIsNamed)
{
    InstanceLock lock;
    std::string error;
    EXPECT_FALSE(lock.acquire("/nonexistent-folder-of-the-test", &error));
    EXPECT_NE(error.find("/nonexistent-folder-of-the-test/instance.lock"), std::string::npos) << error;
    EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t lines(const std::string& log)
{
    size_t n = 0;
    for (size_t at = log.find("e2d: "); at != std::string::npos; at = log.find("e2d: ", at + 1))
        ++n;
    return n;
}

} // namespace

// The lock file deleted or replaced while the game runs: the next check before a write takes
// it again and says so once; a second copy is refused afterwards as before.
TEST(InstanceLock, AFileDeletedOrReplacedWhileHeldIsTakenAgainAndSaidOnce)
{
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::function<void(const std::string& path)> change;
        const char* said; // null: nothing to say
        const char* secondRefusal;
    } cases[] = {
        {"deleted", [](const std::string& path) { fs::remove(path); },
            "\" was deleted while the game ran; it is taken again", "another copy of the game is running"},
        {"replaced by an empty file",
            [](const std::string& path) {
                std::ofstream(path + ".empty").flush();
                fs::rename(path + ".empty", path);
            },
            "\" was replaced while the game ran; it is taken again", "another copy of the game is running"},
        {"deleted, then made empty under its name",
            [](const std::string& path) {
                fs::remove(path);
                std::ofstream(path).flush();
            },
            "\" was replaced while the game ran; it is taken again", "another copy of the game is running"},
        // The lock is the open file's: emptied in place, it is still held.
        {"emptied in place", [](const std::string& path) { std::ofstream(path, std::ios::trunc).flush(); }, nullptr,
            "another copy of the game is running"},
        // No copy can lock a folder: this one goes on writing, a second is refused at its start.
        {"replaced by a folder",
            [](const std::string& path) {
                fs::remove(path);
                fs::create_directory(path);
            },
            "\" was replaced while the game ran and cannot be taken again: cannot open the lock file",
            "Is a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e2dtest::TempFolder folder;
        InstanceLock lock;
        std::string error;
        ASSERT_TRUE(lock.acquire(folder.path(), &error)) << error;
        c.change(lock.path());
        testing::internal::CaptureStdout();
        EXPECT_TRUE(InstanceLock::checkHeld(folder.path()));
        EXPECT_TRUE(InstanceLock::checkHeld(folder.path()));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(lines(log), c.said ? 1u : 0u) << log;
        if (c.said) {
            EXPECT_NE(log.find("e2d: instance lock: \"" + lock.path() + c.said), std::string::npos) << log;
        }
        InstanceLock second;
        EXPECT_FALSE(second.acquire(folder.path(), &error));
        EXPECT_NE(error.find(c.secondRefusal), std::string::npos) << error;
        if (fs::is_regular_file(lock.path()) && c.said) {
            EXPECT_EQ(fileText(lock.path()), std::to_string(getpid()) + "\n") << "the holder's id again";
        }
        EXPECT_TRUE(InstanceLock::checkHeld(folder.path() + "/other")) << "no lock of this process there";
    }
}

// A second copy started on the folder once the lock file was gone: the first says so at its
// next commit and writes nothing more, not even at its close, and lets go of the store's
// write lock at once, so the second copy's writes go through. The second copy is a child
// process forked before anything is open (a database connection must not cross a fork); the
// two step in turn through pipes.
TEST(InstanceLock, ACopyThatFindsItsLockTakenWritesNoMoreOfItsSave)
{
    using e2d::linuxplatform::SqliteKeyValueStore;
    e2dtest::TempFolder folder;
    const std::string store = folder.path() + "/UserDefault.sqlite";
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char step = 0;
        if (read(toChild[0], &step, 1) != 1)
            _exit(2);
        InstanceLock second;
        std::string ignored;
        step = second.acquire(folder.path(), &ignored) ? 'y' : 'n';
        if (write(toParent[1], &step, 1) != 1 || read(toChild[0], &step, 1) != 1)
            _exit(2);
        int code = 0;
        {
            SqliteKeyValueStore own(store);
            int won = 0;
            own.getInteger("levelsWon", &won);
            own.setInteger("levelsWon", won + 6);
            code = won == 3 && own.commit() ? 0 : 3;
        }
        _exit(code);
    }
    InstanceLock lock;
    std::string error;
    ASSERT_TRUE(lock.acquire(folder.path(), &error)) << error;
    std::string log;
    {
        SqliteKeyValueStore first(store);
        first.setInteger("levelsWon", 3);
        ASSERT_TRUE(first.commit());
        first.setInteger("levelsWon", 4); // in the open transaction, which holds the write lock
        ASSERT_EQ(unlink(lock.path().c_str()), 0);
        char step = 'a';
        ASSERT_EQ(write(toChild[1], &step, 1), 1);
        ASSERT_EQ(read(toParent[0], &step, 1), 1);
        ASSERT_EQ(step, 'y') << "the second copy starts beside the first";

        testing::internal::CaptureStdout();
        EXPECT_FALSE(first.commit());
        ASSERT_EQ(write(toChild[1], "w", 1), 1);
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the second copy wrote: " << status;
        first.setInteger("levelsWon", 5);
        EXPECT_FALSE(first.commit());
        int won = 0;
        EXPECT_TRUE(first.getInteger("levelsWon", &won));
        EXPECT_EQ(won, 5) << "what the game set is still what it reads";
        first.flush();
    }
    log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines(log), 1u) << log;
    EXPECT_NE(log.find("e2d: instance lock: \"" + lock.path() +
                  "\" was replaced while the game ran and another copy of the game holds it now: this copy writes "
                  "no more into " +
                  folder.path()),
        std::string::npos)
        << log;
    SqliteKeyValueStore relaunch(store);
    int won = 0;
    EXPECT_TRUE(relaunch.getInteger("levelsWon", &won));
    EXPECT_EQ(won, 9) << "the second copy's value, never the first's after it";
    for (int fd : {toChild[0], toChild[1], toParent[0], toParent[1]})
        close(fd);
}
