// Start-up headless from the pack: a fresh launch shows the opening comic, whose touch leads
// to the loading screen (a fixture scene until it exists); a later launch reaches the main
// menu with its banner.
#include "MenuFixture.h"
#include "label/Label.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/MenuScene_1.h"
#include "screens/Banner_Up.h"
#include "screens/Cartoon_startLayer.h"
#include "shell/AppDelegate.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/ScreenSupport.h"

namespace {

using menutest::MenuFixture;

class LaunchTest : public MenuFixture {
protected:
    void TearDown() override
    {
        Cartoon_startLayer::setLoadingSceneMaker(nullptr);
        MenuFixture::TearDown();
    }
    template <class T> T* runningRoot() { return nodes::firstChildOf<T>(director->getRunningScene()); }
};

TEST_F(LaunchTest, AFreshLaunchShowsTheComicWhoseTouchOpensTheLoadingScreen)
{
    int loading = 0;
    Cartoon_startLayer::setLoadingSceneMaker([&loading] {
        ++loading;
        return e2d::Scene::create();
    });
    ASSERT_EQ(data()->getFirstTimePlayGame(), 1);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frame();
    frame();
    Cartoon_startLayer* comic = runningRoot<Cartoon_startLayer>();
    ASSERT_NE(comic, nullptr) << "the comic runs first";
    tapAt(400, 300);
    frame();
    EXPECT_EQ(loading, 1);
    EXPECT_EQ(runningRoot<Cartoon_startLayer>(), nullptr);
}

TEST_F(LaunchTest, ALaterLaunchReachesTheMenuWithItsBanner)
{
    data()->setFirstTimePlayGame(2);
    data()->setGameBeginGuideState(5);
    AppDelegate app;
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    frame();
    EXPECT_EQ(runningRoot<Cartoon_startLayer>(), nullptr);

    // The clock guard ran on the device's own clocks; the banner reads the test's.
    data()->setStrengthFullTime(clocks.wall);
    // The logo screen opens the menu after its logo; here the menu file is opened directly.
    auto* menu = dynamic_cast<MenuScene_1*>(screens::openScreenFile("menu_new.sbi"));
    ASSERT_NE(menu, nullptr);
    e2d::Scene* next = e2d::Scene::create();
    next->addChild(menu);
    buttons()->changeLayer(nullptr, menu);
    director->replaceScene(next);
    frames(0.5f);
    ASSERT_EQ(runningRoot<MenuScene_1>(), menu);
    auto* banner = dynamic_cast<BannerUp_Layer1*>(menu->getBanner());
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->strengthNumLab->getString(), "15");
    tap(menu->startCheckPoint);
    frame();
    EXPECT_NE(runningRoot<CheckPointChooseLayer>(), nullptr);
}

} // namespace
