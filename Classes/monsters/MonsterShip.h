#pragma once
// MonsterShip and MonsterShip2: the boats that carry a crew to the shore.
#include "base/LegacyArray.h"
#include "monsters/MonsterBase.h"

class MonsterShip : public MonsterBase {
public:
    static MonsterShip* create();
    // The animated hull.
    static e2d::Sprite* startAnimation();

    MonsterShip() = default;
    // Stops the hull's animation: a boat made and never put on the field would otherwise leave
    // its hull held by the action manager.
    ~MonsterShip() override;
    bool init() override;

    GAME_FIELD(bool, IsLand)
    // Crew entries: two-element arrays of the figure and its crew row.
    MONSTER_FIELD_RETAIN(e2d::__Array*, MonsterArray)

public:
    e2d::Sprite* shipSpr = nullptr; // the hull, a child of the boat

    void addMonsterOnShip();
    void move(float dt, e2d::Node* scene);
    void monsterLandedSelector(e2d::Node* scene);
    void shipDieAddMonsterSelector(e2d::Node* scene);
    // The boat is finished; the argument plays no part.
    void removeShip(e2d::Node* node);
    void pauseSmallMonster(e2d::Node* node);

protected:
    // The two-frame hull of the format's images 1 and 2, looping.
    static e2d::Sprite* hullAnimation(const char* format);
    // The rest of init once the base is set up: the hull and the boat's own defaults.
    void finishInit(e2d::Sprite* hull);

private:
    float hullLeftEdge() const;
    // One crew member leaves: a new monster in the battle where its figure stood.
    MonsterBase* leaveBoat(e2d::__Array* entry, e2d::Node* scene, bool sinking);
    void leaveAll(e2d::Node* scene, bool sinking);
};

class MonsterShip2 : public MonsterShip {
public:
    static MonsterShip2* create();
    static e2d::Sprite* startAnimation();

    MonsterShip2() = default;
    ~MonsterShip2() override = default;
    bool init() override;
};
