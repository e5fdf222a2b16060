// The battle frame on a real battle from the pack: the running state's automatic fire and
// its early ends, the labels and the mask every frame, the speed of the saved level, the
// iris, the win and loss endings, and the task gate of the mirrored field.
#include <utility>

#include "2d/ActionInterval.h"
#include "2d/ProgressTimer.h"
#include "BattleFixture.h"
#include "battle/BattleReports.h"
#include "battle/Cannon.h"
#include "battle/PlayLayer.h"
#include "label/Label.h"
#include "monsters/MonsterBase.h"
#include "monsters/MonsterBoss.h"
#include "screens/HudLayer.h"
#include "skel/Bone.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/BattleSound.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using battletest::BattleFixture;

// Each test opens a real battle, steers it through its setters or the scripted random stream,
// steps it by single frames and reads back state, labels, sounds and task reports. Most tests
// start from runningBattle(), which waits out the iris and then forces the running state. The
// sound recorder and the report listener are hooked in for the length of one test. Tests that open
// several battles remove each one before the next, since the fixture follows only the last one
// opened.
class BattleFrameTest : public BattleFixture {
protected:
    void SetUp() override
    {
        BattleFixture::SetUp();
        battlesound::setEngine(&sounds);
        // The listener receives the value first and the id second, but the pairs are stored id
        // first, which is the order the expectations are written in.
        battlereports::setListener([this](float value, int udid) { reports.emplace_back(udid, value); });
    }
    void TearDown() override
    {
        // Both hooks refer to this fixture object, one to its sounds member and one through the
        // captured this, so they must be gone before the fixture is destroyed at the end of the
        // test.
        battlesound::setEngine(nullptr);
        battlereports::setListener(nullptr);
        BattleFixture::TearDown();
    }

    // The start guides are not built yet: once the iris has led the battle to them, it is put
    // straight into its running state.
    GameScene* runningBattle()
    {
        openBattle();
        // The limit of 120 frames, two seconds of the hand-driven clock, turns a battle that never
        // gets there into a failed expectation instead of an endless loop.
        for (int n = 0; n < 120 && battle->getGameState() != GameScene::kStateDemonstrationCheck; ++n)
            frame();
        EXPECT_EQ(battle->getGameState(), GameScene::kStateDemonstrationCheck);
        battle->setGameState(GameScene::kStateRunning);
        // The iris leaves the scheduler at 1.0 for the guides, so the scale of a running battle is
        // put back by hand.
        director->getScheduler()->setTimeScale(battle->getSlowActionScale() * battle->getGameSpeedScale());
        return battle;
    }
    // The monster goes into the battle's array only, which is what the targeting tests need. A
    // test that wants its actions to run must also add it to the field node from getGame().
    MonsterBase* addMonster(float x)
    {
        MonsterBase* monster = MonsterBase::create();
        monster->setPositionX(x);
        // Alive: the monster pass starts the death of a monster without blood.
        monster->setBlood(100.0f);
        monster->setMaxblood(100.0f);
        battle->getMonsterArray()->addObject(monster);
        return monster;
    }
    // Gives null when the battle has no HUD or one of another class, so a test of a battle without
    // a field must not call through it.
    HudLayer* hud() const { return dynamic_cast<HudLayer*>(battle->getHud()); }
    // Names the animation on track 0. A missing skeleton, entry or animation gives an empty
    // string, so a comparison fails with a readable message instead of a crash. The text belongs
    // to the skeleton's animation and must not outlive it.
    static const char* playing(skel::SkeletonAnimation* skeleton)
    {
        skel::TrackEntry* entry = skeleton ? skeleton->getCurrent(0) : nullptr;
        return entry && entry->animation ? entry->animation->name.c_str() : "";
    }

    battlesound::RecordingEngine sounds;
    // Task id and value of each report, in the order they arrived.
    std::vector<std::pair<int, float>> reports;
};

// A shot that falls due without a target still restarts its timer, but the rest of the frame is
// skipped, so the battle time stays at exactly 0. With the timer full again, the next frame runs
// through.
TEST_F(BattleFrameTest, ADueShotWithNothingToShootEndsTheFrameAndTheBattleClockStandsStill)
{
    struct Case {
        const char* name;
        bool ironMan;
        std::vector<float> monsters; // x of plain monsters
        bool invincibleBoss;
    };
    // The iron man row has a monster well in range at 300, so it is the mode alone that stops the
    // shot. The third row starts at 1136, the first x that no longer counts as in range.
    const Case cases[] = {
        {"iron man", true, {300}, false},
        {"empty field", false, {}, false},
        {"only monsters beyond the flag", false, {1136, 1500}, false},
        {"only an invincible boss", false, {}, true},
    };
    for (const Case& c : cases) {
        runningBattle();
        battle->setIsIronMan(c.ironMan);
        for (float x : c.monsters)
            addMonster(x);
        if (c.invincibleBoss) {
            MonsterBoss* boss = MonsterBoss::create();
            boss->setPositionX(300);
            boss->setIsInvincible(true);
            battle->getMonsterArray()->addObject(boss);
        }
        // A timer at zero makes the shot due in the very next frame.
        battle->setAutoFireTimer(0.0f);
        frame();
        EXPECT_FLOAT_EQ(battle->getBattleTime(), 0.0f) << c.name;
        EXPECT_FLOAT_EQ(battle->getAutoFireTimer(), battle->getAutoFireTime()) << c.name << ": the timer restarts";
        frame();
        EXPECT_GT(battle->getBattleTime(), 0.0f) << c.name << ": the next frame runs";
        // The old battle has to leave the scene, or the next case would run two battles side by
        // side.
        battle->removeFromParentAndCleanup(true);
        frame();
    }
}

TEST_F(BattleFrameTest, AShotWithATargetInRangeAnimatesHeroAndCannonAndTheFrameGoesOn)
{
    runningBattle();
    // One unit inside the range, as 1136 is already out of it.
    addMonster(1135);
    GameRandom::getInstance()->script({0}); // no hit bubble
    battle->setAutoFireTimer(0.0f);
    frame();
    EXPECT_GT(battle->getBattleTime(), 0.0f);
    EXPECT_STREQ(playing(battle->heroSkeleton()), "attack");
    EXPECT_STREQ(playing(battle->getCannon()->getCannonSkeleton()), "Attack");
    EXPECT_TRUE(childrenTagged(battle, GameScene::kTalkTag).empty());
}

// The first draw decides whether a bubble shows and the second picks its file: 0.5 × 14 files and
// one gives index 7.
TEST_F(BattleFrameTest, OneShotInTwentyShowsAHitBubbleOverTheHero)
{
    runningBattle();
    MonsterBase* monster = addMonster(600);
    // r 0.953, then the bubble's own draw.
    GameRandom::getInstance()->script({2046820352u, 1073741824u});
    battle->setAutoFireTimer(0.0f);
    frame();
    // Both scripted values are used up, so the bubble really made its own draw.
    EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
    const auto bubbles = childrenTagged(battle, GameScene::kTalkTag);
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_FLOAT_EQ(bubbles[0]->getScale(), 0.9f);
    EXPECT_EQ(bubbles[0]->getLocalZOrder(), 2);
    // No more shots while the bubble shows: beyond the flag, short of where it would leave.
    monster->setPositionX(1500);
    // The wait is counted in battle time: at a speed of 2.2, 2.6 / 2.2 × 60 is cut to 70 frames,
    // which are about 2.57 s and still past the 2.5 s of the bubble.
    frames(static_cast<int>(2.6f / battle->getGameSpeedScale() * 60));
    EXPECT_TRUE(childrenTagged(battle, GameScene::kTalkTag).empty()) << "gone after 2.5 s";

    monster->setPositionX(600);
    // 2040109000 / 2147483648 is 0.9499998, just under 0.95, while 0.953 above did show a bubble,
    // so the two draws enclose the threshold.
    GameRandom::getInstance()->script({2040109000u}); // r 0.95: no bubble
    battle->setAutoFireTimer(0.0f);
    frame();
    EXPECT_TRUE(childrenTagged(battle, GameScene::kTalkTag).empty());
}

TEST_F(BattleFrameTest, TheAutoFireTimerRunsOnLocalFieldsAndQuartersInFury)
{
    runningBattle();
    addMonster(600);
    battle->setAutoFireTimer(1.0f);
    frame();
    // Only the direction is checked here, because the size of the step depends on the battle
    // speed.
    EXPECT_LT(battle->getAutoFireTimer(), 1.0f);

    battle->setGameVSState(GameScene::kVsMirroredField);
    const float held = battle->getAutoFireTimer();
    frame();
    EXPECT_FLOAT_EQ(battle->getAutoFireTimer(), held) << "the mirrored field's shots come from the network";

    battle->setGameVSState(GameScene::kVsSinglePlayer);
    // Mode 1 is fury. The shot that falls due below restarts the timer at a quarter of the
    // interval, for example 0.35 instead of 1.4.
    battle->getCannon()->setCannonMode(1);
    battle->setAutoFireTimer(0.0f);
    frame();
    EXPECT_FLOAT_EQ(battle->getAutoFireTimer(), battle->getAutoFireTime() * 0.25f);
}

TEST_F(BattleFrameTest, LabelsShowSavedPlusGainedInEveryStateAndTheMaskFollowsItsBone)
{
    data()->setUserMoney(120);
    data()->setUserDiamond(7);
    openBattle();
    ASSERT_NE(hud(), nullptr);
    hud()->setAddGold(5);
    hud()->setAddDiamond(3);
    // The ended state is chosen to show that the labels are refreshed even when the battle no
    // longer runs: 120 + 5 and 7 + 3.
    battle->setGameState(GameScene::kStateEnded);
    frame();
    EXPECT_EQ(hud()->moneyLab->getString(), "125");
    EXPECT_EQ(hud()->diamondLab->getString(), "10");

    skel::SkeletonAnimation* hero = battle->heroSkeleton();
    e2d::Sprite* mask = battle->faceMaskSprite();
    ASSERT_NE(mask, nullptr);
    skel::Bone* bone = hero->findBone("faceMask");
    bone->rotation = 30.0f;
    frame();
    // The new rotation reaches the bone's world values only when the skeleton updates. A second
    // frame lets mask and bone agree, whichever of them is updated first.
    frame();
    EXPECT_EQ(mask->getPosition(), e2d::Vec2(bone->worldX - 1, bone->worldY));
    // A bone standing at 30 degrees in the world turns the mask to 60.
    EXPECT_FLOAT_EQ(mask->getRotation(), 90.0f - bone->worldRotation);
}

TEST_F(BattleFrameTest, TheSavedSpeedLevelSetsTheBattleSpeed)
{
    // Level 0 keeps the HUD's own level, 2.
    const std::pair<int, float> cases[] = {{0, 2.2f}, {1, 1.5f}, {2, 2.2f}};
    for (const auto& [level, speed] : cases) {
        // The level is saved before the battle opens, because the set-up reads it. The check comes
        // while the iris is still opening, before the guides put the scheduler back to 1.0.
        data()->setGameSpeedLevel(level);
        openBattle();
        EXPECT_FLOAT_EQ(battle->getGameSpeedScale(), speed) << level;
        EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), speed) << level;
        battle->removeFromParentAndCleanup(true);
        frame();
    }
}

TEST_F(BattleFrameTest, TheFireRateMaskShortensTheAutoFireInterval)
{
    // Mask 2's property "1" is its fire-rate percent.
    data()->setFaceMaskID(2);
    data()->setFaceMaskLevel(2, 2);
    openBattle();
    const float percent = battle->faceMaskProperty(1);
    EXPECT_FLOAT_EQ(percent, 15.0f);
    // With 15 the divisor is 1.0015 and the interval about 1.3979. The sum is done in double and
    // narrowed at the end, so that it rounds as the battle's own value does.
    EXPECT_FLOAT_EQ(battle->getAutoFireTime(), static_cast<float>(1.4 / (1.0 + percent / 100.0 * 0.01)));
    battle->removeFromParentAndCleanup(true);
    frame();

    // Mask 3 leaves the interval at its base of 1.4. It takes a new battle to see this, since the
    // interval is worked out during the set-up.
    data()->setFaceMaskID(3);
    openBattle();
    EXPECT_FLOAT_EQ(battle->getAutoFireTime(), 1.4f);
}

TEST_F(BattleFrameTest, TheIrisOpensOnTheDirectorsClockAndStartsTheGuidesWhateverTheState)
{
    data()->setGameSpeedLevel(1);
    openBattle();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateWaitingForIris);
    e2d::Node* iris = nullptr;
    for (e2d::Node* child : battle->getChildren())
        if (child->getLocalZOrder() == GameScene::kIrisZ)
            iris = child;
    ASSERT_NE(iris, nullptr);
    // 0.6 s of time scaled by 1.5 is 0.4 s, 24 frames, of which the opening took some at 1.0.
    frames(20);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateWaitingForIris);
    // The state is changed while the iris is still opening, to show that its end starts the guides
    // without asking which state the battle is in.
    battle->setGameState(GameScene::kStatePaused);
    frames(4);
    // The guides may already have passed on to the demonstration check within these frames, so
    // either state is right.
    EXPECT_TRUE(battle->getGameState() == GameScene::kStateGuideStart ||
        battle->getGameState() == GameScene::kStateDemonstrationCheck)
        << battle->getGameState();
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.0f) << "the guides run at real speed";
    // From 0.6 s to 0.8 s the iris now runs at scale 1.0, which takes 12 frames; 30 leave room.
    frames(30);
    for (e2d::Node* child : battle->getChildren())
        EXPECT_NE(child->getLocalZOrder(), GameScene::kIrisZ) << "the iris is gone after 0.8 s";
}

TEST_F(BattleFrameTest, AWinShowsThePanelOverTheHudAndEndsInOneFrame)
{
    // Both settings start at values the win has to change, so the checks below cannot pass by
    // accident.
    GameConfig::getInstance()->setIsChallengeEpicMode(true);
    GameConfig::getInstance()->setTryFaceMaskState(GameConfig::kTryOutNone);
    runningBattle();
    battle->setGameState(GameScene::kStateAwardsDone);
    // This frame only turns the finished awards into the won state; the next one shows the bubble
    // and the panel and ends the battle.
    frame();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateWon);
    frame();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateEnded);
    EXPECT_EQ(childrenTagged(battle, GameScene::kTalkTag).size(), 1u) << "the win bubble";
    bool panel = false;
    for (e2d::Node* child : battle->getChildren())
        panel = panel || child->getLocalZOrder() == battle->overHudZ();
    EXPECT_TRUE(panel) << "result.sbi above the HUD";
    EXPECT_FALSE(GameConfig::getInstance()->getIsChallengeEpicMode());
    EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskState(), GameConfig::kTryOutEnded);

    const ssize_t children = battle->getChildrenCount();
    frame();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateEnded);
    EXPECT_EQ(battle->getChildrenCount(), children) << "state 12 changes nothing";
}

TEST_F(BattleFrameTest, ALossPausesTheFieldClearsAutoAimAndEndsInOneFrame)
{
    runningBattle();
    MonsterBase* monster = addMonster(120);
    // The monster must hang under the field node, because the loss pauses what is in the field and
    // only a monster there has a running action to stop.
    battle->getGame()->addChild(monster);
    monster->runAction(e2d::MoveBy::create(10.0f, e2d::Vec2(600, 0)));
    battle->isAutoFire = true;
    hud()->addChild(e2d::Node::create(), 0, HudLayer::kHintTag);
    // An opacity above zero, so that the zero expected later proves the loss cleared it.
    battle->getFieldDarkMask()->setOpacity(200);
    battle->setGameState(GameScene::kStateLost);
    frame();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateEnded);
    // The hero's cry, then the defeat panel's own sound as it enters.
    EXPECT_EQ(sounds.effects(), (std::vector<std::string>{"char1_dead.mp3", "fight_lose.mp3"}));
    EXPECT_EQ(childrenTagged(battle, GameScene::kTalkTag).size(), 1u) << "the fail bubble";
    bool panel = false;
    for (e2d::Node* child : battle->getChildren())
        panel = panel || child->getLocalZOrder() == GameScene::kFailPanelZ;
    EXPECT_TRUE(panel) << "GameFailMaskLayer.sbi";
    EXPECT_EQ(battle->getFieldDarkMask()->getOpacity(), 0);
    EXPECT_EQ(battle->getDangerFlash()->getOpacity(), 0);
    const float x = monster->getPositionX();
    // The action moves 60 units a second, so five frames at scale 1.0 would shift the monster by 5
    // if it were not paused.
    frames(5);
    EXPECT_FLOAT_EQ(monster->getPositionX(), x) << "the monsters are paused";
    EXPECT_FALSE(battle->isAutoFire);
    EXPECT_EQ(hud()->getChildByTag(HudLayer::kHintTag), nullptr);
    EXPECT_EQ(hud()->autofireOpenEft->getColor(), e2d::Color3B::GRAY);
}

TEST_F(BattleFrameTest, TheWinAndTheLossPanelsCloseEveryHintOfTheHudTheUntimedOnesToo)
{
    struct Case {
        const char* name;
        int state;
        int frames;
    };
    // The win needs two frames from the finished awards to the ended state, the loss one.
    for (const Case& c :
        {Case{"the win", GameScene::kStateAwardsDone, 2}, Case{"the loss", GameScene::kStateLost, 1}}) {
        SCOPED_TRACE(c.name);
        runningBattle();
        // The fury hint of 1-4 stands untimed and untagged; the auto-aim hint is tagged.
        e2d::Node* fury = screens::openScreenFile("prompt23.sbi");
        e2d::Node* aim = screens::openScreenFile("prompt25.sbi");
        // If the files opened as some other class, the search at the end would find no hint and
        // pass without proving anything.
        ASSERT_NE(dynamic_cast<PromptBoxSpr*>(fury), nullptr);
        ASSERT_NE(dynamic_cast<PromptBoxSpr*>(aim), nullptr);
        hud()->addChild(fury);
        hud()->addChild(aim, 0, HudLayer::kHintTag);
        battle->setGameState(c.state);
        frames(c.frames);
        ASSERT_EQ(battle->getGameState(), GameScene::kStateEnded);
        for (e2d::Node* child : hud()->getChildren())
            EXPECT_EQ(dynamic_cast<PromptBoxSpr*>(child), nullptr) << screens::screenFileOf(child);
        scene->removeAllChildren();
    }
}

TEST_F(BattleFrameTest, FullEnergyStartsFuryInThatFrameAndTheIntroEndsTwoSecondsLater)
{
    runningBattle();
    MonsterBase* monster = addMonster(600);
    battle->getGame()->addChild(monster);
    monster->runAction(e2d::MoveBy::create(20.0f, e2d::Vec2(-400, 0)));
    frame();
    sounds.clear(); // the frame's shot at the monster
    Cannon* cannon = battle->getCannon();
    cannon->setCannonEnergy(99.5f);
    // The passed warning line makes the energy rise instead of fall: 99.5 + 0.6 is 100.1, which is
    // held at 100 and starts fury within the call, with no frame in between.
    battle->setWarningLine2Passed(true);
    cannon->cannonEnergyUpdate(0.6f, battle);

    EXPECT_EQ(cannon->getCannonMode(), 1);
    EXPECT_FLOAT_EQ(cannon->getCannonEnergy(), 100.0f);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateFuryIntro);
    EXPECT_NE(battle->getChildByTag(GameScene::kFuryIntroTag), nullptr);
    EXPECT_FLOAT_EQ(battle->getBulletAttackScale(), 1.2f);
    EXPECT_TRUE(hud()->violentFire->isVisible());
    EXPECT_FLOAT_EQ(hud()->cannonEnergyBar->getPercentage(), 100.0f);
    EXPECT_EQ(sounds.effects(), std::vector<std::string>{"role_violent_sfx.mp3"});
    EXPECT_EQ(reports, (std::vector<std::pair<int, float>>{{10004, -1.0f}}));
    const float x = monster->getPositionX();
    frames(10);
    EXPECT_FLOAT_EQ(monster->getPositionX(), x) << "the field is paused during the intro";

    // Two seconds on the director's clock, scaled by the battle speed.
    frames(static_cast<int>(2.0f / battle->getGameSpeedScale() * 60) - 15);
    // At a speed of 2.2, 10 + 39 frames are about 1.8 s of the intro, so it still stands; the ten
    // frames below bring it to about 2.16 s.
    EXPECT_EQ(battle->getGameState(), GameScene::kStateFuryIntro);
    frames(10);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning);
    EXPECT_EQ(battle->getChildByTag(GameScene::kFuryIntroTag), nullptr);
    EXPECT_EQ(cannon->getChildByTag(Cannon::kIntroHolderTag), nullptr);
    frame();
    EXPECT_LT(monster->getPositionX(), x) << "the field moves again";
}

TEST_F(BattleFrameTest, EnergyDecaysWithoutPressureAndFuryDrainsToItsEnd)
{
    runningBattle();
    Cannon* cannon = battle->getCannon();
    struct Case {
        int mode;
        float energy;
        bool pressed;
        float dt;
        float energyAfter;
        int modeAfter;
    };
    // Outside fury the energy gains 1 a second under pressure and loses 1 without, never below 0.
    // In fury it loses 15 a second whatever the pressure: 60 falls to 45, and 10 stops at 0 and
    // ends fury. That row comes last because the checks after the loop look at what it leaves
    // behind.
    const Case cases[] = {
        {0, 50.0f, true, 1.0f, 51.0f, 0},
        {0, 50.0f, false, 1.0f, 49.0f, 0},
        {0, 0.5f, false, 1.0f, 0.0f, 0},
        {1, 60.0f, false, 1.0f, 45.0f, 1},
        {1, 10.0f, true, 1.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        cannon->setCannonMode(c.mode);
        cannon->setCannonEnergy(c.energy);
        // A fury row starts from the raised attack, so the 1.0 checked at the end shows that the
        // drain itself reset it.
        battle->setBulletAttackScale(c.mode == 1 ? 1.2f : 1.0f);
        battle->setWarningLine2Passed(c.pressed);
        cannon->cannonEnergyUpdate(c.dt, battle);
        EXPECT_FLOAT_EQ(cannon->getCannonEnergy(), c.energyAfter) << c.mode << " " << c.energy;
        EXPECT_EQ(cannon->getCannonMode(), c.modeAfter) << c.mode << " " << c.energy;
        EXPECT_FLOAT_EQ(hud()->cannonEnergyBar->getPercentage(), c.energyAfter);
    }
    EXPECT_FLOAT_EQ(battle->getBulletAttackScale(), 1.0f) << "the drained fury ended in that call";
    EXPECT_FALSE(hud()->violentFire->isVisible());
    EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning) << "the end of fury leaves the state alone";
}

TEST_F(BattleFrameTest, TheMirroredFieldsTaskProgressIsNotReported)
{
    openBattle();
    battle->reportTaskProgress(1.0f, 10001);
    battle->setGameVSState(GameScene::kVsMirroredField);
    battle->reportTaskProgress(1.0f, 10002);
    battle->setGameVSState(GameScene::kVsLocalField);
    battle->reportTaskProgress(-1.0f, 10004);
    // The list is compared as a whole, so it also shows that opening the battle reported nothing;
    // 10002 is absent because it was sent from the mirrored field.
    const std::vector<std::pair<int, float>> expected = {{10001, 1.0f}, {10004, -1.0f}};
    EXPECT_EQ(reports, expected);
}

} // namespace
