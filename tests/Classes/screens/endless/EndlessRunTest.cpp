// Both endless battles on real runs: the set-up's counters and seeded wave counter, the run's
// start (the plans of the saved count, the skill buttons), the worn mask's level and the
// snowball boss, the strict time-out, the end of a run with its booking truncated once, and
// the snowball mode's field clearing.
#include "EndlessFixture.h"
#include "label/Label.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "screens/SkillBtn.h"

namespace {

using endlesstest::kAirForce;
using endlesstest::kSnowBall;
using endlesstest::modeName;

// Puts endless battles into chosen states and checks what the next steps make of them. startRun()
// plays a battle up to a given state, the test then writes the HUD, the mask or the state by hand,
// and runner->step() carries out the transition; the step from lost to ended books the HUD's
// counters and opens the result panel. Saved user data and collected reports outlive endRun(), so
// a test that compares them sets or clears them per case. frame() serves where the panel's labels
// must catch up.
class EndlessRunTest : public endlesstest::EndlessFixture {
protected:
    // The last analytics line of the reward, or "" when there is none.
    static std::string lastReward()
    {
        const std::string text = analytics();
        const size_t at = text.rfind("夺宝掉落钻石");
        if (at == std::string::npos)
            return "";
        // Cuts out the line around the marker. In "a\nX b\n" with the marker X at 2, begin is 1
        // and end is 5, so substr(2, 3) gives "X b". A marker in the first line finds no newline
        // before it and starts at 0; without a closing newline the length overshoots and substr
        // stops at the text's end.
        const size_t begin = text.rfind('\n', at);
        const size_t end = text.find('\n', at);
        return text.substr(
            begin == std::string::npos ? 0 : begin + 1, end - (begin == std::string::npos ? 0 : begin + 1));
    }
    EndLessFaildLayer* panel() const { return onBattle<EndLessFaildLayer>(); }
};

TEST_F(EndlessRunTest, TheSetUpCountsDailySlotFiveAndTask10062AndSeedsTheCounterFromTheSavedCount)
{
    struct Case {
        int type;
        int saved;
        int progressBefore;
        // The slot's state written by the set-up; -1 when none is written.
        int stateAfter;
        const char* firstPlan;
    };
    // The daily state is written just when the progress reaches 2: from 1 it becomes 1, while from
    // 0 or 2 it stays as it was. A negative saved count is kept as it is and still gets the first
    // plan. No case saves -1, the value waveCount() returns for a scene of neither mode, so a
    // match also proves the scene's type.
    const Case cases[] = {
        {kSnowBall, 0, 1, 1, "CheckPointInfo_Endless_1"},
        {kSnowBall, 10, 2, -1, "CheckPointInfo_Endless_3"},
        {kSnowBall, -3, 0, -1, "CheckPointInfo_Endless_1"},
        {kAirForce, 0, 1, 1, "CheckPointInfo_HitAirForce_1"},
        {kAirForce, 10, 2, -1, "CheckPointInfo_HitAirForce_4"},
        {kAirForce, -9, 0, -1, "CheckPointInfo_HitAirForce_1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(modeName(c.type)) + " saved " + std::to_string(c.saved));
        setSavedCount(c.type, c.saved);
        setDaily("dailyTask_Progress_%d", c.progressBefore);
        // 7 serves as a mark: finding it again after the set-up shows that no state was written.
        setDaily("dailyTask_State_%d", 7);
        reports.clear();
        // Stops at state 13, before the run is under way, so the values read below are the
        // set-up's own.
        startRun(c.type, 13);
        EXPECT_EQ(daily("dailyTask_Progress_%d"), c.progressBefore + 1);
        EXPECT_EQ(daily("dailyTask_State_%d"), c.stateAfter == -1 ? 7 : c.stateAfter);
        // Read from the trace, which records from the runner's start; the listener that fills the
        // reports is installed after start() has returned.
        EXPECT_EQ(traced("\"udid\":10062,\"value\":1"), 1);
        EXPECT_EQ(waveCount(), c.saved);
        EXPECT_EQ(GameConfig::getInstance()->getEndlessWaveCount(), c.saved);
        EXPECT_EQ(battle()->getGameMode(), c.type);
        EXPECT_TRUE(battle()->getIsEndlessMode());
        EXPECT_EQ(planClass(battle()->getMonsterRefreshInfo()), c.firstPlan) << "the plan of the saved count";
        if (c.type == kAirForce) {
            EXPECT_FLOAT_EQ(battle()->getHitAirForceModeAddMonsterDelay(), 8.0f);
        }
        EXPECT_EQ(savedCount(c.type), c.saved) << "the set-up never changes the saved count";
        endRun();
    }
}

TEST_F(EndlessRunTest, TheAirForceModeOffersOnlySkillFourAndTheRunsStartTakesTheMaskButtonAway)
{
    for (int skill4 : {0, 1}) {
        SCOPED_TRACE(skill4);
        data()->setUserSkill2Level(3);
        data()->setUserSkill3Level(3);
        data()->setUserSkill4Level(skill4);
        startRun(kAirForce);
        std::vector<SkillBtn*> own;
        // Tag 4 marks the face-mask button, which is left out so that the count covers the skill
        // buttons alone.
        for (e2d::Ref* object : *battle()->getSkillBtnArray())
            if (auto* button = dynamic_cast<SkillBtn*>(object); button && button->getTag() != 4)
                own.push_back(button);
        // Skills 2 and 3 stand at level 3 and still bring no button, so the count equals skill 4's
        // level here: 0 or 1.
        ASSERT_EQ(own.size(), static_cast<size_t>(skill4));
        if (skill4) {
            EXPECT_EQ(own[0]->getSkillID(), 2);
            EXPECT_FLOAT_EQ(own[0]->getBaseCoolDownTime(), 45.0f);
            // The button takes its place from the fourth marker but hangs under the second
            // marker's parent; the markers themselves are hidden even when no button is offered.
            EXPECT_EQ(own[0]->getPosition(), hud()->skilItem4->getPosition());
            EXPECT_EQ(own[0]->getParent(), hud()->skilItem2->getParent());
        }
        for (e2d::Sprite* marker : {hud()->skilItem1, hud()->skilItem2, hud()->skilItem3, hud()->skilItem4})
            EXPECT_FALSE(marker->isVisible());
        endRun();
    }

    // A new start of the run resets every button and takes the face-mask button (tag 4) away.
    data()->setUserSkill4Level(2);
    startRun(kAirForce);
    auto* own = dynamic_cast<SkillBtn*>(battle()->getSkillBtnArray()->getObjectAtIndex(0));
    ASSERT_NE(own, nullptr);
    // The RefPtr keeps the button alive after the battle drops it, so its parent can still be read
    // below.
    e2d::RefPtr<SkillBtn> mask(SkillBtn::create());
    mask->initSkillBtn(
        e2d::__String::create("progressBar_SkillImg.png"), e2d::__String::create("person_skill_4.png"), 1, 20.0f, 5);
    // The button goes both into the node tree, with tag 4, and into the battle's array, since the
    // run's start has to take it out of both.
    own->getParent()->addChild(mask.get(), 0, 4);
    battle()->getSkillBtnArray()->addObject(mask.get());
    // Leaves the button in the middle of a cool-down: timer, shortened time, a child with tag 1
    // and a part-filled shade. The restart must undo each of these, bringing the time back from 3
    // to the base 45.
    own->setCoolDownTimer(12.0f);
    own->setCoolDownTime(3.0f);
    own->addChild(e2d::Sprite::create(), 0, 1);
    own->getCoolDownShade()->setPercentage(60.0f);
    battle()->setGameState(GameScene::kStateGuideStart);
    runner->step();
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateBeforeStart);
    EXPECT_FLOAT_EQ(own->getCoolDownTimer(), 0.0f);
    EXPECT_FLOAT_EQ(own->getCoolDownTime(), 45.0f);
    EXPECT_EQ(own->getChildByTag(1), nullptr);
    EXPECT_FLOAT_EQ(own->getCoolDownShade()->getPercentage(), 0.0f);
    EXPECT_EQ(mask->getParent(), nullptr);
    EXPECT_EQ(battle()->getSkillBtnArray()->count(), 1);
}

TEST_F(EndlessRunTest, TheWornMasksLevelIsReadAtTheStartAndOnlyTheSnowballModeBringsItsBoss)
{
    data()->setFaceMaskID(3);
    data()->setFaceMaskLevel(3, 2);
    for (int type : {kSnowBall, kAirForce}) {
        SCOPED_TRACE(modeName(type));
        startRun(type, 13);
        // Wiped after startRun(), so that the values found after the step were read by that step
        // and are not left over from the set-up.
        battle()->setFaceMaskLevel(0);
        battle()->setFaceMaskLevelDTO(nullptr);
        runner->step();
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateStartPrompts);
        EXPECT_EQ(battle()->getFaceMaskLevel(), 2);
        auto* masks = GameConfig::getInstance()->getFaceMaskInfoDic();
        auto* record = dynamic_cast<FaceMaskInfoDTO*>(masks->objectForKey("3"));
        ASSERT_NE(record, nullptr);
        // Compares pointers: the battle holds the very record of mask "3", level "2", from the
        // configuration, not an equal copy.
        EXPECT_EQ(battle()->getFaceMaskLevelDTO(), record->getFaceMaskLevelDic()->objectForKey("2"));
        int bosses = 0;
        for (e2d::Ref* monster : *battle()->getMonsterArray())
            bosses += dynamic_cast<MonsterBoss_SnowBall*>(monster) != nullptr;
        EXPECT_EQ(bosses, type == kSnowBall ? 1 : 0);
        frames(60);
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning) << "the start prompts lead into the run";
        endRun();
    }
}

TEST_F(EndlessRunTest, TheTimeCheckIsStrictAndOnlyATimeOutRaisesTheSavedCount)
{
    struct Case {
        int type;
        bool timeOut;
    };
    for (const Case& c :
        {Case{kSnowBall, true}, Case{kSnowBall, false}, Case{kAirForce, true}, Case{kAirForce, false}}) {
        SCOPED_TRACE(std::string(modeName(c.type)) + (c.timeOut ? " time-out" : " line"));
        setSavedCount(c.type, 4);
        startRun(c.type);
        if (c.timeOut) {
            hud()->modeTimeLeft = 0.0f;
            // The battle's own step counts the timer down but stands still in a frame whose due
            // shot finds no target: the frame after the timer is exactly 0 runs all the same.
            runner->step();
            EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning)
                << "a time left of exactly 0 runs one more frame";
            // Written outright, so the check below sees a negative time whether or not the step
            // before counted any off.
            hud()->modeTimeLeft = -0.001f;
            runner->step();
            EXPECT_EQ(battle()->getGameState(), GameScene::kStateLost);
        } else {
            // The battle's monster check ends the run when a monster passes the line.
            battle()->setGameState(GameScene::kStateLost);
        }
        // The count goes from 4 to 5 already in the step that finds the time out, one step before
        // the booking; a broken line leaves it at 4.
        EXPECT_EQ(savedCount(c.type), c.timeOut ? 5 : 4);
        runner->step();
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateEnded);
        EXPECT_NE(panel(), nullptr);
        // Further frames in the ended state must not raise the count or end the run a second time.
        frames(30);
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateEnded) << "the run stays ended";
        EXPECT_EQ(savedCount(c.type), c.timeOut ? 5 : 4);
        endRun();
    }
}

TEST_F(EndlessRunTest, TheEndOfARunBooksGoldWithTheMasksBonusTruncatedOnceAndTheDiamonds)
{
    struct Case {
        int type;
        int mask;
        const char* entry;
        const char* percent;
        int gold, diamonds;
        // What the purse and the endless totals gain, what the main tasks receive, and the
        // panel's bonus line.
        int goldBooked;
        float taskValue;
        const char* bonusShown;
    };
    // A bonus needs the right mask together with the right property: "1" counts for mask 3 but not
    // for 4, 23 or no mask, and mask 17 gets nothing from an empty record. With 99 gold and 20
    // percent the bonus is 19.8: the tasks receive 118.8, the purse 118, and the panel shows "x
    // 19".
    const Case cases[] = {
        {kAirForce, 3, "1", "10", 250, 3, 275, 275.0f, "x 25"},
        {kSnowBall, 3, "1", "10", 250, 3, 275, 275.0f, "x 25"},
        {kSnowBall, 16, "4", "15", 10, 0, 11, 11.5f, "x 1"},
        {kAirForce, 17, "4", "15", 10, 2, 11, 11.5f, "x 1"},
        {kSnowBall, 18, "3", "20", 99, 1, 118, 118.8f, "x 19"},
        {kAirForce, 19, "2", "5", 200, 0, 210, 210.0f, "x 10"},
        {kSnowBall, 23, "1", "50", 200, 4, 200, 200.0f, "x 0"},
        {kAirForce, 4, "1", "50", 200, 4, 200, 200.0f, "x 0"},
        {kSnowBall, 0, "1", "50", 200, 4, 200, 200.0f, "x 0"},
        {kSnowBall, 17, "", "", 100, 1, 100, 100.0f, "x 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(modeName(c.type)) + " mask " + std::to_string(c.mask));
        data()->setUserMoney(1000);
        data()->setUserDiamond(40);
        data()->setMoneyBySnowBallMode(500);
        data()->setDiamondBySnowBallMode(7);
        startRun(c.type);
        // Set once the run is going, because the run's start reads the worn mask's level and
        // record itself and would replace these.
        battle()->setFaceMaskID(c.mask);
        battle()->setFaceMaskLevelDTO(maskLevel(c.entry, c.percent));
        hud()->setAddGold(c.gold);
        hud()->setAddDiamond(c.diamonds);
        // Drops the reports made while the run was starting, so the size check below counts the
        // booking's alone.
        reports.clear();
        battle()->setGameState(GameScene::kStateLost);
        runner->step();

        // With 10 gold and 15 percent the sum is 11.5, so the purse goes from 1000 to 1011 and the
        // endless total from 500 to 511.
        EXPECT_EQ(data()->getUserMoney(), 1000 + c.goldBooked);
        EXPECT_EQ(data()->getUserDiamond(), 40 + c.diamonds);
        EXPECT_EQ(data()->getMoneyBySnowBallMode(), 500 + c.goldBooked);
        EXPECT_EQ(data()->getDiamondBySnowBallMode(), 7 + c.diamonds);
        const std::string reward = lastReward();
        EXPECT_NE(reward.find("\"amount\":" + std::to_string(c.diamonds) + ".0"), std::string::npos)
            << "reported even for 0 diamonds: " << reward;
        // The four tasks receive the sum before truncation, 11.5 where the purse gains 11, and
        // each of them exactly once.
        for (int task : {10026, 10027, 10028, 10029}) {
            ASSERT_EQ(reported(task).size(), 1u) << task;
            EXPECT_FLOAT_EQ(reported(task)[0], c.taskValue) << task;
        }
        // Cleared by the booking, so the collected amounts must be read from the panel afterwards.
        EXPECT_EQ(hud()->getAddGold(), 0);
        EXPECT_EQ(hud()->getAddDiamond(), 0);

        EndLessFaildLayer* result = panel();
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->getLocalZOrder(), 998);
        // The panel's gold is the HUD's amount without the bonus, which has a line of its own.
        EXPECT_FLOAT_EQ(result->goldCount, static_cast<float>(c.gold));
        EXPECT_FLOAT_EQ(result->diamondCount, static_cast<float>(c.diamonds));
        // The counts are set in the step itself, while the labels take their text in the panel's
        // next frame.
        frame();
        EXPECT_EQ(result->goldLab->getString(), "x " + std::to_string(c.gold));
        EXPECT_EQ(result->additionGoldLab->getString(), c.bonusShown);
        EXPECT_EQ(result->diamondLab->getString(), "x " + std::to_string(c.diamonds));
        endRun();
    }
}

TEST_F(EndlessRunTest, WithAHudThatIsNoHudLayerTheTimeNeverEndsTheRunAndTheEndBooksNothing)
{
    for (int type : {kSnowBall, kAirForce}) {
        SCOPED_TRACE(modeName(type));
        data()->setUserMoney(1000);
        startRun(type);
        hud()->setAddGold(300);
        // A time of -5 would end the run at the next step. The plain layer therefore has to
        // replace the HUD before any frame runs, and this must be written while hud() still gives
        // the real one.
        hud()->modeTimeLeft = -5.0f;
        e2d::Layer* plain = e2d::Layer::create();
        battle()->addChild(plain);
        battle()->setHud(plain);
        frames(3);
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateRunning);
        // A time-out would have raised the count to 1.
        EXPECT_EQ(savedCount(type), 0);
        // The whole log is kept and compared after the end, so a reward line of any amount would
        // show.
        const std::string rewards = analytics();
        battle()->setGameState(GameScene::kStateLost);
        runner->step();
        EXPECT_EQ(battle()->getGameState(), GameScene::kStateEnded);
        EndLessFaildLayer* result = panel();
        // The panel opens even without a HUD to read, with its gold left at 0.
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->goldCount, 0.0f);
        EXPECT_EQ(data()->getUserMoney(), 1000);
        EXPECT_EQ(analytics(), rewards) << "no reward is reported";
        endRun();
    }
}

TEST_F(EndlessRunTest, AnEndedRunStandsStillWithThePanelHoldingTheButtons)
{
    for (int type : {kSnowBall, kAirForce}) {
        SCOPED_TRACE(modeName(type));
        startRun(type);
        // The snowball mode has its boss from the start, but the air-force mode begins with no
        // boss, so a monster is awaited; without one the position check would pass with nothing to
        // compare.
        for (int n = 0; n < 600 && battle()->getMonsterArray()->count() == 0; ++n)
            frame();
        ASSERT_GT(battle()->getMonsterArray()->count(), 0);
        // The time scale belongs to the director and outlasts the battle, so the end of a run has
        // to bring a sped-up game back to 1.
        director->getScheduler()->setTimeScale(2.2f);
        battle()->setGameState(GameScene::kStateLost);
        runner->step();
        EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
        // Taken after the step that ended the run, so only movement in the ended state would count
        // as a difference.
        std::vector<std::pair<e2d::Node*, e2d::Vec2>> at;
        for (e2d::Ref* object : *battle()->getMonsterArray())
            if (auto* monster = dynamic_cast<e2d::Node*>(object))
                at.emplace_back(monster, monster->getPosition());
        frames(60);
        for (const auto& [monster, position] : at)
            EXPECT_EQ(monster->getPosition(), position) << "paused";
        EndLessFaildLayer* result = panel();
        ASSERT_NE(result, nullptr);
        tap(result->backToMenuBtn);
        EXPECT_EQ(result->leaveChoice, EndLessFaildLayer::kBackToMenu) << "the panel took the buttons";
        endRun();
        // The tap has set the panel's way out going. endRun() has cleared the stepper by now, so
        // these frames pass without touching the runner it dropped.
        frames(90);
    }
}

TEST_F(EndlessRunTest, TheSnowballModesStateEightClearsTheFieldAndStartsTheRunAgain)
{
    startRun(kSnowBall);
    // Fires a shot by hand so that the cannonball list has something to clear.
    battle()->fireBulletSelector();
    ASSERT_GT(battle()->getMonsterArray()->count(), 0) << "the snowball boss";
    ASSERT_GT(battle()->getCannonBallArray()->count(), 0);
    // Holds a reference to each node, which keeps it valid after the lists let go and lets the
    // test check that it also left the node tree.
    std::vector<e2d::RefPtr<e2d::Node>> field;
    for (e2d::__Array* list : {battle()->getMonsterArray(), battle()->getCannonBallArray()})
        for (e2d::Ref* object : *list)
            field.emplace_back(dynamic_cast<e2d::Node*>(object));
    battle()->setGameState(GameScene::kStateWon);
    runner->step();
    // The clearing and the move to the guide state happen in one step; the next step goes on to
    // the run's start.
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateGuideStart);
    EXPECT_EQ(battle()->getMonsterArray()->count(), 0);
    EXPECT_EQ(battle()->getCannonBallArray()->count(), 0);
    for (const auto& node : field)
        EXPECT_EQ(node->getParent(), nullptr);
    runner->step();
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateBeforeStart) << "the run's start follows";

    // State 6 waits: nothing moves on (the runner, which plays the mine screen's part there,
    // steps aside).
    stepper = nullptr;
    battle()->setGameState(GameScene::kStateMineOffer);
    // Read after the state is set, so the 30 frames that follow must leave the battle's clock
    // exactly here.
    const float clock = battle()->getBattleTime();
    frames(30);
    EXPECT_EQ(battle()->getGameState(), GameScene::kStateMineOffer);
    EXPECT_FLOAT_EQ(battle()->getBattleTime(), clock);
}

} // namespace
