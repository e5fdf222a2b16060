// The battle HUD's elements and controls: the speed toggle, auto-fire with its stored uses,
// the power-up, the pause button during and after the opening guide, a purchase screen that
// cannot be read, and touches that miss every control.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <utility>

#include "../../ScreenChecks.h"
#include "2d/ActionInterval.h"
#include "2d/ProgressTimer.h"
#include "HudFixture.h"
#include "harness/CapturedOutput.h"
#include "label/Label.h"
#include "meta/NotEnoughSpr.h"
#include "meta/ShopLayer.h"
#include "toolkit/PromptBoxSpr.h"
#include "toolkit/ScreenSupport.h"

namespace {

using hudtest::HudFixture;

// Builds on HudFixture: a test writes the saved values it needs, calls openBattle(), which runs
// the HUD's set-up, and then acts through touches or direct calls on the HUD. The checks read the
// HUD's nodes, the battle's state and the save data, along with the sounds and reports the fixture
// records. Where a test opens several battles, it removes each one before opening the next.
class Hud : public HudFixture {
protected:
    // Counts direct children of the battle by their real type. The fixture's opened() can't answer
    // this, because it knows just the classes replaced by a fixture root, and ShopLayer is not one
    // of them.
    int shopsOnBattle() const
    {
        int n = 0;
        for (e2d::Node* child : battle->getChildren())
            n += dynamic_cast<ShopLayer*>(child) != nullptr;
        return n;
    }
};

TEST_F(Hud, ElementsFollowTheSavedState)
{
    struct Case {
        int autofireState, autoSightCount, furyState, chapter, level, difficulty;
        bool autoFireShown, furyShown, furyPrompt;
    };
    // Each row moves one condition at a time. The second and third differ in difficulty alone,
    // 1-4-1 against 1-4-2, which decides the fury prompt but not the fury bar. The fourth is the
    // second with fury state 1, which hides the bar and the prompt together although the level is
    // the same.
    const Case cases[] = {
        {1, 0, 1, 1, 4, 1, false, false, false},
        {2, 3, 2, 1, 4, 1, true, true, true},
        {2, 3, 2, 1, 4, 2, true, true, false},
        {2, 3, 1, 1, 4, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "autofire " << c.autofireState << " fury " << c.furyState << " at "
                                        << c.chapter << "-" << c.level << "-" << c.difficulty);
        // The saved values have to be in place before openBattle(), since the HUD's elements are
        // set up inside it.
        data()->setAutofireUnlockGuideState(c.autofireState);
        data()->setAutoSightCount(c.autoSightCount);
        data()->setCannonFurySkillState(c.furyState);
        data()->setUserChapter(c.chapter);
        data()->setUserCheckPoint(c.level);
        data()->setUserDifficulty(c.difficulty);
        data()->setUserMoney(1234);
        openBattle();

        EXPECT_EQ(hud->autoFireBtn->isVisible(), c.autoFireShown);
        EXPECT_FALSE(hud->autoFireButtonOn->isVisible());
        EXPECT_EQ(hud->autoFireCountLab->getString(), "x" + std::to_string(c.autoSightCount));
        EXPECT_EQ(hud->cannonEnergyBG->getParent()->isVisible(), c.furyShown);
        EXPECT_NE(hud->cannonEnergyBG->getParent(), hud) << "the fury group is a node of its own";
        EXPECT_EQ(promptsShown(), c.furyPrompt ? 1 : 0);
        EXPECT_EQ(hud->moneyLab->getString(), "1234");
        EXPECT_EQ(hud->getAddGold(), 0);
        EXPECT_EQ(hud->getPowerUpCostDiamond(), 2);

        // Bars fill from the left inside their frames: level progress and fury empty, countdown full.
        struct Bar {
            e2d::ProgressTimer* bar;
            e2d::Sprite* frame;
            float percentage;
        };
        // The pairs are checked through the parent link: each bar must be a child of its own
        // frame. The midpoint (0, 0) is what makes a bar-type timer grow from its left end; with
        // another x it would fill from elsewhere.
        for (const Bar& b :
            {Bar{hud->progressBar.get(), hud->progressBG, 0}, Bar{hud->cannonEnergyBar.get(), hud->cannonEnergyBG, 0},
                Bar{hud->snowBall_progressBar.get(), hud->snowBall_progressBG, 100}}) {
            ASSERT_NE(b.bar, nullptr);
            EXPECT_EQ(b.bar->getParent(), b.frame);
            EXPECT_EQ(b.bar->getType(), e2d::ProgressTimer::Type::BAR);
            EXPECT_EQ(b.bar->getMidpoint(), e2d::Vec2(0, 0));
            EXPECT_FLOAT_EQ(b.bar->getPercentage(), b.percentage);
        }
        EXPECT_EQ(hud->cannonEnergyBar->getSprite(), hud->cannonEnergySpr.get());
        EXPECT_FALSE(hud->violentFire->isVisible());
        // 0.15 s comes to nine frames of 16667 microseconds, enough for the animation to leave its
        // first picture. The flame is still invisible here, so its pictures must change without
        // its being shown.
        frames(0.15f);
        EXPECT_TRUE(shows(hud->violentFire, "violent_fire_2.png")) << "the flame animates while hidden";

        // Battle and HUD hang under the scene, so this takes both away before the next row opens a
        // new pair; otherwise two battles would stand in the scene at once.
        scene->removeAllChildren();
        frame();
    }
}

// The counts show the saved sums with the battle's gains after each refresh, whatever wrote the
// labels in between, and a count that did not change keeps its text.
TEST_F(Hud, TheCountsShowTheSavedSumsWithTheGainsAfterEachRefresh)
{
    data()->setUserMoney(100);
    data()->setUserDiamond(7);
    openBattle();
    // The label shows the saved sum plus the gain, so 100 saved and 5 gained must read 105, while
    // the saved sum itself stays 100.
    hud->setAddGold(5);
    hud->setAddDiamond(0);
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* money;
        const char* diamonds;
    };
    // The steps add up and can't be reordered. Saved gold 200 still carries the gain of 5 and
    // gives 205, a gain of 6 then gives 206, diamonds go 7 + 3 = 10, and with the saved diamonds
    // at 0 the gain alone leaves 3. The two steps that overwrite a label change no sum, so a
    // refresh that compared sums alone would leave the wrong text standing.
    const Step steps[] = {
        {"first refresh", [] {}, "105", "7"},
        {"unchanged", [] {}, "105", "7"},
        {"another writer's gold text", [this] { hud->moneyLab->setString("x"); }, "105", "7"},
        {"another writer's diamond text", [this] { hud->diamondLab->setString(""); }, "105", "7"},
        {"saved gold", [] { data()->setUserMoney(200); }, "205", "7"},
        {"gained gold", [this] { hud->setAddGold(6); }, "206", "7"},
        {"gained diamonds", [this] { hud->setAddDiamond(3); }, "206", "10"},
        {"saved diamonds", [] { data()->setUserDiamond(0); }, "206", "3"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        battle->refreshCounts();
        EXPECT_EQ(hud->moneyLab->getString(), step.money);
        EXPECT_EQ(hud->diamondLab->getString(), step.diamonds);
    }
}

// A count of any size the store can hold, up to the largest, stays on its plate and off its
// icon, however it reaches the HUD: the refresh, a gain, the start of a battle.
TEST_F(Hud, CountsOfAnySizeStayOnTheirPlatesBesideTheirIcons)
{
    // Ten below the largest int, so that the gain of 10 in the last step lands exactly on
    // 2147483647 without overflowing. The diamonds start with seven digits and reach 1001234567
    // through their gain, which puts the same label under both scale limits.
    data()->setUserMoney(std::numeric_limits<int>::max() - 10);
    data()->setUserDiamond(1234567);
    openBattle();
    // The sprite beside the label showing the picture.
    auto beside = [this](const char* picture) {
        e2d::Sprite* found = nullptr;
        // The search goes by picture and not by distance, so it relies on each icon's picture
        // appearing once among the HUD's direct children; with several, the last one would be
        // returned.
        for (e2d::Node* child : hud->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child); sprite && screenchecks::shows(sprite, picture))
                found = sprite;
        return found;
    };
    // Both counts stand on plates with the same picture, so the picture alone can't tell them
    // apart. The plate wanted is the one whose box contains the label's position.
    auto plateUnder = [&](e2d::Node* label) {
        e2d::Sprite* plate = nullptr;
        for (e2d::Node* child : hud->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child); sprite &&
                screenchecks::shows(sprite, "hud_count_bg.png") &&
                sprite->getBoundingBox().containsPoint(label->getPosition()))
                plate = sprite;
        return plate;
    };
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"opening", [] {}},
        {"refresh", [this] { battle->refreshCounts(); }},
        {"gains",
            [this] {
                hud->addGain(1, 10);
                hud->addGain(2, 1000000000);
            }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        // Icons and plates are looked up again in each step, after the change has been applied.
        for (const auto& [label, icon] :
            {std::pair{hud->moneyLab, beside("hud_gold.png")}, std::pair{hud->diamondLab, beside("hud_diamond.png")}}) {
            ASSERT_NE(icon, nullptr);
            e2d::Sprite* plate = plateUnder(label);
            ASSERT_NE(plate, nullptr);
            // Bounding boxes are in the parent's space and include the label's scale. They can be
            // compared directly as long as label, icon and plate share one parent.
            const e2d::Rect box = label->getBoundingBox();
            EXPECT_GE(box.getMinX(), icon->getBoundingBox().getMaxX()) << label->getString() << " runs onto its icon";
            EXPECT_LE(box.getMaxX(), plate->getBoundingBox().getMaxX()) << label->getString() << " runs off its plate";
            // Seven digits keep most of their size; ten still read.
            EXPECT_GE(label->getScale(), label->getString().size() <= 7 ? 0.8f : 0.5f) << "shrunk past reading";
        }
    }
}

TEST_F(Hud, TheUnlockedSpeedButtonTogglesAndSavesTheLevel)
{
    // State 2 is the unlocked button; the next test uses state 1 for the locked one.
    data()->setGameSpeedLevelGuideState(2);
    openBattle();
    // A slow-motion factor other than 1 shows that the scheduler gets the product of both scales:
    // 0.5 x 2.2 = 1.1 at level 2 and 0.5 x 1.5 = 0.75 at level 1. A toggle that set the speed
    // alone would fail here.
    battle->setSlowActionScale(0.5f);
    // A bare node with the hint tag is enough, because the hints are found by their tag and not by
    // their type.
    e2d::Node* hint = e2d::Node::create();
    hint->setTag(HudLayer::kHintTag);
    hud->addChild(hint);

    struct Step {
        int level;
        float speed;
        const char* frame;
    };
    for (const Step& s : {Step{2, 2.2f, "speedup_2_1.png"}, Step{1, 1.5f, "speedup_1_1.png"}}) {
        touch("begin", centre(hud->gameSpeedBtn));
        // The row holds the level after the toggle, while the finger is still on the button of the
        // level before it. On the way to level 2 the pressed picture is therefore speedup_1_2.png,
        // and on the way back speedup_2_2.png.
        EXPECT_TRUE(shows(hud->gameSpeedBtn, s.level == 2 ? "speedup_1_2.png" : "speedup_2_2.png"))
            << "pressed while the finger is on it";
        touch("end", centre(hud->gameSpeedBtn));
        EXPECT_EQ(hud->getGameSpeedLevel(), s.level);
        EXPECT_FLOAT_EQ(battle->getGameSpeedScale(), s.speed);
        EXPECT_FLOAT_EQ(scheduledScale(), 0.5f * s.speed);
        EXPECT_EQ(data()->getGameSpeedLevel(), s.level);
        EXPECT_TRUE(shows(hud->gameSpeedBtn, s.frame));
    }
    EXPECT_EQ(hud->getChildByTag(HudLayer::kHintTag), nullptr) << "the toggle clears the hints";
    // Two toggles give two clicks, so a touch makes its sound once and not at both its beginning
    // and its end.
    EXPECT_EQ(sounds.effects(), (std::vector<std::string>{"UI_click.mp3", "UI_click.mp3"}));
}

TEST_F(Hud, TheLockedSpeedButtonOnlyPromptsForASecond)
{
    data()->setGameSpeedLevelGuideState(1);
    openBattle();
    tap(hud->gameSpeedBtn);
    EXPECT_EQ(hud->getGameSpeedLevel(), 1);
    EXPECT_FLOAT_EQ(battle->getGameSpeedScale(), 1.5f);
    EXPECT_TRUE(shows(hud->gameSpeedBtn, "speedup_1_1.png"));
    ASSERT_EQ(promptsShown(), 1);
    // 66 frames, a little over the second the prompt stays, on top of the two frames that tap()
    // runs.
    frames(1.1f);
    EXPECT_EQ(promptsShown(), 0);
}

TEST_F(Hud, DraggingOverTheSpeedButtonPressesItWhereverTheTouchBegan)
{
    openBattle();
    touch("begin", e2d::Vec2(600, 300));
    touch("move", centre(hud->gameSpeedBtn));
    EXPECT_TRUE(shows(hud->gameSpeedBtn, "speedup_1_2.png"));
    // Leaving the button before the finger lifts takes the press back, so the touch that ends on
    // the field must leave the level at 1.
    touch("move", e2d::Vec2(600, 300));
    EXPECT_TRUE(shows(hud->gameSpeedBtn, "speedup_1_1.png"));
    touch("end", e2d::Vec2(600, 300));
    EXPECT_EQ(hud->getGameSpeedLevel(), 1);
}

TEST_F(Hud, AutoFireSpendsOneStoredUsePerBattle)
{
    data()->setAutofireUnlockGuideState(2);
    data()->setAutoSightCount(2);
    // Past the opening guide, so that the tap on the pause button further down opens the panel and
    // not just a prompt.
    data()->setGameBeginGuideState(3);
    openBattle();

    tap(hud->autoFireBtn);
    EXPECT_TRUE(battle->isAutoFire);
    // This flag is what makes later switches in the same battle free: the first tap takes the
    // stored uses from 2 to 1, and the tap after the pause must leave them at 1.
    EXPECT_TRUE(hud->isAutoFireBought);
    EXPECT_EQ(data()->getAutoSightCount(), 1);
    EXPECT_EQ(hud->autoFireCountLab->getString(), "x1");
    EXPECT_FALSE(hud->autoFireCountLab->isVisible());
    EXPECT_TRUE(hud->autoFireButtonOn->isVisible());
    EXPECT_TRUE(shows(hud->autoFireButtonOn, "automitic_button_on.png"));
    EXPECT_TRUE(hud->autofireOpenEft->isVisible());
    // The glow about the button near the top edge lies whole on the screen, around the button,
    // and the hint under it keeps clear of it.
    const e2d::Rect glow = screens::worldBox(hud->autofireOpenEft);
    const e2d::Rect button = screens::worldBox(hud->autoFireBtn);
    // The glow may be drawn smaller than its full scale to stay below the top edge at 640, but not
    // smaller than the button's width, and its middle stays level with the button's.
    EXPECT_LE(hud->autofireOpenEft->getScale(), HudLayer::kAutoFireGlowScale);
    EXPECT_GE(glow.getMinY(), -0.01f);
    EXPECT_LE(glow.getMaxY(), 640.0f + 0.01f);
    EXPECT_GE(glow.size.width, button.size.width) << "still drawn around the button";
    EXPECT_FLOAT_EQ(glow.getMidY(), button.getMidY());
    e2d::Node* hint = hud->getChildByTag(HudLayer::kHintTag);
    ASSERT_NE(hint, nullptr) << "the hint";
    EXPECT_LE(screens::shownExtent(hint).getMaxY(), glow.getMinY()) << "the hint lies under the glow";
    // The listener set in SetUp collects these as value and id. The comparison covers their order
    // too, so reporting the same five ids in another order fails.
    const std::vector<std::pair<float, int>> expected = {
        {1.0f, 10036}, {1.0f, 10037}, {1.0f, 10038}, {1.0f, 10039}, {1.0f, 10063}};
    EXPECT_EQ(reports, expected);

    // The pause switches it off; the panel's resume gives the state back.
    tap(hud->quitGame);
    EXPECT_EQ(opened("PauseLayerStandIn"), 1);
    EXPECT_GT(battle->getChildren().back()->getLocalZOrder(), hud->getLocalZOrder())
        << "the pause panel's dim covers the HUD";
    EXPECT_EQ(battle->getGameState(), GameScene::kStatePaused);
    EXPECT_FALSE(battle->isAutoFire);
    EXPECT_TRUE(shows(hud->autoFireButtonOn, "automitic_button_off.png"));
    EXPECT_FALSE(hud->autofireOpenEft->isVisible());
    // Grey and hidden are separate marks of the switched-off state. Switching on again restores
    // the white colour but leaves the glow hidden.
    EXPECT_EQ(hud->autofireOpenEft->getColor(), e2d::Color3B::GRAY);
    EXPECT_EQ(hud->getChildByTag(HudLayer::kHintTag), nullptr);
    // The panel here is a fixture root without a resume of its own, so the test does that work: it
    // puts the battle back into the running state and moves the button registration from the panel
    // to the HUD. Without the second step the next tap would not reach the auto-fire button.
    battle->setGameState(GameScene::kStateRunning);
    ZBButton::getInstance()->changeLayer(battle->getChildren().back(), hud);

    tap(hud->autoFireBtn);
    EXPECT_TRUE(battle->isAutoFire) << "on again, free";
    EXPECT_EQ(data()->getAutoSightCount(), 1);
    EXPECT_EQ(reports.size(), 5u);
    EXPECT_FALSE(hud->autofireOpenEft->isVisible()) << "the glow stays hidden";
    EXPECT_EQ(hud->autofireOpenEft->getColor(), e2d::Color3B::WHITE);
    EXPECT_TRUE(shows(hud->autoFireButtonOn, "automitic_button_on.png"));
}

TEST_F(Hud, AutoFireWithoutStoredUsesOpensThePurchaseOnlyWhileRunning)
{
    data()->setAutofireUnlockGuideState(2);
    data()->setAutoSightCount(0);
    openBattle();
    e2d::Sprite* monster = e2d::Sprite::create("powerup_flame_1.png");
    battle->addChild(monster);
    battle->getMonsterArray()->addObject(monster);
    // Ten units a second to the left, slow enough to last through the test. Half a second unpaused
    // would move the monster several units, so an unchanged position proves the pause.
    monster->runAction(e2d::MoveBy::create(100, e2d::Vec2(-1000, 0)));
    // Set away from 1 so that the reset to 1.0 on opening the purchase can be seen.
    timeScale(2.2f);

    battle->setGameState(GameScene::kStateFuryIntro);
    tap(hud->autoFireBtn);
    EXPECT_EQ(opened("BuyAutoSightLayer"), 0) << "only in state 2";

    battle->setGameState(GameScene::kStateRunning);
    tap(hud->autoFireBtn);
    EXPECT_EQ(opened("BuyAutoSightLayer"), 1);
    EXPECT_FALSE(battle->isAutoFire);
    EXPECT_EQ(battle->getGameState(), GameScene::kStatePaused);
    EXPECT_FLOAT_EQ(scheduledScale(), 1.0f);
    EXPECT_EQ(battle->getChildren().back()->getLocalZOrder(), HudLayer::kOverBattleZ);
    const e2d::Vec2 stopped = monster->getPosition();
    frames(0.5f);
    EXPECT_EQ(monster->getPosition(), stopped) << "the monsters are paused";
    // No use was spent, so none of the reports that come with switching on may be sent.
    EXPECT_TRUE(reports.empty());
}

TEST_F(Hud, PowerUpsCostTwoFourAndEightAndAnEqualBalancePays)
{
    data()->setUserDiamond(100);
    openBattle();
    // The slide is not run here. The flag and the visibility it would bring are set by hand, so
    // the button can be touched at once at its resting place.
    battle->isPowerUpShown = true;
    hud->powerUpBtn->setVisible(true); // as its slide in shows it
    // The prices follow from one another within one battle, since the HUD keeps the current price:
    // 100 - 2 - 4 - 8 leaves 86, and the next price stands at 16.
    for (int cost : {2, 4, 8}) {
        const int before = data()->getUserDiamond();
        // The touch begins on the field and ends on the button.
        touch("begin", e2d::Vec2(600, 300));
        touch("end", centre(hud->powerUpBtn));
        EXPECT_EQ(data()->getUserDiamond(), before - cost);
        EXPECT_TRUE(battle->getIsPowerUp());
        // Exactly 10 can be expected because the fixture's battle has an empty update, so nothing
        // counts the timer down. For the same reason the power-up has to be ended by hand below.
        EXPECT_FLOAT_EQ(battle->getPowerUpTimer(), 10.0f);
        EXPECT_FLOAT_EQ(GameConfig::getInstance()->getFuryDiamondAttackScale(), 2.0f);
        e2d::Node* flame = hero->getChildByTag(HudLayer::kPowerUpFlameTag);
        ASSERT_NE(flame, nullptr);
        EXPECT_EQ(flame->getLocalZOrder(), -2);
        EXPECT_FLOAT_EQ(flame->getScale(), 1.2f);

        // A touch while it runs does nothing.
        tap(hud->powerUpBtn);
        EXPECT_EQ(data()->getUserDiamond(), before - cost);
        battle->setIsPowerUp(false);
        // The flame is found by its tag on the hero. Left in place, it would let the next round's
        // lookup succeed even if that purchase added no flame.
        flame->removeFromParent();
    }
    EXPECT_EQ(data()->getUserDiamond(), 86);
    EXPECT_EQ(hud->powerUpCostNum->getString(), "16");
    EXPECT_EQ(shopsOnBattle(), 0);
}

// The power-up's price against the diamonds at its limit: holding exactly the price pays; one
// short says 钻石不足 with where diamonds come from over the paused battle (no shop: none of its
// pages sells diamonds), and the battle goes on when the prompt closes.
TEST_F(Hud, ThePowerUpPaysFromThePriceUpAndOneShortSaysWhereDiamondsComeFrom)
{
    // One below the price, the price itself, one above it, and nothing at all. 16 pays and leaves
    // 0, 17 leaves 1, while 15 and 0 keep what they held.
    const struct {
        int held;
        bool pays;
    } rows[] = {{15, false}, {16, true}, {17, true}, {0, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE("holding " + std::to_string(row.held) + " against 16");
        openBattle();
        battle->isPowerUpShown = true;
        hud->powerUpBtn->setVisible(true); // as its slide in shows it
        // Setting the price changes the number alone; showPowerUpCost() brings the label on the
        // button into line with it.
        hud->setPowerUpCostDiamond(16);
        hud->showPowerUpCost();
        // Written after the battle has opened, so the purchase must read the balance at the moment
        // of the tap and not one remembered from the set-up.
        data()->setUserDiamond(row.held);
        tap(hud->powerUpBtn);
        EXPECT_EQ(data()->getUserDiamond(), row.pays ? row.held - 16 : row.held);
        EXPECT_EQ(battle->getIsPowerUp(), row.pays);
        EXPECT_EQ(shopsOnBattle(), 0) << "the shop sells no diamonds";
        NotEnoughSpr* prompt = nullptr;
        // The prompt is added to the battle and not to the HUD, which is why promptsShown() would
        // not find it.
        for (e2d::Node* child : battle->getChildren())
            if (auto* found = dynamic_cast<NotEnoughSpr*>(child))
                prompt = found;
        if (row.pays) {
            EXPECT_EQ(prompt, nullptr);
            EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning);
            battle->setIsPowerUp(false);
            if (e2d::Node* flame = hero->getChildByTag(HudLayer::kPowerUpFlameTag))
                flame->removeFromParent();
            battle->removeFromParent();
            continue;
        }
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->getBoxID(), NotEnoughSpr::kShopDiamond);
        EXPECT_NE(prompt->whereFromWords(), nullptr) << "it says where diamonds come from";
        EXPECT_FALSE(prompt->hasShopRoute());
        EXPECT_EQ(prompt->getLocalZOrder(), HudLayer::kOverBattleZ);
        EXPECT_EQ(battle->getGameState(), GameScene::kStatePaused);
        EXPECT_TRUE(screenchecks::isRegistered(prompt->btn1)) << "the prompt holds the buttons";
        EXPECT_FALSE(screenchecks::isRegistered(hud->quitGame));

        // Closing takes the prompt off its parent, which may be the last to hold it. This
        // reference keeps it alive so that its parent can still be read after the close.
        const e2d::RefPtr<NotEnoughSpr> kept(prompt);
        frames(1.0f); // the prompt's entrance
        EXPECT_EQ(battle->getGameState(), GameScene::kStatePaused) << "the battle waits for the prompt";
        tap(prompt->btn1);
        frames(1.0f);
        EXPECT_EQ(prompt->getParent(), nullptr) << "closed";
        EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning) << "the battle goes on";
        // The scheduler gets back the battle's speed scale of 1.5 times its slow-motion scale of
        // 1.0, both as openBattle() set them.
        EXPECT_FLOAT_EQ(scheduledScale(), 1.5f) << "at its own speed";
        EXPECT_TRUE(screenchecks::isRegistered(hud->quitGame)) << "the HUD has its buttons back";
        battle->removeFromParent();
    }
}

// The doubling ends at the dearest price an int holds, and every price it reaches stands beside
// the diamond on the button, inside it.
TEST_F(Hud, ThePowerUpsPriceStopsDoublingAtItsTopAndFitsBesideItsDiamond)
{
    openBattle();
    battle->isPowerUpShown = true;
    hud->powerUpBtn->setVisible(true); // as its slide in shows it
    // The last two rows are the edge: half the top price still doubles to the top, and a purchase
    // at the top leaves the price where it is, as another doubling would not fit an int.
    const struct {
        int cost;
        int next;
    } rows[] = {{2, 4}, {8192, 16384}, {16384, 32768}, {HudLayer::kTopPowerUpCost / 2, HudLayer::kTopPowerUpCost},
        {HudLayer::kTopPowerUpCost, HudLayer::kTopPowerUpCost}};
    e2d::Node* diamond = nullptr;
    // The diamond is taken to be the child of the button that is not the price label. Another
    // child added to the button could be picked up here in its place.
    for (e2d::Node* child : hud->powerUpBtn->getChildren())
        if (child != hud->powerUpCostNum)
            diamond = child;
    ASSERT_NE(diamond, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE("bought at " + std::to_string(row.cost));
        // The largest balance covers even the top price, so each row tests the price and not a
        // shortage.
        data()->setUserDiamond(std::numeric_limits<int>::max());
        hud->setPowerUpCostDiamond(row.cost);
        hud->showPowerUpCost();
        tap(hud->powerUpBtn);
        EXPECT_EQ(data()->getUserDiamond(), std::numeric_limits<int>::max() - row.cost);
        EXPECT_EQ(hud->getPowerUpCostDiamond(), row.next);
        EXPECT_EQ(hud->powerUpCostNum->getString(), std::to_string(row.next));
        // Label and diamond are children of the button, so their boxes are in the button's space
        // and its content width is the right-hand limit.
        const e2d::Rect price = hud->powerUpCostNum->getBoundingBox();
        EXPECT_GE(price.getMinX(), diamond->getBoundingBox().getMaxX()) << "the price runs under its diamond";
        EXPECT_LE(price.getMaxX(), hud->powerUpBtn->getContentSize().width) << "the price runs off its button";
        // A touch while a power-up runs buys nothing, so without this the next row's tap would
        // leave both diamonds and price unchanged.
        battle->setIsPowerUp(false);
        if (e2d::Node* flame = hero->getChildByTag(HudLayer::kPowerUpFlameTag))
            flame->removeFromParent();
    }
}

TEST_F(Hud, ThePauseDuringTheOpeningGuideOnlyPrompts)
{
    data()->setGameBeginGuideState(2);
    openBattle();
    // A scale other than 1 separates the two outcomes of closeGame(): during the guide it must
    // remain 2.2, after the guide it must drop to 1.0.
    timeScale(2.2f);
    hud->closeGame();
    EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning);
    EXPECT_FLOAT_EQ(scheduledScale(), 2.2f) << "nothing is paused";
    EXPECT_EQ(opened("PauseLayerStandIn"), 0);
    ASSERT_EQ(promptsShown(), 1);
    // The prompt's second runs on scaled time, so at 2.2 it is over after about 0.45 s of frames;
    // the extra 0.1 s is a margin.
    frames(1.0f / 2.2f + 0.1f);
    EXPECT_EQ(promptsShown(), 0);

    // From the guide's end on, a pause outside the running state still resets the time scale.
    data()->setGameBeginGuideState(3);
    battle->setGameState(GameScene::kStateFuryIntro);
    hud->closeGame();
    EXPECT_FLOAT_EQ(scheduledScale(), 1.0f);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateFuryIntro);
    EXPECT_EQ(opened("PauseLayerStandIn"), 0);
}

// Every prompt the HUD places at one of its buttons shows whole inside the design area, the pause
// button's in the top right corner too.
TEST_F(Hud, EveryPromptTheHudPlacesAtAButtonLiesInsideTheDesignArea)
{
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<void()> press;
    };
    // The rows share one save: nothing resets it between them, so what one row's set-up stores is
    // still there for the next.
    const Case cases[] = {
        {"the pause during the opening guide", [] { data()->setGameBeginGuideState(2); }, [this] { hud->closeGame(); }},
        {"the locked speed button", [] { data()->setGameSpeedLevelGuideState(1); }, [this] { tap(hud->gameSpeedBtn); }},
        {"the automatic fire turned on",
            [] {
                data()->setAutofireUnlockGuideState(2);
                data()->setAutoSightCount(3);
            },
            [this] { tap(hud->autoFireBtn); }},
    };
    const e2d::Rect design(0, 0, 1136, 640);
    for (const Case& c : cases) {
        c.setUp();
        openBattle();
        c.press();
        std::vector<e2d::Node*> prompts;
        for (e2d::Node* child : hud->getChildren())
            if (dynamic_cast<PromptBoxSpr*>(child))
                prompts.push_back(child);
        // Exactly one prompt is required before its box is read, so a press that showed nothing
        // can't pass as a prompt that fits.
        ASSERT_EQ(prompts.size(), 1u) << c.what;
        const e2d::Rect box = screens::shownExtent(prompts[0]);
        EXPECT_GT(box.size.width, 0) << c.what;
        // The box is upright, so its lower left and upper right corners both lying in the design
        // area means the whole of it does.
        EXPECT_TRUE(design.containsPoint(box.origin) &&
            design.containsPoint(box.origin + e2d::Vec2(box.size.width, box.size.height)))
            << c.what << ": the prompt spans x " << box.getMinX() << " to " << box.getMaxX() << ", y " << box.getMinY()
            << " to " << box.getMaxY();
        battle->removeFromParentAndCleanup(true);
        frame();
    }
}

// Whatever it is placed at, near an edge or a corner, in a parent moved and scaled, a prompt
// kept inside the design area shows whole, and one already inside stays where it was put.
TEST_F(Hud, APromptKeptInsideTheDesignAreaShowsWholeWhereverItIsPlaced)
{
    // The design area, with the float rounding of a scaled parent's transform.
    const e2d::Rect design(-0.01f, -0.01f, 1136.02f, 640.02f);
    std::vector<std::string> files;
    // The prompt files are read from the built resource folder and not from a list, so a prompt
    // added later is tested without a change here.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(E2D_BINARY_DIR) / "resources")) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("prompt", 0) == 0 && entry.path().extension() == ".sbi")
            files.push_back(name);
    }
    // Guards against a missing or nearly empty set of files, with which the loops below would pass
    // without having checked much.
    ASSERT_GE(files.size(), 10u);
    // The four corners, a place close to the top right corner, the middle of the top edge and a
    // place close to the left edge.
    const e2d::Vec2 places[] = {{0, 0}, {1136, 640}, {1136, 0}, {0, 640}, {1087, 600}, {568, 640}, {20, 320}};
    for (const std::string& file : files)
        for (float scale : {1.0f, 1.5f})
            for (const e2d::Vec2& at : places) {
                e2d::Node* parent = e2d::Node::create();
                parent->setPosition(e2d::Vec2(30, -20));
                parent->setScale(scale);
                scene->addChild(parent);
                e2d::Node* prompt = screens::openScreenFile(file.c_str());
                ASSERT_NE(prompt, nullptr) << file;
                // The places are world points, so they are converted into the moved and scaled
                // parent. At scale 1.5 the corner (1136, 640) becomes ((1136 - 30) / 1.5, (640 +
                // 20) / 1.5), about (737.3, 440).
                prompt->setPosition(parent->convertToNodeSpace(at));
                parent->addChild(prompt);
                // Called once the prompt has its parent, since the parent's offset and scale
                // decide where the prompt shows and how far it must be moved.
                screens::keepInsideDesignArea(prompt);
                const e2d::Rect box = screens::shownExtent(prompt);
                EXPECT_TRUE(design.containsPoint(box.origin) &&
                    design.containsPoint(box.origin + e2d::Vec2(box.size.width, box.size.height)))
                    << file << " at " << at.x << ", " << at.y << " scaled " << scale << ": " << box.getMinX() << " "
                    << box.getMaxX() << " " << box.getMinY() << " " << box.getMaxY();
                parent->removeFromParentAndCleanup(true);
            }
    e2d::Node* prompt = screens::openScreenFile("prompt18.sbi");
    ASSERT_NE(prompt, nullptr);
    prompt->setPosition(e2d::Vec2(568, 320));
    scene->addChild(prompt);
    screens::keepInsideDesignArea(prompt);
    // Compared exactly and without a tolerance: a prompt that already fits must not be moved at
    // all.
    EXPECT_EQ(prompt->getPosition(), e2d::Vec2(568, 320));
}

TEST_F(Hud, OnlyTouchesOnNoControlReachTheField)
{
    data()->setAutofireUnlockGuideState(2);
    openBattle();
    tap(hud->quitGame);
    EXPECT_EQ(battle->fieldTouches, 0) << "the pause button swallows";
    // The tap on the pause button paused the battle; it is set running again so that the speed
    // button is tried in the normal state.
    battle->setGameState(GameScene::kStateRunning);
    tap(hud->gameSpeedBtn);
    EXPECT_EQ(battle->fieldTouches, 0);
    touch("begin", e2d::Vec2(600, 300));
    touch("end", e2d::Vec2(600, 300));
    // The count rises when a touch begins on the field, so a begin and an end together make one.
    EXPECT_EQ(battle->fieldTouches, 1);
}

TEST_F(Hud, APurchaseScreenThatCannotBeReadLeavesTheBattleRunning)
{
    // Pairs the file to be spoiled with the HUD method that opens it, called below through the
    // member pointer.
    struct Case {
        const char* file;
        void (HudLayer::*open)();
    };
    const Case cases[] = {{"automitic_buy.sbi", &HudLayer::showBuyAutoSightLayerSelector},
        {"shop_new.sbi", &HudLayer::showShopLayerSelector}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // Found before the pack's own file, and no scene file.
        std::ofstream(folder.path() + "/" + c.file) << "not a scene file";
        openBattle();
        // The moving monster, the auto-fire and the speed of 2.2 are what a purchase that opens
        // would stop or reset. All three are set beforehand so that a failed opening can be seen
        // to leave them alone.
        e2d::Sprite* monster = e2d::Sprite::create("powerup_flame_1.png");
        battle->addChild(monster);
        battle->getMonsterArray()->addObject(monster);
        monster->runAction(e2d::MoveBy::create(100, e2d::Vec2(-1000, 0)));
        battle->isAutoFire = true;
        timeScale(2.2f);
        // Taken before the call, so that a half-built screen left on the battle would show up as
        // an extra child.
        const ssize_t children = battle->getChildrenCount();

        // The capture must begin before the screen is opened, or the message about the unreadable
        // file would be missed.
        e2dtest::CapturedOutput output;
        (hud->*c.open)();
        const std::string log = output.take();
        EXPECT_NE(log.find(std::string("\"") + c.file + "\" cannot be opened; the battle runs on"), std::string::npos)
            << log;
        EXPECT_EQ(battle->getGameState(), GameScene::kStateRunning);
        EXPECT_FLOAT_EQ(scheduledScale(), 2.2f) << "the battle's speed stays";
        EXPECT_TRUE(battle->isAutoFire);
        EXPECT_EQ(battle->getChildrenCount(), children);
        EXPECT_TRUE(screenchecks::isRegistered(hud->quitGame)) << "the HUD keeps its buttons";
        const e2d::Vec2 before = monster->getPosition();
        frames(0.2f);
        EXPECT_NE(monster->getPosition(), before) << "the monsters move on";
        monster->stopAllActions();
        // The button registry is shared and outlives the battle, so this HUD's buttons are taken
        // out before the next row opens another one.
        ZBButton::getInstance()->removeAllbutton();
        battle->removeFromParent();
    }
}

} // namespace
