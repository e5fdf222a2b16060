// The door of the game's files: a stranger at a file's name (a pipe, a folder, a link, a second
// name) never holds an open, is never written through, and is moved aside with one line; a file
// replaced whole goes through a temporary of its own.
#include "platform/linux/FileDoor.h"

#include "harness/CapturedOutput.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "../../platform/TempFolder.h"

using e2d::linuxplatform::FileDoor;
namespace fs = std::filesystem;

namespace {

std::string fileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

size_t lines(const std::string& log)
{
    size_t n = 0;
    for (size_t at = log.find("e2d: "); at != std::string::npos; at = log.find("e2d: ", at + 1))
        ++n;
    return n;
}

using LogCapture = e2dtest::CapturedOutput;

// Writes are refused as a read-only file system refuses them, for one scope.
struct RefusedWrites {
    explicit RefusedWrites(int error) { FileDoor::refuseWritesForTesting(error); }
    ~RefusedWrites() { FileDoor::refuseWritesForTesting(0); }
};

// A listening socket bound at `path`, closed at once: its name stays.
void makeSocket(const std::string& path)
{
    const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
    ::close(s);
}

// Each stranger a hostile folder may hold, made at `path`; the user's own file (`mine`) is what a
// link or a second name leads to, and must come out untouched.
struct Stranger {
    const char* name;
    const char* said;
    std::function<void(const std::string& path, const std::string& mine)> make;
};

const Stranger kStrangers[] = {
    {"a named pipe", "a named pipe",
        [](const std::string& p, const std::string&) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
    {"a folder", "a folder", [](const std::string& p, const std::string&) { fs::create_directory(p); }},
    {"a link to the user's file", "a link",
        [](const std::string& p, const std::string& mine) { fs::create_symlink(mine, p); }},
    {"a link to nothing", "a link",
        [](const std::string& p, const std::string& mine) { fs::create_symlink(mine + ".none", p); }},
    {"a second name of the user's file", "a second name of another file (a hard link)",
        [](const std::string& p, const std::string& mine) { fs::create_hard_link(mine, p); }},
    {"a socket", "a socket", [](const std::string& p, const std::string&) { makeSocket(p); }},
};

const char kMine[] = "the user's own words\n";

} // namespace

// Every way in that writes: the stranger is moved aside with one line, the user's file keeps its
// bytes, and the new file stands alone at the name.
TEST(FileDoor, AStrangerIsMovedAsideAndTheFileMadeAnewNeverWrittenThrough)
{
    const struct Way {
        const char* name;
        std::function<bool(const std::string& path)> write;
    } ways[] = {
        {"appended",
            [](const std::string& path) {
                std::string why;
                const int fd = FileDoor::openMakingWay(path, O_WRONLY | O_APPEND | O_CREAT, 0600, "test", &why);
                const bool ok = fd >= 0 && ::write(fd, "new\n", 4) == 4;
                if (fd >= 0)
                    ::close(fd);
                return ok;
            }},
        {"cut and written",
            [](const std::string& path) {
                std::string why;
                const int fd = FileDoor::openMakingWay(path, O_RDWR | O_CREAT | O_TRUNC, 0600, "test", &why);
                const bool ok = fd >= 0 && ::write(fd, "new\n", 4) == 4;
                if (fd >= 0)
                    ::close(fd);
                return ok;
            }},
        {"written whole",
            [](const std::string& path) {
                std::string why;
                return FileDoor::writeWhole(path, "new\n", 0600, "test", &why);
            }},
    };
    for (const Way& way : ways) {
        for (const Stranger& s : kStrangers) {
            SCOPED_TRACE(std::string(way.name) + " over " + s.name);
            e2dtest::TempFolder folder;
            const std::string mine = folder.write("elsewhere/mine.txt", kMine);
            const std::string path = folder.path() + "/file";
            s.make(path, mine);
            LogCapture capture;
            EXPECT_TRUE(way.write(path));
            const std::string log = capture.take();
            EXPECT_EQ(lines(log), 1u) << log;
            EXPECT_NE(log.find("e2d: test: \"" + path + "\" was " + s.said + "; moved to \"" + path + ".corrupt\""),
                std::string::npos)
                << log;
            EXPECT_EQ(fileText(mine), kMine);
            struct stat st;
            ASSERT_EQ(::lstat(path.c_str(), &st), 0);
            EXPECT_TRUE(S_ISREG(st.st_mode));
            EXPECT_EQ(st.st_nlink, 1u);
            EXPECT_EQ(fileText(path), "new\n");
            EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".corrupt")));
            // No temporary is left beside it.
            size_t names = 0;
            for (const auto& entry : fs::directory_iterator(folder.path()))
                names += entry.path().filename().string().rfind("file", 0) == 0 ? 1 : 0;
            EXPECT_EQ(names, 2u);
        }
    }
}

// A reader never waits on a pipe nor reads through a link or a second name; it moves nothing.
TEST(FileDoor, AReaderRefusesAStrangerAndLeavesItAsItStands)
{
    for (const Stranger& s : kStrangers) {
        SCOPED_TRACE(s.name);
        e2dtest::TempFolder folder;
        const std::string mine = folder.write("elsewhere/mine.txt", kMine);
        const std::string path = folder.path() + "/file";
        s.make(path, mine);
        std::string bytes, why;
        bool absent = true;
        LogCapture capture;
        EXPECT_FALSE(FileDoor::readWhole(path, 1024, &bytes, &absent, &why));
        EXPECT_EQ(capture.take(), "");
        EXPECT_FALSE(absent);
        EXPECT_EQ(why, s.said);
        EXPECT_TRUE(bytes.empty());
        EXPECT_TRUE(fs::exists(fs::symlink_status(path)));
        EXPECT_FALSE(fs::exists(fs::symlink_status(path + ".corrupt")));
        std::string kind;
        EXPECT_EQ(FileDoor::lookAt(path, &kind), FileDoor::Look::Stranger);
        EXPECT_EQ(kind, s.said);
        EXPECT_FALSE(FileDoor::syncFile(path, &why));
    }
}

TEST(FileDoor, AFileOfOneNameIsReadWholeAndCutAtItsLimit)
{
    e2dtest::TempFolder folder;
    const std::string path = folder.write("file", "0123456789");
    const struct {
        size_t limit;
        const char* read;
    } cases[] = {{64, "0123456789"}, {10, "0123456789"}, {4, "01234"}};
    for (const auto& c : cases) {
        std::string bytes, why;
        bool absent = true;
        EXPECT_TRUE(FileDoor::readWhole(path, c.limit, &bytes, &absent, &why)) << why;
        EXPECT_FALSE(absent);
        EXPECT_EQ(bytes, c.read) << c.limit;
    }
    std::string bytes, why, kind;
    bool absent = false;
    EXPECT_FALSE(FileDoor::readWhole(path + ".none", 64, &bytes, &absent, &why));
    EXPECT_TRUE(absent);
    EXPECT_EQ(FileDoor::lookAt(path, &kind), FileDoor::Look::File);
    EXPECT_EQ(FileDoor::lookAt(path + ".none", &kind), FileDoor::Look::Absent);
}

// Two writes of the same file never share a temporary, and a name taken by anything (a file
// of an earlier run, a stranger) is passed over, never opened.
TEST(FileDoor, EachWriteTakesATemporaryOfItsOwnMadeExclusively)
{
    e2dtest::TempFolder folder;
    const std::string path = folder.path() + "/file";
    std::string first, second, why;
    const int a = FileDoor::createTemporary(path, 0600, &first, &why);
    const int b = FileDoor::createTemporary(path, 0600, &second, &why);
    ASSERT_GE(a, 0) << why;
    ASSERT_GE(b, 0) << why;
    EXPECT_NE(first, second);
    EXPECT_EQ(first.rfind(path + ".new-" + std::to_string(::getpid()) + "-", 0), 0u) << first;
    ::close(a);
    ::close(b);
    // The names go on counting: the next two are taken by a pipe and a link beforehand.
    const std::string prefix = path + ".new-" + std::to_string(::getpid()) + "-";
    const long next = std::stol(second.substr(prefix.size())) + 1;
    ASSERT_EQ(::mkfifo((prefix + std::to_string(next)).c_str(), 0600), 0);
    const std::string mine = folder.write("mine", kMine);
    fs::create_symlink(mine, prefix + std::to_string(next + 1));
    std::string third;
    const int c = FileDoor::createTemporary(path, 0600, &third, &why);
    ASSERT_GE(c, 0) << why;
    EXPECT_EQ(third, prefix + std::to_string(next + 2));
    EXPECT_EQ(::write(c, "x", 1), 1);
    ::close(c);
    EXPECT_EQ(fileText(mine), kMine);
    EXPECT_TRUE(FileDoor::putInPlace(third, path, "test", &why)) << why;
    EXPECT_EQ(fileText(path), "x");
    EXPECT_FALSE(fs::exists(third));
}

// A read-only file system refuses every write: the door says so with the system's words and
// moves nothing; reads go on.
TEST(FileDoor, AReadOnlyFileSystemRefusesWritesAndLetsReadsThrough)
{
    e2dtest::TempFolder folder;
    const std::string path = folder.write("file", "kept");
    RefusedWrites refused(EROFS);
    std::string why, bytes;
    bool absent = true;
    EXPECT_FALSE(FileDoor::writeWhole(path, "new", 0600, "test", &why));
    EXPECT_EQ(why, std::strerror(EROFS));
    EXPECT_LT(FileDoor::openMakingWay(path, O_WRONLY | O_APPEND, 0600, "test", &why), 0);
    EXPECT_EQ(errno, EROFS);
    EXPECT_TRUE(FileDoor::readWhole(path, 64, &bytes, &absent, &why)) << why;
    EXPECT_EQ(bytes, "kept");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}
