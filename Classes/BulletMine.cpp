/*
 * Creates the mine through the createKind helper and ends its bombing state when the effect is
 * removed.
 */
#include "BulletMine.h"

BulletMine* BulletMine::create() { return createKind<BulletMine>(); }

bool BulletMine::init() { return false; }

bool BulletMine::isBomb(e2d::Node* /*monster*/) { return false; }

void BulletMine::bombAnimation(e2d::Node* /*scene*/) { }

void BulletMine::removeFromParent(e2d::Node* effect)
{
    // A null effect skips the removal, but the flag below is still cleared.
    if (effect)
        effect->removeFromParentAndCleanup(true);
    IsBombing = false;
}
