// The screen flow's table: the rows ARCHITECTURE.md shows are the code's, every scene file it
// names is one the pack writes, every file the code opens by name is in it, and the opener holds
// to it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "2d/Node.h"
#include "ToolkitFixture.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ScreenSupport.h"

namespace {

std::string beneathWord(screenflow::Beneath b) { return b == screenflow::Beneath::kInSight ? "in sight" : "waiting"; }
std::string placedWord(screenflow::Placed p) { return p == screenflow::Placed::kCentred ? "centred" : "as laid out"; }

TEST(ScreenFlowTest, TheArchitecturePageShowsTheCodesTableRowForRow)
{
    std::ifstream page(std::string(E2D_SOURCE_DIR) + "/ARCHITECTURE.md");
    ASSERT_TRUE(page) << "ARCHITECTURE.md cannot be read";
    const std::regex row(R"(^\| `([^`]+)` \| `([^`]+)` \| ([a-z ]+) \| ([a-z ]+) \| `([^`]+)` \|$)");
    std::vector<std::string> shown;
    bool inSection = false;
    for (std::string line; std::getline(page, line);) {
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
    EXPECT_EQ(shown, coded) << "the screen-flow table of ARCHITECTURE.md differs from Classes/toolkit/ScreenFlow.h";
}

TEST(ScreenFlowTest, EveryStepIsOnceAndNamesScenesThePackWrites)
{
    std::set<std::string> steps;
    const std::filesystem::path resources = std::filesystem::path(E2D_BINARY_DIR) / "resources";
    for (const screenflow::Step& s : screenflow::kSteps) {
        EXPECT_TRUE(steps.insert(std::string(s.screen) + " over " + s.over).second)
            << s.screen << " over " << s.over << " is in the table twice";
        EXPECT_NE(std::string(s.screen), s.over) << s.screen << " opens over itself";
        EXPECT_EQ(screenflow::find(s.screen, s.over), &s);
        for (const char* file : {s.screen, s.over})
            EXPECT_TRUE(std::filesystem::exists(resources / file)) << file << " is not in the pack";
    }
}

TEST(ScreenFlowTest, TheLookupKnowsStepsOverTheirPlacesPartsAndWholeScreens)
{
    struct Case {
        const char* file;
        std::vector<const char*> places; // beneath it, nearest first
        bool listed;
    };
    const Case cases[] = {
        {"pause.sbi", {"hud.sbi"}, true},                          // a step over its place
        {"pause.sbi", {"menu_new.sbi"}, false},                    // over a place it never opens over
        {"pause.sbi", {}, true},                                   // over no place: known to the table
        {"not_enough.sbi", {"shop_new.sbi", "hud.sbi"}, true},     // over the nearest place
        {"not_enough.sbi", {"pause.sbi", "shop_new.sbi"}, false},  // a farther place is not the one
        {"not_enough.sbi", {"mask_single.sbi", "mask.sbi"}, true}, // one screen over several places
        {"not_enough.sbi", {"not_enough.sbi"}, false},             // over itself
        {"menu_new.sbi", {}, true},                                // a whole screen
        {"menu_new.sbi", {"hud.sbi"}, true},                       // it replaces what was there
        {"prompt26.sbi", {"menu.sbi", "menu_new.sbi"}, true},      // a part inside its screen
        {"prompt26.sbi", {"shop_new.sbi", "menu.sbi"}, true},      // farther in
        {"prompt26.sbi", {}, true},                                // over no place
        {"prompt26.sbi", {"hud.sbi"}, true},                       // wherever a screen holds it
        {"talk_hitm_13.sbi", {"hud.sbi"}, true},                   // a family's last number
        {"talk_hitm_14.sbi", {"hud.sbi"}, false},                  // past it
        {"talk_hitm_0.sbi", {"hud.sbi"}, false},                   // before its first
        {"talk_hitm_013.sbi", {"hud.sbi"}, false},                 // a leading zero names another file
        {"talk_hitm_.sbi", {"hud.sbi"}, false},                    // no number
        {"talk_hitm_1.sbix", {"hud.sbi"}, false},                  // another ending
        {"mask_property_40.sbi", {"mask_single.sbi"}, true},
        {"nowhere.sbi", {}, false},
        {"nowhere.sbi", {"hud.sbi"}, false},
        {nullptr, {}, false},
    };
    for (const Case& c : cases) {
        std::string where;
        for (const char* place : c.places)
            where += std::string(" over ") + place;
        EXPECT_EQ(screenflow::listed(c.file, c.places.data(), c.places.size()), c.listed)
            << (c.file ? c.file : "(null)") << (where.empty() ? " on a scene of its own" : where);
    }
    EXPECT_TRUE(screenflow::known("pause.sbi"));
    EXPECT_TRUE(screenflow::known("talk_hitm_1.sbi"));
    EXPECT_FALSE(screenflow::known("nowhere.sbi"));
}

// Every scene file a source of the game names: `openScreenFile("file.sbi")` and any other
// "*.sbi" word (a file handed on, a "%d" family).
struct Named {
    std::string file, where;
};

std::vector<Named> scenesTheCodeNames()
{
    const std::regex word(R"re("([A-Za-z0-9_%]+\.sbi)")re");
    std::vector<Named> named;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::string(E2D_SOURCE_DIR) + "/Classes")) {
        if (entry.path().extension() != ".cpp")
            continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        const std::string where = entry.path().filename().string();
        for (std::sregex_iterator m(source.begin(), source.end(), word), end; m != end; ++m)
            named.push_back({(*m)[1].str(), where});
    }
    return named;
}

TEST(ScreenFlowTest, EverySceneFileTheCodeNamesIsInTheTable)
{
    const std::vector<Named> named = scenesTheCodeNames();
    // The sources name far more than the table's first 25 files: the scan reads them all.
    ASSERT_GT(named.size(), 150u);
    for (const Named& n : named) {
        const std::string file = n.file;
        if (file.find("%d") != std::string::npos) {
            // A family of parts, or of steps listed one by one (the skill pages).
            bool family = false;
            for (const screenflow::Part& p : screenflow::kParts)
                family = family || file == p.file;
            const size_t mark = file.find("%d");
            const std::regex numbered(file.substr(0, mark) + "[1-9][0-9]*" + file.substr(mark + 2));
            for (const screenflow::Step& s : screenflow::kSteps)
                family = family || std::regex_match(s.screen, numbered);
            EXPECT_TRUE(family) << n.where << " names the family " << file << ", which the table does not list";
            continue;
        }
        EXPECT_TRUE(screenflow::known(file.c_str()))
            << n.where << " opens " << file << ", which the screen flow does not list";
    }
}

TEST(ScreenFlowTest, EveryPartAndWholeScreenIsOnceAndInThePack)
{
    const std::filesystem::path resources = std::filesystem::path(E2D_BINARY_DIR) / "resources";
    std::set<std::string> seen;
    auto known = [](const char* file) { return screenflow::known(file); };
    for (const char* screen : screenflow::kWholeScreens) {
        EXPECT_TRUE(seen.insert(screen).second) << screen << " is in the table twice";
        EXPECT_TRUE(std::filesystem::exists(resources / screen)) << screen << " is not in the pack";
        EXPECT_EQ(screenflow::findPart(screen), nullptr) << screen << " is both a whole screen and a part";
        EXPECT_EQ(screenflow::firstOpening(screen), nullptr) << screen << " is both a whole screen and a step";
    }
    for (const screenflow::Part& p : screenflow::kParts) {
        EXPECT_TRUE(seen.insert(p.file).second) << p.file << " is in the table twice";
        EXPECT_TRUE(known(p.in)) << p.file << " is drawn inside " << p.in << ", which the table does not list";
        const bool family = std::string(p.file).find("%d") != std::string::npos;
        EXPECT_EQ(family, p.first > 0 && p.last >= p.first) << p.file << " numbers " << p.first << " to " << p.last;
        for (int i = family ? p.first : 0; i <= (family ? p.last : 0); ++i) {
            std::string file = p.file;
            if (family)
                file.replace(file.find("%d"), 2, std::to_string(i));
            EXPECT_TRUE(std::filesystem::exists(resources / file)) << file << " is not in the pack";
            EXPECT_EQ(screenflow::findPart(file.c_str()), &p) << file;
            EXPECT_EQ(screenflow::firstOpening(file.c_str()), nullptr) << file << " is both a part and a step";
        }
    }
}

// The opener learns the place beneath a screen from where it stands: the nearest ancestor read
// from a scene file, or the whole screen a plain ancestor (the battle layer, a scene) shows
// beside it; not from anything its caller says.
class ScreenPlaceTest : public toolkittest::ToolkitFixture {
protected:
    e2d::Node* named(e2d::Node* parent, const char* file)
    {
        e2d::Node* node = e2d::Node::create();
        if (file)
            screens::nameScreenFile(node, file);
        parent->addChild(node);
        return node;
    }
};

TEST_F(ScreenPlaceTest, ThePlaceIsWhereTheScreenStands)
{
    // A battle layer of code holding its HUD, the shop over it and the shortage prompt over that.
    e2d::Node* battle = named(scene, nullptr);
    named(battle, "hud.sbi");
    e2d::Node* shop = named(battle, "shop_new.sbi");
    e2d::Node* prompt = named(shop, "not_enough.sbi");
    const std::vector<const char*> places = screens::placesBeneath(shop, prompt);
    EXPECT_EQ(
        std::vector<std::string>(places.begin(), places.end()), (std::vector<std::string>{"shop_new.sbi", "hud.sbi"}));
    EXPECT_EQ(screens::screenFlowFault(shop), "");
    EXPECT_EQ(screens::screenFlowFault(prompt), "");
    // A screen put straight on the battle stands over its HUD, which the flow does not list it over.
    e2d::Node* overHud = named(battle, "task_new.sbi");
    EXPECT_EQ(screens::screenFlowFault(overHud), "the screen flow does not list \"task_new.sbi\" over \"hud.sbi\"");
    // A panel inside a file's own node stands over that file.
    e2d::Node* menu = named(scene, "menu_new.sbi");
    e2d::Node* holder = named(menu, nullptr);
    EXPECT_EQ(screens::screenFlowFault(named(holder, "pause.sbi")),
        "the screen flow does not list \"pause.sbi\" over \"menu_new.sbi\"");
    EXPECT_EQ(screens::screenFlowFault(named(holder, "shop_new.sbi")), "");
    // Over no screen: nothing to hold it against.
    EXPECT_EQ(screens::screenFlowFault(named(e2d::Scene::create(), "pause.sbi")), "");
    EXPECT_EQ(screens::screenFileOf(battle), nullptr);
}

TEST(ScreenFlowDeathTest, TheOpenerRefusesUnderTestsWhatTheTableDoesNotList)
{
    ASSERT_STREQ(std::getenv(screens::kScreenFlowCheckVariable), "fail");
    EXPECT_DEATH(screens::openScreenFile("nowhere.sbi"), "the screen flow does not list \"nowhere.sbi\"");
}

} // namespace
