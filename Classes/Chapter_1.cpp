/*
 * Supplies the fire timings, positions and distances of the volcano battlefield. The getters find
 * the chosen level's row by its key and mostly draw a fresh random value from one of its ranges; a
 * level without a row gives 9999. init draws the first waits from ranges of its own and decides
 * whether the level has volcano and ground fire at all. The anchor nodes are bound by name from
 * the scene file and checked once it has loaded.
 */
#include "Chapter_1.h"

#include "2d/Sprite.h"
#include "GameConfig.h"
#include "GameRandom.h"

namespace {

// Stands for "no value" when the level has no row; it lies far above the largest range end in the
// table, 950.
constexpr float kNone = 9999.0f;

// A range [from, to): drawn as from + (to - from) · r.
struct Range {
    float from, to;
};

// One row per level and difficulty. The key's digits are chapter, level and difficulty, so 413 is
// chapter 4, level 1, difficulty 3.
struct VolcanoLevel {
    int key;
    Range volcanoFire, groundFire, groundFirePosX;
    float dirFront;
    Range hitDistance;
};

// Chapter 4, every level and difficulty. Bursts happen on the normal and hard keys only.
const VolcanoLevel kLevels[] = {
    {411, {20, 30}, {0, 8}, {500, 950}, 0.7f, {40, 100}},
    {412, {20, 50}, {5, 10}, {550, 950}, 0.7f, {80, 200}},
    {413, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {421, {20, 30}, {3, 8}, {450, 950}, 0.7f, {40, 100}},
    {422, {20, 40}, {5, 15}, {450, 950}, 0.7f, {80, 200}},
    {423, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {431, {15, 20}, {3, 8}, {400, 900}, 0.9f, {40, 100}},
    {432, {20, 40}, {3, 13}, {450, 950}, 0.8f, {80, 200}},
    {433, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {441, {20, 30}, {3, 8}, {450, 950}, 0.7f, {40, 100}},
    {442, {20, 30}, {3, 10}, {450, 950}, 0.8f, {120, 240}},
    {443, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {451, {20, 30}, {3, 8}, {450, 950}, 0.7f, {40, 100}},
    {452, {20, 30}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {453, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {461, {20, 50}, {3, 13}, {450, 950}, 0.7f, {40, 100}},
    {462, {20, 30}, {1, 6}, {450, 950}, 0.8f, {80, 160}},
    {463, {20, 50}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {471, {20, 30}, {3, 8}, {450, 950}, 0.7f, {40, 100}},
    {472, {20, 30}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {473, {20, 40}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {481, {20, 30}, {3, 8}, {450, 950}, 0.7f, {40, 100}},
    {482, {20, 30}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
    {483, {20, 30}, {3, 8}, {450, 950}, 0.7f, {80, 200}},
};

const VolcanoLevel* chosenLevel(const char* caller)
{
    const int key = GameConfig::getInstance()->chosenLevelKey(caller);
    for (const VolcanoLevel& level : kLevels)
        if (level.key == key)
            return &level;
    // Levels of other chapters have no row and end here, so the getters have to handle null.
    return nullptr;
}

// r = rand() / 2^31, in [0, 1): in double, since a float quotient rounds the top values to 1.
double fraction() { return GameRandom::getInstance()->next() / 2147483648.0; }

// For {20, 30} and r = 0.25 this gives 22.5. The sum is worked out in double and narrowed only at
// the end.
float pick(const Range& range) { return static_cast<float>(range.from + (range.to - range.from) * fraction()); }

} // namespace

Chapter_1::~Chapter_1() = default;

// The same list serves the binding and the check after loading. A new anchor has to be added here,
// with the array size raised in the declaration too.
std::array<scenemembers::Slot, 7> Chapter_1::anchors()
{
    using scenemembers::slot;
    return {slot("cannonPoint", cannonPoint), slot("personPoint", personPoint), slot("monsterPoint", monsterPoint),
        slot("mineSprPoint", mineSprPoint), slot("volcannoFirePoint", volcannoFirePoint), slot("flag", flag),
        slot("backLayer", backLayer)};
}

bool Chapter_1::init()
{
    if (!e2d::Layer::init())
        return false;
    setContentSize(e2d::Size(1136, 852));
    emberTimer = static_cast<float>(fraction());
    const int key = GameConfig::getInstance()->chosenLevelKey("Chapter_1::init");
    bool inTable = false;
    for (const VolcanoLevel& level : kLevels)
        inTable = inTable || level.key == key;
    if (inTable) {
        // The first waits do not come from the table. On 411 the first ground fire wait is drawn
        // from 10 to 15, while getGrountFireTime draws from 0 to 8.
        volcanoTimer = pick(key == 413 ? Range{5, 25} : Range{5, 15});
        groundFireTimer = pick({10, 15});
        hasGroundFire = true;
        // The last digit is the difficulty: 411 leaves remainder 1 and has no volcano fire, 412
        // and 413 have it.
        hasVolcano = key % 10 != 1;
    } else {
        // Without a row both timers are set out of reach and both flags are off.
        volcanoTimer = groundFireTimer = kNone;
        hasVolcano = hasGroundFire = false;
    }
    return true;
}

void Chapter_1::onEnter() { e2d::Node::onEnter(); }

void Chapter_1::onExit() { e2d::Node::onExit(); }

bool Chapter_1::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign("Chapter_1", anchors(), name, node);
}

void Chapter_1::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    // Must wait until loading has finished, because the anchors are assigned one by one while the
    // file is read.
    scenemembers::requireAll("Chapter_1", anchors());
}

// Embers, bursts and ground fire come with the fire-ball and magma projectiles.
void Chapter_1::tick(float, e2d::Node*) { }

void Chapter_1::removeFromParent(e2d::Node* node)
{
    if (node)
        node->removeFromParentAndCleanup(true);
}

float Chapter_1::getVolcanoFireTime()
{
    const VolcanoLevel* level = chosenLevel("Chapter_1::getVolcanoFireTime");
    // Drawn anew on each call, so a caller that needs the same value twice has to keep it.
    return level ? pick(level->volcanoFire) : kNone;
}

float Chapter_1::getGrountFireTime()
{
    const VolcanoLevel* level = chosenLevel("Chapter_1::getGrountFireTime");
    return level ? pick(level->groundFire) : kNone;
}

float Chapter_1::getGroundFirePosX()
{
    const VolcanoLevel* level = chosenLevel("Chapter_1::getGroundFirePosX");
    return level ? pick(level->groundFirePosX) : kNone;
}

float Chapter_1::getGroundFireDirFront()
{
    const VolcanoLevel* level = chosenLevel("Chapter_1::getGroundFireDirFront");
    // Taken from the row as a fixed number, with no random draw.
    return level ? level->dirFront : kNone;
}

float Chapter_1::getGroundFireHitDistance()
{
    const VolcanoLevel* level = chosenLevel("Chapter_1::getGroundFireHitDistance");
    // On 442 this draws from 120 to 240, on 441 from 40 to 100.
    return level ? pick(level->hitDistance) : kNone;
}
