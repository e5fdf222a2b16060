/*
 * Holds what the bosses share: tables by difficulty, set-up from monster rows, throwing, bars and
 * speech bubbles. For a throw, takeScheduleEntry gives the delay, throwMonster builds and places
 * the monster, and throwFlight with launch sets it moving. A boss's lists hold its thrown monsters
 * while each of these holds the boss as Father, a ring of references that does not free itself.
 * releaseThrowLinks and leaveFather break that ring, so code that adds a link of this kind must be
 * matched there.
 */
#include "monsters/BossSupport.h"

#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/LayerColor.h"
#include "2d/ProgressTimer.h"
#include "base/LegacyDictionary.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "battle/CDBulletFireAction.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/CheckPointDTO.h"
#include "data/GameConfig.h"
#include "data/MonsterConfig.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterBoss_SnowBall.h"
#include "monsters/MonsterThrow.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ScreenSupport.h"

namespace bosssupport {

namespace {

// A missing text stays a null pointer and is not turned into an empty string.
const char* bossText(e2d::__String* value) { return value ? value->getCString() : nullptr; }

// The bar sits inside its background, so moving, scaling or hiding the background acts on both.
e2d::Node* bossBarBackground(MonsterBase* boss) { return boss->bloodBar ? boss->bloodBar->getParent() : nullptr; }

// The two lists a boss holds its thrown monsters in; null where the kind has none.
struct ThrowLists {
    e2d::__Array* monsters = nullptr;
    e2d::__Array* refresh = nullptr;
};

// Each kind is tried by cast. An object of another kind gives two nulls, which releaseList
// accepts, so callers need not know whether they hold a boss.
ThrowLists listsOf(e2d::Ref* object)
{
    if (auto* boss = dynamic_cast<MonsterBoss*>(object))
        return {boss->getMonsterArray(), boss->getRefreshMonsterArray()};
    if (auto* ship = dynamic_cast<MonsterBoss_Ship*>(object))
        return {ship->getMonsterArray(), ship->getRefreshMonsterArray()};
    if (auto* third = dynamic_cast<MonsterBoss_3*>(object))
        return {third->getMonsterArray(), third->getRefreshMonsterArray()};
    if (auto* snow = dynamic_cast<MonsterBoss_SnowBall*>(object))
        return {snow->getMonsterArray(), snow->getRefreshMonsterArray()};
    if (auto* fire = dynamic_cast<MonsterBoss_FireMan*>(object))
        return {fire->getMonsterArray(), fire->getRefreshMonsterArray()};
    return {};
}

void releaseList(e2d::__Array* list)
{
    if (!list)
        return;
    // Emptied before the Fathers go: a Father let go may free the boss that owns the list.
    e2d::RefPtr<e2d::__Array> keep(list);
    // Strong references keep the monsters alive once the list is emptied, as the list may have
    // been their last holder.
    std::vector<e2d::RefPtr<e2d::Ref>> members(list->begin(), list->end());
    list->removeAllObjects();
    for (const auto& member : members)
        if (auto* monster = dynamic_cast<MonsterBase*>(member.get()))
            monster->setFather(nullptr);
}

void releaseBoss(e2d::Ref* boss)
{
    if (!boss)
        return;
    // Emptying the first list can drop the last other reference to the boss; this one keeps the
    // second list valid until it is done too.
    e2d::RefPtr<e2d::Ref> keep(boss);
    const ThrowLists lists = listsOf(boss);
    releaseList(lists.monsters);
    releaseList(lists.refresh);
}

} // namespace

// The number picks an entry from tables such as pushSchedules and bloodLayers; with no level
// chosen, 0 picks the first.
int chosenDifficulty(const char* who)
{
    CheckPointDTO* level = GameConfig::getInstance()->getChoosedDto();
    if (!level) {
        e2d::log("%s: no level is chosen; the easy tables serve", who ? who : "boss");
        return 0;
    }
    return level->getDifficultLevel();
}

// Each run is a count and a value appended after the head: head 5, -1 with the run (3, 4) gives 5,
// -1, 4, 4, 4. Counts must not be negative, since they are converted to an unsigned size.
Numbers numberList(std::initializer_list<float> head, std::initializer_list<std::pair<int, float>> runs)
{
    Numbers out(head);
    for (const auto& run : runs)
        out.insert(out.end(), static_cast<size_t>(run.first), run.second);
    return out;
}

e2d::__Array* textArray(const Numbers& values)
{
    e2d::__Array* array = e2d::__Array::create();
    // The %g format keeps six significant digits, enough for the short numbers used here; textAt
    // turns the text back into a float.
    for (float value : values)
        array->addObject(e2d::__String::createWithFormat("%g", static_cast<double>(value)));
    return array;
}

// A null array, an index out of range and an entry that is not a string all read as 0, which a
// caller cannot tell from a stored 0.
float textAt(e2d::__Array* array, ssize_t i)
{
    if (!array || i < 0 || i >= array->count())
        return 0.0f;
    auto* entry = dynamic_cast<e2d::__String*>(array->getObjectAtIndex(i));
    return entry ? entry->floatValue() : 0.0f;
}

const ByDifficulty<Numbers>& pushSchedules()
{
    // Built once, on the first call, and shared afterwards. The first schedule has 13 written
    // entries, then 13 fours and 5 twos, 31 in all.
    static const ByDifficulty<Numbers> schedules = {
        numberList({5, -1, -1, 0, 0, 10, 0, 15, 0, 0, 6, 0, 0}, {{13, 4}, {5, 2}}),
        numberList({4, 0, 0, 8, 0, 5, 0, 0, 13, 0, 0, 0, 5, 0}, {{10, 4}, {6, 2}}),
        numberList({4, 0, 5, 1, 0, 8, 0, 0, 5, 0, 0, 5, 0, 0}),
    };
    return schedules;
}

const ByDifficulty<Numbers>& bloodLayers()
{
    static const ByDifficulty<Numbers> layers = {{100, 100, 2200}, {100, 100, 7600}, {100, 100, 12000}};
    return layers;
}

// The wave is the index of the next entry and moves on by one per call. With entries 5, 0, 2 the
// calls give 5, then 0, then kNoMoreThrows: taking the last entry still returns true, but its own
// value is replaced by the end mark. Later calls return false and leave the wave as it is.
bool takeScheduleEntry(e2d::__Array* schedule, int& wave, float& delay)
{
    const ssize_t entries = schedule ? schedule->count() : 0;
    if (wave < 0 || wave >= entries) {
        delay = kNoMoreThrows;
        return false;
    }
    delay = textAt(schedule, wave);
    wave += 1;
    if (wave == entries)
        delay = kNoMoreThrows;
    return true;
}

// The table is keyed by the id as decimal text. Null is a normal answer that callers must test;
// the row remains the table's.
MonsterInfoDTO* monsterRow(int id, const char* who)
{
    e2d::__Dictionary* table = GameConfig::getInstance()->getMonsterDtoDic();
    auto* row = table ? dynamic_cast<MonsterInfoDTO*>(table->objectForKey(std::to_string(id))) : nullptr;
    if (!row)
        e2d::log("%s: monster %d has no row in the monster table; it is skipped", who ? who : "boss", id);
    return row;
}

void setStatsFromRow(MonsterBase* monster, const MonsterInfoDTO* row)
{
    // The values are matched by position alone, so their order must follow the parameters of
    // setMonsterProperty exactly.
    monster->setMonsterProperty(row->getMonsterBaseSpeed(), row->getMonsterBlood(), row->getMonsterID(),
        row->getMonsterType(), row->getMonsterIsAirForce(), row->getMonsterBodyScale(), row->getmonsterHitSize(),
        row->getMonsterStiffTimer(), row->getMonsterBodyWidth(), row->getMonsterBodyHeight(),
        row->getMonsterBodyProportion(), row->getIsCanOvergo(), row->getMonsterHitZonePos(), row->getIsCanHitFly(),
        row->getIsCanFear(), row->getMonsterAddCannonEnergy(), row->getAirforceFloatSpeed(),
        row->getAirforceFloatAmplitude());
}

void animateFromRow(MonsterBase* monster, const MonsterInfoDTO* row)
{
    monster->setSpriterAnimate(bossText(row->getMonsterActionFireName()), bossText(row->getMonsterPNGFileName()),
        row->getMonsterAnimationBaseScale(), row->getMonsterSkinFileName());
}

void setUpFromRow(MonsterBase* monster, const MonsterInfoDTO* row)
{
    setStatsFromRow(monster, row);
    animateFromRow(monster, row);
}

// A scene that is not a battle, or a battle without a field, gives the origin.
e2d::Vec2 spawnPoint(e2d::Node* scene)
{
    auto* battle = dynamic_cast<GameScene*>(scene);
    PlayLayer* field = battle ? battle->getGame() : nullptr;
    return field ? field->monsterPointPos : e2d::Vec2::ZERO;
}

float fraction() { return GameRandom::getInstance()->fraction(); }

// Scales an integer draw down to a fraction: 1073741824 gives about 0.5 and 2147483647 about 1.
float fractionToOne() { return static_cast<float>(GameRandom::getInstance()->next()) * 4.656613e-10f; }

// Either output may be null when the caller does not want it, and both stay untouched when the
// bone is not found.
bool boneInSkeleton(const MonsterBase* monster, const char* bone, e2d::Vec2* at, float* rotation)
{
    skel::SkeletonAnimation* skeleton = monster ? monster->getMonsterSkeleton() : nullptr;
    skel::Bone* found = skeleton && bone ? skeleton->findBone(bone) : nullptr;
    if (!found)
        return false;
    if (at)
        *at = e2d::Vec2(found->worldX, found->worldY);
    if (rotation)
        *rotation = found->worldRotation;
    return true;
}

bool boneInWorld(const MonsterBase* monster, const char* bone, e2d::Vec2* at, float* rotation)
{
    e2d::Vec2 local;
    if (!boneInSkeleton(monster, bone, &local, rotation))
        return false;
    // The skeleton needs no test here, because finding the bone has already proved it exists. Just
    // the point is converted; the rotation stays relative to the skeleton.
    if (at)
        *at = monster->getMonsterSkeleton()->convertToWorldSpace(local);
    return true;
}

MonsterThrow* throwMonster(
    MonsterBase* boss, e2d::Node* scene, const ThrowSetup& setup, e2d::__Array* monsters, e2d::__Array* refresh)
{
    // Emptied before anything can fail, so after a failed throw the list is empty and after a good
    // one it holds exactly the new monster.
    if (refresh)
        refresh->removeAllObjects();
    MonsterInfoDTO* row = monsterRow(setup.rowId, "boss throw");
    if (!row)
        return nullptr;
    e2d::Node* field = boss->getParent();
    if (!field) {
        e2d::log("boss %d: not on the field; monster %d is not thrown", boss->getMonsterID(), setup.rowId);
        return nullptr;
    }
    e2d::Vec2 fromBone;
    float boneRotation = 0.0f;
    const bool hasBone = setup.bone && boneInWorld(boss, setup.bone, &fromBone, &boneRotation);
    if (setup.bone && !hasBone) {
        // A missing bone cancels the throw unless the set-up allows the fallback, which starts the
        // monster at the boss plus fallbackOffset.
        if (!setup.fallbackWithoutBone) {
            e2d::log("boss %d: its skeleton has no bone \"%s\"; monster %d is not thrown", boss->getMonsterID(),
                setup.bone, setup.rowId);
            return nullptr;
        }
    }
    // With a range of 100, an offset of -50 and a draw of 0.5 the lane is 0. It serves the drawing
    // order below and is not added to the position.
    const float lane = fraction() * row->getPosOffSetYRan() + row->getPosOffSetY();

    MonsterThrow* thrown = MonsterThrow::create();
    if (!thrown) {
        e2d::log("boss %d: monster %d could not be made", boss->getMonsterID(), setup.rowId);
        return nullptr;
    }
    setUpFromRow(thrown, row);
    field->addChild(thrown);
    thrown->setPosition(boss->getPosition() + setup.fallbackOffset);
    if (hasBone) {
        thrown->setPosition(fromBone + setup.boneOffset);
        // Skeleton angles grow counter-clockwise and node angles clockwise, hence the minus: a
        // bone at 90 leaves the monster upright, one at 30 turns it by 60.
        if (setup.turnWithBone)
            thrown->setRotation(90.0f - boneRotation);
    }
    if (setup.growIn) {
        // Growing also turns the monster back upright within 0.4 s, so a tilt taken from the bone
        // lasts only for the start of the throw.
        thrown->setScale(0.5f);
        thrown->runAction(e2d::Spawn::create(
            e2d::ScaleTo::create(0.5f, row->getMonsterScale()), e2d::RotateTo::create(0.4f, 0.0f), nullptr));
    } else {
        thrown->setScale(row->getMonsterScale());
    }
    if (monsters)
        monsters->addObject(thrown);
    if (refresh)
        refresh->addObject(thrown);
    thrown->setFather(boss);
    // The spawn height less the spawn point: 500 minus the lane offset.
    const float spawnY = spawnPoint(scene).y;
    // A higher lane is drawn further back: lane 30 gives 470, lane -20 gives 520.
    thrown->setLocalZOrder(static_cast<int>(spawnY + 500.0f - (spawnY + lane)));
    return thrown;
}

CDBulletFireAction* throwFlight(float createAngle, float angle, e2d::Vec2 speed, e2d::Vec2 drift)
{
    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, createAngle);
    if (!flight)
        return nullptr;
    flight->resetAction(angle, speed, drift);
    // With this tag the flight can be found or stopped on its monster. A null result from this
    // method is accepted by launch.
    flight->setTag(1);
    return flight;
}

void launch(MonsterBase* thrown, CDBulletFireAction* flight, const char* animation, bool loop)
{
    // Without a flight the monster still gets its state, invincibility and animation, but no
    // motion from here.
    if (flight)
        thrown->runAction(flight);
    thrown->setState(MonsterBase::kStateInAir);
    thrown->setIsInvincible(true);
    // Multiplies the present speed, so a second launch of the same monster would slow it again,
    // from 0.4 to 0.16.
    if (skel::SkeletonAnimation* skeleton = thrown->getMonsterSkeleton())
        skeleton->setTimeScale(skeleton->getTimeScale() * 0.4f);
    thrown->playAnimation(0, animation, loop);
}

// Right of the line the boss runs in at a fixed 200. On the first call at or past the line its
// real speed is worked out from all its factors, and the caller's flag then keeps later calls from
// overwriting speed changes made since.
void entrySpeed(MonsterBase* boss, float line, bool& entered)
{
    if (boss->getPositionX() > line) {
        boss->setSpeed(200.0f);
        return;
    }
    if (entered)
        return;
    entered = true;
    boss->setSpeed(boss->getBaseSpeed() * boss->getAcceleratedScale() * boss->getBulletSlowSpdScale() *
        boss->getFireAcceleratedScale() * static_cast<float>(boss->getMoveDir()));
}

void refreshBar(MonsterBase* boss)
{
    if (!boss->bloodBar)
        return;
    boss->bloodBar->setPercentage(boss->getBlood() / boss->getMaxblood() * 100.0f);
    // The background hides while the boss is invincible and takes the bar with it.
    if (e2d::Node* background = bossBarBackground(boss))
        background->setVisible(!boss->getIsInvincible());
}

void placeBar(MonsterBase* boss, float scale)
{
    if (e2d::Node* background = bossBarBackground(boss)) {
        background->setPosition(e2d::Vec2(0.0f, boss->getMonsterBodyHeight() * 2.5f));
        background->setScale(scale);
    }
}

void armTalk(MonsterBase* boss)
{
    boss->isTalkPending = true;
    // A draw of 0.5 gives 11.5 s; countTalkDown then runs the time down.
    boss->talkTimer = 9.0f + 5.0f * fraction();
}

e2d::LayerColor* addBossFrame(MonsterBase* boss)
{
    e2d::LayerColor* frame = e2d::LayerColor::create(
        e2d::Color4B(255, 0, 0, 128), boss->getMonsterBodyWidth() * 1.8f, boss->getMonsterBodyHeight() * 1.6f);
    if (!frame)
        return nullptr;
    frame->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    // A colour layer is placed by its corner and not by its anchor, so it is shifted left by half
    // its width: a body 100 wide gives a frame of 180 at x -90.
    frame->setPosition(e2d::Vec2(-0.5f * frame->getContentSize().width, 0.0f));
    boss->addChild(frame);
    // The frame starts invisible, whatever alpha its colour was made with.
    frame->setOpacity(0);
    return frame;
}

void removeBubbles(MonsterBase* boss)
{
    // The search by tag returns one child at a time, so it repeats until none is left.
    while (e2d::Node* bubble = boss->getChildByTag(MonsterBase::kTalkTag))
        bubble->removeFromParentAndCleanup(true);
}

void countTalkDown(MonsterBase* boss, float dt)
{
    // Once the time has run out, further calls just clear bubbles; the timer is not set again
    // here.
    if (boss->talkTimer > 0.0f)
        boss->talkTimer -= dt;
    else
        removeBubbles(boss);
}

e2d::Node* showBossBubble(MonsterBase* boss, const char* file)
{
    // Clearing first keeps a boss to one bubble at a time.
    removeBubbles(boss);
    e2d::Node* bubble = screens::openScreenFile(file);
    if (!bubble)
        return nullptr;
    boss->addChild(bubble);
    // Undoes the boss's scale so that the bubble keeps its designed size: a scale of 0.8 gives
    // 1.25. The boss's vertical scale must not be zero.
    bubble->setScale(1.0f / boss->getScaleY());
    bubble->setTag(MonsterBase::kTalkTag);
    bubble->setPosition(e2d::Vec2(0.0f, boss->getMonsterBodyHeight() * 2.5f));
    screens::keepInsideDesignArea(bubble);
    skel::SkeletonAnimation* skeleton = boss->getMonsterSkeleton();
    // The time follows the skeleton's speed factor: 2.5 s at 1.0, but 1.0 s at 0.4.
    const float seconds = 2.5f * (skeleton ? skeleton->getTimeScale() : 1.0f);
    // The callback receives the bubble as its argument and captures nothing, so it does not depend
    // on the boss.
    bubble->runAction(e2d::Sequence::create(e2d::DelayTime::create(seconds), e2d::Hide::create(),
        e2d::CallFuncN::create([](e2d::Node* node) { node->removeFromParentAndCleanup(true); }), nullptr));
    return bubble;
}

void releaseThrowLinks(e2d::__Array* battleMonsters)
{
    if (!battleMonsters)
        return;
    // The strong copies keep each monster alive through the loop, while breaking links may free
    // others or change the battle's own list.
    std::vector<e2d::RefPtr<e2d::Ref>> members(battleMonsters->begin(), battleMonsters->end());
    for (const auto& member : members) {
        auto* monster = dynamic_cast<MonsterBase*>(member.get());
        if (!monster)
            continue;
        releaseBoss(monster);
        // A Father may already have left the battle's list and live on only through its thrown
        // monsters, so it is released through them as well.
        releaseBoss(monster->getFather());
        // Covers a monster that stood in neither of its Father's lists and so kept its link.
        monster->setFather(nullptr);
    }
}

void leaveFather(MonsterBase* monster)
{
    e2d::Ref* father = monster->getFather();
    if (!father)
        return;
    // The list is changed while the link still holds the boss; clearing the Father first could
    // free the boss and its list with it. The caller must hold the monster itself, as the list may
    // give up a reference to it.
    if (auto* boss = dynamic_cast<MonsterBoss*>(father))
        if (e2d::__Array* minions = boss->getMonsterArray())
            minions->removeObject(monster);
    monster->setFather(nullptr);
}

} // namespace bosssupport
