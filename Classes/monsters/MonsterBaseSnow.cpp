// MonsterBase: the snowball mode's snow crust, knock-up and dropped rewards.
#include <cstdio>

#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/ProgressTimer.h"
#include "2d/RenderTexture.h"
#include "base/LegacyArray.h"
#include "base/Log.h"
#include "battle/GameScene.h"
#include "battle/PlayLayer.h"
#include "battle/SnowBullets.h"
#include "label/Label.h"
#include "maps/Chapter_3.h"
#include "monsters/MonsterBase.h"
#include "renderer/TextureCache.h"
#include "skel/SkeletonAnimation.h"
#include "toolkit/GameRandom.h"
#include "toolkit/NodeSupport.h"

namespace {

// A dropped reward's width, its icon and a count of three digits, and the lane each drop of one
// hit lands in: the lanes' slack is the drop's random spread.
constexpr float kDropWidth = 90.0f;
constexpr float kDropLaneWidth = 100.0f;

// The crust is two children under one tag and a lookup by tag yields one child at a time, so the
// loop runs until none is left. Both callers clear the old level's pictures this way before adding
// new ones.
void removeOverlays(MonsterBase* monster)
{
    while (e2d::Node* child = monster->getChildByTag(MonsterBase::kOverlayTag))
        child->removeFromParentAndCleanup(true);
}

// The front and back crust pictures of the monster's snow level.
void addSnowOverlays(MonsterBase* monster)
{
    // The level must already hold its new value here, since it picks the file: level 3 loads
    // snowball_3.png.
    char name[32];
    std::snprintf(name, sizeof name, "snowball_%d.png", monster->getSnowLevel());
    e2d::Texture2D* picture = e2d::Director::getInstance()->getTextureCache()->addImage(name);
    if (!picture) {
        e2d::log("monster %d: the snow picture \"%s\" cannot be loaded", monster->getMonsterID(), name);
        return;
    }
    const e2d::Size body = monster->getContentSize();
    // The front layer, at z 2, is partly transparent so the monster shows through it; the back
    // one, at z -2, is opaque.
    const struct {
        int z;
        unsigned char opacity;
    } layers[] = {{2, 180}, {-2, 255}};
    for (const auto& layer : layers) {
        e2d::Sprite* snow = e2d::Sprite::createWithTexture(picture);
        // Anchored at its bottom centre, the crust starts a tenth of the body height below the
        // monster's origin: a body of 100 by 80 puts it at (50, -8).
        snow->setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
        snow->setPosition(e2d::Vec2(0.5f * body.width, -0.1f * body.height));
        snow->setScale(monster->getMonsterBodyProportion());
        snow->setOpacity(layer.opacity);
        monster->addChild(snow, layer.z, MonsterBase::kOverlayTag);
    }
}

// A flown counter reaches the HUD: its amount joins the battle's gains and the label.
void counterArrived(e2d::Node* counter)
{
    // Removing the counter can release its user object, so this reference keeps the array alive
    // until its entries have been read.
    e2d::RefPtr<e2d::Ref> data(counter->getUserObject());
    counter->removeFromParentAndCleanup(true);
    auto* entries = dynamic_cast<e2d::__Array*>(data.get());
    // The order is fixed by snowBall_DropGold: kind, amount, HUD node. The icon is already gone at
    // this point, so a malformed array costs the gain but leaves nothing on screen.
    if (!entries || entries->count() < 3)
        return;
    auto* kindText = dynamic_cast<e2d::__String*>(entries->getObjectAtIndex(0));
    auto* amountText = dynamic_cast<e2d::__String*>(entries->getObjectAtIndex(1));
    const int kind = kindText ? kindText->intValue() : 0;
    const int amount = amountText ? amountText->intValue() : 0;
    GameScene::playBattleEffect("duobao_coinget.mp3");
    GameScene::addHudGain(dynamic_cast<e2d::Node*>(entries->getObjectAtIndex(2)), kind, amount);
}

} // namespace

// Each hit adds one level of crust and restarts the thaw time; the hit that reaches level 6 also
// turns the monster into a rolling ball. Frightened monsters ignore the snow.
void MonsterBase::snowBulletHit(e2d::Node* scene)
{
    if (getIsFearState())
        return;
    setState(kStateSnowFrozen);
    // A monster already at level 6 stops here, so further hits cannot spawn a second ball.
    if (getSnowLevel() > 5)
        return;
    setSnowLevel(getSnowLevel() + 1);
    setSnowTimer(3.0f);
    removeOverlays(this);
    addSnowOverlays(this);
    runAction(e2d::Sequence::create(e2d::DelayTime::create(0.1f),
        e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterBase::changeColorIce)), nullptr));
    if (getSnowLevel() != 6)
        return;

    // Rolled up: nothing hits it any more and it stands still until it is hidden.
    setIsInvincible(true);
    // An empty zone leaves shots no area to overlap, in addition to the invincible flag.
    if (hitZone)
        hitZone->setContentSize(e2d::Size(0.0f, 0.0f));
    setSpeed(0.0f);
    if (bloodBar && bloodBar->getParent())
        bloodBar->getParent()->setVisible(false);

    e2d::Sprite* picture = nullptr;
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton()) {
        const e2d::Size win = e2d::Director::getInstance()->getWinSize();
        if (e2d::RenderTexture* canvas =
                e2d::RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height))) {
            // Clearing to zero alpha leaves the canvas transparent around the skeleton, so the
            // ball shows the monster and not a window-sized rectangle.
            canvas->beginWithClear(0.0f, 0.0f, 0.0f, 0.0f);
            skeleton->visit();
            canvas->end();
            picture = e2d::Sprite::createWithTexture(canvas->getSprite()->getTexture());
            picture->setTextureRect(canvas->getSprite()->getTextureRect());
            picture->setOpacity(255);
        }
    }
    // This is scheduled before the ball is built, so snowBallEnd still runs when the ball cannot
    // be made and the code below returns early.
    runAction(e2d::Sequence::create(e2d::DelayTime::create(0.1f),
        e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(MonsterBase::snowBallEnd)), nullptr));

    e2d::Node* parent = getParent();
    e2d::Node* snow = getChildByTag(kOverlayTag);
    // Without a parent or a crust picture there is nothing to place the ball by. Both crust layers
    // share one position, so it does not matter which of them the tag lookup finds.
    BulletSnowBall* ball = parent && snow ? BulletSnowBall::create() : nullptr;
    if (!ball)
        return;
    // The ball becomes a sibling of the monster, so the middle of the crust is converted from the
    // monster's space through world space into the parent's. Half the height is added because the
    // crust is anchored at its bottom.
    const e2d::Vec2 start = parent->convertToNodeSpace(convertToWorldSpace(
        e2d::Vec2(snow->getPositionX(), snow->getPositionY() + 0.5f * snow->getContentSize().height)));
    parent->addChild(ball);
    ball->setPosition(start);
    ball->setLocalZOrder(300);
    ball->setScale(getMonsterBodyProportion() * getScaleY());
    ball->runAction(e2d::RepeatForever::create(e2d::RotateBy::create(1.0f, 180.0f)));
    // The further right the ball starts, the faster it rolls: at x = 600 this gives 500 * 0.1 +
    // 200 = 250, at x = 100 it gives 200.
    ball->RollSpeed = (ball->getPositionX() - 100.0f) * 0.1f + 200.0f;
    if (picture) {
        const e2d::Size rect = picture->getTextureRect().size;
        ball->addChild(picture, 1);
        picture->setPosition(ball->convertToNodeSpace(e2d::Vec2(0.5f * rect.width, 0.5f * rect.height)));
        // The inverse scale cancels the one inherited from the ball: under a ball scaled to 0.5
        // the picture gets 2. The negative y scale then turns it upright, as a render texture's
        // image is stored upside down.
        picture->setScale(1.0f / ball->getScale());
        picture->setScaleY(-picture->getScaleY());
    }
    if (auto* battle = dynamic_cast<GameScene*>(scene))
        battle->getCannonBallArray()->addObject(ball);
}

// Thawing goes one level at a time: from level 2 the monster drops to 1, stays frozen under a
// thinner crust and gets another 3 seconds; from level 1 it drops to 0 and walks again.
void MonsterBase::snowBulletUnFrozen()
{
    // A monster that has left the frozen state, for instance thrown into the air, is not set
    // walking from here.
    if (getState() != kStateSnowFrozen || getSnowLevel() < 1)
        return;
    setSnowLevel(getSnowLevel() - 1);
    setSnowTimer(3.0f);
    removeOverlays(this);
    if (getSnowLevel() > 0) {
        addSnowOverlays(this);
        return;
    }
    setState(kStateWalking);
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton()) {
        // If the skeleton was paused, a new animation would be set but stand still, so its updates
        // are resumed first.
        skeleton->resumeSchedulerAndActions();
        skeleton->setAnimation(0, getIsFearState() ? "escape" : "move", true);
    }
}

void MonsterBase::snowBallHitFlySelector(float /*unused*/, e2d::Node* scene)
{
    // MonsterBase::move shifts only walking or charging monsters, so this state keeps the walking
    // step from fighting the flight action over the position.
    setState(kStateInAir);
    GameRandom* random = GameRandom::getInstance();
    const float u1 = random->fraction();
    const float u2 = random->fraction();
    const float u3 = random->fraction();
    const float c = e2d::Director::getInstance()->getContentScaleFactor();
    const e2d::Vec2 at = getPosition();
    e2d::e2dBezierConfig path;
    // Both control points coincide, so the arc peaks at three quarters of their height: a control
    // point 280 up gives a top of 210. Dividing by the content scale factor turns pixels into
    // points.
    path.controlPoint_1 = e2d::Vec2(at.x + (40.0f + 55.0f * u1) / c, at.y + (240.0f + 80.0f * u2) / c);
    path.controlPoint_2 = path.controlPoint_1;
    // The landing point lies to the right, back along the way it walked: u3 = 0.5 with a scale
    // factor of 1 throws it back by 90.
    path.endPosition = e2d::Vec2(at.x + 180.0f * u3 / c, at.y);
    e2d::ActionInterval* flight = e2d::EaseSineInOut::create(e2d::BezierTo::create(1.0f, path));

    // Thrown beyond the shore of the water map, it comes down in the water.
    auto* battle = dynamic_cast<GameScene*>(scene);
    PlayLayer* field = battle ? battle->getGame() : nullptr;
    auto* map = field ? dynamic_cast<Chapter_3*>(field->chapterMap) : nullptr;
    // The checks run left to right, so a map of another kind or a land point outside the scene
    // tree ends in flyEnd, which sets the monster walking again.
    const bool intoWater = map && map->landPoint && map->landPoint->getParent() &&
        path.endPosition.x >= nodes::worldPosition(map->landPoint).x + 10.0f;
    e2d::SEL_CallFuncN end =
        intoWater ? E2D_CALLFUNCN_SELECTOR(MonsterBase::monstersetDie) : E2D_CALLFUNCN_SELECTOR(MonsterBase::flyEnd);
    runAction(e2d::Sequence::create(flight, e2d::CallFuncN::create(this, end), nullptr));
    if (skel::SkeletonAnimation* skeleton = getMonsterSkeleton())
        skeleton->setAnimation(0, getIsFearState() ? "blow3" : "blow", true);
}

// The icon hops out of the monster, waits, flies to the HUD counter and hands its amount over in
// counterArrived. The gain is booked only on that arrival, so a drop that returns early here adds
// nothing.
void MonsterBase::snowBall_DropGold(int kind, int amount, e2d::Node* scene, e2d::Node* from, int lane, int lanes)
{
    auto* battle = dynamic_cast<GameScene*>(scene);
    e2d::Node* hud = battle ? battle->campaignHud() : nullptr;
    if (!hud || !from) {
        e2d::log("monster %d: a dropped reward without a battle HUD is lost", getMonsterID());
        return;
    }
    e2d::Label* counter = GameScene::hudGainCounter(hud, kind);
    // With no counter the icon flies to the origin, and the gain is still passed on when it gets
    // there.
    const e2d::Vec2 target = counter ? nodes::worldPosition(counter) : e2d::Vec2::ZERO;
    // The array holds only reference-counted objects, so the two numbers travel as text and
    // counterArrived parses them back.
    e2d::__Array* data = e2d::__Array::create();
    data->addObject(e2d::__String::createWithFormat("%d", kind));
    data->addObject(e2d::__String::createWithFormat("%d", amount));
    data->addObject(hud);

    e2d::Sprite* icon = e2d::Sprite::create(kind == 2 ? "upgrade_diamond.png" : "upgrade_gold.png");
    if (!icon) {
        e2d::log("monster %d: the reward icon cannot be loaded", getMonsterID());
        return;
    }
    scene->addChild(icon, 999);
    icon->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    icon->setPosition(from->getPosition());
    icon->setScale(0.8f);
    // The icon retains the array, which keeps it alive through the flight after this method has
    // returned.
    icon->setUserObject(data);
    char text[32];
    std::snprintf(text, sizeof text, "x %d", amount);
    GameRandom* random = GameRandom::getInstance();
    const float u1 = random->fraction();
    const float u2 = random->fraction();
    const float u3 = random->fraction();
    if (e2d::Label* label = e2d::Label::createWithBMFont("font_white.fnt", text, e2d::TextHAlignment::LEFT, 0)) {
        label->setAnchorPoint(e2d::Vec2(0.0f, 0.5f));
        label->setPosition(e2d::Vec2(1.1f * icon->getContentSize().width, 0.5f * icon->getContentSize().height));
        icon->addChild(label);
        // The count is read where the drop lands; drops flying into the same counter meet.
        label->runAction(e2d::Sequence::create(e2d::DelayTime::create(0.7f + u3), e2d::Hide::create(), nullptr));
    }
    // The drops of one hit land side by side, each count clear of the next drop.
    const float across =
        lanes > 1 ? (static_cast<float>(lane) - 0.5f * static_cast<float>(lanes - 1)) * kDropLaneWidth : 0.0f;
    // Three lanes centre on -100, 0 and 100. The jitter of 100 - 90 = 10 moves a drop by at most 5
    // either way, so neighbours stay at least 90 apart, one drop's width. A single drop has no
    // neighbour and spreads by up to 45.
    const float jitter = lanes > 1 ? kDropLaneWidth - kDropWidth : 90.0f;
    // The jump lasts 0.7 seconds and the wait u3, so the count, hidden after 0.7 + u3, disappears
    // just as the icon sets off for the counter.
    icon->runAction(e2d::Sequence::create(e2d::EaseSineOut::create(e2d::JumpBy::create(0.7f,
                                              e2d::Vec2(across + (u1 - 0.5f) * jitter, 0.0f), 50.0f + 10.0f * u2, 2)),
        e2d::DelayTime::create(u3), e2d::MoveTo::create(0.7f, target), e2d::CallFuncN::create(counterArrived),
        nullptr));
}
