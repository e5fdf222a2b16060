// The level pop-up over the real map: the tabs and their unlock rules, the costs and stars,
// the locked-tab prompt, the close, and the start with its strength check, advice and iris.
#include "2d/ClippingNode.h"
#include "LevelMapFixture.h"
#include "label/Label.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/CheckPointInfoLayer.h"
#include "meta/CheckPointItem.h"
#include "meta/CheckPointLayer.h"
#include "meta/NotEnoughSpr.h"
#include "screens/Banner_Up.h"
#include "screens/LoadingView.h"
#include "screens/PointWaringLayer.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using levelmaptest::LevelMapFixture;

// Plays the level pop-up over a real map. openMap makes a chapter's map the running scene,
// openLevel taps a level's icon and finds the pop-up among the map's children, and start taps its
// start button and lets it leave. Clears, strength and skill are saved before the pop-up opens,
// because its tabs and first choice follow from them. Results are read from the chosen level, the
// save and what then stands on the map: a strength prompt, an advice box or the iris.
class LevelPopupTest : public LevelMapFixture {
protected:
    void SetUp() override
    {
        LevelMapFixture::SetUp();
        // Full strength with its refill time already past, so a start's effect can be told
        // exactly: one point less and a new refill time.
        data()->setStrength(15);
        data()->setStrengthFullTime(clocks.wall - 10);
    }
    // The map on the chapter's page, ready, with every level of it open.
    CheckPointChooseLayer* openMap(int chapter)
    {
        data()->setUserChapter(chapter);
        data()->setUserCheckPoint(8);
        data()->setUserChapterBGCount(chapter);
        map = dynamic_cast<CheckPointChooseLayer*>(screens::openScreenFile("map.sbi"));
        EXPECT_NE(map, nullptr);
        if (!map)
            return nullptr;
        e2d::Scene* next = e2d::Scene::create();
        next->addChild(map);
        // The buttons registered so far go first and the map takes over after that, so that the
        // taps of a test reach the map and not the screen before it.
        buttons()->removeAllbutton();
        buttons()->changeLayer(nullptr, map);
        director->replaceScene(next);
        // The scene change needs frames to take effect, and the map has to be ready before an icon
        // can be tapped.
        frames(2.1f);
        return map;
    }
    CheckPointInfoLayer* openLevel(int chapter, int level)
    {
        if (!openMap(chapter))
            return nullptr;
        tap(map->getCurrentPageLayer()->levelIcon(level));
        popup = nodes::firstChildOf<CheckPointInfoLayer>(map);
        EXPECT_NE(popup, nullptr);
        return popup;
    }
    // 0 stands for no choice and cannot be mistaken for a level key, the smallest of which is 111.
    int chosen() const { return popup->getChoosesDto() ? popup->getChoosesDto()->levelKey() : 0; }
    BannerUp_Layer1* banner() const { return dynamic_cast<BannerUp_Layer1*>(map->getBanner()); }
    void start()
    {
        tap(popup->startGame);
        frames(0.3f);
    }
    static void clearChapter(int chapter, int difficulty, int levels = 8)
    {
        // Only adds clears: levels above the count keep their state, so a test that wants fewer
        // must reset them with state 0. clearChapter(2, 1, 7) writes 211, 221 and so on to 271.
        for (int level = 1; level <= levels; ++level)
            setCleared(chapter * 100 + level * 10 + difficulty);
    }

    CheckPointChooseLayer* map = nullptr;
    CheckPointInfoLayer* popup = nullptr;
};

TEST_F(LevelPopupTest, AFreshChapterOpensOnEasyWithTheOtherTabsLocked)
{
    ASSERT_NE(openLevel(1, 3), nullptr);
    EXPECT_EQ(popup->chapter_Name->getString(), "1-3");
    EXPECT_EQ(popup->easy_phy->getString(), "x1");
    EXPECT_EQ(popup->normal_phy->getString(), "x3");
    EXPECT_EQ(popup->hard_phy->getString(), "x5");
    EXPECT_EQ(chosen(), 131);
    EXPECT_TRUE(popup->getIsNormalLock());
    EXPECT_TRUE(popup->getIsHardLock());
    EXPECT_TRUE(popup->normal_lock->isVisible());
    EXPECT_TRUE(popup->hard_lock->isVisible());
    EXPECT_FALSE(popup->normal_spr_tip_lab->isVisible()) << "level 8 is not cleared on easy";
    EXPECT_TRUE(shows(popup->easy_spr, "easy_2.png"));
    EXPECT_TRUE(shows(popup->normal_spr, "normal_1.png"));
    EXPECT_TRUE(shows(popup->hard_spr, "hard_1.png"));

    tap(popup->normal_spr);
    tap(popup->hard_spr);
    e2d::Node* tabs = popup->normal_spr->getParent();
    // Prompts are added beside the tabs, not inside them, so they are looked for under the tabs'
    // common parent.
    std::vector<e2d::Node*> prompts = childrenTagged(tabs, CheckPointInfoLayer::kLockPromptTag);
    ASSERT_EQ(prompts.size(), 1u) << "the second prompt replaces the first";
    EXPECT_NE(dynamic_cast<PromptBoxSpr*>(prompts[0]), nullptr);
    // The prompt belongs to the tab tapped last: same x, and lower by 0.3 of the tab's height,
    // which is 30 for a tab 100 high.
    EXPECT_FLOAT_EQ(prompts[0]->getPositionX(), popup->hard_spr->getPositionX());
    EXPECT_FLOAT_EQ(
        prompts[0]->getPositionY(), popup->hard_spr->getPositionY() - 0.3f * popup->hard_spr->getContentSize().height);
    EXPECT_EQ(chosen(), 131) << "a locked tab chooses nothing";
    // Shown at the outermost tab, its words still lie on the pop-up's own picture.
    const e2d::Rect panel = popup->menuBG->getBoundingBox();
    const e2d::Rect box = prompts[0]->getBoundingBox();
    EXPECT_TRUE(
        panel.containsPoint({box.getMinX(), box.getMinY()}) && panel.containsPoint({box.getMaxX(), box.getMaxY()}))
        << "the prompt spans " << box.getMinX() << " to " << box.getMaxX() << ", the pop-up " << panel.getMinX()
        << " to " << panel.getMaxX();
    // It stands until it is read: a few seconds with no touch, or the next touch.
    frames(screens::kPromptReadSeconds - 0.1f);
    EXPECT_EQ(childrenTagged(tabs, CheckPointInfoLayer::kLockPromptTag).size(), 1u);
    // The two waits together end 0.1 s after the reading time, so the prompt's removal is pinned
    // to a window of 0.2 s.
    frames(0.2f);
    EXPECT_TRUE(childrenTagged(tabs, CheckPointInfoLayer::kLockPromptTag).empty());
    tap(popup->hard_spr);
    ASSERT_EQ(childrenTagged(tabs, CheckPointInfoLayer::kLockPromptTag).size(), 1u);
    tap(popup->easy_spr);
    EXPECT_TRUE(childrenTagged(tabs, CheckPointInfoLayer::kLockPromptTag).empty()) << "gone at the next touch";
    EXPECT_EQ(chosen(), 131) << "which goes on to what it meant";
    EXPECT_TRUE(shows(popup->easy_spr, "easy_2.png"));
}

TEST_F(LevelPopupTest, TheTabsOpenByTheChaptersClears)
{
    struct Case {
        const char* name;
        int easy, normal, hard; // levels cleared at each difficulty, from level 1
        int level;
        int chosen;
    };
    // The cases fit one rule: the pop-up opens on the hardest open tab. A harder tab needs all
    // eight levels cleared on the difficulty below and, except at level 1, the level before
    // cleared on its own. With 8, 8 and 1 cleared, level 3 stops at normal, because hard would
    // need 2-2 cleared on hard: 232.
    const Case cases[] = {
        {"seven easy", 7, 0, 0, 1, 211},
        {"all easy, no normal: level 1 on normal", 8, 0, 0, 1, 212},
        {"all easy, no normal: level 2 still easy", 8, 0, 0, 2, 221},
        {"one normal opens level 2's", 8, 1, 0, 2, 222},
        {"all normal, no hard: level 1 on hard", 8, 8, 0, 1, 213},
        {"all normal, no hard: level 3 on normal", 8, 8, 1, 3, 232},
        {"all three", 8, 8, 8, 8, 283},
    };
    for (const Case& c : cases) {
        for (int d = 1; d <= 3; ++d)
            clearChapter(2, d, 0);
        // The save is shared by the cases, so all of chapter 2 is reset first. The loop also
        // writes numbers that are no level, such as 214, which no icon uses.
        for (int key = 211; key <= 283; ++key)
            setCleared(key, 0);
        clearChapter(2, 1, c.easy);
        clearChapter(2, 2, c.normal);
        clearChapter(2, 3, c.hard);
        ASSERT_NE(openLevel(2, c.level), nullptr) << c.name;
        EXPECT_EQ(chosen(), c.chosen) << c.name;
        // The last digit of the choice is the difficulty. A choice of 232 means normal is open and
        // hard locked; 211 means both are locked.
        EXPECT_EQ(popup->getIsNormalLock(), c.chosen % 10 == 1) << c.name;
        EXPECT_EQ(popup->getIsHardLock(), c.chosen % 10 != 3) << c.name;
        EXPECT_EQ(popup->normal_lock->isVisible(), popup->getIsNormalLock()) << c.name;
        EXPECT_EQ(popup->hard_lock->isVisible(), popup->getIsHardLock()) << c.name;
    }
}

TEST_F(LevelPopupTest, TheTabsSwitchTheChoiceAndTheStarsShowTheClears)
{
    clearChapter(1, 1);
    clearChapter(1, 2);
    setCleared(113);
    ASSERT_NE(openLevel(1, 1), nullptr);
    EXPECT_EQ(chosen(), 113) << "no hard clear needed for level 1";
    EXPECT_TRUE(shows(popup->easy_star_Spr, "mask_star_1.png"));
    EXPECT_TRUE(shows(popup->normal_star_Spr, "mask_star_1.png"));
    EXPECT_TRUE(shows(popup->hard_star_Spr, "mask_star_1.png"));
    // A level that opened on hard can still be played on an easier tab. The chosen tab carries the
    // picture ending in 2 and the one left returns to its 1.
    tap(popup->easy_spr);
    EXPECT_EQ(chosen(), 111);
    EXPECT_TRUE(shows(popup->easy_spr, "easy_2.png"));
    EXPECT_TRUE(shows(popup->hard_spr, "hard_1.png"));
    tap(popup->normal_spr);
    EXPECT_EQ(chosen(), 112);
    EXPECT_TRUE(shows(popup->normal_spr, "normal_2.png"));
    EXPECT_TRUE(childrenTagged(popup->normal_spr->getParent(), CheckPointInfoLayer::kLockPromptTag).empty());
}

TEST_F(LevelPopupTest, TheCloseGivesTheButtonsBackToTheMapAndItsBanner)
{
    ASSERT_NE(openLevel(1, 2), nullptr);
    // While the pop-up is open the banner must not take touches; the same button is registered
    // again after the close.
    EXPECT_FALSE(isRegistered(banner()->gotoShop));
    tap(popup->closeShopLayer);
    // Read before the frames run, since the pop-up leaves the map during them and popup must not
    // be used afterwards.
    EXPECT_EQ(popup->getCloseMode(), 1);
    frames(0.3f);
    EXPECT_EQ(nodes::firstChildOf<CheckPointInfoLayer>(map), nullptr);
    EXPECT_TRUE(isRegistered(banner()->gotoShop));
    EXPECT_EQ(data()->getStrength(), 15);
}

TEST_F(LevelPopupTest, ShortStrengthOpensThePromptOnTheMapAndItClosesBackToTheMap)
{
    // Refilling, in step with the banner's count.
    data()->setStrength(1);
    // One point of 15 leaves 14 to refill at 300 s each, so the saved time agrees with the saved
    // strength. A mismatch could let the count change during the test.
    data()->setStrengthFullTime(clocks.wall + 14 * 300);
    ASSERT_NE(openLevel(1, 6), nullptr);
    EXPECT_EQ(chosen(), 161) << "cost 2";
    start();
    EXPECT_EQ(nodes::firstChildOf<CheckPointInfoLayer>(map), nullptr) << "the pop-up leaves";
    auto* prompt = nodes::firstChildOf<NotEnoughSpr>(map);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getBoxID(), NotEnoughSpr::kStrength);
    EXPECT_EQ(prompt->getLastNode(), map);
    EXPECT_EQ(prompt->getLocalZOrder(), 12);
    // The check comes before the payment: a refused start takes no strength, leaves the refill
    // time alone and hands no level to GameConfig, whose choice the fixture had emptied.
    EXPECT_EQ(data()->getStrength(), 1);
    EXPECT_EQ(data()->getStrengthFullTime(), clocks.wall + 14 * 300);
    EXPECT_EQ(GameConfig::getInstance()->getChoosedDto(), nullptr);

    tap(prompt->btn1);
    frames(0.3f);
    EXPECT_EQ(nodes::firstChildOf<NotEnoughSpr>(map), nullptr);
    EXPECT_TRUE(isRegistered(banner()->gotoShop)) << "the map's banner again";
}

TEST_F(LevelPopupTest, AShortfallOpensTheAdviceInsteadOfTheBattle)
{
    setCleared(171);
    setCleared(172);
    ASSERT_NE(openLevel(1, 8), nullptr);
    EXPECT_EQ(chosen(), 181);
    start();
    auto* advice = nodes::firstChildOf<PointWaringLayer>(map);
    ASSERT_NE(advice, nullptr) << "skill 1 below 3";
    EXPECT_EQ(advice->getBoxID(), 2);
    EXPECT_EQ(nodes::firstChildOf<CheckPointInfoLayer>(map), nullptr);
    // The advice also comes before the payment, so the player loses nothing by it.
    EXPECT_EQ(data()->getStrength(), 15);
    EXPECT_EQ(GameConfig::getInstance()->getChoosedDto(), nullptr);
}

TEST_F(LevelPopupTest, AStartTakesTheStrengthAndIrisesIntoTheLoadingScreen)
{
    // With this skill level 1-3 starts without the advice that stopped 1-8 in the test above.
    data()->setUserSkill1Level(2);
    ASSERT_NE(openLevel(1, 3), nullptr);
    start();
    EXPECT_EQ(nodes::firstChildOf<CheckPointInfoLayer>(map), nullptr);
    EXPECT_EQ(data()->getStrength(), 14);
    // One point was spent from a full 15, so strength is full again one refill step of 300 s from
    // now, and not 14 steps as in the prompt's test.
    EXPECT_EQ(data()->getStrengthFullTime(), clocks.wall + 300);
    ASSERT_NE(GameConfig::getInstance()->getChoosedDto(), nullptr);
    EXPECT_EQ(GameConfig::getInstance()->getChoosedDto()->levelKey(), 131);
    EXPECT_NE(nodes::firstChildOf<e2d::ClippingNode>(map), nullptr) << "the iris on the map";
    // The iris gives way to the loading screen in a new scene, so the result is looked for in the
    // running scene and no longer on the map.
    frames(0.9f);
    EXPECT_NE(runningRoot<LoadingView>(), nullptr);
}

} // namespace
