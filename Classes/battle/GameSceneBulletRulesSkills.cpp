// The field rules of the skill projectiles after the first few, and of the bought mine.
#include <cmath>
#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrame.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "battle/BulletMine.h"
#include "battle/CannonShells.h"
#include "battle/GameScene.h"
#include "battle/GameSceneBulletRules.h"
#include "battle/PiercingBullets.h"
#include "battle/SnowBullets.h"
#include "data/UserData.h"
#include "maps/Chapter_2_Ice.h"
#include "monsters/MonsterBarrier.h"
#include "monsters/MonsterBase.h"
#include "monsters/MonsterBoss.h"
#include "monsters/MonsterBoss_3.h"
#include "monsters/MonsterBoss_FireMan.h"
#include "monsters/MonsterBoss_Ship.h"
#include "monsters/MonsterChick.h"
#include "renderer/Texture2D.h"
#include "renderer/TextureCache.h"

// ---- the bouncing bomb of skill 7 ----

void BulletFieldRules::bigCatapult(BulletMCatapult* bomb)
{
    // The bounce runs in a ring: flying, squashed at the landing, stretched after the new launch,
    // easing, and flying again. Each call handles one state, and a change of state takes effect in
    // the next frame.
    switch (bomb->BounceState) {
    case BulletMCatapult::kBounceFlying:
        if (!grounded(bomb)) {
            // Cleared only in the air. A bomb that is flying again but still at the ground line
            // keeps the flag, so one landing cannot squash it twice.
            bomb->IsOnGround = false;
        } else if (!bomb->IsOnGround) {
            bomb->BounceState = BulletMCatapult::kBounceSquashed;
            if (bomb->SpinSprite) {
                bomb->SpinSprite->stopAllActions();
                bomb->SpinSprite->runAction(e2d::RepeatForever::create(e2d::RotateBy::create(3.0f, 180.0f)));
            }
            // The flight action would otherwise go on moving the bomb while it is being squashed.
            bomb->stopActionByTag(CannonBall::kFlightTag);
            bomb->IsOnGround = true;
        }
        break;
    case BulletMCatapult::kBounceSquashed: // squashed on the ground
        // The landing sets no timer; after the first bounce the squash uses the 0.05 s left by the
        // end of the easing.
        if (bomb->BounceTimer > 0.0f) {
            bomb->BounceTimer -= _dt;
            // Width gains what height loses, one unit of scale per second: about 0.05 each over a
            // squash of 0.05 s, while the bomb sinks by about 0.25.
            bomb->setScaleX(bomb->getScaleX() + _dt);
            bomb->setScaleY(bomb->getScaleY() - _dt);
            bomb->setPositionY(bomb->getPositionY() - 5.0f * _dt);
        } else {
            bomb->BounceTimer = 0.05f;
            bomb->BounceState = BulletMCatapult::kBounceStretched;
            // The next flight starts here, so the stretching and easing below happen while the
            // bomb is already under way.
            bomb->start(20.0f);
            if (bomb->SpinSprite) {
                bomb->SpinSprite->stopAllActions();
                bomb->SpinSprite->runAction(e2d::RepeatForever::create(e2d::RotateBy::create(3.0f, 360.0f)));
            }
        }
        break;
    case BulletMCatapult::kBounceStretched: // stretched in the air
    case BulletMCatapult::kBounceEasing:
        if (bomb->BounceTimer > 0.0f) {
            bomb->BounceTimer -= _dt;
            bomb->setScaleX(bomb->getScaleX() - _dt);
            bomb->setScaleY(bomb->getScaleY() + _dt);
        } else if (bomb->BounceState == BulletMCatapult::kBounceStretched) {
            bomb->BounceTimer = 0.02f;
            bomb->BounceState = BulletMCatapult::kBounceEasing;
        } else {
            bomb->BounceTimer = 0.05f;
            // The squash widens for about 0.05 s but the two states in the air narrow for about
            // 0.07 s, and uneven frames add to the difference. The fixed scale stops it from
            // piling up over many bounces.
            bomb->setScale(0.6f);
            bomb->BounceState = BulletMCatapult::kBounceFlying;
        }
        break;
    default: break;
    }
}

// ---- the bouncing shot of face mask 6 ----

void BulletFieldRules::catapultShot(BulletCatapult* shot)
{
    // The shot lands twice. The first landing strikes and throws it up again, the second strikes
    // and ends it. Clearing the boom flag in the air between them is what lets the second landing
    // strike.
    if (!grounded(shot)) {
        if (shot->IsBounced) {
            shot->setIsBoom(false);
            shot->IsBounced = false;
        }
        return;
    }
    // After the bounce the shot may stay at the ground line for some frames. Without this return
    // the next of them would count as the second landing and end the shot.
    if (shot->IsBounced)
        return;
    if (!shot->getIsBoom()) {
        shot->setIsBoom(true);
        forEachLiveMonster([&](MonsterBase* monster) {
            if (monster->isHit(shot))
                _battle->hurtMonster(monster, shot);
        });
    }
    if (shot->getIsCatapult()) {
        spent(shot);
        return;
    }
    shot->setIsCatapult(true);
    // Set after the first strike, so only the second landing feels it. The property is a
    // percentage: 50 turns an attack of 80 into 40.
    shot->setAttack(_battle->faceMaskProperty(1) / 100.0f * shot->getAttack());
    if (shot->getActionByTag(CannonBall::kFlightTag)) {
        const float r = GameScene::randomFraction();
        // A draw of at most 0.3 turns the bounce to the other side. The angle's size runs from 10
        // to 45; r = 0.4 gives 24 or -24.
        const float side = GameScene::randomFraction() <= 0.3f ? -1.0f : 1.0f;
        shot->restart((10.0f + 35.0f * r) * side);
    }
    shot->IsBounced = true;
}

// ---- the arrow of skill 11 ----

namespace {

// The arrow's turn along its motion d: the vertical sign's quarter turn plus the angle of
// d.x / d.y, in double. Level motion (no vertical part) points straight along x.
float arrowRotation(e2d::Vec2 d)
{
    const double dx = d.x;
    const double dy = d.y;
    if (dy == 0.0)
        return dx > 0.0 ? 90.0f : -90.0f;
    const double sign = dy > 0.0 ? 1.0 : -1.0;
    // Motion (10, 10) gives -90 + 45 = -45, and (10, -10) gives 90 - 45 = 45: to the right,
    // climbing turns the arrow negative and falling turns it positive.
    return static_cast<float>(sign * -90.0 + std::atan(dx / dy) * 57.29578);
}

// A fraction's draw kept to the family of files 1..last.
int familyNumber(float r, int last)
{
    // With last = 9 a draw of 0.5 gives 5. A draw of exactly 1 would give 10, a file outside the
    // family, and is held at 9.
    const int n = static_cast<int>(1.0f + static_cast<float>(last) * r);
    return n < 1 ? 1 : (n > last ? last : n);
}

} // namespace

void BulletFieldRules::arrow(BulletArrow* arrow)
{
    if (!grounded(arrow)) {
        // StartPos moves along with the arrow, so d is the step since the last turn and not the
        // whole flight. An arrow that has not moved keeps its angle.
        const e2d::Vec2 d = arrow->getPosition() - arrow->StartPos;
        if (d.length() > 0.0f) {
            arrow->setRotation(arrowRotation(d));
            arrow->StartPos = arrow->getPosition();
        }
        return;
    }
    spent(arrow);
    // A broken piece stays behind only when the draw is above 0.5 and there is a parent node to
    // hold it.
    if (GameScene::randomFraction() <= 0.5f || !arrow->getParent())
        return;
    char file[32];
    std::snprintf(file, sizeof file, "arrow_part_%d.png", familyNumber(GameScene::randomFraction(), 9));
    // The piece lies between 6 below and 24 above the arrow's point, and stays 3 to 6 seconds
    // before it fades.
    const float lift = (GameScene::randomFraction() - 0.2f) * 30.0f;
    const float stay = 3.0f + 3.0f * GameScene::randomFraction();
    e2d::Sprite* piece = e2d::Sprite::create(file);
    if (!piece) {
        e2d::log("battle: the arrow's piece \"%s\" cannot be loaded", file);
        return;
    }
    arrow->getParent()->addChild(piece);
    piece->setPosition(arrow->getPositionX(), arrow->getPositionY() + lift);
    // The piece is mere decoration outside the projectile rules, so it has to remove itself once
    // it has faded.
    piece->runAction(e2d::Sequence::create(e2d::DelayTime::create(stay), e2d::FadeTo::create(0.5f, 0),
        e2d::CallFuncN::create([](e2d::Node* node) { node->removeFromParentAndCleanup(true); }), nullptr));
}

// ---- the sting of skill 12 and its lurker marks ----

void BulletFieldRules::sting(BulletSting* sting)
{
    // The landing runs once: it ends the flight, stands the sting half its height above the ground
    // line and lays the first mark. Later frames only slide it.
    if (!sting->IsLanded && grounded(sting)) {
        sting->IsLanded = true;
        sting->setPositionY(groundLine() + sting->getContentSize().height * 0.5f);
        sting->stopAllActions();
        sting->MarkPos = sting->getPosition();
        layLurker(sting);
    }
    if (!sting->IsLanded)
        return;
    sting->setPositionX(sting->getPositionX() + sting->SlideSpeed * _dt);
    sting->setRotation(sting->getRotation() + sting->SlideSpeed * _dt);
    // Per frame, not per second, like the stone's slowing.
    sting->SlideSpeed *= 0.994f;
    // The slowing alone never brings the speed to zero, so this floor ends the slide. A speed of
    // 100 falls below 10 after 383 frames.
    if (sting->SlideSpeed < 10.0f) {
        if (!sting->getIsBoom()) {
            sting->setIsBoom(true);
            _battle->showFieldEffect(27, sting->getPosition(), sting->getLocalZOrder() - 1, 0.8f);
        }
        spent(sting);
    } else if (sting->getPositionX() - sting->MarkPos.x > 15.0f) {
        // The next gap is measured from here and not from a fixed grid, so marks lie more than 15
        // apart and at most one is laid per frame.
        sting->MarkPos = sting->getPosition();
        layLurker(sting);
    }
}

void BulletFieldRules::layLurker(BulletSting* sting)
{
    BulletLurker* mark = BulletLurker::create();
    if (!mark || !sting->getParent()) {
        e2d::log("battle: the sting's lurker mark cannot be made");
        return;
    }
    sting->getParent()->addChild(mark);
    // The sting stands half its height above the ground line, so the mark comes 0.3 of that height
    // below it: for a height of 50, 25 - 40 = -15.
    mark->setPosition(sting->getPosition() + e2d::Vec2(0.0f, -0.8f * sting->getContentSize().height));
    mark->setOpacity(0);
    mark->runAction(e2d::FadeTo::create(0.4f, 255));
    addNew(mark);
}

void BulletFieldRules::lurker(BulletLurker* mark)
{
    // Life and hurting run on separate clocks, so a mark can still hurt in the very frame in which
    // it is spent.
    if (mark->LiveTime <= 0.0f)
        spent(mark);
    else
        mark->LiveTime -= _dt;
    if (mark->HurtTimer <= 0.0f) {
        mark->HurtTimer = 1.0f;
        forEachLiveMonster([&](MonsterBase* monster) {
            if (monster->isHit(mark))
                tickHurt(monster, mark);
        });
    } else {
        mark->HurtTimer -= _dt;
    }
    // The fade takes as long as the life that is left, so the mark is gone from sight about when
    // it ends. The boom flag serves here only to start the fade once.
    if (mark->LiveTime < 0.4f && !mark->getIsBoom()) {
        mark->setIsBoom(true);
        mark->runAction(e2d::FadeTo::create(0.4f, 0));
    }
}

// ---- the iron-man mask's beam ----

void BulletFieldRules::laser(BulletLaser* beam)
{
    // The beam has no lifetime of its own; it ends in the first frame in which the battle is no
    // longer in iron-man mode.
    if (!_battle->getIsIronMan()) {
        spent(beam);
        return;
    }
    if (beam->HurtTimer > 0.0f) {
        beam->HurtTimer -= _dt;
        return;
    }
    beam->HurtTimer = 0.3f;
    const e2d::Rect reach = beam->getBoundingBox();
    forEachLiveMonster([&](MonsterBase* monster) {
        // The body box has the monster's position as its lower left corner. At (300, 100) with a
        // size of 80 by 60 it covers x 300 to 380 and y 100 to 160.
        const e2d::Rect body(monster->getPosition(), monster->getContentSize());
        if (body.intersectsRect(reach))
            tickHurt(monster, beam);
    });
}

// Keeps no time itself: lurker and laser call it only when their own hurt timers have run out.
void BulletFieldRules::tickHurt(MonsterBase* monster, CannonBall* ball)
{
    _battle->hurtMonster(monster, ball);
    monster->showDeathScrap(_battle, 1);
    _battle->showFieldEffect(16,
        e2d::Vec2(monster->getPositionX(), monster->getPositionY() + monster->getContentSize().height * 0.5f),
        monster->getLocalZOrder() + 1, 0.8f);
}

// ---- the chick shot of skill 8 ----

namespace {

// What a chick shot never turns into a chick: the bosses, chicks and barriers.
bool chickProof(MonsterBase* monster)
{
    // A boss class that derives from none of these needs its own entry here, or a chick shot will
    // turn it.
    return dynamic_cast<MonsterBoss*>(monster) || dynamic_cast<MonsterChick*>(monster) ||
        dynamic_cast<MonsterBoss_3*>(monster) || dynamic_cast<MonsterBoss_Ship*>(monster) ||
        dynamic_cast<MonsterBoss_FireMan*>(monster) || dynamic_cast<MonsterBarrier*>(monster);
}

} // namespace

void BulletFieldRules::chick(BulletChick* chick)
{
    if (!grounded(chick))
        return;
    // Turning monsters into chicks is the own field's business; the mirror is told of it.
    const bool ownField = _battle->getGameVSState() == GameScene::kVsSinglePlayer ||
        _battle->getGameVSState() == GameScene::kVsLocalField;
    // Stays empty on a mirrored field, where the shot shows only its cloud.
    e2d::__Array* victims = e2d::__Array::create();
    if (ownField) {
        forEachLiveMonster([&](MonsterBase* monster) {
            if (monster->getMonsterType() == 1 && areaTouches(monster, chick) && !chickProof(monster)) {
                // Blood below zero finishes the monster directly, without hurtMonster and whatever
                // the shot's attack is.
                monster->setBlood(-1.0f);
                monster->setIsAddCannonEnergy(false);
                victims->addObject(monster);
            }
        });
        _battle->reportTaskProgress(static_cast<float>(victims->count()), 10015);
    }
    if (!chick->getIsBoom()) {
        chick->setIsBoom(true);
        GameScene::FrameEffect cloud{"Effect_IronBall_Disappear_%d.png", 0, 15, 1.0f / 15.0f, false};
        cloud.scale = 2.5f;
        e2d::Sprite* effect =
            chick->getParent() ? _battle->showFrameEffect(cloud, chick->getParent(), chick->getPosition(), 0) : nullptr;
        if (effect) {
            // The lift needs the effect's own height, which is known only once it has been made,
            // so it is placed a second time.
            effect->setPosition(chick->getPosition() + e2d::Vec2(0.0f, 0.2f * effect->getContentSize().height));
            // The victims must outlast this call: addChickMonster runs 0.6 s later and receives
            // the effect node, which carries the list to it.
            effect->setUserObject(victims);
            if (ownField)
                effect->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.6f),
                    e2d::CallFuncN::create(_battle, E2D_CALLFUNCN_SELECTOR(GameScene::addChickMonster)), nullptr));
        }
    }
    spent(chick);
}

// ---- the mine ball of skill 15 ----

void BulletFieldRules::mineBall(BulletMineBall* ball)
{
    if (!ball->IsOnGround && grounded(ball)) {
        ball->IsOnGround = true;
        ball->stopAllActions();
        // Sinks the ball by a tenth of its drawn height: 60 at scale 0.5 gives 3. This is worked
        // out before the new image below can change the content size.
        ball->setPositionY(groundLine() - 0.1f * ball->getContentSize().height * ball->getScale());
        e2d::Texture2D* texture =
            e2d::Director::getInstance()->getTextureCache()->addImage("bullet_Mine_Ball_Ground_1.png");
        if (texture)
            ball->setSpriteFrame(
                e2d::SpriteFrame::createWithTexture(texture, e2d::Rect(e2d::Vec2::ZERO, texture->getContentSize())));
        else
            e2d::log("battle: the landed mine ball's image \"bullet_Mine_Ball_Ground_1.png\" cannot be loaded");
    }
    if (!ball->IsOnGround)
        return;
    // The landed ball lies until its timer has passed 3 seconds. Then it is armed once, and a red
    // blink of 1.2 s per round shows it.
    if (ball->GroundTimer <= 3.0f) {
        ball->GroundTimer += _dt;
    } else if (!ball->IsArmed) {
        ball->IsArmed = true;
        ball->runAction(e2d::RepeatForever::create(e2d::Sequence::create(
            e2d::TintTo::create(0.6f, 205, 0, 0), e2d::TintTo::create(0.6f, 255, 255, 255), nullptr)));
    }
}

// ---- the mines bought before the battle ----

void BulletFieldRules::mine(BulletMine* mine)
{
    if (_battle->getMineCount() <= 0) {
        spent(mine);
        return;
    }
    if (mine->IsBombing)
        return;
    // The trigger line follows the content scale: 210 at a factor of 1, 105 at a factor of 2.
    const float reach = 210.0f / e2d::Director::getInstance()->getContentScaleFactor();
    bool near = false;
    forEachLiveMonster([&](MonsterBase* monster) {
        // The walk cannot be broken off from inside a visit, so once one monster is near the rest
        // are skipped by this first test. Ice never sets off a mine.
        if (!near && !dynamic_cast<Chapter_2_Ice*>(monster) && monster->getPositionX() < reach)
            near = true;
    });
    if (!near)
        return;

    // Holds off further calls while the blast plays, so one approach cannot use up several mines.
    mine->IsBombing = true;
    // The blast is part of both fields' battles: heard and felt on the mirrored one too.
    GameScene::playBattleEffect("mine_bomb.mp3");
    mine->bombAnimation(_battle);
    int killed = 0;
    // Nearness only sets off the mine; who is hurt is decided by isBomb for each monster.
    forEachLiveMonster([&](MonsterBase* monster) {
        if (dynamic_cast<Chapter_2_Ice*>(monster) || !mine->isBomb(monster))
            return;
        monster->setBlood(monster->getBlood() - mine->getAttack());
        // Only blood below zero counts as a kill: 50 less an attack of 50 leaves 0 and is not
        // counted.
        if (monster->getBlood() < 0.0f)
            ++killed;
    });
    // Lowered first, because the stored count and the display below are to show the new number.
    // Storing it keeps a used mine used after the battle.
    _battle->setMineCount(_battle->getMineCount() - 1);
    UserData::getInstance()->setMineCount(_battle->getMineCount());
    _battle->showMinesLeft();
    _battle->reportTaskProgress(static_cast<float>(killed), 10003);
    _battle->reportTaskProgress(static_cast<float>(killed), 10045);
    // These tasks advance by one for each blast, whereas the two above advance by the number
    // killed.
    for (int task : {10032, 10033, 10034, 10035})
        _battle->reportTaskProgress(1.0f, task);
}
