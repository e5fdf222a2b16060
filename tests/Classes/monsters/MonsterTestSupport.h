#pragma once
// A director on a 1136 x 640 view with a running scene, the game tables, and set-up of a
// monster from its own monster-table row, as the battle gives it.
#include <string>

#include "2d/Scene.h"
#include "base/LegacyDictionary.h"
#include "data/GameConfig.h"
#include "data/MonsterConfig.h"
#include "harness/ScreenFixture.h"
#include "monsters/MonsterBase.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"

namespace monstertest {

inline MonsterInfoDTO* row(int id)
{
    auto* table = GameConfig::getInstance()->getMonsterDtoDic();
    return dynamic_cast<MonsterInfoDTO*>(table->objectForKey(std::to_string(id)));
}

// The row's stats only, without the skeleton.
inline void setStatsFromRow(MonsterBase* monster, MonsterInfoDTO* r)
{
    monster->setMonsterProperty(r->getMonsterBaseSpeed(), r->getMonsterBlood(), r->getMonsterID(), r->getMonsterType(),
        r->getMonsterIsAirForce(), r->getMonsterBodyScale(), r->getmonsterHitSize(), r->getMonsterStiffTimer(),
        r->getMonsterBodyWidth(), r->getMonsterBodyHeight(), r->getMonsterBodyProportion(), r->getIsCanOvergo(),
        r->getMonsterHitZonePos(), r->getIsCanHitFly(), r->getIsCanFear(), r->getMonsterAddCannonEnergy(),
        r->getAirforceFloatSpeed(), r->getAirforceFloatAmplitude());
}

inline void setUpFromRow(MonsterBase* monster, MonsterInfoDTO* r)
{
    setStatsFromRow(monster, r);
    monster->setSpriterAnimate(r->getMonsterActionFireName()->getCString(), r->getMonsterPNGFileName()->getCString(),
        r->getMonsterAnimationBaseScale(), r->getMonsterSkinFileName());
}

// The name of the animation current on track 0, or "" when there is none.
inline std::string current(MonsterBase* monster)
{
    skel::SkeletonAnimation* s = monster->getMonsterSkeleton();
    const skel::TrackEntry* e = s ? s->getCurrent(0) : nullptr;
    return e && e->animation ? e->animation->name : std::string();
}

class MonsterScreen : public e2dtest::ScreenFixture {
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        attachView(1136, 640);
        GameConfig::getInstance();
        GameRandom::getInstance()->seed(7);
        scene = e2d::Scene::create();
        director->runWithScene(scene);
        frame();
    }

    void TearDown() override
    {
        GameRandom::getInstance()->clearScript();
        ScreenFixture::TearDown();
    }

    // One frame a sixtieth of a second after the last.
    void frame(long micros = 16667)
    {
        advance(micros);
        director->mainLoop();
    }

    // A monster of the kind set up from the row and put on the scene.
    template <class T> T* spawn(int id)
    {
        T* monster = T::create();
        setUpFromRow(monster, row(id));
        scene->addChild(monster);
        return monster;
    }

    e2d::Scene* scene = nullptr;
};

} // namespace monstertest
