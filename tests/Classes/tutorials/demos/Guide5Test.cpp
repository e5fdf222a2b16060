// Demonstration 5: ten monsters by height band, aimed fire only in some steps, the timed
// drag up, the missile's rings of shrapnel with their disappear animation, the thaw at 0 and
// the script's end at 6.
#include <cmath>

#include "2d/ProgressTimer.h"
#include "DemoFixture.h"
#include "base/LegacyDictionary.h"
#include "battle/CannonShells.h"
#include "data/MonsterConfig.h"
#include "tutorials/Guide_5.h"

namespace {

using demotest::DemoFixture;

class Guide5 : public DemoFixture {
protected:
    template <class Kind> static std::vector<Kind*> shotsOf(Guide_Base* g)
    {
        std::vector<Kind*> out;
        for (ssize_t i = 0; i < g->getCannonBallArray()->count(); ++i)
            if (auto* k = dynamic_cast<Kind*>(g->getCannonBallArray()->getObjectAtIndex(i)))
                out.push_back(k);
        return out;
    }
    static MonsterInfoDTO* row(int id)
    {
        return dynamic_cast<MonsterInfoDTO*>(
            GameConfig::getInstance()->getMonsterDtoDic()->objectForKey(std::to_string(id)));
    }
};

TEST_F(Guide5, TenMonstersStandInTheirRowsBandsWithTheirOwnIdsAndAZOrderFromTheirOffset)
{
    Guide_5* g = open<Guide_5>(5);
    const std::vector<MonsterBase*> m = g->monsters();
    ASSERT_EQ(m.size(), 10u);
    struct Row {
        int table, id;
        float speed, blood, x;
    };
    const Row rows[] = {{2104, 2104, 80, 30, 960}, {2104, 2104, 75, 30, 1050}, {2104, 2104, 70, 30, 1090},
        {2104, 2104, 65, 30, 1160}, {1102, 3, 55, 200, 830}, {1101, 3, 60, 130, 930}, {1102, 3, 55, 100, 960},
        {1101, 1101, 60, 50, 1080}, {1102, 1102, 55, 100, 1120}, {1101, 1101, 60, 50, 1160}};
    const float rise[] = {0.0f, 210.0f, 240.0f, 290.0f};
    for (std::size_t i = 0; i < m.size(); ++i) {
        SCOPED_TRACE(i);
        const Row& r = rows[i];
        MonsterInfoDTO* dto = row(r.table);
        EXPECT_EQ(m[i]->getMonsterID(), r.id);
        EXPECT_FLOAT_EQ(m[i]->getSpeed(), r.speed);
        EXPECT_FLOAT_EQ(m[i]->getMaxblood(), r.blood);
        EXPECT_FLOAT_EQ(m[i]->getScale(), dto->getMonsterScale());
        const int band = dto->getMonsterPosHeightLevel();
        if (band < 1 || band > 4) {
            EXPECT_EQ(m[i]->getPosition(), e2d::Vec2::ZERO);
            continue;
        }
        EXPECT_FLOAT_EQ(m[i]->getPositionX(), r.x);
        // y = ground + r (+ the band's rise ± 5); the z-order is 30 - r, truncated.
        const float lift = m[i]->getPositionY() - g->monsterPos.y - rise[band - 1];
        const float low = dto->getPosOffSetY() - (band > 1 ? 5.0f : 0.0f);
        const float high = dto->getPosOffSetY() + dto->getPosOffSetYRan() + (band > 1 ? 5.0f : 0.0f);
        EXPECT_GE(lift, low - 1e-3f);
        EXPECT_LE(lift, high + 1e-3f);
        if (band == 1) {
            EXPECT_EQ(m[i]->getLocalZOrder(), static_cast<int>(30.0f - lift));
        }
    }
}

TEST_F(Guide5, TheScriptAimsAfterTheDragFollowsTheHandUpThenLaunchesTheMissileAndEndsAtSix)
{
    Guide_5* g = open<Guide_5>(5);
    framesUntilStep(g, 2);
    EXPECT_TRUE(shotsOf<CannonBall>(g).empty());
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    frames(60);
    ASSERT_FALSE(shotsOf<CannonBall>(g).empty());
    EXPECT_FLOAT_EQ(shotsOf<CannonBall>(g).back()->getAttack(), 40.0f);

    // The wait's end starts the slow motion with the hand where the drag left it.
    framesUntilStep(g, 3);
    EXPECT_TRUE(g->handSpr->isVisible());
    EXPECT_FLOAT_EQ(timeScale(), 0.2f);
    EXPECT_EQ(g->handSpr->getPosition(), g->handStartPos);
    // Shots in step 3 follow the hand's angle: the cannon is not turned to a monster.
    const int climb = framesUntilStepLeaves(g, 400);
    EXPECT_EQ(g->guideStep, 4);
    // 250 points at 110 a second slowed, then normal time for the rest of the scaled second.
    EXPECT_NEAR(climb, 1 + 250.0f / (110.0f / 60.0f) + (1.0f - 250.0f / 550.0f) * 60.0f, 4.0f);
    EXPECT_FLOAT_EQ(timeScale(), 1.0f);
    EXPECT_TRUE(g->handSpr->isVisible());
    EXPECT_GE(g->handSpr->getPositionY() - g->handStartPos.y, 250.0f);

    framesUntilStep(g, 5);
    const std::vector<BulletMissiles*> missiles = shotsOf<BulletMissiles>(g);
    ASSERT_EQ(missiles.size(), 1u);
    EXPECT_FLOAT_EQ(missiles[0]->getAttack(), 400.0f);
    EXPECT_FLOAT_EQ(missiles[0]->getScale(), 1.2f);
    EXPECT_NEAR(g->clickCircle->getPercentage(), 99.9f, 1e-3f);
    EXPECT_EQ(g->clickCircle->getParent(), g->skilItem2);
    EXPECT_NEAR(g->handSpr->getPositionX(), g->skillIconPos.x + 0.4f * g->handSpr->getContentSize().width, 0.5f);

    EXPECT_NEAR(framesUntilStep(g, Guide_5::kEndStep), 181, 1);
    // The missile stays, showering the field, while the layer lives.
    frames(120);
    EXPECT_EQ(shotsOf<BulletMissiles>(g).size(), 1u);
}

TEST_F(Guide5, TheMissileReleasesARingOfTenShrapnelEveryFiftySixHundredths)
{
    Guide_5* g = open<Guide_5>(5);
    g->guideStep = 42;
    g->getMonsterArray()->removeAllObjects();
    frames(1);
    g->cannonFireIce();
    BulletMissiles* missile = shotsOf<BulletMissiles>(g).front();
    int n = 0;
    while (shotsOf<BulletShrapnel>(g).empty() && n++ < 100)
        frames(1);
    // 0.56 s counted down, then the tick that releases the ring.
    EXPECT_NEAR(n, 0.56f * 60.0f + 1.0f, 1.0f);
    std::vector<BulletShrapnel*> ring = shotsOf<BulletShrapnel>(g);
    ASSERT_EQ(ring.size(), 10u);
    for (std::size_t k = 0; k < ring.size(); ++k) {
        EXPECT_NEAR(ring[k]->getRotation() - ring[0]->getRotation(), 36.0f * static_cast<float>(k), 1e-3f);
        EXPECT_FLOAT_EQ(ring[k]->getAttack(), 10.0f);
        EXPECT_EQ(ring[k]->getLocalZOrder(), missile->getLocalZOrder() + 1);
        EXPECT_EQ(ring[k]->getParent(), g);
    }
    // Released at the missile's turn plus 36 degrees (it spins 330 degrees a second).
    EXPECT_NEAR(ring[0]->getRotation(), missile->getRotation() + 36.0f, 6.0f);
    EXPECT_FLOAT_EQ(missile->MissileTimer, 0.56f);
    // The pieces move 480 points a second along their own angle (the one rising most is
    // followed; a piece's move starts in the frame after it is made).
    BulletShrapnel* rising = ring[0];
    for (BulletShrapnel* piece : ring)
        if (std::cos(piece->getRotation() / 57.29578f) > std::cos(rising->getRotation() / 57.29578f))
            rising = piece;
    frames(1);
    const e2d::Vec2 from = rising->getPosition();
    const float angle = rising->getRotation() / 57.29578f;
    frames(1);
    const e2d::Vec2 moved = rising->getPosition() - from;
    EXPECT_NEAR(moved.x, 8.0f * std::sin(angle), 0.05f);
    EXPECT_NEAR(moved.y, 8.0f * std::cos(angle), 0.05f);
    // The next ring: the timer renewed again.
    n = 1;
    while (missile->MissileTimer != 0.56f && n++ < 100)
        frames(1);
    EXPECT_NEAR(n, 0.56f * 60.0f + 1.0f, 1.0f);
    // The missile itself is never listed for removal.
    EXPECT_EQ(shotsOf<BulletMissiles>(g).size(), 1u);
}

TEST_F(Guide5, AShrapnelPieceHurtsWhatItTouchesWithoutSplashAndLeavesTheFieldOrTheGround)
{
    Guide_5* g = open<Guide_5>(5);
    g->guideStep = 42;
    frames(1);
    std::vector<MonsterBase*> m = g->monsters();
    m[5]->setPosition(m[4]->getPosition() + e2d::Vec2(60.0f, 0.0f));
    const float blood4 = m[4]->getBlood(), blood5 = m[5]->getBlood();
    BulletShrapnel* piece = BulletShrapnel::create();
    e2d::RefPtr<BulletShrapnel> held(piece);
    piece->setAttack(10.0f);
    piece->setPosition(
        g->convertToNodeSpace(m[4]->hitZone->getParent()->convertToWorldSpace(m[4]->hitZone->getPosition())));
    g->addChild(piece);
    g->getCannonBallArray()->addObject(piece);
    frames(1);
    EXPECT_FLOAT_EQ(m[4]->getBlood(), blood4 - 10.0f);
    EXPECT_FLOAT_EQ(m[5]->getBlood(), blood5);
    EXPECT_EQ(piece->getParent(), nullptr);
    EXPECT_TRUE(piece->getIsBoom());

    // Out of the field's square it is removed without a burst.
    for (const e2d::Vec2& at : {e2d::Vec2(-250.0f, 600.0f), e2d::Vec2(1250.0f, 600.0f), e2d::Vec2(600.0f, 1250.0f)}) {
        BulletShrapnel* away = BulletShrapnel::create();
        e2d::RefPtr<BulletShrapnel> keep(away);
        away->setPosition(at);
        g->addChild(away);
        g->getCannonBallArray()->addObject(away);
        frames(1);
        EXPECT_EQ(away->getParent(), nullptr);
        EXPECT_FALSE(away->getIsBoom());
    }
    // Below the ground line it bursts once and goes.
    BulletShrapnel* low = BulletShrapnel::create();
    e2d::RefPtr<BulletShrapnel> keepLow(low);
    low->setPosition(e2d::Vec2(300.0f, g->monsterPos.y - 5.0f));
    g->addChild(low);
    g->getCannonBallArray()->addObject(low);
    frames(1);
    EXPECT_EQ(low->getParent(), nullptr);
    EXPECT_TRUE(low->getIsBoom());
}

TEST_F(Guide5, AFrozenMonsterThawsWhenItsTimerRunsOut)
{
    Guide_5* g = open<Guide_5>(5, 0.25f);
    g->guideStep = 42;
    frames(1);
    MonsterBase* m = g->monsters()[4];
    m->startIce();
    frames(1);
    m->setFrozenTimer(0.25f);
    frames(1);
    EXPECT_EQ(m->getState(), MonsterBase::kStateFrozen);
    EXPECT_FLOAT_EQ(m->getFrozenTimer(), 0.0f);
    frames(1);
    EXPECT_EQ(m->getState(), MonsterBase::kStateWalking);
    EXPECT_EQ(m->getChildByTag(MonsterBase::kOverlayTag), nullptr);
}

} // namespace
