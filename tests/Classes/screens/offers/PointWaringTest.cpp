// The level advice opened by the real level pop-up: the box and picture the rule gives, start
// anyway with its strength charge and iris, the routes to the upgrade and face-mask screens over
// the map, the face-mask advice's two buttons and the close back to the map and its banner.
#include "OffersFixture.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "screens/PointWaringLayer.h"

namespace {

using levelmaptest::RouteFixture;
using offerstest::OffersFixture;

// Starts a level from the real level pop-up and checks the advice that may step in before the
// level begins. The startLevel helpers open the map, tap the level and its start button, and wait
// for the pop-up to give way; after that either the advice stands on the map or the level is
// already starting. Saved skills and face masks decide which, so tests set them before calling a
// helper. The last test checks the box numbers and their pictures without opening a screen.
class PointWaringTest : public OffersFixture {
protected:
    // The start of level 1-1 on normal (key 112, cost 3), with chapter 1 cleared on easy.
    void startLevel112()
    {
        // Stores the keys 111, 121 and so on up to 181: chapter, level, then 1 for easy. With
        // these cleared the pop-up comes up on normal, key 112.
        for (int level = 1; level <= 8; ++level)
            setCleared(100 + level * 10 + 1);
        popup = openLevel(1, 1);
        // A failed ASSERT leaves just this helper, not the test that called it, so callers check
        // advice() or its effects themselves.
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->getChoosesDto()->levelKey(), 112);
        tap(popup->startGame);
        frames(0.3f);
    }
    // The start of level 2-4 on easy (key 241: face mask 1 at level 2 wanted).
    void startLevel241()
    {
        popup = openLevel(2, 4);
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->getChoosesDto()->levelKey(), 241);
        tap(popup->startGame);
        frames(0.3f);
    }
    // Searches the map anew on each call, so it turns null as soon as the advice is removed. A
    // startLevel helper must have set map first.
    PointWaringLayer* advice() const { return nodes::firstChildOf<PointWaringLayer>(map); }

    CheckPointInfoLayer* popup = nullptr;
};

TEST_F(PointWaringTest, KeyOneOneTwoAdvisesSkillTwoUntilItReachesLevelTwo)
{
    for (int skill2 : {0, 1, 2, 5}) {
        SCOPED_TRACE(skill2);
        data()->setUserSkill2Level(skill2);
        // The passes with skill 2 at 2 and 5 really start the level and take 3 points, so strength
        // and the chosen level are reset before each start.
        setStrength(15);
        clearChosenLevel();
        startLevel112();
        if (skill2 >= 2) {
            EXPECT_EQ(advice(), nullptr);
            EXPECT_EQ(data()->getStrength(), 12) << "the level starts at once";
            EXPECT_NE(nodes::firstChildOf<e2d::ClippingNode>(map), nullptr);
            frames(0.9f);
            ASSERT_NE(loader(), nullptr);
            continue;
        }
        ASSERT_NE(advice(), nullptr);
        // Box 11 is 10 x (2 - 1) + (2 - 1): skill 2, wanted at level 2. The picture name carries
        // the same pair as 2_1.
        EXPECT_EQ(advice()->getBoxID(), 11);
        EXPECT_EQ(advice()->getChoosesDto()->levelKey(), 112);
        EXPECT_EQ(advice()->getLocalZOrder(), 12);
        EXPECT_TRUE(shows(advice()->wordSpr, "pay_attention_word_2_1.png"));
        EXPECT_TRUE(advice()->btn1->isVisible());
        EXPECT_FALSE(advice()->btn3->isVisible()) << "as the file sets it";
        EXPECT_TRUE(isRegistered(advice()->btn1));
        EXPECT_TRUE(isRegistered(advice()->btn2));
        EXPECT_FALSE(isRegistered(advice()->btn3));
        EXPECT_EQ(data()->getStrength(), 15) << "nothing is taken yet";
        EXPECT_EQ(GameConfig::getInstance()->getChoosedDto(), nullptr);
        EXPECT_EQ(nodes::firstChildOf<CheckPointInfoLayer>(map), nullptr) << "the pop-up gave way";
    }
}

TEST_F(PointWaringTest, StartAnywayChargesTheLevelAndIrisesIntoTheLoadingScreen)
{
    struct Case {
        const char* name;
        int strength;
        int left;
        int fullTimeAfter; // relative to now
    };
    // Cost 3: when full, 3 points below 15 (now + 900 s); while refilling, 900 s later.
    for (const Case& c : {Case{"strength was full", 15, 12, 900}, Case{"strength refilling", 13, 10, 600 + 900}}) {
        SCOPED_TRACE(c.name);
        setStrength(c.strength);
        clearChosenLevel();
        startLevel112();
        ASSERT_NE(advice(), nullptr);
        tap(advice()->btn1);
        // Charge and record wait for the advice's fade-out, so right after the tap the old
        // strength must still be there.
        EXPECT_EQ(data()->getStrength(), c.strength) << "not before the fade-out ends";
        frames(0.3f);
        EXPECT_EQ(advice(), nullptr) << "the advice leaves at once";
        EXPECT_EQ(data()->getStrength(), c.left);
        // At 13 the fixture sets the full time 2 x 300 = 600 s ahead and the 3 points add 900,
        // giving 1500. At 15 the old time has passed, so the 900 counts from now.
        EXPECT_EQ(data()->getStrengthFullTime(), now() + c.fullTimeAfter);
        ASSERT_NE(GameConfig::getInstance()->getChoosedDto(), nullptr);
        EXPECT_EQ(GameConfig::getInstance()->getChoosedDto()->levelKey(), 112);
        EXPECT_NE(nodes::firstChildOf<e2d::ClippingNode>(map), nullptr) << "the iris runs on the map";
        frames(0.9f);
        ASSERT_NE(loader(), nullptr);
        EXPECT_EQ(loader()->getGameType(), 0);
    }
}

// The screen opens over the map the advice stood on, so that its close returns there.
TEST_F(PointWaringTest, UpgradeAndFaceMasksOpenOverTheMapBeneathWithoutCharging)
{
    struct Case {
        const char* screen;
        bool maskAdvice;
    };
    for (const Case& c : {Case{"MainMenu", false}, Case{"MaskChooseLayer", true}}) {
        SCOPED_TRACE(c.screen);
        // The log of opened screens outlives a pass, so it is emptied to make the later count of 1
        // belong to this tap alone.
        RouteFixture::opened().clear();
        if (c.maskAdvice)
            startLevel241();
        else
            startLevel112();
        ASSERT_NE(advice(), nullptr);
        // Kept from before the tap, so that comparing pointers afterwards shows whether the scene
        // was replaced.
        e2d::Scene* mapScene = director->getRunningScene();
        tap(c.maskAdvice ? advice()->btn3 : advice()->btn2);
        frame();
        EXPECT_EQ(director->getRunningScene(), mapScene) << "no new scene";
        EXPECT_EQ(advice(), nullptr) << "the advice gave way";
        EXPECT_EQ(opened(c.screen), 1);
        auto* screen = nodes::firstChildOf<RouteFixture>(map);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->screen, c.screen);
        EXPECT_EQ(screen->getLocalZOrder(), 10);
        EXPECT_GE(screen->buttonsTaken, 1);
        EXPECT_EQ(data()->getStrength(), 15);
        EXPECT_EQ(GameConfig::getInstance()->getChoosedDto(), nullptr);
        // Stands in for the screen's own close. The buttons go back to the map while the screen
        // pointer is still valid, since removing the screen from its parent may destroy it.
        buttons()->changeLayer(screen, map);
        screen->removeFromParent();
        frame();
    }
}

TEST_F(PointWaringTest, TheFaceMaskAdviceOffersOnlyTheMasksAndCloseBackToTheMap)
{
    // Mask 1 is worn but at level 1, one short of the level 2 that key 241 wants, which selects
    // the mask-level box.
    data()->setFaceMaskID(1);
    data()->setFaceMaskLevel(1, 1);
    startLevel241();
    ASSERT_NE(advice(), nullptr);
    EXPECT_EQ(advice()->getBoxID(), PointWaringLayer::kMaskLevel2Box);
    EXPECT_TRUE(shows(advice()->wordSpr, "pay_attention_mask_1_1.png"));
    EXPECT_FALSE(advice()->btn1->isVisible());
    EXPECT_FALSE(advice()->btn2->isVisible());
    EXPECT_TRUE(advice()->btn3->isVisible());
    EXPECT_TRUE(advice()->closeShopLayer->isVisible());
    EXPECT_EQ(registeredButtons(), 2);
    EXPECT_TRUE(isRegistered(advice()->btn3));
    EXPECT_TRUE(isRegistered(advice()->closeShopLayer));

    BannerUp_Layer1* banner = bannerOf(map);
    ASSERT_NE(banner->newMenuTag, nullptr);
    // The badge is hidden first and a mask is marked new while the advice is open, so a visible
    // badge afterwards can only come from the refresh on closing.
    banner->newMenuTag->setVisible(false);
    data()->setFaceMaskState(5, UserData::kMaskNew);
    tap(advice()->closeShopLayer);
    // No wait is needed here, unlike after start anyway, whose fade-out has to finish first.
    EXPECT_EQ(advice(), nullptr);
    EXPECT_TRUE(isRegistered(banner->gotoShop));
    EXPECT_TRUE(banner->newMenuTag->isVisible()) << "a new face mask shows its badge";
    EXPECT_EQ(data()->getStrength(), 15);
    EXPECT_EQ(GameConfig::getInstance()->getChoosedDto(), nullptr);
}

TEST_F(PointWaringTest, EveryBoxTheRuleGivesNamesAPictureOfThePack)
{
    for (int skill = 1; skill <= 4; ++skill) {
        for (int required = 2; required <= 9; ++required) {
            // The tens digit is the skill less one and the units digit the wanted level less one:
            // skill 3 at level 5 gives 24 and the picture ending in 3_4. Units run from 1 to 8, so
            // the skill boxes are 1-8, 11-18, 21-28 and 31-38.
            const int box = 10 * (skill - 1) + (required - 1);
            const std::string expected =
                "pay_attention_word_" + std::to_string(skill) + "_" + std::to_string(required - 1) + ".png";
            EXPECT_EQ(PointWaringLayer::picture(box), expected) << box;
            EXPECT_TRUE(inPack(expected)) << expected;
        }
    }
    // The highest skill box against a literal name, independent of the string the loop builds.
    EXPECT_EQ(PointWaringLayer::picture(38), "pay_attention_word_4_8.png");
    for (int box : {41, 42}) {
        EXPECT_TRUE(inPack(PointWaringLayer::picture(box))) << box;
        EXPECT_TRUE(PointWaringLayer::isMaskBox(box));
    }
    // Values below the first box, in the gaps between skills and past the two mask boxes must give
    // an empty name instead of a picture that does not exist.
    for (int box : {0, -1, 9, 10, 20, 39, 40, 43})
        EXPECT_EQ(PointWaringLayer::picture(box), "") << box;
}

} // namespace
