// The skills' shared steps (talk bubble, launch point, placement, fade-in, registration, the shot
// event, the firing sound, the face-mask attack hook) and the three cannon skills: the missile
// (skill 2), the rolling stone (skill 3) and the ice shell (skill 4).
#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "battle/BulletStone.h"
#include "battle/Cannon.h"
#include "battle/CannonBall.h"
#include "battle/CannonShells.h"
#include "battle/GameScene.h"
#include "battle/GameSceneSkillSupport.h"
#include "battle/PlayLayer.h"
#include "data/tables/WeaponPictures.h"
#include "versus/GameConfig_Opponent.h"
#include "versus/OnlineSenders.h"

namespace {

// Task number under which startSkill2 reports one unit of progress for each missile skill used.
constexpr int kMissileTask = 10065;

} // namespace

// Scene children carrying kTalkTag go before the new bubble is shown, so bubbles from skills used
// in quick succession do not pile up.
void GameScene::showSkillTalk(const char* file)
{
    removeChildrenTagged(this, kTalkTag);
    showTalkFile(file);
}

// Cannon skills call this before anything else, because skillLaunchPoint, skillLaunchAngle and
// placeSkillShot use m_Cannon and m_Game without a check of their own. The skill text serves only
// the log line.
bool GameScene::canLaunchSkill(const char* skill) const
{
    if (m_Game && m_Cannon)
        return true;
    e2d::log("battle: %s needs the play field and the cannon; it fires nothing", skill);
    return false;
}

// The result is in the play field's coordinates, so it fits only a shot that is a child of m_Game.
// placeSkillShot makes it one, which is why that call comes before launchSkillShot.
e2d::Vec2 GameScene::skillLaunchPoint() const
{
    e2d::Vec2 world;
    if (!m_Cannon->muzzleWorldPoint(world)) {
        e2d::log("battle: the cannon has no fire bone; the skill leaves from the cannon's place");
        e2d::Node* holder = m_Cannon->getParent();
        // The cannon's position is relative to its parent, so the parent must turn it into world
        // space. Without a parent the position is taken as world space already.
        world = holder ? holder->convertToWorldSpace(m_Cannon->getPosition()) : m_Cannon->getPosition();
    }
    return m_Game->convertToNodeSpace(world);
}

float GameScene::skillLaunchAngle() const { return m_Cannon->getAngle(); }

bool GameScene::cannonInFury() const { return m_Cannon && m_Cannon->getCannonMode() == 1; }

void GameScene::placeSkillShot(e2d::Node* shot, float zAbove)
{
    // The drawing order is the height of the monsters' line plus the skill's own lift, cut to a
    // whole number: a line at 120.5 with a lift of 300 gives 420.
    m_Game->addChild(shot, static_cast<int>(m_Game->monsterPointPos.y + zAbove));
}

// The shot stays invisible for 0.1 seconds and reaches full opacity 0.1 seconds later, while it is
// already flying. A null node is accepted, so a caller may pass a picture that was not made.
void GameScene::fadeInSkillShot(e2d::Node* node)
{
    if (!node)
        return;
    node->setOpacity(0);
    node->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.1f), e2d::FadeTo::create(0.1f, 255), nullptr));
}

// Takes the attack from property 1 of the worn mask. Base and current attack are both set, so a
// later scaling from the base starts at the mask's value and not at the kind's own.
void GameScene::takeMaskAttack(CannonBall* ball)
{
    e2d::__String* text = faceMaskPropertyText(1);
    if (!text) {
        e2d::log("battle: face mask %d has no property 1; the skill keeps its kind's attack", m_FaceMaskID);
        return;
    }
    ball->setBaseAttack(text->floatValue());
    ball->setAttack(ball->getBaseAttack());
}

// The list of this frame's shots receives the ball even when there is no ball array.
void GameScene::registerSkillShot(CannonBall* ball)
{
    if (m_CannonBallArray)
        m_CannonBallArray->addObject(ball);
    m_ShotsFiredThisFrame.emplace_back(ball);
}

// Only the local field reports its shots. The mirrored field replays them, and reporting from
// there would send them back.
void GameScene::sendShotEvent(int bulletId, float angle)
{
    if (m_GameVSState != kVsLocalField)
        return;
    GameConfig_Opponent* opponent = GameConfig_Opponent::getInstance();
    // The counter goes up before it is read for the message, so the shot carries the new number:
    // after 41 the next shot is sent as 42.
    opponent->setBulletUDID(opponent->getBulletUDID() + 1);
    OnlineSenders::get()->bulletFireSelector(bulletId, opponent->getBulletUDID(), angle);
}

void GameScene::playSkillFireSound()
{
    // The mirrored opponent field's shots are silent.
    if (m_GameVSState != kVsMirroredField)
        playBattleEffect("cannon_fire.mp3");
}

void GameScene::applyFaceMaskAttack(CannonBall* ball)
{
    if (m_FaceMaskID != 16 && m_FaceMaskID != 12)
        return;
    // The product starts from the base attack and not from the current one, so repeated calls do
    // not compound. A base of 50 at a scale of 1.3 gives 65 each time.
    ball->setAttack(ball->getBaseAttack() * GodAttackScale);
    // With mask 16 any running mask skill adds the background; mask 12 needs the running power to
    // be the god one as well.
    if (MaskSkillActive && (m_FaceMaskID == 16 || m_FaceGod_Ghost_State == kMaskPowerGod))
        ball->addBallBg();
}

// The format must hold exactly one %d, which takes each number from first to last, both included.
// The first image also serves as the sprite's own picture, so its absence is found before any
// animation is built. Order -2 puts the loop behind the parent. Images 0 to 2 at 0.05 seconds make
// a turn of 0.15 seconds.
e2d::Sprite* GameScene::addFrameLoop(
    e2d::Node* parent, const char* format, int first, int last, float seconds, float scale, int tag)
{
    char name[64];
    std::snprintf(name, sizeof name, format, first);
    e2d::Sprite* sprite = e2d::Sprite::create(name);
    if (!sprite) {
        e2d::log("battle: the image \"%s\" is missing; no effect is shown", name);
        return nullptr;
    }
    const e2d::Size size = parent->getContentSize();
    sprite->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
    sprite->setScale(scale);
    parent->addChild(sprite, -2, tag);

    e2d::Animation* animation = e2d::Animation::create();
    for (int n = first; n <= last; ++n) {
        std::snprintf(name, sizeof name, format, n);
        animation->addSpriteFrameWithFile(name);
    }
    animation->setDelayPerUnit(seconds);
    sprite->runAction(e2d::RepeatForever::create(e2d::Animate::create(animation)));
    return sprite;
}

void GameScene::startSkill2()
{
    if (!canLaunchSkill("the missile"))
        return;
    reportTaskProgress(1.0f, kMissileTask);
    BulletMissiles* missile = BulletMissiles::create();
    if (!missile) {
        e2d::log("battle: the missile cannot be made; the skill fires nothing");
        return;
    }
    playSkillFireSound();
    placeSkillShot(missile, 0.0f);
    missile->setScale(1.2f);
    fadeInSkillShot(missile);
    applyFaceMaskAttack(missile);
    // The launch is an argument of the send, so the missile has been started and registered before
    // the event goes out with the angle it started at.
    sendShotEvent(missile->getBulletID(), launchSkillShot(missile, false, true));
}

void GameScene::startSkill3()
{
    if (!canLaunchSkill("the rolling stone"))
        return;
    showSkillTalk(tables::weaponTalkScene(3).c_str());
    BulletStone* stone = BulletStone::create();
    if (!stone) {
        e2d::log("battle: the rolling stone cannot be made; the skill fires nothing");
        return;
    }
    playSkillFireSound();
    // The lift of 500 draws the stone far above shots placed with 0 on the same line.
    placeSkillShot(stone, 500.0f);
    stone->setScale(0.7f);
    fadeInSkillShot(stone);
    applyFaceMaskAttack(stone);
    sendShotEvent(stone->getBulletID(), launchSkillShot(stone, false, false));
}

void GameScene::startSkill4()
{
    if (!canLaunchSkill("the ice shell"))
        return;
    // Held as a CannonBall so that mask 7 can put another class in its place. The launch at the
    // end is therefore compiled for the base class.
    CannonBall* shell = BulletFrozen::create();
    if (!shell) {
        e2d::log("battle: the ice shell cannot be made; the skill fires nothing");
        return;
    }
    playSkillFireSound();
    showSkillTalk("talk_useb.sbi");
    switch (m_FaceMaskID) {
    case 7:
        // Mask 7 turns the freezing shell into a slowing one.
        if (BulletIceSlow* slow = BulletIceSlow::create()) {
            // The freezing shell has not been added to the play field yet. Its actions and timers
            // are stopped before the pointer moves on to the slowing shell.
            shell->cleanup();
            shell = slow;
            addFrameLoop(slow, "fxshadowball%d.png", 0, 2, 0.05f, 0.8f, 0);
        } else {
            e2d::log("battle: the slowing shell cannot be made; the freezing shell flies");
        }
        break;
    case 12:
    case 16: applyFaceMaskAttack(shell); break;
    case 10: addFrameLoop(shell, "fxshield%d.png", 0, 8, 0.05f, 0.9f, 0); break;
    default: break;
    }
    // Placing, scaling and launching wait until the mask has chosen the shell, so they act on the
    // one that really flies.
    placeSkillShot(shell, 0.0f);
    shell->setScale(0.7f);
    fadeInSkillShot(shell);
    sendShotEvent(shell->getBulletID(), launchSkillShot(shell, true, true));
}
