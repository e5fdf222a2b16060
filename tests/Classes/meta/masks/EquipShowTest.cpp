// The equip show read from the pack: its pictures and timed effect, the touches it swallows,
// and at 3.5 s the hand-back by the kind of the screen beneath (a real battle, the main menu,
// any other screen).
#include "../upgrade/BattlePurchaseFixture.h"
#include "MaskFixture.h"
#include "screens/ResultLayer.h"

namespace {

using masktest::MaskFixture;

// Puts the show over a parent in the order the tests rely on: the mask id first, then the buttons
// handed from the parent to the show, then the show added as a child. It returns null when the
// file does not give an equip show. The check is an EXPECT because an ASSERT cannot be used in a
// function that returns a value.
EquipFaceMaskLayer* openShow(e2d::Node* parent, int maskId)
{
    auto* show = dynamic_cast<EquipFaceMaskLayer*>(screens::openScreenFile("mask_equip.sbi"));
    EXPECT_NE(show, nullptr);
    if (!show)
        return nullptr;
    show->faceMaskID = maskId;
    ZBButton::getInstance()->changeLayer(parent, show);
    parent->addChild(show, 999);
    return show;
}

using EquipShowTest = MaskFixture;

TEST_F(EquipShowTest, TheShowWearsTheMaskOnTheHeroAndAddsItsEffectAtOnePointFourSeconds)
{
    data()->setChoosedPersonSkin(3);
    ASSERT_NE(openMenu(), nullptr);
    // Opening the menu may have played sounds of its own. They are dropped here because the list
    // of effects is compared as a whole below.
    sounds.clear();
    EquipFaceMaskLayer* show = openShow(menu, 9);
    ASSERT_NE(show, nullptr);
    frame();
    EXPECT_TRUE(shows(show->hairSpr, "mask_dress_hair_3.png"));
    EXPECT_TRUE(shows(show->facemaskSpr, "mask_dress_face_9.png"));
    // The big effect picture is the one child at the start, so the child count alone shows when
    // the timed effect joins: one child at 1.3 s, two at 1.5 s.
    ASSERT_EQ(show->facemaskSpr->getChildrenCount(), 1u);
    EXPECT_TRUE(
        shows(dynamic_cast<e2d::Sprite*>(show->facemaskSpr->getChildren().front()), "mask_dress_effect_big_9.png"));
    EXPECT_EQ(sounds.effects(), std::vector<std::string>{"mask_equip_sfx.mp3"});

    frames(1.3f);
    EXPECT_EQ(show->facemaskSpr->getChildrenCount(), 1u);
    frames(0.2f);
    ASSERT_EQ(show->facemaskSpr->getChildrenCount(), 2u);
    e2d::Node* effect = show->facemaskSpr->getChildren().back();
    EXPECT_EQ(effect->getLocalZOrder(), 20);
    const e2d::Size size = show->facemaskSpr->getContentSize();
    EXPECT_EQ(effect->getPosition(), e2d::Vec2(0.625f * size.width, 0.25f * size.height));
}

TEST_F(EquipShowTest, OverTheMenuTheBannerTakesItsButtonsBackAtTheEnd)
{
    ASSERT_NE(openMenu(), nullptr);
    EquipFaceMaskLayer* show = openShow(menu, 2);
    ASSERT_NE(show, nullptr);
    // The banner lost its buttons in changeLayer() within openShow(), before any frame of the show
    // has run.
    EXPECT_FALSE(isRegistered(banner()->gotoMaskLayer));
    // A tap on the banner's mask button beneath does nothing while the show runs.
    tap(banner()->gotoMaskLayer);
    EXPECT_EQ(nodes::firstChildOf<MaskChooseLayer>(menu), nullptr);
    frames(3.4f);
    EXPECT_NE(nodes::firstChildOf<EquipFaceMaskLayer>(menu), nullptr) << "still showing just before 3.5 s";
    frames(0.2f);
    EXPECT_EQ(nodes::firstChildOf<EquipFaceMaskLayer>(menu), nullptr);
    EXPECT_TRUE(isRegistered(banner()->gotoMaskLayer));
}

TEST_F(EquipShowTest, OverAnyOtherScreenThatScreenTakesTheButtonsBack)
{
    auto* beneath = e2dtest::StandInScreen::make("Beneath");
    scene->addChild(beneath);
    EquipFaceMaskLayer* show = openShow(beneath, 2);
    ASSERT_NE(show, nullptr);
    frames(3.6f);
    EXPECT_EQ(nodes::firstChildOf<EquipFaceMaskLayer>(beneath), nullptr);
    EXPECT_EQ(beneath->buttonsTaken, 1);
}

// Runs the show over a battle driven by a BattleRunner, where the end of the show has to move the
// battle's state on as well as give the buttons back.
class EquipShowInBattleTest : public upgradetest::BattlePurchaseFixture {
protected:
    // The level run into its running state, its start screens closed by the runner.
    void startRunning(int levelKey)
    {
        BattleRunSettings settings;
        settings.levelKey = levelKey;
        settings.seed = 3;
        runner = std::make_unique<BattleRunner>(settings);
        // A failed ASSERT leaves just this helper and not the test that called it, so the caller
        // checks the running state for itself.
        ASSERT_TRUE(runner->start());
        battlesound::setEngine(&sounds);
        // The lambda reads the runner member at the time of each call, so the runner must stay
        // alive for as long as the stepper is set.
        stepper = [this] { runner->step(); };
        runUntilRunning();
    }
};

TEST_F(EquipShowInBattleTest, InABattleTheHudTakesTheButtonsAndTheBattleGoesOnToItsAwardStep)
{
    startRunning(121);
    ASSERT_EQ(battle()->getGameState(), GameScene::kStateRunning);
    // Sets by hand the state the battle would be waiting in, so that no award has to be played out
    // first.
    battle()->setGameState(GameScene::kStateSkillBoxTouched); // waiting after a face-mask award
    e2d::__Array* levels = data()->getChapterArray();
    ASSERT_NE(levels, nullptr);
    // Holding a reference keeps the old table alive. Were it freed, the new table could be given
    // the same address and the comparison of pointers below would fail for no reason.
    const e2d::RefPtr<e2d::__Array> before(levels);
    EquipFaceMaskLayer* show = openShow(battle(), 3);
    ASSERT_NE(show, nullptr);
    EXPECT_FALSE(isRegistered(hud()->quitGame));
    // The frame count bounds the loop: a show that never closes fails the check after 300 frames
    // and does not hang the run.
    int shown = 0;
    while (onBattle<EquipFaceMaskLayer>() && shown < 300) {
        frame();
        ++shown;
    }
    EXPECT_LT(shown, 300);
    // State 20 leads on to the win panel (state 8) within the frame.
    const int state = battle()->getGameState();
    EXPECT_TRUE(state == GameScene::kStateAwardsDone || state == GameScene::kStateWon) << state;
    EXPECT_TRUE(isRegistered(hud()->quitGame)) << "the HUD has its buttons";
    EXPECT_NE(data()->getChapterArray(), before.get()) << "the level table is built anew";
    frames(30);
    EXPECT_NE(onBattle<ResultLayer>(), nullptr) << "the battle goes on to its win panel";
}

} // namespace
