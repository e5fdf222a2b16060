// The try-out notice of "mask_guide2.sbi" at the start of the four levels that lend a face mask,
// on the real battle: the hero dressed in the lent mask, the equip effect at 1.4 s, no touch
// reaching the battle, and the level start going on by itself after 3.5 s.
#include "MaskNoticeFixture.h"
#include "meta/FaceMaskDress.h"
#include "meta/FaceMaskTryOutGuide.h"
#include "screens/HudLayer.h"
#include "screens/PauseLayer.h"

namespace {

// Each test starts a level on the fixture's battle and lets time run. A kept pointer to the notice
// cannot tell whether it is still shown, so the tests ask the battle for it again after a wait.
class TryOutNoticeTest : public masknotices::MaskNoticeFixture {
protected:
    // Searches the battle's children at each call; null means the notice has left the battle.
    FaceMaskTryOutGuide* notice() const { return nodes::firstChildOf<FaceMaskTryOutGuide>(battle); }
};

TEST_F(TryOutNoticeTest, EachLendingLevelShowsItsMaskAndGoesOnAfterThreeAndAHalfSeconds)
{
    struct Case {
        int key, mask;
        const char* name;
    };
    // The name pictures do not follow the order of the levels: 361 shows name 4 and 461 shows name
    // 3, so the table spells them out.
    const Case cases[] = {{171, 5, "mask_try_name1.png"}, {261, 18, "mask_try_name2.png"},
        {361, 17, "mask_try_name4.png"}, {461, 16, "mask_try_name3.png"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        data()->init();
        data()->setGameBeginGuideState(5);
        // The look has to be chosen before the battle starts, as the notice dresses its hero from
        // it: skin 3 gives mask_dress_hair_3.png.
        data()->setChoosedPersonSkin(3);
        ASSERT_NE(startOnRunner(c.key), nullptr);
        ASSERT_EQ(battle->getGameState(), GameScene::kStateUnlockGuide) << "the battle waits for the notice";
        FaceMaskTryOutGuide* shown = notice();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->getLocalZOrder(), 999);
        EXPECT_EQ(shown->getFaceMaskID(), c.mask);
        EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskID(), c.mask);
        EXPECT_TRUE(shows(shown->faceMaskNameSpr, c.name));
        EXPECT_TRUE(shows(shown->hairSpr, "mask_dress_hair_3.png")) << "the hero's look";
        EXPECT_TRUE(shows(shown->facemaskSpr, ("mask_dress_face_" + std::to_string(c.mask) + ".png").c_str()));
        EXPECT_EQ(shown->facemaskSpr->getChildrenCount(), 1u) << "the mask's glow";

        // The two waits bracket the 3.5 s: at 3.4 s the notice must still be there, at 3.6 s it
        // must be gone. From then on the old pointer must not be read.
        seconds(3.4f);
        ASSERT_EQ(notice(), shown);
        EXPECT_EQ(battle->getGameState(), GameScene::kStateUnlockGuide);
        seconds(0.2f);
        EXPECT_EQ(notice(), nullptr);
        EXPECT_NE(battle->getGameState(), GameScene::kStateUnlockGuide) << "the level start went on";
        // The runner goes first, then the stepper, and the frame runs after both, so that nothing
        // steps a runner that no longer exists when the next level starts.
        runner.reset();
        stepper = nullptr;
        BattleFixture::frame();
        battle = nullptr;
    }
}

TEST_F(TryOutNoticeTest, TheEquipEffectJoinsTheMaskAtOnePointFourSecondsAndNoTouchReachesTheBattle)
{
    ASSERT_NE(startOnRunner(361), nullptr);
    FaceMaskTryOutGuide* shown = notice();
    ASSERT_NE(shown, nullptr);
    auto* hud = dynamic_cast<HudLayer*>(battle->getHud());
    ASSERT_NE(hud, nullptr);
    EXPECT_FALSE(isRegistered(hud->quitGame)) << "the notice took the HUD's buttons";
    // The glow is a child of the mask from the start, so the effect is told apart by its z-order.
    // The cast on the null gives both returns the same type, which the lambda needs to deduce its
    // result.
    auto effect = [&] {
        for (e2d::Node* child : shown->facemaskSpr->getChildren())
            if (child->getLocalZOrder() == maskdress::kEffectZ)
                return child;
        return static_cast<e2d::Node*>(nullptr);
    };
    seconds(1.3f);
    EXPECT_EQ(effect(), nullptr);
    tap(hud->quitGame);
    EXPECT_EQ(nodes::firstChildOf<PauseLayer>(battle), nullptr) << "the pause button is no button now";
    EXPECT_EQ(battle->getGameState(), GameScene::kStateUnlockGuide);
    seconds(0.1f);
    e2d::Node* added = effect();
    ASSERT_NE(added, nullptr);
    // The effect sits at fractions of the face picture and not at fixed points: a picture of 200
    // by 100 would put it at 125, 25.
    const e2d::Size size = shown->facemaskSpr->getContentSize();
    EXPECT_FLOAT_EQ(added->getPositionX(), 0.625f * size.width);
    EXPECT_FLOAT_EQ(added->getPositionY(), 0.25f * size.height);

    // The waits add up to 1.3 + 0.1 + 2.2 = 3.6 s, just past the end of the notice.
    seconds(2.2f);
    EXPECT_EQ(notice(), nullptr);
    EXPECT_TRUE(isRegistered(hud->quitGame)) << "the HUD has its buttons back";
}

} // namespace
