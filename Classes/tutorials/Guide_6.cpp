/*
 * Plays a scripted duel on two fields, layer1 for the player and layer2 for the opponent, each
 * with its own cannon, monsters and shots, run through the same helpers on every pass. runStep
 * moves on by timers, except that step 2 lasts until a marked monster dies and its spark reaches
 * the got list. After that the script slides the opponent's field in, sends a monster there and
 * slides it out again. The fields share monsterPos, which the second set-up overwrites, so the
 * order of set-up matters. HUD cells are found by tag, and the tag is the monster kind.
 */
#include "tutorials/Guide_6.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"
#include "battle/BulletStone.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/CannonShells.h"
#include "battle/EffectSprite.h"
#include "battle/PlayLayer.h"
#include "data/MonsterConfig.h"
#include "label/Label.h"
#include "monsters/MonsterBase.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr int kVersusTrailEffect = 9;
constexpr int kVersusIceTrailEffect = 19;

// HUD cells: a got-list cell holds its counter (1) and icon (2); a send-list cell holds its
// body (1), which holds the counter (1), the cover (2) and the icon (3). An icon's marker is
// its child 1.
constexpr int kCounterTag = 1;
constexpr int kGotIconTag = 2;
constexpr int kBodyTag = 1;
constexpr int kCoverTag = 2;
constexpr int kSendIconTag = 3;
constexpr int kMarkerTag = 1;

constexpr float kFireGap = 0.8f;
constexpr float kShotAttack = 40.0f;
constexpr float kDragDistance = 200.0f;
constexpr float kSlide = 0.5f;
constexpr float kHandFade = 0.5f;
constexpr float kHandPause = 2.0f;
constexpr float kSparkSpeed = 1000.0f;
// The sent monster walks in from the field's right edge.
constexpr int kSentRow = 2;
constexpr float kSentX = 1130.0f;
constexpr float kSentSpeed = 40.0f;
constexpr float kSentBlood = 700.0f;
// The bars count the leftmost monster's way from x 100 to the window's left edge.
constexpr float kBarStart = 100.0f;
constexpr float kNoMonster = 9999.0f;

// Gives null for a null node, a missing child or a child of another type. Callers can therefore
// chain lookups through a cell and test only the end result.
template <class T> T* childOf(e2d::Node* node, int tag)
{
    return node ? dynamic_cast<T*>(node->getChildByTag(tag)) : nullptr;
}

void setCounter(e2d::Node* node, const char* text)
{
    if (e2d::Label* counter = Guide_6::counterOf(node))
        counter->setString(text);
}

void showKindPicture(e2d::Sprite* icon, int kind)
{
    // The longest int takes 11 characters, which makes 23 with the fixed text, so 32 leaves room
    // for the closing zero.
    char name[32];
    std::snprintf(name, sizeof name, "monster_%d.png", kind);
    screens::showPicture(icon, name);
}

void showNode(e2d::Node* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

skel::SkeletonAnimation* heroOf(e2d::Sprite* body)
{
    return body ? dynamic_cast<skel::SkeletonAnimation*>(body->getChildByTag(Guide_Base::kHeroSkeletonTag)) : nullptr;
}

// The hero and the cannon are handled apart, so if one of the skeletons is missing the other still
// plays its shot.
void playShot(e2d::Sprite* body, Cannon* gun)
{
    if (skel::SkeletonAnimation* hero = heroOf(body))
        hero->setAnimation(0, "attack", false);
    if (skel::SkeletonAnimation* skeleton = gun ? gun->getCannonSkeleton() : nullptr)
        skeleton->setAnimation(0, "Attack", false);
}

e2d::ProgressTimer* addVersusBar(e2d::Sprite* frame, const char* image, const e2d::Vec2& midpoint)
{
    e2d::Sprite* strip = e2d::Sprite::create(image);
    // A picture that fails to load is replaced by an empty sprite. The caller still gets a bar,
    // which fieldMonsters later fills without testing for null.
    if (!strip)
        strip = e2d::Sprite::create();
    e2d::ProgressTimer* bar = e2d::ProgressTimer::create(strip);
    frame->addChild(bar);
    bar->setType(e2d::ProgressTimer::Type::BAR);
    const e2d::Size size = frame->getContentSize();
    bar->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
    bar->setMidpoint(midpoint);
    // Lets only the width follow the percentage. The midpoint's x then picks the end from which
    // the bar grows.
    bar->setBarChangeRate(e2d::Vec2(1.0f, 0.0f));
    bar->setPercentage(0.0f);
    return bar;
}

} // namespace

namespace {

// Rows 5 to 7 take their stats from rows 1102 and 1101 but carry the id 3.
constexpr int kFieldRows = 10;
// Each row holds table, id, speed, blood and x. The first one has to stay first: addFieldMonsters
// marks index 0 as the reward monster, and the script waits in step 2 for its death. It also
// starts furthest left and walks fastest.
const Guide_6::Row kOwnRows[kFieldRows] = {{2, 2, 50, 200, 960}, {2104, 2104, 25, 30, 1050}, {2104, 2104, 20, 30, 1090},
    {2104, 2104, 25, 30, 1160}, {1102, 3, 45, 200, 1030}, {1101, 3, 30, 230, 1430}, {1102, 3, 35, 200, 1520},
    {1101, 1101, 30, 150, 1580}, {1102, 1102, 25, 200, 1570}, {1101, 1101, 30, 250, 1660}};
const Guide_6::Row kOpponentRows[kFieldRows] = {{2104, 2104, 25, 200, 960}, {2104, 2104, 25, 30, 1050},
    {2104, 2104, 20, 30, 1090}, {2104, 2104, 25, 30, 1160}, {1102, 3, 35, 200, 1030}, {1101, 3, 30, 230, 1330},
    {1102, 3, 25, 200, 1420}, {1101, 1101, 30, 150, 1480}, {1102, 1102, 25, 200, 1520}, {1101, 1101, 30, 150, 1560}};

// A marker's point in a field: through its parent to the world, then into the field.
e2d::Vec2 pointIn(e2d::Node* marker, e2d::Node* field)
{
    return field->convertToNodeSpace(marker->getParent()->convertToWorldSpace(marker->getPosition()));
}

} // namespace

Guide_6::Guide_6()
{
    m_StartElevation = 48.6f;
    m_PersonRise = 19.0f;
    m_FirstWait = 2.0f;
}

Guide_6::~Guide_6() = default;

bool Guide_6::init()
{
    if (!Guide_Base::init())
        return false;
    // The second field's arrays have to exist before onEnter, because set-up adds monsters to them
    // and the pass reads them without a null test.
    setCannonBallArray2(e2d::__Array::create());
    setMonsterArray2(e2d::__Array::create());
    return true;
}

std::vector<scenemembers::Slot> Guide_6::memberSlots()
{
    using scenemembers::slot;
    // The base list is not called here, unlike in Guide_4 and Guide_5, so a slot added to the base
    // does not reach this screen by itself.
    return {slot("flag1", flag1), slot("cannonPoint1", cannonPoint1), slot("personPoint1", personPoint1),
        slot("monsterPoint1", monsterPoint1), slot("mineSprPoint1", mineSprPoint1), slot("flag2", flag2),
        slot("cannonPoint2", cannonPoint2), slot("personPoint2", personPoint2), slot("monsterPoint2", monsterPoint2),
        slot("mineSprPoint2", mineSprPoint2), slot("volcanno", volcanno), slot("volcannoFirePoint", volcannoFirePoint),
        slot("mountainsBG", mountainsBG), slot("backLayer", backLayer), slot("skilItem4", skilItem4),
        slot("skilItem3", skilItem3), slot("skilItem2", skilItem2), slot("layer1", layer1), slot("layer2", layer2),
        slot("putMonsterListLayer", putMonsterListLayer), slot("monster_get_list", monster_get_list),
        slot("p2Icon", p2Icon), slot("p1Icon", p1Icon), slot("skillIconLayer", skillIconLayer),
        slot("selfProgressBG", selfProgressBG), slot("selfProgressPoint", selfProgressPoint),
        slot("otherProgressBG", otherProgressBG), slot("otherProgressPoint", otherProgressPoint)};
}

e2d::Node* Guide_6::cellOf(e2d::Node* list, int kind) { return list ? list->getChildByTag(kind) : nullptr; }

e2d::Label* Guide_6::counterOf(e2d::Node* node) { return childOf<e2d::Label>(node, kCounterTag); }

void Guide_6::onEnter()
{
    // The call names e2d::Node, so an onEnter in the classes between is not run. The three set-ups
    // below keep this order: the second replaces monsterPos and ground, and the third builds the
    // bars that the scheduled tick fills.
    e2d::Node::onEnter();
    initGameLayer(nullptr);
    initGameLayer2();
    initHudLayer();
}

// ---- set-up ----

void Guide_6::initGameLayer(e2d::Node*)
{
    // Hidden, not idle: the opponent's field is fought from the start, and opponentViewOn only
    // brings it into view.
    layer2->setVisible(false);
    e2d::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("normal_bomb_eft_spr.plist");
    const e2d::Vec2 cannonBase = pointIn(cannonPoint1, layer1);
    monsterPos = pointIn(monsterPoint1, layer1);

    ground = Ground::create();
    layer1->addChild(ground);
    cannon = addCannon(layer1, cannonBase);
    person = addPerson(layer1, cannonBase, "faxing01");
    addHand();
    addShotConstants();
    addMask();
    addFieldMonsters(layer1, getMonsterArray(), kOwnRows, true);
    addAimDots();

    stepTimer = m_FirstWait;
    // An interval of 0 calls tick on every frame, while autoFire keeps its own slower beat beside
    // it.
    schedule(E2D_SCHEDULE_SELECTOR(Guide_6::tick), 0.0f);
    schedule(E2D_SCHEDULE_SELECTOR(Guide_6::autoFire), kFireGap);
}

void Guide_6::initGameLayer2()
{
    // The opponent field's ground and monster line replace the own field's.
    const e2d::Vec2 cannonBase = pointIn(cannonPoint2, layer2);
    // From here on fieldShots uses this one height as the ground for both fields. The own field
    // has to be set up before this line if it is to be built on its own marker.
    monsterPos = pointIn(monsterPoint2, layer2);
    ground = Ground::create();
    layer2->addChild(ground);
    cannon2 = addCannon(layer2, cannonBase);
    person2 = addPerson(layer2, cannonBase, "faxing02");
    addFieldMonsters(layer2, getMonsterArray2(), kOpponentRows, false);
}

void Guide_6::addFieldMonsters(e2d::Layer* field, e2d::__Array* list, const Row* rows, bool reward)
{
    for (int i = 0; i < kFieldRows; ++i) {
        const Row& row = rows[i];
        MonsterBase* monster = addBandedMonster(field, list, row.table, row.id, row.speed, row.blood, row.x);
        // Only the own field asks for a reward. In the opponent's field no monster gets the mark,
        // so a death there sends no spark.
        if (monster && reward && i == 0)
            monster->setMonsterUDID(kRewardUDID);
    }
}

MonsterBase* Guide_6::addBandedMonster(
    e2d::Layer* field, e2d::__Array* list, int tableId, int monsterId, float speed, float blood, float x)
{
    MonsterInfoDTO* row = monsterRow(tableId);
    MonsterBase* monster = row ? makeMonster(row, monsterId, speed, blood, field) : nullptr;
    if (!monster)
        return nullptr;
    float offset = 0.0f, y = 0.0f;
    const bool banded = bandedHeight(row, offset, y);
    monster->setScale(row->getMonsterScale());
    // bandedHeight fills in offset and y. If it returns false, the monster is put at the field's
    // origin and the x passed in is not used.
    monster->setPosition(banded ? e2d::Vec2(x, y) : e2d::Vec2::ZERO);
    // A larger offset is drawn further back: 12 gives z 18, and 20 gives z 10.
    monster->setLocalZOrder(static_cast<int>(30.0f - offset));
    // fieldMonsters walks this list, so a monster that is not entered here would be drawn but
    // would neither move nor be hit.
    list->addObject(monster);
    return monster;
}

void Guide_6::initHudLayer()
{
    for (e2d::Node* cell : monster_get_list->getChildren()) {
        // The cell's tag doubles as the picture number, so a cell tagged 2104 shows
        // monster_2104.png. A wrong tag breaks both the picture and the lookup by kind.
        showKindPicture(childOf<e2d::Sprite>(cell, kGotIconTag), cell->getTag());
        setCounter(cell, "0");
    }
    for (e2d::Node* cell : putMonsterListLayer->getChildren())
        showKindPicture(childOf<e2d::Sprite>(cell->getChildByTag(kBodyTag), kSendIconTag), cell->getTag());
    putMonsterListLayer->setVisible(false);

    // The player's bar fills from its right end, the opponent's from its left.
    selfProgress = addVersusBar(selfProgressBG, "strip_1p_2.png", e2d::Vec2(1.0f, 1.0f));
    // The frame is made transparent rather than hidden, because hiding it would hide the bar,
    // which is its child.
    selfProgressBG->setOpacity(0);
    selfProgressPoint->setLocalZOrder(1);
    otherProgress = addVersusBar(otherProgressBG, "strip_2p_2.png", e2d::Vec2(0.0f, 0.0f));
    otherProgressBG->setOpacity(0);
    otherProgressPoint->setLocalZOrder(1);

    addSkillIcon(skilItem4, "person_skill_2.png");
    addSkillIcon(skilItem3, "person_skill_3.png");
    addSkillIcon(skilItem2, "person_skill_4.png");
}

// ---- the script ----

void Guide_6::runStep(float dt)
{
    // The steps run 0, 1, 2, 3, 4, 5, 10, 6, 7, 8 and then kEndStep. Step 10 lies between 5 and 6,
    // so a test of the form "guideStep greater than n" takes it for a late step. Each timed case
    // sets the timer of the step it leads to.
    switch (guideStep) {
    case 0:
        if (waitOver(dt)) {
            guideStep = 1;
            stepTimer = 1.0f;
        }
        break;
    case 1:
        if (dragHand(dt, true, kDragDistance))
            endFirstDrag();
        break;
    case 2:
        // Only the spark's arrival moves the script on.
        waitOver(dt);
        break;
    case 3:
        if (waitOver(dt)) {
            guideStep = 4;
            stepTimer = 2.0f;
            // A hand that is still showing is left where it is. Otherwise it is placed without a
            // timed fade, because step 4 fades it when its own wait is over.
            if (!handSpr->isVisible()) {
                handSpr->setVisible(true);
                handSpr->setOpacity(255);
                pointHandAt(p2Icon, false);
            }
        }
        break;
    case 4:
        if (waitOver(dt)) {
            handSpr->runAction(e2d::Sequence::create(e2d::FadeTo::create(kHandFade, 0), e2d::Hide::create(), nullptr));
            opponentViewOn();
            guideStep = 5;
            stepTimer = 2.0f;
        }
        break;
    case 5:
        if (waitOver(dt)) {
            pointHandAt(cellOf(putMonsterListLayer, kShownKindTag), true);
            guideStep = 10;
            // As long as kHandPause, so the hand starts to fade just as the monster is sent.
            stepTimer = 2.0f;
        }
        break;
    case 10:
        if (waitOver(dt)) {
            sendMonster();
            guideStep = 6;
            stepTimer = 6.0f;
        }
        break;
    case 6:
        if (waitOver(dt)) {
            pointHandAt(p1Icon, true);
            guideStep = 7;
            // Shorter than kHandPause by 0.3 seconds: the opponent's field is already sliding away
            // when the hand begins to fade.
            stepTimer = 1.7f;
        }
        break;
    case 7:
        if (waitOver(dt)) {
            opponentViewOff();
            guideStep = 8;
            stepTimer = 2.0f;
        }
        break;
    case 8:
        if (waitOver(dt))
            guideStep = kEndStep;
        break;
    default: break;
    }
}

void Guide_6::endFirstDrag()
{
    endDrag(2, 1.0f);
    handSpr->setScale(1.5f);
    // The picture loop has no end, and the fades added later run beside it rather than replacing
    // it.
    handSpr->runAction(e2d::RepeatForever::create(screens::guideHandFrames(1)));
}

void Guide_6::pointHandAt(e2d::Node* node, bool fadeAfterPause)
{
    if (!node)
        return;
    const e2d::Vec2 at = layerPoint(node);
    const e2d::Size hand = handSpr->getContentSize();
    // Shifts the hand so that it points at the node instead of covering it: a hand of 100 by 100
    // is placed 30 points to the left and 40 below. The size is the unscaled one, although
    // endFirstDrag enlarges the hand.
    handSpr->setPosition(e2d::Vec2(at.x - 0.3f * hand.width, at.y - 0.4f * hand.height));
    if (!fadeAfterPause)
        return;
    handSpr->runAction(e2d::Sequence::create(
        e2d::DelayTime::create(kHandPause), e2d::FadeTo::create(kHandFade, 0), e2d::Hide::create(), nullptr));
    // An earlier fade leaves the hand at opacity 0 and hidden, so both have to be undone before it
    // can show again.
    handSpr->setOpacity(255);
    handSpr->setVisible(true);
}

void Guide_6::opponentViewOn()
{
    const float width = layer2->getContentSize().width;
    // The field jumps one width to the right while still hidden and then slides back to where it
    // was. With a width of 1000 and x 0 it goes to 1000 and returns to 0. Showing it before the
    // jump would let it flash in place.
    layer2->setPosition(e2d::Vec2(layer2->getPositionX() + width, layer2->getPositionY()));
    layer2->setVisible(true);
    layer2->runAction(e2d::MoveBy::create(kSlide, e2d::Vec2(-width, 0.0f)));
    showNode(p2Icon->getChildByTag(kMarkerTag), false);
    showNode(p1Icon->getChildByTag(kMarkerTag), true);
    putMonsterListLayer->setVisible(true);
    monster_get_list->setVisible(false);
    skillIconLayer->setVisible(false);
}

void Guide_6::opponentViewOff()
{
    const float width = layer2->getContentSize().width;
    // Hiding comes after the move in the same sequence, so the field stays in sight while it
    // slides. The move is relative and leaves the field one width to the right of its shown place.
    layer2->runAction(
        e2d::Sequence::create(e2d::MoveBy::create(kSlide, e2d::Vec2(width, 0.0f)), e2d::Hide::create(), nullptr));
    putMonsterListLayer->setVisible(false);
    monster_get_list->setVisible(true);
    skillIconLayer->setVisible(true);
    showNode(p2Icon->getChildByTag(kMarkerTag), true);
    showNode(p1Icon->getChildByTag(kMarkerTag), false);
}

void Guide_6::sendMonster()
{
    e2d::Node* body = childOf<e2d::Node>(cellOf(putMonsterListLayer, kShownKindTag), kBodyTag);
    // Undoes what sparkArrived set in both lists: the counters go back to zero and the cover
    // returns. This happens before the monster is made, so the lists change even if that fails.
    setCounter(body, "x0");
    showNode(childOf<e2d::Node>(body, kCoverTag), true);
    setCounter(cellOf(monster_get_list, kShownKindTag), "0");

    // The new monster joins the opponent's list, so the usual pass moves it and shots can hit it.
    // Walking at 40 points a second from x 1130, it comes to about 890 in the 6 seconds of step 6.
    MonsterBase* monster =
        addBandedMonster(layer2, getMonsterArray2(), kSentRow, kSentRow, kSentSpeed, kSentBlood, kSentX);
    if (!monster)
        return;
    if (e2d::Sprite* badge = e2d::Sprite::create("monster_1p.png")) {
        // Anchored at its lower edge, the badge stands on top of the monster's body. As a child it
        // moves with the monster and goes when the monster is removed.
        badge->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
        badge->setPosition(e2d::Vec2(0.0f, monster->getMonsterBodyHeight()));
        monster->addChild(badge);
    }
}

// ---- firing ----

void Guide_6::autoFire(float)
{
    // One test serves both fields, so they start and stop firing together, whichever of them is in
    // view.
    if (guideStep < 2 || guideStep > kWatchedStep)
        return;
    playShot(person, cannon);
    cannonFire(layer1, 1);
    playShot(person2, cannon2);
    cannonFire(layer2, 2);
}

void Guide_6::cannonFire(e2d::Node* parent, int field)
{
    CannonBall* ball = CannonBall::create();
    if (!ball || !parent)
        return;
    parent->addChild(ball, 10);
    ball->setAttack(kShotAttack);
    ball->setScale(0.6f);
    e2d::Vec2 muzzle;
    if (cannon->muzzleWorldPoint(muzzle))
        ball->setPosition(parent->convertToNodeSpace(muzzle));
    e2d::__Array* shots = field == 2 ? getCannonBallArray2() : getCannonBallArray();
    // In these two steps the ball follows the cannon's present angle and no target is sought. It
    // still has to enter the field's array, since fieldShots visits nothing else.
    if (guideStep == 3 || guideStep == 4) {
        ball->start(cannon->getAngle());
        shots->addObject(ball);
        return;
    }
    // Starting value for the search of the smallest x. With no monster in the list the shot is
    // aimed at this far point up and to the right, and a monster at x 2000 or beyond is not
    // chosen.
    e2d::Vec2 target(2000.0f, 2000.0f);
    for (MonsterBase* monster : monstersOf(field == 2 ? getMonsterArray2() : getMonsterArray()))
        if (monster->getPositionX() < target.x)
            target = monster->getPosition();
    // The ball starts at the angle itself and the cannon is set to its complement, so an angle of
    // 30 sets the cannon to 60.
    float angle = cannon->getAngle();
    searchAimAngle(ball->getPosition(), target, shotSpeed, shotGravity, angle);
    (field == 2 ? cannon2 : cannon)->setAngle(90.0f - angle);
    ball->start(angle);
    shots->addObject(ball);
}

// ---- the pass ----

void Guide_6::battlePass(float dt)
{
    // One list collects the spent shots of both fields. Removal waits until both loops are done,
    // so neither array changes while it is walked.
    setRemoveBulletArray(e2d::__Array::create());
    fieldShots(getCannonBallArray(), getMonsterArray(), layer1, dt);
    fieldShots(getCannonBallArray2(), getMonsterArray2(), layer2, dt);

    e2d::__Array* listed = getRemoveBulletArray();
    // Removing an object from an array that does not hold it changes nothing, so shots of the own
    // field can pass through here without a test.
    for (ssize_t i = 0; i < listed->count(); ++i)
        getCannonBallArray2()->removeObject(listed->getObjectAtIndex(i));
    removeListedProjectiles();

    // Both calls below write to this one pointer, so one monster leaves per pass. If two are out
    // of blood, the last one found goes now, and the other stays listed and is found again on the
    // next tick.
    MonsterBase* dead = nullptr;
    fieldMonsters(getMonsterArray(), layer1, true, dt, dead);
    fieldMonsters(getMonsterArray2(), layer2, false, dt, dead);
    if (dead) {
        // The arrays and the parent each give up their reference below. This one keeps the monster
        // alive until the last call has returned.
        const e2d::RefPtr<MonsterBase> held(dead);
        getMonsterArray()->removeObject(dead);
        getMonsterArray2()->removeObject(dead);
        dead->removeFromParentAndCleanup(true);
    }
}

void Guide_6::fieldShots(e2d::__Array* shots, e2d::__Array* targets, e2d::Node* field, float dt)
{
    for (CannonBall* ball : projectilesOf(shots)) {
        levelBlastArea(ball);
        const bool stone = dynamic_cast<BulletStone*>(ball) != nullptr;
        MonsterBase* struck = nullptr;
        if (targets->count() > 0 && !stone) {
            // The target list is passed on explicitly. The monsters of both fields stand at
            // similar coordinates, so a shot tested against the wrong list could hit a monster in
            // the other field.
            struck = strikeMonsters(
                ball,
                [this, ball](MonsterBase* monster) {
                    monster->onHurt(ball);
                    addNormalBombEffect(ball);
                    addDiedBulletArray(ball);
                },
                targets);
            if (struck)
                splashMonsters(
                    ball, struck, [ball](MonsterBase* monster) { monster->onHurt(ball); }, targets);
        }
        if (stone)
            continue;
        leaveTrail(ball, dt, dynamic_cast<BulletFrozen*>(ball) ? kVersusIceTrailEffect : kVersusTrailEffect, field);
        if (ball->getPositionY() < monsterPos.y) {
            if (!ball->getIsBoom()) {
                ball->setIsBoom(true);
                addNormalBombEffect(ball);
            }
            addDiedBulletArray(ball);
        }
    }
}

void Guide_6::fieldMonsters(e2d::__Array* list, e2d::Node* field, bool own, float dt, MonsterBase*& dead)
{
    float minX = kNoMonster;
    for (MonsterBase* monster : monstersOf(list)) {
        const int state = monster->getState();
        // Dying and finished monsters no longer count for the bar, so it drops back to the next
        // one in line as soon as the leader falls.
        if (state != MonsterBase::kStateFinished && state != MonsterBase::kStateDying) {
            minX = std::min(minX, monster->getPositionX());
            showBlood(monster);
        }
        // Moves to the left by speed times dt: at speed 50 and 0.02 seconds that is 1 point.
        if (state == MonsterBase::kStateWalking || state == MonsterBase::kStateCharging)
            monster->setPositionX(monster->getPositionX() - monster->getSpeed() * dt);
        else
            thawFrozen(monster, dt, 0.0f);
        if (monster->getBlood() <= 0.0f) {
            // Both fields' bursts are drawn in the own field, at the monster's own position.
            addDeathBurst(monster, layer1);
            if (monster->getMonsterUDID() == kRewardUDID)
                flySpark(monster, field);
            // Only noted here, because the list is still being walked. battlePass removes the
            // monster after both fields are done.
            dead = monster;
        }
    }
    const float width = e2d::Director::getInstance()->getWinSize().width;
    // The share is 0 at the window's width and 1 at x 100. In a window 1100 wide, a leader at x
    // 600 gives 1 - 500 / 1000 = 0.5. With no living monster, kNoMonster makes the share negative,
    // which the marker lines below catch.
    const float share = 1.0f - (minX - kBarStart) / (width - kBarStart);
    e2d::ProgressTimer* bar = own ? selfProgress : otherProgress;
    e2d::Sprite* marker = own ? selfProgressPoint : otherProgressPoint;
    bar->setPercentage(share * 100.0f);
    const float full = bar->getParent()->getContentSize().width;
    // The two markers mirror each other. With a bar 200 wide and a share of 0.25 the own marker
    // stands at 150 and the other at 50. A share of zero or less parks each at its starting end.
    if (own)
        marker->setPositionX(share > 0.0f ? (1.0f - share) * full : full);
    else
        marker->setPositionX(share > 0.0f ? share * full : 0.0f);
}

void Guide_6::flySpark(MonsterBase* monster, e2d::Node* field)
{
    e2d::Node* cell = cellOf(monster_get_list, kShownKindTag);
    e2d::Sprite* spark = e2d::Sprite::create("cannon_energy_EftSpr.png");
    // Without a spark sparkArrived is not called, and that call is what takes the script out of
    // step 2.
    if (!cell || !spark)
        return;
    // The world point is taken as it stands for a point of this layer.
    spark->setPosition(field->convertToWorldSpace(monster->getPosition()));
    // Carries the cell to sparkArrived, which gets nothing but the spark as its argument.
    spark->setUserObject(cell);
    addChild(spark, 999);
    const e2d::Vec2 target = layerPoint(cell);
    // Distance over speed gives the flight time, so 500 points take 0.5 seconds.
    const float t = target.distance(monster->getPosition()) / kSparkSpeed;
    spark->runAction(e2d::Sequence::create(e2d::EaseSineOut::create(e2d::MoveTo::create(t, target)),
        e2d::CallFuncN::create([this](e2d::Node* node) { sparkArrived(node); }), nullptr));
    // Runs beside the flight and begins 0.1 seconds before its end, or at once on a very short
    // flight. The spark reaches triple size on arrival, but sparkArrived then removes it, so only
    // about a fifth of the 0.5 second fade is seen.
    spark->runAction(e2d::Sequence::create(e2d::DelayTime::create(std::max(0.0f, t - 0.1f)),
        e2d::Spawn::create(e2d::ScaleTo::create(0.1f, 3.0f), e2d::FadeTo::create(0.5f, 0), nullptr), nullptr));
}

void Guide_6::sparkArrived(e2d::Node* spark)
{
    auto* cell = dynamic_cast<e2d::Node*>(spark->getUserObject());
    if (e2d::Label* counter = counterOf(cell)) {
        counter->setString("1");
        counter->setColor(e2d::Color3B(255, 0, 0));
        counter->runAction(e2d::TintTo::create(255.0f, 255, 255, 255));
    }
    if (e2d::Node* icon = childOf<e2d::Node>(cell, kGotIconTag)) {
        // The icon jumps to one and a half times its size and settles within 0.3 seconds, which
        // draws the eye to the new counter.
        icon->setScale(1.5f);
        icon->runAction(e2d::ScaleTo::create(0.3f, 1.0f));
    }
    // Set outside the cell test, so the script goes on even without a cell. The timer is not set
    // here: step 3 takes over what is left of step 2's 1.0 second and may end on the next tick.
    guideStep = 3;
    if (cell) {
        // Both lists tag their cells by kind, so the got cell's tag finds the matching send cell,
        // which is uncovered and given one monster to send.
        e2d::Node* body = childOf<e2d::Node>(cellOf(putMonsterListLayer, cell->getTag()), kBodyTag);
        showNode(childOf<e2d::Node>(body, kCoverTag), false);
        setCounter(body, "x1");
    }
    // Done last, because the cell used above was reached through the spark's user object.
    spark->removeFromParentAndCleanup(true);
}
