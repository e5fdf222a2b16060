#pragma once
// BulletMine (BulletID 12): the land mine bought before a battle. It is laid on the field, goes
// off when a monster comes close to the hero while mines are left, and is ready again when
// its explosion has played.
#include "battle/CannonBall.h"

class BulletMine : public CannonBall {
public:
    static BulletMine* create();
    bool init() override;

    // The mine is exploding: the hit pass sets it when the mine goes off; the end of the
    // explosion clears it.
    bool IsBombing = false;

    // Whether the monster stands inside the blast box.
    bool isBomb(e2d::Node* monster);
    // Plays the explosion beside the mine; the node (the battle layer) becomes the explosion
    // sprite's user object.
    void bombAnimation(e2d::Node* scene);
    using e2d::Sprite::removeFromParent;
    // End of the explosion: the effect leaves its parent and the mine is ready again.
    void removeFromParent(e2d::Node* effect);
};
