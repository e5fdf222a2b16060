// The settings file: defaults written on first launch, values kept, the environment on top.
#include "data/GameSettings.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "../userdata/TempFolders.h"

namespace {

using Key = GameSettings::Key;

// Drives GameSettings through its file on disk, the environment and its own parser. Most tests
// follow one cycle: getInstance() writes the file, the test replaces what stands at filePath(),
// purge() drops the loaded instance, and the next getInstance() reads the file again. Without the
// purge a changed file would go unnoticed. Messages go to standard output, so a capture has to be
// opened before the call that loads the settings. The last test leaves the file out and hands
// altered texts straight to parse().
std::string readFile(const std::string& path)
{
    // A file that cannot be opened gives an empty string rather than an error, so a caller looking
    // for text in it fails at its own check.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

// The instance is shared by the whole process, so it is dropped on both sides of each test to keep
// one test's settings out of the next. The folders are a member, made before SetUp() and removed
// only after TearDown(), so both purges run while they exist.
class GameSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { GameSettings::purge(); }
    void TearDown() override { GameSettings::purge(); }
    TempFolders folders{"game-settings"};
};

TEST_F(GameSettingsTest, FirstLaunchWritesEveryDefaultOwnerOnly)
{
    const GameSettings& settings = GameSettings::getInstance();
    EXPECT_EQ(settings.number(Key::RealtimeServerPort), 4530);
    EXPECT_EQ(settings.text(Key::RealtimeServerHost), "127.0.0.1");
    EXPECT_EQ(settings.text(Key::DeviceModel), "Linux");
    EXPECT_EQ(settings.text(Key::GameAnalyticsAppKey), "");
    EXPECT_EQ(settings.text(Key::StoreSignInToken), "");
    EXPECT_EQ(settings.number(Key::StoreAppId), 0);

    const std::string path = GameSettings::filePath();
    ASSERT_FALSE(path.empty());
    EXPECT_NE(path.find("/settings.json"), std::string::npos);
    const std::string text = readFile(path);
    // Count stands one past the last key, so a setting added to the enum is checked here without a
    // change to the test.
    for (int i = 0; i < static_cast<int>(Key::Count); ++i) {
        const char* name = GameSettings::nameOf(static_cast<Key>(i));
        EXPECT_NE(text.find(std::string("\"") + name + "\""), std::string::npos) << name;
    }
    struct stat st { };
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask leaves only the permission bits: a regular file's 0100600 becomes 0600, readable
    // and writable by the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(GameSettingsTest, SavedValuesAreKeptAndMissingOnesAdded)
{
    GameSettings::getInstance();
    const std::string path = GameSettings::filePath();
    // Only three settings are given, each different from its default, so a kept value can be told
    // from a default. The rest, such as the user centre's address, must be filled in.
    writeFile(path, R"({"realtimeServerPort": 4999, "gameAnalyticsAppKey": "K-1", "deviceModel": "iPad"})");
    GameSettings::purge();
    const GameSettings& settings = GameSettings::getInstance();
    EXPECT_EQ(settings.number(Key::RealtimeServerPort), 4999);
    EXPECT_EQ(settings.text(Key::GameAnalyticsAppKey), "K-1");
    EXPECT_EQ(settings.text(Key::DeviceModel), "iPad");
    EXPECT_EQ(settings.text(Key::UserCentreUrl), "http://127.0.0.1:8080/");
    // The file now lists every setting, with the player's values kept.
    GameSettings reread;
    // One flag for each key, set by parse() for the settings the text holds. A separate object
    // reads the file's text here, because the shared instance would show defaults even for
    // settings the file lacks.
    bool found[static_cast<int>(Key::Count)];
    ASSERT_TRUE(reread.parse(readFile(path), found));
    for (bool f : found)
        EXPECT_TRUE(f);
    EXPECT_EQ(reread.number(Key::RealtimeServerPort), 4999);
    EXPECT_EQ(reread.text(Key::GameAnalyticsAppKey), "K-1");
}

TEST_F(GameSettingsTest, MalformedFileGivesDefaultsAndIsLeftAlone)
{
    // The accepted range is 1 to 65535 and the default is 4530, so 70000 and 0 both fall back
    // while 1, the lowest allowed port, is kept.
    const struct {
        const char* text;
        int port;
    } table[] = {
        {"{\"realtimeServerPort\": ", 4530},        // cut short
        {"[1, 2]", 4530},                           // no object
        {"{\"realtimeServerPort\": \"80\"}", 4530}, // wrong type: default for that one
        {"{\"realtimeServerPort\": 70000}", 4530},  // out of range
        {"{\"realtimeServerPort\": 0}", 4530},
        {"{\"realtimeServerPort\": 1}", 1},
    };
    GameSettings::getInstance();
    const std::string path = GameSettings::filePath();
    for (const auto& c : table) {
        writeFile(path, c.text);
        GameSettings::purge();
        EXPECT_EQ(GameSettings::getInstance().number(Key::RealtimeServerPort), c.port) << c.text;
    }
    // Filling in missing settings must not extend to a text that cannot be parsed: writing
    // defaults over it would lose what the player typed.
    writeFile(path, "{not json");
    GameSettings::purge();
    GameSettings::getInstance();
    EXPECT_EQ(readFile(path), "{not json");
}

// The file is read up to 64 KiB: one of that size is used, one a byte longer is refused whole
// and left as it is.
TEST_F(GameSettingsTest, AFilePastTheSizeBoundGivesDefaults)
{
    GameSettings::getInstance();
    const std::string path = GameSettings::filePath();
    const std::string object = "{\"realtimeServerPort\": 1}";
    for (const size_t size : {size_t(64 * 1024), size_t(64 * 1024 + 1)}) {
        // Spaces after the closing brace keep the JSON valid, so only the size decides. The object
        // takes 25 characters, so 65511 spaces bring it to 65536 bytes and one more goes past the
        // bound.
        writeFile(path, object + std::string(size - object.size(), ' '));
        GameSettings::purge();
        testing::internal::CaptureStdout();
        const int port = GameSettings::getInstance().number(Key::RealtimeServerPort);
        const std::string log = testing::internal::GetCapturedStdout();
        // Port 1 shows that the file was used, as the default would be 4530.
        if (size == 64 * 1024) {
            EXPECT_EQ(port, 1);
            EXPECT_EQ(log, "");
        } else {
            EXPECT_EQ(port, 4530);
            EXPECT_EQ(log, "e2d: settings: " + path + " is larger than 65536 bytes; defaults used\n");
            EXPECT_EQ(readFile(path).size(), size) << "left as it is";
        }
    }
}

TEST_F(GameSettingsTest, ASettingsNameThatIsNoFileGivesDefaultsInOneLine)
{
    GameSettings::getInstance();
    const std::string path = GameSettings::filePath();
    // Each make function puts something other than a plain file at the path and returns 0 on
    // success, as the system calls it wraps do. The last column is the reason expected in brackets
    // in the log.
    const struct {
        const char* what;
        int (*make)(const std::string& path);
        const char* why;
    } table[] = {
        {"a named pipe nobody writes to", [](const std::string& p) { return mkfifo(p.c_str(), 0600); }, "a named pipe"},
        {"a folder", [](const std::string& p) { return mkdir(p.c_str(), 0700); }, "a folder"},
        // A link is not followed, whatever it leads to.
        {"a device", [](const std::string& p) { return symlink("/dev/zero", p.c_str()); }, "a link"},
        {"a link that leads to itself", [](const std::string& p) { return symlink(p.c_str(), p.c_str()); }, "a link"},
        {"a second name of another file",
            [](const std::string& p) {
                // A hard link needs an existing file to point to, so the other file is written
                // first. The path is then a regular file with a link count of 2.
                writeFile(p + ".elsewhere", "{}");
                return link((p + ".elsewhere").c_str(), p.c_str());
            },
            "a second name of another file (a hard link)"},
    };
    for (const auto& c : table) {
        // The calls in the table fail when the name is already taken, so whatever the previous row
        // left is cleared first; remove() also takes away an empty folder.
        std::remove(path.c_str());
        ASSERT_EQ(c.make(path), 0) << c.what;
        GameSettings::purge();
        testing::internal::CaptureStdout();
        // Opening a pipe for reading normally waits for a writer, and none comes here, so the load
        // has to give up on it without waiting.
        EXPECT_EQ(GameSettings::getInstance().number(Key::RealtimeServerPort), 4530) << c.what;
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_EQ(log, "e2d: settings: cannot read " + path + " (" + c.why + "); defaults used\n") << c.what;
        struct stat info;
        // lstat() looks at the link itself. stat() would follow it, and would fail on the link
        // that leads to itself.
        ASSERT_EQ(lstat(path.c_str(), &info), 0) << c.what;
        // The second name is a regular file too, so it is told by its link count of 2; a settings
        // file written afresh in its place would have a count of 1.
        EXPECT_TRUE(!S_ISREG(info.st_mode) || info.st_nlink == 2) << "left as it is: " << c.what;
        std::remove((path + ".elsewhere").c_str());
    }
    std::remove(path.c_str());
}

// A first launch writes its settings under a temporary name of its own: what stands at the name
// earlier versions wrote through ("settings.json.new") neither holds the start nor is written
// through, and the user's file a link or a second name leads to keeps its bytes.
TEST_F(GameSettingsTest, AFirstLaunchWritesThroughNoStrangerBesideTheFile)
{
    GameSettings::getInstance();
    const std::string path = GameSettings::filePath();
    const std::string mine = path + ".mine";
    // Each make function gets the neighbouring name to occupy and the user's file that a link
    // should lead to.
    const struct {
        const char* what;
        int (*make)(const std::string& at, const std::string& mine);
    } table[] = {
        {"a named pipe", [](const std::string& at, const std::string&) { return mkfifo(at.c_str(), 0600); }},
        {"a link to the user's file",
            [](const std::string& at, const std::string& m) { return symlink(m.c_str(), at.c_str()); }},
        {"a second name of the user's file",
            [](const std::string& at, const std::string& m) { return link(m.c_str(), at.c_str()); }},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        // With the settings file gone, the next getInstance() is a first launch again and has to
        // write one.
        std::remove(path.c_str());
        std::remove((path + ".new").c_str());
        // Written before the links are made, since link() needs the file to exist, and written
        // anew for each row so that damage in one row cannot show up in the next.
        writeFile(mine, "the user's own words\n");
        ASSERT_EQ(c.make(path + ".new", mine), 0);
        GameSettings::purge();
        testing::internal::CaptureStdout();
        EXPECT_EQ(GameSettings::getInstance().number(Key::RealtimeServerPort), 4530);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
        // Writing through the link or the second name would have replaced these bytes.
        EXPECT_EQ(readFile(mine), "the user's own words\n");
        EXPECT_NE(readFile(path).find("\"realtimeServerPort\""), std::string::npos);
        struct stat info;
        ASSERT_EQ(lstat(path.c_str(), &info), 0);
        // A regular file with a single name shows that the settings were not written into the pipe
        // or the user's file and then moved into place under the settings name.
        EXPECT_TRUE(S_ISREG(info.st_mode));
        EXPECT_EQ(info.st_nlink, 1u);
    }
    std::remove((path + ".new").c_str());
    std::remove(mine.c_str());
}

TEST_F(GameSettingsTest, EnvironmentOverridesWithoutTouchingTheFile)
{
    GameSettings::getInstance();
    // Set after the instance was loaded and without a purge: the environment is looked up when a
    // value is asked for, not once at load.
    setenv("E2D_REALTIME_SERVER_PORT", "4600", 1);
    setenv("E2D_USER_CENTRE_URL", "http://127.0.0.1:9/uc/", 1);
    EXPECT_EQ(GameSettings::getInstance().number(Key::RealtimeServerPort), 4600);
    // A numeric setting can also be read as text, and the override shows there too.
    EXPECT_EQ(GameSettings::getInstance().text(Key::RealtimeServerPort), "4600");
    EXPECT_EQ(GameSettings::getInstance().text(Key::UserCentreUrl), "http://127.0.0.1:9/uc/");
    setenv("E2D_REALTIME_SERVER_PORT", "port", 1); // not a number: the file's value
    EXPECT_EQ(GameSettings::getInstance().number(Key::RealtimeServerPort), 4530);
    // The environment belongs to the whole process, so a variable left set would change the port
    // in later tests.
    unsetenv("E2D_REALTIME_SERVER_PORT");
    unsetenv("E2D_USER_CENTRE_URL");
    EXPECT_EQ(readFile(GameSettings::filePath()).find("4600"), std::string::npos);
    // The default is back as soon as the variable is gone, so the override was never stored in the
    // instance.
    EXPECT_EQ(GameSettings::getInstance().text(Key::UserCentreUrl), "http://127.0.0.1:8080/");
}

// A rewrite that adds missing settings keeps what the player wrote: members the game does
// not know, and values of the wrong type (used as the default, with a warning that names
// the member and the file).
TEST_F(GameSettingsTest, RewriteKeepsUnknownMembersAndUnusableValues)
{
    GameSettings::getInstance();
    const std::string path = GameSettings::filePath();
    // Two known settings of the wrong type and two members the game does not know, with every
    // other setting missing, so that loading has a reason to rewrite the file.
    writeFile(path, R"({"realtimeServerPort": "80", "deviceModel": 7, "myNote": "keep me", "extra": [1, 2]})");
    GameSettings::purge();
    testing::internal::CaptureStdout();
    const GameSettings& settings = GameSettings::getInstance();
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(settings.number(Key::RealtimeServerPort), 4530);
    EXPECT_EQ(settings.text(Key::DeviceModel), "Linux");
    EXPECT_NE(log.find("\"realtimeServerPort\" in " + path +
                  " must be a whole number from 1 to 65535; the default "
                  "4530 is used"),
        std::string::npos)
        << log;
    EXPECT_NE(log.find("\"deviceModel\" in " + path + " must be a text"), std::string::npos) << log;

    GameSettings reread;
    bool found[static_cast<int>(Key::Count)];
    const std::string text = readFile(path);
    ASSERT_TRUE(reread.parse(text, found)) << text;
    // The two values of the wrong type count as found as well: the flag says that the member is
    // there, not that its value can be used. This is what keeps the rewrite from replacing them
    // with defaults.
    for (bool f : found)
        EXPECT_TRUE(f) << text;
    EXPECT_NE(text.find("\"realtimeServerPort\": \"80\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"deviceModel\": 7"), std::string::npos) << text;
    EXPECT_NE(text.find("\"myNote\": \"keep me\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"extra\""), std::string::npos) << text;
    // A setting that was missing is added with its default, next to the members kept as they were.
    EXPECT_NE(text.find("\"userCentreUrl\": \"http://127.0.0.1:8080/\""), std::string::npos) << text;
}

TEST_F(GameSettingsTest, MessagesNameTheFileAndAJunkOverrideIsReportedOnce)
{
    GameSettings::getInstance();
    const std::string path = GameSettings::filePath();
    writeFile(path, "{not json");
    GameSettings::purge();
    testing::internal::CaptureStdout();
    GameSettings::getInstance();
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("settings: " + path + " is not JSON"), std::string::npos) << log;

    setenv("E2D_REALTIME_SERVER_PORT", "http", 1);
    testing::internal::CaptureStdout();
    // The same unusable value is read three times and must give one message, while each read still
    // returns the file's port.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(GameSettings::getInstance().number(Key::RealtimeServerPort), 4530);
    // A number this time, but out of range. It differs from the value reported before, so it earns
    // a message of its own.
    setenv("E2D_REALTIME_SERVER_PORT", "99999", 1);
    EXPECT_EQ(GameSettings::getInstance().number(Key::RealtimeServerPort), 4530);
    log = testing::internal::GetCapturedStdout();
    unsetenv("E2D_REALTIME_SERVER_PORT");
    const std::string line =
        "settings: the environment's E2D_REALTIME_SERVER_PORT is not a whole number from 1 to 65535";
    // Each search starts just past the previous match, which counts the messages: four reads with
    // two different values must give exactly two.
    size_t first = log.find(line);
    ASSERT_NE(first, std::string::npos) << log;
    size_t second = log.find(line, first + 1);
    ASSERT_NE(second, std::string::npos) << "the new junk value is told too:\n" << log;
    EXPECT_EQ(log.find(line, second + 1), std::string::npos) << "told once per value:\n" << log;
    EXPECT_EQ(log.find("http"), std::string::npos) << "the value itself is not logged";
}

// The file is outside input: mutated texts never crash the reader, and whatever it takes
// stays within each setting's range.
TEST(GameSettingsFuzz, MutatedFiles)
{
    // The fixed seed gives the same sequence on every run, so a failing text can be produced
    // again.
    std::mt19937 random(4242);
    // Starting from a valid text with all the defaults keeps many altered ones close to valid, so
    // that they get past the first characters of the parser.
    const std::string seed = GameSettings().serialize();
    for (int i = 0; i < 3000; ++i) {
        std::string s = seed;
        const int edits = 1 + static_cast<int>(random() % 6);
        // Stops once erasing has emptied the text, since the remainder by a size of 0 below would
        // be undefined.
        for (int e = 0; e < edits && !s.empty(); ++e) {
            const size_t at = random() % s.size();
            switch (random() % 3) {
            case 0: s[at] = static_cast<char>(random() % 256); break;
            // Takes out 1 to 8 bytes; erase() stops at the end of the text when fewer are left.
            case 1: s.erase(at, 1 + random() % 8); break;
            // Inserts one of 19 characters that mean something in JSON, which reaches the parser's
            // structure and number handling more often than random bytes would.
            default: s.insert(at, 1, "{}[]\":,0123456789-e"[random() % 19]); break;
            }
        }
        GameSettings settings;
        // The result is ignored because an altered text may or may not parse. Either way the
        // object must hold usable values: the default, or one that passed the range check.
        settings.parse(s);
        const int port = settings.number(Key::RealtimeServerPort);
        EXPECT_TRUE(port >= 1 && port <= 65535) << port;
        EXPECT_GE(settings.number(Key::StoreAppId), 0);
    }
    GameSettings big;
    // The value alone is 71680 characters, past the 65536-byte bound, so parse() must refuse the
    // text when called directly too, and leave the default in place.
    EXPECT_FALSE(big.parse("{\"deviceModel\": \"" + std::string(70 * 1024, 'x') + "\"}"));
    EXPECT_EQ(big.text(Key::DeviceModel), "Linux");
}

} // namespace
