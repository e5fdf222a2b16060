/*
 * Sails a ship to the shore while two timetables send out monsters. On each move the deck wizard
 * follows its bone, then the hull's edge is compared with the shore: the walking ship advances
 * until it gets there, and from then on the ground table decides in which slots addSmallMonster
 * throws. The flying table runs from the start, docked or not: stage 1 counts a wait down and
 * stage 3 calls addFlyMonsterSelector. Fliers are handed over through RefreshMonsterArray, which
 * throwMonster also receives. The wizard exists only after setBossFrame has found its row and
 * bone, and move works without it.
 */
#include "monsters/MonsterBoss_Ship.h"

#include <algorithm>
#include <initializer_list>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "base/LegacyString.h"
#include "base/Log.h"
#include "battle/CDBulletFireAction.h"
#include "battle/CannonBall.h"
#include "battle/GameScene.h"
#include "battle/HitField.h"
#include "battle/PlayLayer.h"
#include "data/MonsterConfig.h"
#include "maps/Chapter_3.h"
#include "math/Rect.h"
#include "monsters/BossSupport.h"
#include "monsters/MonsterThrow.h"
#include "monsters/MonsterWizard_1.h"
#include "skel/SkeletonAnimation.h"

namespace {

using bosssupport::ByDifficulty;
using bosssupport::Numbers;

constexpr float kShipEntryLine = 1136.0f;
// An empty slot lasts as long as one with a throw, so the gaps between the listed numbers set the
// rhythm.
constexpr float kShipSlotSeconds = 2.5f;
constexpr int kDeckWizardRow = 90664;
const char* const kDeckWizardBone = "wizardPoint";

// A ground table: `slots` entries numbered from 1, "1" in the listed ones and "0" elsewhere.
Numbers shipSlotTable(int slots, std::initializer_list<int> throws)
{
    // Slots count from 1 and the table from 0, so slot 3 fills index 2. Each listed slot must lie
    // between 1 and the slot count.
    Numbers table(static_cast<size_t>(slots), 0.0f);
    for (int slot : throws)
        table[static_cast<size_t>(slot - 1)] = 1.0f;
    return table;
}

// The first table throws in slots 3, 6 and 8. At 2.5 seconds a slot that is about 7.5, 15 and 20
// seconds after docking, and its 87 slots last about 217 seconds.
const ByDifficulty<Numbers>& shipGroundTables()
{
    static const ByDifficulty<Numbers> tables = {
        shipSlotTable(87, {3, 6, 8, 25, 27, 29, 46, 48, 51, 53, 66, 68, 70, 72, 75, 78, 80, 82, 84, 87}),
        shipSlotTable(72,
            {3, 4, 6, 7, 24, 27, 29, 31, 41, 42, 43, 44, 48, 49, 50, 54, 55, 56, 59, 60, 62, 64, 66, 67, 68, 70, 71,
                72}),
        shipSlotTable(72,
            {1, 2, 4, 6, 7, 13, 17, 18, 20, 29, 30, 31, 32, 41, 42, 43, 44, 49, 50, 54, 55, 56, 59, 60, 62, 64, 66, 67,
                68, 70, 71, 72}),
    };
    return tables;
}

const ByDifficulty<Numbers>& shipFlyingTables()
{
    // Each number is the wait in seconds before a flier. The first table starts with 0, 10, 5: one
    // flier comes almost at once, the next 10 seconds later and the third 5 seconds after that.
    static const ByDifficulty<Numbers> tables = {
        {0, 10, 5, 8, 12, 30, 10, 5, 7, 30, 7, 6, 4, 9, 15, 5, 11, 9, 10, 6, 4, 9, 15},
        {0, 3, 5, 5, 10, 30, 8, 2, 5, 29, 7, 2, 5, 6, 5, 3, 13, 5, 6, 2, 5, 12, 2, 6, 8, 5, 7, 5, 3, 25},
        {5, 3, 5, 3, 7, 8, 3, 5, 5, 3, 3, 25, 10, 4, 3, 8, 2, 5, 2, 3, 8, 2, 25, 6, 3, 2, 8, 4, 11, 5, 2, 5, 3, 25},
    };
    return tables;
}

// The rows of a difficulty: the easy row for any difficulty but 2 and 3.
int shipRowOf(int base, int difficulty)
{
    // Base 2100 gives 2100, 2200 at difficulty 2 and 2300 at difficulty 3; base 2190 gives 2190,
    // 2290 and 2390.
    const int step = difficulty == 2 || difficulty == 3 ? difficulty - 1 : 0;
    return base + 100 * step;
}

e2d::Vec2 shipWorldOf(e2d::Node* node)
{
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// The shore of the water map; null on any other map.
e2d::Node* shipShoreOf(e2d::Node* scene)
{
    // Any failed step ends in null, and move then skips both the approach to the shore and the
    // ground throws; the flying table still runs.
    auto* battle = dynamic_cast<GameScene*>(scene);
    PlayLayer* field = battle ? battle->getGame() : nullptr;
    auto* map = field ? dynamic_cast<Chapter_3*>(field->chapterMap) : nullptr;
    return map ? map->landPoint : nullptr;
}

} // namespace

MonsterBoss_Ship* MonsterBoss_Ship::create() { return finishCreate(new MonsterBoss_Ship()); }

bool MonsterBoss_Ship::init()
{
    if (!MonsterBase::init())
        return false;
    setStage(0);
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    const int difficulty = bosssupport::chosenDifficulty("boss ship");
    setSmallMonsterArray(bosssupport::textArray(shipGroundTables().pick(difficulty)));
    setAddSmallWave(0);
    setAddSmallTimer(kShipSlotSeconds);
    setSmallFlyMonsterArray(bosssupport::textArray(shipFlyingTables().pick(difficulty)));
    setAddFlySmallTimer(0.0f);
    setAddFlySmallWave(0);
    isEntered = false;
    hasTalked = false;

    frameSprite = e2d::Sprite::create("monsterShip1.png");
    if (!frameSprite) {
        // Without its picture the hull has no size: it docks on reaching the shore and is hit on its body only.
        e2d::log("boss ship: the hull frame \"monsterShip1.png\" cannot be loaded");
        frameSprite = e2d::Sprite::create();
    }
    addChild(frameSprite);
    frameSprite->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    frameSprite->setPosition(e2d::Vec2(100.0f, -30.0f));
    // Hidden, but its size still counts: move reads the hull's width from it.
    frameSprite->setVisible(false);

    setFather(nullptr);
    setBlood(1.0f);
    setIsInvincible(false);
    setIsLand(false);
    setMonsterArray(e2d::__Array::create());
    setRefreshMonsterArray(e2d::__Array::create());
    deckWizard = nullptr;
    return true;
}

MonsterBoss_Ship::~MonsterBoss_Ship()
{
    setFather(nullptr);
    setMonsterArray(nullptr);
    setRefreshMonsterArray(nullptr);
    setSmallMonsterArray(nullptr);
    setSmallFlyMonsterArray(nullptr);
}

void MonsterBoss_Ship::setBossFrame(e2d::Node* /*scene*/)
{
    MonsterInfoDTO* row = bosssupport::monsterRow(kDeckWizardRow, "boss ship");
    e2d::Vec2 at;
    if (!row)
        return;
    skel::SkeletonAnimation* skeleton = getMonsterSkeleton();
    if (!skeleton || !bosssupport::boneInSkeleton(this, kDeckWizardBone, &at)) {
        e2d::log("boss ship: no bone \"%s\" on its skeleton; it sails without its wizard", kDeckWizardBone);
        return;
    }
    MonsterWizard_1* wizard = MonsterWizard_1::create();
    if (!wizard)
        return;
    deckWizard = wizard;
    skeleton->addChild(wizard);
    wizard->setPosition(at);
    bosssupport::setStatsFromRow(wizard, row);
    wizard->setIsInvincible(true);
    if (wizard->bloodBar && wizard->bloodBar->getParent())
        wizard->bloodBar->getParent()->setVisible(false);
    bosssupport::animateFromRow(wizard, row);
    wizard->playAnimation(0, "idle", true);
    wizard->setScale(row->getMonsterScale());
    // The wizard hangs below the ship and takes on its scale, so that scale is divided out: a row
    // scale of 1.2 on a ship at 0.8 becomes 1.5, which shows as 1.2 again. The ship must have its
    // final, nonzero scale before this call.
    wizard->setScale(wizard->getScale() / getScale());
    wizard->isCanCastSelf = false;
    wizard->setIsOnBossShip(true);
    wizard->setChargeTimer(5.0f + 5.0f * bosssupport::fraction());
}

void MonsterBoss_Ship::move(float dt, e2d::Node* scene)
{
    bosssupport::entrySpeed(this, kShipEntryLine, isEntered);

    if (deckWizard) {
        e2d::Vec2 at;
        if (bosssupport::boneInSkeleton(this, kDeckWizardBone, &at))
            deckWizard->setPosition(at);
        deckWizard->move(dt, scene);
    }

    if (e2d::Node* shore = shipShoreOf(scene)) {
        const float land = shipWorldOf(shore).x;
        // A frame 400 wide at scale 0.8 gives 320; with the shore at 300 the ship sails on while
        // its x is at least 620. The last step may carry it past that line by less than one
        // frame's travel.
        const float hull = frameSprite->getContentSize().width * getScaleY();
        const float x = getPositionX();
        if (x - hull >= land) {
            if (getState() == kStateWalking)
                setPositionX(x - getSpeed() * dt);
        } else if (getState() != kStateFinished && getState() != kStateDying) {
            e2d::__Array* slots = getSmallMonsterArray();
            if (getAddSmallTimer() > 0.0f) {
                setAddSmallTimer(getAddSmallTimer() - dt);
            } else if (slots && getAddSmallWave() < slots->count()) {
                // A slot is used up whether or not its throw succeeds. After the last one the
                // ground throws end, as this index never returns to 0.
                if (static_cast<int>(bosssupport::textAt(slots, getAddSmallWave())) == 1)
                    addSmallMonster(scene);
                setAddSmallTimer(kShipSlotSeconds);
                setAddSmallWave(getAddSmallWave() + 1);
            }
        }
    }

    if (getState() != kStateFinished && getState() != kStateDying && bloodBar) {
        // Blood 450 of 600 gives 75 and shows the bar; at full blood its parent is hidden, which
        // hides the bar too.
        const float percent = getBlood() / getMaxblood() * 100.0f;
        if (bloodBar->getParent())
            bloodBar->getParent()->setVisible(percent < 100.0f);
        bloodBar->setPercentage(percent);
    }

    switch (getStage()) {
    case 0:
        setStage(1);
        setAddFlySmallTimer(bosssupport::textAt(getSmallFlyMonsterArray(), 0));
        setAddFlySmallWave(1);
        bosssupport::armTalk(this);
        bosssupport::placeBar(this, 1.5f);
        setIsInvincible(false);
        break;
    case 1:
        if (talkTimer > 0.0f) {
            talkTimer -= dt;
        } else if (!hasTalked) {
            hasTalked = true;
            bosssupport::showBossBubble(this, "talk_boss1_1.sbi");
        }
        if (getAddFlySmallTimer() > 0.0f)
            setAddFlySmallTimer(getAddFlySmallTimer() - dt);
        else
            setStage(3);
        break;
    case 3:
        addFlyMonsterSelector(scene);
        setStage(1);
        break;
    default: break;
    }
}

void MonsterBoss_Ship::addSmallMonster(e2d::Node* scene)
{
    // Looked up before throwMonster, so that a missing landing bone leaves no monster behind
    // without a target.
    e2d::Vec2 end;
    if (!bosssupport::boneInWorld(this, "monsterEndPoint", &end)) {
        getRefreshMonsterArray()->removeAllObjects();
        e2d::log("boss ship: no bone \"monsterEndPoint\" on its skeleton; the throw is skipped");
        return;
    }
    bosssupport::ThrowSetup setup;
    setup.rowId = shipRowOf(2100, bosssupport::chosenDifficulty("boss ship"));
    setup.bone = "monsterStartPoint";
    setup.turnWithBone = false;
    setup.fallbackWithoutBone = false;
    setup.growIn = false;
    MonsterThrow* thrown = bosssupport::throwMonster(this, scene, setup, nullptr, getRefreshMonsterArray());
    if (!thrown)
        return;

    CDBulletFireAction* flight = CDBulletFireAction::create(10.0f, -10.0f);
    flight->resetAction(-10.0f, e2d::Vec2(320.0f, 200.0f), e2d::Vec2(-20.0f, 130.0f));
    // Three steps in order: one second to the landing bone, the switch in startJumpSelector, then
    // the arc prepared above. The end point is fixed at the throw and does not follow the bone
    // afterwards.
    auto* leap = e2d::Sequence::create(e2d::MoveTo::create(1.0f, end), e2d::CallFuncN::create([](e2d::Node* node) {
        if (auto* monster = dynamic_cast<MonsterThrow*>(node))
            monster->startJumpSelector(node);
    }),
        flight, nullptr);
    leap->setTag(1);
    thrown->runAction(leap);
    thrown->setState(kStateInAir);
    thrown->setIsInvincible(true);
    thrown->playAnimation(0, "move", true);
}

void MonsterBoss_Ship::addFlyMonsterSelector(e2d::Node* scene)
{
    e2d::__Array* table = getSmallFlyMonsterArray();
    setAddFlySmallTimer(bosssupport::textAt(table, getAddFlySmallWave()));
    setAddFlySmallWave(getAddFlySmallWave() + 1);
    // Past the last entry the index returns to 0, so the flying table repeats for as long as move
    // runs. This happens before the row is looked up, so a missing row costs one flier and not the
    // timetable.
    if (!table || getAddFlySmallWave() >= table->count())
        setAddFlySmallWave(0);

    MonsterInfoDTO* row =
        bosssupport::monsterRow(shipRowOf(2190, bosssupport::chosenDifficulty("boss ship")), "boss ship");
    e2d::Node* field = getParent();
    if (!row || !field)
        return;
    const e2d::Vec2 spawn = bosssupport::spawnPoint(scene);
    const float u = bosssupport::fraction();
    // One draw sets the height within the row's band: offset 10, range 40 and a draw of 0.25 give
    // 20.
    const float lane = row->getPosOffSetY() + u * row->getPosOffSetYRan();
    e2d::Vec2 at(spawn.x + row->getMonsterBodyWidth(), spawn.y + lane);
    switch (row->getMonsterPosHeightLevel()) {
    case 1: break;
    case 2:
    case 3:
    case 4: {
        const int level = row->getMonsterPosHeightLevel();
        const float height = level == 2 ? 210.0f : level == 3 ? 240.0f : 290.0f;
        const float csf = e2d::Director::getInstance()->getContentScaleFactor();
        // For level 3 with a scale factor of 2, spawn y 100, lane 20 and a draw of 0.5, this is
        // 100 + 120 + 5 - 5 + 20 = 240. The draw shifts the height by up to 5 either way.
        at.y = spawn.y + height / csf + 10.0f * bosssupport::fraction() - 5.0f + lane;
        break;
    }
    default: at = e2d::Vec2::ZERO; break;
    }

    MonsterBase* flier = MonsterBase::create();
    if (!flier)
        return;
    bosssupport::setUpFromRow(flier, row);
    field->addChild(flier);
    flier->setPosition(at);
    flier->setScale(row->getMonsterScale());
    getRefreshMonsterArray()->addObject(flier);
    // The higher a flier, the lower its order, so it is drawn behind those beneath it: with spawn
    // y 100, a y of 240 gives 360 and a y of 120 gives 480.
    flier->setLocalZOrder(static_cast<int>(spawn.y + 500.0f - at.y));
}

bool MonsterBoss_Ship::isHit(e2d::Node* projectile)
{
    auto* ball = dynamic_cast<CannonBall*>(projectile);
    if (!ball)
        return false;
    const e2d::Rect shot = shipShotBox(ball);
    e2d::Rect body;
    e2d::Rect hull;
    shipHitBoxes(this, body, hull);
    const int type = shipHitType(shot, body, hull);
    // The ball keeps the kind of hit for later use; on a miss, type 0, its earlier value stays
    // untouched.
    if (type != 0)
        ball->setHitType(type);
    return type != 0;
}
