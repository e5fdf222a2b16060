// The snowball mode on monsters of a running battle: snow levels and their thaw, the rolling
// snowball a sixth level makes, the snowball's knock-up and the rewards flying to the HUD.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../monster_status/StatusFixture.h"
#include "2d/ProgressTimer.h"
#include "battle/SnowBullets.h"
#include "data/UserData.h"
#include "label/Label.h"
#include "maps/Chapter_3.h"
#include "renderer/TextureCache.h"
#include "screens/HudLayer.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/BattleSound.h"

namespace {

using statustest::raw;
using statustest::StatusFixture;

constexpr int kWalker = 1101;

std::vector<e2d::Sprite*> overlays(MonsterBase* monster)
{
    // Children are picked by tag, so the overlays of ice and of snow both count. A set left behind
    // by an earlier level would show as more than two.
    std::vector<e2d::Sprite*> out;
    for (e2d::Node* child : monster->getChildren())
        if (child->getTag() == MonsterBase::kOverlayTag)
            out.push_back(dynamic_cast<e2d::Sprite*>(child));
    return out;
}

e2d::Texture2D* image(const std::string& name)
{
    // Looks the picture up in the cache without loading it. The result is null if the game has not
    // loaded the picture, which would make a comparison of textures mean little.
    return e2d::Director::getInstance()->getTextureCache()->getTextureForKey(name);
}

class Snow : public StatusFixture {
protected:
    void SetUp() override
    {
        // The base sets itself up before a battle is started on it. A test that needs another
        // level uses StatusFixture directly.
        StatusFixture::SetUp();
        startBattle(111);
    }
    MonsterBase* snowable(float x)
    {
        MonsterBase* monster = place<MonsterBase>(kWalker, x);
        // Set by hand, so that the tests do not depend on what the monster's row says about snow.
        monster->setIsCanFrozenBySnow(true);
        return monster;
    }
    BulletSnowBall* lastBall() const
    {
        // The newest shot, or null if it is of another kind, so a caller has to check the result
        // before using it.
        return dynamic_cast<BulletSnowBall*>(battle->getCannonBallArray()->getLastObject());
    }
    int count(const std::string& sound) const
    {
        // Counts every time the sound was played since the record began, so a test compares the
        // number before and after.
        const auto& played = runner->sounds().effects();
        return static_cast<int>(std::count(played.begin(), played.end(), sound));
    }
};

// Goes up through the five levels by hits and back down by thaws, checking at each level that the
// overlays were replaced and not stacked.
TEST_F(Snow, EachHitRaisesTheLevelWithItsTwoOverlaysAndEachThawLowersIt)
{
    MonsterBase* monster = snowable(900.0f);
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE(level);
        monster->snowBulletHit(battle);
        EXPECT_EQ(monster->getState(), MonsterBase::kStateSnowFrozen);
        EXPECT_EQ(monster->getSnowLevel(), level);
        // Each hit starts the time to the thaw again at 3 s instead of adding to it.
        EXPECT_FLOAT_EQ(monster->getSnowTimer(), 3.0f);
        std::vector<e2d::Sprite*> snow = overlays(monster);
        ASSERT_EQ(snow.size(), 2u);
        e2d::Texture2D* picture = image("snowball_" + std::to_string(level) + ".png");
        ASSERT_NE(picture, nullptr);
        for (e2d::Sprite* s : snow) {
            EXPECT_EQ(s->getTexture(), picture);
            // One overlay lies at z order 2 and is partly see-through; the other is opaque. The
            // check that their z orders differ rules out two of the same kind.
            EXPECT_EQ(s->getOpacity(), s->getLocalZOrder() == 2 ? 180 : 255);
            EXPECT_FLOAT_EQ(s->getScale(), monster->getMonsterBodyProportion());
        }
        EXPECT_NE(snow[0]->getLocalZOrder(), snow[1]->getLocalZOrder());
    }
    // Seven frames at 60 a second are about 0.117 s, just past the pause.
    steps(7); // the skeleton pauses 0.1 s after a hit
    for (int level = 4; level >= 1; --level) {
        SCOPED_TRACE(level);
        monster->snowBulletUnFrozen();
        EXPECT_EQ(monster->getSnowLevel(), level);
        EXPECT_EQ(monster->getState(), MonsterBase::kStateSnowFrozen);
        ASSERT_EQ(overlays(monster).size(), 2u);
        EXPECT_EQ(overlays(monster)[0]->getTexture(), image("snowball_" + std::to_string(level) + ".png"));
    }
    // The fifth thaw takes the last level, and with it the overlays and the snow state.
    monster->snowBulletUnFrozen();
    EXPECT_EQ(monster->getSnowLevel(), 0);
    EXPECT_EQ(monster->getState(), MonsterBase::kStateWalking);
    EXPECT_TRUE(overlays(monster).empty());
    EXPECT_EQ(monstertest::current(monster), "move");
    // Not snowed up: nothing changes.
    monster->snowBulletUnFrozen();
    EXPECT_EQ(monster->getState(), MonsterBase::kStateWalking);
    EXPECT_EQ(monster->getSnowLevel(), 0);
}

// A thaw takes one level off a snowed-up monster from level 1 up; below that, or out of the
// snow state, it changes nothing.
TEST_F(Snow, AThawNeedsTheSnowStateAndALevelOfAtLeastOne)
{
    struct Case {
        const char* what;
        int state, level;
        int stateAfter, levelAfter;
        float timerAfter;
        std::size_t overlays;
    };
    // A timer still at 1.5 means that the thaw did nothing; one that takes effect puts it back to
    // 3.0, even when the monster is then free. From level 2 the thaw has to make the two overlays
    // of level 1 itself, since there were none before it.
    const Case cases[] = {
        {"snowed up at level 0", MonsterBase::kStateSnowFrozen, 0, MonsterBase::kStateSnowFrozen, 0, 1.5f, 0},
        {"snowed up at level 1", MonsterBase::kStateSnowFrozen, 1, MonsterBase::kStateWalking, 0, 3.0f, 0},
        {"snowed up at level 2", MonsterBase::kStateSnowFrozen, 2, MonsterBase::kStateSnowFrozen, 1, 3.0f, 2},
        {"frozen by ice at level 2", MonsterBase::kStateFrozen, 2, MonsterBase::kStateFrozen, 2, 1.5f, 0},
        {"walking at level 1", MonsterBase::kStateWalking, 1, MonsterBase::kStateWalking, 1, 1.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MonsterBase* monster = snowable(900.0f);
        // State and level are set directly and not through a hit, so the monster starts without
        // overlays.
        monster->setState(c.state);
        monster->setSnowLevel(c.level);
        monster->setSnowTimer(1.5f);
        monster->snowBulletUnFrozen();
        EXPECT_EQ(monster->getState(), c.stateAfter);
        EXPECT_EQ(monster->getSnowLevel(), c.levelAfter);
        EXPECT_FLOAT_EQ(monster->getSnowTimer(), c.timerAfter);
        EXPECT_EQ(overlays(monster).size(), c.overlays);
    }
}

TEST_F(Snow, SnowIgnoresAFearedMonsterAndReplacesAFreezesIce)
{
    MonsterBase* feared = snowable(900.0f);
    feared->setIsFearState(true);
    feared->snowBulletHit(battle);
    EXPECT_EQ(feared->getState(), MonsterBase::kStateWalking);
    EXPECT_EQ(feared->getSnowLevel(), 0);
    EXPECT_TRUE(overlays(feared).empty());

    MonsterBase* frozen = snowable(700.0f);
    frozen->startIce();
    ASSERT_EQ(frozen->getState(), MonsterBase::kStateFrozen);
    // Ice also uses two overlays under the same tag. After the snow hit the count is the same, so
    // the textures have to show that the ice is gone and not merely covered.
    ASSERT_EQ(overlays(frozen).size(), 2u);
    frozen->snowBulletHit(battle);
    EXPECT_EQ(frozen->getState(), MonsterBase::kStateSnowFrozen);
    ASSERT_EQ(overlays(frozen).size(), 2u);
    for (e2d::Sprite* s : overlays(frozen))
        EXPECT_EQ(s->getTexture(), image("snowball_1.png"));
}

TEST_F(Snow, TheSixthLevelRollsTheMonsterIntoASnowballCarryingItsPicture)
{
    MonsterBase* monster = snowable(400.0f);
    // Five hits bring the monster to the last level that it can stay in; the sixth makes the ball.
    for (int n = 0; n < 5; ++n)
        monster->snowBulletHit(battle);
    const ssize_t shots = battle->getCannonBallArray()->count();
    monster->snowBulletHit(battle);
    ASSERT_EQ(battle->getCannonBallArray()->count(), shots + 1);
    BulletSnowBall* ball = lastBall();
    ASSERT_NE(ball, nullptr);
    // From here on the ball stands for the monster: it cannot be hurt, walk or be hit, and its bar
    // is hidden. The monster itself stays visible until the 0.1 s are over.
    EXPECT_TRUE(monster->getIsInvincible());
    EXPECT_FLOAT_EQ(monster->getSpeed(), 0.0f);
    EXPECT_EQ(monster->hitZone->getContentSize(), e2d::Size(0.0f, 0.0f));
    EXPECT_FALSE(monster->bloodBar->getParent()->isVisible());
    EXPECT_EQ(ball->getParent(), field);
    EXPECT_EQ(ball->getLocalZOrder(), 300);
    EXPECT_FLOAT_EQ(ball->getScale(), monster->getMonsterBodyProportion() * monster->getScaleY());
    // The farther right the ball starts, the faster it rolls: at x = 400 the speed is 300 * 0.1 +
    // 200 = 230.
    EXPECT_FLOAT_EQ(ball->RollSpeed, (ball->getPositionX() - 100.0f) * 0.1f + 200.0f);
    // It starts at the middle of the crust, in the field's space.
    e2d::Node* snow = monster->getChildByTag(MonsterBase::kOverlayTag);
    // The crust's position is the bottom of its picture, so half its height is added. The point
    // goes through world space because the crust is placed in the monster's space and the ball in
    // the field's.
    const e2d::Vec2 mid = field->convertToNodeSpace(monster->convertToWorldSpace(
        e2d::Vec2(snow->getPositionX(), snow->getPositionY() + 0.5f * snow->getContentSize().height)));
    EXPECT_NEAR(ball->getPositionX(), mid.x, 1e-3);
    EXPECT_NEAR(ball->getPositionY(), mid.y, 1e-3);

    e2d::Sprite* picture = nullptr;
    // The ball may have other children; the monster's picture is the one at z order 1.
    for (e2d::Node* child : ball->getChildren())
        if (child->getLocalZOrder() == 1)
            picture = dynamic_cast<e2d::Sprite*>(child);
    ASSERT_NE(picture, nullptr);
    EXPECT_LT(picture->getScaleY(), 0.0f); // upright again
    // The inverse scale cancels the ball's own, so the picture keeps its size: with a ball scale
    // of 0.8 it is 1.25, and the product is 1.
    EXPECT_FLOAT_EQ(picture->getScaleX(), 1.0f / ball->getScale());

    // A hit within the 0.1 s only sets the state again.
    monster->setState(MonsterBase::kStateWalking);
    monster->snowBulletHit(battle);
    EXPECT_EQ(monster->getState(), MonsterBase::kStateSnowFrozen);
    EXPECT_EQ(monster->getSnowLevel(), 6);
    // The extra hit must not make a second ball for the same monster.
    EXPECT_EQ(battle->getCannonBallArray()->count(), shots + 1);
    EXPECT_TRUE(monster->isVisible());
    // Seven frames pass the 0.1 s, after which the monster is hidden and finished while its ball
    // goes on.
    steps(7);
    EXPECT_FALSE(monster->isVisible());
    EXPECT_EQ(monster->getState(), MonsterBase::kStateFinished);
}

TEST_F(Snow, TheKnockUpLandsWalkingOrDiesBeyondTheShore)
{
    MonsterBase* monster = snowable(600.0f);
    // Keeps the monster from walking on after it lands, so that its place can be compared with the
    // end of the flight.
    monster->isMoveStopped = true;
    const e2d::Vec2 at = monster->getPosition();
    const float c = e2d::Director::getInstance()->getContentScaleFactor();
    // The third draw sets the distance: 180 * 0.5 = 90, divided by the content scale factor.
    GameRandom::getInstance()->script({raw(0.0), raw(0.0), raw(0.5)});
    monster->snowBallHitFlySelector(monster->getPositionX() + 89.0f, battle);
    EXPECT_EQ(monster->getState(), MonsterBase::kStateInAir);
    EXPECT_EQ(monstertest::current(monster), "blow");
    // 62 frames are a little over one second, by which time the flight has to be over.
    steps(62);
    EXPECT_EQ(monster->getState(), MonsterBase::kStateWalking);
    EXPECT_NEAR(monster->getPositionX(), at.x + 90.0f / c, 1e-2);
    EXPECT_NEAR(monster->getPositionY(), at.y, 1e-2);
}

// Built on StatusFixture and not on Snow, because Snow would already have started level 111 and
// this test needs the water map.
TEST_F(StatusFixture, AKnockUpOnTheWaterMapEndingTenPastTheShoreDrownsAFearedMonsterFlyingWithBlow3)
{
    startBattle(211);
    // The cast also checks that the level uses the map with the shore; without it there would be
    // no landing point to measure from.
    auto* shore = dynamic_cast<Chapter_3*>(field->chapterMap);
    ASSERT_NE(shore, nullptr);
    // The landing point is placed in its parent's space, so it is converted to world space for the
    // comparison.
    const float landX = shore->landPoint->getParent()->convertToWorldSpace(shore->landPoint->getPosition()).x;
    const float c = e2d::Director::getInstance()->getContentScaleFactor();
    // The x of 0 is a stopgap: the real place follows once the shore and the scale factor are
    // known.
    MonsterBase* monster = place<MonsterBase>(kWalker, 0.0f);
    // The end lies at x + 180 × u3 / c: with u3 = 0.5, exactly 10 past the shore.
    monster->setPositionX(landX + 10.0f - 90.0f / c);
    monster->setIsFearState(true);
    GameRandom::getInstance()->script({raw(0.0), raw(0.0), raw(0.5)});
    monster->snowBallHitFlySelector(0.0f, battle);
    EXPECT_EQ(monstertest::current(monster), "blow3");
    steps(62);
    // The same draws end in walking on the land map; here the end lies past the shore, so the
    // monster is finished.
    EXPECT_EQ(monster->getState(), MonsterBase::kStateFinished);
}

TEST_F(Snow, ARewardIconFliesToTheHudWhereItsAmountJoinsTheCounterWithASound)
{
    auto* hud = dynamic_cast<HudLayer*>(battle->getHud());
    ASSERT_NE(hud, nullptr);
    ASSERT_NE(hud->moneyLab, nullptr);
    ASSERT_NE(hud->diamondLab, nullptr);
    // Known starting amounts, with the HUD's sums at zero, let the labels be worked out below as
    // start plus sum.
    data()->setUserMoney(1000);
    data()->setUserDiamond(20);
    hud->setAddGold(0);
    hud->setAddDiamond(0);
    MonsterBase* monster = place<MonsterBase>(kWalker, 700.0f);
    // The cases run on one HUD, so the sums carry over: 30 gold, then 0 more, then one diamond,
    // then 13 gold to make 43. An amount of 0 still sends an icon and plays the sound.
    struct Case {
        int kind, amount;
        const char* icon;
        int gold, diamonds; // the HUD's sums after the arrival
    } cases[] = {{1, 30, "upgrade_gold.png", 30, 0}, {1, 0, "upgrade_gold.png", 30, 0},
        {2, 1, "upgrade_diamond.png", 30, 1}, {1, 13, "upgrade_gold.png", 43, 1}};
    for (const Case& c : cases) {
        // The number names the case in a failure: 130, 100, 201 and 113.
        SCOPED_TRACE(c.kind * 100 + c.amount);
        const int sounds = count("duobao_coinget.mp3");
        const ssize_t children = battle->getChildrenCount();
        GameRandom::getInstance()->script({raw(0.5), raw(0.5), raw(0.0)});
        monster->snowBall_DropGold(c.kind, c.amount, battle, monster);
        ASSERT_EQ(battle->getChildrenCount(), children + 1);
        // Holds the icon after it leaves the battle, so that its parent can still be read. The
        // count checked before it makes sure that the last child is the new one.
        e2d::RefPtr<e2d::Sprite> icon(dynamic_cast<e2d::Sprite*>(battle->getChildren().back()));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getTexture(), image(c.icon));
        EXPECT_EQ(icon->getLocalZOrder(), 999);
        EXPECT_EQ(icon->getPosition(), monster->getPosition());
        EXPECT_FLOAT_EQ(icon->getScale(), 0.8f);
        ASSERT_EQ(icon->getChildrenCount(), 1);
        auto* label = dynamic_cast<e2d::Label*>(icon->getChildren().front());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "x " + std::to_string(c.amount));
        // 90 frames are 1.5 s, just past the 1.4 s of jump and flight.
        steps(90); // 0.7 s jump, no wait, 0.7 s flight
        EXPECT_EQ(icon->getParent(), nullptr);
        EXPECT_EQ(count("duobao_coinget.mp3"), sounds + 1);
        EXPECT_EQ(hud->getAddGold(), c.gold);
        EXPECT_EQ(hud->getAddDiamond(), c.diamonds);
        // Each kind changes its own counter: after the last case the money label reads 1000 + 43 =
        // 1043.
        if (c.kind == 1)
            EXPECT_EQ(hud->moneyLab->getString(), std::to_string(1000 + c.gold));
        else
            EXPECT_EQ(hud->diamondLab->getString(), std::to_string(20 + c.diamonds));
    }
}

} // namespace
