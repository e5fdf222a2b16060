#pragma once
// HitField: what one frame's hit pass knows of the battle's monsters. Each monster's kind is
// read once in its life, its world hit boxes once a frame (again only when a watched node
// moved), and the monsters are ordered by the left edge of their boxes, so a projectile meets
// only the monsters its boxes reach on x, in the order of the battle's list. The walk follows
// the list as it is when a rule changed it meanwhile.
#include <cstdint>
#include <functional>
#include <sys/types.h>
#include <vector>

#include "math/Rect.h"

namespace e2d {
class Node;
class __Array;
}
class CannonBall;
class GameScene;
class Ground;
class MonsterBase;
class MonsterBoss_Ship;

// The projectile kinds the hit rules tell apart; Plain is every other kind.
enum class ShotKind : std::int8_t {
    Plain,
    Stone,
    Tree,
    TreeForm,
    Frozen,
    IceSlow,
    MCatapult,
    Missiles,
    Catapult,
    MonsterBomb,
    HitFly,
    Arrow,
    Sting,
    Lurker,
    Laser,
    Chick,
    Magma,
    VolcannoFire,
    Fire,
    Mine,
    MineBall,
    Snow,
    SnowBall,
    Shrapnel,
    Big,
    OnWater,
};

// The monster kinds the hit rules tell apart; Other is every other kind.
enum class MonsterKind : std::int8_t {
    Other,
    Boss,
    Boss3,
    FireMan,
    BossShip,
    Ice,
    Ship,
    SnowBallBoss,
    Charge,
    Bomb1,
};

ShotKind shotKindOf(CannonBall* ball);
MonsterKind monsterKindOf(const MonsterBase* monster);
// The bosses the hit rules treat apart: the generic boss, the third boss, the fire boss and
// the boss ship.
bool isHitRuleBossKind(MonsterKind kind);

// The world boxes of the monsters' hit tests: a monster's body; the box it takes of a node (a
// projectile's body box, or the node itself); the boss ship's body and hull, the box it takes
// of a projectile (the projectile itself), and which of the two that box touches (1 the body,
// 2 the hull, 0 neither).
e2d::Rect monsterHitBox(const MonsterBase* monster);
e2d::Rect shotHitBox(e2d::Node* node);
void shipHitBoxes(const MonsterBoss_Ship* ship, e2d::Rect& body, e2d::Rect& hull);
e2d::Rect shipShotBox(CannonBall* ball);
int shipHitType(const e2d::Rect& shot, const e2d::Rect& body, const e2d::Rect& hull);
// Widens [minX, maxX] to a box's x extent whatever the sign of its width; false for a box
// with no finite extent.
bool widenReach(const e2d::Rect& box, float& minX, float& maxX);

// One projectile's world boxes as the monsters' hit tests take them.
struct ShotBoxes {
    // The body box (the projectile's own box when it has none): what a monster's hit test takes.
    e2d::Rect shot;
    // The area box of splash hits; none without one.
    bool hasRange = false;
    e2d::Rect range;
    // The projectile itself, which the boss ship's hull test takes.
    e2d::Rect own;
};

class HitField {
public:
    explicit HitField(GameScene* battle);
    ~HitField();
    HitField(const HitField&) = delete;
    HitField& operator=(const HitField&) = delete;

    // A projectile's walks begin: what was taken of the one before is forgotten.
    void beginShot();
    // The projectile's boxes, taken again only when a watched node moved since the last time.
    const ShotBoxes& shotBoxes(CannonBall* ball);
    // Whether the projectile is on the ground line (the ground's own test), taken once a
    // projectile unless its boxes, the ground or its offset changed.
    bool grounded(CannonBall* ball);

    // The kind of the monster a walk handed with this index.
    MonsterKind kindOf(int index) const { return _entries[static_cast<size_t>(index)].kind; }
    // That monster's own hit box against a box, as its hit test decides.
    bool touches(int index, const e2d::Rect& box);
    // That boss ship's body (hit type 1) or hull (2) against the projectile itself; 0 for neither.
    int shipTouch(int index, const e2d::Rect& own);

    // The x range a walk's projectile reaches: false for a projectile that meets every monster.
    using Reach = std::function<bool(float& minX, float& maxX)>;
    // Calls visit(index, monster) for each monster of the battle's list, in its order, whose
    // boxes may be within the reach on x, then for those a rule appended meanwhile. The index
    // names the monster for kindOf, touches and shipTouch; it is -1 for an appended monster and
    // once a visit changed the list otherwise, when the walk goes on over the list as it then
    // is (the caller tests such a monster itself).
    void walk(const Reach& reach, const std::function<void(int, MonsterBase*)>& visit);

    // With this set every walk hands every monster of the list with -1, keeping nothing: the
    // plain walk the kept boxes and the order on x must agree with (tests compare the two).
    static void setPlainWalks(bool plain);

private:
    struct Entry {
        MonsterBase* monster = nullptr;
        e2d::Node* zone = nullptr;
        e2d::Node* hull = nullptr;
        MonsterKind kind = MonsterKind::Other;
        e2d::Rect body;
        e2d::Rect shipBody;
        e2d::Rect shipHull;
        float minX = 0.0f;
        float maxX = 0.0f;
        // A box with no order on x (not a number, or endless): within every reach.
        bool anywhere = false;
        std::uint64_t count = 0;
    };

    // Takes the list again when it changed, the moved monsters' boxes and the order when a
    // watched monster moved.
    void refresh();
    bool sameList() const;
    // Whether the visit of the entry at index took a monster out of the list.
    bool changedAt(int index) const;
    void measure(Entry& entry);
    bool stale(const Entry& entry) const;
    void sortByLeftEdge();
    void candidates(const Reach& reach, int from, std::vector<int>& out);

    // The entry list of the field before, kept empty with its room for the next one.
    static std::vector<Entry>& spareEntries();

    GameScene* _battle;
    e2d::__Array* _monsters;
    std::vector<Entry> _entries;
    // The list's length when taken; it holds something other than a monster at
    // _entries.size() when _stopsEarly (a walk stops there).
    ssize_t _listCount = 0;
    bool _stopsEarly = false;
    bool _taken = false;
    // Entry indices by left edge and those edges, the widest box, the boxes within every reach.
    std::vector<int> _byLeft;
    std::vector<float> _lefts;
    float _widest = 0.0f;
    std::vector<int> _anywhere;
    bool _sorted = false;
    std::uint64_t _sortedCount = 0;
    // The counts the last candidates were chosen at.
    std::uint64_t _chosenMonsterCount = 0;
    std::uint64_t _chosenShotCount = 0;

    CannonBall* _ball = nullptr;
    e2d::Node* _shotBody = nullptr;
    e2d::Node* _shotRange = nullptr;
    ShotBoxes _shotBoxes;
    std::uint64_t _shotCount = 0;
    bool _groundTaken = false;
    bool _grounded = false;
    CannonBall* _groundBall = nullptr;
    Ground* _ground = nullptr;
    e2d::Node* _groundBody = nullptr;
    float _groundOffset = 0.0f;
    std::uint64_t _groundCount = 0;
};
