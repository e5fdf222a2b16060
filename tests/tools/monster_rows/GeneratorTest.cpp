// The monster table is written by its generator, never by hand: a fresh run writes the
// committed table again byte for byte.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kGenerator = fs::path(E2D_SOURCE_DIR) / "tools/monster_rows/generate.py";
const fs::path kCommitted = fs::path(E2D_SOURCE_DIR) / "Classes/data/tables/MonsterRows.cpp";

struct GeneratorRun {
    int status;
    std::string output; // standard output and error together
};

GeneratorRun runGenerator(const std::string& arguments)
{
    const std::string command = "python3 " + kGenerator.string() + " " + arguments + " 2>&1";
    GeneratorRun run{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe))
        run.output += buffer.data();
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return run;
}

std::string readFile(const fs::path& path)
{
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
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path fresh = dir / "MonsterRows.cpp";
    const GeneratorRun run = runGenerator("--out " + fresh.string());
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("wrote 600 rows"), std::string::npos) << run.output;
    const std::string generated = readFile(fresh), committed = readFile(kCommitted);
    ASSERT_FALSE(committed.empty()) << kCommitted;
    EXPECT_TRUE(generated == committed)
        << "Classes/data/tables/MonsterRows.cpp is not what tools/monster_rows/generate.py writes ("
        << firstDifference(generated, committed) << "): change the generator and run it";
}

TEST(MonsterRowsGenerator, RefusesAnUnknownArgumentAndWritesNothing)
{
    const std::string before = readFile(kCommitted);
    const GeneratorRun run = runGenerator("--check");
    EXPECT_NE(run.status, 0);
    EXPECT_NE(run.output.find("usage"), std::string::npos) << run.output;
    EXPECT_EQ(readFile(kCommitted), before);
}

} // namespace
