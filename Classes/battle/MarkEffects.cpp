/*
 * Shows a picked image for a moment and then removes itself. Both kinds of mark go through
 * replaceMark, which clears the old picture and centres the new one; the caller then plays the
 * motion and, beside it, a fade whose last step ends the effect.
 */
#include "battle/MarkEffects.h"

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/Sprite.h"

bool EffectHurt::init()
{
    if (!BaseGameEffect::init())
        return false;
    setAnchorPoint(e2d::Vec2(0.5f, 0.5f));
    setContentSize(e2d::Size(200, 200));
    return true;
}

e2d::Sprite* EffectHurt::replaceMark(const char* file)
{
    // The actions go before the children, so nothing timed for the old picture is left running on
    // the new one.
    stopEffectActions();
    removeAllChildren();
    e2d::Sprite* mark = imageSprite(file);
    if (!mark)
        return nullptr;
    mark->setPosition(e2d::Vec2(getContentSize().width * 0.5f, getContentSize().height * 0.5f));
    addChild(mark);
    return mark;
}

void EffectHurt::initWithFile(const char* file)
{
    if (!file)
        return;
    e2d::Sprite* mark = replaceMark(file);
    if (!mark) {
        // Nothing to show: the effect still leaves at its time.
        removeAfter(0.8f);
        return;
    }
    mark->setScale(0.8f);
    play(mark,
        e2d::Sequence::create(e2d::ScaleTo::create(0.12f, 1.15f), e2d::ScaleTo::create(0.12f, 1.0f),
            e2d::MoveBy::create(0.6f, e2d::Vec2(4, 10)), nullptr));
    // The fade ends at 0.6 + 0.2 = 0.8 s, just before the drift would finish at 0.84 s.
    play(mark,
        e2d::Sequence::create(e2d::DelayTime::create(0.6f), e2d::FadeOut::create(0.2f), endParentEffect(), nullptr));
}

void EffectHalt::initWithFile(const char* file)
{
    if (!file)
        return;
    e2d::Sprite* mark = replaceMark(file);
    if (!mark) {
        removeAfter(0.3f);
        return;
    }
    // A draw ending in 399 turns it one way, 400 the other, at 72 degrees a second.
    play(mark, e2d::RepeatForever::create(e2d::RotateBy::create(5, randomDraw() % 1000 < 400 ? -360.0f : 360.0f)));
    play(mark,
        e2d::Sequence::create(e2d::DelayTime::create(0.2f), e2d::FadeOut::create(0.1f), endParentEffect(), nullptr));
}
