// The returning player's save the window scripts start from: asked for its usage, or given no
// folder, the script writes nothing where it runs; given one, it writes the save there.
#include "harness/CommandRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct RunFolder {
    fs::path dir;

    explicit RunFolder(const std::string& name)
        : dir(fs::temp_directory_path() / ("e2d-seed-save-" + name + "-" + std::to_string(::getpid())))
    {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~RunFolder() { fs::remove_all(dir); }

    e2dtest::CommandRun run(const std::string& arguments) const
    {
        return e2dtest::runCommand("cd '" + dir.string() + "' && python3 '" + E2D_SOURCE_DIR +
            "/scripts/seed-save.py' " + arguments + " 2>&1");
    }
    bool empty() const { return fs::is_empty(dir); }
};

struct UsageCase {
    const char* name;
    const char* arguments;
    int status;
    const char* said; // a part of what the script prints
};

class SeedSaveUsage : public ::testing::TestWithParam<UsageCase> { };

TEST_P(SeedSaveUsage, PrintsItsUsageAndWritesNothing)
{
    const UsageCase& c = GetParam();
    const RunFolder folder(c.name);
    const e2dtest::CommandRun run = folder.run(c.arguments);
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_EQ(run.output.rfind("usage: seed-save.py [-h] FOLDER", 0), 0u) << run.output;
    EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    EXPECT_TRUE(folder.empty()) << "the script wrote into " << folder.dir;
}

INSTANTIATE_TEST_SUITE_P(Cases, SeedSaveUsage,
    ::testing::Values(
        // The help says what the save leaves out, beside the usage.
        UsageCase{"help", "--help", 0, "no main-task progress"}, UsageCase{"h", "-h", 0, "no main-task progress"},
        UsageCase{"noFolder", "", 2, "required: FOLDER"},
        UsageCase{"twoFolders", "a b", 2, "unrecognized arguments: b"},
        UsageCase{"unknownOption", "--folder x", 2, "unrecognized arguments: --folder"}),
    [](const ::testing::TestParamInfo<UsageCase>& param) { return std::string(param.param.name); });

TEST(SeedSave, WritesTheSaveIntoTheFolderItIsGiven)
{
    const RunFolder folder("written");
    const e2dtest::CommandRun run = folder.run("data/game");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "");
    EXPECT_TRUE(fs::is_regular_file(folder.dir / "data/game/UserDefault.sqlite"));
    // A folder whose name starts with a dash is a folder all the same, after "--".
    const e2dtest::CommandRun dashed = folder.run("-- --help");
    EXPECT_EQ(dashed.status, 0) << dashed.output;
    EXPECT_TRUE(fs::is_regular_file(folder.dir / "--help/UserDefault.sqlite"));
}

} // namespace
