#pragma once
// A campaign battle in its running state with the cannon's automatic fire held back, monsters
// set up from the walker's table row and placed directly on the walking line, and projectiles
// placed by hand and entered in the battle's projectile list. The pass runs when a test calls
// it (or steps the battle); sounds, task reports and online senders are recorded.
#include <string>
#include <utility>
#include <vector>

#include "../../monsters/monster_status/StatusFixture.h"
#include "base/LegacyArray.h"
#include "battle/CannonBall.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "toolkit/BattleSound.h"
#include "versus/OnlineSenders.h"

namespace hitstest {

constexpr int kWalker = 1101;

// A kind made without its own init, with the plain ball's two boxes (and an empty hurt list
// for the kinds that keep one): the hit rules read nothing else of it.
template <class Kind> class Boxed : public Kind {
public:
    static Boxed* make(float attack = 10.0f)
    {
        auto* ball = new Boxed();
        ball->autorelease();
        ball->addBoxes(e2d::Size(35.0f, 35.0f), e2d::Size(160.0f, 100.0f));
        ball->setAttack(attack);
        ball->setOnGroundOffSetY(0.0f);
        giveHitArray(ball, 0);
        return ball;
    }

private:
    template <class K> static auto giveHitArray(K* kind, int) -> decltype(kind->setHitArray(nullptr), void())
    {
        kind->setHitArray(e2d::__Array::create());
    }
    template <class K> static void giveHitArray(K*, long) { }
};

class HitsFixture : public statustest::StatusFixture {
protected:
    void SetUp() override
    {
        StatusFixture::SetUp();
        startBattle(111);
        battle->setAutoFireTime(1.0e6f);
        battle->setAutoFireTimer(1.0e6f);
        RecordingOnlineSenders::shared()->clear();
        sounds().clear();
    }
    void TearDown() override
    {
        if (battle)
            battle->setGameVSState(GameScene::kVsSinglePlayer);
        RecordingOnlineSenders::shared()->clear();
        battlereports::setListener(nullptr);
        for (const auto& ball : shots)
            ball->stopAllActions();
        shots.clear();
        StatusFixture::TearDown();
    }

    battlesound::RecordingEngine& sounds() { return const_cast<battlesound::RecordingEngine&>(runner->sounds()); }
    static const std::vector<std::string>& senders() { return RecordingOnlineSenders::shared()->calls(); }

    // A walker from its table row (with its skeleton) at x on the walking line.
    MonsterBase* walker(float x) { return place<MonsterBase>(kWalker, x); }

    // A monster of the kind with the walker's stats but no skeleton, at x on the walking line.
    template <class T> T* standIn(float x)
    {
        T* monster = T::create();
        EXPECT_NE(monster, nullptr);
        MonsterInfoDTO* r = monstertest::row(kWalker);
        monstertest::setStatsFromRow(monster, r);
        monster->setScale(r->getMonsterScale());
        monster->setPosition(e2d::Vec2(x, field->monsterPointPos.y));
        monster->isMoveStopped = true;
        monster->setState(MonsterBase::kStateWalking);
        field->addChild(monster, 500);
        battle->getMonsterArray()->addObject(monster);
        held.emplace_back(monster);
        return monster;
    }

    // The centre of the monster's hit rectangle, in the play field's space.
    e2d::Vec2 bodyCentre(MonsterBase* monster) const
    {
        const float s = monster->getScaleY();
        e2d::Vec2 at = monster->convertToWorldSpace(monster->hitZone->getPosition());
        at.y += monster->hitZone->getContentSize().height * s * 0.5f;
        return field->convertToNodeSpace(at);
    }
    // Beside the monster's hit rectangle: the body box misses it, the area box reaches it.
    e2d::Vec2 besideBody(MonsterBase* monster) const
    {
        const float halfWidth = monster->hitZone->getContentSize().width * monster->getScaleY() * 0.5f;
        return bodyCentre(monster) + e2d::Vec2(halfWidth + 40.0f, 0.0f);
    }

    // Puts the projectile on the play field at the place and into the battle's list; the test
    // holds it until its end, so a removed one can still be looked at.
    template <class Ball> Ball* shoot(Ball* ball, e2d::Vec2 at)
    {
        EXPECT_NE(ball, nullptr);
        shots.emplace_back(ball);
        field->addChild(ball, 10);
        ball->setPosition(at);
        ball->setOnGroundOffSetY(0.0f);
        battle->getCannonBallArray()->addObject(ball);
        return ball;
    }

    // Takes every projectile and monster off the field and out of the battle's lists.
    void clearBattle()
    {
        for (e2d::__Array* list : {battle->getCannonBallArray(), battle->getMonsterArray()}) {
            for (ssize_t i = 0; i < list->count(); ++i)
                if (auto* node = dynamic_cast<e2d::Node*>(list->getObjectAtIndex(i)))
                    node->removeFromParentAndCleanup(true);
            list->removeAllObjects();
        }
    }

    bool listed(CannonBall* ball) const { return battle->getCannonBallArray()->containsObject(ball); }

    // The values reported for the task, in order.
    std::vector<float> reports(int udid) const
    {
        std::vector<float> out;
        for (const auto& [task, value] : tasks)
            if (task == udid)
                out.push_back(value);
        return out;
    }

    // Children of the parent added since `before` children were counted.
    static int added(e2d::Node* parent, ssize_t before)
    {
        return static_cast<int>(parent->getChildrenCount() - before);
    }

    std::vector<e2d::RefPtr<CannonBall>> shots;
};

} // namespace hitstest
