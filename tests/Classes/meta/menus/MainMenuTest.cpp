// The main menu read from the pack: its banner, its entry (timeline or iris), the background,
// the progress bars, the hero-look carousel, the entries and their one-time pop-ups.
#include <algorithm>

#include "2d/ClippingNode.h"
#include "2d/ProgressTimer.h"
#include "MenuFixture.h"
#include "data/GameConfig.h"
#include "label/Label.h"
#include "meta/CheckPointChooseLayer.h"
#include "meta/MenuScene_1.h"
#include "meta/RoundUnlockLayer.h"
#include "screens/Banner_Up.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using menutest::MenuFixture;

// Each test writes its save data first and then calls openMenu(), because the figures are checked
// right after the menu enters. openMenu() keeps the opened menu in the member menu, and banner(),
// iris(), ringOrder() and most checks read it from there, so none of them can come before it.
class MainMenuTest : public MenuFixture {
protected:
    void SetUp() override
    {
        // The base goes first: its data()->init() puts the first-launch values back into the
        // store, and a guide state set before that would be lost.
        MenuFixture::SetUp();
        data()->setGameBeginGuideState(5);
    }
    // The menu as its openers show it: the only child of a new scene, its buttons handed to
    // it before it enters.
    MenuScene_1* openMenu(bool fromGame = false)
    {
        menu = screenchecks::openMainMenu(fromGame);
        // A menu that failed to open is handed back as null without running a frame, so that the
        // caller's ASSERT_NE reports it.
        if (menu)
            frame();
        return menu;
    }
    BannerUp_Layer1* banner() const { return dynamic_cast<BannerUp_Layer1*>(menu->getBanner()); }
    // Searched by type among the menu's children, so null means that no iris is there, whether it
    // never opened or has been removed.
    e2d::ClippingNode* iris() const { return nodes::firstChildOf<e2d::ClippingNode>(menu); }
    // The look ids of the carousel's icons from left to right.
    std::vector<int> ringOrder() const
    {
        // A copy is sorted, not the container's own child list, whose order says nothing about
        // where an icon stands.
        std::vector<e2d::Node*> icons(
            menu->getPersonContainer()->getChildren().begin(), menu->getPersonContainer()->getChildren().end());
        std::sort(icons.begin(), icons.end(),
            [](e2d::Node* a, e2d::Node* b) { return a->getPositionX() < b->getPositionX(); });
        std::vector<int> order;
        for (e2d::Node* icon : icons)
            order.push_back(icon->getTag());
        return order;
    }
    // Two frames from tap() and 24 more (0.4 * 60) let one move of the ring end before the next
    // arrow is pressed.
    void arrow(e2d::Sprite* which)
    {
        tap(which);
        frames(0.4f);
    }

    MenuScene_1* menu = nullptr;
};

TEST_F(MainMenuTest, EntersWithItsBannerTheFadeInAndTheChapterBackground)
{
    data()->setUserChapterBGCount(3);
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->getParent(), menu);
    EXPECT_FALSE(banner()->backToMenu->isVisible());
    EXPECT_FALSE(isRegistered(banner()->backToMenu)) << "the menu offers no way back to itself";
    EXPECT_TRUE(isRegistered(banner()->taskBtn));
    EXPECT_TRUE(isRegistered(menu->startCheckPoint));
    // The chapter count of 3 set above picks the picture with 3 in its name.
    EXPECT_TRUE(shows(menu->checkPointBg, "checkPoint_bg_3.jpeg"));
    EXPECT_FALSE(menu->trySpr->isVisible());
    EXPECT_EQ(iris(), nullptr);
    EXPECT_LT(menu->checkPointBg->getOpacity(), 255) << "the fade-in timeline plays";
}

TEST_F(MainMenuTest, FromABattleTheIrisOpensFirstAndThenTheFadeInPlays)
{
    ASSERT_NE(openMenu(true), nullptr);
    EXPECT_FALSE(menu->getIsFromGame()) << "cleared on entry";
    e2d::ClippingNode* clip = iris();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->getLocalZOrder(), 2000);
    // Still full here, where the entry without an iris is already below 255 after the same single
    // frame: the fade-in waits for the iris.
    EXPECT_EQ(menu->checkPointBg->getOpacity(), 255);
    // The wait has to fall between two moments: the iris must be gone, yet the fade-in must still
    // be under way, or the opacity would no longer be below 255.
    frames(0.9f);
    EXPECT_EQ(iris(), nullptr) << "removed once the hole has grown";
    EXPECT_LT(menu->checkPointBg->getOpacity(), 255);
}

TEST_F(MainMenuTest, TheBarsShowClearedLevelsOverNinetySixAndMasksOverThirteen)
{
    struct Case {
        int cleared, masks;
        const char* campaign;
        const char* faces;
        float facesBar;
    };
    // Percentages are cut, not rounded: 95 of 96 is 98.96 and shows 98%, 14 of 13 is 107.69 and
    // shows 107%. The label may pass 100% while its bar stops at 100.
    const Case cases[] = {{95, 0, "98%", "0%", 0}, {0, 14, "0%", "107%", 100}, {48, 13, "50%", "100%", 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.campaign);
        data()->setUserCheckPointWaveCount(c.cleared);
        // The first masks take the states 3 (odd ids) and 4 (even ids), which both count; the rest
        // take 2, which does not. The case with no masks therefore shows 0%.
        for (int id = 1; id <= 40; ++id)
            data()->setFaceMaskState(id, id <= c.masks ? (id % 2 ? 3 : 4) : 2);
        data()->setFaceMaskState(30, UserData::kMaskSeen); // past 21: not counted
        // A new menu is opened for each case, so the figures tested are those drawn on entry.
        ASSERT_NE(openMenu(), nullptr);
        EXPECT_EQ(menu->percentLab1->getString(), c.campaign);
        EXPECT_EQ(menu->percentLab2->getString(), c.faces);
        ASSERT_NE(menu->getMaskBar(), nullptr);
        EXPECT_FLOAT_EQ(menu->getMaskBar()->getPercentage(), c.facesBar);
        EXPECT_EQ(menu->getCampaignBar()->getParent(), menu->progressBG1);
    }
}

TEST_F(MainMenuTest, AFigureChangedOnAnotherScreenShowsOnTheNextFrame)
{
    // The menu stays built while a screen over it buys: a mask, gold and diamonds paid, and a
    // level cleared (each a different figure, from distinct values).
    for (int id = 1; id <= 40; ++id)
        data()->setFaceMaskState(id, UserData::kMaskUnowned);
    // 12 of 96 is 12.5 and shows 12%; the 13 set later is 13.54 and shows 13%, so one more level
    // is enough to change the label.
    data()->setUserCheckPointWaveCount(12);
    data()->setUserMoney(350);
    data()->setUserDiamond(40);
    ASSERT_NE(openMenu(), nullptr);
    ASSERT_NE(banner(), nullptr);
    ASSERT_EQ(menu->percentLab2->getString(), "0%");
    ASSERT_EQ(menu->percentLab1->getString(), "12%");

    // One mask of thirteen is 7.69, shown as 7%. Nothing tells the menu of the change: it has to
    // pick it up by itself within the next frame.
    data()->setFaceMaskState(3, UserData::kMaskNew);
    frame();
    EXPECT_EQ(menu->percentLab2->getString(), "7%") << "a mask bought over the menu";
    data()->setUserMoney(1350);
    data()->setUserDiamond(38);
    frame();
    EXPECT_EQ(banner()->moneyLab->getString(), "1350") << "gold paid elsewhere, a frame on";
    EXPECT_EQ(banner()->diamondLab->getString(), "38");
    data()->setUserCheckPointWaveCount(13);
    frame();
    EXPECT_EQ(menu->percentLab1->getString(), "13%");
}

TEST_F(MainMenuTest, TheCarouselTurnsRoundTheFiveLooks)
{
    data()->setChoosedPersonSkin(5);
    ASSERT_NE(openMenu(), nullptr);
    // The chosen look stands in the middle with two looks on each side, and the ids wrap from 5 to
    // 1.
    EXPECT_EQ(ringOrder(), (std::vector<int>{3, 4, 5, 1, 2}));
    EXPECT_FLOAT_EQ(menu->getPersonContainer()->getChildByTag(5)->getScale(), 1.5f);

    arrow(menu->personRightBtn);
    EXPECT_EQ(data()->getChoosedPersonSkin(), 1) << "5 and the right arrow give 1";
    EXPECT_EQ(ringOrder(), (std::vector<int>{4, 5, 1, 2, 3}));
    auto* chosen = static_cast<e2d::Sprite*>(menu->getPersonContainer()->getChildByTag(1));
    EXPECT_TRUE(shows(chosen, "person_icon_id_1_state_1.png"));
    EXPECT_FLOAT_EQ(chosen->getScale(), 1.5f);
    EXPECT_TRUE(
        shows(static_cast<e2d::Sprite*>(menu->getPersonContainer()->getChildByTag(5)), "person_icon_id_5_state_0.png"));

    arrow(menu->personLeftBtn);
    arrow(menu->personLeftBtn);
    EXPECT_EQ(data()->getChoosedPersonSkin(), 4) << "1 and the left arrow give 5, then 4";
    // Left for n = 0, 3 and 6, right for the other four, so the net move is one to the right: from
    // 4 the choice ends on 5.
    for (int n = 0; n < 7; ++n)
        arrow(n % 3 ? menu->personRightBtn : menu->personLeftBtn);
    const int chosenNow = data()->getChoosedPersonSkin();
    std::vector<int> expected;
    // Adding 5 before the remainder keeps it from going negative: for look 1 and k = -2 it is (0 -
    // 2 + 5) % 5 + 1 = 4.
    for (int k = -2; k <= 2; ++k)
        expected.push_back((chosenNow - 1 + k + 5) % 5 + 1);
    EXPECT_EQ(ringOrder(), expected) << "the ring keeps its order after any number of moves";

    // Taps during a move add moves.
    tap(menu->personRightBtn);
    // Only the two frames of the first tap have passed, so this one lands during the move. Both
    // must count: from 5 the choice goes past 1 to 2.
    tap(menu->personRightBtn);
    frames(0.6f);
    EXPECT_EQ(data()->getChoosedPersonSkin(), (chosenNow + 1) % 5 + 1);
    const float width = menu->getPersonScrollView()->getContentSize().width;
    auto* middle = menu->getPersonContainer()->getChildByTag(data()->getChoosedPersonSkin());
    EXPECT_NEAR(middle->getPositionX(), 0.5f * width, 0.01f * width);
}

TEST_F(MainMenuTest, TheEndlessAndLobbyEntriesStayInertUntilLevelTwoThreeIsCleared)
{
    ASSERT_NE(openMenu(), nullptr);
    EXPECT_TRUE(shows(menu->openEndLessBtn, "menu_button_endless_0.png"));
    EXPECT_TRUE(shows(menu->openRankList, "button_lj_0.png"));
    tap(menu->openEndLessBtn);
    tap(menu->openRankList);
    // Longer than the hint needs on an entry from the menus once the modes are open, so a hint
    // wrongly due would have shown by now.
    frames(0.5f);
    EXPECT_EQ(opened("EndlessPointChooseLayer"), 0);
    EXPECT_EQ(opened("Battle_MenuLayer"), 0);
    EXPECT_EQ(menu->getEndlessHint(), nullptr);
}

TEST_F(MainMenuTest, OnceOpenTheEndlessHintFollowsAndEachEntryOpensOnce)
{
    // This single key opens both the endless and the lobby entry.
    store()->setIntegerForKey("userCheckPointState_231", 1);
    for (bool fromGame : {false, true}) {
        SCOPED_TRACE(fromGame ? "from a battle" : "from the menus");
        ASSERT_NE(openMenu(fromGame), nullptr);
        EXPECT_TRUE(shows(menu->openRankList, "button_lj_1.png"));
        // From the menus the hint is missing after 0.1 s and there 0.3 s later; from a battle it
        // comes about a second later, missing after 1.1 s and there by 1.4 s.
        frames(fromGame ? 1.1f : 0.1f);
        EXPECT_EQ(menu->getEndlessHint(), nullptr) << "not yet";
        frames(0.3f);
        ASSERT_NE(menu->getEndlessHint(), nullptr);
        EXPECT_EQ(menu->getEndlessHint()->getTag(), 99);
        EXPECT_EQ(dynamic_cast<PromptBoxSpr*>(menu->getEndlessHint())->getBoxID(), 1);
        EXPECT_EQ(menu->openEndLessBtn->getUserObject(), menu->getEndlessHint());
    }

    // The menu is the one from the loop's last pass. The counts are not cleared within the test,
    // so 1 is the total for the whole test.
    tap(menu->openEndLessBtn);
    EXPECT_EQ(opened("EndlessPointChooseLayer"), 1) << "once, though the banner forwards the release too";
    EXPECT_EQ(data()->getEnterEndlessState(), 2);
    EXPECT_EQ(menu->getEndlessHint(), nullptr);
    EXPECT_TRUE(childrenTagged(menu, 99).empty());

    // The menu gets the buttons again, so that its next entry can be pressed on the same menu.
    buttons()->changeLayer(nullptr, menu);
    tap(menu->openRankList);
    EXPECT_EQ(opened("Battle_MenuLayer"), 1);
    EXPECT_EQ(data()->getEnterVSBattleState(), 2);

    buttons()->changeLayer(nullptr, menu);
    // Kept for last, because this entry leaves a running scene whose only child is the level
    // screen, with the menu no longer in it.
    tap(menu->startCheckPoint);
    frame();
    ASSERT_EQ(director->getRunningScene()->getChildrenCount(), 1);
    EXPECT_NE(dynamic_cast<CheckPointChooseLayer*>(director->getRunningScene()->getChildren().at(0)), nullptr);
}

TEST_F(MainMenuTest, AReleaseFarFromItsPressReachesTheButtonsOnlyThroughTheBanner)
{
    ASSERT_NE(openMenu(), nullptr);
    // Used as a design point without the conversion tap() makes, which holds only while the
    // button's parent has its origin at the view's corner.
    const e2d::Vec2 at = menu->startCheckPoint->getPosition();
    touch("begin", at.x, at.y);
    // tap() presses and releases at one point, so the touch is written out here to put 30 units
    // between the two.
    touch("move", at.x + 30, at.y);
    touch("end", at.x + 30, at.y);
    frame();
    frame();
    EXPECT_NE(dynamic_cast<CheckPointChooseLayer*>(director->getRunningScene()->getChildren().at(0)), nullptr)
        << "the banner forwards every release";
}

TEST_F(MainMenuTest, ATryOutMaskAndADueRoundTwoNoticeBothOpen)
{
    GameConfig::getInstance()->setTryFaceMaskID(5);
    GameConfig::getInstance()->setTryFaceMaskState(GameConfig::kTryOutEnded);
    data()->setNewRoundUnlockState(2);
    // Entered from a battle so that the iris is there too and its order against the pop-ups can be
    // checked.
    ASSERT_NE(openMenu(true), nullptr);
    EXPECT_EQ(opened("FaceMaskBuyGuide"), 1);
    // Both causes are used up by the showing: the try-out is cleared and the round state moves
    // from 2 to 3.
    EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskID(), 0);
    EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskState(), GameConfig::kTryOutNone);
    EXPECT_EQ(data()->getNewRoundUnlockState(), 3);
    int popUps = 0;
    for (e2d::Node* child : menu->getChildren())
        if (dynamic_cast<menutest::RouteFixture*>(child) || dynamic_cast<RoundUnlockLayer*>(child)) {
            ++popUps;
            EXPECT_EQ(child->getLocalZOrder(), 999);
        }
    EXPECT_EQ(popUps, 2);
    ASSERT_NE(iris(), nullptr);
    EXPECT_EQ(iris()->getLocalZOrder(), 2000) << "the iris opens above both";
}

} // namespace
