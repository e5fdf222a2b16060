// The player bot on the headless runner over the real pack from a fresh save: its taps reach
// the cannon through the touch dispatch, one seed gives one trace, it wins the first level, it
// fires a skill button once the button is ready, it sets the HUD's speed by whether the level
// was won before, and it hands the aim to auto-aim in the fury of a level still to win.
#include <memory>
#include <sstream>
#include <string>

#include "../../Classes/battle/BattleFixture.h"
#include "PlayerBot.h"
#include "base/UserDefault.h"
#include "battle/BattleRunner.h"
#include "battle/BattleTrace.h"
#include "battle/Cannon.h"
#include "screens/HudLayer.h"
#include "screens/SkillBtn.h"
#include "skel/Bone.h"

namespace {

// A level without a demonstration or an unlock screen before its battle.
constexpr int kPlainLevel = 141;
// Level 1-1 lasts well under a minute of battle.
constexpr int kBattleFrames = 60 * 120;

class PlayerBotTest : public battletest::BattleFixture {
protected:
    void TearDown() override
    {
        bot.reset();
        runner.reset();
        trace.reset();
        frame();
        BattleFixture::TearDown();
    }

    void start(int levelKey, std::uint32_t seed)
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = seed;
        // The bot taps through what the battle waits on.
        settings.closeStartScreens = false;
        trace = std::make_unique<battletrace::Writer>(out);
        runner = std::make_unique<BattleRunner>(settings, trace.get());
        ASSERT_TRUE(runner->start());
        bot = std::make_unique<PlayerBot>(PlayerBotSettings{seed, true});
    }
    void step()
    {
        bot->frame(runner->battle());
        runner->step();
    }
    // Frames until the battle is won or lost; its end state, or 0 when the frames ran out.
    int playToEnd(int limit = kBattleFrames)
    {
        for (int n = 0; n < limit; ++n) {
            step();
            const int state = runner->battle()->getGameState();
            if (state == GameScene::kStateSkillAwardCheck || state == GameScene::kStateLost)
                return state;
        }
        return 0;
    }
    // Plays on until the battle has been running for `frames` frames; false when it never ran.
    bool runFor(int frames)
    {
        int running = 0;
        for (int n = 0; n < kBattleFrames && running < frames; ++n) {
            step();
            if (runner->battle()->getGameState() == GameScene::kStateRunning)
                ++running;
        }
        return running == frames;
    }
    void endBattle()
    {
        bot.reset();
        runner.reset();
        trace.reset();
        out.str("");
        frame();
    }
    static void markWon(int levelKey, bool won)
    {
        e2d::UserDefault::getInstance()->setIntegerForKey(
            ("userCheckPointState_" + std::to_string(levelKey)).c_str(), won ? 1 : 0);
    }

    std::string playedTrace(std::uint32_t seed, int frames)
    {
        start(111, seed);
        for (int n = 0; n < frames; ++n)
            step();
        std::string text = out.str();
        bot.reset();
        runner.reset();
        trace.reset();
        out.str("");
        frame();
        data()->init();
        return text;
    }

    std::ostringstream out;
    std::unique_ptr<battletrace::Writer> trace;
    std::unique_ptr<BattleRunner> runner;
    std::unique_ptr<PlayerBot> bot;
};

TEST_F(PlayerBotTest, ATapTurnsTheCannonToTheBattlesOwnAimAtTheTappedPoint)
{
    start(111, 1);
    GameScene* field = runner->battle();
    bool aimed = false;
    for (int n = 0; n < kBattleFrames && !aimed; ++n) {
        const long before = bot->tally().taps;
        bot->frame(field);
        aimed = field->getGameState() == GameScene::kStateRunning && bot->tally().taps > before;
        if (!aimed)
            runner->step();
    }
    ASSERT_TRUE(aimed) << "the bot never aimed";
    // The touch went through the GL view and the dispatcher to the battle layer, which turned
    // the gun bone to the angle of its search for the touched point.
    e2d::Vec2 muzzle;
    ASSERT_TRUE(field->getCannon()->muzzleWorldPoint(muzzle));
    float angle = 0.0f, pathTime = 0.0f;
    ASSERT_TRUE(field->searchShotAngle(muzzle, bot->lastTap(), angle, pathTime));
    EXPECT_FLOAT_EQ(field->getCannon()->getGunBone()->rotation, 90.0f - angle);
    EXPECT_GT(angle, 45.0f) << "a ground monster is hit by a flat shot";
}

TEST_F(PlayerBotTest, OneSeedPlaysOneBattle)
{
    const std::string first = playedTrace(5, 1500);
    const std::string second = playedTrace(5, 1500);
    ASSERT_NE(first.find("\"kind\":\"shot\""), std::string::npos);
    EXPECT_EQ(first, second);
}

TEST_F(PlayerBotTest, WinsTheFirstLevelFromAFreshSave)
{
    start(111, 1);
    EXPECT_EQ(playToEnd(), GameScene::kStateSkillAwardCheck) << out.str().substr(0, 4000);
    EXPECT_GT(bot->tally().kills, 0);
    EXPECT_GE(bot->tally().hits, bot->tally().kills);
}

TEST_F(PlayerBotTest, FiresASkillButtonOnceItIsReady)
{
    // The missile, as the first level's award gives it.
    data()->setUserSkill2Level(1);
    data()->setUserSkill2GuideState(2);
    start(111, 2);
    GameScene* field = runner->battle();
    SkillBtn* button = nullptr;
    bool fired = false;
    for (int n = 0; n < kBattleFrames && !fired; ++n) {
        step();
        e2d::__Array* buttons = field->getSkillBtnArray();
        button = buttons && buttons->count() > 0 ? dynamic_cast<SkillBtn*>(buttons->getObjectAtIndex(0)) : nullptr;
        fired = button && !button->isButtonReady();
        if (field->getGameState() == GameScene::kStateSkillAwardCheck || field->getGameState() == GameScene::kStateLost)
            break;
    }
    ASSERT_NE(button, nullptr) << "the battle gave no skill button";
    EXPECT_TRUE(fired) << "the ready button was never pressed";
    EXPECT_EQ(bot->tally().skills, 1);
}

} // namespace

TEST_F(PlayerBotTest, PlaysALevelWonBeforeFastAndANewOneAtTheNormalSpeed)
{
    struct Case {
        bool wonBefore;
        int savedSpeed;
        int speed;
        float scale;
    };
    const Case cases[] = {{true, 1, 2, 2.2f}, {false, 2, 1, 1.5f}, {true, 2, 2, 2.2f}, {false, 1, 1, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "won before " << c.wonBefore << ", saved speed " << c.savedSpeed);
        data()->setGameSpeedLevelGuideState(2);
        data()->setGameSpeedLevel(c.savedSpeed);
        markWon(kPlainLevel, c.wonBefore);
        start(kPlainLevel, 1);
        ASSERT_TRUE(runFor(30));
        auto* hud = dynamic_cast<HudLayer*>(runner->battle()->getHud());
        ASSERT_NE(hud, nullptr);
        EXPECT_EQ(hud->getGameSpeedLevel(), c.speed);
        EXPECT_FLOAT_EQ(runner->battle()->getGameSpeedScale(), c.scale);
        EXPECT_EQ(data()->getGameSpeedLevel(), c.speed) << "the level is saved for the next battle";
        endBattle();
    }
    // Before the speed button is unlocked the bot leaves it alone.
    data()->setGameSpeedLevelGuideState(1);
    data()->setGameSpeedLevel(1);
    markWon(kPlainLevel, true);
    start(kPlainLevel, 1);
    ASSERT_TRUE(runFor(30));
    EXPECT_FLOAT_EQ(runner->battle()->getGameSpeedScale(), 1.5f);
}

TEST_F(PlayerBotTest, HandsTheAimToAutoAimInTheFuryOfALevelStillToWin)
{
    data()->setAutofireUnlockGuideState(2);
    data()->setCannonFurySkillState(2);
    data()->setAutoSightCount(1);
    markWon(kPlainLevel, false);
    start(kPlainLevel, 3);
    ASSERT_TRUE(runFor(60));
    GameScene* field = runner->battle();
    EXPECT_FALSE(field->isAutoFire) << "outside the fury the bot aims itself";
    field->getCannon()->setCannonEnergy(100.0f);
    // The fury's intro, then the switch.
    bool switched = false;
    for (int n = 0; n < 60 * 5 && !switched; ++n) {
        step();
        switched = field->isAutoFire;
    }
    ASSERT_TRUE(switched) << "the bot never switched auto-aim on in the fury";
    EXPECT_EQ(data()->getAutoSightCount(), 0) << "the battle's first switch-on spends the stored use";
    // While the fury lasts no touch on the field switches it off.
    while (field->getCannon()->getCannonMode() == 1 && field->getGameState() == GameScene::kStateRunning) {
        step();
        ASSERT_TRUE(field->isAutoFire) << "a touch on the field switched auto-aim off in the fury";
    }
    // After the fury the bot's own aim takes over again.
    ASSERT_TRUE(runFor(120));
    EXPECT_FALSE(field->isAutoFire);
    endBattle();

    // A level won before, or no use stored and no diamonds: the bot aims the fury itself.
    struct Case {
        bool wonBefore;
        int uses;
    };
    for (const Case c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(testing::Message() << "won before " << c.wonBefore << ", uses " << c.uses);
        data()->setAutoSightCount(c.uses);
        data()->setUserDiamond(0);
        markWon(kPlainLevel, c.wonBefore);
        start(kPlainLevel, 3);
        ASSERT_TRUE(runFor(60));
        runner->battle()->getCannon()->setCannonEnergy(100.0f);
        for (int n = 0; n < 60 * 5; ++n) {
            step();
            ASSERT_FALSE(runner->battle()->isAutoFire);
        }
        EXPECT_EQ(data()->getAutoSightCount(), c.uses);
        endBattle();
    }
}
