// The battle's start path by level key and one-time flags: the unlock presentations, the
// face-mask try-outs, the demonstration guide, the mine offer, the start prompts and the worn
// mask, each screen a fixture root that the test ends as the real screen would.
#include <cstdio>
#include <fstream>
#include <functional>

#include "GuideFixture.h"
#include "base/LegacyString.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using guidetest::GuideFixture;
using StartPath = std::vector<int>;

// Starts battles with chosen flags in the user data and checks the states they pass, the screens
// they wait for, and what the start leaves on the HUD and in the data. The flags are set before
// startLevel, which returns at the first state that waits or at the running battle. A test then
// ends each screen itself with endScreen or leaves that to playToTheBattle, while `path` collects
// the states. Prompts are found by tag, 1024 in the HUD and 1025 in the parent of a skill slot,
// and a slot prompt carries its text as user object.
class StartPathTest : public GuideFixture {
protected:
    // The prompt with the tag in the parent, or null.
    static PromptBoxSpr* prompt(e2d::Node* parent, int tag)
    {
        // A null parent, a missing child and a child of another class all give null, so callers
        // check one result.
        return parent ? dynamic_cast<PromptBoxSpr*>(parent->getChildByTag(tag)) : nullptr;
    }
    static std::string userText(e2d::Node* node)
    {
        auto* text = node ? dynamic_cast<e2d::__String*>(node->getUserObject()) : nullptr;
        // A null node or a user object that is no string gives an empty text, so a comparison
        // fails instead of the test crashing.
        return text ? text->getCString() : "";
    }
};

TEST_F(StartPathTest, EachLevelTakesItsPathThroughTheGuidesToTheRunningBattle)
{
    // One stop on the way: the state the battle waits in, the screen it shows there, and the state
    // that the end of the screen sets. The z order over the HUD is written as 0 because overHud()
    // can be asked only once a battle exists.
    struct Wait {
        int state;
        const char* screen;
        int z; // 0: over the HUD
        int next;
    };
    struct Case {
        const char* name;
        int chapter, level, difficulty;
        std::function<void(UserData*)> flags;
        std::vector<Wait> waits;
        StartPath path;
    };
    // In the mine unlock row the battle stops at 15 for the presentation, whose end sets 16. It
    // goes on through 14 to the offer at 6, whose end sets 13, and then runs by way of 10 to 2,
    // the running state.
    const Case cases[] = {
        {"a level without guides", 1, 1, 3, [](UserData*) {}, {}, {27, 16, 14, 13, 10, 2}},
        // The host's end sets 14 from its timeline, and the battle acts on it in the same frame.
        {"the demonstration level 1-1", 1, 1, 1, [](UserData*) {}, {{9, "GuideLayer_BG", 999, 14}},
            {27, 16, 9, 13, 10, 2}},
        {"the mine unlock, then the mine offer", 1, 3, 1, [](UserData* d) { d->setMineUnlockGuideState(1); },
            {{15, "SkillGetGuide", 0, 16}, {6, "BuyMineLayer", 998, 13}}, {27, 15, 16, 14, 6, 13, 10, 2}},
        {"the mine offer once mines are unlocked", 2, 4, 1, [](UserData* d) { d->setMineUnlockGuideState(2); },
            {{6, "BuyMineLayer", 998, 13}}, {27, 16, 14, 6, 13, 10, 2}},
        {"the double-speed unlock", 1, 6, 1, [](UserData* d) { d->setDoubleSpeedUnlockGuideState(1); },
            {{15, "SkillGetGuide", 0, 16}}, {27, 15, 16, 14, 13, 10, 2}},
        {"a try-out mask not owned", 1, 7, 1, [](UserData* d) { d->setFaceMaskState(5, UserData::kMaskUnowned); },
            {{15, "FaceMaskTryOutGuide", 999, 16}}, {27, 15, 16, 14, 13, 10, 2}},
        {"a try-out mask already owned", 2, 6, 1, [](UserData* d) { d->setFaceMaskState(18, UserData::kMaskNew); }, {},
            {27, 16, 14, 13, 10, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data()->init();
        // Set before the case's own flags, so that a case can replace it. At 1 the levels 1-6, 1-7
        // and 2-6 get no mine offer, while the 2-4 case raises it to 2 and gets one.
        data()->setMineUnlockGuideState(1);
        c.flags(data());
        startLevel(c.chapter, c.level, c.difficulty);
        for (const Wait& w : c.waits) {
            ASSERT_EQ(battle->getGameState(), w.state);
            if (std::string(w.screen) == "GuideLayer_BG") {
                GuideLayer_BG* h = host();
                ASSERT_NE(h, nullptr);
                EXPECT_EQ(h->getLocalZOrder(), w.z);
                EXPECT_TRUE(isRegistered(h->skipGuide)) << "the HUD's buttons go to the host";
                EXPECT_FALSE(isRegistered(hud()->quitGame));
            } else {
                e2dtest::StandInScreen* s = screen(w.screen);
                ASSERT_NE(s, nullptr) << w.screen;
                EXPECT_EQ(s->getLocalZOrder(), w.z ? w.z : overHud()) << w.screen;
                EXPECT_EQ(s->buttonsTaken, 1) << w.screen << ": the HUD's buttons go to the screen";
            }
            // The battle waits for the screen.
            frames(30);
            EXPECT_EQ(battle->getGameState(), w.state);
            // A presentation over the HUD has the battle's dim between them while it waits.
            const bool presentation = std::string(w.screen) == "SkillGetGuide";
            if (presentation) {
                EXPECT_EQ(battle->getDimOverlay()->getLocalZOrder(), overHud());
                EXPECT_EQ(battle->getDimOverlay()->getOpacity(), 255);
            }
            // For the demonstration host the next state is not used: endScreen skips the guide and
            // the host sets the state itself when it closes.
            endScreen(w.screen, w.next);
            if (presentation) {
                frames(30);
                // The dim must drop below the HUD and turn clear again, or it would cover the
                // battle that now goes on.
                EXPECT_LT(battle->getDimOverlay()->getLocalZOrder(), GameScene::kHudZ) << "back under the HUD";
                EXPECT_EQ(battle->getDimOverlay()->getOpacity(), 0);
            }
        }
        // Compared after the last wait, so a state too many, too few or out of order fails the
        // case. Repeats do not matter, since note() adds a state only when it differs from the
        // last one.
        EXPECT_EQ(path, c.path);
        EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning);
        EXPECT_FLOAT_EQ(
            director->getScheduler()->getTimeScale(), battle->getSlowActionScale() * battle->getGameSpeedScale());
        scene->removeAllChildren();
    }
}

TEST_F(StartPathTest, TheUnlockFlagsAreSetBeforeTheirScreenShowsAndNotShownAgain)
{
    data()->setMineUnlockGuideState(1);
    startLevel(1, 3, 1);
    // The presentation is still open here, so the flag was moved from 1 to 2 at its showing and
    // not at its end.
    EXPECT_EQ(data()->getMineUnlockGuideState(), 2);
    EXPECT_EQ(opened("SkillGetGuide"), 1);
    // The battle is dropped without ending the presentation, yet the next start must not show it
    // again.
    scene->removeAllChildren();
    // The next start goes straight on to the mine offer.
    startLevel(1, 3, 1);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateMineOffer);
    // The count of opened screens runs on over both starts, so 1 means that the second start
    // opened none.
    EXPECT_EQ(opened("SkillGetGuide"), 1);
}

TEST_F(StartPathTest, Level211AddsThreeAutoAimUsesOnceAndThePromptThenRetiresIt)
{
    data()->setAutofireUnlockGuideState(1);
    data()->setAutoAttackGuideState(1);
    // At 1 no mine offer comes between the unlock and the running battle.
    data()->setMineUnlockGuideState(1);
    data()->setAutoSightCount(4);

    startLevel(2, 1, 1);
    ASSERT_EQ(battle->getGameState(), GameScene::kStateUnlockGuide);
    // The 4 uses set above plus the 3 of the unlock, added while its screen still waits. Both
    // later starts must leave the count at 7.
    EXPECT_EQ(data()->getAutoSightCount(), 7);
    EXPECT_EQ(data()->getAutofireUnlockGuideState(), 2);
    endScreen("SkillGetGuide", GameScene::kStateDemonstrationCheck);
    ASSERT_EQ(battle->getGameState(), GameScene::kStateRunning);
    PromptBoxSpr* shown = prompt(hud(), 1024);
    ASSERT_NE(shown, nullptr) << "the auto-attack prompt";
    EXPECT_TRUE(shown->isVisible());
    // The flag goes from 1 to 2 with the start that shows the prompt, to 3 with the next start,
    // and stays there.
    EXPECT_EQ(data()->getAutoAttackGuideState(), 2);
    // Under the button, clear of the top row's controls.
    const e2d::Rect box = screens::shownExtent(shown);
    EXPECT_NEAR(box.getMidX(), screens::worldBox(hud()->autoFireBtn).getMidX(), 1.0f);
    // y grows upwards, so the top edge of the prompt has to lie below the bottom of the top band.
    EXPECT_LT(box.getMaxY(), hud()->topBandBottom());
    scene->removeAllChildren();

    // The second start: no unlock, no prompt, and the prompt's flag moves on.
    startLevel(2, 1, 1);
    // Reached by startLevel alone: with the unlock flag at 2 there is no screen to end.
    EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning);
    EXPECT_EQ(prompt(hud(), 1024), nullptr);
    EXPECT_EQ(data()->getAutoSightCount(), 7);
    EXPECT_EQ(data()->getAutoAttackGuideState(), 3);
    scene->removeAllChildren();

    // Later starts change nothing.
    startLevel(2, 1, 1);
    EXPECT_EQ(prompt(hud(), 1024), nullptr);
    EXPECT_EQ(data()->getAutoAttackGuideState(), 3);
    EXPECT_EQ(data()->getAutoSightCount(), 7);
}

TEST_F(StartPathTest, TheSkillPromptsWaitOverTheirSlotsAndTheSpeedPromptShowsAtOnce)
{
    struct Case {
        int chapter, level;
        std::function<void(UserData*)> flag;
        std::function<int(UserData*)> read;
        const char* what;
        // A pointer to member, because the HUD does not exist when the table is built. Each pass
        // applies it to the HUD of its own battle.
        e2d::Sprite* HudLayer::*slot;
        float delay;
    };
    // Text and slot share a number that runs against the skill's: the flag of skill 2 belongs to
    // slot 4 and the flag of skill 4 to slot 2.
    const Case cases[] = {
        {1, 2, [](UserData* d) { d->setUserSkill2GuideState(1); },
            [](UserData* d) { return d->getUserSkill2GuideState(); }, "4", &HudLayer::skilItem4, 8.0f},
        {1, 5, [](UserData* d) { d->setUserSkill3GuideState(1); },
            [](UserData* d) { return d->getUserSkill3GuideState(); }, "3", &HudLayer::skilItem3, 28.0f},
        {2, 3, [](UserData* d) { d->setUserSkill4GuideState(1); },
            [](UserData* d) { return d->getUserSkill4GuideState(); }, "2", &HudLayer::skilItem2, 25.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        data()->init();
        data()->setMineUnlockGuideState(1);
        c.flag(data());
        startLevel(c.chapter, c.level, 1);
        // Ends whatever guides the level opens first, so that the cases need not list them.
        playToTheBattle();
        ASSERT_EQ(battle->getGameState(), GameScene::kStateRunning);
        EXPECT_EQ(c.read(data()), 2);
        e2d::Sprite* slot = hud()->*c.slot;
        PromptBoxSpr* shown = prompt(slot->getParent(), 1025);
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(userText(shown), c.what);
        EXPECT_EQ(shown->getLocalZOrder(), 10);
        EXPECT_FLOAT_EQ(shown->getPositionX(), slot->getPositionX());
        // Prompt and slot have the same parent, so their positions compare directly. For a slot
        // 100 high the prompt sits 40 above the slot's position.
        EXPECT_FLOAT_EQ(shown->getPositionY(), slot->getPositionY() + 0.4f * slot->getContentSize().height);
        // The bubble stands on the button it points at, whole inside the design area.
        const e2d::Rect bubble = screens::shownExtent(shown);
        const e2d::Rect button = screens::shownExtent(slot);
        EXPECT_GE(bubble.getMinY(), button.getMaxY() - 0.01f);
        EXPECT_GE(bubble.getMinX(), 0.0f);
        EXPECT_LE(bubble.getMaxX(), 1136.0f);
        EXPECT_FALSE(shown->isVisible());
        battle->setGameState(GameScene::kStatePaused); // held still: only its wait runs
        // Checks half a second on either side of the delay: for 8 seconds the prompt is still
        // hidden after 7.5 and visible after 8.5. seconds() divides by the scheduler's time scale,
        // so the wait is counted in battle time at any game speed.
        seconds(c.delay - 0.5f);
        EXPECT_FALSE(shown->isVisible());
        seconds(1.0f);
        EXPECT_TRUE(shown->isVisible());
        scene->removeAllChildren();
    }

    data()->init();
    data()->setGameSpeedLevelGuideState(1);
    // At 2 the double-speed presentation counts as shown, so level 1-6 starts without a stop and
    // the speed prompt can be checked right away.
    data()->setDoubleSpeedUnlockGuideState(2);
    startLevel(1, 6, 1);
    ASSERT_EQ(battle->getGameState(), GameScene::kStateRunning);
    PromptBoxSpr* speed = prompt(hud(), 1024);
    ASSERT_NE(speed, nullptr);
    EXPECT_TRUE(speed->isVisible());
    EXPECT_EQ(data()->getGameSpeedLevelGuideState(), 2);
}

TEST_F(StartPathTest, ALentMaskIsWornWithItsPromptAfterItsDelayUnlessItIsOwned)
{
    // `what` is the text expected on the prompt. Null marks the case of an owned mask, for which
    // neither a try-out screen nor a prompt may appear.
    struct Case {
        int chapter, level, mask, state;
        const char* what;
        float delay;
    };
    // The text is not always the mask's number: mask 18 has "12", 17 has "11" and 16 has "10",
    // while mask 5 has "5". The last row repeats level 1-7 with mask 5 in state 3 and expects no
    // prompt.
    const Case cases[] = {{1, 7, 5, 1, "5", 18.0f}, {2, 6, 18, 2, "12", 28.0f}, {3, 6, 17, 1, "11", 40.0f},
        {4, 6, 16, 2, "10", 18.0f}, {1, 7, 5, 3, nullptr, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        data()->init();
        data()->setFaceMaskState(c.mask, c.state);
        startLevel(c.chapter, c.level, 1);
        EXPECT_EQ(battle->getGameState() == GameScene::kStateUnlockGuide, c.what != nullptr);
        if (battle->getGameState() == GameScene::kStateUnlockGuide) {
            EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskID(), c.mask);
        }
        playToTheBattle();
        ASSERT_EQ(battle->getGameState(), GameScene::kStateRunning);
        // Holds for the owned mask too, which is worn without a try-out screen.
        EXPECT_EQ(battle->getFaceMaskID(), c.mask);
        e2d::Sprite* mask = battle->faceMaskSprite();
        ASSERT_NE(mask, nullptr);
        EXPECT_TRUE(mask->isVisible());
        EXPECT_TRUE(shows(mask, ("mask_dress_face_" + std::to_string(c.mask) + ".png").c_str()));
        PromptBoxSpr* shown = prompt(hud()->skilItem1->getParent(), 1025);
        if (!c.what) {
            EXPECT_EQ(shown, nullptr) << "an owned mask has no prompt";
            scene->removeAllChildren();
            // The rest of the pass reads the prompt, which is null here. The scene is emptied
            // first because this skips the clean-up at the end of the loop.
            continue;
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(userText(shown), c.what);
        EXPECT_FALSE(shown->isVisible());
        battle->setGameState(GameScene::kStatePaused);
        // The same window around the delay as for the skill prompts: with 40 seconds, hidden at
        // 39.5 and visible at 40.5.
        seconds(c.delay - 0.5f);
        EXPECT_FALSE(shown->isVisible());
        seconds(1.0f);
        EXPECT_TRUE(shown->isVisible());
        scene->removeAllChildren();
    }
}

TEST_F(StartPathTest, WithoutAMaskTheHeroWearsNoneAndTheStartBubbleShows)
{
    // Level 1-1 at difficulty 3 opens no guide, so startLevel alone reaches the running battle.
    startLevel(1, 1, 3);
    ASSERT_EQ(battle->getGameState(), GameScene::kStateRunning);
    ASSERT_NE(battle->faceMaskSprite(), nullptr);
    // The mask sprite exists even without a mask and is merely hidden.
    EXPECT_FALSE(battle->faceMaskSprite()->isVisible());
    EXPECT_EQ(childrenTagged(battle, GameScene::kTalkTag).size(), 1u);
}

TEST_F(StartPathTest, AGuideWhoseFileCannotBeReadAddsNothingAndTheBattleWaits)
{
    // The fixture's file is no scene file (the pack's own would be read in its absence).
    std::ofstream(folder.path() + "/GuideLayer_BG_1.sbi", std::ios::binary | std::ios::trunc) << "not a scene file";
    // The stream above is a temporary that closes at the end of its statement, so the bad file is
    // complete before the battle reads it. Difficulty 1 is needed, as it leads level 1-1 into the
    // demonstration.
    startLevel(1, 1, 1);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateDemonstration);
    const std::size_t children = battle->getChildrenCount();
    frames(60);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateDemonstration);
    EXPECT_EQ(host(), nullptr);
    // Fewer children are accepted, since the battle may drop some of its own in 60 frames, but the
    // failed guide must not add one.
    EXPECT_LE(battle->getChildrenCount(), children);
}

} // namespace
