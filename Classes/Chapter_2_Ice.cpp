/*
 * Sets up an ice block as an invincible monster that stays where it is.
 */
#include "Chapter_2_Ice.h"

Chapter_2_Ice* Chapter_2_Ice::create() { return finishCreate(new Chapter_2_Ice()); }

Chapter_2_Ice::Chapter_2_Ice()
{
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
    // Replaces the 5 set by the constructor; the hit counts keep their constructor values.
    setLiveTimer(1.0f);
    setIsCanBomb(false);
    setFather(nullptr);
    setBlood(1.0f);
    setIsInvincible(true);
    setIsAddCannonEnergy(false);
    return true;
}

void Chapter_2_Ice::move(float /*dt*/, e2d::Node* /*scene*/) { }

void Chapter_2_Ice::dropEnd(e2d::Node* /*node*/) { }

void Chapter_2_Ice::dieAnimation(e2d::Node* node)
{
    // Acts on the node passed in, not on this object; null or another kind of node is ignored.
    if (auto* block = dynamic_cast<Chapter_2_Ice*>(node))
        block->setBlood(-1.0f);
}
