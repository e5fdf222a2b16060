/*
 * Throws rings of stars out of the effect's centre. EffectStar1 adds a growing circle and one
 * ring; EffectStar2 runs that first and adds a smaller ring. The rings are measured from the
 * content width, which is not set here and so must be right before showAnimate.
 */
#include "battle/StarEffects.h"

#include "2d/ActionInterval.h"
#include "2d/Sprite.h"

namespace {

// cos and sin of 180 - 36k degrees, k = 0..9, from the constants of the multiples of 36.
const float kRing[10][2] = {
    {-1.0f, 0.0f},
    {-0.809f, 0.58778f},
    {-0.309f, 0.95105f},
    {0.309f, 0.95105f},
    {0.809f, 0.58778f},
    {1.0f, 0.0f},
    {0.809f, -0.58778f},
    {0.309f, -0.95105f},
    {-0.309f, -0.95105f},
    {-0.809f, -0.58778f},
};

} // namespace

void EffectStar1::randPos(e2d::Vec2& point)
{
    point.x += static_cast<float>(signedDraw(20));
    point.y += static_cast<float>(signedDraw(17));
}

// Stars start at the effect's centre; ringCentre only places their targets. With width 100, centre
// (50, 50) and radius 100, the first star heads for (-50, 50) before the jitter.
void EffectStar1::addStarRing(float radius, const e2d::Vec2& ringCentre, float baseScale)
{
    const e2d::Size& size = getContentSize();
    const e2d::Vec2 centre(size.width * 0.5f, size.height * 0.5f);
    for (const auto& direction : kRing) {
        e2d::Sprite* star = imageSprite("game/effect/star1.png");
        if (!star)
            return;
        addChild(star);
        star->setPosition(centre);
        // A base of 0.8 gives 0.61 to 0.99, a base of 0.5 gives 0.31 to 0.69.
        star->setScale(baseScale + 0.01f * static_cast<float>(signedDraw(20)));
        play(star, e2d::RotateBy::create(0.5f, static_cast<float>(signedDraw(180))));
        e2d::Vec2 point(ringCentre.x + radius * direction[0], ringCentre.y + radius * direction[1]);
        randPos(point);
        play(star, e2d::MoveTo::create(0.5f, point));
    }
}

void EffectStar1::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    const float w = getContentSize().width;
    const float c = 0.5f * w;
    if (e2d::Sprite* circle = imageSprite("game/effect/circle1.png")) {
        circle->setPosition(e2d::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
        circle->setScale(0.1f);
        addChild(circle);
        play(circle, e2d::ScaleTo::create(0.5f, 1.0f));
    }
    addStarRing(w, e2d::Vec2(c, c), 0.8f);
    // Just past the 0.5 s of the actions, so they can reach their end values.
    removeAfter(0.51f);
}

void EffectStar2::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    // The class name is needed: a plain showAnimate() would call this method again without end.
    EffectStar1::showAnimate();
    // The second ring's centre is (s / 2, s / 2), not the effect's centre.
    const float s = 0.6f * getContentSize().width;
    // With width 100, s is 60: centre (30, 30), radius 60.
    addStarRing(s, e2d::Vec2(0.5f * s, 0.5f * s), 0.5f);
    removeAfter(0.51f);
}
