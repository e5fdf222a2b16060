// Bomb carriers, thrown monsters and money bombs of a running battle: the carried bomb, the
// water bomb's life, the drops of a death, the throw's landing and the money bomb's loop.
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "../monster_status/StatusFixture.h"
#include "2d/ActionInterval.h"
#include "2d/ProgressTimer.h"
#include "battle/CannonShells.h"
#include "battle/DropMoneyItem.h"
#include "battle/HazardBullets.h"
#include "battle/PlayLayer.h"
#include "data/BombMonsterDTO.h"
#include "data/GameConfig.h"
#include "monsters/MonsterBomb1.h"
#include "monsters/MonsterBomb_Money.h"
#include "monsters/MonsterThrow.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonAnimation.h"

namespace {

using statustest::raw;
using statustest::StatusFixture;

// The step passed to move throughout this file. At 60 calls a second, the water bomb's fifteen
// seconds come to 900 calls.
constexpr float kCarrierFrame = 1.0f / 60.0f;

// The cast gives null for a null entry as well as for one of another type, so both end in a null
// result. The pointer is to the shared configuration record and not to a copy, which is why patch
// has to put its changes back.
BombInMonsterDTO* load(int id)
{
    auto* row = dynamic_cast<BombMonsterDTO*>(
        GameConfig::getInstance()->getMonsterCarryBombDtoDic()->objectForKey(std::to_string(id)));
    return row ? row->getBombDTO() : nullptr;
}

// A node's position is expressed in its parent's space, so the conversion goes through the parent
// and the node must already have one. For a bomb sprite this takes the scale and place of the
// monster into account.
e2d::Vec2 world(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()); }

// Starts a battle for each test, builds carriers in it and undoes changes to the shared bomb
// records, so that one test's numbers cannot leak into the next.
class Carriers : public StatusFixture {
protected:
    void SetUp() override
    {
        StatusFixture::SetUp();
        startBattle(111);
    }
    void TearDown() override
    {
        // The restorers run oldest first. A record should therefore be patched once per test: a
        // second patch would save the first one's values and put those back last.
        for (auto& restore : restores)
            restore();
        StatusFixture::TearDown();
    }

    // A carrier as the battle makes one: row, bomb, then skeleton; on the field at x.
    MonsterBomb1* carrier(int id, float x, int asId = 0)
    {
        MonsterBomb1* monster = MonsterBomb1::create();
        MonsterInfoDTO* row = monstertest::row(id);
        monstertest::setUpFromRow(monster, row); // the row's stats; addBomb needs no skeleton
        // The id is replaced after the row's stats are in and before addBomb, so the bomb is
        // chosen by the new id. Row 85 posing as 5106 ends with type 0 and no sprite.
        if (asId)
            monster->setMonsterID(asId);
        // Scale comes before addBomb because the bomb sprite is expected to carry the inverse of
        // the monster's scale.
        monster->setScale(row->getMonsterScale());
        monster->addBomb();
        monster->setPosition(e2d::Vec2(x, field->monsterPointPos.y));
        field->addChild(monster, 500);
        battle->getMonsterArray()->addObject(monster);
        return monster;
    }

    // Changes a carried-bomb record for this test only.
    void patch(int id, e2d::Vec2 pos, float attack, float slowTime)
    {
        BombInMonsterDTO* record = load(id);
        // A failed assertion here leaves only patch, not the test that called it. Nothing has been
        // changed or queued for restoring at that point.
        ASSERT_NE(record, nullptr);
        const e2d::Vec2 oldPos = record->getBombPos();
        const float oldAttack = record->getBombAttack();
        const float oldSlow = record->getBombSlowTime();
        // The captured reference keeps the record alive until the fixture itself is destroyed, so
        // the restorer can still write to it in TearDown.
        e2d::RefPtr<BombInMonsterDTO> kept(record);
        restores.push_back([kept, oldPos, oldAttack, oldSlow] {
            kept->setBombPos(oldPos);
            kept->setBombAttack(oldAttack);
            kept->setBombSlowTime(oldSlow);
        });
        record->setBombPos(pos);
        record->setBombAttack(attack);
        record->setBombSlowTime(slowTime);
    }

    // One entry per patch call, each holding the old values by copy.
    std::vector<std::function<void()>> restores;
};

// Only record 92 is patched, and only in its position: the other two values are read and passed
// straight back. A position of (20, 30) cannot be confused with the (0, 0) expected of the hidden
// bombs.
TEST_F(Carriers, TheBombSpriteByTypeAndACarrierWithoutARowHasNone)
{
    patch(92, e2d::Vec2(20, 30), load(92)->getBombAttack(), load(92)->getBombSlowTime());
    struct Case {
        int id, asId, type;
        const char* image; // null: no bomb sprite
        bool visible;
        e2d::Vec2 at;
    } cases[] = {
        {85, 0, 1, "monsterBomb_bomb1.png", false, {0, 0}},
        {91, 0, 2, "monsterBomb_bomb1.png", false, {0, 0}},
        {92, 0, 3, "monster_water_bomb.png", true, {20, 30}},
        {85, 5106, 0, nullptr, false, {0, 0}},
    };
    for (const Case& c : cases) {
        // Two cases share row 85, so the trace joins both ids: 850000 for the plain carrier and
        // 855106 for the one with the replaced id.
        SCOPED_TRACE(c.id * 10000 + c.asId);
        MonsterBomb1* monster = carrier(c.id, 900.0f, c.asId);
        EXPECT_EQ(monster->getBombType(), c.type);
        if (!c.image) {
            EXPECT_EQ(monster->bombSpr, nullptr);
            EXPECT_EQ(monster->getChildByTag(MonsterBase::kBombTag), nullptr);
            // The remaining checks all go through the sprite, which is null in this case.
            continue;
        }
        ASSERT_NE(monster->bombSpr, nullptr);
        EXPECT_EQ(monster->getChildByTag(MonsterBase::kBombTag), monster->bombSpr);
        // The comparison is by texture pointer: the sprite must use the very object cached under
        // that file name, which identifies the image without looking at pixels.
        EXPECT_EQ(
            monster->bombSpr->getTexture(), e2d::Director::getInstance()->getTextureCache()->getTextureForKey(c.image));
        EXPECT_EQ(monster->bombSpr->isVisible(), c.visible);
        EXPECT_EQ(monster->bombSpr->getPosition(), c.at);
        // The monster's scale multiplies that of its children, so the inverse cancels it. A
        // monster at 0.5 would hold a bomb at 2, drawn at 1.
        EXPECT_FLOAT_EQ(monster->bombSpr->getScale(), 1.0f / monster->getScaleY());
        // The shadow is hidden for type 3 alone, the same type whose bomb sprite is visible.
        EXPECT_EQ(monster->shadowSpr->isVisible(), c.type != 3);
    }
}

TEST_F(Carriers, AWaterBombStandsFifteenSecondsFadingInItsLastHalfSecond)
{
    MonsterBomb1* bomb = carrier(92, 900.0f);
    ASSERT_EQ(bomb->getBombType(), 3);
    const float x = bomb->getPositionX();
    int frames = 0;
    uint8_t openAt14 = 0;
    // The cap of 1000 keeps a bomb that never finishes from hanging the test; the frame count
    // would then fail the check below.
    while (bomb->getState() != MonsterBase::kStateFinished && frames < 1000) {
        bomb->move(kCarrierFrame, battle);
        ++frames;
        // Frame 840 is fourteen seconds in. The fade begins at about frame 870, so the sprite must
        // still be fully opaque here.
        if (frames == 14 * 60)
            openAt14 = bomb->bombSpr->getOpacity();
    }
    EXPECT_EQ(openAt14, 255);
    EXPECT_NEAR(frames, 15 * 60 + 1, 1);
    // About half: each frame takes 255 × dt off and drops the fraction.
    EXPECT_GT(bomb->bombSpr->getOpacity(), 90);
    // 255 / 60 is 4.25, so 255 becomes 250.75 and is kept as 250, then 245: five a frame. Thirty
    // frames of fading end near 105, where keeping the fractions would give about 127.
    EXPECT_LT(bomb->bombSpr->getOpacity(), 135);
    // A water bomb stands still for its whole life, unlike a walking monster.
    EXPECT_FLOAT_EQ(bomb->getPositionX(), x);
}

TEST_F(Carriers, ACarriersDeathDropsItsBombAtTheBombSpritesWorldPosition)
{
    struct Case {
        int id;
        bool slow; // the ice-slow bomb, else the falling bomb
    } cases[] = {{85, false}, {91, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        MonsterBomb1* monster = carrier(c.id, 800.0f);
        monster->setBlood(0.0f);
        // Taken before the death check, so the expected point does not depend on what that check
        // does to the monster or its sprite.
        const e2d::Vec2 at = world(monster->bombSpr);
        // Both cases share one battle, and the first shot may still be in the array, so the count
        // is compared with its earlier value and not with zero.
        const ssize_t before = battle->getCannonBallArray()->count();
        monster->checkMonsterDieSelector(battle);
        // This has to stop the test on failure: only with exactly one addition is the last object
        // the shot that this death dropped.
        ASSERT_EQ(battle->getCannonBallArray()->count(), before + 1);
        e2d::Ref* shot = battle->getCannonBallArray()->getLastObject();
        // Both types are tested each time, so a shot that matched both classes, or neither, would
        // fail.
        EXPECT_EQ(dynamic_cast<BulletIceSlow*>(shot) != nullptr, c.slow);
        EXPECT_EQ(dynamic_cast<BulletMonsterBomb*>(shot) != nullptr, !c.slow);
        // The shot's own position is compared directly with a world point, so the shot must sit in
        // a space that matches world coordinates.
        EXPECT_EQ(dynamic_cast<e2d::Node*>(shot)->getPosition(), at);
    }
}

TEST_F(Carriers, AMoneyBombDropsBaseToBasePlusExtraMinusOneFromItsOrigin)
{
    // For this bomb the attack field acts as the base count and the slow time as the extra. With 5
    // and 3 the count is 5 plus the whole part of three times the draw: 0.5 gives 1.5, hence 6,
    // and 0.99 gives 2.97, hence 7.
    patch(99999, load(99999)->getBombPos(), 5.0f, 3.0f);
    // The draw at both ends: the highest raw value still gives the base plus two, not three.
    const std::uint32_t draws[] = {0u, raw(0.5), raw(0.99), 0x7fffffffu};
    const int counts[] = {5, 6, 7, 7};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "draw " << draws[i]);
        MonsterBomb_Money* money = MonsterBomb_Money::create();
        monstertest::setUpFromRow(money, monstertest::row(99999));
        money->addBomb();
        field->addChild(money, 500);
        // Each bomb stands 50 points further right, at 700, 750, 800 and 850, so an item's
        // position shows which bomb it came from.
        money->setPosition(e2d::Vec2(700.0f + 50.0f * i, 400.0f));
        battle->getMonsterArray()->addObject(money);
        money->setBlood(0.0f);
        const ssize_t before = battle->getDropMoneyArray()->count();
        // The draw is scripted right before the death check, so nothing in the setup can use it
        // up, and the script is cleared right after so that it cannot reach later draws.
        GameRandom::getInstance()->script({draws[i]});
        money->checkMonsterDieSelector(battle);
        GameRandom::getInstance()->clearScript();
        // The whole amount arrives as one item carrying a count, not as one item per coin.
        ASSERT_EQ(battle->getDropMoneyArray()->count(), before + 1);
        auto* item = dynamic_cast<DropMoneyItem*>(battle->getDropMoneyArray()->getLastObject());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getItemType(), 1);
        EXPECT_EQ(item->getItemCount(), counts[i]);
        EXPECT_EQ(item->getPosition(), world(money));
        // Stage 2 is also where the flying loop ends, as the last test of this file shows.
        EXPECT_EQ(money->getStage(), 2);
        EXPECT_FALSE(money->BombSprite->isVisible());
    }
}

// ---- thrown monsters ----

class Throws : public Carriers {
protected:
    // Builds a monster already in flight. State and invincibility are set by hand because the
    // landing is expected to undo both, and startJumpSelector leaves the slowed "blow" animation
    // playing.
    MonsterThrow* thrown(float y)
    {
        MonsterThrow* monster = MonsterThrow::create();
        monstertest::setUpFromRow(monster, monstertest::row(2101));
        field->addChild(monster, 500);
        monster->setPosition(e2d::Vec2(700.0f, y));
        battle->getMonsterArray()->addObject(monster);
        monster->setState(MonsterBase::kStateInAir);
        monster->setIsInvincible(true);
        monster->startJumpSelector(monster);
        // A stand-in flight of tag 1 that the landing must stop.
        e2d::Action* flight = e2d::RepeatForever::create(e2d::MoveBy::create(1.0f, e2d::Vec2(0.0f, -1.0f)));
        // The action repeats without end, so once getActionByTag(1) returns null, something must
        // have stopped it.
        flight->setTag(1);
        monster->runAction(flight);
        return monster;
    }
    // Treats the ground's position as its lower edge: a ground at 10 with a height of 50 would
    // have its top at 60.
    float groundTop() const
    {
        Ground* ground = battle->getGround();
        return ground->getPositionY() + ground->getContentSize().height;
    }
};

TEST_F(Throws, AThrownMonsterLandsOnTheFirstFrameAtTheGroundWithMoveOrEscape)
{
    for (bool fear : {false, true}) {
        SCOPED_TRACE(fear);
        MonsterThrow* monster = thrown(groundTop() + 5.0f);
        // The normal animation speed, read from the monster so that the test does not depend on
        // the row's scale. Flight plays at 0.4 of it, and landing must bring the full value back.
        const float full = monster->animationScaleProduct();
        EXPECT_NEAR(monster->getMonsterSkeleton()->getTimeScale(), full * 0.4f, 1e-5);
        EXPECT_EQ(monstertest::current(monster), "blow");
        // Fear is set before the landing because that is the moment when the animation is picked.
        monster->setIsFearState(fear);
        monster->move(kCarrierFrame, battle);
        EXPECT_FALSE(monster->getIsLand());
        EXPECT_NE(monster->getActionByTag(1), nullptr);

        // Exactly at the ground's top already counts as landed, so the comparison includes
        // equality.
        monster->setPositionY(groundTop());
        monster->move(kCarrierFrame, battle);
        EXPECT_TRUE(monster->getIsLand());
        EXPECT_EQ(monster->getActionByTag(1), nullptr);
        EXPECT_EQ(monster->getState(), MonsterBase::kStateWalking);
        EXPECT_FALSE(monster->getIsInvincible());
        EXPECT_NEAR(monster->getMonsterSkeleton()->getTimeScale(), full, 1e-5);
        EXPECT_EQ(monstertest::current(monster), fear ? "escape" : "move");
        // The order is 500 plus the ground's top minus the monster's height, here 500. The same
        // float arithmetic is repeated so that any rounding before the cast falls the same way.
        EXPECT_EQ(monster->getLocalZOrder(), static_cast<int>(groundTop() + 500.0f - groundTop()));
    }
}

TEST_F(Throws, AThrownMonsterSetDyingInFlightStopsAndNeverLands)
{
    MonsterThrow* monster = thrown(groundTop() + 200.0f);
    // Half blood makes the bar show in flight, which gives the later check for a hidden bar
    // something to detect.
    monster->setBlood(monster->getMaxblood() * 0.5f);
    monster->move(kCarrierFrame, battle);
    EXPECT_TRUE(monster->bloodBar->getParent()->isVisible());
    monster->setState(MonsterBase::kStateDying);
    monster->move(kCarrierFrame, battle);
    // The land flag means here only that the flight is over: the monster is still far above the
    // ground. The state, the invincibility and the "blow" animation stay as they were, since the
    // steps of a real landing are skipped.
    EXPECT_TRUE(monster->getIsLand());
    EXPECT_EQ(monster->getActionByTag(1), nullptr);
    EXPECT_FALSE(monster->bloodBar->getParent()->isVisible());
    EXPECT_EQ(monster->getState(), MonsterBase::kStateDying);
    EXPECT_TRUE(monster->getIsInvincible());
    EXPECT_EQ(monstertest::current(monster), "blow");
}

// ---- the money bomb's loop ----

class MoneyLoop : public Carriers {
protected:
    // Unlike the bombs in the drop test, these keep their blood, so move can take them through
    // countdown and loop.
    MonsterBomb_Money* flier(int id, float x)
    {
        MonsterBomb_Money* money = MonsterBomb_Money::create();
        monstertest::setUpFromRow(money, monstertest::row(id));
        money->addBomb();
        field->addChild(money, 500);
        money->setPosition(e2d::Vec2(x, 400.0f));
        battle->getMonsterArray()->addObject(money);
        return money;
    }
};

TEST_F(MoneyLoop, TheRowGivesTheLoopAndTheCountdownRunsOnlyInsideTheWindowInStateTwo)
{
    MonsterBomb_Money* money = flier(99989, 2000.0f);
    EXPECT_FLOAT_EQ(money->getFlyRadius(), 100.0f);
    EXPECT_EQ(money->getFlyCircleDir(), 1);
    EXPECT_FLOAT_EQ(money->getFlyAngleSpeed(), 52.0f);
    EXPECT_FLOAT_EQ(money->getChargeTimer(), 15.0f);
    EXPECT_EQ(money->getBombType(), 1);
    EXPECT_FALSE(money->BombSprite->isVisible());

    // The window's width itself is outside for this bomb: the countdown needs an x strictly below
    // it.
    const float width = e2d::Director::getInstance()->getWinSize().width;
    struct Case {
        float x;
        int state;
        bool fear;
        bool counts;
    } cases[] = {
        {width, 2, false, false}, {width - 1.0f, 2, false, true}, {500.0f, 5, false, false}, {500.0f, 2, true, false}};
    for (const Case& c : cases) {
        // State and fear are folded into the number: x 500 in state 5 reads 50500, and x 500 in
        // state 2 with fear reads 20501.
        SCOPED_TRACE(c.x + c.state * 10000 + c.fear);
        // One bomb serves all cases, so its timer is refilled each time. After a step of half a
        // second, 2.5 means it counted and 3 means it was held.
        money->setChargeTimer(3.0f);
        money->setPositionX(c.x);
        money->setState(c.state);
        money->setIsFearState(c.fear);
        money->move(0.5f, battle);
        EXPECT_FLOAT_EQ(money->getChargeTimer(), c.counts ? 2.5f : 3.0f);
        EXPECT_EQ(money->getStage(), 0);
    }
}

TEST_F(MoneyLoop, TheLoopStartsInPlaceMirrorsAtAQuarterAndBackAtThreeQuartersAndEndsPastAFullTurn)
{
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        // The two rows differ in turning direction: 99989 loops above its starting point and 99991
        // below it.
        MonsterBomb_Money* money = flier(dir == 1 ? 99989 : 99991, 600.0f);
        money->setChargeTimer(0.0f);
        const e2d::Vec2 start = money->getPosition();
        money->move(kCarrierFrame, battle);
        EXPECT_EQ(money->getStage(), 1);
        // The step that starts the loop only fixes the centre and the angle. With direction 1 the
        // centre is 100 above and the angle is -90, which is exactly the point where the bomb
        // already is, so there is no jump.
        EXPECT_EQ(money->getPosition(), start);
        EXPECT_EQ(money->getCircleCenter(), e2d::Vec2(start.x, start.y + dir * 100.0f));
        EXPECT_FLOAT_EQ(money->getFlyAngle(), -dir * 90.0f);
        const float base = money->getFlyBaseAngle();
        // Scales are read before any mirroring, as the reference for both flips.
        const float scaleX = money->getScaleX();
        e2d::Node* holder = money->bloodBar->getParent();
        const float holderX = holder->getScaleX();

        // One step onto the loop: leftwards, by 52 degrees a second.
        money->move(0.1f, battle);
        // 52 degrees a second for 0.1 s is 5.2 degrees, from -90 to -95.2, or from 90 to 95.2 the
        // other way. The cosine is negative in both cases, so x drops by about 9 points.
        EXPECT_NEAR(money->getFlyAngle(), base - dir * 5.2f, 1e-4);
        EXPECT_LT(money->getPositionX(), start.x);

        // Steps that land exactly on 90, 270 and 360 degrees of turn change nothing.
        struct Mark {
            // Degrees turned since the start, without a sign, so one table serves both directions.
            float turned;
            bool mirrored;
            int stage;
        } marks[] = {{90.0f, false, 1}, {91.0f, true, 1}, {270.0f, true, 1}, {271.0f, false, 1}, {360.0f, false, 1},
            {361.0f, false, 2}};
        // The marks must stay in turning order, because the mirroring carries over: 270 still
        // expects the flip made at 91.
        for (const Mark& m : marks) {
            SCOPED_TRACE(m.turned);
            // One degree short of the mark, then a step of exactly one degree.
            money->setFlyAngleSpeed(1.0f);
            // For the mark 91 with direction 1 this sets -90 - 90 = -180, and the step ends at
            // -181. With direction -1 it goes from 180 to 181.
            money->setFlyAngle(base - dir * (m.turned - 1.0f));
            money->move(1.0f, battle);
            EXPECT_NEAR(std::fabs(money->getFlyAngle() - base), m.turned, 1e-3);
            EXPECT_FLOAT_EQ(money->getScaleX(), m.mirrored ? -scaleX : scaleX);
            EXPECT_FLOAT_EQ(holder->getScaleX(), m.mirrored ? -holderX : holderX);
            EXPECT_EQ(money->getStage(), m.stage);
        }
    }
}

} // namespace
