// The shop closes over the screen beneath it as one picture, read from the drawn frames at the
// window shapes the game is played at: its cards, tabs and close button never stand whole beside
// a plate already see-through, and its dim goes with it at the same pace.
#include <algorithm>

#include "2d/LayerColor.h"
#include "ShopFixture.h"
#include "harness/FrameChecks.h"

namespace {

struct ShopWindow {
    int width, height;
};

class ShopFadeFramesTest : public shoptest::ShopFixture, public ::testing::WithParamInterface<ShopWindow> {
protected:
    ShopFadeFramesTest()
    {
        windowWidth = GetParam().width;
        windowHeight = GetParam().height;
    }
    e2dtest::PixelBuffer drawn() { return drawnInWindow(1e-6f, e2dtest::kBlack); }
};

TEST_P(ShopFadeFramesTest, TheShopClosesAsOnePicture)
{
    // Something to read through the shop: stripes of colour across the screen beneath.
    shoptest::RouteFixture* beneath = openBeneath();
    const e2d::Color4B stripes[] = {{200, 60, 40, 255}, {40, 160, 80, 255}, {230, 210, 60, 255}, {60, 90, 200, 255}};
    for (int i = 0; i < 4; ++i) {
        auto* stripe = e2d::LayerColor::create(stripes[i], 284, 640);
        stripe->setPosition(e2d::Vec2(284.0f * i, 0));
        beneath->addChild(stripe);
    }
    ShopLayer* shop = openShop(beneath, 1);
    ASSERT_NE(shop, nullptr);
    const e2d::RefPtr<ShopLayer> keep(shop);
    seconds(0.5f); // its dim faded in
    tap(shop->closeShopLayer);
    const e2dtest::PixelBuffer whole = drawn();
    shop->setVisible(false);
    const e2dtest::PixelBuffer under = drawn();
    shop->setVisible(true);
    const framechecks::FadeFollowed fade = framechecks::followFade(
        under, whole, "the shop", 15, 2,
        [&] {
            frames(2);
            return shop->getParent() != nullptr;
        },
        [&] { return drawn(); });
    for (const std::string& fault : fade.faults)
        ADD_FAILURE() << fault;
    EXPECT_GE(fade.midway, 2) << "the frames of the fade";
    EXPECT_LT(fade.lowest, 0.35) << "faded out";
    EXPECT_EQ(shop->getParent(), nullptr) << "gone at the fade's end";
}

INSTANTIATE_TEST_SUITE_P(Windows, ShopFadeFramesTest,
    ::testing::Values(ShopWindow{1136, 640}, ShopWindow{800, 600}, ShopWindow{1280, 560}),
    [](const ::testing::TestParamInfo<ShopWindow>& shape) {
        return std::to_string(shape.param.width) + "x" + std::to_string(shape.param.height);
    });

} // namespace
