// The analytics facade and its recording clients.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "TempFolders.h"
#include "linux/AnalyticsRecorder.h"
#include "shell/TDTalkingDataManager.h"

namespace {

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
    td->onPurchase("购买面具\"甲\"\n", 1, 120.5);
    td->onMissionFailed(nullptr, nullptr);

    const std::vector<std::string> lines = readLines(AnalyticsRecorder::gameAnalytics().path());
    ASSERT_EQ(lines.size(), 6u);
    struct Expect {
        const char* event;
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
        ASSERT_FALSE(doc.HasParseError()) << lines[i];
        EXPECT_STREQ(doc["event"].GetString(), expected[i].event);
        for (const auto& [key, text] : expected[i].texts) EXPECT_STREQ(doc[key].GetString(), text) << lines[i];
    }
    rapidjson::Document reward, purchase;
    reward.Parse(lines[3].c_str());
    purchase.Parse(lines[4].c_str());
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
    EXPECT_NE(lines[0].find("\"start\""), std::string::npos);
}

TEST(Analytics, UnwritableCachesFolderDropsTheEvent)
{
    TempFolders folders("analytics-unwritable");
    AnalyticsRecorder recorder("x.jsonl");
    std::filesystem::create_directories(recorder.path());  // a folder where the file should be
    testing::internal::CaptureStdout();
    EXPECT_FALSE(recorder.record("reward", {AnalyticsRecorder::Field("amount", 1.0)}));
    // One line through the engine's log, which adds the only "e2d: " prefix.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "e2d: analytics: cannot open " + recorder.path() + ", event dropped\n");
}

// Arbitrary bytes in the texts still give one parseable line each.
TEST(Analytics, ArbitraryTextsStayOneLineEach)
{
    TempFolders folders("analytics-fuzz");
    AnalyticsRecorder recorder("fuzz.jsonl");
    std::mt19937 random(1234);
    const int kRuns = 2000;
    for (int i = 0; i < kRuns; ++i) {
        std::string text(random() % 24, '\0');
        for (char& c : text) c = static_cast<char>(1 + random() % 255);
        ASSERT_TRUE(recorder.record("reward", {AnalyticsRecorder::Field("reason", text.c_str())}));
    }
    EXPECT_EQ(readLines(recorder.path()).size(), static_cast<size_t>(kRuns));
}

} // namespace
