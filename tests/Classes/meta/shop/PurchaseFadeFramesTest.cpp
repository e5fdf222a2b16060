// The purchase's success pop-up fades out as one picture, read from the drawn frames at the
// window shapes the game is played at: no frame of its fade shows the card beneath through the
// pop-up's plate while the words and icon on it stand over it.
#include <algorithm>

#include "ShopFixture.h"
#include "harness/FrameChecks.h"
#include "platform/GLView.h"

namespace {

struct Window {
    int width, height;
};

class PurchaseFadeFramesTest : public shoptest::ShopFixture, public ::testing::WithParamInterface<Window> {
protected:
    PurchaseFadeFramesTest()
    {
        windowWidth = GetParam().width;
        windowHeight = GetParam().height;
    }
    e2dtest::PixelBuffer drawn(float step) { return drawnInWindow(step, e2dtest::kBlack); }
};

TEST_P(PurchaseFadeFramesTest, TheSuccessPopUpFadesAsOnePicture)
{
    data()->setUserDiamond(100);
    shoptest::RouteFixture* beneath = openBeneath();
    ShopLayer* shop = openShop(beneath, 1);
    ASSERT_NE(shop, nullptr);
    tapCell(shop, 1); // 8000 gold, on the card beside the 100000 one
    auto* success = nodes::firstChildOf<BuySuccessSpr>(beneath);
    ASSERT_NE(success, nullptr);
    const e2d::RefPtr<BuySuccessSpr> keep(success);
    // Grown in and held whole, before the fade-out.
    frames(36);
    const e2dtest::PixelBuffer whole = drawn(1e-6f);
    success->setVisible(false);
    const e2dtest::PixelBuffer under = drawn(1e-6f);
    success->setVisible(true);
    // Every third frame is read back (the software rasteriser's cost is the pixels it fills).
    const framechecks::FadeFollowed fade = framechecks::followFade(
        under, whole, "the pop-up", 30, 3,
        [&] {
            frames(3);
            return success->getParent() != nullptr;
        },
        [&] { return drawn(1e-6f); });
    for (const std::string& fault : fade.faults)
        ADD_FAILURE() << fault;
    EXPECT_GE(fade.midway, 3) << "the frames of the fade";
    EXPECT_LT(fade.lowest, 0.25) << "faded out";
    EXPECT_EQ(success->getParent(), nullptr) << "gone at the fade's end";
}

INSTANTIATE_TEST_SUITE_P(Windows, PurchaseFadeFramesTest,
    ::testing::Values(Window{1136, 640}, Window{800, 600}, Window{1280, 560}),
    [](const ::testing::TestParamInfo<Window>& shape) {
        return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
    });

} // namespace
