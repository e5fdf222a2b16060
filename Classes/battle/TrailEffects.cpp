/*
 * Creates the short-lived puffs of projectile trails. For each kind, init sets the anchor and
 * size, and initWithFile then places a randomly varied sprite by that size, so init has to come
 * first. Four kinds end through puffAway, whose action calls executeEvent on the effect; the back
 * smoke uses separate move, fade and removal actions. A missing image leaves the puff empty, but
 * it still runs its life and leaves.
 */
#include "battle/TrailEffects.h"

#include "2d/ActionInterval.h"
#include "2d/Director.h"
#include "2d/Sprite.h"
#include "battle/TrailPuffAction.h"
#include "renderer/RenderTypes.h"

namespace {

// Every puff sprite carries this tag.
constexpr int kPuffTag = 4;

// The base init, then anchor (0.5, 0.5) and the size: 80 points squared on a display of
// content scale 1, or as given.
bool initPuff(BaseGameEffect* effect, bool scaled)
{
    // A content scale factor of 2 gives a 40 x 40 effect; unscaled kinds stay at 80 x 80.
    const float f = scaled ? e2d::Director::getInstance()->getContentScaleFactor() : 1.0f;
    effect->setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    effect->setContentSize(e2d::Size(80 / f, 80 / f));
    return true;
}

// The puff's sprite, placed and tagged; null when the image is missing.
e2d::Sprite* puffSprite(const char* file, const e2d::Vec2& position)
{
    // A null file name is accepted and gives no sprite, like a missing image.
    e2d::Sprite* sprite = file ? BaseGameEffect::imageSprite(file) : nullptr;
    if (sprite) {
        sprite->setPosition(position);
        sprite->setTag(kPuffTag);
    }
    return sprite;
}

// Spins 50 degrees a period either way, shrinks to the end scale (its spread drawn after the
// way round) and fades out over its life, then leaves.
void puffAway(BaseGameEffect* effect, float spinSeconds, float lifeSeconds, float endScale, float endSpread = 0)
{
    const float angle = BaseGameEffect::pick() ? 50.0f : -50.0f;
    // The spread only adds: 0.2 with a spread of 0.3 ends between 0.2 and 0.5. With no spread, no
    // random number is drawn.
    if (endSpread != 0)
        endScale += endSpread * BaseGameEffect::randomFraction();
    effect->play(
        TrailPuffAction::create(spinSeconds, angle, lifeSeconds, endScale, [effect] { effect->executeEvent(); }));
}

} // namespace

// The size is set only if the base init succeeds; otherwise the result is false.
bool EffectFireUnit::init() { return BaseGameEffect::init() && initPuff(this, true); }

void EffectFireUnit::initWithFile(const char* file)
{
    const e2d::Size size = getContentSize();
    // Keeps the sprite in the middle 40 % of each side: 24 to 56 on a side of 80.
    const float x = size.width * (0.3f + 0.4f * randomFraction());
    const float y = size.height * (0.3f + 0.4f * randomFraction());
    if (e2d::Sprite* sprite = puffSprite(file, e2d::Vec2(x, y))) {
        sprite->setOpacity(150);
        sprite->setScale(0.6f + 0.3f * randomFraction());
        sprite->setRotation(static_cast<float>(randomDraw() % 60 - 30));
        addChild(sprite);
    }
    // The shrinking acts on the effect and multiplies with the sprite's own scale: a sprite of 0.8
    // in an effect shrunk to 0.5 is drawn at 0.4. The 0.6 s life ends before the 1 s spin period
    // does.
    puffAway(this, 1, 0.6f, 0.2f, 0.3f);
}

bool EffectShrapnelTail::init() { return BaseGameEffect::init() && initPuff(this, true); }

void EffectShrapnelTail::initWithFile(const char* file)
{
    const e2d::Size size = getContentSize();
    const float x = size.width * (0.3f + 0.4f * randomFraction());
    const float y = size.height * (0.3f + 0.4f * randomFraction());
    if (e2d::Sprite* sprite = puffSprite(file, e2d::Vec2(x, y))) {
        // Smaller than the fire puff, and left at its full opacity.
        sprite->setScale(0.3f + 0.1f * randomFraction());
        sprite->setRotation(static_cast<float>(randomDraw() % 60 - 30));
        addChild(sprite);
    }
    puffAway(this, 1, 0.6f, 0.1f, 0.1f);
}

bool EffectBackSmoke::init() { return BaseGameEffect::init() && initPuff(this, true); }

void EffectBackSmoke::initWithFile(const char* file)
{
    const e2d::Size size = getContentSize();
    // A narrower band than the fire puff's, low in the box: x 32 to 48 and y 24 to 32 on sides of
    // 80.
    const float x = size.width * (0.4f + 0.2f * randomFraction());
    const float y = size.height * (0.3f + 0.1f * randomFraction());
    if (e2d::Sprite* sprite = puffSprite(file, e2d::Vec2(x, y))) {
        sprite->setOpacity(static_cast<unsigned char>(150 + 50 * randomFraction()));
        sprite->setScale(1.5f + 0.2f * randomFraction());
        sprite->setRotation(static_cast<float>(randomDraw() % 60 - 30));
        // Additive blending: the puff brightens what lies behind it instead of covering it.
        sprite->setBlendFunc({GL_SRC_ALPHA, GL_ONE});
        addChild(sprite);
    }
    // 80 points a second.
    play(e2d::RepeatForever::create(e2d::MoveBy::create(1.5f, e2d::Vec2(0, 120))));
    play(e2d::FadeTo::create(1.3f, 0));
    // The move never ends by itself, so this removal does. It comes 0.1 s before the fade is over,
    // with about 8 % of the opacity left and the puff 96 points up.
    removeAfter(1.2f);
}

bool EffectFireIce::init() { return BaseGameEffect::init() && initPuff(this, false); }

void EffectFireIce::initWithFile(const char* file)
{
    // Turns the whole effect by -30 to 29 degrees; the sprite's own turn below adds to it.
    setRotation(static_cast<float>(randomDraw() % 60 - 30));
    const e2d::Size size = getContentSize();
    const float x = size.width * (0.3f + 0.4f * randomFraction());
    const float y = size.height * (0.3f + 0.4f * randomFraction());
    if (e2d::Sprite* sprite = puffSprite(file, e2d::Vec2(x, y))) {
        sprite->setScale(0.4f + 0.2f * randomFraction());
        sprite->setRotation(static_cast<float>(randomDraw() % 60 - 30));
        addChild(sprite);
    }
    puffAway(this, 1, 0.6f, 0.1f, 0.2f);
}

bool EffectFireYellow::init() { return BaseGameEffect::init() && initPuff(this, false); }

void EffectFireYellow::initWithFile(const char* file)
{
    setRotation(static_cast<float>(randomDraw() % 60 - 30));
    const e2d::Size size = getContentSize();
    // Always centred, with a fixed scale: only the starting angle and the direction of the spin
    // vary.
    if (e2d::Sprite* sprite = puffSprite(file, e2d::Vec2(size.width * 0.5f, size.height * 0.5f))) {
        sprite->setScale(0.4f);
        addChild(sprite);
    }
    // Spin and life are equal here, so the puff completes its 50 degrees as it leaves.
    puffAway(this, 0.4f, 0.4f, 0.1f);
}
