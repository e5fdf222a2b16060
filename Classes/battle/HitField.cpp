/*
 * Works out which monsters a projectile may touch, without testing each monster against each shot.
 * walk() keeps a snapshot of the battle's monster list with measured world boxes, sorts it by left
 * edge and visits, in list order, those whose horizontal span meets the caller's reach.
 * Measurements hold while the geometry watch's counts stand still; a move, a swapped hit zone or a
 * changed list has them taken again. beginShot() must come before each new projectile. With
 * setPlainWalks() the filtering and the kept ground results are bypassed.
 */
#include "battle/HitField.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>
#include <utility>

#include "2d/GeometryWatch.h"
#include "base/LegacyArray.h"
#include "battle/BulletMine.h"
#include "battle/BulletStone.h"
#include "battle/CannonShells.h"
#include "battle/GameScene.h"
#include "battle/HazardBullets.h"
#include "battle/PiercingBullets.h"
#include "battle/PlayLayer.h"
#include "battle/SnowBullets.h"
#include "maps/Chapter_2_Ice.h"
#include "monsters/MonsterBomb1.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "monsters/MonsterCharge.h"
#include "monsters/MonsterShip.h"
#include "toolkit/NodeSupport.h"
#include "toolkit/TypeFacts.h"

namespace {

// The groups of watched nodes: the monsters' boxes, the projectiles' and the ground's.
constexpr int kMonsterGroup = 0;
// The ground is watched under this group too, so a move of either the projectile or the ground
// ends a kept grounded() result.
constexpr int kShotGroup = 1;

// Shared by all fields: while true, walk() visits the list unfiltered and grounded() asks the
// ground afresh each time.
bool s_plainHitWalks = false;

template <class Kind> bool isA(e2d::Ref* object) { return dynamic_cast<Kind*>(object) != nullptr; }

// The kinds by class: each kind's class derives from the projectile or the monster base alone
// (the second boat from the first), so a type matches one row at most.
using KindTest = bool (*)(e2d::Ref*);
const std::pair<KindTest, ShotKind> kShotKinds[] = {
    {isA<BulletStone>, ShotKind::Stone},
    {isA<BulletTree>, ShotKind::Tree},
    {isA<BulletTreeForm>, ShotKind::TreeForm},
    {isA<BulletFrozen>, ShotKind::Frozen},
    {isA<BulletIceSlow>, ShotKind::IceSlow},
    {isA<BulletMCatapult>, ShotKind::MCatapult},
    {isA<BulletMissiles>, ShotKind::Missiles},
    {isA<BulletCatapult>, ShotKind::Catapult},
    {isA<BulletMonsterBomb>, ShotKind::MonsterBomb},
    {isA<BulletHitFly>, ShotKind::HitFly},
    {isA<BulletArrow>, ShotKind::Arrow},
    {isA<BulletSting>, ShotKind::Sting},
    {isA<BulletLurker>, ShotKind::Lurker},
    {isA<BulletLaser>, ShotKind::Laser},
    {isA<BulletChick>, ShotKind::Chick},
    {isA<BulletMagma>, ShotKind::Magma},
    {isA<BulletVolcannoFire>, ShotKind::VolcannoFire},
    {isA<BulletFire>, ShotKind::Fire},
    {isA<BulletMine>, ShotKind::Mine},
    {isA<BulletMineBall>, ShotKind::MineBall},
    {isA<BulletSnow>, ShotKind::Snow},
    {isA<BulletSnowBall>, ShotKind::SnowBall},
    {isA<BulletShrapnel>, ShotKind::Shrapnel},
    {isA<BulletBig>, ShotKind::Big},
    {isA<BulletOnWater>, ShotKind::OnWater},
};
const std::pair<KindTest, MonsterKind> kMonsterKinds[] = {
    {isA<MonsterBoss>, MonsterKind::Boss},
    {isA<MonsterBoss_3>, MonsterKind::Boss3},
    {isA<MonsterBoss_FireMan>, MonsterKind::FireMan},
    {isA<MonsterBoss_Ship>, MonsterKind::BossShip},
    {isA<Chapter_2_Ice>, MonsterKind::Ice},
    {isA<MonsterShip>, MonsterKind::Ship},
    {isA<MonsterBoss_SnowBall>, MonsterKind::SnowBallBoss},
    {isA<MonsterCharge>, MonsterKind::Charge},
    {isA<MonsterBomb1>, MonsterKind::Bomb1},
};

// The answer depends on the object's class alone, so it can be looked up by type. A projectile
// without a row in the table is Plain.
ShotKind classifyShot(CannonBall* ball)
{
    for (const auto& [test, kind] : kShotKinds) {
        if (test(ball))
            return kind;
    }
    return ShotKind::Plain;
}

MonsterKind classifyMonster(const MonsterBase* monster)
{
    // The tests take a non-const pointer but do no more than cast it, so dropping const here
    // changes nothing in the monster.
    for (const auto& [test, kind] : kMonsterKinds) {
        if (test(const_cast<MonsterBase*>(monster)))
            return kind;
    }
    return MonsterKind::Other;
}

// The node and every node above it join the group, so a move of any of them is seen.
void watchChain(e2d::Node* node, int group)
{
    // A world position depends on each ancestor, so watching the node alone would miss a scrolled
    // or moved parent.
    for (; node; node = node->getParent())
        e2d::geometrywatch::watch(node, group);
}

} // namespace

bool widenReach(const e2d::Rect& box, float& minX, float& maxX)
{
    const float a = box.getMinX();
    const float b = box.getMaxX();
    // A box with an edge that is not finite leaves the range as it was, and the caller learns that
    // the range does not cover it.
    if (!std::isfinite(a) || !std::isfinite(b))
        return false;
    // Both edges go into both comparisons because a negative width swaps them: x = 100 with width
    // -40 widens the range to 60..100.
    minX = std::min(minX, std::min(a, b));
    maxX = std::max(maxX, std::max(a, b));
    return true;
}

namespace {

// Also false for a range nothing has widened yet, which still runs from plus to minus infinity.
bool ordered(float minX, float maxX) { return std::isfinite(minX) && std::isfinite(maxX) && minX <= maxX; }

} // namespace

ShotKind shotKindOf(CannonBall* ball) { return typefacts::byType<ShotKind, classifyShot>(ball); }

MonsterKind monsterKindOf(const MonsterBase* monster)
{
    return typefacts::byType<MonsterKind, classifyMonster>(monster);
}

bool isHitRuleBossKind(MonsterKind kind)
{
    return kind == MonsterKind::Boss || kind == MonsterKind::Boss3 || kind == MonsterKind::FireMan ||
        kind == MonsterKind::BossShip;
}

// ---- the boxes ----

e2d::Rect monsterHitBox(const MonsterBase* monster)
{
    // The horizontal scale carries the facing sign, so the vertical one sizes both ways.
    const float s = monster->getScaleY();
    // The zone's position marks the bottom centre of the box. With the point at x = 200, a zone 60
    // wide and a scale of 0.5, the box runs from 185 to 215.
    if (e2d::Node* zone = monster->hitZone) {
        const e2d::Vec2 h = monster->convertToWorldSpace(zone->getPosition());
        const e2d::Size z = zone->getContentSize();
        return e2d::Rect(h.x - z.width * 0.5f * s, h.y, z.width * s, z.height * s);
    }
    const e2d::Vec2 m = nodes::worldPosition(monster);
    const e2d::Size c = monster->getContentSize();
    return e2d::Rect(m.x - c.width * 0.5f * s, m.y, c.width * s, c.height * s);
}

e2d::Rect shotHitBox(e2d::Node* node)
{
    // A projectile with a body box is tested by that box.
    auto* ball = dynamic_cast<CannonBall*>(node);
    // A node that is not a projectile, such as a range box, is measured by itself. The box is
    // centred on the world position and uses the content size without scale.
    e2d::Node* box = ball ? ball->bodyBox() : nullptr;
    const e2d::Vec2 at = nodes::worldPosition(box ? box : node);
    const e2d::Size size = (box ? box : node)->getContentSize();
    return e2d::Rect(at.x - size.width / 2.0f, at.y - size.height / 2.0f, size.width, size.height);
}

// The body box is centred on its node's x, whereas the hull box starts at its sprite's x; both
// rise from y. The ship must have its frameSprite.
void shipHitBoxes(const MonsterBoss_Ship* ship, e2d::Rect& body, e2d::Rect& hull)
{
    const float s = ship->getScaleY();
    const e2d::Node* bodyNode = ship->hitZone ? ship->hitZone : ship;
    const e2d::Vec2 p = nodes::worldPosition(bodyNode);
    const e2d::Size bodySize = bodyNode->getContentSize();
    body = e2d::Rect(p.x - 0.5f * bodySize.width * s, p.y, bodySize.width * s, bodySize.height * s);

    const e2d::Vec2 f = nodes::worldPosition(ship->frameSprite);
    const e2d::Size hullSize = ship->frameSprite->getContentSize();
    hull = e2d::Rect(f.x, f.y, hullSize.width * s, hullSize.height * s);
}

// Uses the projectile's own size even if it has a body box, so it can differ from shotHitBox.
e2d::Rect shipShotBox(CannonBall* ball)
{
    const e2d::Vec2 b = nodes::worldPosition(ball);
    const e2d::Size size = ball->getContentSize();
    return e2d::Rect(b.x - size.width / 2.0f, b.y - size.height / 2.0f, size.width, size.height);
}

int shipHitType(const e2d::Rect& shot, const e2d::Rect& body, const e2d::Rect& hull)
{
    // The body is asked first, so a shot that touches both body and hull counts as 1.
    if (shot.intersectsRect(body))
        return 1;
    if (shot.intersectsRect(hull))
        return 2;
    return 0;
}

// ---- the field ----

// A field lives one frame. Its entries, some 20 KB at 200 monsters, made anew each frame, were a
// request large enough that the allocator first consolidated all the small blocks the frame freed.
std::vector<HitField::Entry>& HitField::spareEntries()
{
    static std::vector<Entry> spare;
    return spare;
}

HitField::HitField(GameScene* battle)
    : _battle(battle)
    , _monsters(battle ? battle->getMonsterArray() : nullptr)
{
    // The spare list comes in empty but with its capacity. A second field alive at the same time
    // would find no spare and simply allocate its own.
    _entries.swap(spareEntries());
    e2d::geometrywatch::open();
}

HitField::~HitField()
{
    // Emptied before it is handed back, so no monster pointer outlives the frame in the static
    // list.
    _entries.clear();
    spareEntries().swap(_entries);
    // Pairs with the open() in the constructor.
    e2d::geometrywatch::close();
}

void HitField::beginShot()
{
    // Kept results are matched by address, and a new projectile may get the address of a freed
    // one. Forgetting both here stops it from inheriting old boxes.
    _ball = nullptr;
    _groundTaken = false;
}

// ---- the projectile ----

const ShotBoxes& HitField::shotBoxes(CannonBall* ball)
{
    e2d::Node* body = ball->bodyBox();
    e2d::Node* range = ball->rangeBox();
    // The box pointers are compared as well as the count, as a projectile can be given another
    // box.
    if (ball == _ball && _shotCount == e2d::geometrywatch::count(kShotGroup) && body == _shotBody &&
        range == _shotRange)
        return _shotBoxes;
    watchChain(ball, kShotGroup);
    if (body)
        e2d::geometrywatch::watch(body, kShotGroup);
    if (range)
        e2d::geometrywatch::watch(range, kShotGroup);
    _ball = ball;
    _shotBody = body;
    _shotRange = range;
    _shotBoxes.shot = shotHitBox(ball);
    _shotBoxes.hasRange = range != nullptr;
    // Without a range box the rectangle is empty; callers tell the cases apart by hasRange.
    _shotBoxes.range = range ? shotHitBox(range) : e2d::Rect();
    _shotBoxes.own = shipShotBox(ball);
    // Taken last, so the count stands for the boxes just measured.
    _shotCount = e2d::geometrywatch::count(kShotGroup);
    return _shotBoxes;
}

bool HitField::grounded(CannonBall* ball)
{
    Ground* ground = _battle ? _battle->getGround() : nullptr;
    if (!ground)
        return false;
    if (s_plainHitWalks)
        return ground->isHit(ball);
    // The ground offset is a plain number the watch does not cover, so it is compared by value.
    // _groundTaken guards the first call, when there is no result to reuse.
    if (_groundTaken && ball == _groundBall && ground == _ground &&
        _groundCount == e2d::geometrywatch::count(kShotGroup) && _groundOffset == ball->getOnGroundOffSetY() &&
        ball->bodyBox() == _groundBody)
        return _grounded;
    watchChain(ball, kShotGroup);
    if (ball->bodyBox())
        e2d::geometrywatch::watch(ball->bodyBox(), kShotGroup);
    e2d::geometrywatch::watch(ground, kShotGroup);
    _grounded = ground->isHit(ball);
    _groundTaken = true;
    _groundBall = ball;
    _ground = ground;
    _groundBody = ball->bodyBox();
    _groundOffset = ball->getOnGroundOffSetY();
    _groundCount = e2d::geometrywatch::count(kShotGroup);
    return _grounded;
}

// ---- the monsters ----

void HitField::measure(Entry& entry)
{
    MonsterBase* monster = entry.monster;
    watchChain(monster, kMonsterGroup);
    // Remembered so that stale() notices when the monster gets another zone or loses it.
    entry.zone = monster->hitZone;
    if (entry.zone)
        e2d::geometrywatch::watch(entry.zone, kMonsterGroup);
    entry.body = monsterHitBox(monster);
    // Starts inside out, so the first finite box sets both ends.
    float minX = INFINITY;
    float maxX = -INFINITY;
    bool bounded = widenReach(entry.body, minX, maxX);
    entry.hull = nullptr;
    // A ship can be hit on its hull away from its body, so its span must cover all three boxes or
    // candidates() would pass it over.
    if (entry.kind == MonsterKind::BossShip) {
        auto* ship = static_cast<MonsterBoss_Ship*>(monster);
        entry.hull = ship->frameSprite;
        if (entry.hull)
            e2d::geometrywatch::watch(entry.hull, kMonsterGroup);
        shipHitBoxes(ship, entry.shipBody, entry.shipHull);
        // widenReach stands before the &&, so it widens the span even when an earlier box was
        // unbounded.
        bounded = widenReach(entry.shipBody, minX, maxX) && bounded;
        bounded = widenReach(entry.shipHull, minX, maxX) && bounded;
    }
    entry.minX = minX;
    entry.maxX = maxX;
    // A monster whose span cannot be trusted for sorting is offered for any reach instead of being
    // lost.
    entry.anywhere = !bounded || !ordered(minX, maxX);
    entry.count = e2d::geometrywatch::count(kMonsterGroup);
}

bool HitField::stale(const Entry& entry) const
{
    // The count belongs to the whole group: one monster's move outdates each entry measured before
    // it, not just its own.
    return entry.count != e2d::geometrywatch::count(kMonsterGroup) || entry.zone != entry.monster->hitZone ||
        (entry.kind == MonsterKind::BossShip &&
            entry.hull != static_cast<MonsterBoss_Ship*>(entry.monster)->frameSprite);
}

void HitField::sortByLeftEdge()
{
    _byLeft.clear();
    _anywhere.clear();
    _byLeft.reserve(_entries.size());
    _lefts.reserve(_entries.size());
    // The widest span tells candidates() how far to the left of a reach it has to start. Unbounded
    // entries stay out of it, as they would make it useless.
    _widest = 0.0f;
    for (int i = 0; i < static_cast<int>(_entries.size()); ++i) {
        const Entry& entry = _entries[i];
        if (entry.anywhere) {
            _anywhere.push_back(i);
            continue;
        }
        _byLeft.push_back(i);
        _widest = std::max(_widest, entry.maxX - entry.minX);
    }
    std::sort(_byLeft.begin(), _byLeft.end(), [this](int a, int b) {
        // Equal left edges fall back to the list index, which gives the sort a definite order.
        return _entries[a].minX < _entries[b].minX || (_entries[a].minX == _entries[b].minX && a < b);
    });
    _lefts.clear();
    // _lefts runs parallel to _byLeft, so a position found in one is valid in the other.
    for (int i : _byLeft)
        _lefts.push_back(_entries[i].minX);
    _sortedCount = e2d::geometrywatch::count(kMonsterGroup);
    _sorted = true;
}

bool HitField::sameList() const
{
    if (!_monsters)
        return _entries.empty();
    if (_monsters->count() != _listCount)
        return false;
    // Goes over the snapshot, which is shorter than the list when it stopped at an entry that is
    // no monster; the count above covers the full list.
    for (size_t i = 0; i < _entries.size(); ++i) {
        if (_monsters->getObjectAtIndex(static_cast<ssize_t>(i)) != _entries[i].monster)
            return false;
    }
    return true;
}

void HitField::refresh()
{
    // Three outcomes: a changed list is taken anew, an unchanged and still sorted one is left
    // alone, and otherwise the outdated entries are measured and sorted again.
    if (!_taken || !sameList()) {
        _entries.clear();
        _stopsEarly = false;
        _listCount = _monsters ? _monsters->count() : 0;
        // Grown one monster at a time, a new field's list was copied some ten times.
        _entries.reserve(static_cast<size_t>(_listCount));
        for (ssize_t i = 0; i < _listCount; ++i) {
            auto* monster = typefacts::cast<MonsterBase>(_monsters->getObjectAtIndex(i));
            // The snapshot ends at the first entry that is no monster, just where the plain walk
            // returns.
            if (!monster) {
                _stopsEarly = true;
                break;
            }
            Entry entry;
            entry.monster = monster;
            entry.kind = monsterKindOf(monster);
            _entries.push_back(entry);
        }
        for (Entry& entry : _entries)
            measure(entry);
        _taken = true;
        sortByLeftEdge();
        return;
    }
    if (_sorted && _sortedCount == e2d::geometrywatch::count(kMonsterGroup))
        return;
    for (Entry& entry : _entries) {
        if (stale(entry))
            measure(entry);
    }
    sortByLeftEdge();
}

bool HitField::touches(int index, const e2d::Rect& box)
{
    // The index must be one that walk() handed out as 0 or more; -1 marks a monster outside the
    // snapshot and has no entry here.
    Entry& entry = _entries[index];
    if (stale(entry)) {
        measure(entry);
        // A new measurement may break the order by left edge. walk() sees the flag after the visit
        // and sorts again.
        _sorted = false;
    }
    return entry.body.intersectsRect(box);
}

int HitField::shipTouch(int index, const e2d::Rect& own)
{
    Entry& entry = _entries[index];
    if (stale(entry)) {
        measure(entry);
        _sorted = false;
    }
    // The two ship boxes are filled in for the BossShip kind alone, so the index must belong to
    // one.
    return shipHitType(own, entry.shipBody, entry.shipHull);
}

void HitField::candidates(const Reach& reach, int from, std::vector<int>& out)
{
    out.clear();
    // Noted before reach() runs, while the shot's count is noted after it, since reach() may
    // itself measure the projectile. walk() compares both to see whether the choice still holds.
    _chosenMonsterCount = e2d::geometrywatch::count(kMonsterGroup);
    float minX = 0.0f;
    float maxX = 0.0f;
    const bool bounded = reach(minX, maxX);
    _chosenShotCount = e2d::geometrywatch::count(kShotGroup);
    const int count = static_cast<int>(_entries.size());
    // With no usable bounds, each entry from the given index on is offered. Finite spans can still
    // overflow to an infinite width, hence the check on _widest.
    if (!bounded || !ordered(minX, maxX) || !std::isfinite(_widest)) {
        for (int i = from; i < count; ++i)
            out.push_back(i);
        return;
    }
    // A box that reaches minX starts at most the widest box's width before it.
    const auto first = std::lower_bound(_lefts.begin(), _lefts.end(), minX - _widest);
    const auto last = std::upper_bound(_lefts.begin(), _lefts.end(), maxX);
    for (auto it = first; it != last; ++it) {
        const int i = _byLeft[static_cast<size_t>(it - _lefts.begin())];
        // Starting in range is not enough: the monster at 50 is dropped if it ends at 90 and kept
        // if it ends at 120.
        if (i >= from && _entries[static_cast<size_t>(i)].maxX >= minX)
            out.push_back(i);
    }
    for (int i : _anywhere) {
        if (i >= from)
            out.push_back(i);
    }
    // Back into list order, because the rules must meet the monsters in the order a plain walk
    // would.
    std::sort(out.begin(), out.end());
}

bool HitField::changedAt(int index) const
{
    // The rules only append to the list; anything else (a monster taken out, the list
    // emptied) moves its last snapshot entry or the one just visited.
    const ssize_t known = static_cast<ssize_t>(_entries.size());
    // Comes first, as it also keeps the two lookups below inside the list.
    if (_monsters->count() < _listCount)
        return true;
    if (_monsters->getObjectAtIndex(index) != _entries[index].monster)
        return true;
    return known > 0 && _monsters->getObjectAtIndex(known - 1) != _entries[known - 1].monster;
}

void HitField::setPlainWalks(bool plain) { s_plainHitWalks = plain; }

void HitField::walk(const Reach& reach, const std::function<void(int, MonsterBase*)>& visit)
{
    e2d::__Array* monsters = _battle ? _battle->getMonsterArray() : nullptr;
    // The battle may hold another array than at the last walk; the old snapshot then says nothing
    // about it.
    if (monsters != _monsters) {
        _monsters = monsters;
        _taken = false;
    }
    if (!_monsters)
        return;
    if (s_plainHitWalks) {
        // The count is read again at each step, so monsters added by a visit are reached too.
        for (ssize_t i = 0; i < _monsters->count(); ++i) {
            auto* monster = typefacts::cast<MonsterBase>(_monsters->getObjectAtIndex(i));
            if (!monster)
                return;
            visit(-1, monster);
        }
        return;
    }
    refresh();
    std::vector<int> list;
    candidates(reach, 0, list);
    for (size_t k = 0; k < list.size(); ++k) {
        const int index = list[k];
        visit(index, _entries[static_cast<size_t>(index)].monster);
        // Asked right after the visit, before another entry is used: a rule may have removed the
        // monster an entry points to.
        if (changedAt(index)) {
            // The rest of the walk goes over the list as it now is, as a plain walk would.
            _taken = false;
            for (ssize_t i = index + 1; i < _monsters->count(); ++i) {
                auto* monster = typefacts::cast<MonsterBase>(_monsters->getObjectAtIndex(i));
                if (!monster)
                    return;
                visit(-1, monster);
            }
            return;
        }
        // _sorted is false when touches() or shipTouch() measured anew during the visit; the count
        // catches moves that nobody has measured yet.
        const bool monstersMoved = !_sorted || _chosenMonsterCount != e2d::geometrywatch::count(kMonsterGroup);
        if (monstersMoved || _chosenShotCount != e2d::geometrywatch::count(kShotGroup)) {
            // A rule moved a monster or the projectile: the rest is chosen again.
            if (monstersMoved) {
                for (Entry& entry : _entries) {
                    if (stale(entry))
                        measure(entry);
                }
                sortByLeftEdge();
            }
            // Starts after the monster just visited, so none is visited twice, while one that has
            // newly come into reach further on is found.
            candidates(reach, index + 1, list);
            // Wraps round to the largest value, so the loop's ++k brings it to 0, the start of the
            // new list.
            k = static_cast<size_t>(-1);
        }
    }
    // The plain walk would have ended at the entry that is no monster, so what lies behind it is
    // not visited.
    if (_stopsEarly)
        return;
    // Monsters a rule appended come after the known ones, as in a plain walk.
    for (ssize_t i = _listCount; i < _monsters->count(); ++i) {
        auto* monster = typefacts::cast<MonsterBase>(_monsters->getObjectAtIndex(i));
        if (!monster)
            return;
        // Has the next walk take a new snapshot that includes the added monster. Until then it has
        // no entry, so it is visited with -1.
        _taken = false;
        visit(-1, monster);
    }
}
