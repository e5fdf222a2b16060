/*
 * Turns a battle's monster and shot lists into trace lines by comparing them with those of the
 * call before. observe takes the present lists, writes a line for what is new, then keeps them in
 * _monsters and _shots for the next call, so it belongs once after each frame. The kept lists hold
 * references: a node that has left can still be read, and its address cannot pass to a new node
 * and hide that one's spawn. Hit and gone lines are written just when _bloodAndLeaving is set.
 */
#include "battle/BattleWatch.h"

#include <algorithm>

#include "base/LegacyArray.h"
#include "battle/BattleTrace.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/GameScene.h"
#include "monsters/MonsterBase.h"

namespace {

// The nodes of the list up to its first empty entry.
std::vector<e2d::RefPtr<e2d::Node>> listedNodes(e2d::__Array* array)
{
    std::vector<e2d::RefPtr<e2d::Node>> out;
    if (!array)
        return out;
    for (ssize_t i = 0; i < array->count(); ++i) {
        // An object that is no node gives null here as an empty entry does, and either ends the
        // list even if later entries are filled.
        auto* node = dynamic_cast<e2d::Node*>(array->getObjectAtIndex(i));
        if (!node)
            break;
        out.emplace_back(node);
    }
    return out;
}

} // namespace

BattleWatch::BattleWatch(const std::string& field, bool bloodAndLeaving)
    : _field(field)
    , _bloodAndLeaving(bloodAndLeaving)
{
}

void BattleWatch::observe(GameScene* battle, battletrace::Writer& trace)
{
    if (!battle)
        return;
    auto line = [&](const char* kind, std::initializer_list<battletrace::Field> fields) {
        if (_field.empty()) {
            trace.line(kind, fields);
            return;
        }
        // The field name goes in front, so with field "left" a line's own fields begin with
        // "field":"left".
        std::vector<battletrace::Field> named{{"field", _field}};
        named.insert(named.end(), fields.begin(), fields.end());
        trace.line(kind, named);
    };

    std::vector<Seen> monsters;
    for (const auto& node : listedNodes(battle->getMonsterArray())) {
        auto* monster = dynamic_cast<MonsterBase*>(node.get());
        if (!monster)
            continue;
        const float blood = monster->getBlood();
        // Matched by address, not by id, so two monsters of one kind stay apart. On the first call
        // nothing is remembered and every listed monster counts as a spawn.
        auto before = std::find_if(
            _monsters.begin(), _monsters.end(), [&](const Seen& seen) { return seen.node.get() == monster; });
        // A hit line gives the blood that is left, not the damage: a fall from 100 to 70 writes
        // 70. Two hits within one frame make one line, and a rise in blood writes none.
        if (before == _monsters.end() && _field.empty())
            line("spawn",
                {{"id", monster->getMonsterID()}, {"udid", monster->getMonsterUDID()}, {"x", monster->getPositionX()},
                    {"y", monster->getPositionY()}});
        else if (before == _monsters.end())
            line("spawn",
                {{"id", monster->getMonsterID()}, {"udid", monster->getMonsterUDID()},
                    {"type", monster->getMonsterType()}, {"vs", monster->getVsState()}, {"x", monster->getPositionX()},
                    {"y", monster->getPositionY()}});
        else if (_bloodAndLeaving && blood < before->blood)
            line("hit",
                {{"id", monster->getMonsterID()}, {"udid", monster->getMonsterUDID()},
                    {"blood", static_cast<double>(blood)}});
        monsters.push_back({node, blood});
    }
    if (_bloodAndLeaving)
        for (const Seen& seen : _monsters) {
            const bool kept = std::any_of(
                monsters.begin(), monsters.end(), [&](const Seen& now) { return now.node.get() == seen.node.get(); });
            // The static_cast holds because a node enters _monsters after passing the MonsterBase
            // cast above.
            auto* monster = static_cast<MonsterBase*>(seen.node.get());
            if (!kept)
                line("gone",
                    {{"id", monster->getMonsterID()}, {"udid", monster->getMonsterUDID()},
                        {"blood", static_cast<double>(monster->getBlood())}});
        }
    _monsters = std::move(monsters);

    std::vector<e2d::RefPtr<e2d::Node>> shots = listedNodes(battle->getCannonBallArray());
    // Read once after the frame, so all shots told in this call carry the cannon's present angle,
    // or 0 without a cannon.
    const double angle = battle->getCannon() ? battle->getCannon()->getAngle() : 0.0;
    // A shot that struck in the frame it was fired is no longer listed: it is seen all the same,
    // and remembered with the listed ones while the battle keeps it among its latest (a field that
    // stops updating keeps them), so that it is told once.
    for (const auto& fired : battle->shotsFiredThisFrame())
        if (std::none_of(shots.begin(), shots.end(), [&](const e2d::RefPtr<e2d::Node>& n) { return n == fired; }))
            shots.push_back(fired);
    for (const auto& node : shots) {
        if (std::any_of(_shots.begin(), _shots.end(), [&](const e2d::RefPtr<e2d::Node>& n) { return n == node; }))
            continue;
        // A listed node that is no CannonBall is still told as a shot, with its tag as the bullet
        // number.
        auto* ball = dynamic_cast<CannonBall*>(node.get());
        line("shot",
            {{"bullet", ball ? ball->getBulletID() : node->getTag()}, {"angle", angle}, {"x", node->getPositionX()},
                {"y", node->getPositionY()}});
    }
    _shots = std::move(shots);
}
