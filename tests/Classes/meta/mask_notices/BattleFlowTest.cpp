// The face-mask notices on the road of a real campaign battle: a level that lends a mask shows
// its try-out, and after the won battle the main menu offers the mask for sale; a won level 2-8
// awards mask 3 in the gift box, whose touch opens the obtained notice, and the notice's close,
// or the equip show it opens, leads on to the win panel.
#include "../../battle/TestPlan.h"
#include "MaskNoticeFixture.h"
#include "meta/EquipFaceMaskLayer.h"
#include "meta/FaceMaskBuyGuideLayer.h"
#include "meta/FaceMaskGetGuide.h"
#include "meta/FaceMaskTryOutGuide.h"
#include "meta/MainTaskManager.h"
#include "screens/HudLayer.h"
#include "screens/ResultLayer.h"

namespace {

constexpr int kWalker = 1101;

class BattleFlowTest : public masknotices::MaskNoticeFixture {
protected:
    // From the running battle: a short plan of one walker fought on auto-aim until the
    // battle leaves its running state.
    void winQuickly()
    {
        ASSERT_TRUE(runUntil({2}, 600)) << "the battle runs";
        battletest::useTestPlan(battle, {{kWalker, 0.5f}});
        battle->isAutoFire = true;
        for (int n = 0; n < 60 * 120 && battle->getGameState() == GameScene::kStateRunning; ++n)
            frame();
    }
    e2d::Sprite* awardBox() const
    {
        e2d::Texture2D* closed = director->getTextureCache()->addImage("getskill_box_close.png");
        for (e2d::Node* child : battle->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child); sprite && sprite->getTexture() == closed)
                return sprite;
        return nullptr;
    }
    // Frames until the running scene holds the class.
    template <class T> T* untilRoot(int limit)
    {
        for (int n = 0; n < limit && !runningRoot<T>(); ++n)
            frame();
        return runningRoot<T>();
    }
};

TEST_F(BattleFlowTest, ATryOutLevelShowsTheTryOutAndAfterTheBattleTheMenuOffersTheMask)
{
    ASSERT_EQ(data()->getFaceMaskState(5), UserData::kMaskOnSale) << "on sale, not owned";
    ASSERT_NE(startOnRunner(171), nullptr);
    ASSERT_EQ(battle->getGameState(), GameScene::kStateUnlockGuide);
    ASSERT_NE(nodes::firstChildOf<FaceMaskTryOutGuide>(battle), nullptr);
    winQuickly();
    ASSERT_TRUE(runUntil({12}, 600)) << "won, through to the win panel";
    EXPECT_EQ(battle->getFaceMaskID(), 5) << "the lent mask was worn";
    EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskID(), 5);
    EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskState(), GameConfig::kTryOutEnded);
    ResultLayer* panel = nodes::firstChildOf<ResultLayer>(battle);
    ASSERT_NE(panel, nullptr);
    seconds(4.2f);
    tap(panel->quitGame);

    MenuScene_1* menu = untilRoot<MenuScene_1>(120);
    ASSERT_NE(menu, nullptr) << "back at the main menu";
    frames(2);
    auto* hint = nodes::firstChildOf<FaceMaskBuyGuide>(menu);
    ASSERT_NE(hint, nullptr) << "the purchase hint over the menu";
    EXPECT_EQ(hint->getFaceMaskID(), 5);
    EXPECT_TRUE(shows(hint->faceMaskIcon, "maskget_icon_5.png"));
    EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskID(), 0);
    EXPECT_EQ(GameConfig::getInstance()->getTryFaceMaskState(), GameConfig::kTryOutNone);
    EXPECT_TRUE(isRegistered(hint->gotoShop));
}

TEST_F(BattleFlowTest, AWinOfLevelTwoEightAwardsMaskThreeInTheBoxAndItsNoticeLeadsToTheWinPanel)
{
    // Closed at once, or equipped: then the equip show runs its 3.5 s before the battle goes on.
    for (bool equip : {false, true}) {
        SCOPED_TRACE(equip ? "equipped" : "closed");
        data()->setFaceMaskState(3, UserData::kMaskUnowned);
        data()->setFaceMaskID(0);
        const int task = MainTaskManager::getSavedProgress(10041);
        ASSERT_NE(startOnRunner(281), nullptr);
        for (int n = 0; n < 4 && battle->getGameState() != GameScene::kStateRunning; ++n) {
            BattleRunner::endStartScreen(battle);
            runUntil({2, 6, 9, 15}, 600);
        }
        winQuickly();
        ASSERT_TRUE(runUntil({30}, 600)) << "the gift box of a mask award";
        e2d::Sprite* box = awardBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->getTag(), 3);
        director->getScheduler()->setTimeScale(2.0f); // the player had sped the battle up
        tap(box);
        seconds(0.5f);

        auto* notice = nodes::firstChildOf<FaceMaskGetGuide>(battle);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getFaceMaskID(), 3);
        EXPECT_EQ(notice->getLocalZOrder(), battle->overHudZ());
        EXPECT_EQ(battle->getGameState(), GameScene::kStateMaskBoxTouched) << "the battle waits";
        EXPECT_EQ(data()->getFaceMaskState(3), UserData::kMaskNew);
        EXPECT_EQ(data()->getFaceMaskLevel(3), 1);
        EXPECT_EQ(MainTaskManager::getSavedProgress(10041), task + 1);
        EXPECT_TRUE(shows(notice->faceMaskIcon, "maskget_icon_3.png"));
        EXPECT_TRUE(isRegistered(notice->closeLayer));

        tap(equip ? notice->gotoShop : notice->closeLayer);
        EXPECT_EQ(nodes::firstChildOf<FaceMaskGetGuide>(battle), nullptr);
        EXPECT_FLOAT_EQ(director->getScheduler()->getTimeScale(), 1.0f);
        if (equip) {
            EXPECT_EQ(data()->getFaceMaskID(), 3) << "worn at once";
            ASSERT_NE(nodes::firstChildOf<EquipFaceMaskLayer>(battle), nullptr);
            seconds(3.3f);
            EXPECT_EQ(battle->getGameState(), GameScene::kStateMaskBoxTouched) << "the show runs first";
            ASSERT_TRUE(runUntil({12}, 30));
            EXPECT_EQ(nodes::firstChildOf<EquipFaceMaskLayer>(battle), nullptr);
        }
        ASSERT_TRUE(runUntil({12}, 60));
        EXPECT_NE(nodes::firstChildOf<ResultLayer>(battle), nullptr) << "on to the win panel";
        runner.reset();
        stepper = nullptr;
        BattleFixture::frame();
        battle = nullptr;
    }
}

} // namespace
