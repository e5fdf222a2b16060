// Demonstration 4: the drag without a shot, the hand beside the stone skill's slot, the
// stone thrown, landing and rolling with its per-tick slowing, crushing each monster once
// with its chips and raising dust while fast, aimed fire, and the script's end at 5.
#include "2d/ProgressTimer.h"
#include "DemoFixture.h"
#include "base/LegacyDictionary.h"
#include "battle/BulletStone.h"
#include "data/MonsterConfig.h"
#include "tutorials/Guide_4.h"

namespace {

using demotest::DemoFixture;

// Runs demonstration 4 frame by frame in two ways. The first two tests leave the script alone and
// read the layer as it opens or as its steps go by. The last two set guideStep to 42, past the
// script's end, and put a stone in by hand, so that one frame's motion, slowing or damage can be
// checked exactly. The stone under test is both a child of the layer and an entry in its
// cannonball array.
class Guide4 : public DemoFixture {
protected:
    // A stone placed by hand, not thrown.
    e2d::RefPtr<BulletStone> placeStone(Guide_Base* g, const e2d::Vec2& at)
    {
        BulletStone* stone = BulletStone::create();
        // Stopping the actions leaves the stone where the test puts it; the attack, scale and
        // z-order below equal those the script test expects of a thrown stone.
        stone->stopAllActions();
        stone->setAttack(180.0f);
        stone->setScale(0.7f);
        stone->setPosition(at);
        g->addChild(stone, 200);
        g->getCannonBallArray()->addObject(stone);
        // The returned reference keeps the stone readable after the layer has dropped it from its
        // children and its array.
        return e2d::RefPtr<BulletStone>(stone);
    }
    // Children of the layer at the chips' z-order.
    static int chips(Guide_Base* g)
    {
        int n = 0;
        for (e2d::Node* child : g->getChildren())
            n += child->getLocalZOrder() == static_cast<int>(g->monsterPos.y + 501.0f) ? 1 : 0;
        return n;
    }
    // Counts siblings one z-order above the stone (201 for a stone at 200) that are anchored at
    // their bottom edge. The stone must still have a parent.
    static int dust(BulletStone* stone)
    {
        int n = 0;
        for (e2d::Node* child : stone->getParent()->getChildren())
            n += child->getLocalZOrder() == stone->getLocalZOrder() + 1 && child->getAnchorPoint().y == 0.0f ? 1 : 0;
        return n;
    }
};

TEST_F(Guide4, SevenMonstersStandOnTheGroundLineWithAZOrderFromTheirOffset)
{
    Guide_4* g = open<Guide_4>(4);
    const std::vector<MonsterBase*> m = g->monsters();
    ASSERT_EQ(m.size(), 7u);
    const float xs[] = {720, 790, 930, 990, 1020, 1100, 1160};
    const int ids[] = {1102, 1103, 1102, 1101, 1102, 1101, 1103};
    for (std::size_t i = 0; i < m.size(); ++i) {
        EXPECT_EQ(m[i]->getPosition(), e2d::Vec2(xs[i], g->monsterPos.y)) << i;
        EXPECT_EQ(m[i]->getMonsterID(), ids[i]);
        // 60 - r, truncated, with r = PosOffSetY + a draw of PosOffSetYRan.
        MonsterInfoDTO* row = dynamic_cast<MonsterInfoDTO*>(
            GameConfig::getInstance()->getMonsterDtoDic()->objectForKey(std::to_string(ids[i])));
        // Truncation makes the recovered r differ from the real one by less than 1, hence the
        // margins: r = 12.4 gives 47.6, stored as 47 and read back as 13.
        const float r = 60.0f - static_cast<float>(m[i]->getLocalZOrder());
        EXPECT_GT(r, row->getPosOffSetY() - 1.0f);
        EXPECT_LT(r, row->getPosOffSetY() + row->getPosOffSetYRan() + 1.0f);
    }
    EXPECT_EQ(g->skillIconPos, g->skilItem3->getPosition());
    EXPECT_EQ(g->clickCircle->getParent(), g->skilItem3);
    EXPECT_EQ(g->skilItem4->getChildrenCount(), 1u);
    EXPECT_EQ(g->skilItem3->getChildrenCount(), 2u);
}

TEST_F(Guide4, TheScriptThrowsTheStoneAfterTheHandHasRestedBesideTheSlotAndEndsAtFive)
{
    Guide_4* g = open<Guide_4>(4);
    framesUntilStep(g, 2);
    EXPECT_EQ(g->getCannonBallArray()->count(), 0);
    framesUntilStep(g, 3);
    EXPECT_TRUE(g->handSpr->isVisible());
    EXPECT_NEAR(g->handSpr->getPositionX(), g->skillIconPos.x + 0.4f * g->handSpr->getContentSize().width, 1e-3f);
    ASSERT_GT(g->getCannonBallArray()->count(), 0);
    auto* aimed = dynamic_cast<CannonBall*>(g->getCannonBallArray()->getObjectAtIndex(0));
    EXPECT_FLOAT_EQ(aimed->getAttack(), 30.0f);
    EXPECT_EQ(aimed->getLocalZOrder(), 100);

    framesUntilStep(g, 4);
    BulletStone* stone = nullptr;
    // Aimed shots share this array, so the stone is picked out by its type.
    for (ssize_t i = 0; i < g->getCannonBallArray()->count(); ++i)
        if (auto* s = dynamic_cast<BulletStone*>(g->getCannonBallArray()->getObjectAtIndex(i)))
            stone = s;
    ASSERT_NE(stone, nullptr);
    EXPECT_FLOAT_EQ(stone->getAttack(), 180.0f);
    EXPECT_EQ(stone->getLocalZOrder(), 200);
    EXPECT_FLOAT_EQ(stone->getScale(), 0.7f);
    EXPECT_EQ(stone->getOpacity(), 0);
    EXPECT_NEAR(g->clickCircle->getPercentage(), 99.9f, 1e-3f);
    // Keeps the stone alive for the last check, since its life may run out before the script ends.
    e2d::RefPtr<BulletStone> held(stone);
    frames(14);
    EXPECT_EQ(stone->getOpacity(), 255);

    // The 14 frames already run above count towards the 181 that step 4 lasts.
    EXPECT_NEAR(framesUntilStep(g, Guide_4::kEndStep), 181 - 14, 1);
    // The stone landed and rolled on.
    EXPECT_TRUE(stone->IsRolling);
}

TEST_F(Guide4, ALandedStoneRollsSlowingTwoPointsATickRaisingDustWhileFastThenLiesStill)
{
    Guide_4* g = open<Guide_4>(4);
    g->guideStep = 42;
    // With no monsters left, no crush can shorten LiveTime and upset the exact value below.
    g->getMonsterArray()->removeAllObjects();
    frames(1);
    auto stone = placeStone(g, e2d::Vec2(300.0f, g->monsterPos.y - 10.0f));
    // A tail timer at zero lets the first rolling tick raise dust.
    stone->setTailTimer(0.0f);
    frames(1);
    EXPECT_TRUE(stone->IsRolling);
    EXPECT_FLOAT_EQ(stone->getPositionY(), g->monsterPos.y + 0.2f * stone->getContentSize().height * stone->getScale());
    // The move uses the speed from before the slowing: 420 / 60 = 7 points, to x = 307; only then
    // does the speed drop to 418.
    EXPECT_NEAR(stone->getPositionX(), 300.0f + 420.0f / 60.0f, 1e-3f);
    EXPECT_FLOAT_EQ(stone->RollSpeed, 418.0f);
    EXPECT_EQ(dust(stone.get()), 1);
    // The timer is renewed from the lowered speed, about 0.077 s here, so puffs come further apart
    // as the stone slows.
    EXPECT_NEAR(stone->getTailTimer(), 0.2f / 418.0f * 160.0f, 1e-5f);
    EXPECT_NEAR(stone->LiveTime, 3.5f - 1.0f / 60.0f, 1e-5f);

    // Slow: no more dust; at 0 or below the roll stops at 0.
    stone->RollSpeed = 16.0f;
    // The timer is due again, so only the low speed can hold back a second puff.
    stone->setTailTimer(0.0f);
    frames(1);
    EXPECT_EQ(dust(stone.get()), 1);
    // A speed of 1 is still positive, so that tick subtracts 2 and leaves -1; the next tick finds
    // it below zero and sets it to 0.
    stone->RollSpeed = 1.0f;
    frames(1);
    EXPECT_FLOAT_EQ(stone->RollSpeed, -1.0f);
    frames(1);
    EXPECT_FLOAT_EQ(stone->RollSpeed, 0.0f);
    const float x = stone->getPositionX();
    frames(1);
    EXPECT_FLOAT_EQ(stone->getPositionX(), x);

    // Its life out, it is removed.
    stone->LiveTime = 0.0f;
    frames(1);
    EXPECT_EQ(stone->getParent(), nullptr);
    EXPECT_EQ(g->getCannonBallArray()->count(), 0);
}

TEST_F(Guide4, TheStoneCrushesEachMonsterOnceWithFifteenChipsAndAQuarterSecondOfItsLife)
{
    Guide_4* g = open<Guide_4>(4);
    g->guideStep = 42;
    frames(1);
    MonsterBase* m = g->monsters()[0];
    // Enough blood to outlive the hit of 180, leaving 820.
    m->setBlood(1000.0f);
    // Still in flight: above the ground line, it hurts without rolling.
    const e2d::Vec2 at = g->convertToNodeSpace(m->hitZone->getParent()->convertToWorldSpace(m->hitZone->getPosition()));
    // Taking the larger height keeps the stone at least a point above the ground line even if the
    // hit zone's centre is lower, so it cannot land.
    auto stone = placeStone(g, e2d::Vec2(at.x, std::max(at.y, g->monsterPos.y + 1.0f)));
    frames(1);
    EXPECT_FLOAT_EQ(m->getBlood(), 820.0f);
    EXPECT_FALSE(stone->IsRolling);
    // 3.5 less 0.25 for the one crush; no frame time is taken off, unlike for the rolling stone.
    EXPECT_FLOAT_EQ(stone->LiveTime, 3.25f);
    EXPECT_EQ(chips(g), 15);
    EXPECT_EQ(stone->getHitArray()->count(), 1);
    // The stone stays over the monster, but the monster is already in the hit array, so neither
    // blood nor life drops again.
    frames(5);
    EXPECT_FLOAT_EQ(m->getBlood(), 820.0f);
    EXPECT_FLOAT_EQ(stone->LiveTime, 3.25f);
    EXPECT_EQ(stone->getHitArray()->count(), 1);
}

} // namespace
