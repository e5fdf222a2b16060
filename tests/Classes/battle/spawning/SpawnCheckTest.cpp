// The spawn check on a running battle: the frames records spawn in (the battle's own float
// clock, cross-checked against the reference walker on real plans), their order and removal,
// the spawn numbers of the online field and of chicks, the endless refills, the boss step and
// the campaign's clear.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "../../waves/WaveWalker.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "SpawnFixture.h"
#include "battle/BattleRunner.h"
#include "maps/Chapter_1.h"
#include "maps/Chapter_2_Ice.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterChick.h"
#include "screens/HudLayer.h"
#include "waves/CheckPointInfo/WavePlans.h"

namespace {

using spawntest::SpawnFixture;

class SpawnCheckTest : public SpawnFixture {
protected:
    // Takes a monster out as the monster pass would.
    void takeOut(MonsterBase* monster)
    {
        // The field still holds the monster as its child, so the pointer stays good for the next
        // line after the list has let it go.
        battle->getMonsterArray()->removeObject(monster);
        monster->removeFromParentAndCleanup(true);
    }
};

std::vector<int> idsOf(const std::vector<wavetest::Spawn>& spawns)
{
    std::vector<int> out;
    for (const auto& s : spawns)
        out.push_back(s.monsterId);
    return out;
}

TEST_F(SpawnCheckTest, RealPlansSpawnInTheFramesTheReferenceWalkerGivesForTheBattlesOwnClock)
{
    struct Case {
        int key;
        int fps;
    };
    for (const Case& c : {Case{111, 60}, Case{121, 30}}) {
        BattleRunSettings settings;
        settings.levelKey = c.key;
        settings.seed = 7;
        settings.fps = c.fps;
        settings.step = 1.0f / static_cast<float>(c.fps);
        std::unique_ptr<BattleRunner> owner(new BattleRunner(settings));
        BattleRunner& runner = *owner;
        ASSERT_TRUE(runner.start()) << c.key;
        // The walker gets a plan of its own, made from the same key. Both sides remove records as
        // they spawn them, so a shared plan would lose records to the other side. For the same
        // reason the number of records is read before the first step.
        wavetest::WaveWalker walker(waveplans::createCampaignPlan(c.key));
        const ssize_t records = walker.plan()->getMonsterArray()->count();
        ASSERT_GT(records, 0);

        std::vector<e2d::RefPtr<MonsterBase>> seen;
        ssize_t spawned = 0;
        for (int n = 0; n < 20000 && walker.plan()->getMonsterArray()->count() > 0; ++n) {
            GameScene* fight = runner.battle();
            ASSERT_TRUE(
                fight->getGameState() != GameScene::kStateLost && fight->getGameState() != GameScene::kStateEnded)
                << c.key << ": lost too early, state " << fight->getGameState() << " frame " << runner.frameCount();
            // Clock and time scale are read before the step, because the step may change both, and
            // the walker must be given the delta the battle uses in this frame.
            const float before = fight->getBattleTime();
            const float delta = settings.step * director->getScheduler()->getTimeScale();
            runner.step();
            std::vector<int> expected;
            // In a frame where the battle's clock stood still the walker must not advance either,
            // and no spawn is expected.
            if (fight->getBattleTime() != before) {
                expected = idsOf(walker.step(delta, false).spawns);
                // Exact equality is meant: both clocks add the same float deltas in the same
                // order, so they round alike. A difference in the last bit could move a record to
                // another frame.
                ASSERT_EQ(walker.clock(), fight->getBattleTime()) << c.key << " frame " << runner.frameCount();
            }
            std::vector<int> actual;
            e2d::__Array* live = fight->getMonsterArray(); // made by the battle's set-up
            for (e2d::Ref* object : live ? *live : *e2d::__Array::create()) {
                auto* monster = dynamic_cast<MonsterBase*>(object);
                // The list of seen monsters holds a counted reference to each, so a dead one is
                // not freed and its address cannot come back as a new monster's. The pointer
                // comparison below relies on that to tell new arrivals from old ones.
                bool old = false;
                for (const auto& s : seen)
                    old = old || s.get() == monster;
                if (!old) {
                    // Held where it entered, so that the run lasts until the plan is spent.
                    monster->setBaseSpeed(0.0f);
                    monster->setSpeed(0.0f);
                    seen.emplace_back(monster);
                    actual.push_back(monster->getMonsterID());
                    EXPECT_EQ(monster->getMonsterUDID(), 0) << "a single-player spawn carries no number";
                }
            }
            ASSERT_EQ(actual, expected) << c.key << " frame " << runner.frameCount() << " clock " << before;
            spawned += static_cast<ssize_t>(actual.size());
        }
        EXPECT_EQ(spawned, records) << c.key;
        EXPECT_EQ(runner.battle()->getMonsterRefreshInfo()->getMonsterArray()->count(), 0) << c.key;
        battle = nullptr;
        owner.reset();
        frame(); // the battle's scene leaves with the next one
    }
}

TEST_F(SpawnCheckTest, ARecordAtTheClockWaitsAFrameAndDueRecordsSpawnInArrayOrder)
{
    runningBattle();
    tick();
    const float d = battle->getBattleTime();
    ASSERT_GT(d, 0.0f);
    // Built by repeated addition, as the battle's clock is, because 3 * d may round to another
    // float than d + d + d, and these times must hit the clock exactly.
    const float second = d + d;
    const float third = second + d;
    // Two records share a time to show that ties spawn in array order, 1107 before 1106. The last,
    // at 0, is due at once though three stand before it, so the check must go through the whole
    // array and not stop at the first record still waiting.
    GameWaveInfo* plan = usePlan({{1107, second}, {99, 100.0f}, {1106, second}, {2, 0.0f}});

    tick();
    ASSERT_EQ(battle->getBattleTime(), second);
    EXPECT_EQ(monsterIds(), std::vector<int>{2}) << "equal is not past; the early record listed last comes now";
    tick();
    ASSERT_EQ(battle->getBattleTime(), third);
    EXPECT_EQ(monsterIds(), (std::vector<int>{2, 1107, 1106}));
    ASSERT_EQ(plan->getMonsterArray()->count(), 1);
    EXPECT_EQ(static_cast<CheckPointInfo*>(plan->getMonsterArray()->getObjectAtIndex(0))->getMonsterID(), 99);
    for (MonsterBase* monster : monsters())
        EXPECT_EQ(monster->getMonsterUDID(), 0);
    EXPECT_EQ(GameConfig::getInstance()->getRefreshMonsterUDID(), 0) << "only the online field numbers plan spawns";
    EXPECT_TRUE(sent().empty());
    tick();
    EXPECT_EQ(monsters().size(), 3u) << "each record spawns once";
}

TEST_F(SpawnCheckTest, TheOnlineLocalFieldNumbersEachSpawnFirstAndAnnouncesItInSpawnOrder)
{
    runningBattle();
    battle->setGameVSState(GameScene::kVsLocalField);
    // The counter is raised before it is used, so 40 gives 41 and 42. The record at 500 stands
    // between the two due ones and takes no number, since numbers go to spawns, not to records.
    GameConfig::getInstance()->setRefreshMonsterUDID(40);
    usePlan({{1107, 0.0f}, {1106, 500.0f}, {2, 0.0f}});
    tick();
    ASSERT_EQ(monsters().size(), 2u);
    EXPECT_EQ(monsters()[0]->getMonsterUDID(), 41);
    EXPECT_EQ(monsters()[1]->getMonsterUDID(), 42);
    EXPECT_EQ(GameConfig::getInstance()->getRefreshMonsterUDID(), 42);
    EXPECT_EQ(sent(), (std::vector<std::string>{"addMonsterSelector 1107 41", "addMonsterSelector 2 42"}));
}

TEST_F(SpawnCheckTest, ChicksTakeTheNextNumbersInEveryModeAndTheOnlineFieldSendsThemOncePerBurst)
{
    // Each pass uses a battle of its own; the end of the loop takes the scene out and empties the
    // recorded events, which outlive the battle and would otherwise show up in the second pass.
    for (int vsState : {GameScene::kVsSinglePlayer, GameScene::kVsLocalField}) {
        runningBattle();
        battle->setGameVSState(vsState);
        GameConfig::getInstance()->setRefreshMonsterUDID(10);
        e2d::RefPtr<e2d::Node> burst = e2d::Node::create();
        e2d::__Array* points = e2d::__Array::create();
        for (float x : {300.0f, 420.0f, 555.5f}) {
            e2d::Node* point = e2d::Node::create();
            point->setPosition(e2d::Vec2(x, 160.0f));
            points->addObject(point);
        }
        burst->setUserObject(points);
        battle->addChickMonster(burst.get());

        ASSERT_EQ(monsters().size(), 3u) << vsState;
        const float xs[] = {300.0f, 420.0f, 555.5f};
        for (int i = 0; i < 3; ++i) {
            MonsterBase* chick = monsters()[i];
            EXPECT_EQ(typeid(*chick), typeid(MonsterChick));
            EXPECT_EQ(chick->getMonsterUDID(), 11 + i);
            EXPECT_EQ(chick->getMonsterID(), 83);
            EXPECT_EQ(chick->getPosition(), e2d::Vec2(xs[i], 160.0f));
            EXPECT_EQ(chick->getParent(), battle->getGame());
            EXPECT_FALSE(chick->isTalkPending);
        }
        EXPECT_EQ(GameConfig::getInstance()->getRefreshMonsterUDID(), 13);
        // One event with the number of chicks stands for the whole burst, unlike plan spawns,
        // which are announced one by one.
        EXPECT_EQ(sent(),
            vsState == GameScene::kVsLocalField ? std::vector<std::string>{"faceMask_Add_Chick 3"}
                                                : std::vector<std::string>{})
            << vsState;

        // A burst node that carries no array spawns nothing.
        e2d::RefPtr<e2d::Node> empty = e2d::Node::create();
        battle->addChickMonster(empty.get());
        empty->setUserObject(e2d::__String::create("x"));
        battle->addChickMonster(empty.get());
        battle->addChickMonster(nullptr);
        EXPECT_EQ(monsters().size(), 3u);
        EXPECT_EQ(GameConfig::getInstance()->getRefreshMonsterUDID(), 13);

        battle->removeFromParentAndCleanup(true);
        frame();
        battle = nullptr;
        RecordingOnlineSenders::shared()->clear();
    }
}

TEST_F(SpawnCheckTest, TheEndlessModesRefillInTheFrameTheirPlanRunsOutAndTheAirForceWaitsItsDelay)
{
    struct Case {
        int mode;
        ssize_t records; // of the next plan
    };
    // The expected sizes come from freshly made plans. In mode 1 that is plan 2, although the wave
    // count then reads 1: the count covers the plan just used up, and the next one is a step
    // further.
    const Case cases[] = {
        {1, waveplans::createEndlessPlan(2)->getMonsterArray()->count()},
        {2, waveplans::createPVPPlan()->getMonsterArray()->count()},
    };
    for (const Case& c : cases) {
        runningBattle();
        battle->setGameMode(c.mode);
        GameConfig::getInstance()->setEndlessWaveCount(0);
        GameWaveInfo* old = usePlan({{1107, 0.0f}});
        // One tick does three things: it spawns the only record, finds the plan empty and puts in
        // the next plan. The count, the new plan and the clock are read right after it.
        tick();
        EXPECT_EQ(monsterIds(), std::vector<int>{1107}) << c.mode;
        EXPECT_EQ(GameConfig::getInstance()->getEndlessWaveCount(), 1) << c.mode;
        EXPECT_NE(battle->getMonsterRefreshInfo(), old) << c.mode;
        EXPECT_EQ(battle->getMonsterRefreshInfo()->getMonsterArray()->count(), c.records) << c.mode;
        EXPECT_EQ(battle->getBattleTime(), 0.0f) << c.mode << ": the new plan starts its own clock";
        EXPECT_NE(battle->getGameState(), GameScene::kStateSkillAwardCheck) << c.mode;
        battle->removeFromParentAndCleanup(true);
        frame();
        battle = nullptr;
    }

    runningBattle();
    battle->setGameMode(3);
    tick();
    const float d = battle->getBattleTime();
    // Two and a half frames of delay run down to 1.5, 0.5 and −0.5 over three ticks. The tick that
    // takes the delay below zero still waits, and the refill comes in the fourth.
    battle->setHitAirForceModeAddMonsterDelay(2.5f * d);
    GameWaveInfo* old = usePlan({});
    for (int n = 0; n < 3; ++n) {
        tick();
        EXPECT_EQ(battle->getMonsterRefreshInfo(), old) << "waiting, frame " << n;
    }
    EXPECT_LE(battle->getHitAirForceModeAddMonsterDelay(), 0.0f);
    tick();
    EXPECT_NE(battle->getMonsterRefreshInfo(), old);
    EXPECT_EQ(battle->getHitAirForceModeAddMonsterDelay(), 8.0f);
    EXPECT_EQ(GameConfig::getInstance()->getEndlessWaveCount(), 1);
    EXPECT_EQ(battle->getBattleTime(), 0.0f);
}

TEST_F(SpawnCheckTest, TheBossComesOnlyOnAClearFieldAndTheClearComesOnlyAfterTheBoss)
{
    runningBattle();
    GameWaveInfo* plan = usePlan({{1107, 0.0f}}, {{992, 2.0f}});
    tick();
    ASSERT_EQ(monsterIds(), std::vector<int>{1107});
    ticks(3);
    EXPECT_EQ(monsterIds(), std::vector<int>{1107}) << "a live walker holds the boss back";
    EXPECT_EQ(plan->getBossArray()->count(), 1);

    // Falling ice does not hold it back.
    Chapter_2_Ice* ice = Chapter_2_Ice::create();
    battle->getGame()->addChild(ice);
    ice->setPosition(e2d::Vec2(600.0f, 200.0f));
    battle->getMonsterArray()->addObject(ice);
    // With the walker gone the ice moves to index 0 and the boss then joins at index 1, which is
    // why monsters()[1] is the boss here and below.
    takeOut(monsters()[0]);
    tick();
    ASSERT_EQ(monsters().size(), 2u);
    MonsterBase* boss = monsters()[1];
    EXPECT_EQ(typeid(*boss), typeid(MonsterBoss));
    EXPECT_EQ(plan->getBossArray()->count(), 0);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning) << "never won in the boss's own frame";
    tick();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning) << "won only once the boss is gone";

    // From here state is set up that the clear has to undo: auto fire, a hint in the HUD, a partly
    // shown danger flash and a raised time scale. Without it the checks after the tick would pass
    // on a battle that resets nothing.
    battle->isAutoFire = true;
    auto* hud = dynamic_cast<HudLayer*>(battle->getHud());
    ASSERT_NE(hud, nullptr);
    hud->addChild(e2d::Node::create(), 0, HudLayer::kHintTag);
    battle->getDangerFlash()->setOpacity(120);
    e2d::Action* flash = e2d::FadeTo::create(5.0f, 255);
    flash->setTag(77);
    // A running fade would raise the opacity again after it is set to 0, so the clear has to stop
    // the action too; tag 77 lets the test look for it.
    battle->getDangerFlash()->runAction(flash);
    // This move is there to be interrupted: it runs at 20 points a second, so an unchanged place
    // over five frames means the ice's actions are paused.
    ice->runAction(e2d::MoveBy::create(5.0f, e2d::Vec2(0.0f, -100.0f)));
    director->getScheduler()->setTimeScale(2.2f);
    takeOut(monsters()[1]);
    tick();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateSkillAwardCheck) << "only ice left and no boss record";
    EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
    EXPECT_EQ(battle->getDangerFlash()->getOpacity(), 0);
    EXPECT_EQ(battle->getDangerFlash()->getActionByTag(77), nullptr);
    EXPECT_EQ(battle->getFieldDarkMask()->getOpacity(), 0);
    EXPECT_FALSE(battle->isAutoFire);
    EXPECT_EQ(hud->getChildByTag(HudLayer::kHintTag), nullptr);
    EXPECT_EQ(hud->autofireOpenEft->getColor(), e2d::Color3B::GRAY);
    const e2d::Vec2 at = ice->getPosition();
    frames(5);
    EXPECT_EQ(ice->getPosition(), at) << "the field is paused";
}

TEST_F(SpawnCheckTest, TheVolcanoMapsHazardsStopWhenTheBossEnters)
{
    runningBattle(4, 8, 2);
    auto* volcano = dynamic_cast<Chapter_1*>(battle->getGame()->chapterMap);
    ASSERT_NE(volcano, nullptr);
    // The flags are set by hand, so that finding them false later shows the boss's entry switching
    // them off, whatever the map started with.
    volcano->hasVolcano = true;
    volcano->hasGroundFire = true;
    usePlan({}, {{9912, 2.0f}, {9922, 2.0f}});
    tick();
    EXPECT_FALSE(volcano->hasVolcano);
    EXPECT_FALSE(volcano->hasGroundFire);
    ASSERT_EQ(monsterIds(), std::vector<int>{9912}) << "one boss record per frame";
    EXPECT_EQ(battle->getMonsterRefreshInfo()->getBossArray()->count(), 1);
}

TEST_F(SpawnCheckTest, AnEmptyCampaignPlanIsClearedInTheFirstFrameWithNothingAlive)
{
    runningBattle();
    // With no monster records, no boss records and nothing alive, the first tick finds the
    // conditions of the clear met; the battle need not have spawned anything before.
    usePlan({});
    tick();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateSkillAwardCheck);
}

} // namespace
