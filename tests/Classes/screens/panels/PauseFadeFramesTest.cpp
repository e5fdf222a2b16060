// The pause panel fades out over the paused battle as one picture, read from the drawn frames at
// the window shapes the game is played at: its buttons and words never stand whole over a
// see-through plate with the battle showing through it.
#include <functional>

#include "PanelFixture.h"
#include "harness/FrameChecks.h"
#include "screens/PauseLayer.h"

namespace {

struct Window {
    int width, height;
};

class PauseFadeFramesTest : public panelstest::PanelFixture, public ::testing::WithParamInterface<Window> {
protected:
    PauseFadeFramesTest()
    {
        windowWidth = GetParam().width;
        windowHeight = GetParam().height;
    }
};

TEST_P(PauseFadeFramesTest, ThePanelFadesAsOnePictureOverTheBattle)
{
    startBattle();
    data()->setGameBeginGuideState(3);
    tap(hud()->quitGame);
    PauseLayer* panel = onBattle<PauseLayer>();
    ASSERT_NE(panel, nullptr);
    const e2d::RefPtr<PauseLayer> keep(panel);
    seconds(0.5f); // its dim faded in
    // What moves beneath while the battle is paused (the field's own animations) is held still,
    // so that the frames differ by the panel's fade alone.
    std::function<void(e2d::Node*)> hold = [&](e2d::Node* node) {
        if (node == panel)
            return;
        node->pause();
        for (e2d::Node* child : node->getChildren())
            hold(child);
    };
    hold(director->getRunningScene());
    // The battle goes on once the fade-out has played; the press leaves its button's face, and
    // the frames are read from its first moment.
    tap(panel->resumeGame);
    const e2dtest::PixelBuffer whole = drawnInWindow(1e-6f, e2dtest::kBlack);
    panel->setVisible(false);
    const e2dtest::PixelBuffer beneath = drawnInWindow(1e-6f, e2dtest::kBlack);
    panel->setVisible(true);
    const framechecks::FadeFollowed fade = framechecks::followFade(
        beneath, whole, "the panel", 15, 2,
        [&] {
            frames(2);
            return panel->getParent() != nullptr;
        },
        [&] { return drawnInWindow(1e-6f, e2dtest::kBlack); });
    for (const std::string& fault : fade.faults)
        ADD_FAILURE() << fault;
    EXPECT_GE(fade.midway, 3) << "the frames of the fade";
    EXPECT_EQ(panel->getParent(), nullptr) << "gone at the fade's end";
}

INSTANTIATE_TEST_SUITE_P(Windows, PauseFadeFramesTest, ::testing::Values(Window{800, 600}, Window{1280, 560}),
    [](const ::testing::TestParamInfo<Window>& shape) {
        return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
    });

} // namespace
