// What the kinds do of their own: the stone's crush of a monster (bosses, the boat boss's hull,
// the online fields, its chips and its life), the laser's length where it meets the ground,
// the mine's blast box and explosion, the snowball's single strike and the mine ball's slowed
// flight.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "../projectiles/ProjectileFixture.h"
#include "2d/Director.h"
#include "2d/SpriteFrameCache.h"
#include "battle/BulletMine.h"
#include "battle/BulletStone.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "renderer/TextureCache.h"
#include "toolkit/BattleSound.h"
#include "toolkit/GameRandom.h"
#include "versus/OnlineSenders.h"

namespace {

using projectiletest::ProjectileFixture;

// Puts single projectiles and monsters by hand on the field of a started battle, calls their hit,
// blast or length methods directly, and reads the outcome from blood, life, child nodes, sounds
// and online calls. Where chance matters, the draws are scripted in GameRandom before the call
// that uses them. Sounds and field children pile up during a test, so cases compare counts or
// child lists from before and after. The online recorder and the save outlive a test and are put
// back around it.
class KindsActionTest : public ProjectileFixture {
protected:
    void SetUp() override
    {
        ProjectileFixture::SetUp();
        startBattle();
        // Clearing comes after startBattle(), so whatever the start itself reported does not count
        // in a test.
        RecordingOnlineSenders::shared()->clear();
    }
    void TearDown() override
    {
        RecordingOnlineSenders::shared()->clear();
        // The gold tests raise this level in the shared save, so it goes back to 0 before the base
        // fixture is taken down.
        data()->setSnowBallModeWaveLevel(0);
        ProjectileFixture::TearDown();
    }

public:
    // This section is public because the case lambdas call monsterAt through a KindsActionTest
    // pointer, and a derived test class may not reach protected members through a pointer to its
    // base.
    GameScene* battle() const { return runner->battle(); }

    // A monster of the class standing on the walking line at x, with blood to spare. It is
    // not in the battle's monster list: only the projectile under test touches it.
    template <class T> T* monsterAt(float x)
    {
        T* monster = T::create();
        EXPECT_NE(monster, nullptr);
        monster->setMaxblood(100000.0f);
        monster->setBlood(100000.0f);
        // The number 41 comes back as the first argument of the online hit report that the crush
        // test expects.
        monster->setMonsterUDID(41);
        // The generic boss takes at most its current layer in one hit.
        if (auto* boss = dynamic_cast<MonsterBoss*>(monster))
            boss->setLayerBlood(50.0f);
        monster->setPosition(e2d::Vec2(x, field()->monsterPointPos.y));
        field()->addChild(monster, 500);
        return monster;
    }

protected:
    // The stone's chips on the play field.
    int chips() const
    {
        // The cache hands out one texture object per file, so comparing pointers is enough to
        // recognise a chip.
        e2d::Texture2D* chip = e2d::Director::getInstance()->getTextureCache()->addImage("stone_Hit_1.png");
        int count = 0;
        for (e2d::Node* child : field()->getChildren())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child))
                count += sprite->getTexture() == chip ? 1 : 0;
        return count;
    }

    int soundsOf(const char* file) const
    {
        const auto& effects = runner->sounds().effects();
        // Counts over the runner's whole life, so a caller takes the difference between two
        // readings.
        return static_cast<int>(std::count(effects.begin(), effects.end(), std::string(file)));
    }
};

struct Crush {
    const char* name;
    // A function and not a finished monster, because each monster is to be made inside the loop,
    // after the battle's versus state for that row is set.
    std::function<MonsterBase*(KindsActionTest*)> make;
    int vsState;
    bool invincible;
    int hitType;
    // What the crush does.
    bool hurt;
    // How much of the stone's LiveTime of 3.5 the crush takes.
    float lifeLost;
    bool chips, sound, reported;
};

TEST_F(KindsActionTest, TheStoneCrushesEachMonsterOnceByItsKindAndField)
{
    using T = KindsActionTest;
    auto plain = [](T* t) { return t->monsterAt<MonsterBase>(400.0f); };
    auto boss = [](T* t) -> MonsterBase* { return t->monsterAt<MonsterBoss>(400.0f); };
    auto boss3 = [](T* t) -> MonsterBase* { return t->monsterAt<MonsterBoss_3>(400.0f); };
    auto fire = [](T* t) -> MonsterBase* { return t->monsterAt<MonsterBoss_FireMan>(400.0f); };
    auto ship = [](T* t) -> MonsterBase* { return t->monsterAt<MonsterBoss_Ship>(400.0f); };
    // Blood, life, chips, sound and report vary independently. In the mirrored field the walker
    // keeps its blood but still costs life and chips, while the fire boss is hurt there. The hull
    // costs life and shows nothing else, an invincible boss costs nothing, and only state 1
    // reports the hit.
    const Crush cases[] = {
        {"walker", plain, 0, false, 1, true, 0.25f, true, true, false},
        {"walker, local online field", plain, 1, false, 1, true, 0.25f, true, true, true},
        {"walker, mirrored field", plain, 2, false, 1, false, 0.25f, true, false, false},
        {"boss", boss, 0, false, 1, true, 0.25f, true, true, false},
        {"invincible boss", boss, 0, true, 1, false, 0.0f, false, false, false},
        {"boat boss's hull", ship, 0, false, 2, false, 0.25f, false, false, false},
        {"boat boss's body", ship, 1, false, 1, true, 0.25f, true, true, false},
        {"third boss", boss3, 0, false, 1, true, 0.25f, true, true, false},
        {"fire boss, mirrored field", fire, 2, false, 1, true, 0.25f, true, false, false},
    };
    for (const Crush& c : cases) {
        battle()->setGameVSState(c.vsState);
        const int soundsBefore = soundsOf("rock_hit1.mp3");
        RecordingOnlineSenders::shared()->clear();
        // No frame runs between the cases, so chips of earlier rows are still on the field and
        // only the increase counts.
        const int chipsBefore = chips();
        MonsterBase* monster = c.make(this);
        monster->setIsInvincible(c.invincible);
        BulletStone* stone = place(BulletStone::create(), e2d::Vec2(380.0f, field()->monsterPointPos.y));
        ASSERT_NE(stone, nullptr) << c.name;
        stone->setHitType(c.hitType);
        const float blood = monster->getBlood();
        // Worked out before the hit, since the hit may change the layer. The generic boss, and any
        // class derived from it, loses at most its layer of 50; the others lose the full attack.
        float expectedLoss = stone->getAttack();
        if (auto* generic = dynamic_cast<MonsterBoss*>(monster))
            expectedLoss = std::min(expectedLoss, generic->getLayerBlood());

        stone->hitOnMonster(monster, battle());
        // Even a crush without effect, as on the invincible boss, enters the monster in the
        // stone's list of those already hit.
        EXPECT_TRUE(stone->isHurted(monster)) << c.name;
        EXPECT_FLOAT_EQ(monster->getBlood(), c.hurt ? blood - expectedLoss : blood) << c.name;
        EXPECT_FLOAT_EQ(stone->LiveTime, 3.5f - c.lifeLost) << c.name;
        EXPECT_EQ(chips() - chipsBefore, c.chips ? 15 : 0) << c.name;
        EXPECT_EQ(soundsOf("rock_hit1.mp3") - soundsBefore, c.sound ? 1 : 0) << c.name;
        const auto& calls = RecordingOnlineSenders::shared()->calls();
        if (c.reported) {
            ASSERT_EQ(calls.size(), 1u) << c.name;
            char want[128];
            // Nine significant digits are enough to tell any two floats apart, so the text
            // comparison amounts to comparing the exact values.
            std::snprintf(want, sizeof want, "bulletHitMonsterSelector 41 %.9g 3 %.9g %.9g", stone->getAttack(),
                monster->getPositionX(), monster->getPositionY());
            EXPECT_EQ(calls[0], want) << c.name;
        } else {
            EXPECT_TRUE(calls.empty()) << c.name;
        }

        // The same monster again: nothing more.
        const float after = monster->getBlood();
        // The stone finds the monster in its hit list and leaves everything as it was: no blood,
        // life or chips are taken or added, and the list stays at one entry.
        stone->hitOnMonster(monster, battle());
        EXPECT_FLOAT_EQ(monster->getBlood(), after) << c.name;
        EXPECT_FLOAT_EQ(stone->LiveTime, 3.5f - c.lifeLost) << c.name;
        EXPECT_EQ(stone->getHitArray()->count(), 1) << c.name;
        EXPECT_EQ(chips() - chipsBefore, c.chips ? 15 : 0) << c.name;
    }
    // The last row leaves the battle in the mirrored state, so the single-player state is
    // restored.
    battle()->setGameVSState(GameScene::kVsSinglePlayer);
}

TEST_F(KindsActionTest, TheFourteenthCrushUsesUpTheStonesLife)
{
    BulletStone* stone = place(BulletStone::create(), e2d::Vec2(380.0f, field()->monsterPointPos.y));
    ASSERT_NE(stone, nullptr);
    for (int n = 1; n <= 16; ++n) {
        // Each hit needs a new monster, because a repeated one would cost no life.
        stone->hitOnMonster(monsterAt<MonsterBase>(400.0f + n), battle());
        // 3.5 / 0.25 = 14, so the fourteenth hit brings the life to 0. Hits 15 and 16 leave it at
        // 0 and not below, though both monsters still enter the list.
        EXPECT_FLOAT_EQ(stone->LiveTime, std::max(0.0f, 3.5f - 0.25f * n)) << n;
    }
    EXPECT_EQ(stone->getHitArray()->count(), 16);
}

TEST_F(KindsActionTest, TheStonesChipsSprayAheadOfItAndLeaveAfterTheirFrames)
{
    // The mirrored field hurts nothing, so the chips' draws are the only ones.
    battle()->setGameVSState(GameScene::kVsMirroredField);
    BulletStone* stone = place(BulletStone::create(), e2d::Vec2(380.0f, 250.0f));
    ASSERT_NE(stone, nullptr);
    MonsterBase* monster = monsterAt<MonsterBase>(400.0f);
    // The children from before the hit are kept, so that whatever is not among them afterwards
    // must have come from it.
    const std::vector<e2d::Node*> before(field()->getChildren().begin(), field()->getChildren().end());
    // The first chip: r1 = 0.5, r2 = 0, r3 = 0 (shown at once); the second waits 0.15 × 0.99.
    constexpr std::uint32_t kHalf = 1u << 30;
    // A draw is the raw value divided by 2^31: 2^30 gives 0.5 and 2126008811 gives 0.99. Three
    // draws serve each chip, so only the first two of the fifteen are scripted.
    GameRandom::getInstance()->script({kHalf, 0, 0, 0, kHalf, 2126008811u});
    stone->hitOnMonster(monster, battle());
    battle()->setGameVSState(GameScene::kVsSinglePlayer);
    std::vector<e2d::Sprite*> sprayed;
    for (e2d::Node* child : field()->getChildren())
        if (std::find(before.begin(), before.end(), child) == before.end())
            if (auto* sprite = dynamic_cast<e2d::Sprite*>(child))
                sprayed.push_back(sprite);
    ASSERT_EQ(sprayed.size(), 15u);
    e2d::Sprite* first = sprayed[0];
    EXPECT_FLOAT_EQ(first->getPositionX(), 380.0f + stone->getContentSize().width * 0.5f + 25.0f);
    EXPECT_FLOAT_EQ(first->getPositionY(), 250.0f - 30.0f);
    // The first chip's r1 of 0.5 moved it 25 to the right; here r1 is 0, and r2 of 0.5 lifts the
    // chip by 50 instead.
    EXPECT_FLOAT_EQ(sprayed[1]->getPositionX(), 380.0f + stone->getContentSize().width * 0.5f);
    EXPECT_FLOAT_EQ(sprayed[1]->getPositionY(), 250.0f - 30.0f + 50.0f);
    for (e2d::Sprite* chip : sprayed) {
        EXPECT_FLOAT_EQ(chip->getScale(), 0.75f);
        EXPECT_EQ(chip->getLocalZOrder(), static_cast<int>(field()->monsterPointPos.y + 501.0f));
        // Even the chip without a wait is hidden at first, because its actions have not been
        // stepped yet.
        EXPECT_FALSE(chip->isVisible());
    }
    // The first step only starts the actions' clocks.
    runner->run(2);
    EXPECT_TRUE(first->isVisible()) << "no wait";
    EXPECT_FALSE(sprayed[1]->isVisible()) << "waits most of 0.15 s";
    // The longest wait (0.15 s) and five frames of 0.05 s: all gone within 0.4 s.
    runner->run(16);
    // A frame lasts 0.025 s. Of the 18 frames run, the first only starts the clocks, and the other
    // 17 make 0.425 s, just past the 0.4 s.
    EXPECT_EQ(chips(), 0);
}

TEST_F(KindsActionTest, TheLaserEndsWhereItMeetsTheGround)
{
    Ground* ground = battle()->getGround();
    ASSERT_NE(ground, nullptr);
    BulletLaser* laser = BulletLaser::create();
    ASSERT_NE(laser, nullptr);
    // The laser goes under the ground's own parent, so its position and the height of the line are
    // in the same coordinates.
    ground->getParent()->addChild(laser);
    const float top = ground->getPositionY() + ground->getContentSize().height;
    // Five times the picture's width is the longest the laser gets, and it is the answer wherever
    // the ground does not shorten it.
    const float full = laser->getContentSize().width * 5.0f;
    // A positive rotation turns the laser clockwise, towards the ground, and the length is the
    // height divided by the sine: 200 / sin 30° = 400, and 100 / sin 30° = 200. Level or rising,
    // it never meets the line. At 45° and 60° the full length is expected too, so only the flatter
    // downward angles are cut short.
    struct Case {
        float rotation, above, length;
    } cases[] = {
        {30, 200, 400},
        {30, 100, 200},
        {0, 200, full},
        {45, 200, full},
        {60, 200, full},
        {-30, 200, full},
        {10, 200, static_cast<float>(200.0 / std::sin(10.0 / 57.29578))},
    };
    for (const Case& c : cases) {
        laser->setPosition(300.0f, top + c.above);
        laser->setRotation(c.rotation);
        EXPECT_NEAR(laser->hitLength(battle()), c.length, 1e-2) << c.rotation << " " << c.above;
    }
}

TEST_F(KindsActionTest, TheMinesBlastBoxIsStrictOnEveryEdge)
{
    BulletMine* mine = place(BulletMine::create(), e2d::Vec2(500.0f, 200.0f));
    ASSERT_NE(mine, nullptr);
    // The half side is 400 pixels, turned into the points that node positions use.
    const float half = 400.0f / director->getContentScaleFactor();
    e2d::Node* monster = e2d::Node::create();
    field()->addChild(monster);
    // The offset with both coordinates half a point inside the edge still counts, although its
    // straight distance is greater than the half side: the area is a square and not a circle.
    struct Case {
        float dx, dy;
        bool in;
    } cases[] = {
        {0, 0, true},
        {half - 0.5f, 0, true},
        {half, 0, false},
        {-half, 0, false},
        {-half + 0.5f, half - 0.5f, true},
        {0, half, false},
        {0, -half, false},
        {0, -half + 0.5f, true},
        {half + 1, half + 1, false},
    };
    for (const Case& c : cases) {
        monster->setPosition(500.0f + c.dx, 200.0f + c.dy);
        EXPECT_EQ(mine->isBomb(monster), c.in) << c.dx << " " << c.dy;
    }
    EXPECT_FALSE(mine->isBomb(nullptr));
}

TEST_F(KindsActionTest, TheMinesExplosionPlaysItsTwentyFramesThenTheMineIsReady)
{
    BulletMine* mine = place(BulletMine::create(), e2d::Vec2(500.0f, 200.0f));
    ASSERT_NE(mine, nullptr);
    mine->setLocalZOrder(300);
    // The flag is raised by whoever sets the mine off; the animation does its part by lowering it
    // at the end.
    mine->IsBombing = true;
    const std::vector<e2d::Node*> before(field()->getChildren().begin(), field()->getChildren().end());
    mine->bombAnimation(battle());
    e2d::Sprite* blast = nullptr;
    for (e2d::Node* child : field()->getChildren())
        if (std::find(before.begin(), before.end(), child) == before.end())
            blast = dynamic_cast<e2d::Sprite*>(child);
    ASSERT_NE(blast, nullptr);
    // A node retains its user object, so the explosion holds a reference to the battle for as long
    // as it plays.
    EXPECT_EQ(blast->getUserObject(), battle());
    EXPECT_FLOAT_EQ(blast->getScale(), 2.0f);
    // One above the mine's own 300, so the explosion is drawn over it.
    EXPECT_EQ(blast->getLocalZOrder(), 301);
    EXPECT_FLOAT_EQ(blast->getPositionX(), 500.0f);
    // The picture is raised by 0.26 of its height at double scale: a frame 100 high would stand 52
    // points above the mine.
    EXPECT_FLOAT_EQ(blast->getPositionY(), 200.0f + 2.0f * 0.26f * blast->getContentSize().height);
    e2d::SpriteFrameCache* frames = e2d::SpriteFrameCache::getInstance();
    EXPECT_TRUE(blast->isFrameDisplayed(frames->getSpriteFrameByName("mine_bomb_Eft_1.png")));
    // Leaving the field could free the sprite, and its parent is still read after that.
    e2d::RefPtr<e2d::Sprite> held(blast);
    // 0.975 s of the one second (the first step only starts the clock): still exploding, on
    // the last frame.
    runner->run(40);
    EXPECT_TRUE(mine->IsBombing);
    EXPECT_TRUE(blast->isFrameDisplayed(frames->getSpriteFrameByName("mine_bomb_Eft_20.png")));
    runner->run(2);
    // Two more frames make 41 counted steps, 1.025 s, so the one second is over and the end step
    // has run.
    EXPECT_FALSE(mine->IsBombing);
    EXPECT_EQ(blast->getParent(), nullptr);
    EXPECT_EQ(mine->getParent(), field()) << "the mine stays for the next monster";
}

TEST_F(KindsActionTest, AnExplosionCutShortByTheBattlesCleanupLetsGoOfTheBattle)
{
    BulletMine* mine = place(BulletMine::create(), e2d::Vec2(500.0f, 200.0f));
    ASSERT_NE(mine, nullptr);
    mine->IsBombing = true;
    const std::vector<e2d::Node*> before(field()->getChildren().begin(), field()->getChildren().end());
    mine->bombAnimation(battle());
    e2d::RefPtr<e2d::Node> blast;
    for (e2d::Node* child : field()->getChildren())
        if (std::find(before.begin(), before.end(), child) == before.end())
            blast = child;
    ASSERT_NE(blast, nullptr);
    // Five frames give four counted steps, 0.1 s, so the explosion is far from its own end and
    // still holds the battle.
    runner->run(5);
    ASSERT_EQ(blast->getUserObject(), battle());
    // The scene's end cleans the battle up before the explosion's end step could run: the
    // explosion must not keep the layer (and with it the whole field) alive.
    battle()->cleanup();
    EXPECT_EQ(blast->getUserObject(), nullptr);
}

TEST_F(KindsActionTest, AMineTakenOffTheFieldWhileItExplodesLeavesTheExplosionToEnd)
{
    // The last mine used: the hit pass removes it in the frame after it went off.
    e2d::RefPtr<BulletMine> mine(place(BulletMine::create(), e2d::Vec2(500.0f, 200.0f)));
    ASSERT_NE(mine, nullptr);
    mine->IsBombing = true;
    const std::vector<e2d::Node*> before(field()->getChildren().begin(), field()->getChildren().end());
    mine->bombAnimation(battle());
    e2d::RefPtr<e2d::Node> blast;
    for (e2d::Node* child : field()->getChildren())
        if (std::find(before.begin(), before.end(), child) == before.end())
            blast = child;
    ASSERT_NE(blast, nullptr);
    mine->removeFromParentAndCleanup(true);
    // With the test's own reference gone too, the rest of the explosion has to run without help
    // from this test's mine.
    mine.reset();
    // 44 counted steps make 1.1 s, enough for the full second of frames.
    runner->run(45);
    EXPECT_EQ(blast->getParent(), nullptr) << "the explosion is gone with its frames";
}

// After the knock-up's three draws, a fourth above 0.4 drops one gold icon worth twice the
// mode's wave level plus 30; one at 0.4 or below drops nothing.
TEST_F(KindsActionTest, AStruckMonsterDropsGoldWhenTheDrawAfterItsKnockUpIsAboveFourTenths)
{
    data()->setSnowBallModeWaveLevel(5);
    // Gold icons are children of the battle and not of the field. They are known by a user object
    // that is an array whose first entry reads 1 and whose second holds the amount; children
    // without such an array are passed over.
    auto goldIcons = [this] {
        std::vector<int> amounts;
        for (e2d::Node* child : battle()->getChildren()) {
            auto* entries = dynamic_cast<e2d::__Array*>(child->getUserObject());
            auto* kind =
                entries && entries->count() >= 2 ? dynamic_cast<e2d::__String*>(entries->getObjectAtIndex(0)) : nullptr;
            if (kind && kind->intValue() == 1)
                amounts.push_back(dynamic_cast<e2d::__String*>(entries->getObjectAtIndex(1))->intValue());
        }
        return amounts;
    };
    struct Case {
        const char* what;
        std::uint32_t draw;
        bool gold;
    };
    // Draws are raw values over 2^31, compared as floats. Near 0.4 neighbouring floats lie 2^-25
    // apart, which is 64 raw steps, so 858993472 + 64 = 858993536 is the first value to count as
    // greater.
    const Case cases[] = {
        {"the lowest draw", 0u, false},
        {"exactly 0.4", 858993472u, false}, // 0.4f x 2^31
        {"the next value above 0.4", 858993536u, true},
        {"the highest draw", 0x7fffffffu, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BulletSnowBall* snowball = place(BulletSnowBall::create());
        ASSERT_NE(snowball, nullptr);
        MonsterBase* monster = monsterAt<MonsterBase>(400.0f);
        const std::size_t before = goldIcons().size();
        // Drops any draws left from an earlier case, so that the fourth scripted value is the one
        // that decides about the gold.
        GameRandom::getInstance()->clearScript();
        GameRandom::getInstance()->script({0u, 0u, 0u, c.draw});
        snowball->hitOnMonster(monster, battle());
        // All four values must be used up, which shows that the deciding draw was really made,
        // also where nothing drops.
        EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 0u);
        const std::vector<int> after = goldIcons();
        // Icons of earlier cases may still be there, so only the increase is compared.
        ASSERT_EQ(after.size() - before, c.gold ? 1u : 0u);
        if (c.gold) {
            // Twice the wave level of 5, plus 30, is 40.
            EXPECT_EQ(after.back(), 40);
        }
    }
    GameRandom::getInstance()->clearScript();
}

TEST_F(KindsActionTest, TheSnowballStrikesAMonsterOnceAndDrawsForGoldOnce)
{
    data()->setSnowBallModeWaveLevel(5);
    BulletSnowBall* snowball = place(BulletSnowBall::create());
    ASSERT_NE(snowball, nullptr);
    MonsterBase* monster = monsterAt<MonsterBase>(400.0f);
    // The gold draw, then the knock-up's three.
    GameRandom::getInstance()->script({1000, 2000, 3000, 4000, 5000, 6000});
    snowball->hitOnMonster(monster, battle());
    EXPECT_TRUE(snowball->isHurted(monster));
    // Six values were scripted and one strike takes four. All of them are tiny against 2^31, far
    // below 0.4, so the gold draw is made but drops nothing.
    EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 2u);
    snowball->hitOnMonster(monster, battle());
    EXPECT_EQ(GameRandom::getInstance()->scriptedLeft(), 2u) << "a monster already struck draws nothing";
    EXPECT_EQ(snowball->getHitArray()->count(), 1);
}

} // namespace
