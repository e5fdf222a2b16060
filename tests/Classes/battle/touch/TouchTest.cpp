// The battle's own touches, sent through the director's view and dispatcher: one claimed
// finger aims, slows the battle and lays the dots; a drag turns by the 5-point threshold and
// the direction mapping; a field touch switches auto-aim off.
#include <algorithm>
#include <cmath>
#include <vector>

#include "2d/ProgressTimer.h"
#include "TouchFixture.h"
#include "battle/PiercingBullets.h"
#include "data/UserData.h"
#include "screens/HudLayer.h"
#include "skel/Bone.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using touchtest::TouchFixture;

// A design-space point on the open field. The laser test below asserts that its aim angle from the
// muzzle is above 30 degrees.
const e2d::Vec2 kField(700.0f, 250.0f);

class TouchTest : public TouchFixture {
protected:
    // The guide line state is set before the battle starts. The single step must come before any
    // use of muzzle(), which reads the fire bone's worldX and worldY.
    void SetUp() override
    {
        TouchFixture::SetUp();
        UserData::getInstance()->setGuideLineState(1);
        runningBattle(113);
        runner->step(); // the skeletons have their world transforms
        // The baseline for the time scale checks: slow motion is expected as 0.2 times this value,
        // and a normal release as this value itself.
        speed = battle->getGameSpeedScale();
    }

    // The gun bone's rotation is the complement of the aim angle, so an angle of 30 expects a
    // rotation of 60. Call it before sending the touch, because muzzle() reads the barrel as it
    // stands at that moment.
    float expectedRotationFor(e2d::Vec2 at) const { return 90.0f - battle->autoSetCannonAngle(muzzle(), at); }

    float speed = 0.0f;
};

TEST_F(TouchTest, AFieldTouchAimsSlowsTheBattleLaysTheDotsAndTheReleaseUndoesIt)
{
    const float expected = expectedRotationFor(kField);
    send("begin", 1, kField);
    EXPECT_FLOAT_EQ(gunRotation(), expected);
    EXPECT_FLOAT_EQ(battle->getSlowActionScale(), 0.2f);
    // The slow factor multiplies the battle speed rather than replacing it: at a speed of 1.5 the
    // scheduler would run at 0.3.
    EXPECT_FLOAT_EQ(timeScale(), 0.2f * speed);
    EXPECT_EQ(dots(), 0) << "the dots wait a moment";

    // Ten frames are enough for the dots in the next test; the longer run here also covers the dim
    // overlay reaching its opacity of 200.
    runner->run(40);
    ASSERT_EQ(dots(), 29);
    EXPECT_EQ(dotSprites(), 29);
    EXPECT_EQ(battle->getDimOverlay()->getOpacity(), 200);
    // Each dot lies on the ball path from the barrel at its fifth of a second.
    const e2d::Vec2 m = muzzle();
    // Converts degrees to radians. The angle is measured from straight up, which is why sine
    // drives x and cosine drives y below.
    const float a = cannon()->getAngle() / 57.29578f;
    // Dots at or below 27% of the window height are still laid and counted, but hidden; with a
    // height of 640 the limit is 172.8.
    const float floor = 0.27f * director->getWinSize().height;
    // The index starts at 1 because the first dot is already 0.2 seconds along the path; the 29th
    // is at 5.8 seconds.
    for (int i = 1; i <= 29; ++i) {
        auto* dot = dynamic_cast<e2d::Node*>(battle->getPointArray()->getObjectAtIndex(i - 1));
        ASSERT_NE(dot, nullptr);
        const float t = i * 0.2f;
        // Sideways speed plus a steady leftward drift. With the barrel upright (a = 0), the fifth
        // dot, at t = 1, is 37 points left of the muzzle and 570 - 172 = 398 above it.
        EXPECT_NEAR(dot->getPositionX(), m.x + t * 550.0f * std::sin(a) - 37.0f * t, 0.5f) << i;
        EXPECT_NEAR(dot->getPositionY(), m.y + t * 570.0f * std::cos(a) - 172.0f * t * t, 0.5f) << i;
        EXPECT_EQ(dot->isVisible(), dot->getPositionY() > floor) << i;
        EXPECT_EQ(dot->getLocalZOrder(), 900);
    }

    send("end", 1, kField);
    EXPECT_FLOAT_EQ(battle->getSlowActionScale(), 1.0f);
    EXPECT_FLOAT_EQ(timeScale(), speed);
    EXPECT_EQ(dots(), 0);
    EXPECT_EQ(dotSprites(), 0);
    runner->run(60);
    EXPECT_EQ(battle->getDimOverlay()->getOpacity(), 0);
}

TEST_F(TouchTest, SlowMotionOnlyInSinglePlayerWithTheGuideLineAndDotsOnlyWithTheGuideLine)
{
    // Expected results for a pair of settings. The rows show that slow motion needs both guide
    // line state 1 and single player, while the dots need only the guide line state; aiming is
    // expected in each row.
    struct Case {
        int guideLine;
        int vsState;
        bool slow;
        bool dotsLaid;
    };
    const Case cases[] = {{1, 0, true, true}, {2, 0, false, false}, {1, 1, false, true}};
    for (const Case& c : cases) {
        UserData::getInstance()->setGuideLineState(c.guideLine);
        battle->setGameVSState(c.vsState);
        const float expected = expectedRotationFor(kField);
        send("begin", 1, kField);
        EXPECT_FLOAT_EQ(gunRotation(), expected) << c.guideLine << "/" << c.vsState;
        EXPECT_FLOAT_EQ(timeScale(), (c.slow ? 0.2f : 1.0f) * speed) << c.guideLine << "/" << c.vsState;
        runner->run(10);
        EXPECT_EQ(dots(), c.dotsLaid ? 29 : 0) << c.guideLine << "/" << c.vsState;
        send("end", 1, kField);
        EXPECT_FLOAT_EQ(timeScale(), speed);
        // Each row sets its own state, so this matters after the last one, which would otherwise
        // leave the battle in state 1 for the tear-down.
        battle->setGameVSState(GameScene::kVsSinglePlayer);
    }
}

TEST_F(TouchTest, TouchesInThePausedAndLostStatesAreNotClaimed)
{
    for (int state : {GameScene::kStatePaused, GameScene::kStateLost}) {
        battle->setGameState(state);
        const float before = gunRotation();
        const float scale = timeScale();
        send("begin", 1, kField);
        send("move", 1, kField + e2d::Vec2(40, 40));
        EXPECT_FLOAT_EQ(gunRotation(), before) << state;
        EXPECT_FLOAT_EQ(timeScale(), scale) << state;
        EXPECT_FLOAT_EQ(battle->getSlowActionScale(), 1.0f) << state;
        send("end", 1, kField);
        // A claimed release in the paused state sets the scale to 1, as a later test shows, so an
        // unchanged scale tells the two apart whenever the battle speed is not 1.
        EXPECT_FLOAT_EQ(timeScale(), scale) << state << ": an unclaimed touch has no end";
        EXPECT_EQ(dots(), 0);
    }
}

TEST_F(TouchTest, ASecondFingerIsRefusedAndLiftingTheFirstEndsTheAim)
{
    const e2d::Vec2 high(450, 420);
    const float first = expectedRotationFor(high);
    // If both points gave the same rotation, the checks that the second finger changes nothing
    // would prove nothing.
    ASSERT_NE(first, expectedRotationFor(kField));
    send("begin", 1, high);
    send("begin", 2, kField);
    EXPECT_FLOAT_EQ(gunRotation(), first);
    send("move", 2, e2d::Vec2(300, 300));
    EXPECT_FLOAT_EQ(gunRotation(), first);

    send("end", 1, high);
    EXPECT_FLOAT_EQ(timeScale(), speed) << "the aim ends with the first finger";
    send("end", 2, e2d::Vec2(300, 300));

    // A new finger is claimed again.
    const float expected = expectedRotationFor(kField);
    // This finger is never lifted here; it stays in the fixture's list and TearDown cancels it.
    send("begin", 3, kField);
    EXPECT_FLOAT_EQ(gunRotation(), expected);
    EXPECT_FLOAT_EQ(timeScale(), 0.2f * speed);
}

TEST_F(TouchTest, ATapEndedBeforeTheDotsAreDueLaysNone)
{
    send("begin", 1, kField);
    send("end", 1, kField);
    // A held touch has its 29 dots within ten frames, so finding none here means the release
    // dropped the pending ones.
    runner->run(10);
    EXPECT_EQ(dots(), 0);
    EXPECT_EQ(dotSprites(), 0);
}

TEST_F(TouchTest, TheReleaseRestoresTheBattleSpeedInTheFuryIntroAndRealTimeElsewhere)
{
    for (int state : {GameScene::kStateFuryIntro, GameScene::kStatePaused}) {
        // The touch has to begin in the running state, since a paused battle would not claim it;
        // the state changes only while the finger is down.
        battle->setGameState(GameScene::kStateRunning);
        send("begin", 1, kField);
        runner->run(60);
        ASSERT_EQ(battle->getDimOverlay()->getOpacity(), 200) << state;
        // A panel (the shop the power-up button opens) comes up while the finger is down.
        battle->setGameState(state);
        send("end", 1, kField);
        EXPECT_FLOAT_EQ(timeScale(), state == GameScene::kStateFuryIntro ? speed : 1.0f) << state;
        battle->setGameState(GameScene::kStateRunning);
        runner->run(60);
        EXPECT_EQ(battle->getDimOverlay()->getOpacity(), 0) << state << ": the field stays dimmed";
    }
}

TEST_F(TouchTest, DragsTurnOnlyOnceFivePointsAddUpWithTheDirectionOfTheLargerShift)
{
    struct Case {
        const char* name;
        std::vector<e2d::Vec2> moves; // shifts from the touch point, in order
        float delta;                  // what the last move hands to moveCannon
        int direction;
    };
    // The delta covers the whole shift since the touch began, not just the last move: 3 points up
    // and 3 more hand over -0.8 * 6 = -4.8. The larger axis picks the direction, 1 for sideways
    // and 2 for vertical, and only vertical shifts are scaled by 0.8.
    const Case cases[] = {
        {"3 points, then 3 more upwards", {{0, 3}, {0, 6}}, -0.8f * 6, 2},
        {"sideways", {{6, 2}}, -6.0f, 1},
        {"downwards", {{2, -7}}, 0.8f * 7, 2},
        {"sideways towards the hero", {{-9, 4}}, 9.0f, 1},
    };
    for (const Case& c : cases) {
        const e2d::Vec2 start(600, 300);
        send("begin", 1, start);
        // Plays the moves before the last, which must stay under the threshold. Single-move cases
        // skip this loop.
        for (std::size_t i = 0; i + 1 < c.moves.size(); ++i) {
            const float before = gunRotation();
            send("move", 1, start + c.moves[i]);
            EXPECT_FLOAT_EQ(gunRotation(), before) << c.name << ": a short move turns nothing";
        }
        const float before = gunRotation();
        send("move", 1, start + c.moves.back());
        const float turned = gunRotation();
        EXPECT_NE(turned, before) << c.name;
        // The same turn asked of the cannon directly.
        cannon()->getGunBone()->rotation = before;
        // With the rotation put back first, the direct call starts from the same place as the
        // drag, so its result serves as the expected value.
        battle->moveCannon(c.delta, c.direction);
        // Touch points come back from the view through the layer's inverse transform.
        EXPECT_NEAR(turned, gunRotation(), 0.01f) << c.name;
        send("end", 1, start);
        runner->step();
    }
}

TEST_F(TouchTest, AFieldTouchSwitchesAutoAimOffWithThePromptForFiveSeconds)
{
    auto* hud = dynamic_cast<HudLayer*>(battle->getHud());
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->autoFireBtn, nullptr);
    battle->isAutoFire = true;
    send("begin", 1, kField);
    send("end", 1, kField);
    EXPECT_FALSE(battle->isAutoFire);
    auto* prompt = dynamic_cast<PromptBoxSpr*>(hud->getChildByTag(HudLayer::kHintTag));
    ASSERT_NE(prompt, nullptr);
    // Under the button, clear of the top row's controls.
    const e2d::Rect shown = screens::shownExtent(prompt);
    EXPECT_NEAR(shown.getMidX(), screens::worldBox(hud->autoFireBtn).getMidX(), 1.0f);
    EXPECT_LT(shown.getMaxY(), hud->topBandBottom());
    EXPECT_EQ(hud->autofireOpenEft->getColor(), e2d::Color3B::GRAY);
    EXPECT_TRUE(shows(hud->autoFireButtonOn, "automitic_button_off.png"));

    // Five seconds of the battle's time later the prompt is gone.
    runner->run(static_cast<int>(std::ceil(5.0f * 60.0f / speed)) + 2);
    // The wait is in frames of battle time, so a faster battle needs fewer: at a speed of 1.5 it
    // is 300 / 1.5 + 2 = 202.
    EXPECT_EQ(hud->getChildByTag(HudLayer::kHintTag), nullptr);

    // A field touch with auto-aim already off adds no prompt.
    send("begin", 1, kField);
    send("end", 1, kField);
    EXPECT_EQ(hud->getChildByTag(HudLayer::kHintTag), nullptr);
}

TEST_F(TouchTest, ATouchOnTheAutoFireButtonKeepsAutoAimOn)
{
    auto* hud = dynamic_cast<HudLayer*>(battle->getHud());
    ASSERT_NE(hud, nullptr);
    battle->isAutoFire = true;
    // A node's position is in its parent's space, so the parent does the conversion to the point
    // that the touch is sent to.
    const e2d::Vec2 on = hud->autoFireBtn->getParent()->convertToWorldSpace(hud->autoFireBtn->getPosition());
    send("begin", 1, on);
    EXPECT_TRUE(battle->isAutoFire);
    EXPECT_EQ(hud->getChildByTag(HudLayer::kHintTag), nullptr);
}

TEST_F(TouchTest, InTheIronManStateTouchesTurnEveryLaserWithinFortyFiveDegrees)
{
    std::vector<BulletLaser*> lasers;
    // One laser starts upright and one near each stop, so a single touch shows both a free turn
    // and a clamped one.
    for (float start : {0.0f, 40.0f, -40.0f}) {
        BulletLaser* laser = BulletLaser::create();
        ASSERT_NE(laser, nullptr);
        battle->getGame()->addChild(laser);
        laser->setRotation(start);
        battle->getCannonBallArray()->addObject(laser);
        lasers.push_back(laser);
    }
    battle->setIsIronMan(true);
    const float scale = timeScale();
    const float a = battle->autoSetCannonAngle(muzzle(), kField);
    // A touch adds a fifth of the angle. Above 30 degrees that is more than 6, which takes the
    // laser at 40 past 45 and into the stop.
    ASSERT_GT(a, 30.0f) << "large enough to reach a stop";
    send("begin", 1, kField);
    EXPECT_FLOAT_EQ(lasers[0]->getRotation(), 0.2f * a);
    EXPECT_FLOAT_EQ(lasers[1]->getRotation(), 45.0f);
    EXPECT_FLOAT_EQ(lasers[2]->getRotation(), std::min(45.0f, -40.0f + 0.2f * a));
    EXPECT_FLOAT_EQ(timeScale(), scale) << "no slow motion for the lasers";
    for (BulletLaser* laser : lasers) {
        EXPECT_EQ(laser->getOpacity(), 0);
        ASSERT_NE(laser->LaserBar, nullptr);
        // The bar shows the hit length as a percentage of the laser's scaled width: a length of
        // 300 on a width of 600 gives 50, and anything longer than the width stays at 100.
        const float length = laser->hitLength(battle) / (laser->getContentSize().width * laser->getScaleX()) * 100.0f;
        EXPECT_NEAR(laser->LaserBar->getPercentage(), std::clamp(length, 0.0f, 100.0f), 1e-3);
    }
    // A drag of 10 points towards the monsters turns them back by 2 degrees.
    const float before = lasers[0]->getRotation();
    send("move", 1, kField + e2d::Vec2(10, 0));
    EXPECT_NEAR(lasers[0]->getRotation(), before - 2.0f, 1e-2);
    // The drag counts from the clamped 45, not from the unclamped sum, so the laser leaves its
    // stop at once: 45 - 10 * 0.2 = 43.
    EXPECT_NEAR(lasers[1]->getRotation(), 43.0f, 1e-2);
    send("end", 1, kField);
    runner->run(5);
    EXPECT_EQ(dots(), 0);
    battle->setIsIronMan(false);
}

} // namespace
