// The campaign command over the first level from a fresh save: it is won by the player and
// booked, and its row reaches the table file and standard output alike; before the second the
// player claims the first task's reward; the player answers the mine offer. Wrong command lines
// stop it at once; a bot's battle needs no trace file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "harness/CommandRun.h"

namespace {

const std::string kBattleRun = std::string(E2D_BINARY_DIR) + "/tools/battle_run/battle_run";

using e2dtest::CommandRun;

// Standard output alone: the engine's log goes to standard error.
CommandRun runBattleRun(const std::string& arguments)
{
    return e2dtest::runCommand("env ASAN_OPTIONS=detect_leaks=0 " + kBattleRun + " " + arguments + " 2>/dev/null");
}

std::vector<std::string> tableRows(const std::string& text)
{
    std::vector<std::string> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("| 1", 0) == 0)
            rows.push_back(line);
    return rows;
}

// The cells of a table row, trimmed.
std::vector<std::string> cells(const std::string& row)
{
    std::vector<std::string> out;
    std::istringstream parts(row);
    std::string cell;
    std::getline(parts, cell, '|');
    while (std::getline(parts, cell, '|')) {
        const std::size_t first = cell.find_first_not_of(' ');
        const std::size_t last = cell.find_last_not_of(' ');
        out.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
    }
    if (!out.empty() && out.back().empty())
        out.pop_back();
    return out;
}

class CampaignCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/campaign-command-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
};

TEST_F(CampaignCommandTest, WinsTheFirstLevelAndWritesItsRowToTheFileAndToStandardOutput)
{
    const std::string table = folder + "/table.md";
    const CommandRun run = runBattleRun("--campaign --last 111 --tries 2 --table " + table);
    ASSERT_EQ(run.status, 0) << run.output;

    std::ifstream in(table);
    std::stringstream file;
    file << in.rdbuf();
    const std::vector<std::string> rows = tableRows(file.str());
    ASSERT_EQ(rows.size(), 1u) << file.str();
    EXPECT_EQ(tableRows(run.output), rows) << "standard output holds the rows of the file";
    EXPECT_NE(file.str().find("| level | tries | result |"), std::string::npos) << file.str();

    const std::vector<std::string> first = cells(rows[0]);
    ASSERT_EQ(first.size(), 10u) << rows[0];
    EXPECT_EQ(first[0], "111 (1-1 easy)");
    EXPECT_EQ(first[2], "won");
    EXPECT_GT(std::stod(first[3]), 0.0) << "battle time";
    EXPECT_GT(std::stoi(first[4]), 0) << "shots";
    EXPECT_GT(std::stoi(first[5]), 0) << "hits";
    // The win panel paid the level's reward; nothing was bought with it.
    EXPECT_EQ(first[6], "100");
    EXPECT_EQ(first[7], "0") << "diamonds";
    EXPECT_EQ(first[8], "1 1 0 0") << "weapon levels";
    EXPECT_EQ(first[9], "none") << "face mask";
}

TEST_F(CampaignCommandTest, ClaimsTheFirstTasksRewardBeforeTheNextLevel)
{
    const std::string table = folder + "/table.md";
    const CommandRun run = runBattleRun("--campaign --last 121 --table " + table);
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> rows = tableRows(run.output);
    ASSERT_EQ(rows.size(), 2u) << run.output;
    const std::vector<std::string> second = cells(rows[1]);
    ASSERT_EQ(second.size(), 10u) << rows[1];
    EXPECT_EQ(second[0], "121 (1-2 easy)");
    // 100 for 1-1, the first task's 250 claimed on the task screen, the new day's login reward
    // of 500 at the main menu, the first upgrade bought for 500, 150 for 1-2.
    EXPECT_EQ(second[6], "500") << run.output;
    EXPECT_EQ(second[8], "2 1 0 0") << "weapon levels";
}

// The mine offer opens at 1-3 easy's first start with its first mine free. The player answers
// it: buys the mine and starts from the offer, which lays the mine on the field. A runner that
// closed the offer itself would go on at once, with no mine bought and none laid.
TEST_F(CampaignCommandTest, ThePlayerBuysAndLaysTheFreeMineAtTheFirstMineOffer)
{
    // GameScene's mine offer and start-prompt states, and the mine's bullet number.
    constexpr int kMineOfferState = 6;
    constexpr int kStartPromptsState = 10;
    constexpr int kMineBullet = 12;
    const std::string table = folder + "/table.md";
    const std::string traces = folder + "/traces";
    const CommandRun run = runBattleRun("--campaign --last 131 --tries 1 --table " + table + " --traces " + traces);
    ASSERT_EQ(run.status, 0) << run.output;

    std::ifstream in(traces + "/131-1.jsonl");
    ASSERT_TRUE(in) << "no trace of 1-3 easy's first try";
    const std::string offerOpens = "\"kind\":\"state\",\"from\":14,\"to\":" + std::to_string(kMineOfferState) + "}";
    const std::string offerStarts = "\"kind\":\"state\",\"from\":" + std::to_string(kMineOfferState) +
        ",\"to\":" + std::to_string(kStartPromptsState) + "}";
    const std::string mineLaid = "\"kind\":\"shot\",\"bullet\":" + std::to_string(kMineBullet) + ",";
    int opened = 0, started = 0, laid = 0;
    for (std::string line; std::getline(in, line);) {
        opened += line.find(offerOpens) != std::string::npos;
        started += line.find(offerStarts) != std::string::npos;
        laid += line.find(mineLaid) != std::string::npos;
    }
    EXPECT_EQ(opened, 1) << "the mine offer opens once";
    EXPECT_EQ(started, 1) << "the battle goes on from the offer's own start";
    EXPECT_EQ(laid, 1) << "the free mine is laid on the field";
}

// The first chapter's easy levels from a fresh save, the bot buying as the policy says: every
// one is won (about a minute of a debug build; labelled long).
TEST_F(CampaignCommandTest, LongWinsEveryEasyLevelOfTheFirstChapter)
{
    const std::string table = folder + "/table.md";
    const CommandRun run = runBattleRun("--campaign --last 181 --table " + table);
    EXPECT_EQ(run.status, 0) << run.output;
    std::vector<std::string> last(9);
    for (const std::string& row : tableRows(run.output)) {
        const std::vector<std::string> line = cells(row);
        ASSERT_GE(line.size(), 3u) << row;
        const int level = std::stoi(line[0]) / 10 % 10;
        ASSERT_GE(level, 1) << row;
        ASSERT_LE(level, 8) << row;
        last[level] = line[2];
    }
    for (int level = 1; level <= 8; ++level)
        EXPECT_EQ(last[level].rfind("won", 0), 0u) << "1-" << level << " easy ended " << last[level] << "\n"
                                                   << run.output;
    EXPECT_NE(run.output.find("8 of 8 levels won"), std::string::npos) << run.output;
}

TEST_F(CampaignCommandTest, StopsAtAWrongCommandLineBeforePlaying)
{
    const std::string table = folder + "/table.md";
    const char* const wrong[] = {"--campaign", "--campaign --last 191 --table ", "--campaign --last 511 --table ",
        "--campaign --last 114 --table ", "--campaign --tries 0 --table ", "--campaign --last 1x1 --table ",
        "--campaign --bot --auto-aim --table "};
    for (const char* arguments : wrong) {
        std::string line = arguments;
        if (line.back() == ' ')
            line += table;
        const CommandRun run = runBattleRun(line);
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_FALSE(std::filesystem::exists(table)) << line;
    }
}

// A bot's battle prints its result line, so it needs no trace file; a run without the bot has
// nothing to show but its trace, and frames to stop at.
TEST_F(CampaignCommandTest, ABotBattleWithoutATraceFilePrintsItsResult)
{
    const CommandRun run = runBattleRun("--key 111 --seed 1 --bot --frames 300");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("\"kind\":\"result\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("\"frames\":300"), std::string::npos) << run.output;
}

TEST_F(CampaignCommandTest, ABattleWithoutTheBotNeedsItsFramesAndTraceFile)
{
    const std::string trace = folder + "/trace.jsonl";
    const char* const wrong[] = {"--key 111 --seed 1", "--key 111 --seed 1 --frames 10", "--key 111 --seed 1 --out ",
        "--key 111 --seed 1 --bot --auto-aim --out "};
    for (const char* arguments : wrong) {
        std::string line = arguments;
        if (line.back() == ' ')
            line += trace;
        const CommandRun run = runBattleRun(line);
        EXPECT_EQ(run.status, 2) << line;
        EXPECT_FALSE(std::filesystem::exists(trace)) << line;
    }
}

} // namespace
