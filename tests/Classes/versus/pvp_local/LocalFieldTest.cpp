// The local field of an online battle: its states from creation to running, the chain of online
// plans, the monsters the opponent sends, the cannon-angle events, the two progress bars, the
// result handshake with the opponent and the freeze on a lost connection.
#include <cmath>
#include <typeinfo>

#include <gtest/gtest.h>

#include "PvpLocalFixture.h"
#include "battle/Cannon.h"
#include "screens/PauseLayer.h"
#include "shell/AppDelegate.h"
#include "toolkit/ScreenSupport.h"
#include "versus/HudLayer_Battle_1P.h"
#include "versus/PVPResultLayer.h"
#include "waves/CheckPointInfo/CheckPointInfo_PVP_1.h"
#include <string>

namespace {

using pvplocal::PvpLocalFixture;

// Runs the online battle's local field frame by frame and compares its state, monsters, HUD and
// outgoing events with what each moment should give. openField leaves the field in its opening
// states, startField carries it on to the running one. What the field tells the opponent is read
// from the record of senders(); what the opponent sends comes in through session() or the queue of
// sent monsters. GameConfig and GameConfig_Opponent are shared and outlive a field, so tests that
// start several battles reset both before each.
class LocalFieldTest : public PvpLocalFixture { };

TEST_F(LocalFieldTest, PassesTheOpeningStatesInOrderAndBuildsItsTree)
{
    openField();
    EXPECT_EQ(field()->getGameMode(), 2);
    EXPECT_EQ(field()->getWaveCount(), 14);
    EXPECT_EQ(GameConfig::getInstance()->getEndlessWaveCount(), 14);
    EXPECT_TRUE(field()->getIsEndlessMode());
    EXPECT_FLOAT_EQ(field()->moveCannonTimer, 0.2f);
    EXPECT_FALSE(field()->isOpponentShown);

    std::vector<int> states{field()->getGameState()};
    // The state is sampled once a frame, so one that comes and goes within a frame does not enter
    // the list. The frame bound ends the loop when the running state 2 is never reached.
    for (int n = 0; n < 600 && states.back() != 2; ++n) {
        frame();
        if (field()->getGameState() != states.back())
            states.push_back(field()->getGameState());
    }
    // The opening callback sets 7 during a frame's actions; the same frame's update does the
    // plan's set-up and moves on to 13.
    EXPECT_EQ(states, (std::vector<int>{1, 27, 13, 10, 2}));
    EXPECT_NE(dynamic_cast<CheckPointInfo_PVP_1*>(field()->getMonsterRefreshInfo()), nullptr);
    EXPECT_EQ(field()->getGameVSState(), GameScene::kVsLocalField);

    HudLayer_Battle_1P* hud = onlineHud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->getParent(), field());
    EXPECT_EQ(hud->getLocalZOrder(), 950);
    EXPECT_TRUE(hud->monster_get_list->isVisible());
    EXPECT_FALSE(hud->putMonsterListLayer->isVisible());
    EXPECT_FALSE(hud->prompt1p->isVisible());
    EXPECT_TRUE(hud->prompt2p->isVisible());

    auto* mirror = dynamic_cast<GameScene_Battle_2P*>(field()->getOpponentScene());
    ASSERT_NE(mirror, nullptr);
    EXPECT_EQ(mirror->getParent(), field());
    EXPECT_EQ(mirror->getLocalZOrder(), 900);
    // The opponent's mirror exists from the start but stays hidden until it is asked for.
    EXPECT_FALSE(mirror->isVisible());
    EXPECT_FALSE(field()->isOpponentShown);
}

// The online battle's HUD is no single-player HUD: going to the background and back leaves
// the running field running, with no pause screen.
TEST_F(LocalFieldTest, GoingToTheBackgroundDoesNotPauseTheOnlineBattle)
{
    startField();
    ASSERT_EQ(director->getRunningScene(), field()->getParent()) << "the field is a root of the running scene";
    AppDelegate app;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    // Half a second of frames, so a pause screen that opened late would be seen too.
    frames(30);
    EXPECT_EQ(field()->getGameState(), GameScene::kStateRunning);
    EXPECT_EQ(fieldChild<PauseLayer>(), nullptr);
}

TEST_F(LocalFieldTest, TheLoadingScreenOpensTheLocalFieldOnceTheOpponentsLevelsAreIn)
{
    e2d::Scene* loading = LoadingView::scene();
    auto* view = dynamic_cast<LoadingView*>(loading->getChildren().front());
    ASSERT_NE(view, nullptr);
    // The type is given before the scene runs, since it decides which battle the loader opens; 2
    // is the online one.
    view->setGameType(2);
    director->replaceScene(loading);
    for (int n = 0; n < 600 && !runningRoot<GameScene_Battle_1P>(); ++n)
        frame();
    ASSERT_NE(runningRoot<GameScene_Battle_1P>(), nullptr);
    // The field must be the scene's single root, so nothing of the loading screen may remain
    // beside it.
    EXPECT_EQ(director->getRunningScene()->getChildren().size(), 1u);
}

TEST_F(LocalFieldTest, CountsEveryCreationInDailySlotSixClaimableFromTheFirst)
{
    const struct {
        int progressBefore;
        int stateBefore;
        int progressAfter;
        int stateAfter;
    } cases[] = {{0, 0, 1, 1}, {1, 1, 2, 1}, {3, 0, 4, 0}};
    // The first creation raises progress from 0 to 1 and makes the task claimable. Later ones only
    // count: with progress 3 and state 0 the state stays 0.
    for (const auto& c : cases) {
        store()->setIntegerForKey("dailyTask_Progress_6", c.progressBefore);
        store()->setIntegerForKey("dailyTask_State_6", c.stateBefore);
        // This field never gets a parent, so the RefPtr is what keeps it alive through the checks.
        e2d::RefPtr<GameScene_Battle_1P> made(GameScene_Battle_1P::create());
        ASSERT_TRUE(made);
        EXPECT_EQ(store()->getIntegerForKey("dailyTask_Progress_6"), c.progressAfter) << c.progressBefore;
        EXPECT_EQ(store()->getIntegerForKey("dailyTask_State_6"), c.stateAfter) << c.progressBefore;
        // A field outside a scene gets no cleanup from a parent; the call stops its actions and
        // scheduled updates before the last reference goes.
        made->cleanup();
    }
    // Puts both keys back, so the last row's progress of 4 does not reach later tests.
    store()->setIntegerForKey("dailyTask_Progress_6", 0);
    store()->setIntegerForKey("dailyTask_State_6", UserData::kDailyTaskRunning);
}

TEST_F(LocalFieldTest, RunsAnEndlessChainOfOnlinePlansRaisingTheWaveCounter)
{
    startField();
    GameWaveInfo* first = field()->getMonsterRefreshInfo();
    ASSERT_NE(dynamic_cast<CheckPointInfo_PVP_1*>(first), nullptr);
    EXPECT_EQ(GameConfig::getInstance()->getEndlessWaveCount(), 14);

    e2d::RefPtr<GameWaveInfo> keep(first);
    for (int round = 1; round <= 2; ++round) {
        // A plan without monsters left counts as finished, which makes the field go on to the next
        // one without playing the wave.
        field()->getMonsterRefreshInfo()->getMonsterArray()->removeAllObjects();
        // Holds the old plan alive. If it were freed, the next plan could get the same address,
        // and the pointers would compare equal although the plan had changed.
        e2d::RefPtr<GameWaveInfo> before(field()->getMonsterRefreshInfo());
        // A due shot with nothing to aim at skips a frame's battle step.
        for (int n = 0; n < 3 && field()->getMonsterRefreshInfo() == before; ++n)
            frame();
        EXPECT_NE(field()->getMonsterRefreshInfo(), before) << round;
        EXPECT_NE(dynamic_cast<CheckPointInfo_PVP_1*>(field()->getMonsterRefreshInfo()), nullptr) << round;
        // The counter starts at 14, so the two rounds read 15 and 16.
        EXPECT_EQ(GameConfig::getInstance()->getEndlessWaveCount(), 14 + round);
        // The battle clock starts again with each plan; a few frames after the change it is still
        // close to 0.
        EXPECT_LT(field()->getBattleTime(), 0.1f) << round;
        EXPECT_EQ(field()->getGameState(), GameScene::kStateRunning);
    }
}

TEST_F(LocalFieldTest, SentMonstersWaitForTheRunningStateThenSpawnNumberedAndAnnounced)
{
    openField();
    // The counter holds the last number given out, so the first monster spawned gets 6.
    GameConfig::getInstance()->setRefreshMonsterUDID(5);
    // Three monsters arrive during the opening and the start prompts.
    for (int n = 0; n < 600 && field()->getGameState() != GameScene::kStateWaitingForIris; ++n)
        frame();
    queueSentMonster(90107);
    queueSentMonster(90653);
    for (int n = 0; n < 600 && field()->getGameState() != GameScene::kStateStartPrompts; ++n)
        frame();
    queueSentMonster(90104);
    ASSERT_EQ(field()->getGameState(), GameScene::kStateStartPrompts);
    // Neither spawned nor announced: the three stay in the queue while the field is in its opening
    // states.
    EXPECT_TRUE(monsters().empty());
    EXPECT_TRUE(sent("addMonsterSelector").empty());

    for (int n = 0; n < 600 && field()->getGameState() != GameScene::kStateRunning; ++n)
        frame();
    // One more frame after the state change, so that a running step has taken the queue.
    frame();
    ASSERT_EQ(monsters().size(), 3u);
    const int ids[] = {90107, 90653, 90104};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(monsters()[i]->getMonsterID(), ids[i]);
        // The numbers follow the order of arrival: 6, 7 and 8, regardless of which opening state
        // each monster came in.
        EXPECT_EQ(monsters()[i]->getMonsterUDID(), 6 + i);
        EXPECT_EQ(monsters()[i]->getVsState(), MonsterBase::kVsFromPlayer1);
    }
    // Each event carries the monster's id, its number and 1000; the plan's own spawn further down
    // sends just the first two.
    EXPECT_EQ(sent("addMonsterSelector"), (std::vector<std::string>{"90107 6 1000", "90653 7 1000", "90104 8 1000"}));
    EXPECT_EQ(GameConfig::getInstance()->getVsGamePutMonsterArray()->count(), 0);

    // The plan's own spawns go on from the same counter.
    clearMonsters();
    // Without this the three events above would end the loop below at once.
    senders()->clear();
    for (int n = 0; n < 2000 && sent("addMonsterSelector").empty(); ++n)
        frame();
    // Three sent monsters moved the counter from 5 to 8, so the plan's first spawn is number 9.
    // One counter for both keeps the numbers apart on the opponent's side.
    EXPECT_EQ(sent("addMonsterSelector"), (std::vector<std::string>{"80602 9"}));
}

TEST_F(LocalFieldTest, TellsTheCannonAngleFirstAfterAFifthOfASecondThenEveryHalfSecond)
{
    startField();
    std::vector<float> times;
    std::vector<std::string> angles;
    float expected = 0.0f;
    const float start = field()->getBattleTime();
    // The hook runs inside the field's frame, at the moment of sending. It reads the clock and the
    // angle there, because both may have changed by the time frame() returns.
    senders()->onCall = [&](const std::string& call) {
        if (call.rfind("moveCannonSelector ", 0) != 0)
            return;
        times.push_back(field()->getBattleTime() - start);
        // Skips the event's name and the space after it, 19 characters, and leaves the angle as
        // text.
        angles.push_back(call.substr(19));
        // The angle the cannon has when the event goes out.
        expected = field()->getCannon()->getAngle();
    };
    for (int n = 0; n < 2000 && times.size() < 4; ++n)
        frame();
    ASSERT_EQ(times.size(), 4u);
    // The battle clock advances 0.025 a frame, so two steps allow 0.05 around each expected time.
    const float step = 1.5f / 60.0f;
    // The first wait is the 0.2 that moveCannonTimer holds at creation; the gaps after it are half
    // a second.
    EXPECT_NEAR(times[0], 0.2f, 2 * step);
    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.5f, 2 * step) << i;
    // expected is overwritten by each event, so it belongs to the last one and is compared with
    // the last angle.
    EXPECT_FLOAT_EQ(std::stof(angles.back()), expected);
}

TEST_F(LocalFieldTest, BarsShowTheNearestCountedMonsterOfEachField)
{
    startField();
    HudLayer_Battle_1P* hud = onlineHud();
    ASSERT_NE(hud, nullptr);
    // A bar shows how much of the way from the right edge to this line the nearest monster has
    // covered. At a quarter of the way from the line to the edge it has covered three quarters, so
    // the bar reads 75.
    const float line = deathLine();
    const float width = winWidth();
    const float own = hud->selfProgressBG->getContentSize().width;
    const float other = hud->otherProgressBG->getContentSize().width;
    struct Spot {
        float x;
        int state;
    };
    const struct {
        const char* name;
        std::vector<Spot> spots;
        float percent;
    } cases[] = {
        {"no monster", {}, 0.0f},
        {"at the right edge", {{width, 0}}, 0.0f},
        {"half way", {{(line + width) / 2, 0}}, 50.0f},
        {"the nearest of two", {{width, 0}, {line + (width - line) * 0.25f, 0}}, 75.0f},
        {"on the line", {{line, 0}}, 100.0f},
        {"dying or finished do not count",
            {{line, MonsterBase::kStateDying}, {line, MonsterBase::kStateFinished}, {(line + width) / 2, 0}}, 50.0f},
    };
    for (const auto& c : cases) {
        // A monster left from the row before could be the nearest one and decide this row's bar.
        clearMonsters();
        // The monster is placed in the if's first part, so it is there for state 0 too; the
        // condition only decides whether its state is changed.
        for (const Spot& spot : c.spots)
            if (MonsterBase* monster = placeMonster(spot.x); spot.state != 0)
                monster->setState(spot.state);
        frame();
        EXPECT_NEAR(hud->selfProgressBar->getPercentage(), c.percent, 0.01f) << c.name;
        // The own marker starts at the right end and moves left: at 75 percent it stands at a
        // quarter of the bar's width.
        EXPECT_NEAR(hud->selfProgressPoint->getPositionX(), (1.0f - c.percent / 100.0f) * own, 0.01f) << c.name;
        // The opponent's field is empty so far.
        EXPECT_FLOAT_EQ(hud->otherProgressBar->getPercentage(), 0.0f) << c.name;
        EXPECT_FLOAT_EQ(hud->otherProgressPoint->getPositionX(), 0.0f) << c.name;
        if (field()->getGameState() != GameScene::kStateRunning)
            break;
    }
    clearMonsters();

    // The opponent's bar follows the mirror's monsters with this field's line, and its marker
    // travels from the left.
    auto* mirror = dynamic_cast<GameScene_Battle_2P*>(field()->getOpponentScene());
    ASSERT_NE(mirror, nullptr);
    ASSERT_NE(mirror->getMonsterArray(), nullptr);
    mirror->addMonster(2000, 80602, 1);
    auto* mirrored = dynamic_cast<MonsterBase*>(mirror->getMonsterArray()->getLastObject());
    ASSERT_NE(mirrored, nullptr);
    // Placed by hand at the spot the own field used above, so the same 75 percent is expected from
    // the opponent's bar.
    mirrored->setPositionX(line + (width - line) * 0.25f);
    frame();
    // It may walk a step before the bar is read.
    EXPECT_NEAR(hud->otherProgressBar->getPercentage(), 75.0f, 1.0f);
    // Compared with the percentage just read and not with 75, so a step the monster has walked
    // does not disturb the check. This marker moves right: at 75 percent it stands at three
    // quarters of the width.
    EXPECT_NEAR(
        hud->otherProgressPoint->getPositionX(), hud->otherProgressBar->getPercentage() / 100.0f * other, 0.01f);
    // The mirror's monsters must not count for the own bar, which has none of its own now.
    EXPECT_FLOAT_EQ(hud->selfProgressBar->getPercentage(), 0.0f);
    mirrored->setState(MonsterBase::kStateDying);
    frame();
    EXPECT_FLOAT_EQ(hud->otherProgressBar->getPercentage(), 0.0f);
}

// ---- the result handshake ----

class ResultHandshakeTest : public PvpLocalFixture {
protected:
    // Frames until the result panel is open (state 12); the panel's result type, -1 without one.
    int resultShown()
    {
        // The panel may need several frames after the result is known; ten are allowed, and a
        // field that has already ended takes none.
        for (int n = 0; n < 10 && field()->getGameState() != GameScene::kStateEnded; ++n)
            frame();
        auto* panel = fieldChild<PVPResultLayer>();
        if (!panel)
            return -1;
        // One below the wait panel's 999.
        EXPECT_EQ(panel->getLocalZOrder(), 998);
        // The tests expect 1 after a win, 2 after an own defeat and 0 when both lost; -1 is left
        // for a missing panel.
        return panel->resultType;
    }
};

TEST_F(ResultHandshakeTest, TheOpponentsDefeatWinsOnTheNextFrameAndSpawnsThatFramesMonsters)
{
    startField();
    session()->receiveResult(2);
    queueSentMonster(90107);
    // Receiving the report does not decide the battle yet; the field takes it up in its next
    // frame.
    EXPECT_EQ(GameConfig::getInstance()->getGameResultState(), GameConfig::kResultUnderWay);
    frame();
    EXPECT_EQ(GameConfig::getInstance()->getGameResultState(), GameConfig::kResultWon);
    // The winner answers with 1, which the defeated side is waiting for.
    EXPECT_EQ(sent("sendResultInfo"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(field()->getGameState(), GameScene::kStateOnlineWon);
    // The frame that decides the battle still empties the queue, so the monster is spawned and
    // announced in it.
    EXPECT_EQ(sent("addMonsterSelector").size(), 1u);
    EXPECT_EQ(resultShown(), 1);
    EXPECT_EQ(childrenTagged(GameScene_Battle_1P::kWaitPanelTag), 0);
}

TEST_F(ResultHandshakeTest, OwnDefeatWaitsOnThePanelUntilTheOpponentAnswers)
{
    const struct {
        const char* name;
        int answer;
        int resultState;
        int panel;
    } cases[] = {
        {"the opponent saw the defeat", 1, 11, 2},
        // Each side had reported its own defeat: both lost, neither won.
        {"the reports crossed", 2, 13, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The result state lives in the two shared configs, so the second row would otherwise
        // begin with a decided battle.
        GameConfig::getInstance()->resetGameData();
        GameConfig_Opponent::getInstance()->resetGameData();
        senders()->clear();
        startField();
        // The defeat line is passed.
        placeMonster(deathLine() - 20.0f);
        // Two frames are needed: this one finds the monster past the line and sets the lost state,
        // the next reports the defeat and opens the wait panel.
        frame();
        ASSERT_EQ(field()->getGameState(), GameScene::kStateLost);
        frame();
        EXPECT_EQ(sent("sendResultInfo"), (std::vector<std::string>{"2"}));
        EXPECT_EQ(GameConfig::getInstance()->getGameResultState(), GameConfig::kResultOwnDefeatSent);
        EXPECT_EQ(field()->getGameState(), GameScene::kStateOnlineWaiting);
        ASSERT_EQ(childrenTagged(GameScene_Battle_1P::kWaitPanelTag), 1);
        e2d::Node* wait = field()->getChildByTag(GameScene_Battle_1P::kWaitPanelTag);
        EXPECT_EQ(wait->getLocalZOrder(), 999);
        EXPECT_EQ(
            wait->getPosition(), e2d::Vec2(field()->getContentSize().width / 2, field()->getContentSize().height / 2));
        // Without an answer nothing may time out or open the result panel.
        frames(30);
        EXPECT_EQ(field()->getGameState(), GameScene::kStateOnlineWaiting);

        session()->receiveResult(c.answer);
        // While the field waits, the answer sets the result at once, without a frame in between,
        // unlike the report that comes to a running field.
        EXPECT_EQ(GameConfig::getInstance()->getGameResultState(), c.resultState);
        EXPECT_EQ(resultShown(), c.panel);
        EXPECT_EQ(childrenTagged(GameScene_Battle_1P::kWaitPanelTag), 0);
        // The count is still one: the answer is not answered, so the two sides do not go on
        // replying to each other.
        EXPECT_EQ(sent("sendResultInfo").size(), 1u);
        // Lets go of this row's battle before startField makes the next one.
        runner.reset();
        stepper = nullptr;
        frame();
    }
}

TEST_F(ResultHandshakeTest, TheOpponentsReportBetweenDefeatAndItsFrameMeansBothLost)
{
    startField();
    placeMonster(deathLine() - 20.0f);
    frame();
    ASSERT_EQ(field()->getGameState(), GameScene::kStateLost);
    // Arrives in the session's service before the frame that handles the defeat.
    session()->receiveResult(2);
    // The early report leaves its trace in the opponent's config, where the defeat's frame finds
    // it.
    EXPECT_GT(GameConfig_Opponent::getInstance()->getDeadLine(), 0.0f);
    // The field still reports its own defeat, so the other side gets its answer, but it goes
    // straight to both lost instead of waiting.
    frame();
    EXPECT_EQ(sent("sendResultInfo"), (std::vector<std::string>{"2"}));
    EXPECT_EQ(GameConfig::getInstance()->getGameResultState(), GameConfig::kResultBothLost);
    EXPECT_EQ(resultShown(), 0);
}

// ---- the lost connection ----

TEST_F(LocalFieldTest, ALostConnectionFreezesTheFieldAlsoWhileWaitingForTheResult)
{
    const struct {
        const char* name;
        bool defeated;
    } cases[] = {{"running", false}, {"waiting for the result", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameConfig::getInstance()->resetGameData();
        // Set by hand, because the first row ends with the connection lost.
        GameConfig::getInstance()->setGameLostConnectState(GameConfig::kConnected);
        GameConfig_Opponent::getInstance()->resetGameData();
        // A drop gives a status only when a connection stands, so the second row has to connect
        // again.
        if (!session()->isConnected())
            session()->connect();
        startField();
        // Well away from the defeat line, so the walker would move if the field ran and could not
        // end the battle meanwhile.
        MonsterBase* walker = placeMonster(winWidth() - 100.0f);
        if (c.defeated) {
            // The lost state is set directly, without a monster on the line; one frame then takes
            // the field to waiting.
            field()->setGameState(GameScene::kStateLost);
            frame();
            ASSERT_EQ(field()->getGameState(), GameScene::kStateOnlineWaiting);
        }
        session()->dropConnection();
        ASSERT_EQ(GameConfig::getInstance()->getGameLostConnectState(), GameConfig::kConnectionLost);
        // The field gets one frame to take in the loss, so the values read next are those of the
        // frozen field.
        frame();
        const int state = field()->getGameState();
        const float clock = field()->getBattleTime();
        const float x = walker->getPositionX();
        senders()->clear();
        // On a live connection this answer would end the wait and open the result panel. After the
        // loss it must change nothing, in either row.
        session()->receiveResult(1);
        frames(60);
        EXPECT_EQ(field()->getGameState(), state);
        EXPECT_FLOAT_EQ(field()->getBattleTime(), clock);
        EXPECT_FLOAT_EQ(walker->getPositionX(), x);
        EXPECT_TRUE(senders()->calls().empty());
        // Freezing leaves the wait panel as it was: still open in the waiting row, never opened in
        // the running one.
        EXPECT_EQ(childrenTagged(GameScene_Battle_1P::kWaitPanelTag), c.defeated ? 1 : 0);
        runner.reset();
        stepper = nullptr;
        frame();
    }
}

} // namespace

namespace {

// The hero's talk bubbles stand beside the HUD's column of caught monsters, not over it.
TEST_F(LocalFieldTest, TheHerosTalkBubbleLeavesTheMonsterColumnInSight)
{
    startField();
    auto* online = dynamic_cast<HudLayer_Battle_1P*>(field()->getHud());
    ASSERT_NE(online, nullptr);
    ASSERT_TRUE(online->monster_get_list->isVisible());
    // The extent as shown on screen, so the column and the bubble can be compared although they
    // have different parents.
    const e2d::Rect column = screens::shownExtent(online->monster_get_list);
    // Pointers to the two skill functions let both bubbles go through the same checks.
    for (void (GameScene::*skill)() : {&GameScene::startSkill3, &GameScene::startSkill4}) {
        (field()->*skill)();
        e2d::Node* bubble = field()->getChildByTag(GameScene::kTalkTag);
        ASSERT_NE(bubble, nullptr) << "the skill's words";
        const e2d::Rect shown = screens::shownExtent(bubble);
        EXPECT_FALSE(shown.intersectsRect(column)) << "the bubble spans x " << shown.getMinX() << " to "
                                                   << shown.getMaxX() << ", the column to " << column.getMaxX();
        EXPECT_LE(shown.getMaxX(), 1136.0f);
        frames(10);
    }
}

} // namespace
