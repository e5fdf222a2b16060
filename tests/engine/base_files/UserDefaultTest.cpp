#include "base/UserDefault.h"
#include "../platform/ScopedEnvironment.h"
#include "../platform/TempFolder.h"
#include "platform/FileUtils.h"
#include "platform/linux/SqliteKeyValueStore.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using e2d::UserDefault;
using e2dtest::TempFolder;

class UserDefaultTest : public ::testing::Test {
protected:
    void TearDown() override {
        UserDefault::destroyInstance();
        e2d::FileUtils::destroyInstance();
    }
    std::string xmlPath() const { return caches.path() + "/cannon-defence/UserDefault.xml"; }
    void writeXml(const std::string& text) const { caches.write("cannon-defence/UserDefault.xml", text); }
    std::string readXml() const {
        std::ifstream in(xmlPath());
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    static void restart() { UserDefault::destroyInstance(); }

    TempFolder data, caches;
    e2dtest::ScopedEnvironmentVariable dataHome{"XDG_DATA_HOME", data.path()};
    e2dtest::ScopedEnvironmentVariable cacheHome{"XDG_CACHE_HOME", caches.path()};
};

TEST_F(UserDefaultTest, AbsentKeysReadTheDefault) {
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(UserDefault::getStorePath(), data.path() + "/cannon-defence/UserDefault.sqlite");
    EXPECT_EQ(UserDefault::getXMLFilePath(), xmlPath());
    EXPECT_EQ(ud->getIntegerForKey("usermoney"), 0);
    EXPECT_EQ(ud->getIntegerForKey("usermoney", 15), 15);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume"), 0.0f);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume", 0.5f), 0.5f);
    EXPECT_EQ(ud->getStringForKey("name"), "");
    EXPECT_EQ(ud->getStringForKey("name", "dflt"), "dflt");
    // A null key reads the default and writes nothing.
    ud->setIntegerForKey(nullptr, 3);
    EXPECT_EQ(ud->getIntegerForKey(nullptr, 4), 4);
    EXPECT_EQ(ud->getStringForKey(nullptr, "d"), "d");
}

TEST_F(UserDefaultTest, ValuesKeepTheirKindAndConvert) {
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("i", -7);
    ud->setFloatForKey("f", 2.75f);
    ud->setStringForKey("s", "12.5 pears");
    ud->setStringForKey("zh", "你好");
    ud->setStringForKey("empty", "");
    // Readable at once, without a flush.
    EXPECT_EQ(ud->getIntegerForKey("i"), -7);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("f"), 2.75f);
    EXPECT_EQ(ud->getStringForKey("zh"), "你好");
    EXPECT_EQ(ud->getStringForKey("empty", "x"), "");  // present, so not the default
    const struct {
        const char* key;
        int asInt;
        float asFloat;
        const char* asString;
    } table[] = {
        {"i", -7, -7.0f, "-7"},
        {"f", 2, 2.75f, "2.75"},
        {"s", 12, 12.5f, "12.5 pears"},
    };
    for (const auto& c : table) {
        EXPECT_EQ(ud->getIntegerForKey(c.key), c.asInt) << c.key;
        EXPECT_FLOAT_EQ(ud->getFloatForKey(c.key), c.asFloat) << c.key;
        EXPECT_EQ(ud->getStringForKey(c.key), c.asString) << c.key;
    }
    // The last setter decides the kind.
    ud->setStringForKey("i", "now text");
    EXPECT_EQ(ud->getStringForKey("i"), "now text");
}

TEST_F(UserDefaultTest, TheChangeCountMovesOnEachWriteThatChangesAValue)
{
    UserDefault* ud = UserDefault::getInstance();
    struct Step {
        const char* what;
        std::function<void()> write;
        bool changes;
    };
    const Step steps[] = {
        {"a new integer", [&] { ud->setIntegerForKey("gold", 350); }, true},
        {"the same integer again", [&] { ud->setIntegerForKey("gold", 350); }, false},
        {"another integer", [&] { ud->setIntegerForKey("gold", 1350); }, true},
        {"zero to an absent key", [&] { ud->setIntegerForKey("absent", 0); }, true},
        {"a float", [&] { ud->setFloatForKey("volume", 0.5f); }, true},
        {"the same float", [&] { ud->setFloatForKey("volume", 0.5f); }, false},
        {"a text", [&] { ud->setStringForKey("name", "a"); }, true},
        {"another text", [&] { ud->setStringForKey("name", "b"); }, true},
        {"the same text", [&] { ud->setStringForKey("name", "b"); }, false},
    };
    for (const Step& step : steps) {
        const unsigned long long before = ud->getChangeCount();
        step.write();
        EXPECT_EQ(ud->getChangeCount(), before + (step.changes ? 1 : 0)) << step.what;
    }
}

TEST_F(UserDefaultTest, KeysAreDataNotSql) {
    UserDefault* ud = UserDefault::getInstance();
    const char* nasty[] = {"a'; DROP TABLE entries; --", "\"quoted\"", "%s%n", "key with spaces", "?1"};
    int n = 0;
    for (const char* k : nasty) ud->setIntegerForKey(k, ++n);
    ud->flush();
    restart();
    ud = UserDefault::getInstance();
    n = 0;
    for (const char* k : nasty) EXPECT_EQ(ud->getIntegerForKey(k), ++n) << k;
}

TEST_F(UserDefaultTest, FlushedValuesSurviveAKilledProcess) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault* ud = UserDefault::getInstance();
        ud->setIntegerForKey("kept", 5);
        ud->setStringForKey("keptText", "yes");
        ud->flush();
        ud->setIntegerForKey("lost", 9);  // never flushed
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("kept"), 5);
    EXPECT_EQ(ud->getStringForKey("keptText"), "yes");
    EXPECT_EQ(ud->getIntegerForKey("lost"), 0);
}

// Writes not flushed are committed at the end of their frame: a crash loses at most the
// frame it happens in, not everything since the last flush.
TEST_F(UserDefaultTest, WritesOfAnEndedFrameSurviveAKilledProcess)
{
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault* ud = UserDefault::getInstance();
        for (int i = 0; i < 400; ++i)
            ud->setIntegerForKey(("entry_" + std::to_string(i)).c_str(), i + 1);
        ud->setFloatForKey("volume", 0.25f);
        ud->setStringForKey("name", "frame one");
        UserDefault::commitFrameWrites();
        ud->setIntegerForKey("entry_0", 77); // the frame the crash happens in
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    UserDefault* ud = UserDefault::getInstance();
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ(ud->getIntegerForKey(("entry_" + std::to_string(i)).c_str()), i + 1) << i;
    EXPECT_FLOAT_EQ(ud->getFloatForKey("volume"), 0.25f);
    EXPECT_EQ(ud->getStringForKey("name"), "frame one");
}

// A change of scene keeps a checked copy of the store (the first of a run whose generation no
// copy holds): a process killed later, whose store is then found damaged, restarts from that
// copy, losing no value set before it.
TEST_F(UserDefaultTest, AStoreDamagedAfterAKilledRunRestartsFromTheCopyOfItsLastSceneChange)
{
    UserDefault::keepSafeCopy(); // no store yet: none is made
    EXPECT_FALSE(std::filesystem::exists(UserDefault::getStorePath()));
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        UserDefault* ud = UserDefault::getInstance();
        for (int level = 1; level <= 11; ++level) {
            ud->setIntegerForKey("levelsWon", level);
            UserDefault::commitFrameWrites();
        }
        UserDefault::keepSafeCopy();
        // The copy is made off the frame: a flush waits for it, so the kill comes after it.
        ud->flush();
        ud->setIntegerForKey("gold", 30);
        UserDefault::commitFrameWrites();
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    // Bytes past the header zeroed: the header alone still reads as a database's.
    const std::string store = UserDefault::getStorePath();
    {
        std::fstream file(store, std::ios::in | std::ios::out | std::ios::binary);
        const std::string zeros(std::filesystem::file_size(store) - 100, '\0');
        file.seekp(100);
        file.write(zeros.data(), std::streamsize(zeros.size()));
    }
    std::filesystem::remove(store + "-wal");
    testing::internal::CaptureStdout();
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("levelsWon"), 11);
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("restored from its copy \"" + store + ".backup\""), std::string::npos) << log;
}

TEST_F(UserDefaultTest, FrameCommitsBeforeAnyUseDoNothing)
{
    UserDefault::commitFrameWrites(); // no store yet: none is made
    EXPECT_FALSE(std::filesystem::exists(UserDefault::getStorePath()));
    UserDefault* ud = UserDefault::getInstance();
    ud->setIntegerForKey("k", 1);
    UserDefault::commitFrameWrites();
    UserDefault::commitFrameWrites(); // nothing pending: still fine
    ud->flush();
    restart();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("k"), 1);
}

TEST_F(UserDefaultTest, CorruptStoreIsMovedAsideAndSavingGoesOn) {
    data.write("cannon-defence/UserDefault.sqlite", std::string(4096, 'x'));
    testing::internal::CaptureStdout();
    UserDefault* ud = UserDefault::getInstance();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("e2d: save store"), std::string::npos) << out;
    EXPECT_TRUE(std::filesystem::exists(data.path() + "/cannon-defence/UserDefault.sqlite.corrupt"));
    EXPECT_EQ(ud->getIntegerForKey("usermoney", 1), 1);
    ud->setIntegerForKey("usermoney", 250);
    ud->flush();
    restart();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("usermoney"), 250);
}

TEST_F(UserDefaultTest, FuzzedStoreFilesOpenOrStartOver) {
    const std::string path = data.path() + "/store.sqlite";
    {
        e2d::linuxplatform::SqliteKeyValueStore store(path);
        for (int i = 0; i < 40; ++i) store.setString("key" + std::to_string(i), std::string(50, char('a' + i % 26)));
        store.flush();
    }
    std::ifstream in(path, std::ios::binary);
    const std::string seed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(seed.empty());
    std::mt19937 rng(4242);
    testing::internal::CaptureStdout();
    for (int iter = 0; iter < 80; ++iter) {
        std::string bytes = seed;
        for (int e = 0, n = 1 + rng() % 8; e < n; ++e) {
            if (rng() % 5 == 0) bytes.resize(rng() % bytes.size() + 1);
            else bytes[rng() % bytes.size()] = static_cast<char>(rng());
        }
        std::filesystem::remove(path + ".corrupt");
        data.write("store.sqlite", bytes);
        e2d::linuxplatform::SqliteKeyValueStore store(path);
        std::string value;
        store.getString("key3", &value);  // whatever survived, or nothing
        EXPECT_TRUE(store.setInteger("after", iter));
        int back = -1;
        EXPECT_TRUE(store.getInteger("after", &back));
        EXPECT_EQ(back, iter);
    }
    testing::internal::GetCapturedStdout();
}

TEST_F(UserDefaultTest, OldXmlFileMigratesKeyByKey) {
    writeXml("<?xml version=\"1.0\"?><userDefaultRoot><k>12</k><f>0.25</f><s>hello</s>"
             "<Usermoney>99</Usermoney><blank></blank></userDefaultRoot>");
    UserDefault* ud = UserDefault::getInstance();
    ASSERT_TRUE(UserDefault::isXMLFileExist());
    EXPECT_EQ(ud->getIntegerForKey("k"), 12);
    EXPECT_EQ(readXml().find("<k>"), std::string::npos);
    EXPECT_FLOAT_EQ(ud->getFloatForKey("f"), 0.25f);
    EXPECT_EQ(ud->getStringForKey("s"), "hello");
    // Keys match exactly, case included; an element without text is dropped.
    EXPECT_EQ(ud->getIntegerForKey("usermoney"), 0);
    EXPECT_EQ(ud->getIntegerForKey("blank", 6), 6);
    EXPECT_EQ(readXml().find("blank"), std::string::npos);
    // Written over by a setter: the old value is discarded.
    ud->setIntegerForKey("Usermoney", 1);
    // The root is empty now: the next access deletes the file.
    ASSERT_TRUE(UserDefault::isXMLFileExist());
    EXPECT_EQ(readXml().find("Usermoney"), std::string::npos);
    EXPECT_EQ(ud->getIntegerForKey("Usermoney"), 1);
    EXPECT_FALSE(UserDefault::isXMLFileExist());
    // Migrated values were flushed into the store.
    restart();
    ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("k"), 12);
    EXPECT_EQ(ud->getStringForKey("s"), "hello");
}

// Only an older version of the game writes the old file: once it is gone (or was never there)
// the accessors stop looking for it, and a frame's reads open no file.
TEST_F(UserDefaultTest, AnOldFileGoneIsNotLookedForAgain)
{
    writeXml("<r><k>12</k></r>");
    UserDefault* ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("k"), 12);
    EXPECT_EQ(ud->getIntegerForKey("other"), 0); // the root is empty: the file is deleted
    ASSERT_FALSE(UserDefault::isXMLFileExist());
    writeXml("<r><other>5</other></r>");
    EXPECT_EQ(ud->getIntegerForKey("other"), 0);
    EXPECT_NE(readXml().find("<other>"), std::string::npos);
    // A start looks again, as it always has.
    restart();
    EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("other"), 5);

    restart();
    std::filesystem::remove(xmlPath());
    ud = UserDefault::getInstance();
    EXPECT_EQ(ud->getIntegerForKey("k"), 12);
    writeXml("<r><k>99</k></r>");
    EXPECT_EQ(ud->getIntegerForKey("k"), 12);
}

// The old file is parsed once and kept while it stays the same: a file changed between two
// accesses by its length, its time or its place is what the next access reads.
TEST_F(UserDefaultTest, AnOldFileChangedBetweenAccessesIsReadAgain)
{
    const std::string before = "<r><k>1</k><m>5</m></r>";
    const struct {
        const char* how;
        std::string text;
        bool replaced; // a new file moved over the old one, else rewritten in place
        long later;    // seconds added to the old file's modification time
    } table[] = {
        {"same length, later", "<r><k>2</k><m>6</m></r>", false, 1},
        {"same length and time, another file", "<r><k>2</k><m>6</m></r>", true, 0},
        {"another length, same time", "<r><k>2</k><m>6</m><n/></r>", false, 0},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.how);
        writeXml(before);
        UserDefault* ud = UserDefault::getInstance();
        EXPECT_EQ(ud->getIntegerForKey("absent", 3), 3); // read, nothing carried over
        struct stat old;
        ASSERT_EQ(stat(xmlPath().c_str(), &old), 0);
        if (c.replaced) {
            caches.write("cannon-defence/UserDefault.xml.new", c.text);
            ASSERT_EQ(std::rename((xmlPath() + ".new").c_str(), xmlPath().c_str()), 0);
        } else {
            writeXml(c.text);
        }
        timespec times[2] = {old.st_atim, old.st_mtim};
        times[1].tv_sec += c.later;
        ASSERT_EQ(utimensat(AT_FDCWD, xmlPath().c_str(), times, 0), 0);
        EXPECT_EQ(ud->getIntegerForKey("m"), 6);
        EXPECT_EQ(ud->getIntegerForKey("k"), 2);
        EXPECT_EQ(readXml().find("<m>"), std::string::npos) << readXml();
        restart();
        std::filesystem::remove(xmlPath());
        std::filesystem::remove(data.path() + "/cannon-defence/UserDefault.sqlite");
    }
}

TEST_F(UserDefaultTest, UnreadableOldFileIsLoggedAndKept) {
    const struct {
        const char* text;
        const char* line;
    } table[] = {
        {"", "e2d: can not read xml file"},
        {"just text, no element", "e2d: read root node error"},
    };
    for (const auto& c : table) {
        writeXml(c.text);
        UserDefault* ud = UserDefault::getInstance();
        ud->setIntegerForKey("x", 3);
        testing::internal::CaptureStdout();
        EXPECT_EQ(ud->getIntegerForKey("x"), 3);
        std::string out = testing::internal::GetCapturedStdout();
        EXPECT_NE(out.find(c.line), std::string::npos) << out;
        EXPECT_TRUE(UserDefault::isXMLFileExist());
    }
}

TEST_F(UserDefaultTest, FuzzedOldFilesNeverBreakReads) {
    const std::string seed = "<?xml version=\"1.0\"?><r><a>1</a><b>2.5</b><c>text</c><d></d></r>";
    std::mt19937 rng(77);
    testing::internal::CaptureStdout();
    for (int iter = 0; iter < 200; ++iter) {
        std::string text = seed;
        for (int e = 0, n = 1 + rng() % 3; e < n && !text.empty(); ++e) {
            if (rng() % 3 == 0) text.resize(rng() % text.size());
            else text[rng() % text.size()] = static_cast<char>(rng());
        }
        writeXml(text);
        UserDefault* ud = UserDefault::getInstance();
        ud->getIntegerForKey("a");
        ud->getFloatForKey("b");
        ud->getStringForKey("c");
        ud->setIntegerForKey("d", iter);
        EXPECT_EQ(ud->getIntegerForKey("d"), iter);
        // The next file is met by a start, as an older version's file is: a store that found the
        // file gone no longer looks for it.
        if (!UserDefault::isXMLFileExist())
            restart();
    }
    testing::internal::GetCapturedStdout();
}

}  // namespace

namespace {

size_t copiesIn(const std::string& folder)
{
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        n += entry.path().filename().string().find(".backup") != std::string::npos ? 1 : 0;
    return n;
}

} // namespace

// The store's name resolved once at launch: reached through a link, the store keeps its
// journals and copies beside the file the link names, says nothing of a missing copy, and a
// damaged file is restored from the copy there.
TEST_F(UserDefaultTest, AStoreReachedThroughALinkKeepsItsCopiesBesideItsFile)
{
    namespace fs = std::filesystem;
    const std::string name = UserDefault::getStorePath();
    const std::string elsewhere = data.path() + "/elsewhere";
    // A store of an earlier launch, moved away alone and linked to.
    UserDefault::getInstance()->setIntegerForKey("levelsWon", 0);
    UserDefault::getInstance()->flush();
    restart();
    fs::create_directories(elsewhere);
    const std::string file = elsewhere + "/UserDefault.sqlite";
    fs::rename(name, file);
    for (const auto& entry : fs::directory_iterator(fs::path(name).parent_path()))
        if (entry.path().filename().string().rfind("UserDefault.sqlite", 0) == 0)
            fs::remove(entry.path());
    fs::create_symlink(file, name);
    for (int launch = 1; launch <= 3; ++launch) {
        SCOPED_TRACE(launch);
        testing::internal::CaptureStdout();
        UserDefault* ud = UserDefault::getInstance();
        ud->setIntegerForKey("levelsWon", launch);
        ud->flush();
        restart();
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log, "");
        EXPECT_TRUE(fs::is_symlink(name));
    }
    EXPECT_GE(copiesIn(elsewhere), 1u);
    EXPECT_EQ(copiesIn(fs::path(name).parent_path().string()), 0u);
    // Its pages zeroed past the header, the file is restored from the copy beside it.
    {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        const std::string zeros(fs::file_size(file) - 100, '\0');
        bytes.seekp(100);
        bytes.write(zeros.data(), std::streamsize(zeros.size()));
    }
    fs::remove(file + "-wal");
    testing::internal::CaptureStdout();
    const int won = UserDefault::getInstance()->getIntegerForKey("levelsWon");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_GE(won, 2);
    EXPECT_NE(log.find("restored from its copy \"" + file + ".backup"), std::string::npos) << log;
}

// The old key-value file is read only when it is a regular file of one name: a pipe at its name
// never holds the game, and neither a pipe nor a link is read or removed.
TEST_F(UserDefaultTest, AnOldFileThatIsNoFileIsNeitherReadNorRemoved)
{
    namespace fs = std::filesystem;
    const std::string words = "<userDefaultRoot><gold>99</gold></userDefaultRoot>";
    const std::string mine = caches.write("mine.xml", words);
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"a link to another file", [&](const std::string& p) { fs::create_symlink(mine, p); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(fs::path(xmlPath()).parent_path());
        c.make(xmlPath());
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("gold"), 0);
        restart();
        EXPECT_TRUE(fs::exists(fs::symlink_status(xmlPath())));
        fs::remove(xmlPath());
    }
    EXPECT_EQ(fs::file_size(mine), words.size());
}
