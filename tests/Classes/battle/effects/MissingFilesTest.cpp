// An effect whose sprite frame or image is missing skips it, tells so once per file, and
// still plays the rest and leaves at its time.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "../../../engine/platform/TempFolder.h"
#include "EffectFixture.h"
#include "platform/FileUtils.h"
#include "platform/linux/FileUtilsLinux.h"

namespace {

using effecttest::EffectFixture;
using effecttest::kStep;

namespace fs = std::filesystem;

// The file is read in binary mode, so the bytes of an image arrive unchanged. A path that cannot
// be opened gives an empty string, which the caller has to check.
std::string readFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The effects read from a bundle that holds only what a test puts there.
class MissingFiles : public EffectFixture {
protected:
    // The old roots are saved before they are replaced, as TearDown needs them back. The cached
    // lookups are dropped after each switch of roots, so that a path found under the old roots
    // cannot answer for the new ones.
    void SetUp() override
    {
        EffectFixture::SetUp();
        oldRoots = e2d::FileUtilsLinux::getBundleRoots();
        e2d::FileUtilsLinux::setBundleRoots({bundle.path()});
        e2d::FileUtils::getInstance()->purgeCachedEntries();
    }
    // The roots go back before the base class tears down, in the reverse order of SetUp. The base
    // also forgets the reported files, so the next test hears about the same file again.
    void TearDown() override
    {
        e2d::FileUtilsLinux::setBundleRoots(oldRoots);
        e2d::FileUtils::getInstance()->purgeCachedEntries();
        EffectFixture::TearDown();
    }

    // Copies a file of the pack the build wrote into the test's bundle, edited.
    void copyFromPack(const std::string& name, const std::function<std::string(std::string)>& edit = nullptr)
    {
        std::string bytes = readFile(fs::path(E2D_BINARY_DIR) / "resources" / name);
        // An empty read fails here, so a wrong name shows up as such and not as an effect with a
        // missing file. The assertion returns from this helper alone; the calling test goes on.
        ASSERT_FALSE(bytes.empty()) << name;
        bundle.write(name, edit ? edit(bytes) : bytes);
    }

    // The effect's log lines while the call runs.
    static std::vector<std::string> effectLines(const std::function<void()>& call)
    {
        // Everything printed to standard output during the call is captured, and lines without the
        // effects' marker are dropped, so other logging does not disturb the counts.
        testing::internal::CaptureStdout();
        call();
        std::istringstream out(testing::internal::GetCapturedStdout());
        std::vector<std::string> lines;
        for (std::string line; std::getline(out, line);)
            if (line.find("battle effect:") != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    e2dtest::TempFolder bundle;
    std::vector<std::string> oldRoots;
};

TEST_F(MissingFiles, AFrameMissingFromItsSheetIsSkippedAndToldOnce)
{
    copyFromPack("PartsBomb.png");
    copyFromPack("PartsBomb.plist", [](std::string plist) {
        // The lazy match ends at the first closing dict tag, so it takes out the entry of frame 5
        // and leaves the later ones. The class [\s\S] is needed because a plain dot does not match
        // line breaks.
        return std::regex_replace(plist, std::regex("<key>PartsBomb5\\.png</key>\\s*<dict>[\\s\\S]*?</dict>"), "");
    });
    e2d::RefPtr<BaseGameEffect> first;
    std::vector<std::string> lines = effectLines([&] { first = make(5); });
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("PartsBomb5.png"), std::string::npos) << lines[0];
    EXPECT_TRUE(effectLines([&] { make(5); }).empty()) << "told once";

    // The other fourteen frames play in order, 4 before 6.
    e2d::Sprite* player = dynamic_cast<e2d::Sprite*>(first->getChildren().at(0));
    ASSERT_NE(player, nullptr);
    scene->addChild(first.get());
    std::vector<int> shown;
    while (first->getParent()) {
        frame();
        for (int i = 2; i <= 16; ++i) {
            // The name of frame 5 gives null here, which the condition below passes over. A frame
            // stays up for several steps, so a number is noted when it differs from the last one.
            e2d::SpriteFrame* f = frameNamed("PartsBomb" + std::to_string(i) + ".png");
            if (f && player->isFrameDisplayed(f) && (shown.empty() || shown.back() != i))
                shown.push_back(i);
        }
        // Fourteen changes are expected; an animation that kept looping without leaving would end
        // the test at the twentieth.
        ASSERT_LT(shown.size(), 20u);
    }
    const std::vector<int> expected = {2, 3, 4, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    EXPECT_EQ(shown, expected);
}

TEST_F(MissingFiles, AMissingSheetOrImageIsToldOncePerFileAndTheEffectStillLeavesAtItsTime)
{
    struct Row {
        int number;
        std::vector<std::string> told;
        float removal;
    };
    // Effect 27 loses 13 separate images and so tells 13 lines, while effect 10 loses one sheet
    // and tells one. Effect 1 names its star image once, although ten stars use it.
    const Row rows[] = {
        {10, {"DeadSmoke.plist"}, 0.8f},
        {27, numbered("Effect_Ammo_Impact_%d.png", 0, 12), 0.4f},
        {9, {"effectstar10.png"}, 0.6f},
        {1, {"game/effect/circle1.png", "game/effect/star1.png"}, 0.51f},
        {11, {"BombBomb.plist"}, 0.65f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("number " + std::to_string(row.number));
        BaseGameEffect* effect = nullptr;
        const std::vector<std::string> lines = effectLines([&] { effect = make(row.number); });
        ASSERT_NE(effect, nullptr);
        ASSERT_EQ(lines.size(), row.told.size());
        // The names are compared in the order they were told, and the quotes make the whole name
        // match, not a part of a longer one.
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_NE(lines[i].find("'" + row.told[i] + "'"), std::string::npos) << lines[i];
        // Time moves in sixtieths, so a removal falls on the next step: 0.51 s is 30.6 steps and
        // shows as 31, or 0.517 s. The tolerance is one step and a little for rounding.
        EXPECT_NEAR(lifetime(effect), row.removal, kStep * 1.01f);
        EXPECT_TRUE(effectLines([&] { make(row.number); }).empty()) << "told once";
    }
}

TEST_F(MissingFiles, AMarkWithoutItsImageStaysEmptyAndStillLeaves)
{
    BaseGameEffect* hurt = make(8);
    ASSERT_NE(hurt, nullptr);
    // No child is added for the missing image, yet the removal after 0.8 s must still be set
    // going, or the empty mark would stay in the scene.
    hurt->initWithFile("no_such_mark.png");
    EXPECT_EQ(hurt->getChildrenCount(), 0);
    EXPECT_NEAR(lifetime(hurt), 0.8f, kStep * 1.01f);
}

} // namespace
