// The skill button: ready at once, the skill id's battle operation, the cool-down with its
// shade and flash, the smoke while ready, and no fire outside the running battle.
#include <gtest/gtest.h>

#include "2d/ProgressTimer.h"
#include "HudFixture.h"
#include "base/LegacyString.h"
#include "harness/Pixels.h"
#include "screens/SkillBtn.h"

namespace {

// Two to the power 30. As a scripted raw draw it comes out as r = 0.5, which is how the puff's
// scale of 1 + 0.4 r ends at 1.2.
constexpr std::uint32_t kHalf = 1073741824u;

class SkillButton : public hudtest::HudFixture {
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        openBattle();
    }

    // The image names, the position and the count of 1 are fixed, so tests differ only in skill id
    // and cool-down. ATouchBesideTheButtonReachesTheField works out its touch from x = 500, and a
    // second button lands exactly on the first until it is moved.
    SkillBtn* addButton(int skillID, float coolDown)
    {
        SkillBtn* button = SkillBtn::create();
        button->initSkillBtn(e2d::__String::create("progressBar_SkillImg.png"),
            e2d::__String::create("person_skill_4.png"), 1, coolDown, skillID);
        button->setView(battle);
        button->setPosition(e2d::Vec2(500, 300));
        hud->addChild(button);
        return button;
    }
    // Begin and end follow each other with no frame between them, so fades and scaling started by
    // the touch get no time to run. Tests that look at the held state send the two touches
    // themselves.
    void press(SkillBtn* button)
    {
        touch("begin", centre(button));
        touch("end", centre(button));
    }
    // The flash is told apart by its local z-order alone: the icon sits at 3, the shade at 4 and
    // the front smoke at 10. Another child placed at 5 would be counted as a flash.
    static int flashes(SkillBtn* button)
    {
        int count = 0;
        for (e2d::Node* child : button->getChildren())
            count += child->getLocalZOrder() == 5;
        return count;
    }
};

TEST_F(SkillButton, EachSkillIdFiresItsBattleOperation)
{
    struct Pair {
        int skillID;
        SkillBtn::SkillOperation operation;
    };
    // The ids do not follow the operation numbers (5 gives startSkill11, 9 gives startSkill1), so
    // the table has to be spelled out and cannot be computed.
    const Pair table[] = {{2, &GameScene::startSkill2}, {3, &GameScene::startSkill3}, {4, &GameScene::startSkill4},
        {5, &GameScene::startSkill11}, {6, &GameScene::startSkill7}, {7, &GameScene::startSkill8},
        {8, &GameScene::startSkill12}, {9, &GameScene::startSkill1}, {10, &GameScene::startSkill5},
        {11, &GameScene::startSkill6}, {12, &GameScene::startSkill10}, {13, &GameScene::startSkill9},
        {14, &GameScene::startSkill13}, {17, &GameScene::startSkill14}, {18, &GameScene::startSkill15}};
    for (const Pair& p : table)
        EXPECT_TRUE(SkillBtn::skillOperation(p.skillID) == p.operation) << p.skillID;
    // These lie below the table, in its gap between 14 and 17, above its end and under zero. The
    // lookup answers null for them, so a caller has to check before calling through the result.
    for (int other : {0, 1, 15, 16, 19, -3})
        EXPECT_EQ(SkillBtn::skillOperation(other), nullptr) << other;
}

TEST_F(SkillButton, ANewButtonIsReadyAndLaidOut)
{
    SkillBtn* button = addButton(2, 45);
    EXPECT_TRUE(button->isButtonReady());
    EXPECT_FLOAT_EQ(button->getCoolDownTimer(), 0.0f);
    EXPECT_FLOAT_EQ(button->getCoolDownTime(), 45.0f);
    EXPECT_FLOAT_EQ(button->getBaseCoolDownTime(), 45.0f);
    EXPECT_STREQ(button->getSkillIconName()->getCString(), "person_skill_4.png");
    EXPECT_EQ(button->getContentSize(), e2d::Size(100, 100));
    EXPECT_EQ(button->getIcon()->getLocalZOrder(), 3);
    EXPECT_EQ(button->getIcon()->getPosition(), e2d::Vec2(50, 60));
    e2d::ProgressTimer* shade = button->getCoolDownShade();
    EXPECT_EQ(shade->getLocalZOrder(), 4);
    EXPECT_EQ(shade->getType(), e2d::ProgressTimer::Type::RADIAL);
    EXPECT_TRUE(shade->isReverseDirection());
    EXPECT_FLOAT_EQ(shade->getPercentage(), 0.0f);
    EXPECT_EQ(button->getTouchHighlight()->getOpacity(), 0);
    for (e2d::SpriteBatchNode* smoke : {button->getBackSmoke(), button->getFrontSmoke()}) {
        // Source alpha with a destination factor of one is additive: overlapping puffs brighten
        // what lies under them and never darken it.
        EXPECT_EQ(smoke->getBlendFunc().src, static_cast<GLenum>(GL_SRC_ALPHA));
        EXPECT_EQ(smoke->getBlendFunc().dst, static_cast<GLenum>(GL_ONE));
    }
    EXPECT_EQ(button->getBackSmoke()->getLocalZOrder(), -1);
    EXPECT_EQ(button->getFrontSmoke()->getLocalZOrder(), 10);
}

TEST_F(SkillButton, AReadyButtonSmokesFromTheFrontEveryFrame)
{
    SkillBtn* button = addButton(2, 45);
    // x 50 + (0.1 - 0.15 r) 100, scale 1 + 0.4 r, rotation raw mod 60 - 30, then the two delays.
    GameRandom::getInstance()->script({0, kHalf, 45, 0, 0});
    // The first three scripted draws trace as x = 50 + 0.1 * 100 = 60, scale = 1 + 0.4 * 0.5 = 1.2
    // and rotation = 45 mod 60 - 30 = 15.
    button->update(1.0f / 60);
    ASSERT_EQ(button->getFrontSmoke()->getChildrenCount(), 1);
    EXPECT_EQ(button->getBackSmoke()->getChildrenCount(), 0) << "the back puff waits for its timer";
    e2d::Node* puff = button->getFrontSmoke()->getChildren().at(0);
    EXPECT_EQ(puff->getPosition(), e2d::Vec2(60, 10));
    EXPECT_FLOAT_EQ(puff->getScale(), 1.2f);
    EXPECT_FLOAT_EQ(puff->getRotation(), 15.0f);
    EXPECT_EQ(puff->getOpacity(), 180);
    EXPECT_EQ(puff->getTag(), SkillBtn::kSmokeTag);
    EXPECT_EQ(puff->getLocalZOrder(), 20);

    // Six updates make 0.1 s on the button's clock. They are called directly, without running
    // frames, so no puff ages away and the front count equals the number of updates.
    for (int n = 0; n < 5; ++n)
        button->update(1.0f / 60);
    EXPECT_EQ(button->getFrontSmoke()->getChildrenCount(), 6);
    EXPECT_EQ(button->getBackSmoke()->getChildrenCount(), 1) << "one back puff once 0.05 s have passed";
    // The count can reach 0 only because running frames does not call this button's update; a
    // ready button would otherwise keep adding puffs.
    frames(1.0f);
    EXPECT_EQ(button->getFrontSmoke()->getChildrenCount(), 0) << "each puff goes within 0.8 s";
}

// The ready smoke adds up over its puffs (they blend by adding their light): it may warm the
// icon but must not wash it out to white.
TEST_F(SkillButton, AReadyButtonsSmokeLeavesItsIconToBeSeen)
{
    SkillBtn* button = addButton(2, 45);
    // Sixty updates are one second, longer than a puff's 0.8 s, so the smoke has reached its full
    // density. The frame in each round lets old puffs expire as new ones come.
    for (int n = 0; n < 60; ++n) {
        button->update(1.0f / 60);
        frame();
    }
    // Guards the comparison below, which would pass trivially with little or no smoke.
    ASSERT_GT(button->getFrontSmoke()->getChildrenCount(), 20);
    const e2dtest::PixelBuffer smoking = drawnInWindow(1.0f / 60, e2dtest::kBlack);
    button->getFrontSmoke()->setVisible(false);
    button->getBackSmoke()->setVisible(false);
    const e2dtest::PixelBuffer clear = drawnInWindow(1.0f / 60, e2dtest::kBlack);
    auto white = [](const e2dtest::RGBA& p) { return p.r > 235 && p.g > 235 && p.b > 235; };
    // The icon's box: 64 points, 10 above the button's middle.
    const e2d::Vec2 middle = button->convertToWorldSpace(e2d::Vec2(50, 60));
    int washed = 0, inBox = 0;
    for (int y = static_cast<int>(middle.y) - 28; y < static_cast<int>(middle.y) + 28; ++y)
        for (int x = static_cast<int>(middle.x) - 28; x < static_cast<int>(middle.x) + 28; ++x) {
            ++inBox;
            // A pixel counts only if it is white with smoke and not white without, so white parts
            // of the icon itself are not held against the smoke.
            washed += white(smoking.at(x, y)) && !white(clear.at(x, y)) ? 1 : 0;
        }
    // The box is 56 by 56, or 3136 pixels, so the limit is 156 after integer division.
    EXPECT_LT(washed, inBox / 20) << washed << " of " << inBox << " pixels of the icon turn white";
}

TEST_F(SkillButton, ATouchWhileRunningFiresAndCoolsDownToTheFlash)
{
    SkillBtn* button = addButton(3, 0.5f);
    // The battle's prompt for this skill beside the places goes with the touch; another skill's stays.
    for (const char* id : {"3", "4"}) {
        e2d::Node* prompt = e2d::Node::create();
        prompt->setTag(SkillBtn::kSkillPromptTag);
        prompt->setUserObject(e2d::__String::create(id));
        hud->addChild(prompt);
    }
    press(button);
    EXPECT_FALSE(button->isButtonReady());
    EXPECT_FLOAT_EQ(button->getCoolDownTimer(), 0.5f);
    EXPECT_EQ(sounds.effects(), std::vector<std::string>{"UI_Click_Skill.mp3"});
    // The lookup returns the first child with the tag, and prompt "3" was added first. Had it
    // stayed, it would be found here in place of "4".
    ASSERT_NE(hud->getChildByTag(SkillBtn::kSkillPromptTag), nullptr);
    EXPECT_STREQ(
        static_cast<e2d::__String*>(hud->getChildByTag(SkillBtn::kSkillPromptTag)->getUserObject())->getCString(), "4");
    EXPECT_EQ(battle->fieldTouches, 0) << "a touch on the button is swallowed";
    EXPECT_FLOAT_EQ(button->getIcon()->getScale(), 1.0f) << "back to size on release";

    press(button);
    EXPECT_EQ(sounds.effects().size(), 1u) << "cooling down: no second shot";

    // 0.25 s left of 0.5 s leaves the shade at 50 percent.
    button->update(0.25f);
    EXPECT_FLOAT_EQ(button->getCoolDownShade()->getPercentage(), 50.0f);
    // The timer reaches exactly zero here, since both values are exact in binary, yet readiness
    // and the flash come only with the following update.
    button->update(0.25f);
    EXPECT_FALSE(button->isButtonReady());
    button->update(1.0f / 60);
    EXPECT_TRUE(button->isButtonReady());
    EXPECT_EQ(flashes(button), 1);
    frames(17 * 0.05f + 0.1f);
    EXPECT_EQ(flashes(button), 0) << "the flash plays its 17 frames once and goes";
}

TEST_F(SkillButton, OutsideTheRunningStateATouchOnlyHighlights)
{
    SkillBtn* button = addButton(2, 45);
    for (int state : {GameScene::kStatePaused, GameScene::kStateEnded, GameScene::kStateFuryIntro}) {
        battle->setGameState(state);
        touch("begin", centre(button));
        // Gives the highlight's fade time to finish, so that the opacity is checked at its end
        // value.
        frames(0.3f);
        EXPECT_EQ(button->getTouchHighlight()->getOpacity(), 255) << state;
        EXPECT_FLOAT_EQ(button->getIcon()->getScale(), 0.9f);
        touch("end", centre(button));
        frames(0.3f);
        EXPECT_EQ(button->getTouchHighlight()->getOpacity(), 0);
        EXPECT_TRUE(button->isButtonReady()) << state;
    }
    // Checked after the loop, so one assertion covers the three states.
    EXPECT_TRUE(sounds.effects().empty());
}

TEST_F(SkillButton, ATouchBesideTheButtonReachesTheField)
{
    addButton(2, 45);
    // The button is 100 wide and centred on x = 500, so its right edge is at 550 and this touch
    // falls just outside.
    touch("begin", e2d::Vec2(500 + 51, 300));
    touch("end", e2d::Vec2(500 + 51, 300));
    EXPECT_EQ(battle->fieldTouches, 1);
}

TEST_F(SkillButton, AnIdOutsideTheTableOrAZeroCoolDownStillCycles)
{
    // Id 15 has no battle operation, so the press must cope with a null one and still start the
    // cool-down.
    SkillBtn* unknown = addButton(15, 2);
    press(unknown);
    EXPECT_FALSE(unknown->isButtonReady()) << "the readiness is spent";
    EXPECT_FLOAT_EQ(unknown->getCoolDownTimer(), 2.0f);

    SkillBtn* instant = addButton(2, 0);
    // Moved clear of the first button, which would otherwise lie under the same touch.
    instant->setPosition(e2d::Vec2(700, 300));
    press(instant);
    EXPECT_FALSE(instant->isButtonReady());
    // Even with nothing to count down, readiness returns through update and not within the touch,
    // and the flash still plays.
    instant->update(1.0f / 60);
    EXPECT_TRUE(instant->isButtonReady()) << "ready again on the next frame";
    EXPECT_EQ(flashes(instant), 1);
}

} // namespace
