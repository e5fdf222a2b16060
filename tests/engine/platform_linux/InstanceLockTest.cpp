// One copy of the game per data folder: the lock file is held while a process lives.
#include "platform/linux/InstanceLock.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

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
