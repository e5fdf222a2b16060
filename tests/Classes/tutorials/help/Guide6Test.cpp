// Demonstration 6 from its scene file on a scene of its own: the two fields with their
// heroes, cannons and ten monsters each, the versus HUD found by tag, the two bars; the
// script through the drag, both cannons' fire, the spark, the slide to the opponent's field,
// the sent monster and the slide back, to its end at 9.
#include <cstdio>
#include <vector>

#include "2d/ProgressTimer.h"
#include "2d/Scene.h"
#include "2d/Sprite.h"
#include "HelpFixture.h"
#include "base/LegacyDictionary.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/PlayLayer.h"
#include "data/GameConfig.h"
#include "data/MonsterConfig.h"
#include "label/Label.h"
#include "monsters/MonsterBase.h"
#include "renderer/TextureCache.h"
#include "skel/Skeleton.h"
#include "skel/SkeletonAnimation.h"
#include "skel/Skin.h"
#include "tutorials/Guide_6.h"

namespace {

using helptest::HelpFixture;

class Guide6Test : public HelpFixture {
protected:
    Guide_6* open()
    {
        auto* g = dynamic_cast<Guide_6*>(screens::openScreenFile("GuideLayer6.sbi"));
        EXPECT_NE(g, nullptr);
        if (!g)
            return nullptr;
        e2d::Scene* own = e2d::Scene::create();
        own->addChild(g);
        runScene(own);
        return g;
    }
    static std::string skinOf(e2d::Sprite* body)
    {
        auto* hero = dynamic_cast<skel::SkeletonAnimation*>(body->getChildByTag(Guide_Base::kHeroSkeletonTag));
        if (!hero || !hero->getSkeleton()->getSkin())
            return "";
        return hero->getSkeleton()->getSkin()->name;
    }
    static std::vector<MonsterBase*> monstersIn(e2d::__Array* list) { return Guide_Base::monstersOf(list); }
    bool shows(e2d::Node* node, int kind) const
    {
        auto* sprite = dynamic_cast<e2d::Sprite*>(node);
        char name[32];
        std::snprintf(name, sizeof name, "monster_%d.png", kind);
        return sprite && sprite->getTexture() == director->getTextureCache()->addImage(name);
    }
    static std::string text(e2d::Node* node)
    {
        auto* label = dynamic_cast<e2d::Label*>(node);
        return label ? label->getString() : "(none)";
    }
    static e2d::Node* body(Guide_6* g, int kind)
    {
        return Guide_6::cellOf(g->putMonsterListLayer, kind)->getChildByTag(1);
    }
};

TEST_F(Guide6Test, TheSetUpBuildsBothFieldsAndTheVersusHud)
{
    Guide_6* g = open();
    ASSERT_NE(g, nullptr);
    EXPECT_FALSE(g->layer2->isVisible());
    EXPECT_FALSE(g->putMonsterListLayer->isVisible());
    EXPECT_EQ(g->cannon->getParent(), g->layer1);
    EXPECT_EQ(g->person->getParent(), g->layer1);
    EXPECT_EQ(g->cannon2->getParent(), g->layer2);
    EXPECT_EQ(g->person2->getParent(), g->layer2);
    EXPECT_EQ(g->ground->getParent(), g->layer2);
    EXPECT_EQ(skinOf(g->person), "faxing01");
    EXPECT_EQ(skinOf(g->person2), "faxing02");
    EXPECT_EQ(g->handSpr->getParent(), g);
    EXPECT_EQ(g->getPointArray()->count(), 19);
    EXPECT_FLOAT_EQ(g->cannon2->getScale(), 0.9f);

    // Ten monsters a field; only the own field's first carries the reward number; rows 5
    // to 7 carry the id 3.
    const int ownIds[] = {2, 2104, 2104, 2104, 3, 3, 3, 1101, 1102, 1101};
    const int opponentIds[] = {2104, 2104, 2104, 2104, 3, 3, 3, 1101, 1102, 1101};
    const std::vector<MonsterBase*> own = monstersIn(g->getMonsterArray());
    const std::vector<MonsterBase*> other = monstersIn(g->getMonsterArray2());
    ASSERT_EQ(own.size(), 10u);
    ASSERT_EQ(other.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(own[i]->getMonsterID(), ownIds[i]);
        EXPECT_EQ(other[i]->getMonsterID(), opponentIds[i]);
        EXPECT_EQ(own[i]->getParent(), g->layer1);
        EXPECT_EQ(other[i]->getParent(), g->layer2);
        EXPECT_EQ(own[i]->getMonsterUDID() == Guide_6::kRewardUDID, i == 0);
        EXPECT_NE(other[i]->getMonsterUDID(), Guide_6::kRewardUDID);
    }
    EXPECT_FLOAT_EQ(own[0]->getMaxblood(), 200.0f);
    EXPECT_FLOAT_EQ(other[9]->getSpeed(), 30.0f);

    // The HUD: every got cell shows its kind's picture and 0, every send cell's icon its kind.
    ASSERT_GT(g->monster_get_list->getChildrenCount(), 0u);
    for (e2d::Node* cell : g->monster_get_list->getChildren()) {
        EXPECT_TRUE(shows(cell->getChildByTag(2), cell->getTag())) << cell->getTag();
        EXPECT_EQ(text(cell->getChildByTag(1)), "0");
    }
    ASSERT_NE(Guide_6::cellOf(g->putMonsterListLayer, Guide_6::kShownKindTag), nullptr);
    for (e2d::Node* cell : g->putMonsterListLayer->getChildren())
        EXPECT_TRUE(shows(cell->getChildByTag(1)->getChildByTag(3), cell->getTag())) << cell->getTag();
    // The bars: the player's fills from its right end, the opponent's from its left.
    ASSERT_NE(g->selfProgress, nullptr);
    ASSERT_NE(g->otherProgress, nullptr);
    EXPECT_EQ(g->selfProgress->getParent(), g->selfProgressBG);
    EXPECT_EQ(g->selfProgress->getType(), e2d::ProgressTimer::Type::BAR);
    EXPECT_EQ(g->selfProgress->getMidpoint(), e2d::Vec2(1.0f, 1.0f));
    EXPECT_EQ(g->otherProgress->getMidpoint(), e2d::Vec2(0.0f, 0.0f));
    EXPECT_EQ(g->selfProgressBG->getOpacity(), 0);
    EXPECT_EQ(g->selfProgressPoint->getLocalZOrder(), 1);
    EXPECT_EQ(g->skilItem2->getChildrenCount(), 1u);
}

TEST_F(Guide6Test, TheBarsFollowEachFieldsLeftmostMonsterAndAnEmptyFieldShowsNothing)
{
    Guide_6* g = open();
    ASSERT_NE(g, nullptr);
    step();
    const float width = director->getWinSize().width;
    float minX = 9999.0f;
    for (MonsterBase* m : monstersIn(g->getMonsterArray()))
        minX = std::min(minX, m->getPositionX());
    const float f = 1.0f - (minX - 100.0f) / (width - 100.0f);
    step();
    EXPECT_NEAR(g->selfProgress->getPercentage(), std::max(0.0f, f * 100.0f), 1.0f);

    for (MonsterBase* m : monstersIn(g->getMonsterArray2()))
        m->removeFromParentAndCleanup(true);
    g->getMonsterArray2()->removeAllObjects();
    step();
    EXPECT_FLOAT_EQ(g->otherProgress->getPercentage(), 0.0f);
    EXPECT_FLOAT_EQ(g->otherProgressPoint->getPositionX(), 0.0f);

    // With no monster to aim at, field 2's shot follows the own cannon's angle and turns
    // the opponent's cannon to it.
    g->guideStep = 2;
    g->cannonFire(g->layer2, 2);
    ASSERT_EQ(g->getCannonBallArray2()->count(), 1);
    EXPECT_NEAR(g->cannon2->getAngle(), g->cannon->getAngle(), 0.01f);
}

TEST_F(Guide6Test, InStepsThreeAndFourTheShotsFollowTheOwnCannonAndNoCannonTurns)
{
    Guide_6* g = open();
    ASSERT_NE(g, nullptr);
    step();
    g->cannon2->setAngle(10.0f);
    step();
    const float own = g->cannon->getAngle(), other = g->cannon2->getAngle();
    g->guideStep = 3;
    g->cannonFire(g->layer1, 1);
    g->cannonFire(g->layer2, 2);
    step();
    EXPECT_FLOAT_EQ(g->cannon->getAngle(), own);
    EXPECT_FLOAT_EQ(g->cannon2->getAngle(), other);
    EXPECT_EQ(g->getCannonBallArray()->count(), 1);
    EXPECT_EQ(g->getCannonBallArray2()->count(), 1);
    auto* ball = dynamic_cast<CannonBall*>(g->getCannonBallArray2()->getObjectAtIndex(0));
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->getParent(), g->layer2);
}

TEST_F(Guide6Test, TheScriptPlaysTheWholeVersusRoundAndEndsAtNine)
{
    Guide_6* g = open();
    ASSERT_NE(g, nullptr);
    std::vector<int> steps;
    bool slowed = false, bothFired = false, slid = false, sent = false;
    for (int n = 0; n < 9000 && g->guideStep != 9; ++n) {
        if (steps.empty() || steps.back() != g->guideStep)
            steps.push_back(g->guideStep);
        if (g->guideStep == 1 && timeScale() < 0.5f)
            slowed = true;
        if (g->guideStep == 2 && g->getCannonBallArray()->count() > 0 && g->getCannonBallArray2()->count() > 0)
            bothFired = true;
        if (g->guideStep == 5 && g->layer2->isVisible())
            slid = true;
        if (g->guideStep == 6 && monstersIn(g->getMonsterArray2()).size() > 0) {
            MonsterBase* last = monstersIn(g->getMonsterArray2()).back();
            if (last->getMonsterID() == 2 && last->getMaxblood() == 700.0f)
                sent = true;
        }
        // The spark's arrival: the got cell reads 1 and the monster can be sent.
        if (g->guideStep == 4) {
            EXPECT_EQ(text(Guide_6::cellOf(g->monster_get_list, 3)->getChildByTag(1)), "1");
            EXPECT_FALSE(body(g, 3)->getChildByTag(2)->isVisible());
            EXPECT_EQ(text(body(g, 3)->getChildByTag(1)), "x1");
        }
        step();
    }
    steps.push_back(g->guideStep);
    // The spark's arrival writes 3 in a frame whose tick then acts on it at once, its wait
    // having run out in step 2: between frames the step goes from 2 to 4.
    const std::vector<int> expected = {0, 1, 2, 4, 5, 10, 6, 7, 8, 9};
    EXPECT_EQ(steps, expected);
    EXPECT_TRUE(slowed);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(bothFired);
    EXPECT_TRUE(slid);
    EXPECT_TRUE(sent);
    // Sent: the cell reads x0 behind its cover again, the got cell 0; the view is back.
    EXPECT_EQ(text(body(g, 3)->getChildByTag(1)), "x0");
    EXPECT_TRUE(body(g, 3)->getChildByTag(2)->isVisible());
    EXPECT_FALSE(g->layer2->isVisible());
    EXPECT_TRUE(g->monster_get_list->isVisible());
    EXPECT_FALSE(g->putMonsterListLayer->isVisible());
    // The script stays at 9 while both fields go on firing.
    for (int n = 0; n < 120; ++n)
        step();
    EXPECT_EQ(g->guideStep, 9);
}

} // namespace
