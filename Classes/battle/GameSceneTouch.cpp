// The battle layer's own touches: one finger aims the cannon (or turns the lasers in the
// iron-man state), slows the battle while it is held and lays the aim dots; a field touch
// switches auto-aim off; in the two award states a touch on the gift box opens it.
#include <algorithm>
#include <cmath>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/Sprite.h"
#include "base/Scheduler.h"
#include "base/Touch.h"
#include "battle/Cannon.h"
#include "battle/GameScene.h"
#include "battle/PiercingBullets.h"
#include "data/UserData.h"
#include "meta/FaceMaskGetGuide.h"
#include "screens/HudLayer.h"
#include "toolkit/ScreenFlow.h"
#include "toolkit/ScreenSupport.h"
#include "toolkit/ZBButton.h"

namespace {

// Children of the gift box that carry this tag go as soon as the box opens.
constexpr int kAwardDecorationTag = 99;
// A drag turns nothing until it has gone this far from where the cannon last turned.
constexpr float kDragThreshold = 5.0f;
// Degrees of turn for each point of drag: 50 points turn a laser by 10 degrees.
constexpr float kLaserTurnPerPoint = 0.2f;
// Lasers stay within 45 degrees to either side of rotation 0.
constexpr float kLaserLimit = 45.0f;
constexpr int kAimDots = 29;
// A step of flight time, not a distance: the 29 dots stand at t = 0.2 up to t = 5.8, so a faster
// shot spreads them wider.
constexpr float kAimDotSpacing = 0.2f;
constexpr int kAimDotZ = 900;

// Aiming is open in the fury intro as well as in the running battle; onTouchBegan and endAim must
// agree on this.
bool inAimingState(int state) { return state == GameScene::kStateRunning || state == GameScene::kStateFuryIntro; }

} // namespace

// Returning true claims the touch, and the claimed touch is what later brings endAim. The box and
// the auto-aim button are dealt with before the one-finger check, so a second finger can still
// work them while the first one aims.
bool GameScene::onTouchBegan(e2d::Touch* touch, e2d::Event* /*event*/)
{
    const e2d::Vec2 p = convertTouchToNodeSpace(touch);

    // openAwardBox moves the state on at once, so a second touch on the same box no longer passes
    // this test.
    if ((m_GameState == kStateSkillBoxArrived || m_GameState == kStateMaskBoxArrived) && AwardBox &&
        screens::worldBox(AwardBox).containsPoint(p))
        openAwardBox();
    if (!inAimingState(m_GameState))
        return false;

    auto* hud = dynamic_cast<HudLayer*>(m_Hud);
    // A touch on the button itself is left out, since it is no sign that the player wants to aim
    // by hand.
    if (hud && isAutoFire && hud->autoFireBtn && !screens::worldBox(hud->autoFireBtn).containsPoint(p))
        switchAutoAimOff(hud);

    // A second finger is refused until endAim clears the flag; otherwise two fingers would pull
    // the cannon between them.
    if (IsTouching)
        return false;
    IsTouching = true;
    TouchBeganPoint = LastMovePoint = p;

    e2d::Vec2 muzzle;
    // muzzleWorldPoint must run first, as it fills in the muzzle the angle is worked out from.
    // With no cannon or no muzzle the angle falls back to 45.
    const float angle = m_Cannon && m_Cannon->muzzleWorldPoint(muzzle) ? autoSetCannonAngle(muzzle, p) : 45.0f;
    // The touch angle is turned into the cannon's own, which counts from straight up: 30 becomes
    // 60. layAimDots relies on the same convention.
    if (m_Cannon)
        m_Cannon->setAngle(90.0f - angle);
    clearAimDots();

    // The iron-man state leaves before the slow motion and before IsTouchHeld is set, so it gets
    // neither dimming nor dots.
    if (m_IsIronMan) {
        moveLaser(angle);
        return true;
    }
    if (UserData::getInstance()->getGuideLineState() == 1 && m_GameVSState == kVsSinglePlayer) {
        m_SlowActionScale = Cannon::kAimSlowMotion;
        applyBattleTimeScale();
        if (DimOverlay) {
            // A fade-out left over from the last aim would otherwise run against this fade-in.
            DimOverlay->stopAllActions();
            DimOverlay->runAction(e2d::FadeTo::create(0.15f, 200));
            AimDimmed = true;
        }
    }
    // Must be set before the delayed call below, because layAimDots gives up when the finger is no
    // longer held.
    IsTouchHeld = true;
    // The dots wait a moment, so a quick tap lays none.
    e2d::Sprite* carrier = e2d::Sprite::create();
    addChild(carrier);
    // The carrier is an empty sprite that exists to run this delay; it removes itself once the
    // dots are laid.
    carrier->runAction(
        e2d::Sequence::create(e2d::DelayTime::create(0.01f), e2d::CallFuncN::create([this](e2d::Node* self) {
            layAimDots();
            self->removeFromParentAndCleanup(true);
        }),
            nullptr));
    return true;
}

void GameScene::onTouchMoved(e2d::Touch* touch, e2d::Event* /*event*/)
{
    const e2d::Vec2 p = convertTouchToNodeSpace(touch);
    // Measured from the last turn, not the last event. Two moves of 3 points in a line give 3,
    // which is too little, then 6, which turns.
    const e2d::Vec2 d = p - LastMovePoint;
    int direction = 2;
    float delta = -0.8f * d.y;
    // The longer axis decides, and a tie counts as vertical. A vertical drag weighs 0.8 as much:
    // 10 points up give -8, while 10 points right give -10.
    if (std::fabs(d.x) > std::fabs(d.y)) {
        direction = 1;
        delta = -d.x;
    }
    // Small moves add up until they have gone far enough to turn.
    if (LastMovePoint.distance(p) >= kDragThreshold) {
        if (m_IsIronMan)
            moveLaser(delta);
        else
            moveCannon(delta, direction);
        LastMovePoint = p;
    }
    TouchBeganPoint = p;
}

void GameScene::onTouchEnded(e2d::Touch* /*touch*/, e2d::Event* /*event*/) { endAim(); }

// A cancelled touch has to release the aim too, or IsTouching would stay set and block later
// touches.
void GameScene::onTouchCancelled(e2d::Touch* /*touch*/, e2d::Event* /*event*/) { endAim(); }

void GameScene::endAim()
{
    IsTouchHeld = false;
    IsTouching = false;
    m_SlowActionScale = 1.0f;
    const bool aiming = inAimingState(m_GameState);
    // Outside the aiming states the scheduler goes straight back to normal speed instead of taking
    // the battle's own scale.
    if (aiming)
        applyBattleTimeScale();
    else
        e2d::Director::getInstance()->getScheduler()->setTimeScale(1.0f);
    // The held aim's dimming goes with it, also when a panel opened over the battle meanwhile.
    if (DimOverlay && (aiming || AimDimmed)) {
        DimOverlay->stopAllActions();
        DimOverlay->runAction(e2d::FadeTo::create(0.5f, 0));
    }
    AimDimmed = false;
    clearAimDots();
    if (TouchHint)
        TouchHint->setVisible(false);
}

void GameScene::moveLaser(float delta)
{
    if (!m_CannonBallArray)
        return;
    for (ssize_t i = 0; i < m_CannonBallArray->count(); ++i) {
        e2d::Ref* entry = m_CannonBallArray->getObjectAtIndex(i);
        if (!entry)
            break;
        auto* laser = dynamic_cast<BulletLaser*>(entry);
        if (!laser)
            continue;
        // The turn is added to the present rotation and then clamped: 40 degrees with a delta of
        // 50 would be 50 and ends at 45.
        const float rotation =
            std::min(kLaserLimit, std::max(-kLaserLimit, laser->getRotation() + kLaserTurnPerPoint * delta));
        laser->setOpacity(0);
        laser->setRotation(rotation);
        const float width = laser->getContentSize().width * laser->getScaleX();
        // The bar is cut to the length the beam reaches, measured after the turn: 100 of a width
        // of 400 shows 25 percent. A zero width is skipped, as it would divide by zero.
        if (laser->LaserBar && width != 0.0f)
            laser->LaserBar->setPercentage(laser->hitLength(this) / width * 100.0f);
    }
}

void GameScene::switchAutoAimOff(HudLayer* hud)
{
    // An earlier hint goes first, so repeated switching does not stack prompts.
    removeChildrenTagged(hud, HudLayer::kHintTag);
    isAutoFire = false;
    if (hud->autoFireButtonOn)
        screens::showPicture(hud->autoFireButtonOn, "automitic_button_off.png");
    if (hud->autofireOpenEft)
        hud->autofireOpenEft->setColor(e2d::Color3B::GRAY);

    e2d::Node* prompt = screens::openScreenFile("prompt2.sbi");
    // Without the prompt auto-aim is still off; just the hint is missing.
    if (!prompt)
        return;
    prompt->setTag(HudLayer::kHintTag);
    hud->addChild(prompt);
    hud->placeHintUnder(prompt, hud->autoFireBtn);
    screens::removeAfter(prompt, 5.0f, false);
}

void GameScene::clearAimDots()
{
    if (!m_PointArray)
        return;
    // Each dot is held twice, by the layer and by this array, so it leaves the layer before the
    // array forgets it.
    for (ssize_t i = 0; i < m_PointArray->count(); ++i)
        if (auto* dot = dynamic_cast<e2d::Node*>(m_PointArray->getObjectAtIndex(i)))
            dot->removeFromParentAndCleanup(true);
    m_PointArray->removeAllObjects();
}

void GameScene::layAimDots()
{
    e2d::Vec2 muzzle;
    // Checked again here because the call comes after a delay, in which the finger may have been
    // lifted.
    if (!IsTouchHeld || UserData::getInstance()->getGuideLineState() != 1 || !m_Cannon || !m_PointArray ||
        !m_Cannon->muzzleWorldPoint(muzzle))
        return;
    const float radians = m_Cannon->getAngle() / Cannon::kDegreesPerRadian;
    // Sine goes to x and cosine to y because angle 0 points straight up.
    AimVelocity = e2d::Vec2(ShotSpeedX * std::sin(radians), ShotSpeedY * std::cos(radians));
    const bool fury = m_Cannon->getCannonMode() == 1;
    const float floor = 0.27f * e2d::Director::getInstance()->getWinSize().height;
    for (int i = 1; i <= kAimDots; ++i) {
        e2d::Sprite* dot = e2d::Sprite::create("point_20.png");
        if (!dot)
            return;
        const float t = static_cast<float>(i) * kAimDotSpacing;
        e2d::Vec2 at(muzzle.x + t * AimVelocity.x, muzzle.y + t * AimVelocity.y);
        // In cannon mode 1 the dots keep a straight line. Otherwise the drop grows with the square
        // of t: at t = 2 it is 4 times ShotCurveY.
        if (!fury) {
            at.x += t * ShotCurveX;
            at.y -= t * t * ShotCurveY;
        }
        addChild(dot, kAimDotZ);
        dot->setPosition(at);
        m_PointArray->addObject(dot);
        // A dot below 27 percent of the window height is hidden but stays in the array, so
        // clearAimDots still removes it.
        dot->setVisible(at.y > floor);
    }
}

void GameScene::openAwardBox()
{
    e2d::Sprite* box = AwardBox;
    removeChildrenTagged(box, kAwardDecorationTag);
    playBattleEffect("Sound_UI_BoxOpen.mp3");
    screens::showPicture(box, "getskill_box_open.png");
    // Read before the next line overwrites the state, which is what tells the two awards apart.
    const bool skill = m_GameState == kStateSkillBoxArrived;
    m_GameState = skill ? kStateSkillBoxTouched : kStateMaskBoxTouched;
    // Two sequences run on the box side by side. This one removes it after 0.7 seconds, the other
    // opens the presentation at 0.4; removing the box sooner would stop the second before it
    // fires.
    box->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.2f), e2d::FadeTo::create(0.5f, 0),
        e2d::CallFuncN::create([this](e2d::Node* self) {
            // The member may point to another box by now, and that one must be kept.
            if (AwardBox == self)
                AwardBox = nullptr;
            self->removeFromParentAndCleanup(true);
        }),
        nullptr));
    // The box's tag carries the mask's number, copied now for use in the delayed call.
    const int maskID = box->getTag();
    box->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.4f),
        e2d::CallFunc::create([this, skill, maskID] { openAwardPresentation(skill, maskID); }), nullptr));
}

void GameScene::openAwardPresentation(bool skill, int maskID)
{
    if (skill) {
        openSkillPresentation(1, false);
        return;
    }
    // The number is handed over through the callback, once the screen exists; a skill award
    // ignores it.
    openOverBattle("mask_get.sbi", overHudZ(), true, [maskID](e2d::Node* screen) {
        if (auto* guide = dynamic_cast<FaceMaskGetGuide*>(screen))
            guide->setFaceMaskID(maskID);
    });
}
