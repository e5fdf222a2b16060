// The upgrade result fades out over the panel's rows as one picture, read from the drawn frames
// at the window shapes the game is played at: its plate never lets the rows beneath read through
// while its figures, arrows and words stand whole over it.
#include <algorithm>
#include <string>

#include "UpgradeFixture.h"
#include "harness/FrameChecks.h"
#include "toolkit/HeldTime.h"

namespace {

struct Window {
    int width, height;
};

class UpgradeFadeFramesTest : public upgradetest::PanelFixture, public ::testing::WithParamInterface<Window> {
protected:
    int frameWidth() const override { return GetParam().width; }
    int frameHeight() const override { return GetParam().height; }
    bool framedAsWindow() const override { return true; }
    e2dtest::PixelBuffer drawn() { return drawnInWindow(1e-6f, e2dtest::kBlack); }
};

TEST_P(UpgradeFadeFramesTest, TheResultFadesAsOnePictureOverTheRows)
{
    // The ice shell's result shows both its figures: two rows of words and arrows on the plate.
    data()->setUserSkill1Level(1);
    data()->setUserSkill2Level(1);
    data()->setUserMoney(100000);
    ASSERT_NE(openPanel(), nullptr);
    frames(0.3f); // the panel's own fade-in
    tap(row(2)->upgradeBtn);
    auto* result = nodes::firstChildOf<SkillUpgrade_Spr>(panel);
    ASSERT_NE(result, nullptr);
    ASSERT_TRUE(result->lab3->isVisible()) << "the second figure";
    const e2d::RefPtr<SkillUpgrade_Spr> keep(result);
    // Grown in and held whole, before the fade-out at 1 s. What moves beneath (the coin burst,
    // the rows' own animations) stands still from here, so each frame lies over one picture.
    frames(0.9f);
    HeldTime still;
    still.hold(director->getRunningScene(), result);
    const e2dtest::PixelBuffer whole = drawn();
    result->setVisible(false);
    const e2dtest::PixelBuffer beneath = drawn();
    result->setVisible(true);
    const framechecks::FadeFollowed fade = framechecks::followFade(
        beneath, whole, "the result", 20, 3,
        [&] {
            frames(3.0f / 60);
            return result->getParent() != nullptr;
        },
        [&] { return drawn(); });
    for (const std::string& fault : fade.faults)
        ADD_FAILURE() << fault;
    EXPECT_GE(fade.midway, 3) << "the frames of the fade";
    EXPECT_LT(fade.lowest, 0.25) << "faded out";
    EXPECT_EQ(result->getParent(), nullptr) << "gone at the fade's end";
}

INSTANTIATE_TEST_SUITE_P(Windows, UpgradeFadeFramesTest,
    ::testing::Values(Window{1136, 640}, Window{800, 600}, Window{1280, 560}),
    [](const ::testing::TestParamInfo<Window>& shape) {
        return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
    });

} // namespace
