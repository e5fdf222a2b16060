#pragma once
// MonsterBase: every enemy of the battle field. A sprite without a texture of its own (anchor
// (0.5, 0), content size 0 × 0) that carries its skeleton, shadow, blood bar and hit zone as
// children, the stats of its monster-table row, its status effects and an integer State.
//
// Virtual slots, in order: the destructor, init, then the 64 property pairs below (getter
// before setter); the kinds' own pairs follow. Everything else is a plain member: a kind that
// has its own move or isHit hides the base one and the battle picks it by type test.
#include <type_traits>

#include "2d/ActionManager.h"
#include "2d/Sprite.h"
#include "base/LegacyString.h"
#include "base/Ref.h"
#include "base/RefPtr.h"
#include "base/Scheduler.h"
#include "data/tables/RecordProperty.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace e2d {
class ProgressTimer;
}
namespace skel {
class SkeletonAnimation;
}

// A property whose setter holds a reference: storing the object already held changes
// nothing; otherwise the new one is retained before the old one is released.
#define MONSTER_FIELD_RETAIN(type, name)                                                                               \
protected:                                                                                                             \
    e2d::RefPtr<std::remove_pointer_t<type>> m_##name;                                                                 \
                                                                                                                       \
public:                                                                                                                \
    virtual type get##name() const { return m_##name.get(); }                                                          \
    virtual void set##name(type value) { m_##name.reset(value); }

class MonsterBase : public e2d::Sprite {
public:
    // The values of State. The numbers are what the battle's passes, the traces and the online
    // battle's messages speak.
    enum StateValue : int {
        kStateLeavingBoat = 1, // a crew member jumps ashore or falls into the water
        kStateWalking = 2,
        kStateNeverSet = 3, // no monster enters it; the snow shot's rule still names it
        kStateFinished = 4, // the battle removes the monster
        kStateFrozen = 5,
        kStateHeld = 6, // by a stone or tree projectile
        kStateStone = 8,
        kStateStunned = 9,
        kStateInAir = 10, // knocked flying or entering by a flight
        kStateDying = 11, // the death animation runs
        kStateCharging = 13,
        kStateSnowFrozen = 14,
    };
    // The values of VsState: whose monster it is in an online battle.
    enum VsStateValue : int {
        kVsOwnPlan = 0,     // the field's own wave plan (and every single-player monster)
        kVsFromPlayer1 = 1, // sent across by player 1 (the "monster_1p.png" marker)
        kVsFromPlayer2 = 2, // sent across by player 2 (the "monster_2p.png" marker)
    };

    // Child tags on a monster.
    static constexpr int kTalkTag = 98;    // the speech bubble
    static constexpr int kOverlayTag = 99; // ice and snow overlays
    static constexpr int kBombTag = 4;     // a carrier's bomb

    static MonsterBase* create();

    ~MonsterBase() override;
    bool init() override;

    GAME_FIELD(int, MonsterUDID)
    GAME_FIELD(int, MonsterType)
    MONSTER_FIELD_RETAIN(e2d::Ref*, Father)
    GAME_FIELD(skel::SkeletonAnimation*, MonsterSkeleton)
    GAME_FIELD(bool, IsInvincible)
    GAME_FIELD(bool, IsInGrass)
    GAME_FIELD(bool, IsRunHitBackAction)
    GAME_FIELD(float, BaseSpeed)
    GAME_FIELD(float, Speed)
    GAME_FIELD(float, Blood)
    GAME_FIELD(float, Maxblood)
    GAME_FIELD(int, MonsterID)
    MONSTER_FIELD_RETAIN(e2d::__String*, Scml_name)
    MONSTER_FIELD_RETAIN(e2d::__String*, Entity_name)
    MONSTER_FIELD_RETAIN(e2d::__String*, Animation_name)
    MONSTER_FIELD_RETAIN(e2d::__String*, Skin_name)
    GAME_FIELD(bool, IsAirForce)
    GAME_FIELD(bool, IsCanFallDown)
    GAME_FIELD(bool, IsFallDownLand)
    GAME_FIELD(bool, IsCanOvergo)
    GAME_FIELD(int, MoveDir)
    GAME_FIELD(int, State)
    GAME_FIELD(bool, IsFireBurning)
    GAME_FIELD(float, FireAcceleratedScale)
    GAME_FIELD(float, FireAcceleratedAniScale)
    GAME_FIELD(e2d::Node*, FireBullet)
    GAME_FIELD(float, AirforceFloatSpeed)
    GAME_FIELD(float, AirforceFloatAmplitude)
    GAME_FIELD(float, FrozenTimer)
    GAME_FIELD(bool, IsAccelerated)
    GAME_FIELD(float, AcceleratedScale)
    GAME_FIELD(float, AcceleratedAniScale)
    GAME_FIELD(float, BulletSlowSpdScale)
    GAME_FIELD(float, BulletSlowAniScale)
    GAME_FIELD(float, HotBlood)
    GAME_FIELD(float, HotTime)
    GAME_FIELD(float, HotTimer)
    GAME_FIELD(float, SlimeDotBlood)
    GAME_FIELD(float, SlimeDotTime)
    GAME_FIELD(float, SlimeDotTimer)
    GAME_FIELD(bool, IsSlimeDot)
    GAME_FIELD(bool, IsbulletSlowed)
    GAME_FIELD(float, IceSlowTimer)
    GAME_FIELD(bool, IsAddBlood)
    GAME_FIELD(float, AddBloodAniScale)
    GAME_FIELD(float, LurkerHitTimer)
    GAME_FIELD(float, MonsterBodyProportion)
    GAME_FIELD(float, MonsterBaseTimeScale)
    GAME_FIELD(float, StiffTimer)
    GAME_FIELD(float, StiffTime)
    GAME_FIELD(float, MonsterBodyWidth)
    GAME_FIELD(float, MonsterBodyHeight)
    GAME_FIELD(e2d::Vec2, MonsterHitZonePos)
    GAME_FIELD(bool, IsFearState)
    GAME_FIELD(bool, IsCanHitFly)
    GAME_FIELD(bool, IsCanFear)
    GAME_FIELD(bool, IsDrowned)
    GAME_FIELD(bool, IsAddCannonEnergy)
    GAME_FIELD(bool, IsCanFrozenBySnow)
    GAME_FIELD(float, MonsterAddCannonEnergy)
    GAME_FIELD(float, AirforceSpeedY)
    GAME_FIELD(int, VsState)
    GAME_FIELD(int, SnowLevel)
    GAME_FIELD(float, SnowTimer)

public:
    // Members the battle reads and writes directly. The three nodes are children of the
    // monster (null until set-up); the scene graph owns them.
    e2d::Sprite* shadowSpr = nullptr;
    e2d::ProgressTimer* bloodBar = nullptr; // its parent is the bar's background
    e2d::Node* hitZone = nullptr;
    // The monster's own clock: ticked by the director's scheduler, it ticks the action
    // manager that runs the skeleton's actions.
    e2d::RefPtr<e2d::Scheduler> monsterScheduler;
    e2d::RefPtr<e2d::ActionManager> monsterActionManager;
    bool isPastWarningPoint = false;
    bool isMoveStopped = false; // skeleton events "stop" and "run"; move does not walk while set
    bool isTalkPending = false;
    float talkTimer = 10.0f;

    // --- Set-up and skeleton ---
    // Stats of one monster-table row, then the bar, hit zone and shadow children.
    void setMonsterProperty(float speed, float blood, int monsterID, int monsterType, bool isAirForce, float bodyScale,
        e2d::Size hitSize, float stiffTime, float bodyWidth, float bodyHeight, float bodyProportion, bool isCanOvergo,
        e2d::Vec2 hitZonePos, bool isCanHitFly, bool isCanFear, float addCannonEnergy, float floatSpeed,
        float floatAmplitude);
    // The skeleton from its data and atlas files, its listeners, "move" looping and the
    // monster's own scheduler and action manager. Files the kit refuses leave the monster
    // without a skeleton (one log line naming the row and the files).
    void setSpriterAnimate(const char* skeletonFile, const char* atlasFile, float timeScale);
    void setSpriterAnimate(const char* skeletonFile, const char* atlasFile, float timeScale, e2d::__String* skin);

    // Reports of the skeleton, with the name of the animation current on the track (null
    // when the track has none).
    void animationStart(int track, const char* name);
    void animationEnd(int track, const char* name);
    void animationComplete(int track, const char* name);
    // A key-frame event by name: "stop"/"run" and the bosses' cast triggers.
    void animationEvent(int track, const char* name);

    // Animations on a track of the skeleton. Without a skeleton a non-looping animation
    // plays through at once (start, completion and end are reported), so a death still ends.
    void playAnimation(int track, const char* name, bool loop);
    void queueAnimation(int track, const char* name, bool loop, float delay);

    // The speed and animation products of all effect factors.
    float speedProduct() const;
    float animationScaleProduct() const;

    // --- Movement, hit test and flight ---
    void move(float dt, e2d::Node* scene);
    bool isHit(e2d::Node* node);
    void showFlyAction();
    // Action callbacks: each acts on the node that ran the action.
    void flyEnd(e2d::Node* node);
    void monsterLandEnd(e2d::Node* node);
    void monsterFallWaterEnd(e2d::Node* node);
    void monstersetDie(e2d::Node* node);
    using e2d::Sprite::removeFromParent;
    void removeFromParent(e2d::Node* node);

    // --- Damage and healing ---
    void onHurt(e2d::Node* projectile);
    void onAddblood(float amount);
    void showDeathScrap(e2d::Node* scene, int count);
    void showHurtAni(e2d::Vec2 position);
    // A speech bubble over the blood bar, replacing the one shown, for `seconds`; a file that
    // cannot be read shows none and is logged.
    void showSpeech(const char* file, float seconds);
    // How long a kind's own reaction bubble (a charge, a cast, a block) stays.
    static constexpr float kReactionSpeechSeconds = 2.5f;

    // --- Death ---
    void checkMonsterDieSelector(e2d::Node* scene);

    // --- Freezing, slowing and stone ---
    void startIce();
    void changeColorIce(e2d::Node* node);
    void startSlow(float fraction, float duration);
    void finishSlow();
    void startStone();

    // --- Fear, poison and the face masks' effects ---
    void addFearFace();
    void turnBack(e2d::Node* fearFace);
    void addPoisonFace();
    void faceMaskFearSelector();
    void faceMaskHitFlySelector(float endX, e2d::Node* scene);

    // --- Snowball mode ---
    void snowBulletHit(e2d::Node* scene);
    void snowBulletUnFrozen();
    void snowBallHitFlySelector(float unused, e2d::Node* scene);
    // A dropped reward flying to its HUD counter; the drops of one hit each take a lane of
    // `lanes`, side by side.
    void snowBall_DropGold(int kind, int amount, e2d::Node* scene, e2d::Node* from, int lane = 0, int lanes = 1);
    // End of a snowball conversion: hides the monster, then State 4.
    void snowBallEnd(e2d::Node* node);

    // The factories' common tail: runs init; autoreleased on success, destroyed otherwise.
    template <class T> static T* finishCreate(T* monster)
    {
        if (monster && monster->init()) {
            monster->autorelease();
            return monster;
        }
        delete static_cast<MonsterBase*>(monster);
        return nullptr;
    }

    MonsterBase();

private:
    void installListeners();
    // The scheduler that ticks monsterScheduler, kept so the destructor can stop it.
    e2d::RefPtr<e2d::Scheduler> m_tickingScheduler;
};
