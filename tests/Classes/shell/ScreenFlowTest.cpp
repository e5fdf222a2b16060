// The screen flow's table: the rows ARCHITECTURE.md shows are the code's, and every scene file it
// names is one the pack writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "shell/ScreenFlow.h"

namespace {

// Turns the table's enums into the page's words, so that rows parsed from the Markdown and rows
// built from kSteps become the same strings and can be compared as whole lists. Any value other
// than kInSight reads as waiting, so a further enum value would pass for waiting until it gets a
// word here.
std::string beneathWord(screenflow::Beneath b) { return b == screenflow::Beneath::kInSight ? "in sight" : "waiting"; }
std::string placedWord(screenflow::Placed p) { return p == screenflow::Placed::kCentred ? "centred" : "as laid out"; }

TEST(ScreenFlowTest, TheArchitecturePageShowsTheCodesTableRowForRow)
{
    std::ifstream page(std::string(E2D_SOURCE_DIR) + "/ARCHITECTURE.md");
    ASSERT_TRUE(page) << "ARCHITECTURE.md cannot be read";
    // Five captures: screen, the screen it opens over, the word for beneath, the word for
    // placement, opener. The heading and separator rows lack the backticks and fall out; so does a
    // misspelt row, which then shows up as missing in the comparison.
    const std::regex row(R"(^\| `([^`]+)` \| `([^`]+)` \| ([a-z ]+) \| ([a-z ]+) \| `([^`]+)` \|$)");
    std::vector<std::string> shown;
    bool inSection = false;
    for (std::string line; std::getline(page, line);) {
        // A deeper heading such as "### x" has no space after its second mark, so it does not end
        // the section.
        if (line.rfind("## ", 0) == 0)
            inSection = line == "## The screen flow";
        std::smatch m;
        if (inSection && std::regex_match(line, m, row))
            shown.push_back(
                m[1].str() + " over " + m[2].str() + ", " + m[3].str() + ", " + m[4].str() + ", by " + m[5].str());
    }
    std::vector<std::string> coded;
    for (const screenflow::Step& s : screenflow::kSteps)
        coded.push_back(std::string(s.screen) + " over " + s.over + ", " + beneathWord(s.beneath) + ", " +
            placedWord(s.placed) + ", by " + s.opener);
    // Comparing the lists whole fixes the order and number of rows as well as their text.
    EXPECT_EQ(shown, coded) << "the screen-flow table of ARCHITECTURE.md differs from Classes/shell/ScreenFlow.h";
}

TEST(ScreenFlowTest, EveryStepIsOnceAndNamesScenesThePackWrites)
{
    std::set<std::string> steps;
    const std::filesystem::path resources = std::filesystem::path(E2D_BINARY_DIR) / "resources";
    for (const screenflow::Step& s : screenflow::kSteps) {
        EXPECT_TRUE(steps.insert(std::string(s.screen) + " over " + s.over).second)
            << s.screen << " over " << s.over << " is in the table twice";
        EXPECT_NE(std::string(s.screen), s.over) << s.screen << " opens over itself";
        // Compares addresses: find must return the element of kSteps itself, which is why s is a
        // reference and not a copy.
        EXPECT_EQ(screenflow::find(s.screen, s.over), &s);
        for (const char* file : {s.screen, s.over})
            EXPECT_TRUE(std::filesystem::exists(resources / file)) << file << " is not in the pack";
    }
}

} // namespace
