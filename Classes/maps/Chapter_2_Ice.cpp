/*
 * Runs the life of a falling block from landing to removal. The block ends in one of two ways:
 * takeHit counts shots down and, at the last one, has dieAnimation make its blood negative, or
 * countDownLife runs the timer out and reports that it is over. The pictures follow the pair of
 * hit counts, and the invincible flag covers the fall and the time after the last hit.
 */
#include "maps/Chapter_2_Ice.h"

#include <cstdio>

#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/SpriteFrameCache.h"
#include "base/Log.h"

namespace {

// The picture of a block that takes `maxHits` in all and has `hitsLeft` to go; null (one log
// line naming it) when the loaded sheets lack it.
e2d::SpriteFrame* iceFrame(int maxHits, int hitsLeft)
{
    char name[64];
    std::snprintf(name, sizeof name, "chapter_2_fall_ice_%d_%d.png", maxHits, hitsLeft);
    e2d::SpriteFrame* frame = e2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    if (!frame)
        e2d::log("falling ice: no frame \"%s\" in the loaded sheets; the picture stays", name);
    return frame;
}

} // namespace

Chapter_2_Ice* Chapter_2_Ice::create() { return finishCreate(new Chapter_2_Ice()); }

Chapter_2_Ice::Chapter_2_Ice()
{
    // Defaults only: Chapter_4::tick overwrites both counts with the level's number and the timer
    // with 10 s after create().
    m_HitCount = 3;
    m_MaxHitCount = 1;
    m_LiveTimer = 5.0f;
}

bool Chapter_2_Ice::init()
{
    if (!MonsterBase::init())
        return false;
    setBombState(0);
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    setLiveTimer(1.0f);
    setIsCanBomb(false);
    // Without its frame the block still stands and stops shots, pictureless.
    e2d::SpriteFrame* first = iceFrame(2, 1);
    iceSpr = first ? e2d::Sprite::createWithSpriteFrame(first) : e2d::Sprite::create();
    iceSpr->setAnchorPoint(e2d::Vec2(0.5f, 0.1f));
    iceSpr->setPosition(e2d::Vec2(getContentSize().width * 0.5f, 0.0f));
    addChild(iceSpr);
    setFather(nullptr);
    setBlood(1.0f);
    setIsInvincible(true);
    setIsAddCannonEnergy(false);
    return true;
}

void Chapter_2_Ice::move(float /*dt*/, e2d::Node* /*scene*/) { }

void Chapter_2_Ice::dropEnd(e2d::Node* node)
{
    auto* block = dynamic_cast<Chapter_2_Ice*>(node);
    if (!block)
        return;
    // Cleared before the base picture is loaded, so a missing picture cannot leave a landed block
    // invincible.
    block->setIsInvincible(false);
    e2d::Sprite* base = e2d::Sprite::create("chapter_2_fall_ice_base.png");
    if (!base) {
        e2d::log("falling ice: the picture \"chapter_2_fall_ice_base.png\" cannot be loaded");
        return;
    }
    base->setPosition(e2d::Vec2(block->getContentSize().width * 0.5f, 0.0f));
    block->addChild(base, 0);
}

void Chapter_2_Ice::dieAnimation(e2d::Node* node)
{
    if (auto* block = dynamic_cast<Chapter_2_Ice*>(node))
        block->setBlood(-1.0f);
}

void Chapter_2_Ice::showHitCountFrame()
{
    // With 3 hits in all, the first hit leaves 2 and asks for chapter_2_fall_ice_3_2.png.
    if (e2d::SpriteFrame* frame = iceFrame(getMaxHitCount(), getHitCount()))
        iceSpr->setDisplayFrame(frame);
}

void Chapter_2_Ice::takeHit()
{
    setHitCount(getHitCount() - 1);
    if (getHitCount() > 0) {
        showHitCountFrame();
        return;
    }
    // The blood turns negative at 0.4 s, slightly before the 0.5 s fade ends.
    runAction(e2d::Sequence::create(e2d::DelayTime::create(0.4f),
        e2d::CallFuncN::create(this, E2D_CALLFUNCN_SELECTOR(Chapter_2_Ice::dieAnimation)), nullptr));
    iceSpr->runAction(e2d::FadeTo::create(0.5f, 0));
    setIsInvincible(true);
}

bool Chapter_2_Ice::countDownLife(float dt)
{
    if (getLiveTimer() <= 0.0f)
        return true;
    setLiveTimer(getLiveTimer() - dt);
    // IsCanBomb serves as a latch: without it each later step would start another fade. The fade
    // outlasts the time left, so the picture can still be faintly visible when the life ends.
    if (getLiveTimer() < 0.5f && !getIsCanBomb()) {
        setIsCanBomb(true);
        iceSpr->runAction(e2d::FadeTo::create(0.7f, 0));
    }
    return false;
}
