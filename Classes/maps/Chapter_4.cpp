/*
 * Binds the ice map's anchors and drops ice blocks on a timer. The chosen level key selects a row
 * of kIceLevels, from which init takes the first delay and the hit count; the later intervals and
 * the drop places are drawn from the same row through the static getters. When the countdown has
 * run out, tick builds a block with the properties of a monster table row, adds it to the play
 * field and to the scene's monster array, and lets it fall.
 */
#include "maps/Chapter_4.h"

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "base/LegacyArray.h"
#include "base/LegacyDictionary.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/GameConfig.h"
#include "data/MonsterConfig.h"
#include "maps/Chapter_2_Ice.h"
#include "toolkit/GameRandom.h"

namespace {

// Returned by both getters when the level key has no row; as an interval it is over two and a half
// hours.
constexpr float kNoIceTime = 9999.0f;

// A range written a + b: drawn as a + b × u.
struct Spread {
    // {5, 30} with a draw of 0.5 gives 5 + 30 × 0.5 = 20; the width is added to the base and is
    // not an upper bound.
    float base, width;
};

// Delays are in seconds. A dropX of {450, 500} puts a block between 450 and 950.
struct IceLevel {
    int key;
    Spread firstDelay, interval;
    int hitCount;
    Spread dropX;
};

// Chapter 3, every level and difficulty.
const IceLevel kIceLevels[] = {
    {311, {10, 20}, {5, 30}, 2, {500, 400}},
    {312, {5, 20}, {5, 34}, 3, {600, 300}},
    {313, {5, 15}, {20, 10}, 3, {400, 500}},
    {321, {10, 5}, {20, 10}, 2, {400, 500}},
    {322, {5, 20}, {20, 20}, 3, {600, 300}},
    {323, {5, 15}, {20, 10}, 3, {600, 300}},
    {331, {35, 15}, {20, 15}, 2, {600, 300}},
    {332, {5, 20}, {20, 10}, 3, {600, 300}},
    {333, {5, 15}, {20, 10}, 3, {400, 500}},
    {341, {10, 5}, {20, 10}, 2, {400, 500}},
    {342, {5, 20}, {20, 10}, 3, {500, 300}},
    {343, {5, 10}, {20, 10}, 3, {400, 450}},
    {351, {5, 10}, {40, 30}, 2, {400, 400}},
    {352, {5, 20}, {5, 15}, 2, {400, 400}},
    {353, {5, 15}, {10, 15}, 2, {400, 500}},
    {361, {10, 5}, {15, 10}, 2, {400, 500}},
    {362, {5, 20}, {2, 36}, 3, {400, 400}},
    {363, {5, 10}, {20, 10}, 3, {400, 300}},
    {371, {10, 5}, {10, 15}, 2, {500, 300}},
    {372, {10, 20}, {2, 40}, 3, {400, 500}},
    {373, {10, 5}, {20, 10}, 3, {400, 500}},
    {381, {10, 20}, {5, 30}, 2, {450, 500}},
    {382, {10, 20}, {0.2f, 46}, 3, {400, 500}},
    {383, {10, 5}, {10, 20}, 3, {400, 500}},
};

// A linear search by key; null means that no ice falls on this level, and callers must test for
// it.
const IceLevel* chosenIceLevel(const char* caller)
{
    const int key = GameConfig::getInstance()->chosenLevelKey(caller);
    for (const IceLevel& level : kIceLevels)
        if (level.key == key)
            return &level;
    return nullptr;
}

// u = rand() × 4.656613e-10 in single precision.
float pickSpread(const Spread& spread) { return spread.base + spread.width * GameRandom::getInstance()->fraction(); }

} // namespace

Chapter_4::~Chapter_4() = default;

std::array<scenemembers::Slot, 6> Chapter_4::anchors()
{
    using scenemembers::slot;
    return {slot("cannonPoint", cannonPoint), slot("personPoint", personPoint), slot("monsterPoint", monsterPoint),
        slot("mineSprPoint", mineSprPoint), slot("flag", flag), slot("backLayer", backLayer)};
}

bool Chapter_4::init()
{
    if (!e2d::Layer::init())
        return false;
    setContentSize(e2d::Size(1136, 852));
    if (const IceLevel* level = chosenIceLevel("Chapter_4::init")) {
        // The delay and the hit count are drawn and read here for the whole battle; only the
        // interval and the place are drawn again for each block.
        hasIceFall = true;
        iceCountdown = pickSpread(level->firstDelay);
        iceHitCount = level->hitCount;
    } else {
        hasIceFall = false;
    }
    return true;
}

void Chapter_4::onEnter() { e2d::Node::onEnter(); }

void Chapter_4::onExit() { e2d::Node::onExit(); }

bool Chapter_4::onAssignSBMemberVariable(e2d::Ref* target, const char* name, e2d::Node* node)
{
    return target == this && scenemembers::assign("Chapter_4", anchors(), name, node);
}

void Chapter_4::onNodeLoadFinished(e2d::Node*, scenebuilder::NodeLoader*)
{
    scenemembers::requireAll("Chapter_4", anchors());
}

void Chapter_4::tick(float dt, e2d::Node* battle)
{
    if (!hasIceFall)
        return;
    // The step that brings the countdown to zero or below still returns, so the block appears on
    // the following step.
    if (iceCountdown > 0.0f) {
        iceCountdown -= dt;
        return;
    }
    // Restarted before the checks below: if a block cannot be made, the next try and its log line
    // wait a full interval instead of coming on every frame.
    iceCountdown = geticeShootTime();

    auto* scene = dynamic_cast<GameScene*>(battle);
    PlayLayer* field = scene ? scene->getGame() : nullptr;
    // The block borrows its speed, blood, size and other monster values from row 84, so a change
    // to that row changes the ice.
    e2d::__Dictionary* rows = GameConfig::getInstance()->getMonsterDtoDic();
    auto* row = rows ? dynamic_cast<MonsterInfoDTO*>(rows->objectForKey("84")) : nullptr;
    if (!field || !row) {
        e2d::log("ice field: %s; no ice falls", field ? "the monster table has no row 84" : "no play field");
        return;
    }
    Chapter_2_Ice* ice = Chapter_2_Ice::create();
    if (!ice)
        return;
    ice->setMonsterProperty(row->getMonsterBaseSpeed(), row->getMonsterBlood(), row->getMonsterID(),
        row->getMonsterType(), row->getMonsterIsAirForce(), row->getMonsterBodyScale(), row->getmonsterHitSize(),
        row->getMonsterStiffTimer(), row->getMonsterBodyWidth(), row->getMonsterBodyHeight(),
        row->getMonsterBodyProportion(), row->getIsCanOvergo(), row->getMonsterHitZonePos(), row->getIsCanHitFly(),
        row->getIsCanFear(), row->getMonsterAddCannonEnergy(), row->getAirforceFloatSpeed(),
        row->getAirforceFloatAmplitude());
    // Replaces the 1 s that init gave; countDownLife counts it down.
    ice->setLiveTimer(10.0f);
    // Both counts start equal and must be set before showHitCountFrame, which builds the picture
    // name from them: a level with 3 hits starts with the 3_3 picture.
    ice->setHitCount(iceHitCount);
    ice->setMaxHitCount(iceHitCount);
    ice->showHitCountFrame();
    // The node that holds the blood bar is hidden, not just the bar, so its other parts vanish
    // too.
    if (ice->bloodBar && ice->bloodBar->getParent())
        ice->bloodBar->getParent()->setVisible(false);

    ice->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    // Drawn once and kept, because the start and the end of the fall must share the same x; a
    // second call would give another value.
    const float x = getIceDropPosX();
    ice->setPosition(e2d::Vec2(x, 1100.0f / e2d::Director::getInstance()->getContentScaleFactor()));
    ice->setScale(row->getMonsterScale());
    const float u = GameRandom::getInstance()->fraction();
    // A larger offset puts the block further back: with offset 20, range 40 and a draw of 0.5, z
    // is 500 - 40 = 460. Only the draw order varies, as the landing height stays at the monsters'
    // line.
    const int z = static_cast<int>(500.0f - (u * row->getPosOffSetYRan() + row->getPosOffSetY()));
    field->addChild(ice, z);
    ice->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.1f),
        e2d::EaseSineIn::create(e2d::MoveTo::create(0.7f, e2d::Vec2(x, field->monsterPointPos.y))),
        e2d::CallFuncN::create(ice, E2D_CALLFUNCN_SELECTOR(Chapter_2_Ice::dropEnd)), nullptr));
    if (scene->getMonsterArray())
        scene->getMonsterArray()->addObject(ice);
    // Holds for the fall of 0.1 + 0.7 = 0.8 s, until dropEnd clears it.
    ice->setIsInvincible(true);
}

float Chapter_4::geticeShootTime()
{
    const IceLevel* level = chosenIceLevel("Chapter_4::geticeShootTime");
    return level ? pickSpread(level->interval) : kNoIceTime;
}

float Chapter_4::getIceDropPosX()
{
    const IceLevel* level = chosenIceLevel("Chapter_4::getIceDropPosX");
    return level ? pickSpread(level->dropX) : kNoIceTime;
}
