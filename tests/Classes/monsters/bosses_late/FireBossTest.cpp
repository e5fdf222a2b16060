// The fire boss: the row of eruptions of a cast, its first-cast delays, a cast at "castFire"
// on level 4-8 with its sound and magma, its escort plan consumed on its own clock into
// records the monster pass spawns, and a dying boss that stops its cycle and its clock.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "../bosses/BossFixture.h"
#include "battle/HazardBullets.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterWizard_2.h"

namespace {

using bosstest::kFrame;

class FireBossTest : public bosstest::BossFixture {
protected:
    // This boss joins the field but not the battle's monster array, so the tests move it by
    // calling move themselves, with time steps of their choice.
    MonsterBoss_FireMan* handMade(float x)
    {
        MonsterBoss_FireMan* boss = MonsterBoss_FireMan::create();
        monstertest::setUpFromRow(boss, monstertest::row(991));
        boss->setPosition(e2d::Vec2(x, field->monsterPointPos.y));
        field->addChild(boss, 500);
        boss->setBossFrame();
        held.emplace_back(boss);
        return boss;
    }
    // Magma shares one array with the other projectiles, so it is picked out by type. The pointers
    // are plain and good only while the battle still holds the bullets.
    std::vector<BulletMagma*> magma() const
    {
        std::vector<BulletMagma*> out;
        for (e2d::Ref* object : *battle->getCannonBallArray())
            if (auto* m = dynamic_cast<BulletMagma*>(object))
                out.push_back(m);
        return out;
    }
};

// xs and waits run side by side, from left to right: waits[i] is the delay in seconds of the
// eruption at xs[i].
struct RowCase {
    float x;
    int difficulty;
    std::vector<float> xs;
    std::vector<float> waits;
};

// The row has 4, 5 or 6 places, 100 apart, centred 130 before the boss: from 1000 the centre is
// 870. Waits grow by 0.3 a place from the middle, and an even row has two middles. Places too far
// left are dropped after that: from 500 at difficulty 3 the row runs from 120 to 620, and 420, 520
// and 620 stay with the waits 0, 0.3 and 0.6 they had in the full row.
TEST_F(FireBossTest, ACastsRowIsCentredAheadOfTheBossAndSpreadsFromTheMiddleOut)
{
    for (const RowCase& c : {RowCase{1000, 1, {720, 820, 920, 1020}, {0.3f, 0, 0, 0.3f}},
             RowCase{1000, 2, {670, 770, 870, 970, 1070}, {0.6f, 0.3f, 0, 0.3f, 0.6f}},
             RowCase{1000, 3, {620, 720, 820, 920, 1020, 1120}, {0.6f, 0.3f, 0, 0, 0.3f, 0.6f}},
             RowCase{500, 3, {420, 520, 620}, {0, 0.3f, 0.6f}},
             RowCase{1000, 0, {720, 820, 920, 1020}, {0.3f, 0, 0, 0.3f}},
             RowCase{600, 1, {420, 520, 620}, {0, 0, 0.3f}}, RowCase{380, 1, {}, {}}}) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.difficulty);
        const auto row = MonsterBoss_FireMan::eruptionRow(c.x, c.difficulty);
        // The sizes must agree before the loop, which uses the row's index on both expected lists.
        ASSERT_EQ(row.size(), c.xs.size());
        for (size_t i = 0; i < row.size(); ++i) {
            EXPECT_FLOAT_EQ(row[i].x, c.xs[i]);
            EXPECT_NEAR(row[i].wait, c.waits[i], 1e-6);
        }
    }
}

TEST_F(FireBossTest, TheFirstCastComesAfterFiveSecondsOnEasyAndFourOtherwise)
{
    startBattle(111);
    // Difficulty 6 is unknown: it takes the easy delay, but its escort plan is empty.
    for (auto [difficulty, first] : {std::pair{1, 5.0f}, std::pair{2, 4.0f}, std::pair{3, 4.0f}, std::pair{6, 5.0f}}) {
        SCOPED_TRACE(difficulty);
        choose(4, 8, difficulty);
        MonsterBoss_FireMan* boss = handMade(1200.0f);
        // This first move only arms the boss. The timer still holds its full value afterwards, so
        // the arming frame is not counted off it.
        boss->move(kFrame, battle);
        EXPECT_EQ(boss->getStage(), 1);
        EXPECT_FLOAT_EQ(boss->getAddSmallTimer(), first);
        EXPECT_FALSE(boss->getIsInvincible());
        EXPECT_FLOAT_EQ(boss->bloodBar->getParent()->getScale(), 1.2f);
        EXPECT_FLOAT_EQ(boss->getSpeed(), 200.0f);
        auto* plan = dynamic_cast<GameWaveInfo*>(boss->getMonsterRefreshInfo());
        ASSERT_NE(plan, nullptr);
        EXPECT_EQ(plan->getMonsterArray()->count(), difficulty == 1 ? 29 : difficulty == 6 ? 0 : 27);
        boss->removeFromParent();
    }
}

TEST_F(FireBossTest, AtCastFireARowOfMagmaErupts)
{
    openLevel(4, 8, 3, 9913);
    MonsterBoss_FireMan* boss = bossOnField<MonsterBoss_FireMan>();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(stepUntil([&] { return boss->getStage() == 4; }, 60 * 8)) << "a cast";
    // Worked out in the frame of the cast, from where the boss stands now, since a later position
    // would give another row.
    const auto row = MonsterBoss_FireMan::eruptionRow(boss->getPositionX(), 3);
    ASSERT_FALSE(row.empty());
    EXPECT_EQ(soundsNamed("lava_eruption.mp3"), 1);
    EXPECT_GE(boss->getAddSmallTimer(), 0.0f);
    EXPECT_LE(boss->getAddSmallTimer(), 12.0f);
    // 45 frames are 0.75 seconds, past the longest wait of 0.6, so the outermost eruptions are out
    // as well.
    steps(45);
    const std::vector<BulletMagma*> made = magma();
    ASSERT_EQ(made.size(), row.size());
    for (size_t i = 0; i < made.size(); ++i) {
        EXPECT_FLOAT_EQ(made[i]->getPositionY(), field->monsterPointPos.y - 40.0f);
        EXPECT_FLOAT_EQ(made[i]->getScale(), 0.75f);
        EXPECT_EQ(made[i]->getLocalZOrder(), boss->getLocalZOrder() + 1);
        // Matched by place and not by index: the row runs from left to right, but the magma is
        // made from the middle outwards.
        bool placed = false;
        for (const auto& eruption : row)
            placed = placed || std::fabs(eruption.x - made[i]->getPositionX()) < 0.01f;
        EXPECT_TRUE(placed) << made[i]->getPositionX();
    }
    // The markers are gone; the boss is never hurt by its own magma.
    EXPECT_FLOAT_EQ(boss->getBlood(), boss->getMaxblood());
    // Let the eruptions end before the battle leaves.
    steps(150);
}

// The waiting eruptions hold neither the boss nor the battle: a battle that leaves in the
// middle of a cast is freed whole (the sanitizer build reports anything left).
TEST_F(FireBossTest, ABattleThatLeavesWhileEruptionsWaitLeavesNothingBehind)
{
    openLevel(4, 8, 2, 9912);
    MonsterBoss_FireMan* boss = bossOnField<MonsterBoss_FireMan>();
    ASSERT_NE(boss, nullptr);
    ASSERT_TRUE(stepUntil([&] { return boss->getStage() == 2; }, 60 * 8));
    // Counted in stage 2, before the cast, so that any growth by stage 4 comes from the cast. The
    // test then ends with the outer eruptions still waiting, which is the point of it.
    const ssize_t before = boss->getChildrenCount();
    ASSERT_TRUE(stepUntil([&] { return boss->getStage() == 4; }, 60 * 3));
    EXPECT_GT(boss->getChildrenCount(), before) << "the outer eruptions' markers wait";
}

TEST_F(FireBossTest, ItsEscortRecordsComeDueStrictlyAfterTheirTimeOnTheBosssOwnClock)
{
    startBattle(481);
    MonsterBoss_FireMan* boss = handMade(900.0f);
    // The arming move gives the boss a plan of its own, so the test's plan has to be set after it.
    boss->move(kFrame, battle);
    GameWaveInfo* plan = GameWaveInfo::create();
    plan->init();
    // Out of order on purpose: the second record due lies behind one that is not, so a search that
    // stopped at the first later time would miss it.
    for (float at : {0.2f, 0.5f, 0.2f})
        plan->getMonsterArray()->addObject(plan->addmonster(4181, at, 1));
    boss->setMonsterRefreshInfo(plan);
    boss->move(0.2f, battle);
    // Exactly 0.2: the arming move before did not run the clock.
    EXPECT_FLOAT_EQ(boss->waveTimer, 0.2f);
    EXPECT_EQ(boss->getRefreshMonsterArray()->count(), 0) << "a record at the clock's time is not yet due";
    boss->move(0.01f, battle);
    ASSERT_EQ(boss->getRefreshMonsterArray()->count(), 2);
    for (e2d::Ref* record : *boss->getRefreshMonsterArray())
        EXPECT_FLOAT_EQ(static_cast<CheckPointInfo*>(record)->getRefreshTimer(), 0.2f);
    EXPECT_EQ(plan->getMonsterArray()->count(), 1);

    // Dying: the clock and the cycle stop; the bar and the entry speed go on.
    boss->setState(MonsterBase::kStateDying);
    // Beyond the entry line, so the 200 checked below shows that the speed is still being set. A
    // clock still running would reach 1.21 in the next move and take the record at 0.5.
    boss->setPositionX(1100.0f);
    const int stage = boss->getStage();
    boss->move(1.0f, battle);
    EXPECT_FLOAT_EQ(boss->waveTimer, 0.21f);
    EXPECT_EQ(boss->getStage(), stage);
    EXPECT_EQ(plan->getMonsterArray()->count(), 1);
    EXPECT_FLOAT_EQ(boss->getSpeed(), 200.0f);
}

TEST_F(FireBossTest, OnLevel48ItsEscortIsSpawnedAsOrdinaryMonsters)
{
    openLevel(4, 8, 1, 991);
    MonsterBoss_FireMan* boss = bossOnField<MonsterBoss_FireMan>();
    ASSERT_NE(boss, nullptr);
    std::set<int> ids;
    bool charger = false;
    bool healer = false;
    // The result is not used, as the two flags say more exactly which monster was missing when the
    // 60 seconds ran out.
    stepUntil(
        [&] {
            for (e2d::Ref* object : *battle->getMonsterArray()) {
                auto* m = static_cast<MonsterBase*>(object);
                if (m == boss)
                    continue;
                // Gathered in every frame, as a monster seen once may have left the battle before
                // the other kind arrives.
                ids.insert(m->getMonsterID());
                charger = charger || dynamic_cast<MonsterCharge*>(m);
                healer = healer || dynamic_cast<MonsterWizard_2*>(m);
            }
            return charger && healer;
        },
        60 * 60);
    EXPECT_TRUE(charger);
    EXPECT_TRUE(healer);
    for (int id : ids)
        EXPECT_TRUE(id == 4181 || id == 4182 || id == 4183) << id;
    EXPECT_EQ(boss->getRefreshMonsterArray()->count(), 0) << "the pass took the records";
    steps(150);
}

} // namespace
