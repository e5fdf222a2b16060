// The monster table is written by its generator, never by hand: a fresh run writes the
// committed table again byte for byte.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "harness/CommandRun.h"

namespace fs = std::filesystem;

namespace {

// Both paths lie in the source tree, while the fresh table goes to the build tree, so the
// comparison never overwrites the committed file.
const fs::path kGenerator = fs::path(E2D_SOURCE_DIR) / "tools/monster_rows/generate.py";
const fs::path kCommitted = fs::path(E2D_SOURCE_DIR) / "Classes/data/tables/MonsterRows.cpp";

// Standard output and error together.
e2dtest::CommandRun runGenerator(const std::string& arguments)
{
    return e2dtest::runCommand("python3 " + kGenerator.string() + " " + arguments + " 2>&1");
}

std::string readFile(const fs::path& path)
{
    // Binary mode keeps line endings as they are on disk. A file that cannot be opened reads as an
    // empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The first line on which two texts differ, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b)
{
    std::istringstream x(a), y(b);
    std::string l, r;
    for (int line = 1;; ++line) {
        // Both streams advance each round to stay on the same line. "a\n" against "a\n\n" gives
        // two empty strings in round 2, and only the flags tell them apart; "a" against "a\n"
        // reports no difference.
        const bool more = bool(std::getline(x, l)), moreOther = bool(std::getline(y, r));
        if (!more && !moreOther)
            return "no line differs";
        if (l != r || more != moreOther)
            return "line " + std::to_string(line) + ": generated \"" + l + "\", committed \"" + r + "\"";
    }
}

TEST(MonsterRowsGenerator, WritesTheCommittedTableAgainByteForByte)
{
    const fs::path dir = fs::path(E2D_BINARY_DIR) / "monster_rows_test";
    // A table left by an earlier run must not pass for a fresh one.
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path fresh = dir / "MonsterRows.cpp";
    const e2dtest::CommandRun run = runGenerator("--out " + fresh.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("wrote 600 rows"), std::string::npos) << run.output;
    const std::string generated = readFile(fresh), committed = readFile(kCommitted);
    // Two unreadable files would otherwise compare equal as empty strings.
    ASSERT_FALSE(committed.empty()) << kCommitted;
    // Comparing inside EXPECT_TRUE keeps both whole tables out of the failure message.
    EXPECT_TRUE(generated == committed)
        << "Classes/data/tables/MonsterRows.cpp is not what tools/monster_rows/generate.py writes ("
        << firstDifference(generated, committed) << "): change the generator and run it";
}

TEST(MonsterRowsGenerator, RefusesAnUnknownArgumentAndWritesNothing)
{
    // Read before the run, so that any write to the table shows.
    const std::string before = readFile(kCommitted);
    const e2dtest::CommandRun run = runGenerator("--check");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("usage"), std::string::npos) << run.output;
    EXPECT_EQ(readFile(kCommitted), before);
}

} // namespace
