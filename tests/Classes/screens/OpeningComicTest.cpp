// The opening comic: its scale on both screen shapes, the one touch that ends it, the reset of
// a first play and the switch to the loading screen's logo variant (a fixture scene here).
#include <fstream>

#include "../meta/menus/MenuFixture.h"
#include "2d/Director.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "linux/AnalyticsRecorder.h"
#include "linux/GameAnalyticsAccount.h"
#include "screens/Cartoon_startLayer.h"
#include "toolkit/ScreenSupport.h"

namespace {

using menutest::MenuFixture;

// Stands in for the loading screen: the maker hook counts its calls and keeps the scene it made,
// so a test can tell both how often the comic switched and whether the scene now running is that
// one.
class OpeningComicTest : public MenuFixture {
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The maker is static and the lambda captures this fixture, so it must not outlive the
        // test; TearDown takes it out again.
        Cartoon_startLayer::setLoadingSceneMaker([this]() -> e2d::Scene* {
            ++loadingScenes;
            loadingScene = e2d::Scene::create();
            return loadingScene;
        });
    }
    void TearDown() override
    {
        Cartoon_startLayer::setLoadingSceneMaker(nullptr);
        MenuFixture::TearDown();
    }
    // Gives null when the file yields no comic of this type, so callers assert on the result
    // before using it. The frame runs either way.
    Cartoon_startLayer* openComic()
    {
        auto* comic = dynamic_cast<Cartoon_startLayer*>(screens::openScreenFile("Cartoon_start2.sbi"));
        if (comic)
            scene->addChild(comic);
        frame();
        return comic;
    }
    // The page stands on the bottom of the window, centred, and reaches its top.
    static void expectPageFillsTheHeight(Cartoon_startLayer* comic)
    {
        const e2d::Size win = e2d::Director::getInstance()->getWinSize();
        const e2d::Vec2 bottom = comic->convertToWorldSpace(e2d::Vec2(568, 0));
        const e2d::Vec2 top = comic->convertToWorldSpace(e2d::Vec2(568, 852));
        EXPECT_NEAR(bottom.x, win.width / 2, 0.01f);
        EXPECT_NEAR(bottom.y, 0, 0.01f);
        EXPECT_NEAR(top.y, win.height, 0.01f);
    }
    int loadingScenes = 0;
    e2d::Scene* loadingScene = nullptr;
};

// Only the frame size differs, 1024 by 768, so the same page is measured on a 4:3 window.
class OpeningComicOnFourThree : public OpeningComicTest {
protected:
    int frameWidth() const override { return 1024; }
    int frameHeight() const override { return 768; }
};

TEST_F(OpeningComicTest, FillsTheHeightOfASixteenByNineScreen)
{
    Cartoon_startLayer* comic = openComic();
    ASSERT_NE(comic, nullptr);
    // About 0.751: the page is 852 high and has to shrink to a window 640 high.
    EXPECT_FLOAT_EQ(comic->getScale(), 640.0f / 852.0f);
    expectPageFillsTheHeight(comic);
}

TEST_F(OpeningComicOnFourThree, FillsTheHeightOfAFourByThreeScreen)
{
    Cartoon_startLayer* comic = openComic();
    ASSERT_NE(comic, nullptr);
    EXPECT_FLOAT_EQ(comic->getScale(), 1.0f);
    expectPageFillsTheHeight(comic);
}

TEST_F(OpeningComicTest, TheFirstTouchOnAFirstPlayResetsTheProgressAndStartsLevelOneOnce)
{
    // Each value differs from what a start-over leaves, so a reset shows: strength 3 becomes 15
    // and mask 7 becomes 0, while the 777 money and 55 diamonds have to survive.
    data()->setFirstTimePlayGame(1);
    data()->setUserMoney(777);
    data()->setUserDiamond(55);
    data()->setStrength(3);
    data()->setUserSkill2Level(4);
    data()->setUserChapter(3);
    data()->setGameBeginGuideState(5);
    data()->setFaceMaskID(7);
    // Another level is chosen beforehand, so finding level one at the end proves that the comic
    // chose it.
    auto* levels = static_cast<e2d::__Array*>(data()->getChapterArray()->getObjectAtIndex(1));
    auto* other =
        static_cast<CheckPointDTO*>(static_cast<e2d::__Array*>(levels->getObjectAtIndex(2))->getObjectAtIndex(1));
    GameConfig::getInstance()->setChoosedDto(other);

    Cartoon_startLayer* comic = openComic();
    ASSERT_NE(comic, nullptr);
    // Three complete presses with ids 1 to 3, each a touch of its own; only the first may ask for
    // a loading scene.
    for (int n = 0; n < 3; ++n) {
        touch("begin", 500, 300, n + 1);
        touch("end", 500, 300, n + 1);
    }
    EXPECT_EQ(loadingScenes, 1) << "later touches do nothing";
    // The director swaps scenes at a frame, so the running scene is compared only after one.
    frame();
    EXPECT_EQ(director->getRunningScene(), loadingScene);

    EXPECT_EQ(data()->getUserMoney(), 777);
    EXPECT_EQ(data()->getUserDiamond(), 55);
    EXPECT_EQ(data()->getStrength(), 15);
    EXPECT_EQ(data()->getFaceMaskID(), 0) << "the start-over ran";
    EXPECT_EQ(data()->getGameBeginGuideState(), 1);
    EXPECT_EQ(data()->getUserSkill2Level(), 0);
    EXPECT_EQ(data()->getUserChapter(), 1);
    EXPECT_EQ(data()->getUserCheckPoint(), 1);
    EXPECT_EQ(data()->getUserDifficulty(), 1);
    CheckPointDTO* chosen = GameConfig::getInstance()->getChoosedDto();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->getChapterID(), 1);
    EXPECT_EQ(chosen->getCheckPointID(), 1);
    EXPECT_EQ(chosen->getDifficultLevel(), 1);

    // The record is searched as plain text, so the check does not depend on the order of its
    // entries.
    std::ifstream in(AnalyticsRecorder::gameAnalytics().path());
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(all.find("\"account\""), std::string::npos);
    EXPECT_NE(all.find(TDTalkingDataGA::getDeviceId()), std::string::npos) << "the account is the device id";
    EXPECT_EQ(TDTalkingDataGA::getDeviceId().size(), 32u);
}

TEST_F(OpeningComicTest, ALaterComicKeepsTheProgressButStillLeadsToLevelOne)
{
    // With 2 here instead of 1 the reset is skipped: strength 3 and mask 7 stay, yet the chapter
    // still goes from 2 to 1 and the guide state is 1.
    data()->setFirstTimePlayGame(2);
    data()->setStrength(3);
    data()->setFaceMaskID(7);
    data()->setUserChapter(2);
    Cartoon_startLayer* comic = openComic();
    ASSERT_NE(comic, nullptr);
    tapAt(500, 300);
    EXPECT_EQ(loadingScenes, 1);
    EXPECT_EQ(data()->getStrength(), 3);
    EXPECT_EQ(data()->getFaceMaskID(), 7);
    EXPECT_EQ(data()->getUserChapter(), 1);
    EXPECT_EQ(data()->getGameBeginGuideState(), 1);
}

} // namespace
