// The face-mask skills that launch projectiles: the tree (skill 1), the catapult stone (7), the
// chick (8), the iron ball (10), the arrow rain (11), the sting (12), the iron man's beam (14)
// and the mine ball (15). None plays the cannon's sound or takes the god attack.
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "base/Log.h"
#include "battle/CannonShells.h"
#include "battle/GameScene.h"
#include "battle/GameSceneSkillSupport.h"
#include "battle/PiercingBullets.h"
#include "battle/PlayLayer.h"
#include "battle/SnowBullets.h"

namespace {

constexpr int kIronBallTask = 10066;
// Arrows in one use of startSkill11.
constexpr int kArrows = 20;
constexpr float kIronManSeconds = 7.0f;

// A kind's create, logged when it fails.
template <class Kind> Kind* made(Kind* kind, const char* what)
{
    if (!kind)
        e2d::log("battle: %s cannot be made; the skill fires nothing", what);
    return kind;
}

} // namespace

// The angle returned by the launch is dropped because the tree sends no shot event.
void GameScene::startSkill1()
{
    if (!canLaunchSkill("the tree"))
        return;
    showSkillTalk("talk_usejj.sbi");
    BulletTree* tree = made(BulletTree::create(), "the tree");
    if (!tree)
        return;
    placeSkillShot(tree, 0.0f);
    fadeInSkillShot(tree);
    launchSkillShot(tree, true, true);
}

void GameScene::startSkill7()
{
    if (!canLaunchSkill("the catapult stone"))
        return;
    showSkillTalk("talk_usetlp.sbi");
    BulletMCatapult* stone = made(BulletMCatapult::create(), "the catapult stone");
    if (!stone)
        return;
    // The stone must be in the play field before launchSkillShot gives it a position in the
    // field's coordinates.
    placeSkillShot(stone, 300.0f);
    takeMaskAttack(stone);
    // Only the turning picture fades in: the stone node itself is never drawn.
    fadeInSkillShot(stone->SpinSprite);
    const float angle = launchSkillShot(stone, true, false);
    // The cannon's angle is read once more after the launch for the stone's own record, while the
    // event carries the angle the stone was started with.
    stone->setFireAngle(skillLaunchAngle());
    sendShotEvent(stone->getBulletID(), angle);
}

void GameScene::startSkill8()
{
    if (!canLaunchSkill("the chick"))
        return;
    showSkillTalk("talk_usexj.sbi");
    BulletChick* chick = made(BulletChick::create(), "the chick");
    if (!chick)
        return;
    // The chick is visible at once: it is the one cannon-launched shot here, besides the mine
    // ball, that does not fade in.
    placeSkillShot(chick, 0.0f);
    sendShotEvent(chick->getBulletID(), launchSkillShot(chick, true, true));
}

void GameScene::startSkill10()
{
    if (!canLaunchSkill("the iron ball"))
        return;
    showSkillTalk("talk_usejf.sbi");
    reportTaskProgress(1.0f, kIronBallTask);
    BulletHitFly* ball = made(BulletHitFly::create(), "the iron ball");
    if (!ball)
        return;
    // The ball's damage comes from the mask's property 1. If that has no text, the ball keeps the
    // attack of its kind and still flies.
    takeMaskAttack(ball);
    placeSkillShot(ball, 400.0f);
    fadeInSkillShot(ball);
    sendShotEvent(ball->getBulletID(), launchSkillShot(ball, true, true));
}

// The arrows do not leave the cannon, so only the play field is required and launchSkillShot is
// not used. Each arrow gets its own path and is registered by hand, and no shot event is sent. If
// one arrow cannot be made the rain stops there, but those already under way fly on.
void GameScene::startSkill11()
{
    if (!m_Game) {
        e2d::log("battle: the arrow rain needs the play field; it fires nothing");
        return;
    }
    showSkillTalk("talk_usejy.sbi");
    // The horizontal distances and heights below are divided by the content scale: at a scale of 2
    // the spread of 800 becomes 400.
    const float s = e2d::Director::getInstance()->getContentScaleFactor();
    const float line = m_Game->monsterPointPos.y;
    const bool mirrored = m_GameVSState == kVsMirroredField;
    for (int n = 0; n < kArrows; ++n) {
        BulletArrow* arrow = made(BulletArrow::create(), "an arrow");
        if (!arrow)
            return;
        takeMaskAttack(arrow);
        placeSkillShot(arrow, 0.0f);
        // One random number shifts the whole path sideways, so all arrows fly the same shape. With
        // a draw of 0.5 and a scale of 1, x0 is 400: the arrow starts at -1200, bends towards 200
        // and lands at 750.
        const float x0 = GameScene::randomFraction() * 800.0f / s;
        arrow->setPosition(e2d::Vec2(x0 - 1600.0f / s, 500.0f / s));
        // Copies the position, so it must follow setPosition.
        arrow->StartPos = arrow->getPosition();
        e2d::e2dBezierConfig path;
        path.controlPoint_1 = e2d::Vec2(x0 - 200.0f / s, 1300.0f / s);
        // With both control points in one place the path has a single high arch. At a scale of 1
        // its middle lies at 1037.5 plus an eighth of the line's height, well below the control
        // point's 1300.
        path.controlPoint_2 = path.controlPoint_1;
        path.endPosition = e2d::Vec2(x0 + 350.0f / s, line);
        // Each arrow sounds when its own wait ends; the mirrored field's arrows are silent.
        arrow->runAction(e2d::Sequence::create(e2d::DelayTime::create(GameScene::randomFraction()),
            e2d::CallFuncN::create([mirrored](e2d::Node*) {
                // The flag is captured by value because the callback runs after this function has
                // returned.
                if (!mirrored)
                    playBattleEffect("arrow_fire.mp3");
            }),
            e2d::BezierTo::create(2.3f, path), nullptr));
        // Registered at once, while the arrow may still be waiting at its start.
        registerSkillShot(arrow);
    }
}

// The sting shows no talk bubble, uses neither launch variant and sends no shot event.
void GameScene::startSkill12()
{
    if (!canLaunchSkill("the sting"))
        return;
    BulletSting* sting = made(BulletSting::create(), "the sting");
    if (!sting)
        return;
    placeSkillShot(sting, 0.0f);
    fadeInSkillShot(sting);
    launchSkillShot(sting, false, false);
}

// The beam starts at the hero, so the hero is required in place of the cannon.
void GameScene::startSkill14()
{
    if (!m_Game || !m_Person) {
        e2d::log("battle: the iron man needs the play field and the hero; it fires nothing");
        return;
    }
    m_IsIronMan = true;
    // The time is set and not added, so using the skill again starts the seven seconds afresh.
    m_IronManTimer = kIronManSeconds;
    BulletLaser* beam = made(BulletLaser::create(), "the beam");
    if (!beam)
        return;
    placeSkillShot(beam, 0.0f);
    // The hero is a child of the play layer too.
    beam->setPosition(m_Person->getPosition());
    // Registered directly, because launchSkillShot would move the beam to the cannon's muzzle.
    registerSkillShot(beam);
}

void GameScene::startSkill15()
{
    if (!canLaunchSkill("the mine ball"))
        return;
    // Clears an earlier skill's bubble without showing a new one.
    removeChildrenTagged(this, kTalkTag);
    BulletMineBall* mine = made(BulletMineBall::create(), "the mine ball");
    if (!mine)
        return;
    placeSkillShot(mine, 100.0f);
    takeMaskAttack(mine);
    mine->setScale(0.5f);
    sendShotEvent(mine->getBulletID(), launchSkillShot(mine, true, false));
}
