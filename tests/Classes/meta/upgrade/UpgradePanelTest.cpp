// The upgrade panel read from the pack over the main menu, opened by the banner's upgrade
// button: its rows, the upgrade rule, the shortage and top-level answers, the result and
// skill-info pop-ups, and its close onto the banner.
#include <string>
#include <vector>

#include "UpgradeFixture.h"
#include "base/LegacyString.h"
#include "base/Touch.h"
#include "base/UserDefault.h"
#include "data/GameConfig.h"
#include "data/WeaponRecords.h"
#include "harness/FixtureScenes.h"
#include "meta/LoginRewardLayer.h"
#include "meta/MainTaskManager.h"
#include "meta/NotEnoughSpr.h"
#include "meta/RewardItem.h"
#include "meta/ShopLayer.h"
#include "meta/Skill_Info_Spr.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using upgradetest::PanelFixture;

// Exercises the upgrade panel through the banner's button: the levels and the gold are stored
// first, openPanel builds the menu and the panel, and taps on the rows then change the stored
// values that the tests read back. A row is found by its skill number as its tag each time it is
// needed, because an upgrade or a change of gold can rebuild the rows. The buttons belong to one
// screen at a time, so many tests check who holds them after a pop-up opens or closes. Tests that
// loop over cases clear the registered buttons before opening the next panel.
class UpgradePanelTest : public PanelFixture {
protected:
    // Stores the level as given, without a range check, which lets a test put in 12 or -3. A skill
    // outside 1 to 4 changes nothing.
    static void setLevel(int skill, int level)
    {
        switch (skill) {
        case 1: data()->setUserSkill1Level(level); break;
        case 2: data()->setUserSkill2Level(level); break;
        case 3: data()->setUserSkill3Level(level); break;
        case 4: data()->setUserSkill4Level(level); break;
        default: break;
        }
    }
    // Sets all four skills, so that no level from an earlier case is left over. Level 0 is a
    // locked skill.
    static void setLevels(int one, int two, int three, int four)
    {
        data()->setUserSkill1Level(one);
        data()->setUserSkill2Level(two);
        data()->setUserSkill3Level(three);
        data()->setUserSkill4Level(four);
    }
    // Needs an open panel with that row, since the row is used without a null check. The lookup
    // happens on each call, so it also works after the rows have been rebuilt.
    void tapUpgrade(int skill) { tap(row(skill)->upgradeBtn); }
    // The panel's "fadeout" and its end.
    void closePanel()
    {
        // Leaves the panel member pointing at the panel that was closed. Ask findPanel()
        // afterwards to learn whether it is gone.
        tap(panel->closeLayerBtn);
        frames(0.4f);
    }
    static int visibleMarks(UpgradeItem* item)
    {
        int shown = 0;
        // Adds up the visibility flags, each counting as 0 or 1. The marks shown are one fewer
        // than the level: 3 at level 4, 8 at level 9, and none at levels 0 and 1.
        for (e2d::Node* mark : item->levelLayer->getChildren())
            shown += mark->isVisible();
        return shown;
    }
};

TEST_F(UpgradePanelTest, TheBannerOpensThePanelWithTheButtonsAndItsCloseGivesThemBack)
{
    setLevels(1, 0, 0, 0);
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 2);
    EXPECT_TRUE(isRegistered(panel->closeLayerBtn));
    EXPECT_FALSE(isRegistered(banner()->gotoShop)) << "the panel took the buttons";
    for (int skill = 1; skill <= 4; ++skill)
        ASSERT_NE(row(skill), nullptr) << "row " << skill;
    // Time for the fade-in to reach full opacity.
    frames(0.3f);
    EXPECT_EQ(panel->bg_mask->getOpacity(), 255) << "faded in";

    // Closing re-runs the banner's checks: a newly obtained mask and the 10057 guide.
    data()->setFaceMaskState(5, UserData::kMaskNew);
    // State 1 is what the normal shell's first upgrade leaves behind; the close moves it on to 2.
    data()->setMainTask_10057_guideState(1);
    // Hidden by hand, so that finding it visible after the close proves that the banner looked for
    // new masks again.
    banner()->newMenuTag->setVisible(false);
    closePanel();
    EXPECT_EQ(findPanel(), nullptr) << "removed";
    EXPECT_TRUE(banner()->newMenuTag->isVisible());
    EXPECT_EQ(data()->getMainTask_10057_guideState(), 2);
    EXPECT_TRUE(isRegistered(banner()->taskBtn));
}

TEST_F(UpgradePanelTest, APressOnTheCloseButtonReleasedElsewhereKeepsThePanel)
{
    ASSERT_NE(openPanel(), nullptr);
    // The press lands on the button and the release at (300, 300), away from it, so the press must
    // not count.
    pressAndRelease(centre(panel->closeLayerBtn), e2d::Vec2(300, 300));
    // As long as closePanel waits, so a close that had wrongly begun would be over by now.
    frames(0.4f);
    EXPECT_EQ(findPanel(), panel);
}

TEST_F(UpgradePanelTest, TheFirstBattlesGuideAtStepThreeUnlocksTheNormalShellForGood)
{
    struct Case {
        int guide, stateBefore, stateAfter;
        bool live, grey;
    };
    // Guide step 3 lifts the stored state from 1 to 2 as the panel opens. Step 1 leaves it at 1
    // with a grey row, and at step 5 it is 2 already.
    const Case cases[] = {{3, 1, 2, true, false}, {1, 1, 1, false, true}, {5, 2, 2, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.guide);
        // Twice the 500 that the first upgrade costs, so the lock alone can stop the purchase.
        data()->setUserMoney(1000);
        setLevels(1, 0, 0, 0);
        data()->setGameBeginGuideState(c.guide);
        data()->setNormalBulletUpgradeState(c.stateBefore);
        ASSERT_NE(openPanel(), nullptr);
        // Already changed by opening the panel, before any row is pressed.
        EXPECT_EQ(data()->getNormalBulletUpgradeState(), c.stateAfter);
        EXPECT_EQ(row(1)->isLive(), c.live);
        EXPECT_EQ(row(1)->upgradeBtn->getColor() == e2d::Color3B::GRAY, c.grey);
        EXPECT_EQ(row(1)->priceNumLab->isVisible(), !c.grey);
        tapUpgrade(1);
        EXPECT_EQ(data()->getUserSkill1Level(), c.live ? 2 : 1) << "a locked shell buys nothing";
        buttons()->removeAllbutton();
    }
}

TEST_F(UpgradePanelTest, EachRowShowsItsLevelItsPriceAndWhetherItCanBeBought)
{
    struct Case {
        int skill, level, gold;
        const char* button;
        const char* price;
        bool priceShown, coinShown, live, shortOfGold, top;
        int marks;
        const char* levelPicture;
        const char* picture;
    };
    // The price belongs to the level held now. Skill 3 at level 4 costs 26000, so 25999 is one
    // short: the price stays visible, the row is not live and needsGold is set. Skill 1 at level 8
    // holds exactly 49000 and can buy. At level 9 the label still carries its text but is hidden,
    // as for a locked skill.
    const Case cases[] = {
        // Locked: no price, so no coin either.
        {2, 0, 99999, "upgrade_5.png", "2500", false, false, false, false, false, 0, "skill_level_0.png",
            "bullet_ice_1.png"},
        {2, 1, 2500, "upgrade_1.png", "2500", true, true, true, false, false, 0, "skill_level_0.png",
            "bullet_ice_1.png"},
        {3, 4, 25999, "upgrade_1.png", "26000", true, true, false, true, false, 3, "skill_level_3.png", "stone_4.png"},
        {1, 8, 49000, "upgrade_1.png", "49000", true, true, true, false, false, 7, "skill_level_7.png",
            "bullet_normal_8.png"},
        {4, 9, 99999, "upgrade_3.png", "46", false, false, false, false, true, 8, "skill_level_8.png",
            "FlyBullet_6.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "skill " << c.skill << " level " << c.level);
        // Puts the other three skills back before the case's own level is set, so that one case
        // cannot affect the next.
        setLevels(1, 0, 0, 0);
        setLevel(c.skill, c.level);
        data()->setUserMoney(c.gold);
        ASSERT_NE(openPanel(), nullptr);
        UpgradeItem* item = row(c.skill);
        EXPECT_TRUE(shows(item->upgradeBtn, c.button));
        EXPECT_EQ(text(item->priceNumLab), c.price);
        EXPECT_EQ(item->priceNumLab->isVisible(), c.priceShown);
        EXPECT_EQ(item->goldLab->isVisible(), c.coinShown);
        EXPECT_EQ(item->isLive(), c.live);
        // Locked is not the same as short of gold: the level 0 row has 99999 gold, and neither
        // live nor needsGold is set.
        EXPECT_EQ(item->needsGold(), c.shortOfGold);
        EXPECT_EQ(item->atTopLevel(), c.top);
        EXPECT_EQ(visibleMarks(item), c.marks);
        EXPECT_TRUE(shows(item->skillLevelSpr, c.levelPicture));
        char name[32];
        std::snprintf(name, sizeof name, "skillname_%d.png", c.skill);
        EXPECT_TRUE(shows(item->skillNamePNG, name));
        // The name is shown as a picture, and the text label is kept hidden.
        EXPECT_FALSE(item->skillNameLab->isVisible());
        auto* picture = dynamic_cast<e2d::Sprite*>(item->itemIcon->getChildByTag(1));
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(shows(picture, c.picture));
        // The icon is scaled to a width of 80 whatever the size of its picture: one 160 wide would
        // get a scale of 0.5.
        EXPECT_FLOAT_EQ(picture->getContentSize().width * picture->getScale(), 80.0f);
        ASSERT_NE(item->getItemDto(), nullptr);
        // A locked row reports level 0 here, even though it shows the price and the picture that
        // go with level 1.
        EXPECT_EQ(item->getItemDto()->getSkillLevel(), c.level);
        EXPECT_EQ(item->getSkillMaxLevel(), 9);
        buttons()->removeAllbutton();
    }
}

TEST_F(UpgradePanelTest, TheFirstUpgradeOfTheNormalShellPaysBooksAndPointsAtTheCloseButton)
{
    setLevels(1, 0, 0, 0);
    // Exactly the price of the first upgrade.
    data()->setUserMoney(500);
    auto* open = e2d::__Array::create();
    open->addObject(e2d::__String::create("3")); // the task of UDID 10057
    // The task has to be among the open ones before the upgrade, so that its progress can be
    // booked.
    MainTaskManager::getInstance()->setExistTaskArr(open);
    ASSERT_NE(openPanel(), nullptr);
    ASSERT_FALSE(childrenTagged(row(1), UpgradeItem::kHandTag).empty()) << "the row's guide hand at level 1";

    tapUpgrade(1);
    EXPECT_EQ(data()->getUserMoney(), 0) << "an exact balance pays and leaves 0";
    EXPECT_EQ(data()->getUserSkill1Level(), 2);
    EXPECT_EQ(MainTaskManager::getSavedProgress(10057), 1);
    // The panel's close later takes this state from 1 to 2.
    EXPECT_EQ(data()->getMainTask_10057_guideState(), 1);
    EXPECT_TRUE(childrenTagged(row(1), UpgradeItem::kHandTag).empty());
    // The guide hand moves from the row to the panel, where it points at the way out.
    ASSERT_EQ(childrenTagged(panel, UpgradeItem::kHandTag).size(), 1u) << "the hand at the close button";
    // Counts the sound among all recorded effects, so playing it twice would fail as well.
    EXPECT_EQ(std::count(sounds.effects().begin(), sounds.effects().end(), "UI_LevelUp_Success.mp3"), 1);

    auto* result = nodes::firstChildOf<SkillUpgrade_Spr>(panel);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getBoxID(), 1);
    EXPECT_EQ(result->getBoxLevel(), 2);
    EXPECT_EQ(text(result->lab1), "20");
    EXPECT_EQ(text(result->lab2), "33");
    // The normal shell has a single figure to compare, so the second pair and its arrow stay
    // hidden. The ice shell's result shows both.
    EXPECT_FALSE(result->lab3->isVisible());
    EXPECT_FALSE(result->arrow2->isVisible());
    EXPECT_TRUE(isRegistered(panel->closeLayerBtn)) << "the buttons stay with the panel";
    // The row now shows level 2 and the next price, short of gold.
    EXPECT_EQ(text(row(1)->priceNumLab), "1500");
    EXPECT_TRUE(row(1)->needsGold());
    // The coin burst and the result pop-up go by themselves, its words and figures fading with
    // its picture rather than standing bright over the rows until it is gone: the root fades,
    // and the pop-up with it as one picture, in which they keep their own opacity.
    frames(1.5f);
    // The pop-up has to be present still, halfway through its fade, or the opacity check would
    // mean nothing.
    ASSERT_EQ(nodes::firstChildOf<SkillUpgrade_Spr>(panel), result);
    EXPECT_LT(result->getOpacity(), 128);
    for (e2d::Node* child : result->getChildren())
        EXPECT_EQ(child->getOpacity(), 255) << "a word of the result faded on its own, inside the fading picture";
    // Two seconds after the upgrade in all, by which time the pop-up has removed itself.
    frames(0.5f);
    EXPECT_EQ(nodes::firstChildOf<SkillUpgrade_Spr>(panel), nullptr);
}

TEST_F(UpgradePanelTest, TheDefenceBallReportsItsTaskAndEveryRowIsRebuilt)
{
    setLevels(2, 1, 1, 0);
    // Covers skill 3's 7000 and leaves 2499, one short of the ice shell's 2500. Before the
    // purchase the 9499 gold pays for either one.
    data()->setUserMoney(7000 + 2499);
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_TRUE(row(2)->isLive());
    tapUpgrade(3);
    EXPECT_EQ(data()->getUserSkill3Level(), 2);
    EXPECT_EQ(data()->getUserMoney(), 2499);
    EXPECT_EQ(MainTaskManager::getSavedProgress(10073), 1);
    // Row 2 was not the one pressed, so its change shows that the other rows are refreshed as
    // well.
    EXPECT_FALSE(row(2)->isLive()) << "the ice shell's 2500 is no longer covered";
    EXPECT_TRUE(row(2)->needsGold());
    EXPECT_TRUE(childrenTagged(panel, UpgradeItem::kHandTag).empty()) << "only the normal shell's first upgrade";
}

TEST_F(UpgradePanelTest, TheUpgradeDailyTaskIsMarkedOnlyInItsFirstSlotAndOnlyWhenRunning)
{
    struct Case {
        int firstState, secondState;
        int firstAfter, secondAfter;
    };
    // A first slot in state 0 goes to 1, while 1 and 2 are left as they are. The second slot
    // starts at 0 in every case and must stay there.
    const Case cases[] = {{0, 0, 1, 0}, {1, 0, 1, 0}, {2, 0, 2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firstState);
        setLevels(1, 1, 0, 0);
        // Exactly the ice shell's price, so that the upgrade goes through in each case and the
        // slots are what differ.
        data()->setUserMoney(2500);
        // Slot 2 holds another task and has to be passed over. Slots 3 and 5 both hold 997, and
        // the first of them is the one that may be marked.
        store()->setIntegerForKey("dailyTask_ID_2", 998);
        store()->setIntegerForKey("dailyTask_ID_3", 997);
        store()->setIntegerForKey("dailyTask_State_3", c.firstState);
        store()->setIntegerForKey("dailyTask_ID_5", 997);
        store()->setIntegerForKey("dailyTask_State_5", c.secondState);
        ASSERT_NE(openPanel(), nullptr);
        tapUpgrade(2);
        EXPECT_EQ(data()->getUserSkill2Level(), 2);
        EXPECT_EQ(store()->getIntegerForKey("dailyTask_State_3"), c.firstAfter);
        EXPECT_EQ(store()->getIntegerForKey("dailyTask_State_5"), c.secondAfter);
        buttons()->removeAllbutton();
    }
}

// The first upgrade's guide points at the normal shell's button only when the gold pays for
// it; short of gold (a new player's 350 against the 500 it costs) the row says where gold comes
// from instead, clear of the button and the price, and the words go once the gold is there.
TEST_F(UpgradePanelTest, TheFirstUpgradesGuideShortOfGoldSaysWhereTheGoldComesFrom)
{
    // 499 and 500 stand either side of the price: one coin short gives the words, the exact price
    // gives the hand.
    const struct {
        int gold;
        bool hand;
    } cases[] = {{350, false}, {499, false}, {500, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gold);
        setLevels(1, 0, 0, 0);
        data()->setUserMoney(c.gold);
        ASSERT_NE(openPanel(), nullptr);
        EXPECT_EQ(text(row(1)->priceNumLab), "500");
        EXPECT_EQ(childrenTagged(row(1), UpgradeItem::kHandTag).empty(), !c.hand);
        const auto words = childrenTagged(row(1), UpgradeItem::kEarnGoldTag);
        // Words and hand exclude each other, so exactly one of the two is on the row.
        ASSERT_EQ(words.size(), c.hand ? 0u : 1u);
        if (!c.hand) {
            auto* picture = dynamic_cast<e2d::Sprite*>(words.front());
            EXPECT_TRUE(shows(picture, "upgrade_earn_gold.png"));
            // A bounding box is measured in the space of the node's parent, so the comparison
            // needs the words and the controls to sit in the same one.
            const e2d::Rect box = picture->getBoundingBox();
            for (e2d::Node* control : {static_cast<e2d::Node*>(row(1)->upgradeBtn),
                     static_cast<e2d::Node*>(row(1)->priceNumLab), static_cast<e2d::Node*>(row(1)->goldLab),
                     static_cast<e2d::Node*>(row(1)->skillNamePNG), static_cast<e2d::Node*>(row(1)->showSkillInfoBtn)})
                EXPECT_FALSE(box.intersectsRect(control->getBoundingBox())) << "the words cover a part of the row";
            // Gold earned elsewhere: the next build of the row points at the button again.
            data()->setUserMoney(500);
            // Rebuilds the rows, after which row(1) is asked for again instead of keeping the old
            // pointer.
            panel->initUpgradeItemLayer();
            EXPECT_TRUE(childrenTagged(row(1), UpgradeItem::kEarnGoldTag).empty());
            EXPECT_EQ(childrenTagged(row(1), UpgradeItem::kHandTag).size(), 1u);
        }
        panel->removeFromParent();
        buttons()->removeAllbutton();
    }
}

TEST_F(UpgradePanelTest, ShortOfGoldTheButtonOpensTheGoldPromptOverThePanel)
{
    setLevels(1, 0, 0, 0);
    // One short of the 500 that the first upgrade costs.
    data()->setUserMoney(499);
    ASSERT_NE(openPanel(), nullptr);
    EXPECT_FALSE(row(1)->isLive());
    // The button looks as it does when the upgrade can be paid for; the shortage shows in
    // needsGold and in the prompt that a press opens.
    EXPECT_TRUE(shows(row(1)->upgradeBtn, "upgrade_1.png"));
    tapUpgrade(1);
    EXPECT_EQ(data()->getUserSkill1Level(), 1);
    EXPECT_EQ(data()->getUserMoney(), 499);
    auto* prompt = nodes::firstChildOf<NotEnoughSpr>(panel);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getBoxID(), NotEnoughSpr::kUpgradeGold);
    // The node that the prompt gives the buttons back to when it closes.
    EXPECT_EQ(prompt->getLastNode(), panel);
    EXPECT_EQ(prompt->getLocalZOrder(), 12);
    EXPECT_FALSE(isRegistered(panel->closeLayerBtn)) << "the prompt holds the buttons";
    // Its close hands them back to the panel.
    tap(prompt->btn1);
    frames(1.0f);
    EXPECT_EQ(nodes::firstChildOf<NotEnoughSpr>(panel), nullptr);
    EXPECT_TRUE(isRegistered(panel->closeLayerBtn));
}

TEST_F(UpgradePanelTest, AtTheTopLevelThePriceIsHiddenAndPressesShowTheNoticeUntilItIsRead)
{
    // One level below the top, with exactly the 49000 that the last step costs.
    setLevels(8, 0, 0, 0);
    data()->setUserMoney(49000);
    ASSERT_NE(openPanel(), nullptr);
    tapUpgrade(1);
    EXPECT_EQ(data()->getUserSkill1Level(), 9);
    EXPECT_EQ(data()->getUserMoney(), 0);
    EXPECT_TRUE(shows(row(1)->upgradeBtn, "upgrade_3.png"));
    EXPECT_FALSE(row(1)->priceNumLab->isVisible());
    EXPECT_FALSE(row(1)->goldLab->isVisible());

    // More than enough gold, so that the level alone can refuse the second press.
    data()->setUserMoney(100000);
    tapUpgrade(1);
    EXPECT_EQ(data()->getUserSkill1Level(), 9) << "a level above 8 is never raised";
    EXPECT_EQ(data()->getUserMoney(), 100000);
    // The notice hangs on the row, not on the panel as the gold prompt does.
    auto* notice = nodes::firstChildOf<PromptBoxSpr>(row(1));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getLocalZOrder(), 20);
    // Looks 0.1 s before the reading time ends and then 0.1 s after it, which pins down how long
    // the notice stands.
    frames(screens::kPromptReadSeconds - 0.1f);
    EXPECT_NE(nodes::firstChildOf<PromptBoxSpr>(row(1)), nullptr) << "it stands until it is read";
    frames(0.2f);
    EXPECT_EQ(nodes::firstChildOf<PromptBoxSpr>(row(1)), nullptr);
}

// The top level is the table's last row, whatever its length: with a row more than the
// shipped nine, the ninth level is bought like any other and the tenth is the top.
TEST_F(UpgradePanelTest, ATableOneRowLongerIsBoughtUpToItsOwnLastRow)
{
    // The tables are held in skill order from 0, so index 1 is the ice shell's, the skill of row
    // 2.
    auto* table = dynamic_cast<e2d::__Array*>(GameConfig::getInstance()->getSkillDtoArray()->getObjectAtIndex(1));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->count(), 9);
    // Index 8 is the row of level 9.
    auto* ninth = dynamic_cast<UpgradeItemDTO*>(table->getObjectAtIndex(8));
    ASSERT_NE(ninth, nullptr);
    // Carries the skill, the name and the picture of the ninth row but no cost of its own, as the
    // top level has nothing left to buy.
    UpgradeItemDTO* tenth = UpgradeItemDTO::create();
    tenth->setSkillID(ninth->getSkillID());
    tenth->setSkillLevel(10);
    tenth->setSkillName(ninth->getSkillName());
    tenth->setSkillPNGName(ninth->getSkillPNGName());
    table->addObject(tenth);
    // Takes the added row out again in its destructor, so also when a failed assertion returns
    // early. The table belongs to the shared GameConfig, and without this later tests would see
    // ten levels.
    struct RowRemoved {
        e2d::__Array* table;
        UpgradeItemDTO* row;
        ~RowRemoved() { table->removeObject(row); }
    } removed{table, tenth};

    setLevels(1, 9, 0, 0);
    // The step from level 9 to 10 is priced by the ninth row, the level being left and not the one
    // being reached.
    const int price = ninth->getLevelUpCost();
    // The extra 123 has to be left over, which shows that exactly the price was taken.
    data()->setUserMoney(price + 123);
    ASSERT_NE(openPanel(), nullptr);
    // Comes from the length of the table: ten rows give a top level of 10.
    EXPECT_EQ(row(2)->getSkillMaxLevel(), 10);
    EXPECT_TRUE(shows(row(2)->upgradeBtn, "upgrade_1.png"));
    EXPECT_TRUE(row(2)->priceNumLab->isVisible());
    tapUpgrade(2);
    EXPECT_EQ(data()->getUserSkill2Level(), 10);
    EXPECT_EQ(data()->getUserMoney(), 123);
    EXPECT_TRUE(shows(row(2)->upgradeBtn, "upgrade_3.png"));

    // Gold is no obstacle here, so the unchanged level and balance come from the table's end.
    data()->setUserMoney(100000);
    tapUpgrade(2);
    EXPECT_EQ(data()->getUserSkill2Level(), 10) << "the last row is the top";
    EXPECT_EQ(data()->getUserMoney(), 100000);
}

TEST_F(UpgradePanelTest, OnlyAReleaseOnTheButtonUpgradesAndTheFramesFollowTheFinger)
{
    setLevels(1, 0, 0, 0);
    // Ten times the price, so an upgrade that started by mistake would go through and be noticed.
    data()->setUserMoney(5000);
    ASSERT_NE(openPanel(), nullptr);
    e2d::Sprite* button = row(1)->upgradeBtn;
    const e2d::Vec2 on = centre(button);
    // 200 points lower, clear of the button.
    const e2d::Vec2 off = on + e2d::Vec2(0, -200);
    touch("begin", on.x, on.y);
    EXPECT_TRUE(shows(button, "upgrade_2.png"));
    touch("move", off.x, off.y);
    EXPECT_TRUE(shows(button, "upgrade_1.png"));
    // Coming back with the same touch shows the pressed frame again, so leaving the button does
    // not end the press.
    touch("move", on.x, on.y);
    EXPECT_TRUE(shows(button, "upgrade_2.png"));
    touch("move", off.x, off.y);
    // The finger is lifted off the button, so nothing is bought and the unpressed frame stays.
    touch("end", off.x, off.y);
    frames(0.1f);
    EXPECT_TRUE(shows(button, "upgrade_1.png"));
    EXPECT_EQ(data()->getUserSkill1Level(), 1);
    EXPECT_EQ(data()->getUserMoney(), 5000);
}

TEST_F(UpgradePanelTest, ACancelledPressOnARowsButtonShowsItUnpressedAndTheNextTapStillUpgrades)
{
    setLevels(1, 0, 0, 0);
    data()->setUserMoney(5000);
    ASSERT_NE(openPanel(), nullptr);
    e2d::Sprite* button = row(1)->upgradeBtn;
    const e2d::Vec2 on = centre(button);
    touch("begin", on.x, on.y);
    ASSERT_TRUE(shows(button, "upgrade_2.png"));
    // The touch is taken away without a release. The row has to reset its own picture and forget
    // the press, or the next tap would begin from a stale state.
    touch("cancel", on.x, on.y);
    frames(0.1f);
    EXPECT_TRUE(shows(button, "upgrade_1.png")) << "drawn pressed after the cancel";
    EXPECT_EQ(data()->getUserSkill1Level(), 1);
    // The same point again, now with a proper release, which buys level 2.
    pressAndRelease(on, on);
    EXPECT_EQ(data()->getUserSkill1Level(), 2);
}

TEST_F(UpgradePanelTest, StoredValuesOutsideTheTablesShowALastLevelAndBuyNothing)
{
    struct Case {
        const char* name;
        int level, gold;
        const char* button;
        bool live;
        int levelAfter;
    };
    // A level past the table is shown like the top one and a level below 0 like a locked one,
    // while the stored value stays as it was. A negative balance is simply less than the price.
    const Case cases[] = {
        {"a level above the table", 12, 999999, "upgrade_3.png", false, 12},
        {"a level below 0", -3, 999999, "upgrade_5.png", false, -3},
        {"a negative balance", 2, -5000, "upgrade_1.png", false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLevels(1, c.level, 0, 0);
        data()->setUserMoney(c.gold);
        ASSERT_NE(openPanel(), nullptr);
        EXPECT_TRUE(shows(row(2)->upgradeBtn, c.button));
        EXPECT_EQ(row(2)->isLive(), c.live);
        tapUpgrade(2);
        EXPECT_EQ(data()->getUserSkill2Level(), c.levelAfter);
        // The refusal must not touch the gold either, nor bring a negative balance back to 0.
        EXPECT_EQ(data()->getUserMoney(), c.gold);
        buttons()->removeAllbutton();
    }
}

TEST_F(UpgradePanelTest, TheInfoButtonOpensTheSkillsFiguresAtItsLevelAndClosesBackToThePanel)
{
    struct Case {
        int skill, level;
        int shownLevel;
        const char* first;
        const char* second;
        const char* third;
    };
    // A locked skill shows the figures of level 1, hence 0 giving 1 in the second case. A null
    // figure means that the case does not look at that label.
    const Case cases[] = {
        {1, 3, 3, "55", nullptr, nullptr},
        {2, 0, 1, "60", "4", "24"},
        {3, 9, 9, "3000", "30", nullptr},
        {4, 9, 9, "786", "45", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        setLevels(1, 0, 0, 0);
        setLevel(c.skill, c.level);
        ASSERT_NE(openPanel(), nullptr);
        tap(row(c.skill)->showSkillInfoBtn);
        auto* info = nodes::firstChildOf<Skill_Info_Spr>(panel);
        ASSERT_NE(info, nullptr);
        // The pop-up takes its skill from the row whose button was pressed, and its level from the
        // stored one raised to at least 1.
        EXPECT_EQ(info->getBoxID(), c.skill);
        EXPECT_EQ(info->getBoxLevel(), c.shownLevel);
        EXPECT_EQ(text(info->lab1), c.first);
        if (c.second) {
            EXPECT_EQ(text(info->lab2), c.second);
        }
        if (c.third) {
            EXPECT_EQ(text(info->lab3), c.third);
        }
        // The info takes the buttons from the panel while it is open, and its close returns them.
        EXPECT_TRUE(isRegistered(info->closeLayerBtn));
        EXPECT_FALSE(isRegistered(panel->closeLayerBtn));
        tap(info->closeLayerBtn);
        frames(0.4f);
        EXPECT_EQ(nodes::firstChildOf<Skill_Info_Spr>(panel), nullptr);
        EXPECT_TRUE(isRegistered(panel->closeLayerBtn)) << "back with the panel";
        buttons()->removeAllbutton();
    }
}

TEST_F(UpgradePanelTest, AnInfoClosingWhileAnotherOpensLeavesTheNewOneItsButtonsAndItsOwnFigures)
{
    // The ice shell's info opens while the normal shell's still fades out (as a press that
    // reaches the panel then would open it): the closing one hands nothing to the new one.
    setLevels(3, 1, 1, 1);
    ASSERT_NE(openPanel(), nullptr);
    tap(row(1)->showSkillInfoBtn);
    auto* closing = nodes::firstChildOf<Skill_Info_Spr>(panel);
    ASSERT_NE(closing, nullptr);
    tap(closing->closeLayerBtn);
    // The first info must still be there at this point, or the overlap that the test is about
    // would not happen.
    ASSERT_EQ(nodes::firstChildOf<Skill_Info_Spr>(panel), closing) << "still fading out";
    const e2d::Vec2 at = centre(row(2)->showSkillInfoBtn);
    e2d::Touch release;
    // Touch coordinates run down from the top while world coordinates run up, so y is turned over:
    // in a design 640 high, a world y of 200 becomes 440.
    release.setTouchInfo(0, at.x, director->getOpenGLView()->getDesignResolutionSize().height - at.y);
    // Called on the panel directly, because the panel's buttons are not registered while the old
    // info fades and a tap would not reach them.
    panel->touchEnded(&release, nullptr);
    Skill_Info_Spr* opened = nullptr;
    // Two infos hang on the panel now, so the new one is found as the one that is not closing.
    for (e2d::Node* child : panel->getChildren())
        if (auto* info = dynamic_cast<Skill_Info_Spr*>(child); info && info != closing)
            opened = info;
    ASSERT_NE(opened, nullptr);
    // Longer than the 0.4 s a close is given elsewhere, so the old info has finished and any
    // handing back would have happened.
    frames(0.6f);
    ASSERT_EQ(nodes::firstChildOf<Skill_Info_Spr>(panel), opened) << "the closing one is gone";
    EXPECT_EQ(opened->getBoxID(), 2);
    EXPECT_EQ(text(opened->lab1), "60");
    EXPECT_TRUE(isRegistered(opened->closeLayerBtn)) << "the closing info took the new one's buttons";
    // The buttons must not have gone back to the panel while the second info covers it.
    EXPECT_FALSE(isRegistered(panel->closeLayerBtn));
    tap(opened->closeLayerBtn);
    frames(0.4f);
    EXPECT_EQ(nodes::firstChildOf<Skill_Info_Spr>(panel), nullptr);
    EXPECT_TRUE(isRegistered(panel->closeLayerBtn));
}

TEST_F(UpgradePanelTest, ALoginRewardClosingOverThePanelRefreshesItsRows)
{
    setLevels(1, 0, 0, 0);
    // Below the 500 needed, so the row begins without a live button.
    data()->setUserMoney(100);
    ASSERT_NE(openPanel(), nullptr);
    ASSERT_FALSE(row(1)->isLive());
    // Over the panel, where the game never puts it: the opener only logs the place.
    const e2dtest::FixtureScenes placedByTheTest;
    auto* rewards = dynamic_cast<LoginRewardLayer*>(screens::openScreenFile("login_reward.sbi"));
    ASSERT_NE(rewards, nullptr);
    panel->addChild(rewards);
    // Hands the buttons from the panel to the reward, as a real opening would; the close then has
    // to hand them back.
    buttons()->changeLayer(panel, rewards);
    frame();
    // Raised while the reward is open, and enough for the 500.
    data()->setUserMoney(600);
    // Calls the close's own ending directly instead of tapping and waiting for a fade.
    rewards->closeLayerSelector();
    frame();
    EXPECT_TRUE(row(1)->isLive()) << "the rows show the new balance";
    EXPECT_TRUE(isRegistered(panel->closeLayerBtn));
}

TEST_F(UpgradePanelTest, TheShopClosingOverThePanelRefreshesItsRows)
{
    setLevels(1, 0, 0, 0);
    data()->setUserMoney(100);
    ASSERT_NE(openPanel(), nullptr);
    ASSERT_FALSE(row(1)->isLive());
    auto* shop = dynamic_cast<ShopLayer*>(screens::openScreenFile("shop_new.sbi"));
    ASSERT_NE(shop, nullptr);
    // The panel gives its buttons to the shop, and the tap on the shop's close below depends on
    // it.
    buttons()->changeLayer(panel, shop);
    panel->addChild(shop);
    frames(0.3f);
    data()->setUserMoney(600);
    tap(shop->closeShopLayer);
    // Covers the shop's closing, at whose end the panel is expected to have its buttons again.
    frames(1.0f);
    EXPECT_EQ(nodes::firstChildOf<ShopLayer>(panel), nullptr);
    EXPECT_TRUE(row(1)->isLive()) << "the rows show the new balance";
    EXPECT_TRUE(isRegistered(panel->closeLayerBtn));
}

// The normal shell's first-upgrade guide points only at a button that upgrades now, and a row
// shows the coin exactly where it shows a price: while the guide holds the shell (state 1) its
// button is grey whatever the gold, with neither hand nor coin; short of gold the row says
// where gold comes from (a press opens the gold prompt).
TEST_F(UpgradePanelTest, TheGuideHandPointsOnlyAtAButtonThatUpgradesNowAndTheCoinStandsOnlyBesideAPrice)
{
    // The hand follows live, and the coin follows the price. The words depend on the gold alone,
    // so a held shell that is also one coin short shows them without a price; a held shell with
    // enough gold shows nothing at all.
    const struct {
        const char* what;
        int guide, state, gold;
        bool live, hand, words, priced;
    } cases[] = {
        {"open, the price held exactly", 5, 2, 500, true, true, false, true},
        {"open, a coin short", 5, 2, 499, false, false, true, true},
        {"held by the guide, the price held exactly", 1, 1, 500, false, false, false, false},
        {"held by the guide, more than the price", 1, 1, 600, false, false, false, false},
        {"held by the guide, a coin short", 1, 1, 499, false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        setLevels(1, 0, 0, 0);
        data()->setGameBeginGuideState(c.guide);
        data()->setNormalBulletUpgradeState(c.state);
        data()->setUserMoney(c.gold);
        ASSERT_NE(openPanel(), nullptr);
        UpgradeItem* item = row(1);
        EXPECT_EQ(item->isLive(), c.live);
        EXPECT_EQ(childrenTagged(item, UpgradeItem::kHandTag).size(), c.hand ? 1u : 0u);
        EXPECT_EQ(childrenTagged(item, UpgradeItem::kEarnGoldTag).size(), c.words ? 1u : 0u);
        EXPECT_EQ(item->priceNumLab->isVisible(), c.priced);
        EXPECT_EQ(item->goldLab->isVisible(), c.priced) << "the coin goes with the price";
        // Pressed in every case: a live row goes up to level 2, a short one opens the prompt, and
        // a held one with enough gold does neither.
        tapUpgrade(1);
        EXPECT_EQ(data()->getUserSkill1Level(), c.live ? 2 : 1);
        EXPECT_EQ(nodes::firstChildOf<NotEnoughSpr>(panel) != nullptr, c.words) << "a short press says so";
        // Takes the panel away with any prompt or result still on it, so the next case starts
        // clean.
        panel->removeFromParent();
        buttons()->removeAllbutton();
    }
}

// The rows follow the gold while the panel shows, whoever changes it (a reward, a purchase over
// the panel): the price checks, the hand and the words are those of the balance of this frame,
// and a saved change that touches none of them leaves the guide hand where it runs.
TEST_F(UpgradePanelTest, TheRowsFollowTheGoldWhereverItChangesWhileThePanelShows)
{
    // Two rows with different prices, 500 and 2500, so that one balance can open the first and not
    // the second.
    setLevels(1, 1, 0, 0);
    data()->setUserMoney(499);
    ASSERT_NE(openPanel(), nullptr);
    ASSERT_EQ(childrenTagged(row(1), UpgradeItem::kEarnGoldTag).size(), 1u);
    const struct {
        int gold;
        // Crosses each price from just below, then falls under both at once and rises over both
        // again, so a row has to follow in either direction.
        bool shellLive, iceLive;
    } steps[] = {{500, true, false}, {2499, true, false}, {2500, true, true}, {499, false, false}, {2501, true, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.gold);
        data()->setUserMoney(step.gold);
        // A single frame has to be enough; nothing is pressed and no rebuild is asked for.
        frame();
        EXPECT_EQ(row(1)->isLive(), step.shellLive);
        EXPECT_EQ(row(1)->needsGold(), !step.shellLive);
        EXPECT_EQ(childrenTagged(row(1), UpgradeItem::kHandTag).size(), step.shellLive ? 1u : 0u);
        EXPECT_EQ(childrenTagged(row(1), UpgradeItem::kEarnGoldTag).size(), step.shellLive ? 0u : 1u);
        EXPECT_EQ(row(2)->isLive(), step.iceLive);
        EXPECT_EQ(row(2)->needsGold(), !step.iceLive);
    }
    // Keeps the node itself, so that the comparison below fails if the hand was rebuilt, even to
    // one that looks the same.
    const std::vector<e2d::Node*> hand = childrenTagged(row(1), UpgradeItem::kHandTag);
    ASSERT_EQ(hand.size(), 1u);
    // Saves a value that is neither gold nor a level, which must not disturb the rows.
    data()->setStrength(data()->getStrength() - 1);
    frames(0.2f);
    EXPECT_EQ(childrenTagged(row(1), UpgradeItem::kHandTag), hand) << "no rebuild for a value the rows do not show";
}

// The defeat panel's way to the upgrades opens the panel over the main menu before it enters;
// the day's login reward then opens over it, takes its buttons, pays into its rows and hands the
// buttons back to it, not to the menu beneath. A new player's normal shell is still held by the guide: its
// row shows neither price nor coin nor hand once the 500 gold are there; past the guide the
// hand points at the button the gold now pays for.
TEST_F(UpgradePanelTest, TheLoginRewardOverThePanelTheDefeatOpenedPaysIntoItsRowsAndGivesItTheButtonsBack)
{
    const struct {
        const char* what;
        int guide, state;
        bool live;
    } cases[] = {{"held by the guide", 1, 1, false}, {"past the guide", 5, 2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        data()->setGameBeginGuideState(c.guide);
        data()->setNormalBulletUpgradeState(c.state);
        setLevels(1, 0, 0, 0);
        // Starts at nothing, so that the 500 read after the tap is the reward's alone.
        data()->setUserMoney(0);
        data()->setRewardDayCount(1);
        // Clears what is stored about earlier claims, so that the day's reward is due again in
        // each case.
        for (const char* key : {"loginrewardclaimday", "loginrewardopenday", "loginrewardclaimtime",
                 "loginrewardnextday", "loginrewardbehindsince"})
            store()->setIntegerForKey(key, 0);
        // As the defeat panel's 升级技能 leaves the battle.
        menu = dynamic_cast<MenuScene_1*>(screenchecks::openWithGameClasses("menu_new.sbi"));
        ASSERT_NE(menu, nullptr);
        // This way into the menu comes without the banner, so the panel is opened here by hand and
        // not through openPanel.
        menu->setIsAddBanner(false);
        e2d::Scene* menuScene = e2d::Scene::create();
        menuScene->addChild(menu);
        // Done before the new screens take any buttons, so that none of the last scene's are left.
        buttons()->removeAllbutton();
        director->replaceScene(menuScene);
        panel = dynamic_cast<MainMenu*>(screens::openScreenFile("menu.sbi"));
        ASSERT_NE(panel, nullptr);
        // There is no earlier holder to take the buttons from, hence the null.
        buttons()->changeLayer(nullptr, panel);
        menu->addChild(panel, 10);
        // Tells the menu which screen lies over it. Both this and the adding come before the first
        // frame, so the menu finds the panel in place when it opens the reward.
        menu->setScreenOver(panel);
        frames(0.5f);

        auto* reward = nodes::firstChildOf<LoginRewardLayer>(menu);
        ASSERT_NE(reward, nullptr);
        EXPECT_GT(reward->getLocalZOrder(), panel->getLocalZOrder()) << "over the panel";
        EXPECT_TRUE(isRegistered(reward->closeLayerBtn)) << "it took the panel's buttons";
        EXPECT_FALSE(isRegistered(panel->closeLayerBtn));
        // The reward's items carry the day as their tag, and with a day count of 1 the first is
        // the one to claim.
        auto* day = dynamic_cast<RewardItem*>(reward->itemLayer->getChildByTag(1));
        ASSERT_NE(day, nullptr);
        tap(day);
        EXPECT_EQ(data()->getUserMoney(), 500);
        tap(reward->closeLayerBtn);
        frames(0.3f);
        EXPECT_EQ(nodes::firstChildOf<LoginRewardLayer>(menu), nullptr);
        // The buttons go back to the screen that the reward took them from, although the reward is
        // a child of the menu.
        EXPECT_TRUE(isRegistered(panel->closeLayerBtn)) << "the panel has its buttons back";
        EXPECT_FALSE(isRegistered(menu->startCheckPoint)) << "the menu beneath it has none";

        UpgradeItem* item = row(1);
        // The balance is the same 500 in both cases, so the guide alone decides whether the row
        // can be bought.
        EXPECT_EQ(item->isLive(), c.live);
        EXPECT_FALSE(item->needsGold()) << "500 pay the 500";
        EXPECT_TRUE(childrenTagged(item, UpgradeItem::kEarnGoldTag).empty());
        EXPECT_EQ(childrenTagged(item, UpgradeItem::kHandTag).size(), c.live ? 1u : 0u);
        EXPECT_EQ(item->priceNumLab->isVisible(), c.live);
        EXPECT_EQ(item->goldLab->isVisible(), c.live);
        buttons()->removeAllbutton();
    }
}

} // namespace
