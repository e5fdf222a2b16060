// One copy of the game per data folder: the lock file is held while a process lives, and
// taken again when it is removed under the running game.
#include "platform/linux/InstanceLock.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "platform/linux/FileDoor.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include "../platform/TempFolder.h"
#include "ImmutableFlag.h"
#include "harness/BuiltProgram.h"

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
        // No copy can lock a folder: it is moved aside and the lock made anew in its place.
        {"replaced by a folder",
            [](const std::string& path) {
                fs::remove(path);
                fs::create_directory(path);
            },
            "\" was replaced (by a folder, moved to \"", "another copy of the game is running"},
        {"replaced by a link to a file of the user's",
            [](const std::string& path) {
                fs::remove(path);
                std::ofstream(path + ".mine") << "the user's words\n";
                fs::create_symlink(path + ".mine", path);
            },
            "\" was replaced (by a link to \"", "another copy of the game is running"},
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
        if (fs::exists(lock.path() + ".mine")) {
            EXPECT_EQ(fileText(lock.path() + ".mine"), "the user's words\n") << "never written through the link";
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

// Whatever stands at the lock's name at launch that is no regular file the game may write is
// never written through: it is moved aside, said in one line of the game's log, and the lock is
// made anew; a second copy is refused after it as before.
TEST(InstanceLock, WhatIsNoLockFileAtLaunchIsMovedAsideAndTheLockMadeAnew)
{
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        std::function<void(const std::string& path)> put;
        const char* said;
    } cases[] = {
        {"a link to a file of the user's",
            [](const std::string& path) {
                std::ofstream(path + ".mine") << "the user's words\n";
                fs::create_symlink(path + ".mine", path);
            },
            "\" was a link to \""},
        {"a link to nothing", [](const std::string& path) { fs::create_symlink(path + ".gone", path); },
            "\" was a link to nothing (\""},
        {"a link to a folder",
            [](const std::string& path) {
                fs::create_directory(path + ".dir");
                fs::create_symlink(path + ".dir", path);
            },
            "\" was a link to \""},
        {"a folder with a file in it",
            [](const std::string& path) {
                fs::create_directory(path);
                std::ofstream(path + "/kept") << "kept\n";
            },
            "\" was a folder, moved to \""},
        {"a named pipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
            "\" was a named pipe, moved to \""},
        {"a second name of a file of the user's",
            [](const std::string& path) {
                std::ofstream(path + ".mine") << "the user's words\n";
                fs::create_hard_link(path + ".mine", path);
            },
            "\" was a second name of another file (a hard link), moved to \""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e2dtest::TempFolder folder;
        const std::string path = folder.path() + "/instance.lock";
        c.put(path);
        // Taken by an earlier move: the next free name is used.
        fs::create_directory(path + ".corrupt");
        testing::internal::CaptureStdout();
        InstanceLock lock;
        std::string error;
        const bool held = lock.acquire(folder.path(), &error);
        const std::string log = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(held) << error;
        EXPECT_EQ(lines(log), 1u) << log;
        EXPECT_NE(log.find("e2d: instance lock: \"" + path + c.said), std::string::npos) << log;
        EXPECT_NE(log.find(path + ".corrupt-2\"; the lock is made anew"), std::string::npos) << log;
        EXPECT_FALSE(fs::is_symlink(path));
        EXPECT_TRUE(fs::is_regular_file(path));
        EXPECT_EQ(fileText(path), std::to_string(getpid()) + "\n");
        EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".corrupt-2"))) << "kept, as it was";
        if (fs::exists(path + ".mine")) {
            EXPECT_EQ(fileText(path + ".mine"), "the user's words\n") << "never written through another name";
        }
        if (fs::exists(path + ".corrupt-2/kept")) {
            EXPECT_EQ(fileText(path + ".corrupt-2/kept"), "kept\n");
        }
        InstanceLock second;
        EXPECT_FALSE(second.acquire(folder.path(), &error));
        EXPECT_NE(error.find("another copy of the game is running"), std::string::npos) << error;
    }
}

// An immutable lock file (as chattr +i makes it; root only) can be neither written nor moved:
// it is locked as it stands, said once, and still keeps a second copy off. An immutable folder
// at the name leaves no lock to be had: the game stays off and says so in its log.
TEST(InstanceLock, AnImmutableFileIsLockedAsItStandsAndAnImmutableFolderKeepsTheGameOff)
{
    namespace fs = std::filesystem;
    e2dtest::TempFolder folder;
    const std::string path = folder.path() + "/instance.lock";
    std::ofstream(path) << "4242\n";
    const bool flagged = e2dtest::setImmutable(path, true);
    E2D_REQUIRE(flagged, "the immutable flag needs root and a file system that has it");
    testing::internal::CaptureStdout();
    {
        InstanceLock lock;
        std::string error;
        EXPECT_TRUE(lock.acquire(folder.path(), &error)) << error;
        InstanceLock second;
        EXPECT_FALSE(second.acquire(folder.path(), &error));
        EXPECT_NE(error.find("another copy of the game is running"), std::string::npos) << error;
        EXPECT_TRUE(InstanceLock::checkHeld(folder.path()));
    }
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(lines(log), 1u) << log;
    EXPECT_NE(log.find("e2d: instance lock: \"" + path +
                  "\" cannot be written (Operation not permitted); it is held as it is, without this copy's "
                  "process id"),
        std::string::npos)
        << log;
    EXPECT_EQ(fileText(path), "4242\n");
    e2dtest::setImmutable(path, false);
    fs::remove(path);

    fs::create_directory(path);
    ASSERT_TRUE(e2dtest::setImmutable(path, true));
    testing::internal::CaptureStdout();
    InstanceLock lock;
    std::string error;
    EXPECT_FALSE(lock.acquire(folder.path(), &error));
    log = testing::internal::GetCapturedStdout();
    e2dtest::setImmutable(path, false);
    EXPECT_EQ(lines(log), 1u) << log;
    EXPECT_NE(log.find("e2d: instance lock: the lock file " + path + " is a folder and cannot be moved to \"" + path +
                  ".corrupt\": Operation not permitted; the game "
                  "does not start without it"),
        std::string::npos)
        << log;
    EXPECT_NE(error.find("is a folder and cannot be moved"), std::string::npos) << error;
}

// A data folder on a read-only file system: no copy of the game can write there, so none needs
// keeping off. The game starts with the lock file as it stands, or none, and the lock says
// nothing: the save store's line is the one that says progress will not be kept.
TEST(InstanceLock, AReadOnlyFileSystemLetsTheGameStartWithoutALine)
{
    using e2d::linuxplatform::FileDoor;
    const struct {
        const char* name;
        bool fileThere;
    } cases[] = {{"no lock file", false}, {"a lock file of an earlier run", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        e2dtest::TempFolder folder;
        const std::string path = folder.path() + "/instance.lock";
        if (c.fileThere)
            std::ofstream(path) << "4242\n";
        struct Refused {
            Refused() { FileDoor::refuseWritesForTesting(EROFS); }
            ~Refused() { FileDoor::refuseWritesForTesting(0); }
        } refused;
        testing::internal::CaptureStdout();
        InstanceLock lock;
        std::string error;
        const bool acquired = lock.acquire(folder.path(), &error);
        EXPECT_TRUE(InstanceLock::checkHeld(folder.path()));
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(acquired) << error;
        EXPECT_EQ(lock.isHeld(), c.fileThere);
        EXPECT_EQ(log, "");
        EXPECT_EQ(std::filesystem::exists(path), c.fileThere);
        if (c.fileThere) {
            EXPECT_EQ(fileText(path), "4242\n");
        }
    }
    // Any other refusal to make the file still keeps the game off.
    InstanceLock lock;
    std::string error;
    FileDoor::refuseWritesForTesting(EIO);
    e2dtest::TempFolder folder;
    testing::internal::CaptureStdout();
    const bool acquired = lock.acquire(folder.path(), &error);
    const std::string log = testing::internal::GetCapturedStdout();
    FileDoor::refuseWritesForTesting(0);
    EXPECT_FALSE(acquired);
    EXPECT_NE(log.find("the game does not start without it"), std::string::npos) << log;
}
