// The battlefield maps' timed hazards: the volcano field's embers, bursts and ground fire and
// the ice field's falling blocks, each stepped by hand on a battle held still (so the battle's
// own passes leave the hazards' projectiles and blocks alone), with scripted random draws.
#include <cmath>
#include <vector>

#include "../../battle/firing/FiringFixture.h"
#include "2d/ProgressTimer.h"
#include "2d/SpriteFrameCache.h"
#include "base/LegacyDictionary.h"
#include "battle/HazardBullets.h"
#include "data/MonsterConfig.h"
#include "maps/Chapter_1.h"
#include "maps/Chapter_2_Ice.h"
#include "maps/Chapter_4.h"
#include "scenebuilder/NodeLoaderLibrary.h"
#include "scenebuilder/SBReader.h"
#include "toolkit/BattleSound.h"

namespace {

// A raw draw that gives the fraction f (f × 2^31).
std::uint32_t raw(double f) { return static_cast<std::uint32_t>(f * 2147483648.0); }

// Drives the maps' hazard timers directly. A test loads a level with holdBattle, overwrites the
// map's countdowns, scripts the random draws in the order the map will take them and calls tick by
// hand. holdBattle also notes how many bullets and monsters exist, so that newIn can pick out what
// the hazard added after that. seconds then advances the held battle's actions, so that flight,
// fall and removal can be checked at a chosen moment.
class MapHazardsTest : public firingtest::FiringFixture {
protected:
    void SetUp() override
    {
        FiringFixture::SetUp();
        // The ice test looks its expected picture up by frame name, so the sheet has to be in the
        // cache before that.
        e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("chapter_2_fall_ice_spr.plist");
    }
    void TearDown() override
    {
        // GameRandom is shared by all the tests, so draws left by one that stopped early would
        // feed the next.
        GameRandom::getInstance()->clearScript();
        FiringFixture::TearDown();
    }

    // The battle of the level in its running state, then held still with the clock at real time.
    void holdBattle(int levelKey)
    {
        runningBattle(levelKey);
        battle->setGameState(GameScene::kStatePaused);
        // At any other time scale the lengths given to seconds() would no longer match the
        // actions' own durations.
        director->getScheduler()->setTimeScale(1.0f);
        // Counted last, so that whatever the battle's start has already added stays outside
        // newIn's range.
        balls = battle->getCannonBallArray()->count();
        monsters = battle->getMonsterArray()->count();
    }
    // Frames of the held battle: only actions run.
    void seconds(float length)
    {
        // Whole frames at 60 a second: 1.95 s is 117 steps. Rounding keeps a float product just
        // under a whole number from losing a step.
        for (int n = static_cast<int>(std::lround(length * 60.0f)); n > 0; --n)
            runner->step();
    }
    // Relies on new items being appended: those from index from on are the ones added since the
    // count was taken. Other types are skipped, and an array that has not grown gives an empty
    // result. The pointers are plain, so they last only as long as something else holds the items.
    template <class T> std::vector<T*> newIn(e2d::__Array* array, ssize_t from) const
    {
        std::vector<T*> out;
        for (ssize_t i = from; i < array->count(); ++i)
            if (auto* item = dynamic_cast<T*>(array->getObjectAtIndex(i)))
                out.push_back(item);
        return out;
    }
    float line() const { return battle->getGame()->monsterPointPos.y; }

    ssize_t balls = 0;
    ssize_t monsters = 0;
};

TEST_F(MapHazardsTest, AVolcanoBurstLaunchesTwentyBallsThatWaitAndThenFallAlongTheirCurve)
{
    // A level key is chapter × 100 + level × 10 + difficulty, so 412 is level 4-1 on the middle
    // difficulty.
    holdBattle(412);
    auto* map = dynamic_cast<Chapter_1*>(battle->getChapterBg());
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->hasVolcano);
    // Embers and ground fire are kept quiet because they would take draws from the script meant
    // for the burst, the one hazard left due.
    map->emberTimer = 100.0f;
    map->hasGroundFire = false;
    map->volcanoTimer = 0.0f;

    // The next burst's time, then a ball's own two (its ground offset and spin) and four
    // draws: start x, flame, wait, landing x.
    struct Ball {
        double x0, flame, wait, end;
    };
    std::vector<Ball> plan;
    // Each ball gets its own values, so a mix-up between balls shows. Ball 10 starts at x = 600 ×
    // 0.5 + 400 = 700 and lands at 650 + 600 × 0.56 = 986.
    for (int i = 0; i < 20; ++i)
        plan.push_back({i / 20.0, i % 2 ? 0.75 : 0.25, i / 40.0, 0.96 - i / 25.0});
    GameRandom::getInstance()->script({raw(0.5)});
    for (const Ball& b : plan)
        GameRandom::getInstance()->script({raw(0.5), raw(0.5), raw(b.x0), raw(b.flame), raw(b.wait), raw(b.end)});
    map->tick(1.0f / 60, battle);
    // Nothing left means all 1 + 20 × 6 = 121 draws were taken; a skipped one would shift every
    // later value onto the wrong quantity.
    EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
    // 35 s: the new interval is stored whole, without this tick's 1/60 s taken off.
    EXPECT_NEAR(map->volcanoTimer, 20.0f + 30.0f * 0.5f, 1e-4);

    const std::vector<BulletVolcannoFire*> fired = newIn<BulletVolcannoFire>(battle->getCannonBallArray(), balls);
    ASSERT_EQ(fired.size(), 20u);
    for (std::size_t i = 0; i < fired.size(); ++i) {
        BulletVolcannoFire* ball = fired[i];
        EXPECT_EQ(ball->getParent(), battle->getGame());
        EXPECT_EQ(ball->getLocalZOrder(), static_cast<int>(line()));
        EXPECT_NEAR(ball->getPositionX(), 600.0f * plan[i].x0 + 400.0f, 1e-3) << i;
        EXPECT_FLOAT_EQ(ball->getPositionY(), 1500.0f) << i;
        EXPECT_EQ(ball->getChildrenCount() > 0 && plan[i].flame > 0.5, plan[i].flame > 0.5) << i;
    }
    // Every ball is still at its start just before its wait ends, and lands 2.3 s later.
    seconds(1.95f);
    for (std::size_t i = 0; i < fired.size(); ++i)
        EXPECT_FLOAT_EQ(fired[i]->getPositionY(), 1500.0f) << i;
    // The longest wait is 2.0 s plus at most 0.5 s, then come 2.3 s of flight and 0.1 s of slack.
    // Less the 1.95 s already run, that leaves 2.95 s, after which all twenty have landed.
    seconds(2.0f + 0.5f + 2.3f + 0.1f - 1.95f);
    for (std::size_t i = 0; i < fired.size(); ++i) {
        EXPECT_NEAR(fired[i]->getPositionX(), 650.0f + 600.0f * plan[i].end, 1e-2) << i;
        EXPECT_NEAR(fired[i]->getPositionY(), line() - 100.0f, 1e-2) << i;
    }
}

TEST_F(MapHazardsTest, TheGroundFireErupts)
{
    holdBattle(411);
    auto* map = dynamic_cast<Chapter_1*>(battle->getChapterBg());
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->hasVolcano) << "no bursts on an easy level";
    ASSERT_TRUE(map->hasGroundFire);
    EXPECT_GE(map->groundFireTimer, 10.0f);
    EXPECT_LT(map->groundFireTimer, 15.0f);
    map->emberTimer = 100.0f;
    // Both timers are due, yet only the ground fire may act: with hasVolcano false an expired
    // burst timer must launch nothing, which the empty list of volcano balls confirms.
    map->volcanoTimer = 0.0f;
    map->groundFireTimer = 0.0f;
    // The battle may have played effects of its own while starting, so the eruption's sound is
    // counted from here.
    const std::size_t played = runner->sounds().effects().size();

    // The next eruption's time, the magma's own ground offset, its x, its height.
    GameRandom::getInstance()->script({raw(0.25), raw(0.5), raw(0.5), raw(0.75)});
    map->tick(1.0f / 60, battle);
    // 8 × 0.25 = 2 s to the next eruption, which is why the 1 s tick at the end leaves 1 s and
    // adds no magma.
    EXPECT_NEAR(map->groundFireTimer, 8.0f * 0.25f, 1e-4);
    const std::vector<BulletMagma*> magma = newIn<BulletMagma>(battle->getCannonBallArray(), balls);
    ASSERT_EQ(magma.size(), 1u);
    EXPECT_TRUE(newIn<BulletVolcannoFire>(battle->getCannonBallArray(), balls).empty());
    EXPECT_EQ(magma[0]->getParent(), battle->getGame());
    EXPECT_NEAR(magma[0]->getPositionX(), 500.0f + 450.0f * 0.5f, 1e-3);
    // The height ranges from 15 below the line to almost 15 above it; 0.75 gives 22.5 − 15 = 7.5
    // above.
    EXPECT_NEAR(magma[0]->getPositionY(), line() + 30.0f * 0.75f - 15.0f, 1e-3);
    EXPECT_FLOAT_EQ(magma[0]->getScale(), 0.75f);
    ASSERT_EQ(runner->sounds().effects().size(), played + 1);
    EXPECT_EQ(runner->sounds().effects().back(), "lava_eruption.mp3");

    // Until the timer runs out again nothing more erupts.
    map->tick(1.0f, battle);
    EXPECT_EQ(newIn<BulletMagma>(battle->getCannonBallArray(), balls).size(), 1u);
    EXPECT_NEAR(map->groundFireTimer, 1.0f, 1e-4);
}

TEST_F(MapHazardsTest, OutsideChapterFourTheVolcanoFieldOnlyFloatsEmbers)
{
    holdBattle(511);
    auto* map = dynamic_cast<Chapter_1*>(battle->getChapterBg());
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->hasVolcano);
    EXPECT_FALSE(map->hasGroundFire);
    EXPECT_FLOAT_EQ(Chapter_1::getVolcanoFireTime(), 9999.0f);

    struct Case {
        double file; // above 0.5: the first ember file
        double x, y;
    };
    const e2d::Size window = director->getWinSize();
    for (const Case& c : {Case{0.8, 0.5, 0.25}, Case{0.3, 0.5, 0.25}}) {
        map->emberTimer = 0.0f;
        const ssize_t before = battle->getGame()->getChildrenCount();
        GameRandom::getInstance()->script({raw(0.4), raw(c.file), raw(c.x), raw(c.y)});
        map->tick(1.0f / 60, battle);
        EXPECT_NEAR(map->emberTimer, 0.4f, 1e-6);
        ASSERT_EQ(battle->getGame()->getChildrenCount(), before + 1);
        // The ember is the newest child, so it is read from the back right after the tick, before
        // a frame runs.
        e2d::Node* ember = battle->getGame()->getChildren().back();
        const bool first = c.file > 0.5;
        // The first file's embers keep to the upper left quarter, the second's to the lower half
        // at full width. The same draws 0.5 and 0.25 thus give 0.25 of the width and 0.625 of the
        // height, or 0.5 and 0.125.
        const float x = first ? window.width * 0.5f * c.x : window.width * c.x;
        const float y = first ? window.height * (0.5f + 0.5f * c.y) : window.height * 0.5f * c.y;
        EXPECT_NEAR(ember->getPositionX(), x, 1e-3) << c.file;
        EXPECT_NEAR(ember->getPositionY(), y, 1e-3) << c.file;
        EXPECT_EQ(ember->getLocalZOrder(), static_cast<int>(1000.0f - y)) << c.file;
        // It goes after five seconds.
        e2d::RefPtr<e2d::Node> held(ember);
        // The reference in held keeps the ember alive past its removal, so that its parent can
        // still be asked for.
        seconds(5.1f);
        EXPECT_EQ(held->getParent(), nullptr) << c.file;
    }
    // A long run of ticks launches nothing.
    for (int n = 0; n < 600; ++n)
        map->tick(0.1f, battle);
    EXPECT_EQ(battle->getCannonBallArray()->count(), balls);
}

TEST_F(MapHazardsTest, TheHazardsCountDownOnlyWhileTheBattleRuns)
{
    runningBattle(412);
    auto* map = dynamic_cast<Chapter_1*>(battle->getChapterBg());
    ASSERT_NE(map, nullptr);
    const float before = map->groundFireTimer;
    battle->setGameState(GameScene::kStatePaused);
    // Here the battle itself has to call the map's tick, so whole frames are run and holdBattle is
    // not used.
    runner->run(30);
    EXPECT_FLOAT_EQ(map->groundFireTimer, before);
    battle->setGameState(GameScene::kStateRunning);
    runner->run(30);
    EXPECT_LT(map->groundFireTimer, before);
}

TEST_F(MapHazardsTest, AnIceBlockFallsFromAboveOntoTheLineAndTakesTheLevelsHits)
{
    struct Case {
        int key;
        int hits;
        const char* frame;
        float dropFrom, dropWidth;
    };
    const Case cases[] = {
        {331, 2, "chapter_2_fall_ice_2_2.png", 600, 300}, {312, 3, "chapter_2_fall_ice_3_3.png", 600, 300}};
    for (const Case& c : cases) {
        holdBattle(c.key);
        auto* map = dynamic_cast<Chapter_4*>(battle->getChapterBg());
        ASSERT_NE(map, nullptr) << c.key;
        ASSERT_TRUE(map->hasIceFall);
        EXPECT_EQ(map->iceHitCount, c.hits);
        map->iceCountdown = 0.0f;
        // Every draw a quarter: the next interval, the drop x, the depth and the block's own.
        for (int n = 0; n < 40; ++n)
            GameRandom::getInstance()->script({raw(0.25)});
        map->tick(1.0f / 60, battle);
        // The tick needs fewer than the forty draws, and the surplus must go before frames run, or
        // later draws would be quarters too.
        GameRandom::getInstance()->clearScript();
        const std::vector<Chapter_2_Ice*> ice = newIn<Chapter_2_Ice>(battle->getMonsterArray(), monsters);
        ASSERT_EQ(ice.size(), 1u) << c.key;
        Chapter_2_Ice* block = ice[0];
        auto* row = dynamic_cast<MonsterInfoDTO*>(GameConfig::getInstance()->getMonsterDtoDic()->objectForKey("84"));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(block->getMonsterID(), 84);
        EXPECT_EQ(block->getHitCount(), c.hits);
        EXPECT_EQ(block->getMaxHitCount(), c.hits);
        EXPECT_FLOAT_EQ(block->getLiveTimer(), 10.0f);
        EXPECT_TRUE(
            block->iceSpr->isFrameDisplayed(e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(c.frame)))
            << c.key;
        EXPECT_FALSE(block->bloodBar->getParent()->isVisible());
        EXPECT_TRUE(block->getIsInvincible());
        EXPECT_EQ(block->getParent(), battle->getGame());
        // The depth draw of 0.25 scales the row's random offset. Reading the row keeps the
        // expected value in step with the monster table.
        EXPECT_EQ(block->getLocalZOrder(),
            static_cast<int>(500.0f - (0.25f * row->getPosOffSetYRan() + row->getPosOffSetY())));
        EXPECT_FLOAT_EQ(block->getScale(), row->getMonsterScale());
        const float x = c.dropFrom + c.dropWidth * 0.25f;
        EXPECT_NEAR(block->getPositionX(), x, 1e-3);
        EXPECT_FLOAT_EQ(block->getPositionY(), 1100.0f);
        EXPECT_GT(map->iceCountdown, 0.0f);

        seconds(0.9f);
        EXPECT_NEAR(block->getPositionY(), line(), 1e-3) << c.key;
        EXPECT_FALSE(block->getIsInvincible()) << c.key << ": hittable once it has landed";
        // The next case starts a battle of its own, so this one is taken down first; map and block
        // must not be used after this.
        runner.reset();
        frame();
    }
}

TEST_F(MapHazardsTest, Level331DropsNothingBeforeThirtyFiveSecondsOfRunningBattle)
{
    holdBattle(331);
    auto* map = dynamic_cast<Chapter_4*>(battle->getChapterBg());
    ASSERT_NE(map, nullptr);
    EXPECT_GE(map->iceCountdown, 35.0f);
    EXPECT_LT(map->iceCountdown, 50.0f);
    int ticks = 0;
    // Only these ticks move the countdown, as the battle is held. The bound of 3600 ticks is 60 s,
    // beyond the longest countdown of 50 s, so a map that drops nothing fails the test instead of
    // hanging it.
    while (newIn<Chapter_2_Ice>(battle->getMonsterArray(), monsters).empty() && ticks < 60 * 60) {
        map->tick(1.0f / 60, battle);
        ++ticks;
    }
    EXPECT_GE(ticks / 60.0f, 35.0f);
    EXPECT_EQ(newIn<Chapter_2_Ice>(battle->getMonsterArray(), monsters).size(), 1u);
}

TEST_F(MapHazardsTest, TheIceFieldOutsideItsTableNeverDropsAnything)
{
    holdBattle(111);
    // The static getters below take no level, so they answer for the one chosen here. It is chosen
    // before the scene file is read, because hasIceFall is checked as soon as the map is built.
    choose(1, 1, 1);
    auto* reader = new scenebuilder::SBReader(scenebuilder::NodeLoaderLibrary::getInstance());
    e2d::RefPtr<e2d::Node> root(reader->readNodeGraphFromFile("Chapter4.sbi"));
    reader->release();
    auto* map = dynamic_cast<Chapter_4*>(root.get());
    ASSERT_NE(map, nullptr);
    EXPECT_FALSE(map->hasIceFall);
    EXPECT_FLOAT_EQ(Chapter_4::geticeShootTime(), 9999.0f);
    EXPECT_FLOAT_EQ(Chapter_4::getIceDropPosX(), 9999.0f);
    for (int n = 0; n < 6000; ++n)
        map->tick(0.1f, battle);
    EXPECT_TRUE(newIn<Chapter_2_Ice>(battle->getMonsterArray(), monsters).empty());
}

} // namespace
