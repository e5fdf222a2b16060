// The trace readers the two-process tests wait on, over files written by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ProcessSupport.h"

namespace twoprocess {
namespace {

// A game's trace is read while the game writes it: a last line without its newline may be cut
// anywhere, e.g. inside the number of a state, and must not count.
TEST(TraceLines, ALastLineWithoutItsNewlineIsNotYetALine)
{
    std::string folder = (std::filesystem::temp_directory_path() / "e2d-trace-lines-XXXXXX").string();
    ASSERT_NE(mkdtemp(&folder[0]), nullptr);
    const std::string path = folder + "/trace.jsonl";
    const struct {
        const char* text;
        size_t lines;
    } cases[] = {
        {"", 0},
        {"{\"frame\":1,\"kind\":\"online\",\"ready\":8}\n", 1},
        {"{\"frame\":1,\"kind\":\"online\",\"ready\":8}\n{\"frame\":2,\"kind\":\"online\",\"rea", 1},
        {"{\"frame\":1,\"kind\":\"online\",\"ready\":8}\n\n", 2},
    };
    for (const auto& c : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << c.text;
        const std::vector<std::string> lines = linesOf(path);
        EXPECT_EQ(lines.size(), c.lines) << c.text;
        for (const std::string& line : lines)
            EXPECT_TRUE(line.empty() || numberField(line, "ready") == 8) << line;
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace twoprocess
