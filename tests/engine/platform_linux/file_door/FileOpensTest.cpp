// Every open of a file by name in the game's code goes through the door (FileDoor), but for the
// few listed below, each of a file outside the game's folders or held for a reason said there.
// A new open elsewhere fails here until it goes through the door or is listed with its reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The calls that open a file by its name: the system's open, C's and C++'s streams, SQLite's
// opens, the XML library's file calls, and the system's temporary files.
const std::regex kOpen(R"((^|[^\w:.>])(open|openat)\s*\([^;]*\bO_[A-Z]+)"
                       R"(|(^|[^\w])::(open|openat)\s*\()"
                       R"(|(^|[^\w])(std::)?(fopen|freopen)\s*\()"
                       R"(|\bstd::(i|o)?fstream\b)"
                       R"(|\bsqlite3_open(_v2|16)?\s*\()"
                       R"(|\b(LoadFile|SaveFile)\s*\()"
                       R"(|\b(mkstemp|mkostemp|creat)\s*\()");

// The opens outside the door, by source, with how many there are and why they may stay.
struct Allowed {
    int count;
    const char* why;
};
const std::map<std::string, Allowed> kAllowed = {
    // The door itself, and its one open of a folder (to sync it).
    {"engine/platform/linux/FileDoor.cpp", {5, "the door"}},
    // SQLite's open of the store's copies, side file and temporaries, after the door looked at
    // each name SQLite may open; and a database in memory, which is no file, for a file's check.
    {"engine/platform/linux/SqliteFiles.cpp", {2, "openChecked; and the check's database in memory"}},
    // The store's own connection: its name is resolved once at launch and checked by the store's
    // rule (StrangerFile), its journals by SaveStoreGuard::moveAsideSideFiles, before it opens.
    {"engine/platform/linux/SqliteKeyValueStore.cpp", {1, "the store's connection"}},
    // Descriptors of the live store and its journal, held for the connection's life to watch
    // them: a descriptor of the door opened and closed would drop the connection's locks.
    {"engine/platform/linux/SaveStoreGuard.cpp", {2, "the store's watch"}},
    // The game's resources, read only, from the bundle's folders.
    {"engine/platform/FileUtils.cpp", {1, "resources"}},
    {"engine/platform/linux/PropertyList.cpp", {1, "resources"}},
    {"engine/audio/SKAudioDecoding.cpp", {1, "resources"}},
    {"engine/audio/linux/SKAudioPlayer.cpp", {1, "resources"}},
    // The system's null device, as a child's output.
    {"engine/platform/linux/DrawingCacheWarmer.cpp", {1, "/dev/null"}},
    // The machine's identity, read only from /etc.
    {"Classes/linux/GameAnalyticsAccount.cpp", {1, "/etc/machine-id"}},
    // The screenshot, the touch file and the trace: paths the player names on the command line,
    // checked there before the run (a link the player names is followed on purpose).
    {"engine/platform/linux/ScreenshotWriter.cpp", {1, "--screenshot"}},
    {"app/ScriptedRun.cpp", {2, "--touches and --trace"}},
};

std::string withoutComment(const std::string& line)
{
    const size_t at = line.find("//");
    return at == std::string::npos ? line : line.substr(0, at);
}

// The pattern is slow to run: only a line that names one of its calls is matched with it.
bool opensAFile(const std::string& line)
{
    const std::string code = withoutComment(line);
    for (const char* word : {"open", "fstream", "LoadFile", "SaveFile", "mkstemp", "creat"})
        if (code.find(word) != std::string::npos)
            return std::regex_search(code, kOpen);
    return false;
}

} // namespace

TEST(FileOpens, NoFileOfTheGameIsOpenedOutsideTheDoor)
{
    const fs::path root = E2D_SOURCE_DIR;
    std::map<std::string, int> found;
    std::map<std::string, std::vector<std::string>> lines;
    for (const char* area : {"engine", "Classes", "app", "online"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / area)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            const std::string name = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            int number = 0;
            for (std::string line; std::getline(in, line);) {
                ++number;
                if (opensAFile(line)) {
                    ++found[name];
                    lines[name].push_back(std::to_string(number) + ": " + line);
                }
            }
        }
    }
    ASSERT_FALSE(found.empty()) << "no source read below " << root;
    for (const auto& [name, count] : found) {
        const auto allowed = kAllowed.find(name);
        std::string where;
        for (const std::string& line : lines[name])
            where += "\n  " + line;
        if (allowed == kAllowed.end()) {
            ADD_FAILURE() << name << " opens a file outside the door:" << where;
            continue;
        }
        EXPECT_EQ(count, allowed->second.count)
            << name << " (" << allowed->second.why << "): the listed opens changed:" << where;
    }
    // A listed source whose opens went through the door leaves the list.
    for (const auto& [name, allowed] : kAllowed)
        EXPECT_EQ(found.count(name), 1u) << name << " (" << allowed.why << ") opens nothing any more";
}

// The pattern finds each way of opening a file and no call of a member named open.
TEST(FileOpens, ThePatternTellsAnOpenOfAFileFromOtherCalls)
{
    const struct {
        const char* line;
        bool opens;
    } cases[] = {
        {"    const int fd = ::open(path.c_str(), O_RDONLY);", true},
        {"    int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);", true},
        {"    const int d = openat(dir, name, O_RDONLY);", true},
        {"    FILE* f = std::fopen(path.c_str(), \"ab\");", true},
        {"    FILE* f = fopen(path, \"r\");", true},
        {"    std::ifstream in(path, std::ios::binary);", true},
        {"    std::ofstream(path) << text;", true},
        {"    sqlite3_open_v2(name, &db, flags, nullptr);", true},
        {"    doc.SaveFile(path.c_str(), false);", true},
        {"    const int fd = mkstemp(&name[0]);", true},
        {"    if (open(path, OpenMode::ReadWrite, &why))", false},
        {"bool MovieDecoder::open(const std::string& address, const Options& options)", false},
        {"    const bool opened = decoder.open(_address, options);", false},
        {"    _signInWait = ReplyWait::open();", false},
        {"    Result open(std::string* secret) const;", false},
        {"    const int fd = FileDoor::open(path, O_RDONLY, 0, &kind);", false},
        {"    SealedFile(path).open(token);", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(opensAFile(c.line), c.opens) << c.line;
}
