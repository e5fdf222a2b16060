// The analytics facade and its recording clients.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "TempFolders.h"
#include "linux/AnalyticsRecorder.h"
#include "platform/linux/FileDoor.h"
#include "shell/TDTalkingDataManager.h"

namespace {

// Sends events through the facade or straight to a recorder, then reads the recorder's file back
// line by line, one JSON object per event. Each test sets up its own temporary folders before the
// first event, so the line counts cover that test's events alone. A file that cannot be opened
// reads as no lines, which the size checks then report. Besides normal events the tests cover a
// refused write, something else standing at the file's path, and random bytes in the texts.
std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(Analytics, EveryEventIsOneJsonLineWithItsTexts)
{
    TempFolders folders("analytics-events");
    TDTalkingDataManager* td = TDTalkingDataManager::getInstance();
    EXPECT_EQ(td, TDTalkingDataManager::getInstance());
    td->onMissionBegin("关卡第1章第2关第3难度");
    td->onMissionFailed("关卡第1章第2关第3难度", "游戏失败");
    td->onMissionCompleted("任务7");
    td->onReward(25, "完成每日任务“进行1次对战”获得");
    // The quotes and the line break must be escaped in the file: a raw line break would split this
    // event and give seven lines instead of six.
    td->onPurchase("购买面具\"甲\"\n", 1, 120.5);
    // Null texts are accepted and recorded as empty strings, as the last expected entry shows.
    td->onMissionFailed(nullptr, nullptr);

    const std::vector<std::string> lines = readLines(AnalyticsRecorder::gameAnalytics().path());
    ASSERT_EQ(lines.size(), 6u);
    struct Expect {
        const char* event;
        // Holds the text fields only; the numbers of the reward and purchase events are compared
        // after the loop.
        std::vector<std::pair<const char*, const char*>> texts;
    };
    const Expect expected[] = {
        {"missionBegin", {{"mission", "关卡第1章第2关第3难度"}}},
        {"missionFailed", {{"mission", "关卡第1章第2关第3难度"}, {"cause", "游戏失败"}}},
        {"missionCompleted", {{"mission", "任务7"}}},
        {"reward", {{"reason", "完成每日任务“进行1次对战”获得"}}},
        {"purchase", {{"item", "购买面具\"甲\"\n"}}},
        {"missionFailed", {{"mission", ""}, {"cause", ""}}},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        rapidjson::Document doc;
        doc.Parse(lines[i].c_str());
        // Must stop here on a parse error, because the lookups by key below need a JSON object.
        ASSERT_FALSE(doc.HasParseError()) << lines[i];
        EXPECT_STREQ(doc["event"].GetString(), expected[i].event);
        for (const auto& [key, text] : expected[i].texts) EXPECT_STREQ(doc[key].GetString(), text) << lines[i];
    }
    rapidjson::Document reward, purchase;
    reward.Parse(lines[3].c_str());
    purchase.Parse(lines[4].c_str());
    // GetDouble converts whole numbers too, so the check holds whether the file says 25 or 25.0.
    EXPECT_EQ(reward["amount"].GetDouble(), 25.0);
    EXPECT_EQ(purchase["count"].GetDouble(), 1.0);
    EXPECT_EQ(purchase["price"].GetDouble(), 120.5);
}

TEST(Analytics, StartKeepsTheKeysOutOfTheFile)
{
    TempFolders folders("analytics-start");
    AnalyticsRecorder usage("usage-test.jsonl");
    usage.start("KEY-ABC-123", "channel-77");
    EXPECT_TRUE(usage.isStarted());
    const std::vector<std::string> lines = readLines(usage.path());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("KEY-ABC-123"), std::string::npos);
    EXPECT_EQ(lines[0].find("channel-77"), std::string::npos);
    // The quotes are part of the search, so only the complete JSON string matches and not a longer
    // word that contains it.
    EXPECT_NE(lines[0].find("\"start\""), std::string::npos);
}

TEST(Analytics, UnwritableCachesFolderDropsTheEvent)
{
    TempFolders folders("analytics-unwritable");
    AnalyticsRecorder recorder("x.jsonl");
    // Made before writes are refused, so that the refusal is what makes the record fail and not a
    // missing folder.
    std::filesystem::create_directories(folders.cacheFolder());
    // Refused as a read-only file system refuses it.
    e2d::linuxplatform::FileDoor::refuseWritesForTesting(EROFS);
    testing::internal::CaptureStdout();
    const bool recorded = recorder.record("reward", {AnalyticsRecorder::Field("amount", 1.0)});
    const std::string log = testing::internal::GetCapturedStdout();
    // The refusal is set by a static call and would outlast this test, so it is lifted as soon as
    // the event has been tried.
    e2d::linuxplatform::FileDoor::refuseWritesForTesting(0);
    EXPECT_FALSE(recorded);
    // One line through the engine's log, which adds the only "e2d: " prefix.
    EXPECT_EQ(log, "e2d: analytics: cannot open " + recorder.path() + " (Read-only file system), event dropped\n");
}

// What stands at the file's name instead of it (a folder, a pipe nobody reads, a link, a second
// name) is moved aside with one line and the event goes into a file made anew: the game never
// waits on a pipe, and no event reaches the file a link or a second name leads to.
TEST(Analytics, AStrangerAtTheFileIsMovedAsideAndTheEventKept)
{
    namespace fs = std::filesystem;
    // Each case gives a name for the trace, a function that puts the stranger at the recorder's
    // path, and the words the log must use for it. Only the two link cases use the second path,
    // the user's file.
    const struct {
        const char* what;
        std::function<void(const std::string& at, const std::string& mine)> make;
        const char* said;
    } table[] = {
        {"a folder", [](const std::string& at, const std::string&) { fs::create_directories(at); }, "a folder"},
        {"a named pipe", [](const std::string& at, const std::string&) { ASSERT_EQ(mkfifo(at.c_str(), 0600), 0); },
            "a named pipe"},
        {"a link to the user's file", [](const std::string& at, const std::string& m) { fs::create_symlink(m, at); },
            "a link"},
        {"a second name of the user's file",
            [](const std::string& at, const std::string& m) { fs::create_hard_link(m, at); },
            "a second name of another file (a hard link)"},
    };
    for (const auto& c : table) {
        SCOPED_TRACE(c.what);
        // New folders for each case, so the .corrupt file of the previous one is not in the way of
        // the move.
        TempFolders folders("analytics-stranger");
        AnalyticsRecorder recorder("x.jsonl");
        fs::create_directories(folders.cacheFolder());
        const std::string mine = (folders.cacheFolder() / "mine.txt").string();
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a link to it is made.
        std::ofstream(mine) << "the user's own words\n";
        c.make(recorder.path(), mine);
        testing::internal::CaptureStdout();
        const bool recorded = recorder.record("reward", {AnalyticsRecorder::Field("amount", 1.0)});
        const std::string log = testing::internal::GetCapturedStdout();
        EXPECT_TRUE(recorded);
        EXPECT_EQ(log,
            "e2d: analytics: \"" + recorder.path() + "\" was " + c.said + "; moved to \"" + recorder.path() +
                ".corrupt\"; the file is made anew\n");
        EXPECT_EQ(readLines(recorder.path()).size(), 1u);
        // Had the event gone through the link or the second name, this file would now have a
        // second line.
        EXPECT_EQ(readLines(mine), std::vector<std::string>{"the user's own words"});
    }
}

// Arbitrary bytes in the texts still give one parseable line each.
TEST(Analytics, ArbitraryTextsStayOneLineEach)
{
    TempFolders folders("analytics-fuzz");
    AnalyticsRecorder recorder("fuzz.jsonl");
    // The fixed seed gives the same texts on each run, so a failure can be repeated.
    std::mt19937 random(1234);
    const int kRuns = 2000;
    for (int i = 0; i < kRuns; ++i) {
        std::string text(random() % 24, '\0');
        // Gives bytes 1 to 255. Zero is left out because the text is passed as a C string and
        // would end there; line breaks, quotes and bytes that are not valid UTF-8 can all occur.
        for (char& c : text) c = static_cast<char>(1 + random() % 255);
        ASSERT_TRUE(recorder.record("reward", {AnalyticsRecorder::Field("reason", text.c_str())}));
    }
    // A single line break written unescaped would push the count above 2000.
    EXPECT_EQ(readLines(recorder.path()).size(), static_cast<size_t>(kRuns));
}

} // namespace
