// The target table row by row: for each kind of monster and state (bosses, boats, flyers, the
// invincible, monsters on foot that can be stepped over), which projectile kinds strike it,
// with the projectile on the monster's body or only its area box on it, in the air or on the
// ground line.
#include <iterator>
#include <string>

#include "HitsFixture.h"
#include "battle/BulletMine.h"
#include "battle/BulletStone.h"
#include "battle/CannonShells.h"
#include "battle/HazardBullets.h"
#include "battle/HitPass.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterShip.h"

namespace {

using hitstest::Boxed;
using hitstest::HitsFixture;

enum class Target { Walker, Flyer, Overgo, Invincible, Ship, InvincibleShip, Boss, FireMan };
enum class Shot {
    Plain,
    Magma,
    Volcano,
    Mine,
    MineBall,
    ArmedMineBall,
    Stone,
    RollingStone,
    Shrapnel,
    HitFly,
    OnWater
};
enum class At { Body, Beside };

struct Row {
    Target target;
    Shot shot;
    At at;
    bool grounded;
    bool struck;
    // The walker's flags the eruption and the burning rock ask for.
    bool canHitFly = false;
    bool canFear = false;
};

class TargetTable : public HitsFixture {
protected:
    MonsterBase* make(Target target)
    {
        MonsterBase* monster = nullptr;
        switch (target) {
        case Target::Ship:
        case Target::InvincibleShip: monster = standIn<MonsterShip>(700.0f); break;
        case Target::Boss: monster = standIn<MonsterBoss>(700.0f); break;
        case Target::FireMan: monster = standIn<MonsterBoss_FireMan>(700.0f); break;
        default: monster = walker(700.0f); break;
        }
        monster->setIsAirForce(target == Target::Flyer);
        monster->setIsCanOvergo(target == Target::Overgo);
        monster->setIsInvincible(target == Target::Invincible || target == Target::InvincibleShip);
        return monster;
    }
    static CannonBall* make(Shot shot)
    {
        switch (shot) {
        case Shot::Magma: return Boxed<BulletMagma>::make();
        case Shot::Volcano: return Boxed<BulletVolcannoFire>::make();
        case Shot::Mine: return Boxed<BulletMine>::make();
        case Shot::MineBall:
        case Shot::ArmedMineBall: {
            auto* ball = Boxed<BulletMineBall>::make();
            ball->IsArmed = shot == Shot::ArmedMineBall;
            return ball;
        }
        case Shot::Stone:
        case Shot::RollingStone: {
            auto* stone = Boxed<BulletStone>::make();
            stone->IsRolling = shot == Shot::RollingStone;
            return stone;
        }
        case Shot::Shrapnel: return Boxed<BulletShrapnel>::make();
        case Shot::HitFly: return Boxed<BulletHitFly>::make();
        case Shot::OnWater: return Boxed<BulletOnWater>::make();
        case Shot::Plain: break;
        }
        return Boxed<CannonBall>::make();
    }
    bool strikes(const Row& row)
    {
        clearBattle();
        MonsterBase* monster = make(row.target);
        monster->setIsCanHitFly(row.canHitFly);
        monster->setIsCanFear(row.canFear);
        CannonBall* ball = make(row.shot);
        shoot(ball, row.at == At::Body ? bodyCentre(monster) : besideBody(monster));
        // The ground line lies below the body: a large offset puts the projectile on it.
        ball->setOnGroundOffSetY(row.grounded ? 2000.0f : -2000.0f);
        if (row.at == At::Beside) {
            EXPECT_FALSE(ball->isHit(monster)) << "the body box misses";
            EXPECT_TRUE(monster->isHit(ball->rangeBox())) << "the area box reaches";
        }
        HitField hits(battle);
        hits.beginShot();
        HitPass pass(battle, ball, e2d::__Array::create(), hits);
        return pass.strikes(monster, -1);
    }
    void check(const Row* rows, size_t count)
    {
        for (size_t i = 0; i < count; ++i) {
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(strikes(rows[i]), rows[i].struck);
        }
    }
};

constexpr bool kAir = false;
constexpr bool kGround = true;

TEST_F(TargetTable, MonstersOnFoot)
{
    const Row rows[] = {
        // Any other kind: the body, or the area on the ground.
        {Target::Walker, Shot::Plain, At::Body, kAir, true},
        {Target::Walker, Shot::Plain, At::Beside, kAir, false},
        {Target::Walker, Shot::Plain, At::Beside, kGround, true},
        // One that can be stepped over only by the area on the ground.
        {Target::Overgo, Shot::Plain, At::Body, kAir, false},
        {Target::Overgo, Shot::Plain, At::Body, kGround, true},
        {Target::Overgo, Shot::Plain, At::Beside, kGround, true},
        // The eruption and the burning rock only on the monsters they can throw or scare.
        {Target::Walker, Shot::Magma, At::Body, kGround, false},
        {Target::Walker, Shot::Magma, At::Body, kAir, true, true, false},
        {Target::Walker, Shot::Volcano, At::Body, kGround, false},
        {Target::Walker, Shot::Volcano, At::Body, kAir, true, false, true},
        // Mines: the plain mine never, the mine ball once armed.
        {Target::Walker, Shot::Mine, At::Body, kGround, false},
        {Target::Walker, Shot::MineBall, At::Body, kGround, false},
        {Target::Walker, Shot::ArmedMineBall, At::Body, kAir, true},
        {Target::Walker, Shot::ArmedMineBall, At::Beside, kGround, false},
        // The stone while it rolls, a fragment by its body only.
        {Target::Walker, Shot::Stone, At::Body, kGround, false},
        {Target::Walker, Shot::RollingStone, At::Body, kAir, true},
        {Target::Walker, Shot::Shrapnel, At::Body, kAir, true},
        {Target::Walker, Shot::Shrapnel, At::Beside, kGround, false},
        // The iron ball by its area once on the ground.
        {Target::Walker, Shot::HitFly, At::Body, kAir, false},
        {Target::Walker, Shot::HitFly, At::Beside, kGround, true},
        {Target::Walker, Shot::OnWater, At::Body, kGround, false},
        // The invincible are never struck.
        {Target::Invincible, Shot::Plain, At::Body, kGround, false},
        {Target::Invincible, Shot::RollingStone, At::Body, kGround, false},
    };
    check(rows, std::size(rows));
}

TEST_F(TargetTable, MonstersInTheAirOnlyByTheBody)
{
    const Row rows[] = {
        {Target::Flyer, Shot::Plain, At::Body, kAir, true},
        {Target::Flyer, Shot::Plain, At::Beside, kGround, false},
        {Target::Flyer, Shot::Magma, At::Body, kAir, false, true, true},
        {Target::Flyer, Shot::Volcano, At::Body, kAir, false, true, true},
        {Target::Flyer, Shot::HitFly, At::Body, kGround, false},
        {Target::Flyer, Shot::OnWater, At::Body, kGround, false},
        {Target::Flyer, Shot::MineBall, At::Body, kAir, false},
        {Target::Flyer, Shot::ArmedMineBall, At::Body, kAir, true},
        {Target::Flyer, Shot::Mine, At::Body, kAir, true},
        {Target::Flyer, Shot::Stone, At::Body, kAir, true},
    };
    check(rows, std::size(rows));
}

TEST_F(TargetTable, BoatsAndBosses)
{
    const Row rows[] = {
        // A boat: no stone, mine or water shot, nothing while invincible, else by the body.
        {Target::Ship, Shot::Plain, At::Body, kAir, true},
        {Target::Ship, Shot::Plain, At::Beside, kGround, false},
        {Target::Ship, Shot::RollingStone, At::Body, kGround, false},
        {Target::Ship, Shot::Stone, At::Body, kGround, false},
        {Target::Ship, Shot::Mine, At::Body, kGround, false},
        {Target::Ship, Shot::MineBall, At::Body, kGround, false},
        {Target::Ship, Shot::ArmedMineBall, At::Body, kAir, true},
        {Target::Ship, Shot::OnWater, At::Body, kGround, false},
        {Target::InvincibleShip, Shot::Plain, At::Body, kAir, false},
        // The generic boss by the body, whatever the kind.
        {Target::Boss, Shot::Plain, At::Body, kAir, true},
        {Target::Boss, Shot::Plain, At::Beside, kGround, false},
        {Target::Boss, Shot::Mine, At::Body, kAir, true},
        {Target::Boss, Shot::Magma, At::Body, kAir, true},
        // The fire boss takes no fire.
        {Target::FireMan, Shot::Plain, At::Body, kAir, true},
        {Target::FireMan, Shot::Magma, At::Body, kAir, false},
        {Target::FireMan, Shot::Volcano, At::Body, kAir, false},
    };
    check(rows, std::size(rows));
}

} // namespace
