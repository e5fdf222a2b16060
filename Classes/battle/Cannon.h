#pragma once
// Cannon: the player's gun. A sprite without a picture of its own that carries the cannon
// skeleton, turns the skeleton's gun bone to the aim, tells where a shot leaves the barrel
// and keeps the fury energy (0 to 100): full energy starts fury, which drains it again.
//
// Virtual slots after the sprite's: setAngle, getAngle, then the field pairs in order.
#include "2d/Sprite.h"
#include "data/tables/RecordProperty.h"
#include "math/Vec2.h"

namespace skel {
class Bone;
class SkeletonAnimation;
}
class GameScene;

class Cannon : public e2d::Sprite {
public:
    static Cannon* create();

    bool init() override;

    // The gun bone's local rotation; the aim angle a is set with 90 - a.
    virtual void setAngle(float rotation);
    // 90 - the gun bone's world rotation, as of the skeleton's last update.
    virtual float getAngle();

    GAME_FIELD(skel::SkeletonAnimation*, CannonSkeleton)
    GAME_FIELD(skel::Bone*, GunBone)
    GAME_FIELD(skel::Bone*, FireBone)
    GAME_FIELD(int, CannonMode)
    GAME_FIELD(float, CannonEnergy)
    GAME_FIELD(float, CannonEnergyRecoveryTimer)

public:
    // The recoil hook of every shot; it does nothing.
    void cannonBack(const e2d::Vec2& position);
    // One running frame of the energy: fills or decays it, starts and ends fury. The scene is
    // the battle layer; without a HUD layer the step does nothing.
    void cannonEnergyUpdate(float dt, e2d::Node* scene);
    // A kill's energy, outside fury only; capped at 100.
    void killMonsterAddEnergy(float energy);

    // The tag of the fury intro holder on the cannon.
    static constexpr int kIntroHolderTag = 1998;
    // A drag turns the gun bone within these rotations above the horizontal.
    static constexpr float kLowestElevation = -28.0f;
    static constexpr float kHighestElevation = 81.0f;

    // What the battle's aim and the guides' imitation of it share.
    static constexpr float kDegreesPerRadian = 57.29578f;
    // Seconds of flight between two dots of the aim path.
    static constexpr float kAimDotSpacing = 0.15f;
    // The time scale while the player drags the aim.
    static constexpr float kAimSlowMotion = 0.2f;
    // The aim point when nothing is in reach.
    static inline const e2d::Vec2 kNoTarget{2000.0f, 2000.0f};

    // Where a shot leaves the barrel: the fire bone through the skeleton's parent into world
    // space; false when the cannon has no skeleton or fire bone, or is in no tree.
    bool muzzleWorldPoint(e2d::Vec2& point) const;

protected:
    Cannon() = default;

private:
    void startFury(GameScene* scene);
    void endFury(GameScene* scene);
    void furyIntroEnd(GameScene* scene, e2d::Node* holder);
    void updateBar(GameScene* scene);
};
