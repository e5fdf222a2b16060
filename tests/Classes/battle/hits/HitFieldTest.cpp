// The hit pass's view of the monsters: a walk hands exactly the monsters each one's own hit
// test takes, in the list's order, wherever a rule moved, added or took out monsters during
// the walk; kinds are read by type.
#include "battle/HitField.h"
#include "HitsFixture.h"
#include "base/LegacyArray.h"
#include "battle/CannonShells.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterCharge.h"
#include "toolkit/GameRandom.h"

#include <cstdint>
#include <vector>

namespace {

using hitstest::Boxed;
using hitstest::HitsFixture;

class HitField_ : public HitsFixture {
protected:
    // The reach of a projectile's body and area boxes, as the hit pass takes it.
    static HitField::Reach reachOf(HitField& field, CannonBall* ball)
    {
        return [&field, ball](float& minX, float& maxX) {
            const ShotBoxes& boxes = field.shotBoxes(ball);
            minX = INFINITY;
            maxX = -INFINITY;
            return widenReach(boxes.shot, minX, maxX) && widenReach(boxes.range, minX, maxX);
        };
    }

    // The monsters of the list the ball's body box and area box touch, by the monsters' own test.
    std::vector<MonsterBase*> touchedByOwnTest(CannonBall* ball, bool area) const
    {
        std::vector<MonsterBase*> out;
        e2d::__Array* list = battle->getMonsterArray();
        for (ssize_t i = 0; i < list->count(); ++i) {
            auto* monster = dynamic_cast<MonsterBase*>(list->getObjectAtIndex(i));
            if (monster && monster->isHit(area ? ball->rangeBox() : static_cast<e2d::Node*>(ball)))
                out.push_back(monster);
        }
        return out;
    }
};

// A small seeded generator: the same field every run.
class FieldDraw {
public:
    explicit FieldDraw(std::uint32_t seed)
        : _state(seed)
    {
    }
    float between(float low, float high)
    {
        _state = _state * 1664525u + 1013904223u;
        return low + (high - low) * static_cast<float>(_state >> 8) / static_cast<float>(1u << 24);
    }

private:
    std::uint32_t _state;
};

} // namespace

TEST_F(HitField_, AWalkHandsExactlyTheMonstersTheirOwnTestTouchesInListOrder)
{
    // Monsters spread over the field, some turned round, some shrunk or with their hit zone
    // moved, and shots everywhere: what the field's boxes and order say must be what each
    // monster's own test says.
    FieldDraw draw(7);
    for (int i = 0; i < 24; ++i) {
        MonsterBase* monster =
            i % 3 == 0 ? walker(draw.between(150.0f, 1100.0f)) : standIn<MonsterBase>(draw.between(150.0f, 1100.0f));
        if (i % 4 == 1)
            monster->setScaleX(-monster->getScaleX());
        if (i % 5 == 2)
            monster->setScale(monster->getScaleY() * 0.5f);
        if (i % 6 == 3 && monster->hitZone)
            monster->hitZone->setPosition(monster->hitZone->getPosition() + e2d::Vec2(30.0f, 10.0f));
    }
    int touches = 0;
    for (int s = 0; s < 60; ++s) {
        CannonBall* ball = shoot(Boxed<CannonBall>::make(),
            e2d::Vec2(draw.between(100.0f, 1150.0f), field->monsterPointPos.y + draw.between(-40.0f, 160.0f)));
        HitField hits(battle);
        for (bool area : {false, true}) {
            std::vector<MonsterBase*> walked;
            hits.walk(reachOf(hits, ball), [&](int index, MonsterBase* monster) {
                ASSERT_GE(index, 0) << "nothing changed the list";
                const ShotBoxes& boxes = hits.shotBoxes(ball);
                if (hits.touches(index, area ? boxes.range : boxes.shot))
                    walked.push_back(monster);
            });
            EXPECT_EQ(walked, touchedByOwnTest(ball, area)) << "shot " << s << (area ? " area" : " body");
            touches += static_cast<int>(walked.size());
        }
    }
    EXPECT_GT(touches, 20) << "the draw should put shots on monsters";
}

TEST_F(HitField_, AMonsterARuleMovesIntoReachIsMetWhereItNowIs)
{
    MonsterBase* struck = walker(300.0f);
    MonsterBase* far = walker(1000.0f);
    CannonBall* ball = shoot(Boxed<CannonBall>::make(), bodyCentre(struck));
    ASSERT_FALSE(far->isHit(ball->rangeBox()));
    HitField hits(battle);
    std::vector<MonsterBase*> walked;
    hits.walk(reachOf(hits, ball), [&](int index, MonsterBase* monster) {
        if (monster == struck)
            far->setPosition(struck->getPosition());
        if (index >= 0 && hits.touches(index, hits.shotBoxes(ball).shot))
            walked.push_back(monster);
    });
    EXPECT_EQ(walked, (std::vector<MonsterBase*>{struck, far}));
}

TEST_F(HitField_, AShotARuleMovesIsTestedWhereItNowIs)
{
    MonsterBase* first = walker(300.0f);
    MonsterBase* second = walker(1000.0f);
    CannonBall* ball = shoot(Boxed<CannonBall>::make(), bodyCentre(first));
    HitField hits(battle);
    std::vector<MonsterBase*> walked;
    hits.walk(reachOf(hits, ball), [&](int index, MonsterBase* monster) {
        if (index >= 0 && hits.touches(index, hits.shotBoxes(ball).shot))
            walked.push_back(monster);
        if (monster == first)
            ball->setPosition(bodyCentre(second));
    });
    EXPECT_EQ(walked, (std::vector<MonsterBase*>{first, second}));
}

TEST_F(HitField_, AppendedMonstersComeLastAndATakenOutOneHandsTheRestToTheListAsItIs)
{
    MonsterBase* a = walker(600.0f);
    MonsterBase* b = walker(600.0f);
    MonsterBase* c = walker(600.0f);
    CannonBall* ball = shoot(Boxed<CannonBall>::make(), bodyCentre(a));
    struct Visit {
        int index;
        MonsterBase* monster;
        bool operator==(const Visit& o) const { return index == o.index && monster == o.monster; }
    };

    // A monster a rule appends, far from the shot, is still handed after the known ones, as a
    // plain walk over the list would.
    MonsterBase* appended = nullptr;
    {
        HitField hits(battle);
        std::vector<Visit> visits;
        hits.walk(reachOf(hits, ball), [&](int index, MonsterBase* monster) {
            visits.push_back({index, monster});
            if (monster == a)
                appended = walker(1100.0f);
        });
        EXPECT_TRUE(visits == (std::vector<Visit>{{0, a}, {1, b}, {2, c}, {-1, appended}}));
    }

    // Taking the visited monster out moves the others down; the walk goes on at the next place
    // of the list as it now is, so the monster that moved into the visited place is passed over.
    {
        HitField hits(battle);
        std::vector<Visit> visits;
        hits.walk(reachOf(hits, ball), [&](int index, MonsterBase* monster) {
            visits.push_back({index, monster});
            if (monster == a)
                battle->getMonsterArray()->removeObject(a);
        });
        EXPECT_TRUE(visits == (std::vector<Visit>{{0, a}, {-1, c}, {-1, appended}}));
    }
}

TEST_F(HitField_, KindsAreReadByTypeAndADerivedTypeKeepsItsBasesKind)
{
    EXPECT_EQ(shotKindOf(Boxed<CannonBall>::make()), ShotKind::Plain);
    EXPECT_EQ(shotKindOf(Boxed<BulletFrozen>::make()), ShotKind::Frozen);
    EXPECT_EQ(shotKindOf(Boxed<BulletHitFly>::make()), ShotKind::HitFly);
    EXPECT_EQ(shotKindOf(Boxed<BulletArrow>::make()), ShotKind::Arrow);
    EXPECT_EQ(shotKindOf(Boxed<BulletSnowBall>::make()), ShotKind::SnowBall);
    EXPECT_EQ(shotKindOf(Boxed<BulletShrapnel>::make()), ShotKind::Shrapnel);
    EXPECT_EQ(monsterKindOf(walker(400.0f)), MonsterKind::Other);
    EXPECT_EQ(monsterKindOf(standIn<MonsterBoss>(400.0f)), MonsterKind::Boss);
    EXPECT_EQ(monsterKindOf(standIn<MonsterCharge>(400.0f)), MonsterKind::Charge);
    EXPECT_TRUE(isHitRuleBossKind(MonsterKind::Boss));
    EXPECT_FALSE(isHitRuleBossKind(MonsterKind::Charge));
}

TEST_F(HitField_, APassOverACrowdStrikesAndSplashesAsOneTestingEveryMonsterItself)
{
    // The same crowd and volley twice from the same draws: once with the plain walks, once with
    // the kept boxes and the order on x; every monster ends with the same blood and state.
    auto play = [&](bool plain) {
        clearBattle();
        GameRandom::getInstance()->seed(5);
        FieldDraw draw(11);
        std::vector<MonsterBase*> crowd;
        for (int i = 0; i < 18; ++i) {
            MonsterBase* monster = standIn<MonsterBase>(draw.between(200.0f, 1100.0f));
            if (i % 4 == 1)
                monster->setScaleX(-monster->getScaleX());
            crowd.push_back(monster);
        }
        for (int s = 0; s < 12; ++s) {
            MonsterBase* target = crowd[static_cast<size_t>(s) % crowd.size()];
            const e2d::Vec2 at =
                bodyCentre(target) + e2d::Vec2(draw.between(-60.0f, 60.0f), draw.between(-20.0f, 20.0f));
            if (s % 3 == 0)
                shoot(Boxed<BulletFrozen>::make(5.0f), at);
            else if (s % 3 == 1)
                shoot(Boxed<BulletArrow>::make(5.0f), at)->setHitType(1);
            else
                shoot(Boxed<CannonBall>::make(5.0f), at)->setHitType(1);
        }
        HitField::setPlainWalks(plain);
        battle->cannonBallCheck(1.0f / 60.0f);
        HitField::setPlainWalks(false);
        std::vector<std::pair<float, int>> outcome;
        for (MonsterBase* monster : crowd)
            outcome.emplace_back(monster->getBlood(), monster->getState());
        return outcome;
    };
    const auto plain = play(true);
    const auto kept = play(false);
    EXPECT_EQ(kept, plain);
    int struck = 0;
    for (const auto& [blood, state] : plain)
        struck += state != MonsterBase::kStateWalking;
    EXPECT_GT(struck, 3) << "the volley should reach the crowd";
}
