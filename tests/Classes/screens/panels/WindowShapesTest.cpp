// Every window shape shows the whole design. The main menu, the level map, a battle with its
// HUD and the pause panel are drawn in windows of five shapes framed as the desktop shell frames
// them; from the pixels: the picture is the design's 1136 x 640 at the largest scale the window
// holds, centred, reaching its four corners and its top and bottom rows, and nothing is drawn in
// the bars. A tap at the pause button's place in the window pauses the battle, and one on the
// panel's continue button gives it back.
#include <algorithm>
#include <cmath>

#include "PanelFixture.h"
#include "harness/Pixels.h"
#include "screens/PauseLayer.h"

#include "../../ScreenChecks.h"

namespace {

struct Shape {
    int width, height;
};

const Shape kShapes[] = {{1136, 640}, {1200, 560}, {800, 600}, {1280, 800}, {568, 320}};

// Where the design lies in the window, in pixels from the top left, worked out from the window
// alone: the largest 1136 x 640 rectangle, centred.
struct Placement {
    float scale, left, top;
};

Placement placementOf(const Shape& s)
{
    const float scale = std::min(s.width / 1136.0f, s.height / 640.0f);
    return {scale, (s.width - 1136.0f * scale) / 2, (s.height - 640.0f * scale) / 2};
}

bool black(const e2dtest::RGBA& p) { return p.r + p.g + p.b == 0; }

class WindowShapesTest : public panelstest::PanelFixture, public ::testing::WithParamInterface<Shape> {
protected:
    WindowShapesTest()
    {
        windowWidth = GetParam().width;
        windowHeight = GetParam().height;
    }
    // A frame drawn now in the window's size, over magenta: anything it leaves uncleared shows.
    e2dtest::PixelBuffer drawn() { return drawnInWindow(1.0f / 60, {255, 0, 255, 255}); }

    // The picture fills the design's place in the window, and only that.
    void expectWholeDesign(const char* screen)
    {
        SCOPED_TRACE(screen);
        const e2dtest::PixelBuffer p = drawn();
        const Placement at = placementOf(GetParam());
        // The box of every pixel drawn (GL rows: bottom first).
        int left = p.width(), right = -1, bottom = p.height(), top = -1;
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                if (!black(p.at(x, y))) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    bottom = std::min(bottom, y);
                    top = std::max(top, y);
                }
        ASSERT_GE(right, 0) << "nothing drawn";
        // The design's four corners are in the window where the placement puts them: nothing
        // cut, nothing drawn beside it, bars of one size on both sides.
        const float designRight = at.left + 1136 * at.scale, designTop = at.top + 640 * at.scale;
        EXPECT_NEAR(left, at.left, 2);
        EXPECT_NEAR(right + 1, designRight, 2);
        EXPECT_NEAR(p.height() - (top + 1), at.top, 2);
        EXPECT_NEAR(p.height() - bottom, designTop, 2);
        // No band of black rows at the picture's top or bottom: its outer rows are drawn
        // across most of their width.
        for (int row : {top, top - 2, bottom, bottom + 2}) {
            int lit = 0;
            for (int x = left; x <= right; ++x)
                lit += !black(p.at(x, row));
            EXPECT_GT(lit, (right - left + 1) / 2) << "row " << row << " from the bottom is mostly black";
        }
    }

    // A tap at a design point, placed in the window by the placement alone.
    void tapAt(const e2d::Vec2& design)
    {
        const Placement at = placementOf(GetParam());
        float xs[] = {at.left + design.x * at.scale};
        float ys[] = {at.top + (640 - design.y) * at.scale};
        intptr_t ids[] = {1};
        e2d::GLView* view = director->getOpenGLView();
        view->handleTouchesBegin(1, ids, xs, ys);
        view->handleTouchesEnd(1, ids, xs, ys);
        frames(2);
    }
    static e2d::Vec2 centreOf(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }
};

TEST_P(WindowShapesTest, EveryScreenShowsTheWholeDesignCentredAndATapReachesTheButtonUnderIt)
{
    EXPECT_FLOAT_EQ(director->getWinSize().height, 640) << "the design keeps its full height";
    ASSERT_NE(screenchecks::openMainMenu(), nullptr);
    frames(25);
    expectWholeDesign("main menu");
    ASSERT_NE(screenchecks::openLevelMap(), nullptr);
    frames(25);
    expectWholeDesign("level map");

    startBattle();
    frames(30);
    expectWholeDesign("battle");
    data()->setGameBeginGuideState(3);
    ASSERT_NE(hud()->quitGame, nullptr);
    tapAt(centreOf(hud()->quitGame));
    PauseLayer* panel = onBattle<PauseLayer>();
    ASSERT_NE(panel, nullptr) << "the pause button is under the pointer";
    EXPECT_EQ(battle()->getGameState(), GameScene::kStatePaused);
    frames(30);
    expectWholeDesign("pause panel");
    tapAt(centreOf(panel->resumeGame));
    frames(30);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning) << "continue is under the pointer";
}

INSTANTIATE_TEST_SUITE_P(
    Windows, WindowShapesTest, ::testing::ValuesIn(kShapes), [](const ::testing::TestParamInfo<Shape>& shape) {
        return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
    });

} // namespace
