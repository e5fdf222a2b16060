#pragma once
// What the bosses share: the chosen level's difficulty and the tables chosen by it, a monster
// set up from its table row, a monster thrown out of a skeleton bone onto its flight, the
// entry speed, the blood bar, the marker frame, the one-time speech bubble and the cast cycle
// of their stages. Each boss keeps its own numbers; this is the code they run them through.
#include <functional>
#include <initializer_list>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "math/Vec2.h"

namespace e2d {
class __Array;
class LayerColor;
class Node;
}
class CDBulletFireAction;
class MonsterBase;
class MonsterInfoDTO;
class MonsterThrow;

namespace bosssupport {

// --- Difficulty and tables ---

// The chosen level's difficulty as the level holds it; 0, with a log line naming `who`, when
// no level is chosen (every table then gives its easy values).
int chosenDifficulty(const char* who);

// Values by difficulty: 1 easy, 2 normal, 3 hard; every other difficulty takes the easy ones.
template <class T> struct ByDifficulty {
    T easy;
    T normal;
    T hard;
    const T& pick(int difficulty) const { return difficulty == 2 ? normal : difficulty == 3 ? hard : easy; }
};

using Numbers = std::vector<float>;

// A list of numbers written as a head followed by runs of (count, value).
Numbers numberList(std::initializer_list<float> head, std::initializer_list<std::pair<int, float>> runs = {});
// The numbers as a new autoreleased array of decimal texts ("-1", "4", "2.5"), the form the
// bosses keep their tables in.
e2d::__Array* textArray(const Numbers& values);
// Entry i of such an array as a number; 0 past its end or for an entry that is no text.
float textAt(e2d::__Array* array, ssize_t i);

// The generic boss's throw schedules (31, 30 and 14 entries; the snowball boss keeps the same
// lists) and its blood layers "1", "2", "3".
const ByDifficulty<Numbers>& pushSchedules();
const ByDifficulty<Numbers>& bloodLayers();

// The schedule step every throwing boss takes at a throw: with `wave` below the entry count the
// next delay is entry `wave` and `wave` moves on, the last entry turning into 99999 (so a
// schedule of n entries gives n - 1 throws); true when a throw is due. Past the end nothing is
// thrown and the delay is 99999.
constexpr float kNoMoreThrows = 99999.0f;
bool takeScheduleEntry(e2d::__Array* schedule, int& wave, float& delay);

// --- Rows and the field ---

// The monster-table row of an id; null, with a log line naming `who`, when the table has none.
MonsterInfoDTO* monsterRow(int id, const char* who);
// The row's stats (its own blood and type), as the battle gives a wave monster.
void setStatsFromRow(MonsterBase* monster, const MonsterInfoDTO* row);
// The row's skeleton, animation scale and skin.
void animateFromRow(MonsterBase* monster, const MonsterInfoDTO* row);
// Both, stats first.
void setUpFromRow(MonsterBase* monster, const MonsterInfoDTO* row);
// The spawn point the play field keeps (the map's monsterPoint); zero without a battle.
e2d::Vec2 spawnPoint(e2d::Node* scene);
// A uniform number in [0, 1) from the game's stream.
float fraction();
// The raw draw times 2^-31 in single precision, as the bosses' counts take it: the largest
// raw values round it up to 1 itself.
float fractionToOne();

// --- Bones ---

// The bone's world x and y in the skeleton node's space, and its world rotation; false when
// the monster has no skeleton or its skeleton lacks the bone.
bool boneInSkeleton(const MonsterBase* monster, const char* bone, e2d::Vec2* at, float* rotation = nullptr);
// The same point taken to world space by the skeleton node.
bool boneInWorld(const MonsterBase* monster, const char* bone, e2d::Vec2* at, float* rotation = nullptr);

// --- Throws ---

// How a boss throws one monster out of its skeleton.
struct ThrowSetup {
    int rowId = 0;
    // The bone it leaves from (world position + boneOffset); null throws from the fallback.
    const char* bone = nullptr;
    e2d::Vec2 boneOffset;
    // Turned to 90 - the bone's world rotation when it leaves from the bone.
    bool turnWithBone = true;
    // Without the bone: from the boss's position + fallbackOffset, unturned; or, when false,
    // no throw at all (logged).
    bool fallbackWithoutBone = true;
    e2d::Vec2 fallbackOffset{50.0f, 100.0f};
    // Starts at scale 0.5 and grows to the row's scale over 0.5 s while turning upright over
    // 0.4 s; otherwise it takes the row's scale at once.
    bool growIn = true;
};

// One thrown monster: `refresh` is emptied; the row is looked up and the lane drawn (u); a
// MonsterThrow is set up from the row, added to the boss's parent, placed and scaled by its
// set-up, appended to `monsters` (when given) and `refresh`, given the boss as its Father and the
// local z-order 500 minus its lane offset. Null (logged) for a missing row, a boss off the
// field or, when the set-up says so, a missing bone: nothing is thrown then.
MonsterThrow* throwMonster(
    MonsterBase* boss, e2d::Node* scene, const ThrowSetup& setup, e2d::__Array* monsters, e2d::__Array* refresh);

// A flight of 10 s made with `createAngle` and re-aimed to angle, speed and drift; tag 1.
CDBulletFireAction* throwFlight(float createAngle, float angle, e2d::Vec2 speed, e2d::Vec2 drift);
// Sends a thrown monster on its way: runs `flight`, State 10, invincible, the skeleton's time
// scale x 0.4 and `animation` on track 0.
void launch(MonsterBase* thrown, CDBulletFireAction* flight, const char* animation, bool loop);

// --- The boss on the field ---

// Above `line` the boss rushes at 200 every frame; at or left of it, the first time, Speed
// becomes the product of its factors once (`entered` remembers it).
void entrySpeed(MonsterBase* boss, float line, bool& entered);
// The blood bar at Blood / Maxblood; its background shown exactly while the boss is not
// invincible.
void refreshBar(MonsterBase* boss);
// The bar's background 2.5 body heights up, at `scale`.
void placeBar(MonsterBase* boss, float scale);
// The talk countdown armed: 9 + 5u seconds.
void armTalk(MonsterBase* boss);
// The talk step of a boss whose only bubbles are the hit lines: the countdown falls by dt, and
// once it has run out every bubble is taken off.
void countTalkDown(MonsterBase* boss, float dt);
// The first frame of a boss that walks to a throw schedule: AddSmallTimer takes the schedule's
// entry 0, AddSmallWave 1, the talk countdown armed, the bar placed at `barScale`, the boss
// vulnerable and `walking` looped on track 0.
template <class Boss> void armWalkingBoss(Boss* boss, float barScale, const char* walking)
{
    boss->setAddSmallTimer(textAt(boss->getSmallMonsterArray(), 0));
    boss->setAddSmallWave(1);
    armTalk(boss);
    placeBar(boss, barScale);
    boss->setIsInvincible(false);
    boss->playAnimation(0, walking, true);
}
// The invisible marker rectangle, 1.8 x 1.6 body sizes, centred on the boss as its child.
e2d::LayerColor* addBossFrame(MonsterBase* boss);
// Removes every speech bubble (tag 98).
void removeBubbles(MonsterBase* boss);
// The boss's speech bubble from `file`, replacing any: upright, 2.5 body heights up, hidden
// and removed 2.5 x the skeleton's time scale seconds later. Null (logged) when unreadable.
e2d::Node* showBossBubble(MonsterBase* boss, const char* file);

// --- The cast cycle ---

// What a boss does in the stages of the cycle that walks, pushes (or casts) and throws:
//   0 arm (once) -> 1; 1 walk, talk, count the timer down -> 5 at 0 or below;
//   5 walk one more step -> 6; 6 start the cast animation -> 2;
//   2 and 4 stand (the skeleton's event moves to 3, the animation's end to 1);
//   3 throw or cast -> 4; any other stage does nothing.
// An empty hook does nothing (a boss that stands has no walk).
struct CastCycle {
    std::function<void()> arm;
    std::function<void()> walk;
    std::function<void()> talk;
    std::function<void()> startCast;
    std::function<void()> cast;
};

// One step of the cycle on a boss with Stage and AddSmallTimer pairs.
template <class Boss> void stepCastCycle(Boss* boss, float dt, const CastCycle& cycle)
{
    auto run = [](const std::function<void()>& hook) {
        if (hook)
            hook();
    };
    switch (boss->getStage()) {
    case 0:
        boss->setStage(1);
        run(cycle.arm);
        break;
    case 1:
        run(cycle.walk);
        run(cycle.talk);
        if (boss->getAddSmallTimer() > 0.0f)
            boss->setAddSmallTimer(boss->getAddSmallTimer() - dt);
        else
            boss->setStage(5);
        break;
    case 5:
        run(cycle.walk);
        boss->setStage(6);
        break;
    case 6:
        run(cycle.startCast);
        boss->setStage(2);
        break;
    case 3:
        run(cycle.cast);
        boss->setStage(4);
        break;
    default: break;
    }
}

// --- The end of a battle ---

// Thrown monsters hold their boss as Father and the boss holds them in its arrays: for every
// monster of the battle's list, and every boss it names or is, the boss's lists are emptied
// and each member's Father let go, so nothing of a finished battle keeps another alive.
void releaseThrowLinks(e2d::__Array* battleMonsters);
// A monster leaving the battle lets its boss go (and leaves the generic boss's list).
void leaveFather(MonsterBase* monster);

} // namespace bosssupport
