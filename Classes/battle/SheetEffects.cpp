/*
 * Builds one child sprite per effect and plays a frame animation on it, made from a sprite sheet
 * or from single images. The animation passes through playSheetOnce or forever, which both turn a
 * missing animation into a null action. Where removeAfter sets the end, it runs apart from the
 * animation, so the effect leaves even when no frame was found; its time has to be kept in step
 * with frame count times frame time by hand. The tower and chariot explosions start from init, so
 * creating them is enough, while the others wait for showAnimate.
 */
#include "battle/SheetEffects.h"

#include <cstdio>
#include <string>
#include <vector>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Animate.h"
#include "2d/Animation.h"
#include "2d/Sprite.h"
#include "2d/SpriteFrameCache.h"

namespace {

const char* const kFrameAnimate = "game/effect/frameAnimate/";

// The animation child: a sprite without a texture of its own (the animation gives it one),
// of the given content size, at the centre of the effect.
e2d::Sprite* addSheetChild(e2d::Node* effect, float width, float height)
{
    e2d::Sprite* child = e2d::Sprite::create();
    child->setContentSize(e2d::Size(width, height));
    // The size is read once, so an effect that sets its own must do so before this call. An 80 x
    // 80 effect puts the child at (40, 40); a wider child reaches past it equally on both sides.
    const e2d::Size& size = effect->getContentSize();
    child->setPosition(e2d::Vec2(size.width * 0.5f, size.height * 0.5f));
    effect->addChild(child);
    return child;
}

// Null when the animation lost every frame: nothing is played then.
e2d::Animate* playSheetOnce(e2d::Animation* animation) { return animation ? e2d::Animate::create(animation) : nullptr; }

e2d::Action* forever(e2d::Animation* animation)
{
    // The loop has no end of its own: it lasts until the effect is removed.
    return animation ? e2d::RepeatForever::create(e2d::Animate::create(animation)) : nullptr;
}

// Both ends are included, so 0 to 12 gives 13 names, and a last below first gives none. The format
// must hold exactly one %d; a name is cut at 99 characters.
std::vector<std::string> numberedImages(const char* format, int first, int last)
{
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        char name[100] = {};
        std::snprintf(name, sizeof(name), format, i);
        names.emplace_back(name);
    }
    return names;
}

} // namespace

void EffectPartDisa::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(80, 80));
    // The scale applies to the child too: its width of 150 is drawn as 105.
    setScale(0.7f);
    e2d::Sprite* child = addSheetChild(this, 150, 80);
    // Frames 2 to 16 are 15 frames of 0.05 s, 0.75 s in all, so the removal at 0.8 s lets the last
    // one show.
    play(child, playSheetOnce(sheetAnimation({"", "PartsBomb", "PartsBomb", 2, 16, 0.05f, true})));
    removeAfter(0.8f);
}

void EffectGunSmoke::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(150, 80));
    e2d::Sprite* child = addSheetChild(this, 150, 80);
    // 13 frames of 0.03 s take 0.39 s, just inside the 0.4 s.
    play(child, playSheetOnce(sheetAnimation({"", "ShootSmoke", "ShootSmoke", 1, 13, 0.03f, true})));
    removeAfter(0.4f);
}

void EffectBedSmoke::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(200, 80));
    // Puts the effect at its parent's origin, so a position set before this call is lost; one set
    // afterwards holds.
    setPosition(e2d::Vec2(0, 0));
    e2d::Sprite* child = addSheetChild(this, 200, 80);
    play(child, playSheetOnce(sheetAnimation({"", "WeaponShock", "WeaponShock", 1, 18, 0.04f, true})));
    // Exactly the length of the animation: 18 frames of 0.04 s.
    removeAfter(0.72f);
}

void EffectMonDeath::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(100, 100));
    e2d::Sprite* child = addSheetChild(this, 100, 100);
    child->setOpacity(180);
    play(child, playSheetOnce(sheetAnimation({"", "DeadSmoke", "DeadSmoke", 1, 16, 0.05f, true})));
    removeAfter(0.8f);
}

bool EffectTowerBoom::init()
{
    if (!e2d::Node::init())
        return false;
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(150, 250));
    // Must follow the size, which centres the child. The removal time is also set from here,
    // during creation.
    showTowerBoom();
    return true;
}

void EffectTowerBoom::showTowerBoom()
{
    e2d::Sprite* child = addSheetChild(this, 150, 250);
    play(child, playSheetOnce(sheetAnimation({kFrameAnimate, "HomeBomb", "HomeBomb", 1, 17, 0.03f, true})));
    removeAfter(0.6f);
}

bool EffectChariotBoom::init()
{
    if (!e2d::Node::init())
        return false;
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(100, 200));
    showChariotBoom();
    return true;
}

void EffectChariotBoom::showChariotBoom()
{
    e2d::Sprite* child = addSheetChild(this, 100, 200);
    // 25 frames of 0.03 s last 0.75 s, the same as the removal time below.
    play(child, playSheetOnce(sheetAnimation({kFrameAnimate, "TankBomb", "TankBomb", 1, 25, 0.03f, true})));
    removeAfter(0.75f);
}

void EffectUpgradeV::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    // Left at the effect's origin, not at its centre.
    e2d::Sprite* child = e2d::Sprite::create();
    addChild(child);
    std::vector<std::string> images;
    for (int i = 1; i <= 15; ++i) {
        char name[100] = {};
        std::snprintf(name, sizeof(name), "%s%d%s", "game/other/updateEffect/SkillUpdate", i, ".png");
        images.emplace_back(name);
    }
    // The removal comes within the loop's first 1.2 s cycle.
    play(child, forever(imageAnimation(images, 0.08f, true)));
    removeAfter(0.72f);
}

void EffectCrazyBoy::showAnimate()
{
    e2d::Sprite* child = addSheetChild(this, 150, 150);
    e2d::Animate* animate =
        playSheetOnce(sheetAnimation({kFrameAnimate, "menattack", "menattack", 1, 17, 0.03f, false}));
    // A null first entry would end the sequence's argument list at once and endParentEffect would
    // never run. The zero delay takes its place, so the effect still ends when the animation is
    // missing.
    e2d::FiniteTimeAction* played = animate ? static_cast<e2d::FiniteTimeAction*>(animate) : e2d::DelayTime::create(0);
    play(child, e2d::Sequence::create(played, endParentEffect(), nullptr));
}

void EffectCrazyWin::showAnimate()
{
    e2d::Sprite* child = addSheetChild(this, 150, 150);
    play(child, forever(sheetAnimation({kFrameAnimate, "menAction", "menwin", 1, 7, 0.1f, false})));
}

void EffectCrazyFail::showAnimate()
{
    e2d::Sprite* child = addSheetChild(this, 150, 150);
    // The turn and the frame loop are separate actions on the same child. At 270 degrees a second
    // a full turn takes 1.33 s, while the four frames repeat every 0.12 s.
    play(child, e2d::RepeatForever::create(e2d::RotateBy::create(1, 270)));
    play(child, forever(sheetAnimation({kFrameAnimate, "menAction", "menfail", 1, 4, 0.03f, true})));
}

void EffectGunTarget::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(150, 80));
    e2d::Sprite* child = addSheetChild(this, 150, 80);
    // The pulse scales the child and leaves the effect's own scale free for the caller. It repeats
    // every 0.5 s and the 20 frames every 0.6 s, so the two line up again every 3 s.
    play(child,
        e2d::RepeatForever::create(
            e2d::Sequence::create(e2d::ScaleTo::create(0.2f, 1.1f), e2d::ScaleTo::create(0.3f, 0.9f), nullptr)));
    // The number follows the prefix as it is: frame 10 is the prefix, 10 and the extension.
    play(child, forever(sheetAnimation({"", "touch_border", "touch_border00", 1, 20, 0.03f, true})));
}

void EffectGunMisfiring::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(150, 80));
    e2d::Sprite* child = addSheetChild(this, 150, 80);
    play(child, playSheetOnce(imageAnimation(numberedImages("Effect_Ammo_Impact_%d.png", 0, 12), 0.03f, false)));
    removeAfter(0.4f);
}

void EffectBossDie::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(188, 272));
    // The child is square and shorter than the effect, so it sits in the middle at (94, 136).
    e2d::Sprite* child = addSheetChild(this, 188, 188);
    // The sheet is not preloaded: its frames come with their texture.
    play(child,
        playSheetOnce(sheetAnimation({"", "Effect_Live_Bomb_spr", "Effect_Live_Bomb_1_", 0, 19, 0.05f, false, false})));
    removeAfter(0.4f);
}
