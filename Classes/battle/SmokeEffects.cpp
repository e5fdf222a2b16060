/*
 * Makes two kinds of puff clouds from single star images. EffectSmoke adds a SmokeUint on a timer,
 * and each unit builds its puff in init, hands the actions to its own _actions and has them
 * started in onEnter. EffectDust creates its two groups of puffs at once and gives each puff its
 * own removal, with one removal for the whole cloud behind them.
 */
#include "battle/SmokeEffects.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"

bool SmokeUint::init()
{
    if (!e2d::Sprite::init())
        return false;
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(80, 80));
    createSmoke();
    return true;
}

void SmokeUint::createSmoke()
{
    if (e2d::Sprite* puff = BaseGameEffect::imageSprite("game/effect/effectstar3.png")) {
        puff->setPosition(e2d::Vec2(40, 40));
        addChild(puff);
        // The drift is 0 to 99 points, to the right only, and the rise 251 to 349, so the puff
        // ends between (40, 291) and (139, 389).
        const float dx = static_cast<float>(BaseGameEffect::randomDraw() % 100);
        const float dy = static_cast<float>(300 + BaseGameEffect::signedDraw(50));
        _actions.run(this, puff, e2d::MoveTo::create(3, e2d::Vec2(40 + dx, 40 + dy)));
        _actions.run(this, puff, e2d::ScaleTo::create(3, 1.5f));
        _actions.run(this, puff, e2d::RotateBy::create(3, BaseGameEffect::pick() ? -180.0f : 180.0f));
        // One second at full opacity and two of fading add up to the 3 s of the other actions.
        _actions.run(this, puff, e2d::Sequence::create(e2d::DelayTime::create(1), e2d::FadeOut::create(2), nullptr));
    }
    // Stands outside the image check, so a unit without a puff is removed after 3 s as well.
    _actions.run(this, this,
        e2d::Sequence::create(
            e2d::DelayTime::create(3), e2d::CallFunc::create([this] { removeFromParent(); }), nullptr));
}

void SmokeUint::onEnter()
{
    e2d::Sprite::onEnter();
    _actions.start(this);
}

void EffectSmoke::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(80, 80));
    // A unit lives 3 s and a new one comes every 2 s, so neighbours overlap for about a second.
    schedule(E2D_SCHEDULE_SELECTOR(EffectSmoke::updateCreateSmoke), kPuffInterval);
}

EffectSmoke::~EffectSmoke() { unschedule(E2D_SCHEDULE_SELECTOR(EffectSmoke::updateCreateSmoke)); }

void EffectSmoke::updateCreateSmoke(float)
{
    SmokeUint* unit = SmokeUint::create();
    if (!unit)
        return;
    unit->setPosition(e2d::Vec2(40, 40));
    addChild(unit);
}

void EffectDust::showAnimate()
{
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    // Must come before addPuffs, which takes its draws modulo the width and height: a size of zero
    // would divide by zero.
    setContentSize(e2d::Size(80, 80));
    const int a = randomDraw();
    const int b = randomDraw();
    // The counts are 6 to 15 here and 6 to 10 below; b = 27 gives 7 + 6 = 13 puffs.
    addPuffs({b % 10 + 6, 0.4f, 1.2f, 1.2f, 1.0f, e2d::Vec2(20, 10), 0.2f, 0, 0.9f});
    // The end scale may fall below zero (down to -0.09), which mirrors the puff.
    addPuffs({a % 5 + 6, 0.7f, 1.0f, 1.0f, 0.9f, e2d::Vec2(40, 20), 0.1f, 20, 0.7f});
    removeAfter(1.2f);
}

void EffectDust::addPuffs(const Group& group)
{
    const int w = static_cast<int>(getContentSize().width);
    const int h = static_cast<int>(getContentSize().height);
    for (int n = 0; n < group.count; ++n) {
        e2d::Sprite* puff = imageSprite("game/effect/effectstar4.png");
        if (!puff)
            return;
        const float x = static_cast<float>(randomDraw() % w);
        const float y = static_cast<float>(randomDraw() % h);
        const e2d::Vec2 start(x, y);
        puff->setPosition(start);
        puff->setScale(group.startScale);
        play(puff, e2d::RotateBy::create(group.spinTime, pick() ? -90.0f : 90.0f));
        float endScale = group.endScale;
        // With a spread of 20 and a draw of 12, an end scale of 0.1 becomes 0.22.
        if (group.endScaleSpread > 0)
            endScale += 0.01f * static_cast<float>(signedDraw(group.endScaleSpread));
        play(puff, e2d::ScaleTo::create(group.scaleTime, endScale));
        play(puff, e2d::MoveTo::create(group.moveTime, start + group.move));
        // The jitter is at most 0.29 s either way: 0.61 to 1.19 s for the first group, 0.41 to
        // 0.99 s for the second. Both stay under the cloud's 1.2 s; a longer base time needs a
        // later removeAfter.
        const float removal = group.removal + 0.01f * static_cast<float>(signedDraw(30));
        play(puff,
            e2d::Sequence::create(
                e2d::DelayTime::create(removal), e2d::CallFunc::create([puff] { puff->removeFromParent(); }), nullptr));
        addChild(puff);
    }
}
