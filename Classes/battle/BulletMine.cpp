/*
 * Sets up the land mine's image, shot values and boxes, tests whether a monster is inside the
 * range box, and plays the blast whose end clears IsBombing, so that the same mine can go off
 * again.
 */
#include "battle/BulletMine.h"

BulletMine* BulletMine::create() { return createKind<BulletMine>(); }

bool BulletMine::init()
{
    if (!loadImage("Pic_Ammo_Mine_0.png"))
        return false;
    initShot(12, 1500.0f, 0.06f, kNoDraws);
    // The mine stands on its position.
    setAnchorPoint(e2d::Vec2(0.5f, 0.0f));
    setScale(1.0f);
    addBoxes(scaled(200.0f, 200.0f), scaled(800.0f, 800.0f));
    IsBombing = false;
    return true;
}

bool BulletMine::isBomb(e2d::Node* monster)
{
    if (!monster || !m_RangeBox)
        return false;
    const float halfWidth = m_RangeBox->getContentSize().width * 0.5f;
    const float halfHeight = m_RangeBox->getContentSize().height * 0.5f;
    // The box is centred on the mine's position and its edges do not count: a monster exactly half
    // a width away is outside.
    const e2d::Vec2 at = monster->getPosition();
    return at.x > getPositionX() - halfWidth && at.x < getPositionX() + halfWidth &&
        at.y > getPositionY() - halfHeight && at.y < getPositionY() + halfHeight;
}

void BulletMine::bombAnimation(e2d::Node* scene)
{
    // Held by the explosion's callback until it has played.
    e2d::RefPtr<BulletMine> self(this);
    playBlast(scene, 2.0f * 0.26f, [self](e2d::Node* blast) { self->removeFromParent(blast); });
}

void BulletMine::removeFromParent(e2d::Node* effect)
{
    if (effect)
        effect->removeFromParentAndCleanup(true);
    IsBombing = false;
}
