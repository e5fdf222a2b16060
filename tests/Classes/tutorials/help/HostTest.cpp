// The in-level demonstration host on a real campaign battle: the battle's state 16 opens it
// and waits in 9, the level key chooses a demonstration or a picture, the cover, end watch
// and replay, and skip (also in the middle of a slow-motion drag) through "fadeout" to the
// battle's state 14 with the HUD's buttons back and no entry of the host left behind.
#include <cmath>

#include "2d/LayerColor.h"
#include "2d/Sprite.h"
#include "HelpFixture.h"
#include "extension/ScrollView.h"
#include "renderer/TextureCache.h"
#include "screens/HudLayer.h"
#include "tutorials/Guide_1.h"
#include "tutorials/Guide_3.h"
#include "tutorials/Guide_5.h"

namespace {

using helptest::HelpFixture;

class HostTest : public HelpFixture {
protected:
    // The battle of the level up to its wait for the host.
    GuideLayer_BG* openHost(int levelKey)
    {
        play(levelKey);
        EXPECT_TRUE(stepUntilState(GameScene::kStateDemonstration, 600));
        return host();
    }
    HudLayer* hud() const { return dynamic_cast<HudLayer*>(battle->getHud()); }
    // The area holds nothing but an empty scroll view.
    static bool areaEmpty(GuideHost* h)
    {
        if (h->guideLayerBG->getChildrenCount() != 1)
            return false;
        auto* view = dynamic_cast<e2d::extension::ScrollView*>(h->guideLayerBG->getChildren().front());
        return view && view == h->guideScrollView && view->getContainer()->getChildrenCount() == 0;
    }
};

TEST_F(HostTest, Level111WalksFrom16To9ToThe14ThroughTheWholeFirstDemonstration)
{
    play(111);
    ASSERT_TRUE(stepUntilState(GameScene::kStateDemonstrationCheck, 600));
    step();
    ASSERT_EQ(battle->getGameState(), GameScene::kStateDemonstration);
    GuideLayer_BG* h = host();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getLocalZOrder(), 999);
    // The HUD's buttons are the host's now: only the skip button takes taps.
    EXPECT_TRUE(isRegistered(h->skipGuide));
    EXPECT_FALSE(isRegistered(hud()->quitGame));
    EXPECT_EQ(h->guideIndex, 1);
    // Every touch goes to the host: a tap on the HUD's pause button does nothing.
    tapOn(hud()->quitGame);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateDemonstration);
    EXPECT_EQ(host(), h);

    auto* guide = dynamic_cast<Guide_1*>(h->guideLayer);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(h->guideScrollView->getContainer(), guide);
    const float scale = h->guideLayerBG->getContentSize().height / 640.0f;
    EXPECT_FLOAT_EQ(guide->getScale(), scale);
    EXPECT_FLOAT_EQ(guide->getPositionY(), (768.0f - 852.0f) * 0.5f * scale);
    EXPECT_EQ(h->guideScrollView->getViewSize(), h->guideLayerBG->getContentSize());
    EXPECT_EQ(h->guideScrollView->getDirection(), e2d::extension::ScrollView::Direction::HORIZONTAL);
    EXPECT_EQ(h->maskBG->getLocalZOrder(), 10);
    EXPECT_EQ(h->up_frame->getLocalZOrder(), 12);
    EXPECT_EQ(h->replayGuide->getLocalZOrder(), 13);
    EXPECT_FALSE(h->replayGuide->isVisible());
    // The backdrop fades in over 0.2 s and the panel with it, showing the demonstration from
    // its first frame: no part of it stands over the battle ahead of the dim, and no cover
    // hides its area.
    for (int n = 0; n < 14; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        EXPECT_EQ(h->maskBG->getOpacity(), 0);
        for (const e2d::Node* part : {static_cast<e2d::Node*>(h->guideLayerBG), static_cast<e2d::Node*>(h->up_frame),
                 static_cast<e2d::Node*>(h->skipGuide)})
            EXPECT_LE(part->getOpacity(), h->bg_mask->getOpacity());
        steps(1);
    }
    steps(16);
    EXPECT_EQ(h->bg_mask->getOpacity(), 255);
    EXPECT_EQ(h->guideLayerBG->getOpacity(), 255);
    EXPECT_EQ(h->up_frame->getOpacity(), 255);

    // The battle stands still while the demonstration plays to its end value, 5, which the
    // host moves on to 6 at once.
    const double clock = battle->getBattleTime();
    ASSERT_TRUE(stepUntil([guide] { return guide->guideStep >= 5; }, 4000));
    EXPECT_EQ(guide->guideStep, 6);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateDemonstration);
    EXPECT_DOUBLE_EQ(battle->getBattleTime(), clock);
    // The cover fades back in; the replay button shows after it.
    steps(30);
    EXPECT_FALSE(h->replayGuide->isVisible());
    steps(32);
    EXPECT_EQ(h->maskBG->getOpacity(), 255);
    EXPECT_TRUE(h->replayGuide->isVisible());
    EXPECT_TRUE(isRegistered(h->replayGuide));
    EXPECT_EQ(guide->guideStep, 6);
    // The dark box says the way on: the skip in its corner starts the battle.
    ASSERT_NE(h->wayOnHint, nullptr);
    EXPECT_TRUE(h->wayOnHint->isVisible());
    EXPECT_TRUE(screenchecks::shows(h->wayOnHint, "guide_way_on.png"));
    EXPECT_LT(h->wayOnHint->getPositionY(), h->replayGuide->getPositionY()) << "under the replay";
    EXPECT_FALSE(h->wayOnHint->getBoundingBox().intersectsRect(h->replayGuide->getBoundingBox()));
    EXPECT_TRUE(h->maskBG->getBoundingBox().containsPoint(h->wayOnHint->getPosition())) << "on the box";
    EXPECT_TRUE(h->skipGuide->isVisible());
    EXPECT_TRUE(isRegistered(h->skipGuide)) << "the way it names works";

    // Skip: the area is emptied at once, "fadeout" plays, then the battle goes on.
    const e2d::RefPtr<e2d::Sprite> skip(h->skipGuide);
    tapOn(skip.get());
    EXPECT_TRUE(areaEmpty(h));
    EXPECT_EQ(h->guideLayer, nullptr);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateDemonstration);
    ASSERT_TRUE(stepUntil([this] { return battle->getGameState() != GameScene::kStateDemonstration; }, 120));
    EXPECT_EQ(host(), nullptr);
    EXPECT_TRUE(isRegistered(hud()->quitGame));
    EXPECT_FALSE(isRegistered(skip.get()));
    ASSERT_TRUE(stepUntilState(GameScene::kStateRunning, 600));
    EXPECT_FLOAT_EQ(timeScale(), battle->getSlowActionScale() * battle->getGameSpeedScale());
}

TEST_F(HostTest, SkipInTheMiddleOfADragRestoresTheSpeedAtOnceAndTheBattleGoesOn)
{
    GuideLayer_BG* h = openHost(111);
    ASSERT_NE(h, nullptr);
    Guide_Base* guide = shown(h);
    ASSERT_NE(guide, nullptr);
    ASSERT_TRUE(stepUntil([guide] { return guide->guideStep == 1 && guide->handSpr->isVisible(); }, 400));
    steps(3);
    ASSERT_FLOAT_EQ(timeScale(), 0.2f);
    // The button's callback waits a sixtieth of a second of the slowed clock.
    tapOn(h->skipGuide, 8);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(areaEmpty(h));
    ASSERT_TRUE(stepUntil([this] { return battle->getGameState() != GameScene::kStateDemonstration; }, 120));
    EXPECT_EQ(host(), nullptr);
    ASSERT_TRUE(stepUntilState(GameScene::kStateRunning, 600));
    EXPECT_FLOAT_EQ(timeScale(), battle->getSlowActionScale() * battle->getGameSpeedScale());
}

TEST_F(HostTest, ReplayLoadsANewDemonstrationFromItsFirstStepWhoseEndIsWatchedAgain)
{
    GuideLayer_BG* h = openHost(231);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->guideIndex, 5);
    // Held, so that the replay cannot take its place in memory.
    const e2d::RefPtr<Guide_Base> first(shown(h));
    ASSERT_NE(dynamic_cast<Guide_5*>(first.get()), nullptr);
    ASSERT_TRUE(stepUntil([&first] { return first->guideStep >= Guide_5::kEndStep; }, 6000));
    step();
    EXPECT_EQ(first->guideStep, 7);
    ASSERT_TRUE(stepUntil([h] { return h->replayGuide->isVisible(); }, 120));

    EXPECT_TRUE(isRegistered(h->replayGuide));
    tapOn(h->replayGuide);
    Guide_Base* second = shown(h);
    ASSERT_NE(dynamic_cast<Guide_5*>(second), nullptr);
    EXPECT_NE(second, first.get());
    EXPECT_LE(second->guideStep, 1);
    EXPECT_FALSE(h->replayGuide->isVisible());
    EXPECT_FALSE(isRegistered(h->replayGuide));
    ASSERT_NE(h->wayOnHint, nullptr);
    EXPECT_FALSE(h->wayOnHint->isVisible()) << "the way-on words go with the replay button";
    EXPECT_LT(h->maskBG->getOpacity(), 255);
    ASSERT_TRUE(stepUntil([second] { return second->guideStep >= Guide_5::kEndStep; }, 6000));
    step();
    EXPECT_EQ(second->guideStep, 7);
    EXPECT_EQ(battle->getGameState(), GameScene::kStateDemonstration);
}

TEST_F(HostTest, TheLevelKeyChoosesTheDemonstrationOrThePicture)
{
    struct Case {
        int chapter, level, difficulty;
        int guideIndex;      // 0: a picture or nothing
        const char* picture; // null: a demonstration or nothing
    };
    const Case cases[] = {{1, 1, 1, 1, nullptr}, {1, 2, 1, 2, nullptr}, {1, 4, 1, 3, nullptr}, {1, 5, 1, 4, nullptr},
        {2, 3, 1, 5, nullptr}, {1, 1, 2, 0, "guide_event_1_1_2.jpeg"}, {1, 2, 2, 0, "guide_enemy_4_2_1.jpeg"},
        {1, 3, 1, 0, "guide_enemy_2_2_1.jpeg"}, {2, 1, 2, 0, "guide_event_2_1_2.jpeg"},
        {2, 7, 1, 0, "guide_enemy_2_3_2.jpeg"}, {3, 1, 1, 0, "guide_event_3_1_1.jpeg"},
        {3, 3, 1, 0, "guide_enemy_3_2_2.jpeg"}, {3, 7, 1, 0, "guide_enemy_3_4_1.jpeg"},
        {4, 1, 1, 0, "guide_event_4_1_1.jpeg"}, {4, 1, 2, 0, "guide_event_4_1_2.jpeg"},
        {4, 5, 1, 0, "guide_enemy_4_2_2.jpeg"}, {1, 1, 3, 0, nullptr}};
    for (const Case& c : cases) {
        const int key = c.chapter * 100 + c.level * 10 + c.difficulty;
        SCOPED_TRACE(key);
        choose(c.chapter, c.level, c.difficulty);
        auto* h = dynamic_cast<GuideLayer_BG*>(screens::openScreenFile("GuideLayer_BG_1.sbi"));
        ASSERT_NE(h, nullptr);
        const std::size_t before = h->guideLayerBG->getChildrenCount();
        scene->addChild(h);
        frame();
        if (c.guideIndex) {
            EXPECT_EQ(h->guideIndex, c.guideIndex);
            ASSERT_NE(shown(h), nullptr);
            if (c.guideIndex == 3) {
                EXPECT_NE(dynamic_cast<Guide_3*>(shown(h)), nullptr);
            }
        } else if (c.picture) {
            EXPECT_EQ(h->guideIndex, 1);
            ASSERT_NE(h->guideLayer, nullptr);
            EXPECT_EQ(shown(h), nullptr);
            auto* picture = dynamic_cast<e2d::Sprite*>(h->guideLayer->getChildByTag(1));
            ASSERT_NE(picture, nullptr);
            EXPECT_EQ(picture->getTexture(), director->getTextureCache()->addImage(c.picture));
            // A picture page never ends by itself.
            frames(300);
            EXPECT_FALSE(h->replayGuide->isVisible());
        } else {
            EXPECT_EQ(h->guideLayer, nullptr);
            EXPECT_EQ(h->guideLayerBG->getChildrenCount(), before);
        }
        h->removeFromParentAndCleanup(true);
        ZBButton::getInstance()->removeAllbutton();
        frame();
    }
    // A key outside the table shows the first picture if asked for one.
    EXPECT_STREQ(GuideLayer_BG::pictureOf(999), "guide_event_1_1_2.jpeg");
}

TEST_F(HostTest, AfterTheHostClosedATapWhereItsSkipButtonWasLeavesTheBattleSpeedAlone)
{
    GuideLayer_BG* h = openHost(111);
    ASSERT_NE(h, nullptr);
    const e2d::RefPtr<e2d::Sprite> skip(h->skipGuide);
    const e2d::Vec2 skipAt = skip->getParent()->convertToWorldSpace(skip->getPosition());
    // Once it has faded in: a clear button takes no touch.
    steps(15);
    tapOn(skip.get());
    ASSERT_TRUE(stepUntilState(GameScene::kStateRunning, 600));
    ASSERT_EQ(host(), nullptr);
    EXPECT_TRUE(isRegistered(hud()->quitGame));
    EXPECT_FALSE(isRegistered(skip.get()));
    // The player's chosen double speed survives a tap where the skip button was.
    battle->setGameSpeedScale(2.0f);
    setTimeScale(2.0f);
    tap(skipAt);
    steps(2);
    EXPECT_FLOAT_EQ(timeScale(), 2.0f);
}

} // namespace
