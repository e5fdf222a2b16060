/*
 * Runs a boat that carries crew to the shore of the water map and hands them to the battle as
 * monsters. addMonsterOnShip puts display figures on the hull and lists them in MonsterArray; move
 * sails the boat and keeps its blood bar. On landing or sinking, a selector passes the list
 * through leaveAll to leaveBoat, which swaps a figure for a new monster, and then the hull fades
 * and removeShip sets the finished state. The list must be filled before a selector runs, or
 * nobody gets off. MonsterShip2 differs in its hull images.
 */
#include "monsters/MonsterShip.h"

#include <cstdio>
#include <string>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/SpriteFrame.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "data/GameConfig.h"
#include "data/MonsterConfig.h"
#include "data/VehiclesDTO.h"
#include "maps/Chapter_3.h"
#include "monsters/BossSupport.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/ScreenSupport.h"

namespace {

constexpr int kShoreCrewId = 21003; // the one crew kind that lands right at the shore

// A plain monster of the row, as the battle sets up its wave monsters (no wave bonus).
MonsterBase* crewMember(const MonsterInfoDTO* row)
{
    MonsterBase* monster = MonsterBase::create();
    if (monster)
        bosssupport::setUpFromRow(monster, row);
    return monster;
}

void hideBar(MonsterBase* monster)
{
    if (monster->bloodBar && monster->bloodBar->getParent())
        monster->bloodBar->getParent()->setVisible(false);
}

// The shore of the water map: its landPoint, or null on any other map.
e2d::Node* shoreOf(e2d::Node* scene)
{
    auto* battle = dynamic_cast<GameScene*>(scene);
    PlayLayer* field = battle ? battle->getGame() : nullptr;
    auto* map = field ? dynamic_cast<Chapter_3*>(field->chapterMap) : nullptr;
    // The parent is checked because worldX goes through it without a check of its own.
    return map && map->landPoint && map->landPoint->getParent() ? map->landPoint : nullptr;
}

float worldX(e2d::Node* node) { return node->getParent()->convertToWorldSpace(node->getPosition()).x; }

e2d::Vec2 spawnPoint(e2d::Node* scene)
{
    auto* battle = dynamic_cast<GameScene*>(scene);
    return battle && battle->getGame() ? battle->getGame()->monsterPointPos : e2d::Vec2::ZERO;
}

} // namespace

MonsterShip* MonsterShip::create() { return finishCreate(new MonsterShip()); }

// Returns a sprite even when no image loads, so finishInit can add the result unchecked. The
// format takes one int, and the finished name must fit in 63 characters, or it is cut.
e2d::Sprite* MonsterShip::hullAnimation(const char* format)
{
    e2d::Vector<e2d::SpriteFrame*> frames;
    char first[64] = {};
    for (int i = 1; i <= 2; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        if (i == 1)
            std::snprintf(first, sizeof first, "%s", name);
        e2d::Texture2D* texture = e2d::Director::getInstance()->getTextureCache()->addImage(name);
        if (!texture) {
            e2d::log("boat: the hull image \"%s\" cannot be loaded", name);
            continue;
        }
        const e2d::Size size = texture->getContentSize();
        frames.pushBack(e2d::SpriteFrame::createWithTexture(texture, e2d::Rect(0.0f, 0.0f, size.width, size.height)));
    }
    e2d::Sprite* hull = e2d::Sprite::create(first);
    if (!hull)
        hull = e2d::Sprite::create();
    if (!frames.empty()) {
        // Two frames of 1/6 s make a loop of 1/3 s; if one image failed to load, the loop shows
        // the other alone.
        e2d::Animation* animation = e2d::Animation::createWithSpriteFrames(frames, 1.0f / 6.0f, 1);
        hull->runAction(e2d::RepeatForever::create(e2d::Animate::create(animation)));
    }
    return hull;
}

e2d::Sprite* MonsterShip::startAnimation() { return hullAnimation("monsterShip1_%d.png"); }

bool MonsterShip::init()
{
    if (!MonsterBase::init())
        return false;
    finishInit(startAnimation());
    return true;
}

MonsterShip::~MonsterShip()
{
    if (shipSpr)
        shipSpr->stopAllActions();
}

// The part of the start-up that both boats share. It runs after MonsterBase::init, and the hull
// must not be null.
void MonsterShip::finishInit(e2d::Sprite* hull)
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    shipSpr = hull;
    addChild(shipSpr);
    // The hull hangs from the middle of its top edge, 40 above the boat's origin: a hull 100 high
    // reaches down to -60.
    shipSpr->setAnchorPoint(e2d::Vec2(0.5f, 1.0f));
    shipSpr->setPosition(e2d::Vec2(0.0f, 40.0f));
    setFather(nullptr);
    setBlood(1.0f);
    setIsInvincible(false);
    setIsLand(false);
    setMonsterArray(nullptr);
}

float MonsterShip::hullLeftEdge() const
{
    const float width = shipSpr ? shipSpr->getContentSize().width : 0.0f;
    // The boat's position is the middle of the hull, so half the scaled width is taken off: at x
    // 500, width 200 and scale 0.5 the edge is at 450.
    return getPositionX() - 0.5f * width * getScaleY();
}

void MonsterShip::addMonsterOnShip()
{
    // Made before the lookup, so a boat without crew data ends up with an empty list rather than a
    // null one.
    setMonsterArray(e2d::__Array::create());
    e2d::__Dictionary* boats = GameConfig::getInstance()->getVehiclesDtoDic();
    auto* boat = boats ? dynamic_cast<VehiclesDTO*>(boats->objectForKey(std::to_string(getMonsterID()))) : nullptr;
    if (!boat || !boat->getMonsterArray() || boat->getMonsterArray()->count() == 0)
        return;
    GameRandom* random = GameRandom::getInstance();
    for (e2d::Ref* item : *boat->getMonsterArray()) {
        auto* crew = dynamic_cast<MonsterInVehiclesDTO*>(item);
        // An entry of another type ends the loading, whereas a missing row or a failed figure
        // skips just that crew member.
        if (!crew)
            break;
        MonsterInfoDTO* row = bosssupport::monsterRow(crew->getMonsterID(), "boat crew");
        if (!row)
            continue;
        MonsterBase* figure = crewMember(row);
        if (!figure)
            continue;
        shipSpr->addChild(figure);
        figure->setPosition(crew->getMonsterPos());
        // Dividing by the boat's scale cancels what the figure inherits from it: for a row scale
        // of 0.8 on a boat of 0.5 it gets 1.6, which shows as 0.8.
        figure->setScale(row->getMonsterScale() / getScaleY());
        hideBar(figure);

        // With evenly spread draws, about one figure in twenty gets a bubble. It shows once, after
        // a wait of 6 to 9 s.
        if (random->fraction() > 0.95f) {
            e2d::Node* bubble = screens::openScreenFile("talk_shipMonster.sbi");
            const float wait = 6.0f + 3.0f * random->fraction();
            if (bubble) {
                bubble->setTag(kTalkTag);
                bubble->setVisible(false);
                figure->addChild(bubble);
                // Cancels the figure's own scale, so the bubble is left with the boat's: a figure
                // at 1.6 gives 0.625.
                bubble->setScale(1.0f / figure->getScaleY());
                if (figure->bloodBar && figure->bloodBar->getParent())
                    bubble->setPosition(figure->bloodBar->getParent()->getPosition());
                // The bubble is pushed inside the design area after the wait, since the boat has
                // sailed on meanwhile, and before Show, so the shift is not seen. The last call
                // removes it from the figure.
                bubble->runAction(e2d::Sequence::create(e2d::Hide::create(), e2d::DelayTime::create(wait),
                    e2d::CallFuncN::create([](e2d::Node* shown) { screens::keepInsideDesignArea(shown); }),
                    e2d::Show::create(), e2d::DelayTime::create(2.5f), e2d::Hide::create(),
                    e2d::CallFuncN::create(figure, E2D_CALLFUNCN_SELECTOR(MonsterBase::removeFromParent)), nullptr));
            } else {
                e2d::log("boat %d: the bubble \"talk_shipMonster.sbi\" cannot be read", getMonsterID());
            }
        }
        figure->playAnimation(0, "idle", true);
        figure->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.03f),
            e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterShip::pauseSmallMonster)), nullptr));

        // A pair with the figure first and its crew data second: leaveBoat reads index 0, and
        // leaveAll stops at a list shorter than two.
        e2d::__Array* entry = e2d::__Array::create();
        entry->addObject(figure);
        entry->addObject(crew);
        m_MonsterArray->addObject(entry);
    }
}

void MonsterShip::move(float dt, e2d::Node* scene)
{
    // Without a shore the boat does not move. With one it sails left until its left edge, not its
    // middle, has passed the landing point.
    if (e2d::Node* shore = shoreOf(scene)) {
        if (getState() == kStateWalking && hullLeftEdge() >= worldX(shore))
            setPositionX(getPositionX() - getSpeed() * dt);
    }
    if (getState() == kStateFinished || getState() == kStateDying)
        return;
    const float percent = getBlood() / getMaxblood() * 100.0f;
    if (bloodBar) {
        // The bar shows on a damaged boat that has not landed; at full blood it stays hidden.
        if (bloodBar->getParent())
            bloodBar->getParent()->setVisible(percent < 100.0f && !getIsLand());
        bloodBar->setPercentage(percent);
    }
}

// Replaces the deck figure with a new monster beside the boat in the boat's parent, so it outlasts
// the hull. Returns null and leaves the figure in place if the row or the new monster cannot be
// had.
MonsterBase* MonsterShip::leaveBoat(e2d::__Array* entry, e2d::Node* scene, bool sinking)
{
    auto* figure = dynamic_cast<MonsterBase*>(entry->getObjectAtIndex(0));
    MonsterInfoDTO* row = figure ? bosssupport::monsterRow(figure->getMonsterID(), "boat crew") : nullptr;
    if (!row)
        return nullptr;
    // Taken while the figure still has a parent; the figure is removed further down.
    const e2d::Vec2 wp = figure->getParent()->convertToWorldSpace(figure->getPosition());
    MonsterBase* member = crewMember(row);
    if (!member)
        return nullptr;
    hideBar(member);
    member->setPosition(wp);
    // The row's scale goes in undivided here, as the new monster no longer inherits the boat's.
    member->setScale(row->getMonsterScale());
    if (sinking)
        member->playAnimation(0, "hit", false);
    getParent()->addChild(member);

    const e2d::Vec2 spawn = spawnPoint(scene);
    // The height above the spawn point at which this member lands; an offset of 10, a range of 40
    // and a draw of 0.5 give 30.
    const float h = row->getPosOffSetY() + GameRandom::getInstance()->fraction() * row->getPosOffSetYRan();
    // The spawn height cancels out, leaving 500 - h: a member landing at 30 gets order 470 and is
    // drawn in front of one landing at 60, with 440.
    member->setLocalZOrder(static_cast<int>((spawn.y + 500.0f) - (spawn.y + h)));
    figure->removeFromParentAndCleanup(true);
    member->setState(kStateLeavingBoat);
    member->setIsInvincible(true);

    if (sinking) {
        // Even this single step goes through an action, so it runs on a later action update, when
        // the member is already in the battle's list.
        member->runAction(e2d::Sequence::create(
            e2d::CallFuncN::create(member, E2D_CALLFUNCN_SELECTOR(MonsterBase::monsterFallWaterEnd)), nullptr));
    } else {
        GameRandom* random = GameRandom::getInstance();
        const e2d::Vec2 s = member->getPosition();
        const float r2 = random->fraction();
        const float r3 = random->fraction();
        const float r4 = random->fraction();
        // Most kinds land up to 90 left of the shore. The draw is made for the shore kind too, so
        // both use up the same number of random values.
        const float dx = row->getMonsterID() == kShoreCrewId ? 0.0f : 90.0f * r2;
        e2d::Node* shore = shoreOf(scene);
        e2d::e2dBezierConfig path;
        // Both control points coincide, giving one smooth hop. From (400, 100) with both draws at
        // 0.5 the point is (375, 242.5): slightly back and well above the deck.
        path.controlPoint_1 = e2d::Vec2(s.x - 20.0f * (1.0f + 0.5f * r3), s.y + 150.0f * (0.8f + 0.3f * r4));
        path.controlPoint_2 = path.controlPoint_1;
        // Uses the same h as the drawing order, so depth matches the landing height. Without a
        // shore the jump starts from the member's own x.
        path.endPosition = e2d::Vec2((shore ? shore->getPositionX() : s.x) - dx, spawn.y + h);
        member->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.0f), e2d::BezierTo::create(0.9f, path),
            e2d::CallFuncN::create(member, E2D_CALLFUNCN_SELECTOR(MonsterBase::monsterLandEnd)), nullptr));
    }
    // Turns the spawn height into the member's own space, so the shadow starts at ground level and
    // not at deck height.
    if (member->shadowSpr)
        member->shadowSpr->setPositionY(member->convertToNodeSpace(spawn).y);
    if (auto* battle = dynamic_cast<GameScene*>(scene))
        battle->getMonsterArray()->addObject(member);
    return member;
}

// Does not shorten the list while walking it; the callers empty it afterwards, so a second call
// finds no one to put ashore twice.
void MonsterShip::leaveAll(e2d::Node* scene, bool sinking)
{
    if (!m_MonsterArray)
        return;
    for (e2d::Ref* item : *m_MonsterArray) {
        auto* entry = dynamic_cast<e2d::__Array*>(item);
        if (!entry || entry->count() < 2)
            break;
        leaveBoat(entry, scene, sinking);
    }
}

// The crew leaves before the fade starts. The new monsters are not children of the hull, so they
// stay visible as it vanishes.
void MonsterShip::monsterLandedSelector(e2d::Node* scene)
{
    leaveAll(scene, false);
    if (m_MonsterArray)
        m_MonsterArray->removeAllObjects();
    runAction(e2d::Sequence::create(e2d::DelayTime::create(0.5f),
        e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterShip::removeShip)), nullptr));
    shipSpr->runAction(e2d::FadeTo::create(0.6f, 0));
}

void MonsterShip::shipDieAddMonsterSelector(e2d::Node* scene)
{
    leaveAll(scene, true);
    shipSpr->runAction(e2d::FadeTo::create(0.5f, 0));
    if (m_MonsterArray)
        m_MonsterArray->removeAllObjects();
    // Finishes after 0.4 s, a little sooner than the 0.5 s of a landing.
    runAction(e2d::Sequence::create(e2d::DelayTime::create(0.4f),
        e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterShip::removeShip)), nullptr));
}

// Sets the state and removes nothing itself; from then on move returns before it touches the bar.
void MonsterShip::removeShip(e2d::Node* /*node*/) { setState(kStateFinished); }

void MonsterShip::pauseSmallMonster(e2d::Node* /*node*/) { }

MonsterShip2* MonsterShip2::create() { return finishCreate(new MonsterShip2()); }

e2d::Sprite* MonsterShip2::startAnimation() { return hullAnimation("monsterShip2_%d.png"); }

bool MonsterShip2::init()
{
    // Calls the base monster's init and not MonsterShip's, which would already have added a hull;
    // finishInit would then add a second one.
    if (!MonsterBase::init())
        return false;
    finishInit(startAnimation());
    return true;
}
