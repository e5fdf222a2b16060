// The unlock presentation on its battle routes: the mines, double speed and auto-fire at the
// start of levels 1-3, 1-6 and 2-1, the new skills from the gift box after the first wins of
// 1-1, 1-4 and 2-2, and the fury after the first win of 1-3; each read from the pack, shown
// over the real HUD, flown to its place on the mock-up HUD and ended by itself.
#include <cstdio>
#include <string>

#include "../../screens/contact_sheet/DimCover.h"
#include "UnlockFixture.h"
#include "label/Label.h"
#include "screens/ResultLayer.h"

namespace {

using unlocktest::UnlockFixture;

// The tests step through a presentation by frames: opening timeline, flight, landing, end. Each
// stage is checked just before the next is due, so both an early end and a late one fail.
class UnlockRouteTest : public UnlockFixture {
protected:
    void TearDown() override
    {
        // The battle's speed is kept in the scheduler's time scale, so normal speed is put back
        // before the base class cleans up.
        director->getScheduler()->setTimeScale(1.0f);
        UnlockFixture::TearDown();
    }
    // Fills a number into a picture name: "system_unlock_%d.png" with 3 gives
    // "system_unlock_3.png". Names longer than 47 characters would be cut short.
    static std::string numbered(const char* format, int n)
    {
        char name[48];
        std::snprintf(name, sizeof name, format, n);
        return name;
    }
    // The title is made of five pictures numbered 1 to 5, so one format string covers them all; a
    // failure prints the number of the piece.
    static void expectPictures(
        SkillGetGuide* p, const char* icon, const char* name, const char* word, const char* titles)
    {
        EXPECT_TRUE(shows(p->skill_GetIcon, icon)) << icon;
        EXPECT_TRUE(shows(p->skillNameSpr, name)) << name;
        EXPECT_TRUE(shows(p->skillWordSpr, word)) << word;
        e2d::Sprite* shownTitles[] = {p->title1, p->title2, p->title3, p->title4, p->title5};
        for (int n = 1; n <= 5; ++n)
            EXPECT_TRUE(shows(shownTitles[n - 1], numbered(titles, n).c_str())) << n;
    }
    static int visibleSlots(SkillGetGuide* p)
    {
        // Adds each slot's own visible flag as 0 or 1; a hidden parent is not taken into account.
        int shown = 0;
        for (e2d::Sprite* slot : {p->skilItem1, p->skilItem2, p->skilItem3, p->skilItem4})
            shown += slot->isVisible();
        return shown;
    }
    // Frames until the opening timeline has ended and the flight has begun: the copy is on the
    // mock-up HUD (or, for the mines, the icon starts to fade).
    void runUntilTheFlight(SkillGetGuide* p, int limit = 240)
    {
        // The icon must already be fully opaque when this is called, or the loop ends at once.
        // Reaching the limit is not reported here; the callers notice it when the copy is missing
        // or the icon has not faded.
        for (int n = 0; n < limit && p->skill_GetIcon->isVisible() && p->skill_GetIcon->getOpacity() == 255; ++n)
            frame();
    }
    // What stands bright over the presentation's dim at a control of the HUD beneath: the HUD's
    // own nodes, and the presentation's pictures of a control at that control's place, save the
    // one it presents (`presented`).
    std::vector<std::string> brightOverTheDim(SkillGetGuide* p, e2d::Sprite* presented) const
    {
        // Two sources go into one list: the HUD nodes drawn over the dim, then the presentation's
        // own sprites that pass for a HUD control. An empty list is the good result.
        std::vector<std::string> bright = dimcover::hudOverDim(director->getRunningScene(), hud(), p);
        std::vector<e2d::Node*> order;
        dimcover::drawOrder(p, order);
        for (e2d::Node* node : order) {
            auto* picture = dynamic_cast<e2d::Sprite*>(node);
            if (!picture || picture == presented || !dimcover::seen(picture))
                continue;
            // Texture and place must both match: the same picture elsewhere on the screen is
            // allowed, and so is a different picture lying over the control.
            for (e2d::Sprite* control : {hud()->gameSpeedBtn, hud()->autoFireBtn, hud()->quitGame})
                if (control->getTexture() == picture->getTexture() &&
                    dimcover::worldRect(control).intersectsRect(dimcover::worldRect(picture)))
                    bright.push_back("the presentation's copy of a HUD control" + dimcover::placeOf(picture));
        }
        return bright;
    }
    int resultPanels() const
    {
        // Counts instead of stopping at the first, so that a second win panel would be noticed.
        int panels = 0;
        for (e2d::Node* child : battle()->getChildren())
            panels += dynamic_cast<ResultLayer*>(child) != nullptr;
        return panels;
    }
    // Goes through world space, so nodes under different parents can be compared in one set of
    // coordinates.
    static e2d::Vec2 in(e2d::Node* space, e2d::Node* member) { return space->convertToNodeSpace(world(member)); }
};

TEST_F(UnlockRouteTest, EachLevelStartUnlockIsPresentedOverTheHudAndHandsTheStartOnByItself)
{
    struct Case {
        const char* name;
        // Chapter, level and a last digit of 1: 161 is chapter 1, level 6.
        int key;
        // Pointers to members let one loop body set and read a different flag for each unlock.
        void (UserData::*setFlag)(int);
        int (UserData::*flag)();
        const char* icon;
        const char* title;
        const char* word;
        const char* copy;                     // the copy that flies on the mock-up HUD, if any
        // Null for the mines; it is read only when a copy is named.
        e2d::Sprite* SkillGetGuide::*landing; // where it lands
        int then;                             // 6: the mine offer follows; 2: the battle runs
    };
    const Case cases[] = {
        {"mines", 131, &UserData::setMineUnlockGuideState, &UserData::getMineUnlockGuideState, "mine_icon.png",
            "mine_unlock.png", "mine_unlock_word.png", nullptr, nullptr, 6},
        {"double speed", 161, &UserData::setDoubleSpeedUnlockGuideState, &UserData::getDoubleSpeedUnlockGuideState,
            "speedup_icon.png", "speed_up_unlock.png", "speed_up_unlock_word.png", "speedup_2_1.png",
            &SkillGetGuide::gameSpeedBtn, 2},
        {"auto-fire", 211, &UserData::setAutofireUnlockGuideState, &UserData::getAutofireUnlockGuideState,
            "auto_icon.png", "automitic_unlock.png", "automitic_unlock_word.png", "automitic_icon.png",
            &SkillGetGuide::autoFireIcon, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from initial data, so flags and counts changed by the previous one do
        // not carry over.
        data()->init();
        // From zero, the "x3" expected at the end can only be the granted uses.
        data()->setAutoSightCount(0);
        data()->setMineUnlockGuideState(1); // else the mine offer follows every start
        (data()->*c.setFlag)(1);
        startBattle(c.key, {15, 9, 6, 2});
        ASSERT_EQ(battle()->getGameState(), GameScene::kStateUnlockGuide);
        // The flag went in as 1 and has become 2 by the time the screen is up.
        EXPECT_EQ((data()->*c.flag)(), 2) << "set before the screen shows";
        SkillGetGuide* p = presentation();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->guideMode, 1);
        EXPECT_EQ(p->getLocalZOrder(), overHud());
        EXPECT_FALSE(isRegistered(hud()->quitGame)) << "the HUD's buttons went to the screen";
        expectPictures(p, c.icon, c.title, c.word, "system_unlock_%d.png");
        EXPECT_EQ(visibleSlots(p), 0);
        // Each mock-up button shows only in its own case; for the mines both stay hidden.
        EXPECT_EQ(p->autoFireBtn->isVisible(), c.key == 211) << "the mock-up auto-fire button";
        EXPECT_EQ(p->gameSpeedBtn->isVisible(), c.key == 161) << "the mock-up speed button";
        // Half a second at 60 frames a second lets the opening get under way before anything is
        // judged against the dim.
        frames(30);
        // The mock-up speed button is the control being presented at 1-6, so it may be bright; in
        // the other cases nothing is exempt.
        for (const std::string& b : brightOverTheDim(p, c.key == 161 ? p->gameSpeedBtn : nullptr))
            ADD_FAILURE() << b;
        EXPECT_FALSE(hud()->autoFireBtn->isVisible() && c.key == 211) << "the real one waits for the end";

        runUntilTheFlight(p);
        ASSERT_EQ(battle()->getGameState(), GameScene::kStateUnlockGuide) << "the battle waits through the opening";
        // Looked up by picture among the layer's direct children, and only now, since the flight
        // has just begun.
        e2d::Sprite* copy = c.copy ? showing(p->skillIconLayer, c.copy) : nullptr;
        if (c.copy) {
            ASSERT_NE(copy, nullptr) << "the copy flies on the mock-up HUD";
            EXPECT_FALSE(p->skill_GetIcon->isVisible());
            // Compared exactly, which works only while the copy has not yet left its starting
            // place.
            EXPECT_EQ(copy->getPosition(), in(p->skillIconLayer, p->skill_GetIcon)) << "from the icon";
            // Long enough for the landing but short of the end: at normal speed 0.65 s is 39
            // frames, and the battle must still be waiting afterwards.
            battleSeconds(0.65f);
            EXPECT_TRUE(copy->getPosition().fuzzyEquals(in(p->skillIconLayer, p->*c.landing), 0.01f));
        } else {
            // With no flight to follow, the mines are checked by the icon's fade, complete within
            // 0.45 s.
            battleSeconds(0.45f);
            EXPECT_EQ(p->skill_GetIcon->getOpacity(), 0) << "the mine icon fades where it stands";
        }
        // The mock-up shows its count before the screen closes; the real button is checked only
        // after that.
        if (c.key == 211) {
            EXPECT_TRUE(p->autoFireCountLab->isVisible());
            EXPECT_EQ(p->autoFireCountLab->getOpacity(), 255);
        }
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateUnlockGuide);

        // The end must come within 30 frames of the landing check.
        runWhile(GameScene::kStateUnlockGuide, 30);
        EXPECT_EQ(presentation(), nullptr) << "the screen removed itself";
        if (c.then == 6) {
            // The mines' start passes through two checking states, each given at most 5 frames,
            // before it stops at the offer.
            runWhile(GameScene::kStateDemonstrationCheck, 5);
            runWhile(GameScene::kStateMineOfferCheck, 5);
            EXPECT_EQ(battle()->getGameState(), GameScene::kStateMineOffer) << "the start went on to the mine offer";
        } else {
            runUntilRunning();
            EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning);
            EXPECT_TRUE(isRegistered(hud()->quitGame)) << "the buttons are back with the HUD";
        }
        if (c.key == 211) {
            EXPECT_TRUE(hud()->autoFireBtn->isVisible());
            EXPECT_EQ(hud()->autoFireCountLab->getString(), "x3") << "the 3 granted uses";
        }
    }
}

TEST_F(UnlockRouteTest, WhileTheUnlockIsUpTheHudBeneathGetsNoTouch)
{
    // A flag of 2 is what a shown unlock leaves behind, so double speed is marked as done and only
    // auto-fire, at 1, is presented.
    data()->setGameSpeedLevelGuideState(2);
    data()->setDoubleSpeedUnlockGuideState(2);
    data()->setAutofireUnlockGuideState(1);
    startBattle(211, {15, 2});
    ASSERT_EQ(battle()->getGameState(), GameScene::kStateUnlockGuide);
    ASSERT_NE(presentation(), nullptr);
    const int level = hud()->getGameSpeedLevel();
    // Emptied just before the tap, so any effect recorded afterwards belongs to it.
    sounds.clear();
    tapSpeedButton();
    EXPECT_EQ(hud()->getGameSpeedLevel(), level);
    EXPECT_FLOAT_EQ(speed(), 1.0f);
    EXPECT_TRUE(sounds.effects().empty());

    runWhile(GameScene::kStateUnlockGuide);
    runUntilRunning();
    ASSERT_EQ(battle()->getGameState(), GameScene::kStateRunning);
    // The counter-check: the same tap now changes the level, which shows the earlier one was aimed
    // at the button and was held back by the screen.
    tapSpeedButton();
    EXPECT_NE(hud()->getGameSpeedLevel(), level) << "with the screen gone the same tap reaches the HUD";
}

TEST_F(UnlockRouteTest, ANewSkillFromTheGiftBoxLandsOnItsSlotAndLeadsToOneWinPanel)
{
    struct Case {
        int chapter, level;
        const char* icon;
        const char* name;
        const char* word;
        const char* copy;
        // The slots fill from the highest number down: skill 1 lands on skilItem4, skill 2 on
        // skilItem3 and skill 3 on skilItem2. The flying picture's number is one above the
        // skill's.
        e2d::Sprite* SkillGetGuide::*slot;
    };
    const Case cases[] = {
        {1, 1, "skill_1.png", "skill_new_1.png", "skill_new_1_word.png", "person_skill_2.png",
            &SkillGetGuide::skilItem4},
        {1, 4, "skill_2.png", "skill_new_2.png", "skill_new_2_word.png", "person_skill_3.png",
            &SkillGetGuide::skilItem3},
        {2, 2, "skill_3.png", "skill_new_3.png", "skill_new_3_word.png", "person_skill_4.png",
            &SkillGetGuide::skilItem2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.copy);
        data()->init();
        // The player's progress is put at the very level being played, which makes this win its
        // first.
        frontier(c.chapter, c.level, 1);
        // Chapter 1, level 4 gives 100 + 40 + 1 = 141.
        startBattle(c.chapter * 100 + c.level * 10 + 1, {15, 9, 6, 2});
        playToTheBattle();
        ASSERT_EQ(battle()->getGameState(), GameScene::kStateRunning);
        // The award is entered by setting the state, without fighting the battle to its win.
        battle()->setGameState(GameScene::kStateSkillAwardCheck);
        // Both waits are capped, so a box that never arrives fails at the assertion below and does
        // not hang the test.
        runWhile(GameScene::kStateSkillAwardCheck, 5);
        runWhile(GameScene::kStateSkillAward, 120);
        ASSERT_EQ(battle()->getGameState(), GameScene::kStateSkillBoxArrived) << "the box has dropped in";
        tap(childShowing("getskill_box_close.png"));
        ASSERT_EQ(battle()->getGameState(), GameScene::kStateSkillBoxTouched);
        // The screen does not open with the tap itself; it gets up to 60 frames to appear.
        for (int n = 0; n < 60 && !presentation(); ++n)
            frame();
        SkillGetGuide* p = presentation();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getLocalZOrder(), overHud());
        expectPictures(p, c.icon, c.name, c.word, "skill_unlock_%d.png");
        EXPECT_EQ(visibleSlots(p), 0);
        frames(30);
        // Nothing is exempt here, as a skill is not one of the HUD controls compared.
        for (const std::string& b : brightOverTheDim(p, nullptr))
            ADD_FAILURE() << b;

        runUntilTheFlight(p);
        e2d::Sprite* copy = showing(p->skillIconLayer, c.copy);
        ASSERT_NE(copy, nullptr);
        e2d::Sprite* slot = p->*c.slot;
        // The slot is switched on when the flight starts; full opacity is asked of it only at the
        // landing.
        EXPECT_TRUE(slot->isVisible());
        // Just short of the 0.8 s end: at normal speed this is 46 frames where the end needs 48. A
        // longer wait would miss the state checked next.
        battleSeconds(0.77f);
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateSkillBoxTouched)
            << "the end comes 0.8 s after the flight's start";
        // The copy comes to rest 12 units above the slot's position.
        EXPECT_TRUE(copy->getPosition().fuzzyEquals(in(p->skillIconLayer, slot) + e2d::Vec2(0, 12), 0.01f));
        EXPECT_FLOAT_EQ(copy->getScale(), 1.0f);
        EXPECT_EQ(slot->getOpacity(), 255);
        EXPECT_EQ(visibleSlots(p), 1) << "only the landing slot shows";

        runWhile(GameScene::kStateSkillBoxTouched, 30);
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateEnded) << "the win, then its panel";
        // Time for the win panel to open, and for a second one to show itself if there were any.
        seconds(2.0f);
        EXPECT_EQ(resultPanels(), 1);
        // Unlike at a level start, the screen does not remove itself, and the tap below shows that
        // it goes on holding back touches.
        EXPECT_EQ(presentation(), p) << "the screen stays under the win panel";
        const int level = hud()->getGameSpeedLevel();
        tapSpeedButton();
        EXPECT_EQ(hud()->getGameSpeedLevel(), level) << "no touch reaches the HUD";
    }
}

TEST_F(UnlockRouteTest, Level13ShowsTheMinesAtItsStartAndTheFuryAfterItsFirstWin)
{
    // Progress stands at 1-3 itself, so the later award counts as the first win there.
    frontier(1, 3, 1);
    startBattle(131, {15, 2});
    ASSERT_EQ(battle()->getGameState(), GameScene::kStateUnlockGuide);
    ASSERT_NE(presentation(), nullptr);
    EXPECT_TRUE(shows(presentation()->skill_GetIcon, "mine_icon.png"));
    runWhile(GameScene::kStateUnlockGuide);
    // Closes whatever start screens follow the mines, such as the mine offer, until the battle
    // runs.
    playToTheBattle();
    ASSERT_EQ(battle()->getGameState(), GameScene::kStateRunning);

    battle()->setGameState(GameScene::kStateSkillAwardCheck);
    // One frame is enough, because the fury is presented at once with no gift box to drop in and
    // be tapped.
    frame();
    ASSERT_EQ(battle()->getGameState(), GameScene::kStateSkillAward);
    SkillGetGuide* p = presentation();
    ASSERT_NE(p, nullptr);
    // Mode 2 here, where the level-start unlocks have mode 1.
    EXPECT_EQ(p->guideMode, 2);
    EXPECT_EQ(p->getLocalZOrder(), overHud());
    expectPictures(
        p, "violent_icon_guide.png", "violent_unlock.png", "violent_unlock_word.png", "system_unlock_%d.png");
    ASSERT_EQ(p->skill_GetIcon->getChildrenCount(), 1u) << "the flames on the icon";
    e2d::Node* fire = p->skill_GetIcon->getChildren().front();
    const e2d::Size icon = p->skill_GetIcon->getContentSize();
    // The flames sit at fractions of the icon's size: on an icon of 100 by 100 that would be
    // (48.1, 94.2).
    EXPECT_EQ(fire->getPosition(), e2d::Vec2(0.481f * icon.width, 0.942f * icon.height));
    EXPECT_FLOAT_EQ(fire->getScale(), 2.0f);
    // The energy icon's whole group starts hidden and must be fully visible once the fury has
    // landed on it.
    e2d::Node* energyGroup = p->cannonEnergyIcon->getParent();
    EXPECT_FALSE(energyGroup->isVisible());

    runUntilTheFlight(p);
    // The icon shows the same picture as its copy, so it is passed over in the search.
    e2d::Sprite* copy = showing(p, "violent_icon_guide.png", p->skill_GetIcon);
    ASSERT_NE(copy, nullptr) << "the fury's copy flies on the screen itself";
    EXPECT_EQ(copy->getLocalZOrder(), SkillGetGuide::kFuryCopyZ);
    EXPECT_EQ(copy->getChildrenCount(), 1u) << "with its flames";
    battleSeconds(0.65f);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateSkillAward);
    EXPECT_TRUE(copy->getPosition().fuzzyEquals(in(p, p->cannonEnergyIcon), 0.01f));
    // The fury shrinks to half size on its way, whereas a skill's copy lands at full size.
    EXPECT_FLOAT_EQ(copy->getScale(), 0.5f);
    EXPECT_TRUE(energyGroup->isVisible());
    EXPECT_EQ(energyGroup->getOpacity(), 255);
    EXPECT_EQ(visibleSlots(p), 0);

    runWhile(GameScene::kStateSkillAward, 30);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateEnded);
    seconds(1.0f);
    EXPECT_EQ(resultPanels(), 1);
    EXPECT_EQ(presentation(), p);
}

TEST_F(UnlockRouteTest, OverALevelOutsideItsTableItPresentsNothingAndNeverEnds)
{
    // 113 is level 1-1, which has no unlock at its start, so the battle runs straight away and the
    // screen has to be laid over it by hand.
    startBattle(113);
    ASSERT_EQ(battle()->getGameState(), GameScene::kStateRunning);
    battle()->setGameState(GameScene::kStateUnlockGuide);
    director->getScheduler()->setTimeScale(1.0f);
    auto* p = dynamic_cast<SkillGetGuide*>(screens::openScreenFile("skillGetGuideLayer.sbi"));
    ASSERT_NE(p, nullptr);
    battle()->addChild(p, overHud());
    frame();
    EXPECT_EQ(visibleSlots(p), 0);
    EXPECT_TRUE(shows(p->skill_GetIcon, "skill_1.png")) << "the file's own picture";
    // Four seconds equal the 240 frames the other tests allow for a flight to begin, so a
    // presentation that was going to start would have done so.
    seconds(4.0f);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateUnlockGuide);
    EXPECT_EQ(presentation(), p);
    EXPECT_TRUE(p->skill_GetIcon->isVisible()) << "no flight";
    // Nothing else takes this screen down, so the test removes it itself.
    p->removeFromParentAndCleanup(true);
}

} // namespace
